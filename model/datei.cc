#include "model/datei.h"

#include <cctype>
#include <cmath>
#include <vector>

unsigned name_lesbar(osString name) {
    const int n = name.length();
    if (n == 0 || n > max_name_laenge || std::isspace(name[0])) {
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        if (name[i] == '\n' || name[i] == '\r' || name[i] == '\0') {
            return 0;
        }
    }
    return 1;
}

namespace {

void scheitern(std::ios& s) {
    s.setstate(std::ios::failbit);
}

// "inf" and "nan" would be written but could not be read back.
unsigned zahl_lesbar(float x) {
    return std::isfinite(x);
}

unsigned lesbar(FsIntervall* iv) {
    float x1, y1, x2, y2;
    iv->links(x1, y1);
    iv->rechts(x2, y2);
    return zahl_lesbar(x1) && zahl_lesbar(y1) && zahl_lesbar(x2) &&
           zahl_lesbar(y2);
}

unsigned lesbar(FuzzySet* fs) {
    if (!name_lesbar(fs->name()) ||
        !FuzzySet::elastizitaet_ok(fs->schrumpf(), fs->dehn())) {
        return 0;
    }
    for (int i = 0; i < fs->anz_intervalle(); ++i) {
        if (!lesbar(fs->hol_intervall(i))) {
            return 0;
        }
    }
    return 1;
}

unsigned lesbar(LingVar* lv) {
    if (!name_lesbar(lv->name()) || !zahl_lesbar(lv->min()) ||
        !zahl_lesbar(lv->max())) {
        return 0;
    }
    // A set outside the range would be dropped when read.
    for (int i = 0; i < lv->anz_fuzzysets(); ++i) {
        if (!lesbar(lv->hol_fuzzyset(i)) || !lv->im_bereich(lv->hol_fuzzyset(i))) {
            return 0;
        }
    }
    return 1;
}

unsigned lesbar(Regel* regel) {
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        for (int i = 0; i < regel->groesse(ausdruck); ++i) {
            const Bedingung* bed = regel->bedingung(ausdruck, i);
            if (!name_lesbar(bed->lingvar()) || !name_lesbar(bed->fuzzyset())) {
                return 0;
            }
        }
    }
    return 1;
}

void schreib_name(std::ostream& s, osString name) {
    s.write(name.string(), name.length());
    s << '\n';
}

// Reads a name: the rest of the line after any white space. A line end is
// "\n" or "\r\n". A name that is too long, holds a stray CR or NUL, or is
// cut off by the end of the file fails the stream.
unsigned lies_name(std::istream& s, KopierString& name) {
    del_trenn(s);
    char puffer[max_name_laenge + 1];
    int n = 0;
    for (;;) {
        const int c = s.get();
        if (c == std::char_traits<char>::eof()) {
            return 0;  // get has set the fail state
        }
        if (c == '\n') {
            break;
        }
        if (c == '\r' && s.peek() == '\n') {
            s.get();
            break;
        }
        if (c == '\r' || c == '\0' || n == max_name_laenge) {
            scheitern(s);
            return 0;
        }
        puffer[n++] = (char)c;
    }
    puffer[n] = '\0';
    name = puffer;
    return 1;
}

// Reads a count; a negative one fails the stream.
unsigned lies_anzahl(std::istream& s, int& n) {
    s >> n;
    if (s.fail()) {
        return 0;
    }
    if (n < 0) {
        scheitern(s);
        return 0;
    }
    return 1;
}

}  // namespace

// ------------------------------------------------------------------- writing

std::ostream& operator<<(std::ostream& s, FsIntervall* iv) {
    if (iv == nullptr || !lesbar(iv)) {
        scheitern(s);
        return s;
    }
    float x1, y1, x2, y2;
    iv->links(x1, y1);
    iv->rechts(x2, y2);
    s << x1 << ' ' << y1 << ' ' << iv->enthalten(x1) << ' ' << x2 << ' ' << y2
      << ' ' << iv->enthalten(x2) << ' ';
    return s;
}

std::ostream& operator<<(std::ostream& s, FuzzySet* fs) {
    if (fs == nullptr || !lesbar(fs)) {
        scheitern(s);
        return s;
    }
    schreib_name(s, fs->name());
    s << '%' << fs->schrumpf() << ' ' << fs->dehn() << ' '
      << fs->anz_intervalle() << ' ';
    for (int i = 0; i < fs->anz_intervalle(); ++i) {
        s << fs->hol_intervall(i);
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, LingVar* lv) {
    if (lv == nullptr || !lesbar(lv)) {
        scheitern(s);
        return s;
    }
    schreib_name(s, lv->name());
    s << lv->min() << ' ' << lv->max() << ' ' << (lv->typ() != 0 ? 1 : 0)
      << ' ' << lv->anz_fuzzysets() << ' ';
    for (int i = 0; i < lv->anz_fuzzysets(); ++i) {
        s << lv->hol_fuzzyset(i);
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, Regel* regel) {
    if (regel == nullptr || !lesbar(regel)) {
        scheitern(s);
        return s;
    }
    s << regel->groesse(0) << ' ' << regel->groesse(1) << ' ';
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        for (int i = 0; i < regel->groesse(ausdruck); ++i) {
            const Bedingung* bed = regel->bedingung(ausdruck, i);
            schreib_name(s, bed->lingvar());
            schreib_name(s, bed->fuzzyset());
        }
    }
    return s;
}

// The top-level writers check everything first, so that a refused save
// leaves nothing written. hol(i) gives element i of n.
template <class Hol>
std::ostream& schreib_alle(std::ostream& s, int n, Hol hol) {
    for (int i = 0; i < n; ++i) {
        if (!lesbar(hol(i))) {
            scheitern(s);
            return s;
        }
    }
    s << n << ' ';
    for (int i = 0; i < n; ++i) {
        s << hol(i);
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, const LingVarSatz* lvs) {
    if (lvs == nullptr) {
        scheitern(s);
        return s;
    }
    return schreib_alle(s, lvs->anz_lingvars(),
                        [lvs](int i) { return lvs->hol_lingvar(i); });
}

std::ostream& operator<<(std::ostream& s, const RegelBasis* rb) {
    if (rb == nullptr) {
        scheitern(s);
        return s;
    }
    return schreib_alle(s, rb->anzahl_regeln(),
                        [rb](int i) { return rb->hol_regel(i); });
}

// ------------------------------------------------------------------- reading
// Each reader builds its element in a temporary and hands it over only if
// the stream is still good; loops stop at the first failure, so a count
// larger than the file's content costs no more than the content.

std::istream& del_trenn(std::istream& s) {
    int c;
    while ((c = s.peek()) != std::char_traits<char>::eof() && std::isspace(c)) {
        s.get();
    }
    return s;
}

namespace {

// Reads a count and then that many elements, each into a fresh temporary
// made by neu(), handing every element read intact to add.
template <class Neu, class Add>
void lies_alle(std::istream& s, Neu neu, Add add) {
    int n;
    if (!lies_anzahl(s, n)) {
        return;
    }
    for (int i = 0; i < n && !s.fail(); ++i) {
        auto element = neu();
        s >> &element;
        if (!s.fail()) {
            add(&element);
        }
    }
}

}  // namespace

std::istream& operator>>(std::istream& s, FsIntervall* iv) {
    if (iv == nullptr) {
        scheitern(s);
        return s;
    }
    float x1, y1, x2, y2;
    unsigned l, r;
    s >> x1 >> y1 >> l >> x2 >> y2 >> r;
    if (!s.fail()) {
        *iv = FsIntervall(x1, y1, x2, y2, l != 0, r != 0);
    }
    return s;
}

std::istream& operator>>(std::istream& s, FuzzySet* fs) {
    if (fs == nullptr) {
        scheitern(s);
        return s;
    }
    KopierString name;
    if (!lies_name(s, name)) {
        return s;
    }
    FuzzySet neu(name);
    if (s.peek() == '%') {
        s.get();
        float schrumpf, dehn;
        s >> schrumpf >> dehn;
        if (s.fail()) {
            return s;
        }
        if (!FuzzySet::elastizitaet_ok(schrumpf, dehn)) {
            scheitern(s);
            return s;
        }
        neu.elastizitaet(schrumpf, dehn);
    }
    // The pieces as they were written: inserting them anew would cut each
    // one out of the earlier ones, changing a set whose ends the pieces
    // share or whose tuned pieces overlap.
    lies_alle(s, [] { return FsIntervall(); },
              [&neu](FsIntervall* iv) { neu.uebernimm_intervall(iv); });
    if (!s.fail()) {
        *fs = neu;
    }
    return s;
}

std::istream& operator>>(std::istream& s, LingVar* lv) {
    if (lv == nullptr) {
        scheitern(s);
        return s;
    }
    KopierString name;
    if (!lies_name(s, name)) {
        return s;
    }
    LingVar neu(name);
    float von, bis;
    int typ;
    s >> von >> bis >> typ;
    if (s.fail()) {
        return s;
    }
    // Without sets both bounds are always taken.
    neu.min(von);
    neu.max(bis);
    neu.typ(typ != 0 ? 1 : 0);
    // A set outside the range is dropped.
    lies_alle(s, [] { return FuzzySet(); },
              [&neu](FuzzySet* fs) { neu.add_fuzzyset(fs); });
    if (!s.fail()) {
        *lv = neu;
    }
    return s;
}

std::istream& operator>>(std::istream& s, Regel* regel) {
    if (regel == nullptr) {
        scheitern(s);
        return s;
    }
    int p, k;
    s >> p >> k;
    if (s.fail()) {
        return s;
    }
    if (p < 0 || k < 0) {
        scheitern(s);
        return s;
    }
    // The terms are read before the rule is built, so that its size is
    // bounded by what the file holds, not by the counts it claims.
    std::vector<Bedingung> terme;
    const long long anzahl = (long long)p + k;
    for (long long i = 0; i < anzahl; ++i) {
        KopierString var, fuzzy;
        if (!lies_name(s, var) || !lies_name(s, fuzzy)) {
            return s;
        }
        terme.push_back(Bedingung(var, fuzzy));
    }
    Regel neu(p, k);
    for (int i = 0; i < p; ++i) {
        neu.bedingung(0, i, terme[i].lingvar(), terme[i].fuzzyset());
    }
    for (int i = 0; i < k; ++i) {
        neu.bedingung(1, i, terme[p + i].lingvar(), terme[p + i].fuzzyset());
    }
    *regel = neu;
    return s;
}

std::istream& operator>>(std::istream& s, LingVarSatz* lvs) {
    if (lvs == nullptr) {
        scheitern(s);
        return s;
    }
    lies_alle(s, [] { return LingVar(); },
              [lvs](LingVar* lv) { lvs->add_lingvar(lv); });
    return s;
}

std::istream& operator>>(std::istream& s, RegelBasis* rb) {
    if (rb == nullptr) {
        scheitern(s);
        return s;
    }
    lies_alle(s, [] { return Regel(0, 0); },
              [rb](Regel* regel) { rb->add_regel(regel); });
    return s;
}

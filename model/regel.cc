#include "model/regel.h"

#include <algorithm>
#include <limits>
#include <vector>

implementPtrList(RegelListe, Regel)

// ------------------------------------------------------------------ Bedingung

Bedingung::Bedingung() {}

Bedingung::Bedingung(osString lingvar_name, osString fuzzyset_name)
    : _lingvar_name(lingvar_name.string(), lingvar_name.length()),
      _fuzzyset_name(fuzzyset_name.string(), fuzzyset_name.length()) {}

Bedingung::Bedingung(const Bedingung& bedingung)
    : _lingvar_name(bedingung._lingvar_name),
      _fuzzyset_name(bedingung._fuzzyset_name) {}

Bedingung& Bedingung::operator=(const Bedingung& bedingung) {
    _lingvar_name = bedingung._lingvar_name;
    _fuzzyset_name = bedingung._fuzzyset_name;
    return *this;
}

unsigned Bedingung::operator==(const Bedingung& b) const {
    return _lingvar_name == b._lingvar_name &&
           _fuzzyset_name == b._fuzzyset_name;
}

unsigned Bedingung::operator!=(const Bedingung& b) const {
    return !(*this == b);
}

// ---------------------------------------------------------------------- Regel

// A negative size makes an empty part.
Regel::Regel(int groesse_praemisse, int groesse_konklusion)
    : _gr_praemisse(groesse_praemisse > 0 ? groesse_praemisse : 0),
      _gr_konklusion(groesse_konklusion > 0 ? groesse_konklusion : 0),
      _index_veraltet(nullptr) {
    _anlegen();
}

Regel::Regel(const Regel& regel)
    : _gr_praemisse(regel._gr_praemisse),
      _gr_konklusion(regel._gr_konklusion),
      _index_veraltet(nullptr) {
    _anlegen();
    _uebernehmen(regel);
}

Regel::~Regel() {
    delete[] _praemisse;
}

Regel& Regel::operator=(const Regel& regel) {
    if (this == &regel) {
        return *this;
    }
    _geaendert();
    if (_gr_praemisse != regel._gr_praemisse ||
        _gr_konklusion != regel._gr_konklusion) {
        delete[] _praemisse;
        _gr_praemisse = regel._gr_praemisse;
        _gr_konklusion = regel._gr_konklusion;
        _anlegen();
    }
    _uebernehmen(regel);
    return *this;
}

// Both parts in one array, the conclusion behind the premise: rule bases
// of many thousand rules are built at the end of rule learning.
void Regel::_anlegen() {
    _praemisse = new Bedingung[_gr_praemisse + _gr_konklusion];
    _konklusion = _praemisse + _gr_praemisse;
}

// The terms of a rule of the same sizes.
void Regel::_uebernehmen(const Regel& regel) {
    for (int i = 0; i < _gr_praemisse + _gr_konklusion; ++i) {
        _praemisse[i] = regel._praemisse[i];
    }
}

int Regel::groesse(int ausdruck) const {
    return ausdruck == 0 ? _gr_praemisse : _gr_konklusion;
}

const Bedingung* Regel::bedingung(int ausdruck, int pos) const {
    if (pos < 0 || pos >= groesse(ausdruck)) {
        return nullptr;
    }
    return ausdruck == 0 ? &_praemisse[pos] : &_konklusion[pos];
}

void Regel::bedingung(int ausdruck, int pos, osString var, osString fuzzy) {
    if (pos < 0 || pos >= groesse(ausdruck)) {
        return;
    }
    // Built first: var or fuzzy may view the term being replaced.
    Bedingung neu(var, fuzzy);
    (ausdruck == 0 ? _praemisse : _konklusion)[pos] = neu;
    _geaendert();
}

void Regel::_geaendert() {
    if (_index_veraltet != nullptr) {
        *_index_veraltet = 1;
    }
}

unsigned Regel::enthalten(int ausdruck, const Bedingung* bed) const {
    if (bed == nullptr) {
        return 0;
    }
    for (int i = 0; i < groesse(ausdruck); ++i) {
        if (*bedingung(ausdruck, i) == *bed) {
            return 1;
        }
    }
    return 0;
}

unsigned Regel::enthalten(int ausdruck, osString lingvar) const {
    for (int i = 0; i < groesse(ausdruck); ++i) {
        if (bedingung(ausdruck, i)->lingvar() == lingvar) {
            return 1;
        }
    }
    return 0;
}

osString Regel::fuzzyset(int ausdruck, osString lingvar) const {
    for (int i = 0; i < groesse(ausdruck); ++i) {
        const Bedingung* bed = bedingung(ausdruck, i);
        if (bed->lingvar() == lingvar) {
            return bed->fuzzyset();
        }
    }
    return osString("");
}

osString Regel::lingvar(int ausdruck, osString fuzzyset) const {
    for (int i = 0; i < groesse(ausdruck); ++i) {
        const Bedingung* bed = bedingung(ausdruck, i);
        if (bed->fuzzyset() == fuzzyset) {
            return bed->lingvar();
        }
    }
    return osString("");
}

unsigned Regel::operator==(const Regel& regel) const {
    // Term order carries no meaning: every term must occur in the other part.
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        if (groesse(ausdruck) != regel.groesse(ausdruck)) {
            return 0;
        }
        for (int i = 0; i < groesse(ausdruck); ++i) {
            if (!regel.enthalten(ausdruck, bedingung(ausdruck, i))) {
                return 0;
            }
        }
    }
    return 1;
}

namespace {

// Appends a name with its length in front. Names may hold any byte, so no
// byte can separate them; a text made of such pieces and of counts reads
// back in one way only.
void anfuegen(std::string& text, osString name) {
    text += std::to_string(name.length());
    text += ':';
    text.append(name.string(), name.length());
}

// The pieces of one part of a rule in sorted order, a premise term as its
// variable and fuzzy set, a conclusion term as its variable alone; false
// when the part repeats a piece.
bool stuecke(const Regel* regel, int ausdruck, std::vector<std::string>& teile) {
    teile.resize(regel->groesse(ausdruck));
    for (int i = 0; i < regel->groesse(ausdruck); ++i) {
        const Bedingung* bed = regel->bedingung(ausdruck, i);
        anfuegen(teile[i], bed->lingvar());
        if (ausdruck == 0) {
            anfuegen(teile[i], bed->fuzzyset());
        }
    }
    std::sort(teile.begin(), teile.end());
    return std::adjacent_find(teile.begin(), teile.end()) == teile.end();
}

// The index key of a rule: for the premise and then the conclusion, the
// number of pieces and the pieces. Empty when a part repeats a term or a
// variable.
std::string schluessel(const Regel* regel) {
    std::vector<std::string> teile[2];
    // Room for the two counts with their ';', then for the pieces.
    size_t laenge = 2 * (std::numeric_limits<int>::digits10 + 2);
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        if (!stuecke(regel, ausdruck, teile[ausdruck])) {
            return std::string();
        }
        for (const std::string& teil : teile[ausdruck]) {
            laenge += teil.size();
        }
    }
    std::string text;
    text.reserve(laenge);
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        text += std::to_string(teile[ausdruck].size());
        text += ';';
        for (const std::string& teil : teile[ausdruck]) {
            text += teil;
        }
    }
    return text;
}

}  // namespace

// ----------------------------------------------------------------- RegelBasis

RegelBasis::RegelBasis() : _index_veraltet(0) {}

RegelBasis::RegelBasis(const RegelBasis& regel_basis) : _index_veraltet(0) {
    *this = regel_basis;
}

RegelBasis::~RegelBasis() {
    _alle_loeschen();
}

RegelBasis& RegelBasis::operator=(const RegelBasis& regel_basis) {
    if (this == &regel_basis) {
        return *this;
    }
    _alle_loeschen();
    for (long i = 0; i < regel_basis._regel_liste.count(); ++i) {
        add_regel(regel_basis._regel_liste.item(i));
    }
    return *this;
}

Regel* RegelBasis::hol_regel(int nr) const {
    if (nr < 0 || nr >= _regel_liste.count()) {
        return nullptr;
    }
    return _regel_liste.item(nr);
}

void RegelBasis::add_regel(Regel* regel) {
    if (regel == nullptr) {
        return;
    }
    // Copy first: the argument may be one of this base's own rules.
    Regel* kopie = new Regel(*regel);
    std::string s = schluessel(kopie);
    int nr;
    if (_such(kopie, s, nr)) {
        Regel* alt = _regel_liste.item(nr);
        // Usually only the conclusion's fuzzy sets differ, and the entry of
        // that position stays right.
        if (schluessel(alt) != s) {
            _index_veraltet = 1;
        }
        delete alt;
        _regel_liste.remove(nr);
        _regel_liste.insert(nr, kopie);
    } else {
        _regel_liste.append(kopie);
        if (!s.empty()) {
            _index.emplace(std::move(s), (int)_regel_liste.count() - 1);
        }
    }
    kopie->_index_veraltet = &_index_veraltet;
}


// A rule without repeated terms can only replace a rule with the same
// premise terms and conclusion variables, which the index finds; a rule
// with repeated terms is compared with every stored rule.
unsigned RegelBasis::such(Regel* regel, int& nr) const {
    if (regel == nullptr) {
        return 0;
    }
    return _such(regel, schluessel(regel), nr);
}

// s is the key of regel.
unsigned RegelBasis::_such(Regel* regel, const std::string& s, int& nr) const {
    if (s.empty()) {
        return _such_der_reihe_nach(regel, nr);
    }
    if (_index_veraltet) {
        _index_aufbauen();
    }
    auto it = _index.find(s);
    if (it == _index.end()) {
        return 0;
    }
    nr = it->second;
    return 1;
}

unsigned RegelBasis::_such_der_reihe_nach(Regel* regel, int& nr) const {
    for (long i = 0; i < _regel_liste.count(); ++i) {
        Regel* s = _regel_liste.item(i);
        if (s->groesse(0) != regel->groesse(0) ||
            s->groesse(1) != regel->groesse(1)) {
            continue;
        }
        unsigned gleich = 1;
        for (int j = 0; gleich && j < regel->groesse(0); ++j) {
            gleich = s->enthalten(0, regel->bedingung(0, j));
        }
        // Only the conclusion's variables count, not its fuzzy sets.
        for (int j = 0; gleich && j < regel->groesse(1); ++j) {
            gleich = s->enthalten(1, regel->bedingung(1, j)->lingvar());
        }
        if (gleich) {
            nr = (int)i;
            return 1;
        }
    }
    return 0;
}

void RegelBasis::_index_aufbauen() const {
    _index.clear();
    _index_veraltet = 0;
    for (long i = 0; i < _regel_liste.count(); ++i) {
        _index_eintragen(_regel_liste.item(i), (int)i);
    }
}

// The first of several rules with one key stands for them, as the search
// in order would find it.
void RegelBasis::_index_eintragen(const Regel* regel, int nr) const {
    const std::string s = schluessel(regel);
    if (!s.empty()) {
        _index.emplace(s, nr);
    }
}

unsigned RegelBasis::del_regel(int nr) {
    if (nr < 0 || nr >= _regel_liste.count()) {
        return 0;
    }
    delete _regel_liste.item(nr);
    _regel_liste.remove(nr);
    // Later rules have moved up one place.
    _index_veraltet = 1;
    return 1;
}

unsigned RegelBasis::del_regel(Regel* regel) {
    if (regel == nullptr) {
        return 0;
    }
    for (long i = 0; i < _regel_liste.count(); ++i) {
        if (*_regel_liste.item(i) == *regel) {
            return del_regel((int)i);
        }
    }
    return 0;
}

void RegelBasis::_alle_loeschen() {
    loesche_alle(_regel_liste);
    _index.clear();
    _index_veraltet = 0;
}

/*
 * Implements membership functions made of straight pieces, the linguistic variables that hold them
 * and ordered sets of such variables. A fuzzy set keeps its pieces in insertion order and gives a
 * degree from the first piece that holds x. Each insertion first cuts its range out of the stored
 * pieces through _loeschen, so inserted pieces never overlap. A variable stores a copy of each
 * added set under its name and passes its range on through setz_grenzen, which also fills in
 * default width limits for the tuning step. The variable set keeps variables the same way, and
 * each container deletes the elements it replaces, removes or still holds when destroyed.
 */
#include "model/lingvar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// The lists hold bare pointers; each owning class deletes its elements before removing them, or
// through loesche_alle.
implementPtrList(IntervallListe, FsIntervall)
implementPtrList(FuzzySetListe, FuzzySet)
implementPtrList(LingVarListe, LingVar)

// ---------------------------------------------------------------- FsIntervall

FsIntervall::FsIntervall()
    : _x1(0), _x2(0), _y1(0), _y2(0), _links_drin(1), _rechts_drin(1) {}

// The ends are ordered so that x1 <= x2 and the degrees move with them: (3, 1, 1, 0) is stored as
// (1, 0) to (3, 1). The end flags keep the sides they were given.
FsIntervall::FsIntervall(float x1, float y1, float x2, float y2,
                         unsigned links_drin, unsigned rechts_drin)
    : _links_drin(links_drin), _rechts_drin(rechts_drin) {
    if (x1 == x2) {
        // A point has one degree: the second one is ignored.
        _x1 = _x2 = x1;
        _y1 = _y2 = y1;
    } else if (x1 > x2) {
        _x1 = x2;
        _y1 = y2;
        _x2 = x1;
        _y2 = y1;
    } else {
        _x1 = x1;
        _y1 = y1;
        _x2 = x2;
        _y2 = y2;
    }
}

void FsIntervall::links(float& x, float& y) const {
    x = _x1;
    y = _y1;
}

void FsIntervall::rechts(float& x, float& y) const {
    x = _x2;
    y = _y2;
}

// The value at u of the line through (u1, v1) and (u2, v2), u1 != u2,
// with slope and intercept in double: a piece too narrow or too steep for
// a slope in float still has finite values, and where the line leaves the
// floats it gives an infinity of the right sign.
static float gerade(double u1, double v1, double u2, double v2, double u) {
    double m = (v2 - v1) / (u2 - u1);
    double b = v1 - m * u1;
    double v = m * u + b;
    if (std::fabs(v) > FLT_MAX)
        return v > 0 ? HUGE_VALF : -HUGE_VALF;
    return (float)v;
}

// The line is computed in float first and again in double by gerade only when the float result is
// not finite. Example: for the piece (0, 0) to (2, 1), m = 0.5, b = 0 and x = 1 gives 0.5.
float FsIntervall::_ywert(float x) const {
    if (_x2 - _x1 == 0) {
        return _y1;
    }
    float m = (_y2 - _y1) / (_x2 - _x1);
    float b = _y1 - m * _x1;
    float y = m * x + b;
    return std::isfinite(y) ? y : gerade(_x1, _y1, _x2, _y2, x);
}

// Inverse of _ywert: a vertical piece gives its one x, and a flat one gives 0. For (0, 0) to (2,
// 1), y = 0.5 gives x = 1. The fallback swaps the roles of x and y in gerade.
float FsIntervall::_xwert(float y) const {
    if (_y2 - _y1 == 0) {
        return 0;  // a flat line has no single x
    }
    if (_x1 == _x2) {
        return _x1;
    }
    float m = (_y2 - _y1) / (_x2 - _x1);
    float b = _y1 - m * _x1;
    float x = (y - b) / m;
    return std::isfinite(x) ? x : gerade(_y1, _x1, _y2, _x2, y);
}

// The new degree is read from the old line before _x1 moves, because _ywert uses the current ends.
// An x right of _x2 changes nothing, and x equal to _x2 collapses the piece to a point whose two
// flags are both drin.
void FsIntervall::setz_links(float x, unsigned drin) {
    if (x < _x2) {
        _y1 = _ywert(x);
        _x1 = x;
        _links_drin = drin;
    } else if (x == _x2) {
        _y1 = _y2 = _ywert(x);
        _x1 = x;
        _links_drin = _rechts_drin = drin;
    }
}

// Mirror of setz_links: an x left of _x1 changes nothing, and x equal to _x1 collapses the piece
// to a point.
void FsIntervall::setz_rechts(float x, unsigned drin) {
    if (x > _x1) {
        _y2 = _ywert(x);
        _x2 = x;
        _rechts_drin = drin;
    } else if (x == _x1) {
        _y1 = _y2 = _ywert(x);
        _x2 = x;
        _links_drin = _rechts_drin = drin;
    }
}

// Only a piece of width zero with its left end excluded is empty; a wider piece is never empty,
// even with both ends open.
unsigned FsIntervall::leer() const {
    return _x1 == _x2 && !_links_drin;
}

// For the piece [1, 3] with the right end excluded, 1 and 2 are held and 3 is not.
unsigned FsIntervall::enthalten(float x) const {
    return (x == _x1 && _links_drin) || (x == _x2 && _rechts_drin) ||
           (_x1 < x && x < _x2);
}

float FsIntervall::wert(float x) const {
    // The end flags do not matter here: FuzzySet::wert asks enthalten first.
    if (_x1 <= x && x <= _x2) {
        return _ywert(x);
    }
    return 0;
}

// y is refused only when it lies strictly above or strictly below both end degrees. For (0, 0) to
// (2, 1), y = 0.5 gives x = 1 and y = 2 gives 0.
unsigned FsIntervall::invertiere(float y, float& x) const {
    if ((y > _y1 && y > _y2) || (y < _y1 && y < _y2)) {
        return 0;
    }
    x = _xwert(y);
    return 1;
}

// A rising piece moves its left end and a falling piece its right end; the foot keeps its degree,
// so the slope changes. Example: rising (2, 0) to (4, 1), grad 0.5, range -10..10, max_br 20: w =
// 2, so _x1 = 1, which stays above the bound 0.
void FsIntervall::breiter(float grad, float min, float max, float min_br,
                          float max_br) {
    if (std::fabs(_y1 - _y2) < 0.05f) {
        return;  // flat pieces have no foot
    }
    const unsigned steigend = _y1 < _y2;
    const float w = _x2 - _x1;
    if (grad > 0) {
        if (steigend) {
            const float alt = _x1;
            _x1 = _x1 - grad * w;
            // A foot never leaves the range, also where the range lies
            // wholly right of 0.
            float grenze = alt >= 0 ? 0 : min;
            // A foot that starts at or right of 0 stops at 0, one left of 0 stops at min, and
            // neither goes below min.
            if (grenze < min) {
                grenze = min;
            }
            if (_x1 < grenze) {
                _x1 = grenze;
            }
            // Widening never makes the piece wider than max_br.
            if (_x1 < _x2 - max_br) {
                _x1 = _x2 - max_br;
            }
        } else {
            const float alt = _x2;
            _x2 = _x2 + grad * w;
            // A foot that starts right of 0 stops at max, one at or left of 0 stops at 0, and
            // neither goes past max.
            float grenze = alt > 0 ? max : 0;
            if (grenze > max) {
                grenze = max;
            }
            if (_x2 > grenze) {
                _x2 = grenze;
            }
            if (_x2 > _x1 + max_br) {
                _x2 = _x1 + max_br;
            }
        }
    } else {
        // A piece at or below the narrowest width stays exactly as it is
        // (recomputing its end from the width could move it by rounding).
        if (w <= min_br) {
            return;
        }
        // grad is negative here, so the foot moves inward: w = 2 and grad -0.25 move _x1 from 2 to
        // 2.5. The piece is never narrowed below min_br.
        if (steigend) {
            _x1 = _x1 - grad * w;
            if (_x1 > _x2 - min_br) {
                _x1 = _x2 - min_br;
            }
        } else {
            _x2 = _x2 + grad * w;
            if (_x2 < _x1 + min_br) {
                _x2 = _x1 + min_br;
            }
        }
    }
}

// Each end goes to xmin or xmax where the line's degree there lies strictly inside the band, and
// otherwise to where the line crosses ymin or ymax. Example: (0, 0) to (1, 1), band 0..1, xmin -5,
// xmax 5 give li = -5, re = 5, un = 0, ob = 1, so the piece stays (0, 0) to (1, 1), with both ends
// now held.
void FsIntervall::ausdehnen(float xmin, float xmax, float ymin, float ymax) {
    const float li = _ywert(xmin);
    const float re = _ywert(xmax);
    const float un = _xwert(ymin);
    const float ob = _xwert(ymax);
    _links_drin = _rechts_drin = 1;
    // A flat line has li == re and is laid over the whole [xmin, xmax]. A vertical line has un ==
    // ob and keeps its ends.
    if (li == re || un == ob) {
        if (_x1 != _x2) {
            _x1 = xmin;
            _y1 = li;
            _x2 = xmax;
            _y2 = re;
        }
        return;
    }
    float x1, y1, x2, y2;
    if (ymin < li && li < ymax) {
        x1 = xmin;
        y1 = li;
    } else if (ob < un) {
        x1 = ob;
        y1 = ymax;
    } else {
        x1 = un;
        y1 = ymin;
    }
    if (ymin < re && re < ymax) {
        x2 = xmax;
        y2 = re;
    } else if (ob > un) {
        x2 = ob;
        y2 = ymax;
    } else {
        x2 = un;
        y2 = ymin;
    }
    _x1 = x1;
    _y1 = y1;
    _x2 = x2;
    _y2 = y2;
}

// ------------------------------------------------------------------- FuzzySet

FuzzySet::FuzzySet() : _min(0), _max(0), _schrumpf(0), _dehn(0) {}

FuzzySet::FuzzySet(osString name)
    : _name(name), _min(0), _max(0), _schrumpf(0), _dehn(0) {}

FuzzySet::FuzzySet(const FuzzySet& fs)
    : _min(0), _max(0), _schrumpf(0), _dehn(0) {
    *this = fs;
}

FuzzySet::~FuzzySet() {
    _alle_loeschen();
}

FuzzySet& FuzzySet::operator=(const FuzzySet& fs) {
    if (this == &fs) {
        return *this;
    }
    _name = fs._name;
    _min = fs._min;
    _max = fs._max;
    _schrumpf = fs._schrumpf;
    _dehn = fs._dehn;
    _alle_loeschen();
    // Taken as they are, not inserted anew: inserting would cut a later
    // piece's closed range out of an earlier one, ends it does not hold
    // and overlaps left by tuning included.
    for (long i = 0; i < fs._intervall_liste.count(); ++i) {
        uebernimm_intervall(fs._intervall_liste.item(i));
    }
    return *this;
}

// The first holding piece wins, which matters where tuning has left pieces overlapping; a point
// outside every piece has degree 0.
float FuzzySet::wert(float x) const {
    for (long i = 0; i < _intervall_liste.count(); ++i) {
        FsIntervall* iv = _intervall_liste.item(i);
        if (iv->enthalten(x)) {
            return iv->wert(x);
        }
    }
    return 0;
}

// The first piece whose degrees span y gives x. When no piece matches, the result is 0, the same
// as a found x of 0.
float FuzzySet::invertiere(float y) const {
    for (long i = 0; i < _intervall_liste.count(); ++i) {
        float x;
        if (_intervall_liste.item(i)->invertiere(y, x)) {
            return x;
        }
    }
    return 0;
}

void FuzzySet::justiere(float grad) {
    // Only single pieces and pairs (triangles, ramps) are tuned.
    const long n = _intervall_liste.count();
    if (n != 1 && n != 2) {
        return;
    }
    for (long i = 0; i < n; ++i) {
        _intervall_liste.item(i)->breiter(grad, _min, _max, _schrumpf, _dehn);
    }
}

FsIntervall* FuzzySet::hol_intervall(int i) const {
    if (i < 0 || i >= _intervall_liste.count()) {
        return nullptr;
    }
    return _intervall_liste.item(i);
}

void FuzzySet::del_intervall(int i) {
    if (i < 0 || i >= _intervall_liste.count()) {
        return;
    }
    delete _intervall_liste.item(i);
    _intervall_liste.remove(i);
}

// Only the values of iv are used, and the caller keeps iv. For a point, both flags become true
// when either end flag holds it.
void FuzzySet::add_intervall(FsIntervall* iv) {
    if (iv == nullptr) {
        return;
    }
    float x1, y1, x2, y2;
    iv->links(x1, y1);
    iv->rechts(x2, y2);
    add_intervall(x1, y1, x2, y2, iv->enthalten(x1), iv->enthalten(x2));
}

// The range is erased even when the new piece is then dropped, either for degree 0 at both ends or
// for being an empty point.
void FuzzySet::add_intervall(float x1, float y1, float x2, float y2,
                             unsigned l_drin, unsigned r_drin) {
    if (x1 == x2) {
        y2 = y1;
    }
    if (x1 <= x2) {
        _loeschen(x1, x2);
    } else {
        _loeschen(x2, x1);
    }
    if (y1 == 0 && y2 == 0) {
        return;  // a zero piece only erases its range
    }
    FsIntervall* iv = new FsIntervall(x1, y1, x2, y2, l_drin, r_drin);
    if (iv->leer()) {
        delete iv;
        return;
    }
    _intervall_liste.append(iv);
}

// A point piece is kept only when one of its end flags holds it.
void FuzzySet::uebernimm_intervall(const FsIntervall* iv) {
    float x1, y1, x2, y2;
    iv->links(x1, y1);
    iv->rechts(x2, y2);
    const unsigned haelt_etwas = x1 < x2 || iv->enthalten(x1) || iv->enthalten(x2);
    if (haelt_etwas && !(y1 == 0 && y2 == 0)) {
        _intervall_liste.append(new FsIntervall(*iv));
    }
}

// Example: [0, 4] with both ends held and the range [1, 2] to erase: the piece splits into [0, 1)
// and (2, 4]. A stored [1, 2] with both ends held splits into two points with no end held, and
// both are deleted on the next passes as empty. A piece that holds only one end loses that side up
// to the cut.
void FuzzySet::_loeschen(float x1, float x2) {
    // Every change restarts from the front; each change leaves one piece
    // fewer that holds x1 or x2, so the passes end.
    long i = 0;
    while (i < _intervall_liste.count()) {
        FsIntervall* iv = _intervall_liste.item(i);
        const unsigned beide = iv->enthalten(x1) && iv->enthalten(x2);
        if (iv->leer() ||
            (!beide && x1 <= iv->links() && iv->rechts() <= x2)) {
            delete iv;
            _intervall_liste.remove(i);
        } else if (beide) {
            // Split: both halves keep their outer ends, the cut is excluded.
            FsIntervall* rest = new FsIntervall(*iv);
            iv->setz_rechts(x1, 0);
            rest->setz_links(x2, 0);
            _intervall_liste.append(rest);
        } else if (iv->enthalten(x1)) {
            iv->setz_rechts(x1, 0);
        } else if (iv->enthalten(x2)) {
            iv->setz_links(x2, 0);
        } else {
            ++i;
            continue;
        }
        i = 0;
    }
}

void FuzzySet::_alle_loeschen() {
    loesche_alle(_intervall_liste);
}

// The width limits take defaults only while _dehn is 0; limits set before stay through later range
// changes. Range -1..1 gives _dehn 2 and _schrumpf 0.2.
void FuzzySet::setz_grenzen(float min, float max) {
    _min = min;
    _max = max;
    if (_dehn == 0) {
        // The widest ranges span more than a float holds; an inverted
        // range, which holds no piece, gets no width.
        _dehn = (float)std::clamp((double)max - min, 0.0, (double)FLT_MAX);
        _schrumpf = _dehn / 10;
    }
}

unsigned FuzzySet::elastizitaet_ok(float schr, float dehn) {
    return std::isfinite(schr) && std::isfinite(dehn) && 0 <= schr && schr <= dehn;
}

// -------------------------------------------------------------------- LingVar

LingVar::LingVar() : _typ(0), _von(-1.0f), _bis(1.0f) {}

LingVar::LingVar(osString name)
    : _name(name), _typ(0), _von(-1.0f), _bis(1.0f) {}

// The fields get values first because operator= reads and overwrites a fully built object.
LingVar::LingVar(const LingVar& lingvar) : _typ(0), _von(-1.0f), _bis(1.0f) {
    *this = lingvar;
}

LingVar::~LingVar() {
    _alle_loeschen();
}

LingVar& LingVar::operator=(const LingVar& lv) {
    if (this == &lv) {
        return *this;
    }
    _name = lv._name;
    _typ = lv._typ;
    _von = lv._von;
    _bis = lv._bis;
    _alle_loeschen();
    // Every set comes over, also one that has left the range since it was
    // stored: a copy holds what its original holds.
    for (long i = 0; i < lv._fuzzyset_liste.count(); ++i) {
        _speichere(new FuzzySet(*lv._fuzzyset_liste.item(i)));
    }
    return *this;
}

// The new bound is refused, and nothing changes, when any piece starts left of it; it is not
// checked against max. With a piece starting at -0.5, min(-0.2) gives 0 and min(-0.5) gives 1.
unsigned LingVar::min(float min) {
    for (long i = 0; i < _fuzzyset_liste.count(); ++i) {
        FuzzySet* fs = _fuzzyset_liste.item(i);
        for (int j = 0; j < fs->anz_intervalle(); ++j) {
            if (fs->hol_intervall(j)->links() < min) {
                return 0;
            }
        }
    }
    _von = min;
    for (long i = 0; i < _fuzzyset_liste.count(); ++i) {
        _fuzzyset_liste.item(i)->setz_grenzen(_von, _bis);
    }
    return 1;
}

// Mirror of min: refused when any piece ends right of the new bound.
unsigned LingVar::max(float max) {
    for (long i = 0; i < _fuzzyset_liste.count(); ++i) {
        FuzzySet* fs = _fuzzyset_liste.item(i);
        for (int j = 0; j < fs->anz_intervalle(); ++j) {
            if (fs->hol_intervall(j)->rechts() > max) {
                return 0;
            }
        }
    }
    _bis = max;
    for (long i = 0; i < _fuzzyset_liste.count(); ++i) {
        _fuzzyset_liste.item(i)->setz_grenzen(_von, _bis);
    }
    return 1;
}

FuzzySet* LingVar::hol_fuzzyset(int nr) const {
    if (nr < 0 || nr >= _fuzzyset_liste.count()) {
        return nullptr;
    }
    return _fuzzyset_liste.item(nr);
}

FuzzySet* LingVar::hol_fuzzyset(osString name) const {
    return hol_fuzzyset(fuz_nr(name));
}

// The first set of that name counts; -1 makes hol_fuzzyset and del_fuzzyset give null or do
// nothing.
int LingVar::fuz_nr(osString name) const {
    for (long i = 0; i < _fuzzyset_liste.count(); ++i) {
        if (_fuzzyset_liste.item(i)->name() == name) {
            return (int)i;
        }
    }
    return -1;
}

// A set with no pieces is always in range.
unsigned LingVar::im_bereich(const FuzzySet* fuzzyset) const {
    for (int j = 0; j < fuzzyset->anz_intervalle(); ++j) {
        FsIntervall* iv = fuzzyset->hol_intervall(j);
        if (iv->links() < _von || iv->rechts() > _bis) {
            return 0;
        }
    }
    return 1;
}

// Returns 0 for null or for a set outside the range; the caller keeps the argument.
unsigned LingVar::add_fuzzyset(FuzzySet* fuzzyset) {
    if (fuzzyset == nullptr || !im_bereich(fuzzyset)) {
        return 0;
    }
    // Copy first: the argument may be one of this variable's own sets.
    _speichere(new FuzzySet(*fuzzyset));
    return 1;
}

// A replaced set is deleted only after its copy exists, and the copy takes its place in the order.
void LingVar::_speichere(FuzzySet* kopie) {
    const int nr = fuz_nr(kopie->name());
    if (nr >= 0) {
        delete _fuzzyset_liste.item(nr);
        _fuzzyset_liste.remove(nr);
        _fuzzyset_liste.insert(nr, kopie);
    } else {
        _fuzzyset_liste.append(kopie);
    }
    kopie->setz_grenzen(_von, _bis);
}

void LingVar::del_fuzzyset(int nr) {
    if (nr < 0 || nr >= _fuzzyset_liste.count()) {
        return;
    }
    delete _fuzzyset_liste.item(nr);
    _fuzzyset_liste.remove(nr);
}

void LingVar::del_fuzzyset(osString name) {
    del_fuzzyset(fuz_nr(name));
}

void LingVar::_alle_loeschen() {
    loesche_alle(_fuzzyset_liste);
}

// ---------------------------------------------------------------- LingVarSatz

LingVarSatz::LingVarSatz() {}

// The list starts empty, so the _alle_loeschen in operator= deletes nothing here.
LingVarSatz::LingVarSatz(const LingVarSatz& lvs) {
    *this = lvs;
}

LingVarSatz::~LingVarSatz() {
    _alle_loeschen();
}

// Each variable is copied by add_lingvar; since names are unique in the source, the order carries
// over.
LingVarSatz& LingVarSatz::operator=(const LingVarSatz& lvs) {
    if (this == &lvs) {
        return *this;
    }
    _alle_loeschen();
    for (long i = 0; i < lvs._lingvar_liste.count(); ++i) {
        add_lingvar(lvs._lingvar_liste.item(i));
    }
    return *this;
}

int LingVarSatz::anz_lingvars(int typ) const {
    int n = 0;
    for (long i = 0; i < _lingvar_liste.count(); ++i) {
        if (_lingvar_liste.item(i)->typ() == typ) {
            ++n;
        }
    }
    return n;
}

LingVar* LingVarSatz::hol_lingvar(int nr) const {
    if (nr < 0 || nr >= _lingvar_liste.count()) {
        return nullptr;
    }
    return _lingvar_liste.item(nr);
}

// nr counts only variables of type typ: in [input a, output b, input c], hol_lingvar(0, 1) gives
// c.
LingVar* LingVarSatz::hol_lingvar(int typ, int nr) const {
    if (nr < 0) {
        return nullptr;
    }
    int n = 0;
    for (long i = 0; i < _lingvar_liste.count(); ++i) {
        LingVar* lv = _lingvar_liste.item(i);
        if (lv->typ() == typ) {
            if (n == nr) {
                return lv;
            }
            ++n;
        }
    }
    return nullptr;
}

LingVar* LingVarSatz::hol_lingvar(osString name) const {
    return hol_lingvar(var_nr(name));
}

int LingVarSatz::var_nr(osString name) const {
    for (long i = 0; i < _lingvar_liste.count(); ++i) {
        if (_lingvar_liste.item(i)->name() == name) {
            return (int)i;
        }
    }
    return -1;
}

// Counterpart of hol_lingvar(typ, nr): var_nr(0, "c") gives 1 in the same list, and a name of
// another type gives -1.
int LingVarSatz::var_nr(int typ, osString name) const {
    int n = 0;
    for (long i = 0; i < _lingvar_liste.count(); ++i) {
        LingVar* lv = _lingvar_liste.item(i);
        if (lv->typ() == typ) {
            if (lv->name() == name) {
                return n;
            }
            ++n;
        }
    }
    return -1;
}

// A variable of the same name is replaced at its position; otherwise the copy goes to the end.
void LingVarSatz::add_lingvar(LingVar* lv) {
    if (lv == nullptr) {
        return;
    }
    // Copy first: the argument may be one of this set's own variables.
    LingVar* kopie = new LingVar(*lv);
    const int nr = var_nr(kopie->name());
    if (nr >= 0) {
        delete _lingvar_liste.item(nr);
        _lingvar_liste.remove(nr);
        _lingvar_liste.insert(nr, kopie);
    } else {
        _lingvar_liste.append(kopie);
    }
}

void LingVarSatz::del_lingvar(int nr) {
    if (nr < 0 || nr >= _lingvar_liste.count()) {
        return;
    }
    delete _lingvar_liste.item(nr);
    _lingvar_liste.remove(nr);
}

void LingVarSatz::del_lingvar(osString name) {
    del_lingvar(var_nr(name));
}

// Each remove is followed by an insert at the same place, so no other position shifts. Example:
// [a, b, c] and tausche(0, 2) pass through [c, b, c] to [c, b, a].
void LingVarSatz::tausche(int nr1, int nr2) {
    const long n = _lingvar_liste.count();
    if (nr1 < 0 || nr1 >= n || nr2 < 0 || nr2 >= n || nr1 == nr2) {
        return;
    }
    LingVar* lv1 = _lingvar_liste.item(nr1);
    LingVar* lv2 = _lingvar_liste.item(nr2);
    _lingvar_liste.remove(nr1);
    _lingvar_liste.insert(nr1, lv2);
    _lingvar_liste.remove(nr2);
    _lingvar_liste.insert(nr2, lv1);
}

void LingVarSatz::_alle_loeschen() {
    loesche_alle(_lingvar_liste);
}

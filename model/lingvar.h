// Fuzzy sets made of straight pieces, linguistic variables and variable sets.
#ifndef vlm_lingvar_h
#define vlm_lingvar_h

#include "model/global.h"

typedef float FuzzyTyp;
typedef int LingVarTyp;  // 0 input, 1 output

// One straight piece of a membership function, from (x1, y1) to (x2, y2)
// with x1 <= x2, and whether each end belongs to the piece.
class FsIntervall {
public:
    FsIntervall();
    FsIntervall(float x1, float y1, float x2, float y2, unsigned links_drin,
                unsigned rechts_drin);

    float links() const { return _x1; }
    float rechts() const { return _x2; }
    void links(float& x, float& y) const;
    void rechts(float& x, float& y) const;

    void setz_links(float x, unsigned drin);
    void setz_rechts(float x, unsigned drin);

    unsigned leer() const;
    unsigned enthalten(float x) const;
    float wert(float x) const;
    unsigned invertiere(float y, float& x) const;

    // Tuning step: moves the foot by grad times the width, within bounds.
    void breiter(float grad, float min, float max, float min_br, float max_br);
    // Stretches the line over [xmin, xmax], clipped to the band ymin..ymax.
    void ausdehnen(float xmin, float xmax, float ymin, float ymax);

private:
    float _ywert(float x) const;
    float _xwert(float y) const;

    float _x1, _x2, _y1, _y2;
    unsigned _links_drin, _rechts_drin;
};

declarePtrList(IntervallListe, FsIntervall)

// A named membership function: pieces in insertion order that never
// overlap when inserted, the range of its variable and the width limits
// of the tuning step.
class FuzzySet {
public:
    FuzzySet();
    FuzzySet(osString name);
    FuzzySet(const FuzzySet& fs);
    ~FuzzySet();
    FuzzySet& operator=(const FuzzySet& fs);

    osString name() const { return _name; }
    void name(osString name) { _name = name; }

    float wert(float x) const;
    float invertiere(float y) const;
    void justiere(float grad);

    int anz_intervalle() const { return (int)_intervall_liste.count(); }
    // Positions outside 0..anz_intervalle()-1 give null / change nothing.
    FsIntervall* hol_intervall(int i) const;
    void del_intervall(int i);
    void add_intervall(FsIntervall* iv);
    void add_intervall(float x1, float y1, float x2, float y2, unsigned l_drin,
                       unsigned r_drin);
    // Appends a copy of iv as it stands, cutting nothing: the pieces of a
    // copied or read set are those of its original. Pieces no insertion
    // stores (holding no point, or with the degree 0 at both ends) are left
    // out.
    void uebernimm_intervall(const FsIntervall* iv);

    void setz_grenzen(float min, float max);
    float min() const { return _min; }
    float max() const { return _max; }
    float schrumpf() const { return _schrumpf; }
    float dehn() const { return _dehn; }
    void elastizitaet(float schr, float dehn) { _schrumpf = schr; _dehn = dehn; }
    // Width limits the tuning step works with: finite and 0 <= schr <=
    // dehn. Negative or inverted ones turn pieces inside out.
    static unsigned elastizitaet_ok(float schr, float dehn);

private:
    void _loeschen(float x1, float x2);
    void _alle_loeschen();

    IntervallListe _intervall_liste;
    KopierString _name;
    float _min, _max, _schrumpf, _dehn;
};

declarePtrList(FuzzySetListe, FuzzySet)

// A linguistic variable: name, type, range and uniquely named fuzzy sets.
class LingVar {
public:
    LingVar();
    LingVar(osString name);
    LingVar(const LingVar& lingvar);
    ~LingVar();
    LingVar& operator=(const LingVar& lv);

    osString name() const { return _name; }
    void name(osString name) { _name = name; }
    int typ() const { return _typ; }
    void typ(int typ) { _typ = typ; }
    float min() const { return _von; }
    float max() const { return _bis; }
    unsigned min(float min);
    unsigned max(float max);

    int anz_fuzzysets() const { return (int)_fuzzyset_liste.count(); }
    // Positions outside 0..anz_fuzzysets()-1 give null / change nothing.
    FuzzySet* hol_fuzzyset(int nr) const;
    FuzzySet* hol_fuzzyset(osString name) const;
    int fuz_nr(osString name) const;
    // Whether every piece of fuzzyset lies within the range.
    unsigned im_bereich(const FuzzySet* fuzzyset) const;
    unsigned add_fuzzyset(FuzzySet* fuzzyset);
    void del_fuzzyset(int nr);
    void del_fuzzyset(osString name);

private:
    // Stores the copy (owned from now on) at the place of the set of its
    // name, or at the end, and gives it the range.
    void _speichere(FuzzySet* kopie);
    void _alle_loeschen();

    FuzzySetListe _fuzzyset_liste;
    KopierString _name;
    int _typ;
    float _von, _bis;
};

declarePtrList(LingVarListe, LingVar)

// An ordered set of uniquely named variables, addressed by overall
// position, by position within a type, or by name.
class LingVarSatz {
public:
    LingVarSatz();
    LingVarSatz(const LingVarSatz& lvs);
    ~LingVarSatz();
    LingVarSatz& operator=(const LingVarSatz& lvs);

    int anz_lingvars() const { return (int)_lingvar_liste.count(); }
    int anz_lingvars(int typ) const;
    // Positions outside 0..anz_lingvars()-1 give null / change nothing.
    LingVar* hol_lingvar(int nr) const;
    LingVar* hol_lingvar(int typ, int nr) const;
    LingVar* hol_lingvar(osString name) const;
    int var_nr(osString name) const;
    int var_nr(int typ, osString name) const;
    void add_lingvar(LingVar* lv);
    void del_lingvar(int nr);
    void del_lingvar(osString name);
    void tausche(int nr1, int nr2);

private:
    void _alle_loeschen();

    LingVarListe _lingvar_liste;
};

#endif

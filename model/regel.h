// Rule terms, rules and rule bases.
#ifndef vlm_regel_h
#define vlm_regel_h

#include "model/global.h"

#include <string>
#include <unordered_map>

typedef int RegelAusdruck;  // 0 premise, any other value conclusion

// One rule term: variable is fuzzy set.
class Bedingung {
public:
    Bedingung();
    Bedingung(osString lingvar_name, osString fuzzyset_name);
    Bedingung(const Bedingung& bedingung);
    Bedingung& operator=(const Bedingung& bedingung);

    // Views of the names, valid while the term is neither changed nor
    // destroyed.
    osString lingvar() const { return sicht(_lingvar_name); }
    osString fuzzyset() const { return sicht(_fuzzyset_name); }
    unsigned operator==(const Bedingung& b) const;
    unsigned operator!=(const Bedingung& b) const;

private:
    static osString sicht(const std::string& s) { return osString(s.c_str(), (int)s.size()); }

    // Short names stay inside the term: a rule base of many thousand
    // rules is not twice as many small allocations per term.
    std::string _lingvar_name;
    std::string _fuzzyset_name;
};

// If every premise term holds, every conclusion term holds.
class Regel {
public:
    Regel(int groesse_praemisse, int groesse_konklusion);
    Regel(const Regel& regel);
    ~Regel();
    Regel& operator=(const Regel& regel);

    int groesse(int ausdruck) const;
    // Positions outside 0..groesse(ausdruck)-1 give null.
    const Bedingung* bedingung(int ausdruck, int pos) const;
    void bedingung(int ausdruck, int pos, osString var, osString fuzzy);
    unsigned enthalten(int ausdruck, const Bedingung* bed) const;
    unsigned enthalten(int ausdruck, osString lingvar) const;
    osString fuzzyset(int ausdruck, osString lingvar) const;
    osString lingvar(int ausdruck, osString fuzzyset) const;
    unsigned operator==(const Regel& regel) const;

private:
    friend class RegelBasis;
    void _anlegen();
    void _uebernehmen(const Regel& regel);
    void _geaendert();

    int _gr_praemisse;
    int _gr_konklusion;
    Bedingung* _praemisse;   // owns both parts
    Bedingung* _konklusion;  // within _praemisse
    // The index flag of the base that stores this rule, null elsewhere: a
    // stored rule changed in place makes the base's index stale.
    unsigned* _index_veraltet;
};

declarePtrList(RegelListe, Regel)

// An ordered list of rules; a rule with the same premise and the same
// conclusion variables as a stored one replaces it where it stands.
class RegelBasis {
public:
    RegelBasis();
    RegelBasis(const RegelBasis& regel_basis);
    ~RegelBasis();
    RegelBasis& operator=(const RegelBasis& regel_basis);

    int anzahl_regeln() const { return (int)_regel_liste.count(); }
    Regel* hol_regel(int nr) const;
    void add_regel(Regel* regel);
    unsigned such(Regel* regel, int& nr) const;
    unsigned del_regel(int nr);
    unsigned del_regel(Regel* regel);

private:
    void _alle_loeschen();
    unsigned _such(Regel* regel, const std::string& schluessel, int& nr) const;
    unsigned _such_der_reihe_nach(Regel* regel, int& nr) const;
    void _index_aufbauen() const;
    void _index_eintragen(const Regel* regel, int nr) const;

    RegelListe _regel_liste;
    // Rules without repeated terms by their premise terms and conclusion
    // variables, to their positions: a rule base of thousands of rules is
    // built without comparing every new rule with every stored one.
    mutable std::unordered_map<std::string, int> _index;
    mutable unsigned _index_veraltet;
};

#endif

// Builds variable sets and rule bases in a few lines, for the controller
// tests and benchmarks.
#ifndef vlm_netz_bau_h
#define vlm_netz_bau_h

#include "model/lingvar.h"
#include "model/regel.h"
#include "tests/tafel.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

struct Stueck {
    float x1, y1, x2, y2;
};

// A set of the given pieces, inserted in order (so later pieces cut the
// ends they share with earlier ones).
inline FuzzySet fuzzyset(const char* name, std::initializer_list<Stueck> stuecke) {
    FuzzySet fs(name);
    for (const Stueck& s : stuecke)
        fs.add_intervall(s.x1, s.y1, s.x2, s.y2, 1, 1);
    return fs;
}

// A triangle of two pieces: rising from a to the peak b, falling to c.
inline FuzzySet dreieck(const char* name, float a, float b, float c) {
    return fuzzyset(name, {{a, 0, b, 1}, {b, 1, c, 0}});
}

inline LingVar lingvar(const char* name, int typ, float min, float max,
                       std::initializer_list<FuzzySet> sets) {
    LingVar lv(name);
    lv.typ(typ);
    lv.max(max);
    lv.min(min);
    lv.max(max);
    for (const FuzzySet& fs : sets) {
        FuzzySet kopie(fs);
        lv.add_fuzzyset(&kopie);
    }
    return lv;
}

inline void add(LingVarSatz& lvs, const LingVar& lv) {
    LingVar kopie(lv);
    lvs.add_lingvar(&kopie);
}

typedef std::pair<const char*, const char*> Term;

// if praemisse then konklusion; each term is (variable, fuzzy set).
inline void add_regel(RegelBasis& rb, std::initializer_list<Term> praemisse,
                      std::initializer_list<Term> konklusion) {
    Regel regel((int)praemisse.size(), (int)konklusion.size());
    int pos = 0;
    for (const Term& t : praemisse)
        regel.bedingung(0, pos++, t.first, t.second);
    pos = 0;
    for (const Term& t : konklusion)
        regel.bedingung(1, pos++, t.first, t.second);
    rb.add_regel(&regel);
}

// The case of a node that does not fire while one premise degree lies a
// hair below 0: the input x0 holds A = (0, 0)-(1, 1), the input x1 the set
// b (named B), both over -2..2 with the width limits 0.25 .. 0.5, and the
// output u holds P = (0, 0)-(1, 1). At (-0.5, -0.5) A gives 0. x1_zuerst
// puts x1 before x0 in the set.
inline LingVarSatz zwei_fuesse(const FuzzySet& b, bool x1_zuerst) {
    FuzzySet a = fuzzyset("A", {{0, 0, 1, 1}});
    a.elastizitaet(0.25f, 0.5f);
    LingVar x0 = lingvar("x0", 0, -2, 2, {a});
    LingVar x1 = lingvar("x1", 0, -2, 2, {b});
    LingVarSatz lvs;
    add(lvs, x1_zuerst ? x1 : x0);
    add(lvs, x1_zuerst ? x0 : x1);
    add(lvs, lingvar("u", 1, -1, 1, {fuzzyset("P", {{0, 0, 1, 1}})}));
    return lvs;
}

// B = (-2, 1)-(-0.5, 0): its line at its foot -0.5 is -2^-25, not 0.
inline FuzzySet fuss_b() {
    FuzzySet b = fuzzyset("B", {{-2, 1, -0.5f, 0}});
    b.elastizitaet(0.25f, 0.5f);
    return b;
}

// An error set and rules whose error is 1 in every step: a rule without
// premise on a piece rising to 1 at 1.
inline void fehler_eins(LingVarSatz& lvs, RegelBasis& rb) {
    add(lvs, lingvar("fehler", 1, -1, 1, {fuzzyset("eins", {{0, 0, 1, 1}})}));
    add_regel(rb, {}, {{"fehler", "eins"}});
}

// Every piece end of every set of the variable named var, in order.
inline std::vector<float> enden(const LingVarSatz* lvs, const char* var) {
    std::vector<float> e;
    const LingVar* lv = lvs->hol_lingvar(var);
    for (int j = 0; j < lv->anz_fuzzysets(); j++) {
        const FuzzySet* fs = lv->hol_fuzzyset(j);
        for (int i = 0; i < fs->anz_intervalle(); i++) {
            float x1, y1, x2, y2;
            fs->hol_intervall(i)->links(x1, y1);
            fs->hol_intervall(i)->rechts(x2, y2);
            e.insert(e.end(), {x1, y1, x2, y2});
        }
    }
    return e;
}

// An input of n triangles of two pieces whose peaks lie evenly over -1..1,
// named s0, s1, ...; the range leaves room for the outer feet.
inline LingVar dreieck_var(const char* name, int n) {
    float schritt = tafel_abstand(n);
    LingVar lv = lingvar(name, 0, -1 - schritt, 1 + schritt, {});
    for (int j = 0; j < n; j++) {
        char set_name[16];
        std::snprintf(set_name, sizeof set_name, "s%d", j);
        float mitte = -1 + j * schritt;
        FuzzySet fs = dreieck(set_name, mitte - schritt, mitte, mitte + schritt);
        lv.add_fuzzyset(&fs);
    }
    return lv;
}

// An output of n single rising pieces (ramps) whose tops lie evenly over
// -1..1, each rising over one spacing, named s0, s1, ...
inline LingVar rampen_var(const char* name, int n) {
    float schritt = tafel_abstand(n);
    LingVar lv = lingvar(name, 1, -1 - schritt, 1 + schritt, {});
    for (int j = 0; j < n; j++) {
        char set_name[16];
        std::snprintf(set_name, sizeof set_name, "s%d", j);
        float oben = -1 + j * schritt;
        FuzzySet fs = fuzzyset(set_name, {{oben - schritt, 0, oben, 1}});
        lv.add_fuzzyset(&fs);
    }
    return lv;
}

// The measuring knowledge base: inputs x0, x1, ... of n triangles and one
// output u of n ramps.
inline void mess_satz(LingVarSatz& lvs, int anz_eingaben, int n) {
    for (int i = 0; i < anz_eingaben; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "x%d", i);
        add(lvs, dreieck_var(name, n));
    }
    add(lvs, rampen_var("u", n));
}

// All n * n rules over x0 and x1.
inline void mess_regeln(RegelBasis& rb, int n) {
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            char a[16], b[16], c[16];
            std::snprintf(a, sizeof a, "s%d", i);
            std::snprintf(b, sizeof b, "s%d", j);
            std::snprintf(c, sizeof c, "s%d", tafel_set(i, j, n));
            add_regel(rb, {{"x0", a}, {"x1", b}}, {{"u", c}});
        }
}

// The error set and rules: the error follows x0 through n rules.
inline void mess_fehler(LingVarSatz& lvs, RegelBasis& rb, int anz_eingaben, int n) {
    add(lvs, dreieck_var("x0", n));
    for (int i = 1; i < anz_eingaben; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "x%d", i);
        add(lvs, lingvar(name, 0, -1, 1, {}));
    }
    add(lvs, rampen_var("fehler", n));
    for (int i = 0; i < n; i++) {
        char s[16];
        std::snprintf(s, sizeof s, "s%d", i);
        add_regel(rb, {{"x0", s}}, {{"fehler", s}});
    }
}

#endif

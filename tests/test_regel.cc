/*
 * Unit tests for the rule model: single terms (Bedingung), rules split into a premise part 0 and a
 * conclusion part 1 (Regel), and ordered rule bases (RegelBasis). Rules are built from literal
 * term lists and turned into one text string, so a whole rule or base is checked with a single
 * comparison. The tests pin down bounds handling, order-blind equality, copies that share nothing,
 * and how add_regel replaces the rule with the same premise and the same conclusion variables in
 * its place. They also check that the base's lookup still finds that rule after in-place edits and
 * deletions.
 */
#include "model/regel.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Each pair is one term, written as (variable name, fuzzy set name).
typedef std::initializer_list<std::pair<const char*, const char*>> Terme;

// A rule from its premise and conclusion terms (variable, fuzzy set).
Regel regel(Terme praemisse, Terme konklusion) {
    // The sizes come from the list lengths, so every index written below is in range; the terms
    // keep the order of the lists.
    Regel r((int)praemisse.size(), (int)konklusion.size());
    int i = 0;
    for (const auto& t : praemisse) {
        r.bedingung(0, i++, t.first, t.second);
    }
    i = 0;
    for (const auto& t : konklusion) {
        r.bedingung(1, i++, t.first, t.second);
    }
    return r;
}

// Copies exactly length() bytes, so names holding control bytes come through whole.
std::string name(osString s) {
    return std::string(s.string(), s.length());
}

// The rule as text, "x=NB y=ZE > u=PB", to compare whole rules at once.
std::string text(const Regel* r) {
    // Each term is written as " var=set", and " >" goes between the parts; a Regel(2,1) with empty
    // terms gives " = = > =".
    std::string s;
    for (int a = 0; a < 2; ++a) {
        if (a == 1) {
            s += " >";
        }
        for (int i = 0; i < r->groesse(a); ++i) {
            const Bedingung* b = r->bedingung(a, i);
            s += " " + name(b->lingvar()) + "=" + name(b->fuzzyset());
        }
    }
    return s;
}

// Each rule is wrapped as "[ ... ]", so an empty base gives an empty string.
std::string text(const RegelBasis& rb) {
    std::string s;
    for (int i = 0; i < rb.anzahl_regeln(); ++i) {
        s += "[" + text(rb.hol_regel(i)) + " ]";
    }
    return s;
}

// Both names are compared byte for byte, so "NB" and "nb" differ; copies and assigned terms keep
// their values after the source changes.
TEST(Bedingung, ComparesBothNamesExactly) {
    Bedingung leer;
    EXPECT_EQ(name(leer.lingvar()), "");
    EXPECT_EQ(name(leer.fuzzyset()), "");
    Bedingung a("x", "NB");
    EXPECT_TRUE(a == Bedingung("x", "NB"));
    EXPECT_FALSE(a != Bedingung("x", "NB"));
    EXPECT_TRUE(a != Bedingung("x", "nb"));
    EXPECT_TRUE(a != Bedingung("y", "NB"));
    EXPECT_TRUE(leer == Bedingung("", ""));
    Bedingung kopie(a);
    Bedingung zugewiesen;
    zugewiesen = a;
    a = Bedingung("z", "ZE");
    EXPECT_TRUE(kopie == Bedingung("x", "NB"));
    EXPECT_TRUE(zugewiesen == Bedingung("x", "NB"));
    Bedingung& selbst = a;
    // Self-assignment through a reference must leave the term unchanged.
    a = selbst;
    EXPECT_TRUE(a == Bedingung("z", "ZE"));
}

TEST(Regel, SizesAndEmptyTerms) {
    Regel r(2, 1);
    EXPECT_EQ(r.groesse(0), 2);
    EXPECT_EQ(r.groesse(1), 1);
    EXPECT_EQ(r.groesse(5), 1);  // every part but 0 is the conclusion
    EXPECT_EQ(text(&r), " = = > =");
    // Negative sizes give empty parts rather than failing.
    Regel negativ(-3, -1);
    EXPECT_EQ(negativ.groesse(0), 0);
    EXPECT_EQ(negativ.groesse(1), 0);
}

// Writes outside a part's range are dropped, and reads outside it give nullptr: index 2 in a
// conclusion of size 2, index 1 in a premise of size 1, and -1.
TEST(Regel, TermsOutsideThePartAreNotTouched) {
    Regel r(1, 2);
    r.bedingung(1, 1, "u", "PB");
    r.bedingung(1, 2, "v", "NB");
    r.bedingung(0, 1, "x", "NB");
    r.bedingung(0, -1, "x", "NB");
    EXPECT_EQ(text(&r), " = > = u=PB");
    EXPECT_EQ(r.bedingung(1, 2), nullptr);
    EXPECT_EQ(r.bedingung(0, -1), nullptr);
    EXPECT_NE(r.bedingung(0, 0), nullptr);
    // A term set from its own names keeps them.
    const Bedingung* b = r.bedingung(1, 1);
    // The names come from the term that is being overwritten, here swapped, and the result "PB=u"
    // shows the new values were taken in full.
    r.bedingung(1, 1, b->fuzzyset(), b->lingvar());
    EXPECT_EQ(text(&r), " = > = PB=u");
}

// enthalten checks only the named part; fuzzyset(part, var) and lingvar(part, set) look up a name
// in either direction and give an empty name when nothing matches.
TEST(Regel, LookupsByName) {
    Regel r = regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}});
    Bedingung xnb("x", "NB"), xze("x", "ZE");
    EXPECT_TRUE(r.enthalten(0, &xnb));
    EXPECT_FALSE(r.enthalten(0, &xze));
    EXPECT_FALSE(r.enthalten(1, &xnb));
    EXPECT_FALSE(r.enthalten(0, nullptr));
    EXPECT_TRUE(r.enthalten(0, "y"));
    EXPECT_FALSE(r.enthalten(0, "u"));
    EXPECT_TRUE(r.enthalten(1, "u"));
    EXPECT_EQ(name(r.fuzzyset(0, "y")), "ZE");
    EXPECT_EQ(name(r.fuzzyset(0, "z")), "");
    EXPECT_EQ(name(r.fuzzyset(1, "u")), "PB");
    EXPECT_EQ(name(r.lingvar(0, "NB")), "x");
    EXPECT_EQ(name(r.lingvar(1, "NB")), "");
}

// Each case is checked in both directions, so the equality must hold the same way round.
TEST(Regel, EqualityIgnoresTermOrder) {
    struct Fall {
        const char* was;
        Regel a, b;
        bool gleich;
    } faelle[] = {
        {"premise in another order",
         regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}}),
         regel({{"y", "ZE"}, {"x", "NB"}}, {{"u", "PB"}}), true},
        {"other conclusion set", regel({{"x", "NB"}}, {{"u", "PB"}}),
         regel({{"x", "NB"}}, {{"u", "NB"}}), false},
        {"other premise size", regel({{"x", "NB"}}, {{"u", "PB"}}),
         regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}}), false},
        {"other conclusion size", regel({{"x", "NB"}}, {{"u", "PB"}}),
         regel({{"x", "NB"}}, {{"u", "PB"}, {"v", "PB"}}), false},
        {"conclusion in another order",
         regel({{"x", "NB"}}, {{"u", "PB"}, {"v", "NB"}}),
         regel({{"x", "NB"}}, {{"v", "NB"}, {"u", "PB"}}), true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ((bool)(f.a == f.b), f.gleich) << f.was;
        EXPECT_EQ((bool)(f.b == f.a), f.gleich) << f.was;
    }
}

TEST(Regel, CopiesOwnTheirTermsAndAssignmentTakesOverTheSizes) {
    Regel r = regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}});
    Regel kopie(r);
    // One target starts smaller than r and one starts the same size; both must take over r's two
    // premise terms.
    Regel zugewiesen(1, 1);
    zugewiesen = r;
    Regel gleich_gross(2, 1);
    gleich_gross = r;
    // Changing r after the copies were made must not reach them.
    r.bedingung(0, 0, "z", "PS");
    const std::string erwartet = " x=NB y=ZE > u=PB";
    EXPECT_EQ(text(&kopie), erwartet);
    EXPECT_EQ(text(&zugewiesen), erwartet);
    EXPECT_EQ(text(&gleich_gross), erwartet);
    Regel& selbst = kopie;
    kopie = selbst;
    EXPECT_EQ(text(&kopie), erwartet);
}

TEST(RegelBasis, AddingCopiesAndReplacesWhereTheRuleStood) {
    RegelBasis rb;
    EXPECT_EQ(rb.anzahl_regeln(), 0);
    Regel a = regel({{"x", "NB"}}, {{"u", "PB"}});
    Regel b = regel({{"x", "ZE"}}, {{"u", "ZE"}});
    rb.add_regel(&a);
    rb.add_regel(&b);
    // A null rule is ignored: the base still holds two rules.
    rb.add_regel(nullptr);
    a.bedingung(1, 0, "u", "PS");  // the base holds its own copy
    EXPECT_EQ(text(rb), "[ x=NB > u=PB ][ x=ZE > u=ZE ]");

    // Each case is added to a fresh copy of rb, so the cases cannot affect each other. A rule with
    // an equal premise and the same conclusion variables replaces the stored one in its place; any
    // other rule is appended.
    struct Fall {
        const char* was;
        Regel neu;
        const char* danach;
    } faelle[] = {
        {"new conclusion set for a premise", regel({{"x", "NB"}}, {{"u", "NB"}}),
         "[ x=NB > u=NB ][ x=ZE > u=ZE ]"},
        {"other output variable", regel({{"x", "NB"}}, {{"v", "PB"}}),
         "[ x=NB > u=PB ][ x=ZE > u=ZE ][ x=NB > v=PB ]"},
        {"longer premise", regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}}),
         "[ x=NB > u=PB ][ x=ZE > u=ZE ][ x=NB y=ZE > u=PB ]"},
    };
    for (Fall& f : faelle) {
        RegelBasis kopie(rb);
        kopie.add_regel(&f.neu);
        EXPECT_EQ(text(kopie), f.danach) << f.was;
    }

    // A shorter premise never replaces a longer one either.
    RegelBasis lang;
    // l and k have the same premise in another order; a concludes u=PS by now, after the in-place
    // change above.
    Regel l = regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}});
    Regel k = regel({{"y", "ZE"}, {"x", "NB"}}, {{"u", "NB"}});
    lang.add_regel(&l);
    lang.add_regel(&a);
    EXPECT_EQ(text(lang), "[ x=NB y=ZE > u=PB ][ x=NB > u=PS ]");
    lang.add_regel(&k);  // same premise, other order: replaces the first
    EXPECT_EQ(text(lang), "[ y=ZE x=NB > u=NB ][ x=NB > u=PS ]");
    // One of the base's own rules, added again, replaces itself.
    lang.add_regel(lang.hol_regel(1));
    EXPECT_EQ(text(lang), "[ y=ZE x=NB > u=NB ][ x=NB > u=PS ]");
}

TEST(RegelBasis, SearchFindsTheRuleThatWouldBeReplaced) {
    RegelBasis rb;
    Regel a = regel({{"x", "NB"}}, {{"u", "PB"}});
    Regel b = regel({{"x", "ZE"}}, {{"u", "ZE"}, {"v", "ZE"}});
    rb.add_regel(&a);
    rb.add_regel(&b);
    int nr = -7;
    // c has the same premise as b and the same conclusion variables u and v in another order, so
    // it matches position 1.
    Regel c = regel({{"x", "ZE"}}, {{"v", "PB"}, {"u", "NB"}});
    EXPECT_TRUE(rb.such(&c, nr));
    EXPECT_EQ(nr, 1);
    // d has only v in its conclusion, so it matches nothing, and nr keeps its earlier value of -7.
    Regel d = regel({{"x", "ZE"}}, {{"v", "PB"}});
    nr = -7;
    EXPECT_FALSE(rb.such(&d, nr));
    EXPECT_EQ(nr, -7);
    EXPECT_FALSE(rb.such(nullptr, nr));
}

TEST(RegelBasis, DeletingByPositionOrByEqualRule) {
    RegelBasis rb;
    Regel a = regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "PB"}});
    Regel b = regel({{"x", "ZE"}}, {{"u", "ZE"}});
    rb.add_regel(&a);
    rb.add_regel(&b);
    // Positions -1 and anzahl_regeln() are both out of range.
    EXPECT_EQ(rb.hol_regel(-1), nullptr);
    EXPECT_EQ(rb.hol_regel(rb.anzahl_regeln()), nullptr);
    EXPECT_FALSE(rb.del_regel(rb.anzahl_regeln()));
    EXPECT_FALSE(rb.del_regel(-1));
    // anders differs from a only in its conclusion set, so it is not equal and nothing is deleted.
    Regel anders = regel({{"x", "NB"}, {"y", "ZE"}}, {{"u", "NB"}});
    EXPECT_FALSE(rb.del_regel(&anders));
    EXPECT_FALSE(rb.del_regel((Regel*)nullptr));
    EXPECT_EQ(rb.anzahl_regeln(), 2);
    // umgestellt is a with its premise turned round, so it is deleted.
    Regel umgestellt = regel({{"y", "ZE"}, {"x", "NB"}}, {{"u", "PB"}});
    EXPECT_TRUE(rb.del_regel(&umgestellt));
    EXPECT_EQ(text(rb), "[ x=ZE > u=ZE ]");
    EXPECT_TRUE(rb.del_regel(0));
    EXPECT_EQ(rb.anzahl_regeln(), 0);
}

TEST(RegelBasis, CopiesDoNotShareRulesAndSelfAssignmentKeepsThem) {
    RegelBasis rb;
    Regel a = regel({{"x", "NB"}}, {{"u", "PB"}});
    rb.add_regel(&a);
    RegelBasis kopie(rb);
    RegelBasis zugewiesen;
    zugewiesen = rb;
    // The copy holds its own rule object, not the one stored in rb.
    EXPECT_NE(kopie.hol_regel(0), rb.hol_regel(0));
    rb.hol_regel(0)->bedingung(1, 0, "u", "NB");
    rb.del_regel(0);
    EXPECT_EQ(text(kopie), "[ x=NB > u=PB ]");
    EXPECT_EQ(text(zugewiesen), "[ x=NB > u=PB ]");
    RegelBasis& selbst = kopie;
    kopie = selbst;
    EXPECT_EQ(text(kopie), "[ x=NB > u=PB ]");
}

TEST(RegelBasis, AssignmentKeepsOnlyTheLaterOfCollidingRules) {
    // Colliding rules can only stand side by side after a term was changed
    // in place; assignment inserts anew and keeps the later one.
    RegelBasis rb;
    Regel a = regel({{"x", "NB"}}, {{"u", "PB"}});
    Regel b = regel({{"x", "ZE"}}, {{"u", "ZE"}});
    Regel c = regel({{"x", "PB"}}, {{"u", "NB"}});
    rb.add_regel(&a);
    rb.add_regel(&b);
    rb.add_regel(&c);
    // The third rule now has the premise x=NB and the conclusion variable u, like the first.
    // Assigning to kopie inserts the rules in order, so x=NB > u=NB replaces x=NB > u=PB at
    // position 0.
    rb.hol_regel(2)->bedingung(0, 0, "x", "NB");
    RegelBasis kopie;
    kopie = rb;
    EXPECT_EQ(text(kopie), "[ x=NB > u=NB ][ x=ZE > u=ZE ]");
}

// The base finds the rule to replace through an index; it must find the same
// rule as a search in order would, whatever happened to the base before.
TEST(RegelBasis, ReplacementFindsTheRightRuleAfterEditsAndDeletions) {
    // The positions follow the nested loops: x index times 3 plus y index, so x=PB y=PB is at 8.
    RegelBasis rb;
    for (const char* x : {"NB", "ZE", "PB"}) {
        for (const char* y : {"NB", "ZE", "PB"}) {
            Regel r = regel({{"x", x}, {"y", y}}, {{"u", "ZE"}});
            rb.add_regel(&r);
        }
    }
    ASSERT_EQ(rb.anzahl_regeln(), 9);

    // A stored rule changed in place is found under its new premise.
    rb.hol_regel(0)->bedingung(0, 0, "x", "NM");
    // neu's premise is rule 0's new premise in another order, so it replaces rule 0 and the count
    // stays at 9.
    Regel neu = regel({{"y", "NB"}, {"x", "NM"}}, {{"u", "PB"}});
    rb.add_regel(&neu);
    EXPECT_EQ(rb.anzahl_regeln(), 9);
    EXPECT_EQ(text(rb.hol_regel(0)), " y=NB x=NM > u=PB");
    // ... and no longer under its old one.
    Regel alt = regel({{"x", "NB"}, {"y", "NB"}}, {{"u", "NB"}});
    // Nothing matches the old premise x=NB y=NB any more, so alt is appended as rule 9.
    rb.add_regel(&alt);
    EXPECT_EQ(rb.anzahl_regeln(), 10);
    EXPECT_EQ(text(rb.hol_regel(9)), " x=NB y=NB > u=NB");

    // After a deletion the later rules have moved up.
    ASSERT_TRUE(rb.del_regel(1));
    Regel pb = regel({{"x", "PB"}, {"y", "PB"}}, {{"u", "NB"}});
    rb.add_regel(&pb);
    EXPECT_EQ(rb.anzahl_regeln(), 9);
    EXPECT_EQ(text(rb.hol_regel(7)), " x=PB y=PB > u=NB");

    // A rule with a repeated term is compared the long way, as before.
    Regel doppelt = regel({{"x", "ZE"}, {"x", "ZE"}}, {{"u", "NB"}});
    int nr = -1;
    EXPECT_TRUE(rb.such(&doppelt, nr));
    EXPECT_EQ(nr, 2);
}

// Names may hold any byte the files carry. Rules that differ only in where
// a control byte falls inside their names are different rules: both stay,
// and each is found where it stands.
TEST(RegelBasis, NamesHoldingControlBytesKeepRulesApart) {
    // Each name is split into adjacent literals so that the hex escape ends after two digits
    // instead of taking in the letter that follows.
    struct Fall {
        const char* was;
        Regel a, b;
    } faelle[] = {
        {"a premise name holds 0x1f",
         regel({{"a\x1f" "b", "c"}}, {{"u", "P"}}),
         regel({{"a", "b\x1f" "c"}}, {{"u", "P"}})},
        {"a conclusion name holds 0x1e",
         regel({{"x", "N"}}, {{"a\x1e" "b", "P"}}),
         regel({{"x", "N"}}, {{"a", "P"}, {"b", "P"}})},
        {"one premise term spells two",
         regel({{"a", "b\x1e" "c\x1f" "d"}}, {{"u", "P"}}),
         regel({{"a", "b"}, {"c", "d"}}, {{"u", "P"}})},
        {"a name holds a length and a colon",
         regel({{"1:a", "b"}}, {{"u", "P"}}),
         regel({{"1", "a1:b"}}, {{"u", "P"}})},
    };
    // Both rules are added to a fresh base each time: both must stay, in the order added, and such
    // must find each one at its own position.
    for (Fall& f : faelle) {
        RegelBasis rb;
        rb.add_regel(&f.a);
        rb.add_regel(&f.b);
        EXPECT_EQ(text(rb), "[" + text(&f.a) + " ][" + text(&f.b) + " ]") << f.was;
        int nr = -1;
        EXPECT_TRUE(rb.such(&f.a, nr)) << f.was;
        EXPECT_EQ(nr, 0) << f.was;
        EXPECT_TRUE(rb.such(&f.b, nr)) << f.was;
        EXPECT_EQ(nr, 1) << f.was;
    }
}

}  // namespace

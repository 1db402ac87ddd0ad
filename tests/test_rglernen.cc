#include "runtime/controller.h"
#include "tests/netz_bau.h"
#include "tests/steuer_test.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Aufrufe;
typedef Einblick<RgLrnNeuroFuzCtrl> Lerner;

// Fuzzy sets flat at 1 on one half of the input range: at -0.5 only "a"
// fires, at 0.5 only "b", each with the activation 1.
FuzzySet links_halb() { return fuzzyset("a", {{-1, 1, 0, 1}}); }
FuzzySet rechts_halb() { return fuzzyset("b", {{0.01f, 1, 1, 1}}); }
FuzzySet fallend(const char* name) { return fuzzyset(name, {{-1, 1, 0, 0}}); }

// A knowledge base for learning: the control set with one input x, the
// error set whose rule (if any) gives the error fehler in every step.
struct Lernbasis {
    LingVarSatz steuer, fehler_var;
    RegelBasis steuer_regeln, fehler_regeln;
    RgLernStruktur optionen;

    Lernbasis(std::initializer_list<FuzzySet> x_sets, std::initializer_list<FuzzySet> u_sets) {
        add(steuer, lingvar("x", 0, -1, 1, x_sets));
        add(steuer, lingvar("u", 1, -1, 1, u_sets));
        add(fehler_var, lingvar("fehler", 1, -1, 1, {}));
        // A rule the learned base must replace.
        add_regel(steuer_regeln, {{"x", "a"}}, {{"u", "alt"}});
        optionen.nach_prozent = 0;
        optionen.nach_dauer = 0;
    }

    // The error controller's rule: it fires with 0.5 on a flat set and
    // defuzzifies a piece from 0 to 2 * fehler, so that the error is
    // fehler exactly (0.1 included).
    void fehler(float fehler) {
        add(fehler_var, lingvar("x", 0, -1, 1, {fuzzyset("e", {{-1, 0.5f, 1, 0.5f}})}));
        Stueck s = fehler < 0 ? Stueck{2 * fehler, 1, 0, 0} : Stueck{0, 0, 2 * fehler, 1};
        add(fehler_var, lingvar("fehler", 1, -1, 1, {fuzzyset("f", {s})}));
        add_regel(fehler_regeln, {{"x", "e"}}, {{"fehler", "f"}});
    }

    Lerner* lerner() {
        return new Lerner(&steuer, &fehler_var, &fehler_regeln, &steuer_regeln, &optionen);
    }
};

std::string regel_text(const Regel* r) {
    std::string s;
    for (int teil = 0; teil <= 1; teil++) {
        for (int i = 0; i < r->groesse(teil); i++) {
            const Bedingung* b = r->bedingung(teil, i);
            s += std::string(b->lingvar().string(), b->lingvar().length()) + "=" +
                 std::string(b->fuzzyset().string(), b->fuzzyset().length()) + " ";
        }
        s += teil == 0 ? "-> " : "";
    }
    return s;
}

std::vector<std::string> regeln(const RegelBasis& rb) {
    std::vector<std::string> r;
    for (int i = 0; i < rb.anzahl_regeln(); i++)
        r.push_back(regel_text(rb.hol_regel(i)));
    return r;
}

TEST(RgLernStruktur, Vorgaben) {
    RgLernStruktur s;
    EXPECT_EQ(100, s.schritte_phase1);
    EXPECT_EQ(100, s.schritte_phase2);
    EXPECT_EQ(1u, s.nach_prozent);
    EXPECT_EQ(97, s.prozent);
    EXPECT_EQ(1u, s.nach_dauer);
    EXPECT_EQ(80, s.dauer);
    EXPECT_FLOAT_EQ(0.2f, s.min_treffergrad);
    EXPECT_EQ(0u, s.fuz_trainieren);
}

struct Zaehlerstart {
    int schritte, prozent, zaehler1;
};

class Prozentzaehler : public testing::TestWithParam<Zaehlerstart> {};

// Steps times percentage, then divided by 100: short phases keep a counter
// of their own size instead of 0.
TEST_P(Prozentzaehler, SchritteMalProzentDurchHundert) {
    Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
    wb.optionen = RgLernStruktur();
    wb.optionen.schritte_phase1 = GetParam().schritte;
    wb.optionen.prozent = GetParam().prozent;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    ASSERT_EQ(2, ctrl->anz_regeln());
    for (int r = 0; r < 2; r++) {
        EXPECT_EQ(GetParam().zaehler1, ctrl->knoten(r)->zaehler1());
        EXPECT_EQ(80, ctrl->knoten(r)->zaehler2());
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Prozentzaehler,
                         testing::Values(Zaehlerstart{100, 97, 97}, Zaehlerstart{150, 97, 145},
                                         Zaehlerstart{250, 97, 242}, Zaehlerstart{50, 97, 48},
                                         Zaehlerstart{0, 97, 0}, Zaehlerstart{-5, 50, 0}));

struct Loeschung {
    unsigned nach_prozent, nach_dauer;
    int schritte, geloescht_in;  // 0: never
};

class Beschneiden : public testing::TestWithParam<Loeschung> {};

// The node of "b" is never used at -0.5: it goes in the step in which its
// counter of unused steps in total (percentage) or in a row (duration)
// runs out; the node of "a" is used every step and stays.
TEST_P(Beschneiden, UngenutzterKnotenGehtImRichtigenSchritt) {
    Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
    wb.optionen.schritte_phase1 = GetParam().schritte;
    wb.optionen.nach_prozent = GetParam().nach_prozent;
    wb.optionen.nach_dauer = GetParam().nach_dauer;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {-0.5f};
    for (int schritt = 1; schritt <= GetParam().schritte; schritt++) {
        ctrl->berechne_steuerwerte(x);
        bool weg = GetParam().geloescht_in != 0 && schritt >= GetParam().geloescht_in;
        ASSERT_EQ(weg ? 1 : 2, ctrl->anz_regeln()) << "step " << schritt;
    }
    EXPECT_EQ(0, ctrl->knoten(0)->pra(0));
    EXPECT_EQ(2, ctrl->merk_anz_regeln());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Beschneiden,
                         testing::Values(Loeschung{1, 1, 100, 80}, Loeschung{1, 0, 100, 97},
                                         Loeschung{0, 1, 100, 80}, Loeschung{1, 0, 50, 48},
                                         Loeschung{1, 0, 150, 145}, Loeschung{0, 0, 100, 0}));

// Negative options, however large, count as 0: the unused node goes in the
// first step, and no counter runs below the int range.
TEST(Beschneiden, NegativeOptionenLoeschenImErstenSchritt) {
    for (unsigned nach_prozent : {1u, 0u}) {
        Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
        wb.optionen.nach_prozent = nach_prozent;
        wb.optionen.nach_dauer = !nach_prozent;
        wb.optionen.prozent = std::numeric_limits<int>::min();
        wb.optionen.dauer = std::numeric_limits<int>::min();
        std::unique_ptr<Lerner> ctrl(wb.lerner());
        float x[1] = {-0.5f};
        ctrl->berechne_steuerwerte(x);
        EXPECT_EQ(1, ctrl->anz_regeln()) << nach_prozent;
        for (int schritt = 0; schritt < 5; schritt++) {
            ctrl->berechne_steuerwerte(x);
        }
        EXPECT_EQ(1, ctrl->anz_regeln()) << nach_prozent;
    }
}

// An activation equal to min_treffergrad counts as not used.
TEST(Beschneiden, TreffergradGleichSchwelleIstUngenutzt) {
    Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
    wb.optionen.schritte_phase1 = 10;
    wb.optionen.nach_dauer = 1;
    wb.optionen.dauer = 3;
    wb.optionen.min_treffergrad = 1;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {-0.5f};
    ctrl->berechne_steuerwerte(x);
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(2, ctrl->anz_regeln());
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(0, ctrl->anz_regeln());
}

struct Unsinn {
    float fehler;
    int bleibt;  // set index of the surviving conclusion, -1: both stay
};

class UnsinnigeRegel : public testing::TestWithParam<Unsinn> {};

// The node "neg" proposes -1, the node "pos" +1: a clear error (beyond
// 0.1) deletes the node that proposes the opposite sign.
TEST_P(UnsinnigeRegel, GegenDasVorzeichenDesFehlers) {
    Lernbasis wb({fuzzyset("alle", {{-1, 1, 1, 1}})},
                 {fallend("neg"), fuzzyset("pos", {{0, 0, 1, 1}})});
    wb.fehler(GetParam().fehler);
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {0};
    ctrl->berechne_steuerwerte(x);
    if (GetParam().bleibt < 0) {
        EXPECT_EQ(2, ctrl->anz_regeln());
    } else {
        ASSERT_EQ(1, ctrl->anz_regeln());
        EXPECT_EQ(GetParam().bleibt, ctrl->knoten(0)->kon(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, UnsinnigeRegel,
                         testing::Values(Unsinn{0.1f, -1}, Unsinn{-0.1f, -1}, Unsinn{0.11f, 1},
                                         Unsinn{-0.11f, 0}));

struct Grenze {
    std::vector<int> anz_sets;  // per output
    float grenze;
};

class Zufallsgrenze : public testing::TestWithParam<Grenze> {};

// Every node has the activation 1; in phase 2 a node fires when its draw
// of rnd() (one per node, in node order) is at most the bound 1 / product
// of (sets div 2) over the outputs. A single set makes the bound unlimited.
TEST_P(Zufallsgrenze, FeuertWennDerZugHoechstensDieGrenzeIst) {
    Lernbasis wb({fuzzyset("a", {{-1, 1, 1, 1}})}, {});
    wb.steuer.del_lingvar("u");
    for (size_t k = 0; k < GetParam().anz_sets.size(); k++) {
        LingVar u = lingvar(("u" + std::to_string(k)).c_str(), 1, -1, 1, {});
        for (int s = 0; s < GetParam().anz_sets[k]; s++) {
            FuzzySet fs = fallend(("s" + std::to_string(s)).c_str());
            u.add_fuzzyset(&fs);
        }
        add(wb.steuer, u);
    }
    wb.optionen.schritte_phase1 = 1;
    wb.optionen.schritte_phase2 = 30;
    srandom(1);  // the unseeded sequence
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {0};
    ctrl->berechne_steuerwerte(x);
    std::vector<bool> gefeuert;
    for (int schritt = 0; schritt < 20; schritt++) {
        ctrl->berechne_steuerwerte(x);
        for (int r = 0; r < ctrl->anz_regeln(); r++)
            gefeuert.push_back(ctrl->knoten(r)->treffer_grad() > 0);
    }
    srandom(1);
    int nicht = 0;
    for (size_t n = 0; n < gefeuert.size(); n++) {
        bool erwartet = rnd() <= GetParam().grenze;
        nicht += !erwartet;
        ASSERT_EQ(erwartet, gefeuert[n]) << "draw " << n;
    }
    if (GetParam().grenze < 1) {
        EXPECT_GT(nicht, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zufallsgrenze,
    testing::Values(Grenze{{7}, 1.0f / 3}, Grenze{{2}, 1}, Grenze{{3}, 1}, Grenze{{5, 4}, 0.25f},
                    Grenze{{1}, std::numeric_limits<float>::max()},
                    Grenze{{4, 1}, std::numeric_limits<float>::max()}),
    [](const testing::TestParamInfo<Grenze>& info) {
        std::string name = "Sets";
        for (int n : info.param.anz_sets)
            name += "_" + std::to_string(n);
        return name;
    });

// The error of a step is charged to the nodes that fired in the step
// before; the first phase-2 step, and the step after a failed trial,
// charge nothing.
TEST(Phase2, FehlerGehtAnDieKnotenDesVorigenSchritts) {
    Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
    wb.fehler(-0.25f);
    wb.optionen.schritte_phase1 = 1;
    wb.optionen.schritte_phase2 = 10;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {-0.5f};
    ctrl->berechne_steuerwerte(x);  // phase 1
    ASSERT_EQ(2, ctrl->anz_regeln());
    EXPECT_EQ(0, ctrl->knoten(0)->zaehler2());
    ctrl->berechne_steuerwerte(x);  // first of phase 2: charges nothing
    EXPECT_EQ(0, ctrl->knoten(0)->zaehler2());
    ctrl->berechne_steuerwerte(x);
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(2, ctrl->knoten(0)->zaehler2());
    EXPECT_FLOAT_EQ(0.5f, ctrl->knoten(0)->fehler());
    EXPECT_EQ(0, ctrl->knoten(1)->zaehler2());
    EXPECT_EQ(0, ctrl->knoten(1)->fehler());
    ctrl->reset();
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(2, ctrl->knoten(0)->zaehler2());
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(3, ctrl->knoten(0)->zaehler2());
    EXPECT_EQ(std::vector<std::string>{"x=a -> u=alt "}, regeln(wb.steuer_regeln));
}

// Mean errors per group, in node order: a: 0.3, 0.2, 0.2 (the first 0.2
// wins); b: never tried, 0.5, 0.4 (a node never tried does not win over
// tried ones); c: none tried (the first node). The learned rules replace
// the old ones, one per group in the order of the groups' first nodes.
TEST(Phase2, BesteKonklusionJePraemisse) {
    Lernbasis wb({links_halb(), rechts_halb(), fuzzyset("c", {{0.5f, 0, 1, 1}})},
                 {fallend("u0"), fallend("u1"), fallend("u2")});
    wb.optionen.schritte_phase1 = 1;
    wb.optionen.schritte_phase2 = 1;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {-0.5f};
    ctrl->berechne_steuerwerte(x);
    ASSERT_EQ(9, ctrl->anz_regeln());
    struct {
        int zaehler2;
        float fehler;
    } werte[9] = {{1, 0.3f}, {0, 0}, {0, 0}, {2, 0.4f}, {1, 0.5f}, {0, 0}, {1, 0.2f}, {2, 0.8f}, {0, 0}};
    for (int r = 0; r < 9; r++) {
        ctrl->knoten(r)->zaehler2() = werte[r].zaehler2;
        ctrl->knoten(r)->fehler() = werte[r].fehler;
    }
    ctrl->berechne_steuerwerte(x);  // the only phase-2 step: charges nothing
    EXPECT_EQ((std::vector<std::string>{"x=a -> u=u1 ", "x=b -> u=u2 ", "x=c -> u=u0 "}),
              regeln(wb.steuer_regeln));
    EXPECT_EQ(3, ctrl->anz_regeln());
    EXPECT_EQ(3, ctrl->merk_anz_regeln());
}

// A step count of 0 or less makes a phase of one step.
TEST(Phasen, SchrittzahlNullOderNegativGibtEinenSchritt) {
    Lernbasis wb({links_halb()}, {fallend("u0")});
    wb.optionen.schritte_phase1 = 0;
    wb.optionen.schritte_phase2 = -5;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    float x[1] = {-0.5f};
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(std::vector<std::string>{"x=a -> u=alt "}, regeln(wb.steuer_regeln));
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(std::vector<std::string>{"x=a -> u=u0 "}, regeln(wb.steuer_regeln));
}

// The phases report nothing but the tuned sets (phase 2, with tuning on)
// and the learned rules; then every step is reported, the first untuned.
TEST(Phasen, ProtokollWaehrendUndNachDemLernen) {
    Lernbasis wb({links_halb(), rechts_halb()}, {fallend("u0")});
    wb.fehler(-0.25f);
    wb.optionen.schritte_phase1 = 2;
    wb.optionen.schritte_phase2 = 3;
    wb.optionen.fuz_trainieren = 1;
    Mitschrift prot;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    ctrl->protokoll(&prot);
    ctrl->lern_faktor(0.5f);
    float x[1] = {-0.5f};
    float fuss_vorher, y;
    ctrl->lingvarsatz()->hol_lingvar(0)->hol_fuzzyset(0)->hol_intervall(0)->links(fuss_vorher, y);
    for (int schritt = 0; schritt < 3; schritt++)
        ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(Aufrufe{"init L"}, prot.aufrufe);
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ((Aufrufe{"init L", "L"}), prot.aufrufe);
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ((Aufrufe{"init L", "L", "L", "init R"}), prot.aufrufe);
    EXPECT_EQ((std::vector<std::string>{"x=a -> u=u0 ", "x=b -> u=u0 "}),
              regeln(wb.steuer_regeln));

    // Tuned in phase 2: a is a flat set, so only u0 moved.
    float fuss_u, fuss_a;
    ctrl->lingvarsatz()->hol_lingvar(0)->hol_fuzzyset(0)->hol_intervall(0)->links(fuss_a, y);
    ctrl->lingvarsatz()->hol_lingvar(1)->hol_fuzzyset(0)->hol_intervall(0)->rechts(fuss_u, y);
    EXPECT_EQ(fuss_vorher, fuss_a);
    EXPECT_NE(0, fuss_u);

    prot.aufrufe.clear();
    ctrl->berechne_steuerwerte(x);  // a first step: reported, not tuned
    float fuss_danach;
    ctrl->lingvarsatz()->hol_lingvar(1)->hol_fuzzyset(0)->hol_intervall(0)->rechts(fuss_danach, y);
    EXPECT_EQ(fuss_u, fuss_danach);
    ASSERT_EQ(5u, prot.aufrufe.size());
    EXPECT_EQ("E0 -0.5", prot.aufrufe[0]);
    EXPECT_EQ("A0 -1", prot.aufrufe[1]);
    EXPECT_EQ("F -0.25", prot.aufrufe[2]);
    EXPECT_EQ("R 0", prot.aufrufe[3]);
    EXPECT_EQ("L", prot.aufrufe[4]);

    prot.aufrufe.clear();
    ctrl->protokoll(&prot);
    EXPECT_EQ((Aufrufe{"init L", "init R"}), prot.aufrufe);
}

// Phase 1 deletes every node: nothing is learned. The control rules stay
// as they were, the protocol is given them, and the controller goes on
// with them as the tuning controller does.
TEST(Phasen, AlleKnotenGeloeschtLaesstDieRegelnStehen) {
    Lernbasis wb({links_halb()}, {fallend("u0"), fallend("u1")});
    add_regel(wb.steuer_regeln, {{"x", "a"}}, {{"u", "u1"}});
    wb.optionen.schritte_phase1 = 1;
    wb.optionen.schritte_phase2 = 1;
    wb.optionen.nach_dauer = 1;
    wb.optionen.dauer = 1;
    Mitschrift prot;
    std::unique_ptr<Lerner> ctrl(wb.lerner());
    ctrl->protokoll(&prot);
    float x[1] = {0.5f};
    ctrl->berechne_steuerwerte(x);
    EXPECT_EQ(0, ctrl->anz_regeln());
    EXPECT_FALSE(ctrl->ohne_ergebnis());
    ctrl->berechne_steuerwerte(x);
    EXPECT_TRUE(ctrl->ohne_ergebnis());
    EXPECT_EQ(std::vector<std::string>{"x=a -> u=u1 "}, regeln(wb.steuer_regeln));
    EXPECT_EQ((Aufrufe{"init L", "init R"}), prot.aufrufe);
    prot.aufrufe.clear();
    float y[1] = {-0.5f};
    EXPECT_EQ(-1, ctrl->berechne_steuerwerte(y)[0]);
    EXPECT_EQ((Aufrufe{"E0 -0.5", "A0 -1", "F 0", "R 0", "L"}), prot.aufrufe);
}

// Tuning in phase 2 does not depend on the order of the inputs either:
// the one node of the complete network does not fire at (-0.5, -0.5),
// where B's degree is a hair below 0, so with the error 1 nothing moves.
TEST(Phase2, ReihenfolgeDerEingabenAendertNichts) {
    for (bool x1_zuerst : {false, true}) {
        LingVarSatz steuer = zwei_fuesse(fuss_b(), x1_zuerst);
        LingVarSatz fehler_var;
        RegelBasis steuer_regeln, fehler_regeln;
        fehler_eins(fehler_var, fehler_regeln);
        RgLernStruktur optionen;
        optionen.schritte_phase1 = 1;
        optionen.schritte_phase2 = 3;
        optionen.nach_prozent = 0;
        optionen.nach_dauer = 0;
        optionen.fuz_trainieren = 1;
        Lerner ctrl(&steuer, &fehler_var, &fehler_regeln, &steuer_regeln, &optionen);
        ctrl.lern_faktor(1);
        float x[2] = {-0.5f, -0.5f};
        for (int schritt = 0; schritt < 4; schritt++)
            ctrl.berechne_steuerwerte(x);
        EXPECT_EQ(std::vector<std::string>{x1_zuerst ? "x1=B x0=A -> u=P " : "x0=A x1=B -> u=P "},
                  regeln(steuer_regeln));
        for (const char* var : {"x0", "x1", "u"})
            EXPECT_EQ(enden(&steuer, var), enden(ctrl.lingvarsatz(), var))
                << "x1 first: " << x1_zuerst << ", " << var;
    }
}

// A network too large to build learns nothing and leaves the control
// rules as they are.
TEST(Phasen, AbgelehntesNetzLaesstDieRegelnStehen) {
    LingVarSatz steuer, fehler_var;
    for (int v = 0; v < 8; v++) {
        LingVar lv = lingvar(("v" + std::to_string(v)).c_str(), v == 7, -1, 1, {});
        for (int s = 0; s < 7; s++) {
            FuzzySet fs = fallend(("s" + std::to_string(s)).c_str());
            lv.add_fuzzyset(&fs);
        }
        add(steuer, lv);
    }
    RegelBasis steuer_regeln, fehler_regeln;
    add_regel(steuer_regeln, {{"v0", "s1"}}, {{"v7", "s2"}});
    RgLernStruktur optionen;
    optionen.schritte_phase1 = 1;
    optionen.schritte_phase2 = 1;
    Lerner ctrl(&steuer, &fehler_var, &fehler_regeln, &steuer_regeln, &optionen);
    EXPECT_EQ(0, ctrl.anz_regeln());
    float x[7] = {0, 0, 0, 0, 0, 0, 0};
    ctrl.berechne_steuerwerte(x);
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(0, ctrl.berechne_steuerwerte(x)[0]);
    EXPECT_EQ(std::vector<std::string>{"v0=s1 -> v7=s2 "}, regeln(steuer_regeln));
}

}  // namespace

#include "runtime/controller.h"
#include "model/datei.h"
#include "tests/netz_bau.h"
#include "tests/steuer_test.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Aufrufe;

// ------------------------------------------------------------------ network

// The output stands first in the set: numbering still runs over the inputs
// first, then the outputs, each in set order.
LingVarSatz drei_zwei_vier() {
    LingVarSatz lvs;
    add(lvs, lingvar("u", 1, -1, 1,
                     {fuzzyset("u0", {{0, 0, 1, 1}}), fuzzyset("u1", {{0, 0, 1, 1}}),
                      fuzzyset("u2", {{0, 0, 1, 1}}), fuzzyset("u3", {{0, 0, 1, 1}})}));
    add(lvs, lingvar("e1", 0, -1, 1,
                     {fuzzyset("a", {{0, 0, 1, 1}}), fuzzyset("b", {{0, 0, 1, 1}}),
                      fuzzyset("c", {{0, 0, 1, 1}})}));
    add(lvs, lingvar("e2", 0, -1, 1, {fuzzyset("a", {{0, 0, 1, 1}}), fuzzyset("b", {{0, 0, 1, 1}})}));
    return lvs;
}

struct Kombination {
    int nr, pra0, pra1, kon0;
};

class Kombinationsnummer : public testing::TestWithParam<Kombination> {};

TEST_P(Kombinationsnummer, ZiffernErstUeberDieEingaben) {
    LingVarSatz lvs = drei_zwei_vier();
    RegelKnoten knoten(GetParam().nr, &lvs);
    EXPECT_EQ(GetParam().pra0, knoten.pra(0));
    EXPECT_EQ(GetParam().pra1, knoten.pra(1));
    EXPECT_EQ(GetParam().kon0, knoten.kon(0));
}

INSTANTIATE_TEST_SUITE_P(DreiZweiVier, Kombinationsnummer,
                         testing::Values(Kombination{0, 0, 0, 0}, Kombination{1, 1, 0, 0},
                                         Kombination{3, 0, 1, 0}, Kombination{6, 0, 0, 1},
                                         Kombination{23, 2, 1, 3}));

TEST(Netz, KomplettesNetzHatEinenKnotenJeKombination) {
    LingVarSatz lvs = drei_zwei_vier();
    Einblick<FuzController> ctrl(&lvs, nullptr);
    ASSERT_EQ(24, ctrl.anz_regeln());
    EXPECT_EQ(24, ctrl.merk_anz_regeln());
    EXPECT_EQ(2, ctrl.knoten(23)->pra(0));
    EXPECT_EQ(1, ctrl.knoten(23)->pra(1));
    EXPECT_EQ(3, ctrl.knoten(23)->kon(0));

    LingVarSatz zwei_drei_zwei;
    add(zwei_drei_zwei, lingvar("x", 0, -1, 1, {FuzzySet("a"), FuzzySet("b")}));
    add(zwei_drei_zwei, lingvar("y", 0, -1, 1, {FuzzySet("a"), FuzzySet("b"), FuzzySet("c")}));
    add(zwei_drei_zwei, lingvar("u", 1, -1, 1, {FuzzySet("a"), FuzzySet("b")}));
    ctrl.neu_aufbauen(nullptr);
    EXPECT_EQ(24, ctrl.anz_regeln());
    EXPECT_EQ(12, anz_kombinationen(&zwei_drei_zwei));
    Einblick<FuzController> zwoelf(&zwei_drei_zwei, nullptr);
    EXPECT_EQ(12, zwoelf.anz_regeln());
}

LingVarSatz viele(int anz_var, int anz_sets) {
    LingVarSatz lvs;
    for (int v = 0; v < anz_var; v++) {
        LingVar lv = lingvar(("v" + std::to_string(v)).c_str(), v == anz_var - 1, -1, 1, {});
        for (int s = 0; s < anz_sets; s++) {
            FuzzySet fs(("s" + std::to_string(s)).c_str());
            lv.add_fuzzyset(&fs);
        }
        add(lvs, lv);
    }
    return lvs;
}

// A network beyond the limit is refused, not allocated, and the count
// never overflows.
TEST(Netz, ZuGrossesNetzWirdAbgelehnt) {
    LingVarSatz grenze = viele(10, 4);
    EXPECT_EQ(1L << 20, anz_kombinationen(&grenze));
    LingVarSatz zu_gross = viele(8, 7);
    EXPECT_EQ(-1, anz_kombinationen(&zu_gross));
    LingVarSatz ueberlauf = viele(40, 7);
    EXPECT_EQ(-1, anz_kombinationen(&ueberlauf));

    Einblick<FuzController> ctrl(&zu_gross, nullptr);
    EXPECT_EQ(0, ctrl.anz_regeln());
    float messwerte[7] = {0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, ctrl.berechne_steuerwerte(messwerte)[0]);
}

// ---------------------------------------------------------------- inference

// Two rules on one output: activations min(0.5, 0.75) and min(0.5, 0.25)
// on a rising and a falling piece give 0.5 and -0.25, and the control
// value (0.5 * 0.5 - 0.25 * 0.25) / 0.75.
TEST(Inferenz, MinimumUndGewichtetesMittel) {
    LingVarSatz lvs;
    add(lvs, lingvar("e1", 0, -1, 1, {fuzzyset("hoch", {{0, 0, 1, 1}})}));
    add(lvs, lingvar("e2", 0, -1, 1,
                     {fuzzyset("hoch", {{0, 0, 1, 1}}), fuzzyset("tief", {{0, 1, 1, 0}})}));
    add(lvs, lingvar("u", 1, -1, 1,
                     {fuzzyset("steigt", {{0, 0, 1, 1}}), fuzzyset("faellt", {{-1, 1, 0, 0}})}));
    RegelBasis rb;
    add_regel(rb, {{"e1", "hoch"}, {"e2", "tief"}}, {{"u", "steigt"}});
    add_regel(rb, {{"e1", "hoch"}, {"e2", "hoch"}}, {{"u", "faellt"}});
    Einblick<FuzController> ctrl(&lvs, &rb);
    float messwerte[2] = {0.5f, 0.25f};
    EXPECT_FLOAT_EQ(0.25f, ctrl.berechne_steuerwerte(messwerte)[0]);
    EXPECT_FLOAT_EQ(0.5f, ctrl.knoten(0)->treffer_grad());
    EXPECT_FLOAT_EQ(0.5f, ctrl.knoten(0)->steuer_wert(0));
    EXPECT_FLOAT_EQ(0.25f, ctrl.knoten(1)->treffer_grad());
    EXPECT_FLOAT_EQ(-0.25f, ctrl.knoten(1)->steuer_wert(0));
}

// An output on which no rule fires gets 0, not its last value; a rule
// without premise fires with 1 in every step; an output no rule names is 0.
TEST(Inferenz, AusgabeOhneFeuerndeRegelIstNull) {
    LingVarSatz lvs;
    add(lvs, lingvar("x", 0, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    for (const char* name : {"u", "v", "w"})
        add(lvs, lingvar(name, 1, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    RegelBasis rb;
    add_regel(rb, {{"x", "p"}}, {{"u", "p"}});
    add_regel(rb, {}, {{"w", "p"}});
    Einblick<FuzController> ctrl(&lvs, &rb);
    float feuert[1] = {0.5f};
    float* y = ctrl.berechne_steuerwerte(feuert);
    EXPECT_FLOAT_EQ(0.5f, y[0]);
    EXPECT_EQ(0, y[1]);
    EXPECT_FLOAT_EQ(1, y[2]);
    float still[1] = {-0.5f};
    y = ctrl.berechne_steuerwerte(still);
    EXPECT_EQ(0, y[0]);
    EXPECT_EQ(0, y[1]);
    EXPECT_FLOAT_EQ(1, y[2]);
    EXPECT_EQ(0, ctrl.knoten(0)->treffer_grad());
    EXPECT_EQ(1, ctrl.knoten(1)->treffer_grad());
}

struct Defuz {
    const char* fall;
    std::vector<Stueck> stuecke;
    float wert;
    float stelle;
};

class Defuzzifizierung : public testing::TestWithParam<Defuz> {};

TEST_P(Defuzzifizierung, StelleAufDerAchseDerAusgabe) {
    FuzzySet fs("s");
    for (const Stueck& s : GetParam().stuecke)
        fs.add_intervall(s.x1, s.y1, s.x2, s.y2, 1, 1);
    fs.setz_grenzen(-2, 4);
    LingVarSatz lvs;
    add(lvs, lingvar("u", 1, -1, 1, {}));
    Einblick<FuzController> ctrl(&lvs, nullptr);
    float gewicht = -1;
    EXPECT_FLOAT_EQ(GetParam().stelle, ctrl.defuz(GetParam().wert, &fs, gewicht))
        << GetParam().fall;
    EXPECT_EQ(GetParam().wert, gewicht);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Defuzzifizierung,
    testing::Values(
        Defuz{"rising piece", {{0, 0, 1, 1}}, 0.5f, 0.5f},
        Defuz{"falling piece", {{-1, 1, 0, 0}}, 0.25f, -0.25f},
        Defuz{"flat piece at the activation", {{0, 0.5f, 1, 0.5f}}, 0.5f, 0},
        Defuz{"triangle: part midpoints 0.4 and 0.6", {{0, 0, 0.5f, 1}, {0.5f, 1, 1, 0}}, 0.6f,
              0.5f},
        Defuz{"trapezoid: flat top adds its midpoint",
              {{0, 0, 0.4f, 1}, {0.4f, 1, 0.6f, 1}, {0.6f, 1, 1, 0}}, 0.5f, 0.5f},
        Defuz{"activation 0", {{0, 0, 1, 1}}, 0, 0},
        // No piece reaches the activation: the end closest to it.
        Defuz{"above a single piece: its top end", {{0, 0.2f, 1, 0.8f}}, 0.9f, 1},
        Defuz{"below a single piece: its foot", {{0, 0.2f, 1, 0.8f}}, 0.1f, 0},
        Defuz{"above a low triangle: its peak", {{0, 0, 0.5f, 0.8f}, {0.5f, 0.8f, 1, 0}}, 0.9f,
              0.5f},
        Defuz{"no pieces: the middle of the range", {}, 0.7f, 1}),
    [](const testing::TestParamInfo<Defuz>& info) { return "Fall" + std::to_string(info.index); });

// ---------------------------------------------------------------- rule node

struct Vorzeichen {
    float w0, w1;
    int sgn;
};

class KnotenVorzeichen : public testing::TestWithParam<Vorzeichen> {};

TEST_P(KnotenVorzeichen, AusDenWertenJeAusgabe) {
    LingVarSatz lvs;
    add(lvs, lingvar("x", 0, -1, 1, {FuzzySet("a")}));
    add(lvs, lingvar("u", 1, -1, 1, {FuzzySet("a")}));
    add(lvs, lingvar("v", 1, -1, 1, {FuzzySet("a")}));
    RegelKnoten knoten(0, &lvs);
    knoten.steuer_wert(0, GetParam().w0);
    knoten.steuer_wert(1, GetParam().w1);
    EXPECT_EQ(GetParam().sgn, knoten.sgn_steuer_werte());
}

INSTANTIATE_TEST_SUITE_P(Werte, KnotenVorzeichen,
                         testing::Values(Vorzeichen{0.3f, 0, 1}, Vorzeichen{0.3f, -0.1f, 0},
                                         Vorzeichen{0, 0, -1}, Vorzeichen{-0.2f, 0.1f, 0},
                                         Vorzeichen{-0.2f, -0.1f, -1}));

// Outputs a rule leaves out read 0, so they never change the sign.
TEST(Knoten, WerteUngenannterAusgabenSindNull) {
    LingVarSatz lvs;
    add(lvs, lingvar("x", 0, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    add(lvs, lingvar("u", 1, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    add(lvs, lingvar("v", 1, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    RegelBasis rb;
    add_regel(rb, {{"x", "p"}}, {{"u", "p"}});
    Einblick<FuzController> ctrl(&lvs, &rb);
    RegelKnoten* knoten = ctrl.knoten(0);
    EXPECT_EQ(-1, knoten->kon(1));
    EXPECT_EQ(0, knoten->steuer_wert(0));
    EXPECT_EQ(0, knoten->steuer_wert(1));
    EXPECT_EQ(0, knoten->treffer_grad());
    EXPECT_EQ(0, knoten->fehler());
    float messwerte[1] = {0.5f};
    ctrl.berechne_steuerwerte(messwerte);
    EXPECT_EQ(0, knoten->steuer_wert(1));
    EXPECT_EQ(1, knoten->sgn_steuer_werte());
}

TEST(Knoten, MachRegelNenntNurGesetzteTerme) {
    LingVarSatz lvs = drei_zwei_vier();
    RegelBasis rb;
    add_regel(rb, {{"e2", "b"}}, {{"u", "u3"}});
    RegelKnoten knoten(rb.hol_regel(0), &lvs);
    EXPECT_EQ(-1, knoten.pra(0));
    EXPECT_EQ(1, knoten.pra(1));
    RegelKnoten komplett(23, &lvs);
    RegelBasis ziel;
    knoten.mach_regel(&lvs, &ziel);
    komplett.mach_regel(&lvs, &ziel);
    ASSERT_EQ(2, ziel.anzahl_regeln());
    EXPECT_TRUE(*ziel.hol_regel(0) == *rb.hol_regel(0));
    Regel* r = ziel.hol_regel(1);
    ASSERT_EQ(2, r->groesse(0));
    ASSERT_EQ(1, r->groesse(1));
    EXPECT_TRUE(*r->bedingung(0, 0) == Bedingung("e1", "c"));
    EXPECT_TRUE(*r->bedingung(0, 1) == Bedingung("e2", "b"));
    EXPECT_TRUE(*r->bedingung(1, 0) == Bedingung("u", "u3"));
}

// A controller read from files: at winkel -0.25 the rule neg -> links
// fires with 0.5 (position -0.5), the rule pos -> rechts with 0.25
// (position 0.25).
TEST(Inferenz, AusDateien) {
    LingVarSatz lvs;
    RegelBasis rb;
    std::ifstream lv_datei(VLM_TEST_DATA "/pendel.lv");
    std::ifstream rg_datei(VLM_TEST_DATA "/pendel.rg");
    lv_datei >> &lvs;
    rg_datei >> &rb;
    ASSERT_FALSE(lv_datei.fail());
    ASSERT_FALSE(rg_datei.fail());
    ASSERT_EQ(2, rb.anzahl_regeln());
    FuzController ctrl(&lvs, &rb);
    float messwerte[1] = {-0.25f};
    EXPECT_FLOAT_EQ((-0.5f * 0.5f + 0.25f * 0.25f) / 0.75f, ctrl.berechne_steuerwerte(messwerte)[0]);
}

// ----------------------------------------------------------- tuning controller

// One rule x = A -> u = P; at x = 0 it fires with 0.5 and proposes 0.5.
// The error rule gives +0.25 or -0.25 in every step.
struct Abstimmung {
    LingVarSatz steuer, fehler_var;
    RegelBasis regeln, fehler_regeln;

    Abstimmung(float fehler_vorzeichen) {
        add(steuer, lingvar("x", 0, -1, 1, {fuzzyset("A", {{-0.5f, 0, 0.5f, 1}})}));
        add(steuer, lingvar("u", 1, -1, 1, {fuzzyset("P", {{0, 0, 1, 1}})}));
        add_regel(regeln, {{"x", "A"}}, {{"u", "P"}});
        add(fehler_var, lingvar("x", 0, -1, 1, {fuzzyset("viertel", {{-1, 0.25f, 1, 0.25f}})}));
        Stueck f = fehler_vorzeichen > 0 ? Stueck{0, 0, 1, 1} : Stueck{-1, 1, 0, 0};
        add(fehler_var, lingvar("fehler", 1, -1, 1, {fuzzyset("f", {f})}));
        add_regel(fehler_regeln, {{"x", "viertel"}}, {{"fehler", "f"}});
    }
};

// The left end (the foot) of the only piece of a set of the controller's copy.
float fuss(const FuzController& ctrl, int typ) {
    float x, y;
    ctrl.lingvarsatz()->hol_lingvar(typ, 0)->hol_fuzzyset(0)->hol_intervall(0)->links(x, y);
    return x;
}

struct Schritt {
    float fehler, faktor;
    float fuss_a, fuss_p;  // after the second step
};

class Abstimmschritt : public testing::TestWithParam<Schritt> {};

// d = 0.5 (activation) * 1 (sign) * factor * error; the premise set is
// widened by d, the conclusion set narrowed by d, each relative to its
// width 1: with factor 0.5 and error 0.25, A's foot moves from -0.5 to
// -0.5625 and P's from 0 to 0.0625. With error -0.25 A narrows to -0.4375
// and P's foot, widening from 0, stops at 0.
TEST_P(Abstimmschritt, VerschiebtDieFuesse) {
    Abstimmung wb(GetParam().fehler);
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, &wb.regeln, &wb.fehler_regeln);
    ctrl.lern_faktor(GetParam().faktor);
    float x[1] = {0};
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));  // a first step tunes nothing
    EXPECT_EQ(0, fuss(ctrl, 1));
    ctrl.berechne_steuerwerte(x);
    EXPECT_FLOAT_EQ(GetParam().fuss_a, fuss(ctrl, 0));
    EXPECT_FLOAT_EQ(GetParam().fuss_p, fuss(ctrl, 1));
    // The knowledge base's set is not touched.
    float kx, ky;
    wb.steuer.hol_lingvar(0)->hol_fuzzyset(0)->hol_intervall(0)->links(kx, ky);
    EXPECT_EQ(-0.5f, kx);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Abstimmschritt,
                         testing::Values(Schritt{0.25f, 0.5f, -0.5625f, 0.0625f},
                                         Schritt{-0.25f, 0.5f, -0.4375f, 0},
                                         Schritt{0.25f, 0, -0.5f, 0}));

// Each step uses the activation of the step before, which the tuned set
// of that step produced.
TEST(Abstimmung, MehrereSchritte) {
    Abstimmung wb(1);
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, &wb.regeln, &wb.fehler_regeln);
    ctrl.lern_faktor(0.5f);
    float x[1] = {0};
    float a = -0.5f, p = 0, t = 0.5f;
    ctrl.berechne_steuerwerte(x);
    for (int schritt = 2; schritt <= 4; schritt++) {
        ctrl.berechne_steuerwerte(x);
        float d = t * 1 * 0.5f * 0.25f;
        float breite_a = 0.5f - a, breite_p = 1 - p;
        a = a - d * breite_a;
        p = p + d * breite_p;
        EXPECT_FLOAT_EQ(a, fuss(ctrl, 0)) << schritt;
        EXPECT_FLOAT_EQ(p, fuss(ctrl, 1)) << schritt;
        t = -a / (0.5f - a);  // A's degree at 0 after this step's tuning
    }
    EXPECT_LT(a, -0.6f);
}

// Control values of mixed sign (0.5 on u, -0.5 on v) move nothing.
TEST(Abstimmung, GemischteVorzeichenBewegenNichts) {
    Abstimmung wb(1);
    LingVar v = lingvar("v", 1, -1, 1, {fuzzyset("N", {{-1, 1, 0, 0}})});
    add(wb.steuer, v);
    RegelBasis regeln;
    add_regel(regeln, {{"x", "A"}}, {{"u", "P"}, {"v", "N"}});
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, &regeln, &wb.fehler_regeln);
    ctrl.lern_faktor(0.5f);
    float x[1] = {0};
    ctrl.berechne_steuerwerte(x);
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));
    EXPECT_EQ(0, fuss(ctrl, 1));
}

Aufrufe schritt_aufrufe(const char* x, const char* u, const char* f, bool regel) {
    Aufrufe a = {std::string("E0 ") + x, std::string("A0 ") + u, std::string("F ") + f};
    if (regel)
        a.push_back("R 0");
    a.push_back("L");
    return a;
}

// A first step (after construction, after reset, after a rebuild) is not
// tuned, but reported like every step; reset reports the failure alone.
TEST(Abstimmung, ErsterSchrittNachBauResetUndNeubau) {
    Abstimmung wb(1);
    Mitschrift prot;  // outlives the controller, which reports its end
    Einblick<NeuroFuzController> ctrl(&wb.steuer, &wb.fehler_var, &wb.regeln, &wb.fehler_regeln);
    ctrl.protokoll(&prot);
    ctrl.lern_faktor(0.5f);
    EXPECT_EQ(Aufrufe{"init L"}, prot.aufrufe);
    float x[1] = {0};

    prot.aufrufe.clear();
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(schritt_aufrufe("0", "0.5", "0.25", true), prot.aufrufe);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));

    prot.aufrufe.clear();
    ctrl.reset();
    EXPECT_EQ(Aufrufe{"fehlschlag"}, prot.aufrufe);
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));

    ctrl.neu_aufbauen(&wb.regeln);
    EXPECT_EQ(1, ctrl.anz_regeln());
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));

    ctrl.berechne_steuerwerte(x);
    EXPECT_FLOAT_EQ(-0.5625f, fuss(ctrl, 0));
}

// Inputs, outputs, error, the strongest rule (the earlier one of two
// equal), then the sets; without a firing rule no zeig_regel.
TEST(Abstimmung, ReihenfolgeDerProtokollaufrufe) {
    LingVarSatz steuer, fehler_var;
    add(steuer, lingvar("x", 0, -1, 1,
                        {fuzzyset("a3", {{0, 0.3f, 1, 0.3f}}), fuzzyset("a7", {{0, 0.7f, 1, 0.7f}})}));
    add(steuer, lingvar("y", 0, -1, 1, {fuzzyset("b7", {{0, 0.7f, 1, 0.7f}})}));
    add(steuer, lingvar("u", 1, -1, 1, {fuzzyset("P", {{0, 0, 1, 1}})}));
    add(fehler_var, lingvar("x", 0, -1, 1, {}));
    add(fehler_var, lingvar("y", 0, -1, 1, {}));
    add(fehler_var, lingvar("fehler", 1, -1, 1, {}));
    RegelBasis regeln, fehler_regeln;
    add_regel(regeln, {{"x", "a3"}}, {{"u", "P"}});
    add_regel(regeln, {{"x", "a7"}}, {{"u", "P"}});
    add_regel(regeln, {{"y", "b7"}}, {{"u", "P"}});
    Mitschrift prot;
    {
        NeuroFuzController ctrl(&steuer, &fehler_var, &regeln, &fehler_regeln);
        ctrl.protokoll(&prot);
        prot.aufrufe.clear();
        float feuert[2] = {0.5f, 0.25f};
        ctrl.berechne_steuerwerte(feuert);
        float u = (0.3f * 0.3f + 0.7f * 0.7f + 0.7f * 0.7f) / (0.3f + 0.7f + 0.7f);
        EXPECT_EQ((Aufrufe{"E0 0.5", "E1 0.25", "A0 " + Mitschrift::zahl(u), "F 0", "R 1", "L"}),
                  prot.aufrufe);

        prot.aufrufe.clear();
        float still[2] = {-0.5f, -0.5f};
        ctrl.berechne_steuerwerte(still);
        EXPECT_EQ((Aufrufe{"E0 -0.5", "E1 -0.5", "A0 0", "F 0", "L"}), prot.aufrufe);
        prot.aufrufe.clear();
    }
    EXPECT_EQ(Aufrufe{"init L null"}, prot.aufrufe);

    prot.aufrufe.clear();
    {
        NeuroFuzController ctrl(&steuer, &fehler_var, &regeln, &fehler_regeln);
        ctrl.protokoll(&prot);
        ctrl.protokoll(nullptr);
        prot.aufrufe.clear();
        float feuert[2] = {0.5f, 0.25f};
        ctrl.berechne_steuerwerte(feuert);
        ctrl.reset();
    }
    EXPECT_TRUE(prot.aufrufe.empty());
}

// An empty error rule base gives the error 0: nothing moves.
TEST(Abstimmung, OhneFehlerregelnKeinFehler) {
    Abstimmung wb(1);
    RegelBasis leer;
    Mitschrift prot;
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, &wb.regeln, &leer);
    ctrl.protokoll(&prot);
    ctrl.lern_faktor(1);
    float x[1] = {0};
    ctrl.berechne_steuerwerte(x);
    ctrl.berechne_steuerwerte(x);
    EXPECT_EQ("F 0", prot.aufrufe[prot.aufrufe.size() - 3]);
    EXPECT_EQ(-0.5f, fuss(ctrl, 0));
}

// A node that does not fire moves nothing, whichever input comes first.
// At (-0.5, -0.5) A gives 0 and B a degree at or below 0; a degree below 0
// counts as 0, so the activation is 0 in both orders, and with the error 1
// and the factor 1 no set moves. (Taken as it is, -2^-25 made the step
// widen B, and B, wider than 0.5, was brought back to a foot at -1.5.)
TEST(Abstimmung, ReihenfolgeDerEingabenAendertNichts) {
    FuzzySet aus_datei;
    std::istringstream datei("B\n%0.25 0.5 1 -2 1 1 0 -1 1 ");
    datei >> &aus_datei;
    ASSERT_FALSE(datei.fail());
    struct Fall {
        const char* was;
        FuzzySet b;
    } faelle[] = {
        {"the line a hair below 0 at the foot", fuss_b()},
        {"a piece read from a file, -0.5 at -0.5", aus_datei},
    };
    for (const Fall& f : faelle) {
        for (bool x1_zuerst : {false, true}) {
            LingVarSatz steuer = zwei_fuesse(f.b, x1_zuerst);
            LingVarSatz fehler_var;
            RegelBasis regeln, fehler_regeln;
            add_regel(regeln, {{"x0", "A"}, {"x1", "B"}}, {{"u", "P"}});
            fehler_eins(fehler_var, fehler_regeln);
            Mitschrift prot;
            NeuroFuzController ctrl(&steuer, &fehler_var, &regeln, &fehler_regeln);
            ctrl.protokoll(&prot);
            ctrl.lern_faktor(1);
            float x[2] = {-0.5f, -0.5f};
            ctrl.berechne_steuerwerte(x);
            ctrl.berechne_steuerwerte(x);
            EXPECT_EQ("F 1", prot.aufrufe[prot.aufrufe.size() - 2]) << f.was;
            for (const char* var : {"x0", "x1", "u"})
                EXPECT_EQ(enden(&steuer, var), enden(ctrl.lingvarsatz(), var))
                    << f.was << ", x1 first: " << x1_zuerst << ", " << var;
        }
    }
}

}  // namespace

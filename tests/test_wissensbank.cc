// The knowledge base's checks and the messages a user sees for them.
#include "tests/hilfe.h"
#include "runtime/anwendung.h"
#include "runtime/controller.h"
#include "runtime/wissensbank.h"
#include "model/datei.h"
#include "tests/steuer_test.h"
#include "tests/temp_verzeichnis.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A variable with `saetze` sets named s0, s1, ..., each a triangle of two
// pieces (or `stuecke` pieces side by side).
LingVar variable(const char* name, int typ, int saetze = 1, int stuecke = 2) {
    LingVar lv(name);
    lv.typ(typ);
    for (int i = 0; i < saetze; ++i) {
        FuzzySet fs(("s" + std::to_string(i)).c_str());
        fs.setz_grenzen(-1, 1);
        for (int k = 0; k < stuecke; ++k) {
            float x = -1 + 2.0f * (float)k / (float)stuecke;
            float y = k % 2 == 0 ? 0.0f : 1.0f;
            fs.add_intervall(x, y, x + 2.0f / (float)stuecke, 1 - y, 1, 1);
        }
        lv.add_fuzzyset(&fs);
    }
    return lv;
}

void setze(LingVarSatz* lvs, std::vector<LingVar> vars) {
    for (LingVar& lv : vars) lvs->add_lingvar(&lv);
}

std::vector<std::string> namen(const LingVarSatz* lvs) {
    std::vector<std::string> n;
    for (int i = 0; i < lvs->anz_lingvars(); ++i) n.push_back(text(lvs->hol_lingvar(i)->name()));
    return n;
}

void regel(RegelBasis* rb, const char* var, const char* set, const char* aus, const char* aset) {
    Regel r(1, 1);
    r.bedingung(0, 0, var, set);
    r.bedingung(1, 0, aus, aset);
    rb->add_regel(&r);
}

typedef std::vector<std::pair<AusgabeTyp, std::string>> Meldungen;

Meldungen meldungen(const MerkAusgabe& a) {
    Meldungen m;
    for (const MerkAusgabe::Nachricht& n : a.nachrichten) m.push_back({n.typ, n.text});
    return m;
}

std::string t(int nr) { return Txt(nr); }

}  // namespace

class WissensbankTest : public ::testing::Test {
protected:
    // Control inputs a, b and output u; error variables to match; an
    // application sending a, b and expecting u; one rule on each side.
    void vollstaendig() {
        setze(wb.steuer_var_ref(), {variable("a", 0), variable("b", 0), variable("u", 1, 1, 1)});
        setze(wb.fehler_var_ref(), {variable("a", 0), variable("b", 0), variable("fehler", 1)});
        regel(wb.steuer_regeln_ref(), "a", "s0", "u", "s0");
        regel(wb.fehler_regeln_ref(), "b", "s0", "fehler", "s0");
        definiere({"a", "b"}, {"u"});
    }

    void definiere(std::vector<const char*> ein, std::vector<const char*> aus) {
        Anwendung a(wb.steuer_var());
        a.name("wagenpendel");
        for (const char* n : ein) a.var(0, n);
        for (const char* n : aus) a.var(1, n);
        wb.anwendung(&a);
    }

    Meldungen pruefe(unsigned (Wissensbank::*check)(Ausgabe*), unsigned erwartet) {
        MerkAusgabe a;
        EXPECT_EQ((wb.*check)(&a), erwartet);
        EXPECT_EQ((wb.*check)(nullptr), erwartet);  // silent, same result
        return meldungen(a);
    }

    Wissensbank wb;
};

TEST_F(WissensbankTest, SteuerVariablen) {
    EXPECT_EQ(pruefe(&Wissensbank::steuer_var_ok, 0), (Meldungen{{Fehler, t(221) + t(72)}}));
    setze(wb.steuer_var_ref(), {variable("a", 0)});
    EXPECT_EQ(pruefe(&Wissensbank::steuer_var_ok, 0), (Meldungen{{Fehler, t(221) + t(69)}}));
    wb.steuer_var_ref()->del_lingvar(0);
    setze(wb.steuer_var_ref(), {variable("u", 1)});
    EXPECT_EQ(pruefe(&Wissensbank::steuer_var_ok, 0), (Meldungen{{Fehler, t(221) + t(68)}}));
    setze(wb.steuer_var_ref(), {variable("a", 0), variable("leer", 0, 0)});
    EXPECT_EQ(pruefe(&Wissensbank::steuer_var_ok, 0),
              (Meldungen{{Fehler, t(221) + t(70) + "leer"}}));
}

TEST_F(WissensbankTest, MachFehlerVar) {
    LingVar x("x");
    x.max(10);
    x.min(0);
    setze(wb.steuer_var_ref(), {x, variable("y", 0), variable("u", 1)});
    LingVarSatz* f = wb.mach_fehler_var();
    EXPECT_EQ(namen(f), (std::vector<std::string>{"x", "y", "fehler"}));
    EXPECT_EQ(f->hol_lingvar("x")->typ(), 0);
    EXPECT_EQ(f->hol_lingvar("x")->min(), 0);
    EXPECT_EQ(f->hol_lingvar("x")->max(), 10);
    EXPECT_EQ(f->hol_lingvar("x")->anz_fuzzysets(), 0);
    EXPECT_EQ(f->hol_lingvar("fehler")->typ(), 1);
    EXPECT_EQ(f->hol_lingvar("fehler")->min(), -1);
    EXPECT_EQ(f->hol_lingvar("fehler")->max(), 1);
    wb.mach_fehler_var();
    EXPECT_EQ(f->anz_lingvars(), 3);

    Wissensbank andere;
    setze(andere.steuer_var_ref(), {variable("x", 0)});
    setze(andere.fehler_var_ref(), {variable("x", 1, 2)});
    andere.mach_fehler_var();
    EXPECT_EQ(andere.fehler_var()->hol_lingvar("x")->typ(), 1);
    EXPECT_EQ(andere.fehler_var()->hol_lingvar("x")->anz_fuzzysets(), 2);
}

TEST_F(WissensbankTest, FehlerVariablen) {
    vollstaendig();
    EXPECT_TRUE(pruefe(&Wissensbank::fehler_var_ok, 1).empty());

    struct Fall {
        std::vector<LingVar> fehler_var;
        Meldungen meldungen;
    } faelle[] = {
        {{}, {{Fehler, t(222) + t(72)}}},
        {{variable("a", 0), variable("b", 0), variable("g", 1)},
         {{Fehler, t(149) + "fehler" + t(150)}}},
        {{variable("a", 0), variable("b", 1), variable("fehler", 0)}, {{Fehler, t(117)}}},
        {{variable("a", 0), variable("fehler", 1)}, {{Fehler, t(151)}}},
        {{variable("a", 0), variable("c", 0), variable("fehler", 1)}, {{Fehler, t(151)}}},
        // b missing among the error inputs, u in its place: the error
        // controller would read a measured value that does not exist.
        {{variable("a", 0), variable("u", 0), variable("fehler", 1)}, {{Fehler, t(151)}}},
        {{variable("a", 0), variable("b", 1), variable("fehler", 1)}, {{Fehler, t(151)}}},
    };
    for (Fall& f : faelle) {
        LingVarSatz lvs;
        setze(&lvs, f.fehler_var);
        wb.fehler_var(&lvs);
        EXPECT_EQ(pruefe(&Wissensbank::fehler_var_ok, 0), f.meldungen) << namen(&lvs).size();
        // konsistent stops there too, and leaves the order alone.
        MerkAusgabe a;
        EXPECT_FALSE(wb.konsistent(1, &a));
        EXPECT_EQ(namen(wb.fehler_var()), namen(&lvs));
    }
}

TEST_F(WissensbankTest, MachFehlerVarPasstNurBeiEinerAusgabe) {
    setze(wb.steuer_var_ref(), {variable("a", 0), variable("u", 1)});
    wb.mach_fehler_var();
    for (int i = 0; i < wb.fehler_var()->anz_lingvars(); ++i) {
        FuzzySet fs("s0");
        wb.fehler_var_ref()->hol_lingvar(i)->add_fuzzyset(&fs);
    }
    EXPECT_TRUE(wb.fehler_var_ok(nullptr));
    setze(wb.steuer_var_ref(), {variable("v", 1)});
    EXPECT_EQ(pruefe(&Wissensbank::fehler_var_ok, 0), (Meldungen{{Fehler, t(151)}}));
}

// Every order must name each variable of its type once: anything else
// would put measured or control values in the wrong places.
TEST_F(WissensbankTest, AnwendungOk) {
    vollstaendig();
    EXPECT_TRUE(pruefe(&Wissensbank::anwendung_ok, 1).empty());
    struct Fall {
        std::vector<const char*> ein, aus;
    } faelle[] = {
        {{"a"}, {"u"}},            // too few inputs
        {{"a", "b"}, {}},          // no output
        {{"a", "a"}, {"u"}},       // the same variable twice
        {{"a", "u"}, {"u"}},       // an output in the input order
        {{"a", "b"}, {"a"}},       // an input in the output order
        {{"b", "gibt_es_nicht"}, {"u"}},
    };
    for (Fall& f : faelle) {
        definiere(f.ein, f.aus);
        EXPECT_EQ(pruefe(&Wissensbank::anwendung_ok, 0), (Meldungen{{Fehler, t(142)}}))
            << f.ein.size() << f.aus.size();
    }
    definiere({"b", "a"}, {"u"});
    EXPECT_TRUE(wb.anwendung_ok(nullptr));
    // The control set changed after the definition: its maps no longer fit.
    setze(wb.steuer_var_ref(), {variable("c", 0)});
    EXPECT_EQ(pruefe(&Wissensbank::anwendung_ok, 0), (Meldungen{{Fehler, t(142)}}));

    Wissensbank ohne;
    MerkAusgabe a;
    EXPECT_FALSE(ohne.anwendung_ok(&a));
    EXPECT_EQ(meldungen(a), (Meldungen{{Fehler, t(142)}}));
}

TEST_F(WissensbankTest, RegelnGegenVariablen) {
    vollstaendig();
    EXPECT_TRUE(pruefe(&Wissensbank::steuer_regeln_ok, 1).empty());
    EXPECT_TRUE(pruefe(&Wissensbank::fehler_regeln_ok, 1).empty());
    regel(wb.steuer_regeln_ref(), "a", "s9", "u", "s0");
    EXPECT_EQ(pruefe(&Wissensbank::steuer_regeln_ok, 0), (Meldungen{{Fehler, t(152)}}));
    regel(wb.fehler_regeln_ref(), "b", "s0", "x", "s0");
    EXPECT_EQ(pruefe(&Wissensbank::fehler_regeln_ok, 0), (Meldungen{{Fehler, t(153)}}));
    RegelBasis leer;
    wb.steuer_regeln(&leer);
    EXPECT_TRUE(wb.steuer_regeln_ok(nullptr));
}

TEST_F(WissensbankTest, FormenDerSteuerSets) {
    vollstaendig();
    MerkAusgabe a;
    EXPECT_TRUE(wb.konsistent(1, &a));
    EXPECT_TRUE(a.nachrichten.empty());

    // A trapezoid among the error variables is accepted.
    LingVar trapez = variable("t", 0, 1, 3);
    wb.fehler_var_ref()->hol_lingvar("b")->add_fuzzyset(trapez.hol_fuzzyset(0));
    EXPECT_TRUE(wb.konsistent(1, nullptr));

    wb.steuer_var_ref()->hol_lingvar("b")->add_fuzzyset(trapez.hol_fuzzyset(0));
    a.nachrichten.clear();
    EXPECT_FALSE(wb.konsistent(1, &a));
    EXPECT_EQ(meldungen(a), (Meldungen{{Info, t(154) + "s0"}, {Info, t(155)}, {Info, ""}}));
    // Without the neural checks the shapes do not matter.
    EXPECT_TRUE(wb.konsistent(0, nullptr));

    wb.steuer_var_ref()->hol_lingvar("b")->del_fuzzyset("s0");
    wb.steuer_var_ref()->hol_lingvar("b")->add_fuzzyset(variable("b", 0).hol_fuzzyset(0));
    wb.steuer_var_ref()->hol_lingvar("u")->add_fuzzyset(variable("d", 1, 1, 2).hol_fuzzyset(0));
    a.nachrichten.clear();
    EXPECT_FALSE(wb.konsistent(1, &a));
    EXPECT_EQ(meldungen(a), (Meldungen{{Info, t(154) + "s0"}, {Info, t(156)}, {Info, ""}}));
}

TEST_F(WissensbankTest, KonsistentOrdnetDieFehlerVariablen) {
    vollstaendig();
    LingVarSatz lvs;
    setze(&lvs, {variable("fehler", 1), variable("b", 0), variable("a", 0)});
    wb.fehler_var(&lvs);
    EXPECT_TRUE(wb.konsistent(0, nullptr));
    EXPECT_EQ(namen(wb.fehler_var()), (std::vector<std::string>{"fehler", "b", "a"}));
    EXPECT_TRUE(wb.konsistent(1, nullptr));
    EXPECT_EQ(namen(wb.fehler_var()), (std::vector<std::string>{"a", "b", "fehler"}));
    // konsistent(0) leaves out the error side entirely.
    LingVarSatz leer;
    wb.fehler_var(&leer);
    EXPECT_TRUE(wb.konsistent(0, nullptr));
}

TEST_F(WissensbankTest, ControllerWirdErsetzt) {
    vollstaendig();
    static int geloescht = 0;
    struct Zaehler : FuzController {
        Zaehler(const LingVarSatz* lvs) : FuzController(lvs, nullptr) {}
        ~Zaehler() { ++geloescht; }
    };
    Zaehler* erster = new Zaehler(wb.steuer_var());
    wb.controller(erster);
    wb.controller(erster);
    EXPECT_EQ(geloescht, 0);
    wb.controller(new Zaehler(wb.steuer_var()));
    EXPECT_EQ(geloescht, 1);
    wb.controller(nullptr);
    EXPECT_EQ(geloescht, 2);
}

TEST_F(WissensbankTest, SetterKopieren) {
    vollstaendig();
    LingVarSatz lvs(*wb.steuer_var());
    wb.steuer_var(&lvs);
    lvs.del_lingvar(0);
    EXPECT_EQ(wb.steuer_var()->anz_lingvars(), 3);
    wb.steuer_var(wb.steuer_var());  // onto itself
    EXPECT_EQ(wb.steuer_var()->anz_lingvars(), 3);
    Anwendung* kopie = wb.anwendung();
    definiere({"b", "a"}, {"u"});
    EXPECT_EQ(wb.anwendung(), kopie);
    EXPECT_EQ(text(wb.anwendung()->var(0, 1)), "a");
}

// The range 0.5 .. 2 does not hold 0. Widened with the factor 4, the foot
// of A = (1, 0)-(1.5, 1) stops at the range's bound 0.5, so Stop brings
// the tuned set back: the next Start passes its check, and the saved file
// loads with the set.
TEST_F(WissensbankTest, AbgestimmteSetsKommenAlleZurueck) {
    LingVar x("x");
    x.max(2);
    x.min(0.5f);
    FuzzySet a("A");
    a.add_intervall(1, 0, 1.5f, 1, 1, 1);
    x.add_fuzzyset(&a);
    LingVar u = variable("u", 1, 1, 1);
    LingVar fehler("fehler");
    fehler.typ(1);
    FuzzySet eins("eins");
    eins.add_intervall(0, 0, 1, 1, 1, 1);
    fehler.add_fuzzyset(&eins);
    setze(wb.steuer_var_ref(), {x, u});
    setze(wb.fehler_var_ref(), {x, fehler});
    regel(wb.steuer_regeln_ref(), "x", "A", "u", "s0");
    Regel ohne_praemisse(0, 1);  // the error is 1 in every step
    ohne_praemisse.bedingung(1, 0, "fehler", "eins");
    wb.fehler_regeln_ref()->add_regel(&ohne_praemisse);
    definiere({"x"}, {"u"});
    ASSERT_TRUE(wb.konsistent(1, nullptr));

    wb.controller(new NeuroFuzController(wb.steuer_var(), wb.fehler_var(), wb.steuer_regeln(),
                                         wb.fehler_regeln()));
    wb.controller()->lern_faktor(4);
    float messwert[1] = {1.5f};
    wb.controller()->berechne_steuerwerte(messwert);
    wb.controller()->berechne_steuerwerte(messwert);
    wb.steuer_var(wb.controller()->lingvarsatz());  // Stop

    const FuzzySet* getunt = wb.steuer_var()->hol_lingvar("x")->hol_fuzzyset("A");
    ASSERT_NE(getunt, nullptr);
    EXPECT_EQ(getunt->hol_intervall(0)->links(), 0.5f);
    MerkAusgabe meldungen;
    EXPECT_TRUE(wb.konsistent(1, &meldungen));
    EXPECT_TRUE(meldungen.nachrichten.empty());

    TempVerzeichnis dir;
    const std::string datei = dir.datei("steuer.lv");
    std::ofstream aus(datei.c_str());
    aus << wb.steuer_var();
    aus.close();
    ASSERT_FALSE(aus.fail());
    LingVarSatz geladen;
    std::ifstream ein(datei.c_str());
    ein >> &geladen;
    ASSERT_FALSE(ein.fail());
    ASSERT_NE(geladen.hol_lingvar("x")->hol_fuzzyset("A"), nullptr);
    EXPECT_EQ(geladen.hol_lingvar("x")->hol_fuzzyset("A")->hol_intervall(0)->links(), 0.5f);
}

// With two control outputs the error variables fehler, u, b, a pass the
// checks and are aligned to a, b, u, fehler, so that u is the error set's
// first output. The error is still the value of fehler (0.5), not u's
// (-0.75).
TEST_F(WissensbankTest, FehlerKommtVonDerFehlerVariablen) {
    vollstaendig();
    setze(wb.steuer_var_ref(), {variable("v", 1, 1, 1)});
    definiere({"a", "b"}, {"u", "v"});
    auto ausgabe = [](const char* name, float x1, float y1, float x2, float y2) {
        LingVar lv(name);
        lv.typ(1);
        FuzzySet fs("s0");
        fs.add_intervall(x1, y1, x2, y2, 1, 1);
        lv.add_fuzzyset(&fs);
        return lv;
    };
    LingVarSatz fehler_var;
    setze(&fehler_var, {ausgabe("fehler", 0, 0, 0.5f, 1), ausgabe("u", -0.75f, 1, 0, 0),
                        variable("b", 0), variable("a", 0)});
    wb.fehler_var(&fehler_var);
    RegelBasis fehler_regeln;
    for (const char* var : {"fehler", "u"}) {
        Regel r(0, 1);  // fires with 1 in every step
        r.bedingung(1, 0, var, "s0");
        fehler_regeln.add_regel(&r);
    }
    wb.fehler_regeln(&fehler_regeln);
    ASSERT_TRUE(wb.konsistent(1, nullptr));
    ASSERT_EQ(namen(wb.fehler_var()), (std::vector<std::string>{"a", "b", "u", "fehler"}));

    Mitschrift prot;
    wb.controller(new NeuroFuzController(wb.steuer_var(), wb.fehler_var(), wb.steuer_regeln(),
                                         wb.fehler_regeln()));
    wb.controller()->protokoll(&prot);
    float messwerte[2] = {0, 0};
    wb.controller()->berechne_steuerwerte(messwerte);
    EXPECT_NE(std::find(prot.aufrufe.begin(), prot.aufrufe.end(), "F 0.5"), prot.aufrufe.end());
    wb.controller(nullptr);  // before the protocol goes
}

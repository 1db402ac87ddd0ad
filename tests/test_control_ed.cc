// The controller window against the real cart-pole plant: its buttons and
// fields are clicked and typed into, the plant is started by name, and what
// the run leaves (messages, protocol file, knowledge base, the bytes the
// plant received) is read back.
#include "tests/gui_test.h"
#include "gui/control_ed.h"
#include "gui/lern_ed.h"
#include "gui/protokoll_anzeige.h"
#include "gui/protokoll_ed.h"
#include "gui/regel_tab.h"
#include "model/datei.h"
#include "runtime/anwendung.h"
#include "runtime/wissensbank.h"
#include "tests/anzeige_pruefer.h"
#include "tests/fahrer.h"
#include "tests/hilfe.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

struct ControllerEdPruefer {
    explicit ControllerEdPruefer(ControllerEd* e) : e(e) {}
    // The buttons of the control column that the harness finds, in layout
    // order: the first of each radio pair, the freeze and options boxes,
    // Start, Stop, Ende. The second of each pair sits centred in its line
    // and is clicked on its caption, just left of the field that follows.
    ivButton* knopf(size_t nr) {
        ivInputHandler* spalte = e->_lernphase1_ed->input_handler()->parent();
        return gui_test::knoepfe(spalte).at(nr);
    }
    std::string gegeben() { return gui_test::klick(knopf(0)); }
    std::string lernen() { return gui_test::klick(e->_lernphase1_ed->input_handler(), -0.3f); }
    std::string fest() { return gui_test::klick(knopf(1)); }
    std::string optimieren() {
        return gui_test::klick(e->_lernfaktor_ed->input_handler(), -0.3f);
    }
    std::string einfrieren() { return gui_test::klick(knopf(2)); }
    std::string optionen() { return gui_test::klick(knopf(3)); }
    std::string start() { return gui_test::klick(knopf(4)); }
    std::string stop() { return gui_test::klick(knopf(5)); }
    std::string ende() { return gui_test::klick(knopf(6)); }
    std::string phase1(const std::string& t) {
        return gui_test::tippe(e->_lernphase1_ed->input_handler(), t);
    }
    std::string phase2(const std::string& t) {
        return gui_test::tippe(e->_lernphase2_ed->input_handler(), t);
    }
    std::string faktor(const std::string& t) {
        return gui_test::tippe(e->_lernfaktor_ed->input_handler(), t);
    }
    std::string felder() {
        return text(e->_lernphase1_ed->text()) + " " + text(e->_lernphase2_ed->text()) + " " +
               text(e->_lernfaktor_ed->text());
    }
    // The lines of the message area, the empty ones between messages left
    // out.
    std::vector<std::string> meldungen() {
        AusgabeFeld* f = dynamic_cast<AusgabeFeld*>(e->_ausgabe_feld->body());
        std::vector<std::string> z;
        for (long i = 0; f != nullptr && i < f->anzahl(); ++i) {
            if (f->zeile(i).length() > 0) {
                z.push_back(text(f->zeile(i)));
            }
        }
        return z;
    }
    bool optionen_gewaehlt() {
        return e->_lern_option_bt->state()->test(ivTelltaleState::is_chosen);
    }
    long zaehler() { return e->_zaehler; }
    unsigned aktiv() { return e->_aktiv; }
    float lern_faktor() { return e->_lern_faktor; }
    RgLernStruktur& lern_strukt() { return e->_lern_strukt; }
    NumWerteBrowser* werte() { return VlmProtokollPruefer(e->_protokoll).num(); }
    RegelBrowser* regeln() { return VlmProtokollPruefer(e->_protokoll).regeln(); }
    // The grid of the rule table and the two plots.
    Tabelle* gitter() { return dynamic_cast<RegelTabelle*>(regeln())->tabelle(); }
    const KooSystem* werte_plot() {
        return GrafWertePruefer(VlmProtokollPruefer(e->_protokoll).graf()).plot();
    }
    const KooSystem* sets_plot() {
        return LingVarPruefer(VlmProtokollPruefer(e->_protokoll).vars()).plot();
    }
    ControllerEd* e;
};

using gui_test::Zaehler;

class ControllerEdTest : public testing::Test {
protected:
    void SetUp() override {
        wagenpendel_auf_pfad();
        dir = temp_verzeichnis();
        ASSERT_TRUE(lade_wagenpendel(&wb));
        original = dump(wb.steuer_var());
        ivWidgetKit::instance()->style()->attribute("protocol", (dir + "/lauf.prot").c_str());
        ps.mit_prot_datei = 1;
        ps.werte_rep = Numerisch;
        ende = new Zaehler;
        ivResource::ref(ende);
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Velmor"), 200, 50),
            "Velmor");
    }
    void TearDown() override {
        // Deleted while shown, a field perhaps still focused: the next
        // test's window must not trip over it.
        delete ed;
        // A link a failed test left open is closed, so that its child ends.
        Anwendung leer(wb.steuer_var());
        wb.anwendung(&leer);
        // Only the plant: the harness's X server is a child as well.
        for (int pid : kinder(false)) {
            if (lies_datei("/proc/" + std::to_string(pid) + "/comm") == "wagenpendel\n") {
                waitpid(pid, nullptr, 0);
            }
        }
        delete haupt;
        ivResource::unref(ende);
        loesche_verzeichnis(dir);
    }
    void oeffnen() {
        ed = new ControllerEd(&wb, &ps, ende);
        ed->einblenden(haupt, Txt(132), Txt(133), 10, 10);
        gui_test::abarbeiten();
        leser = registrierte_leser();
    }
    // Steps that start the plant, which speaks first, and wait until it has
    // ended and its link has seen the end of the stream.
    void anlage(Treiber& t, const std::string& optionen) {
        t.dann([this, optionen] {
            setenv("WAGENPENDEL", (optionen + " -mitschrift " + dir + "/m").c_str(), 1);
            wb.anwendung()->starten(&ausgabe);
            return std::string("true");
        });
        t.dann([this] {
            return !wb.anwendung()->aktiv() && registrierte_leser() == leser ? "true" : "";
        });
    }
    std::string dump(const LingVarSatz* lvs) {
        std::string name = dir + "/dump.lv";
        {
            std::ofstream f(name.c_str());
            f << lvs;
        }
        return lies_datei(name);
    }
    std::string protokoll() { return lies_datei(dir + "/lauf.prot"); }
    // The value lines of the protocol file.
    std::vector<std::string> wertezeilen() {
        std::vector<std::string> w;
        for (const std::string& z : zeilen(protokoll())) {
            if (!z.empty() && (isdigit((unsigned char)z[0]) || z[0] == '-')) {
                w.push_back(z);
            }
        }
        return w;
    }
    // Steps the plant sent, "r" excepted.
    long gesendete_schritte() {
        long n = 0;
        for (const std::string& z : zeilen(lies_datei(dir + "/m.gesendet"))) {
            n += z != "r";
        }
        return n;
    }
    std::string fuss(long schritte) {
        return Txt(219) + std::to_string(schritte) + Txt(220);
    }
    static bool hat(const std::vector<std::string>& z, const std::string& s) {
        for (const std::string& x : z) {
            if (x == s) return true;
        }
        return false;
    }

    Wissensbank wb;
    ProtokollStruktur ps;
    MerkAusgabe ausgabe;
    ivAction* ende = nullptr;
    ivApplicationWindow* haupt = nullptr;
    ControllerEd* ed = nullptr;
    std::string dir;
    std::string original;
    int leser = 0;
};

TEST_F(ControllerEdTest, TuningLaufAntwortetJedemSchrittUndStopUebernimmtDieSets) {
    // The cart-pole rules name one input each: a list shows them, a table
    // over two inputs has no cell for them.
    ps.regel_rep = alsTafel;
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.start(); });
    // Pushed the wrong way, the pole falls now and then: "r" steps.
    anlage(t, "-schritte 100 -gegen -seed 3");
    t.dann([] { return gui_test::schnappschuss("control_ed"); });
    std::string kraft;
    int staerkste = -2;
    // The displays show the last step a frame after it.
    t.dann([&] {
        kraft = NumWertePruefer(p.werte()).ausgabe(0);
        std::vector<std::string> a = zeilen(lies_datei(dir + "/m.empfangen"));
        return !a.empty() && kraft == a.back() ? "true" : "";
    });
    t.dann([&] {
        staerkste = p.regeln()->markiert();
        return p.stop();
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    long schritte = gesendete_schritte();
    EXPECT_EQ(schritte, 100);
    EXPECT_EQ(p.zaehler(), schritte);  // answered steps; an "r" is not counted
    long neustarts = 0;
    for (const std::string& z : zeilen(lies_datei(dir + "/m.gesendet"))) {
        neustarts += z == "r";
    }
    EXPECT_GT(neustarts, 0);
    EXPECT_EQ(p.aktiv(), 0u);
    // One answer per step; the display shows the last one sent.
    std::vector<std::string> antworten = zeilen(lies_datei(dir + "/m.empfangen"));
    ASSERT_EQ((long)antworten.size(), schritte);
    EXPECT_EQ(kraft, antworten.back());
    // The rule list marks the strongest rule of the last step.
    EXPECT_GE(staerkste, 0);
    EXPECT_LT(staerkste, wb.steuer_regeln()->anzahl_regeln());
    std::vector<std::string> m = p.meldungen();
    EXPECT_TRUE(hat(m, Txt(194)));
    EXPECT_EQ(m.back(), Txt(195));

    // The file: header with the factor, a line per step, the footer.
    std::vector<std::string> z = zeilen(protokoll());
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z[0], std::string(Txt(217)) + "0.1");
    EXPECT_EQ((long)wertezeilen().size(), schritte);
    long notizen = 0;
    for (const std::string& zeile : z) {
        notizen += zeile == Txt(215);
    }
    EXPECT_EQ(notizen, neustarts);
    EXPECT_TRUE(hat(z, fuss(schritte)));
    // The tuned sets went into the knowledge base.
    std::string jetzt = dump(wb.steuer_var());
    EXPECT_NE(jetzt, original);
    EXPECT_EQ(jetzt, dump(wb.controller()->lingvarsatz()));
}

TEST_F(ControllerEdTest, RegelLernenZaehltDiePhasenHerunterUndSchreibtDieRegeln) {
    ps.regel_rep = alsTafel;
    oeffnen();
    ControllerEdPruefer p(ed);
    std::string nach_lauf;
    long zaehler = -1;
    long gelistet = -1, gelernt = -2;
    Treiber t;
    t.dann([&] { return p.lernen(); });
    t.dann([&] { return p.phase1("3"); });
    t.dann([&] { return p.phase2("2"); });
    t.dann([&] { return p.start(); });
    // Three steps of phase 1, two of phase 2, the step that ends both
    // (not counted) and one counted step.
    anlage(t, "-schritte 7 -seed 2");
    t.dann([&] {
        nach_lauf = p.felder();
        zaehler = p.zaehler();
        gelistet = RegelTafelPruefer::liste(dynamic_cast<RegelTafel*>(p.regeln()))->anzahl();
        gelernt = wb.steuer_regeln()->anzahl_regeln();
        return p.start();  // a second run ends the first
    });
    anlage(t, "-schritte 4 -seed 2");
    std::string mitten;
    t.dann([&] {
        mitten = p.felder();
        return p.stop();
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    EXPECT_EQ(nach_lauf, "3 2 0.1");
    EXPECT_EQ(zaehler, 1);
    EXPECT_EQ(gelistet, gelernt);  // the rule list shows the learned rules
    EXPECT_EQ(mitten, "0 1 0.1");
    EXPECT_EQ(p.felder(), "3 2 0.1");  // stopped while learning
    // The learned rules replaced the given ones: every input in the premise.
    const RegelBasis* rb = wb.steuer_regeln();
    ASSERT_GT(rb->anzahl_regeln(), 0);
    for (int i = 0; i < rb->anzahl_regeln(); ++i) {
        EXPECT_EQ(rb->hol_regel(i)->groesse(0), 4);
    }
    // Two start blocks and two end blocks; the reported steps of the first
    // run only (the second never left its learning phases).
    std::string text = protokoll();
    EXPECT_TRUE(hat(zeilen(text), fuss(1)));
    EXPECT_TRUE(hat(zeilen(text), fuss(0)));
    EXPECT_EQ(wertezeilen().size(), 2u);
    std::vector<std::string> m = p.meldungen();
    long gestartet = 0, gestoppt = 0;
    for (const std::string& s : m) {
        gestartet += s == Txt(194);
        gestoppt += s == Txt(195);
    }
    EXPECT_EQ(gestartet, 2);
    EXPECT_EQ(gestoppt, 2);
}

// With the default deletion criteria a long first phase deletes every
// rule. Nothing is learned: the message area says so, the knowledge base
// keeps its control rules, the rule display shows them, and the run goes
// on with them.
TEST_F(ControllerEdTest, LernenOhneErgebnisBehaeltDieRegelnUndSagtEs) {
    ps.regel_rep = alsTafel;
    auto regeln_text = [this] {
        std::string name = dir + "/regeln.rg";
        {
            std::ofstream f(name.c_str());
            f << wb.steuer_regeln();
        }
        return lies_datei(name);
    };
    const std::string vorher = regeln_text();
    oeffnen();
    ControllerEdPruefer p(ed);
    long gelistet = -1;
    Treiber t;
    t.dann([&] { return p.lernen(); });
    t.dann([&] { return p.phase1("400"); });
    t.dann([&] { return p.start(); });
    anlage(t, "-schritte 700 -seed 1");
    t.dann([&] {
        gelistet = RegelTafelPruefer::liste(dynamic_cast<RegelTafel*>(p.regeln()))->anzahl();
        return p.stop();
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    std::vector<std::string> m = p.meldungen();
    const std::string meldung =
        "Keine Regel erlernt, alle wurden geloescht; die Steuer-Regeln bleiben, wie sie waren";
    size_t stelle = 0;
    while (stelle < m.size() && m[stelle] != meldung) ++stelle;
    ASSERT_TRUE(stelle > 0 && stelle < m.size());
    EXPECT_EQ(m[stelle - 1], Txt(189));
    EXPECT_EQ(regeln_text(), vorher);
    EXPECT_EQ(gelistet, wb.steuer_regeln()->anzahl_regeln());
    EXPECT_GT(wertezeilen().size(), 100u);
}

TEST_F(ControllerEdTest, StartWaehrendDesZaehlensLiestDieFelder) {
    ps.regel_rep = keineRegeln;
    oeffnen();
    ControllerEdPruefer p(ed);
    // Typed into the step fields while a count of 3 and 2 stands at 1 and
    // 2 (null: left alone), the message of the Start that follows, and the
    // fields after one more step (null: Start refused, no step made).
    struct Fall {
        const char* phase1;
        const char* phase2;
        int text;
        const char* danach;
    };
    const Fall faelle[] = {
        {nullptr, nullptr, 194, "2 2 0.1"},  // the counts asked for, not what is left
        {"5", nullptr, 194, "4 2 0.1"},
        {nullptr, "4", 194, "2 4 0.1"},
        {"5", "4", 194, "4 4 0.1"},
        {" 7 ", "0", 194, "6 0 0.1"},
        {"drei", nullptr, 198, nullptr},
        {"", nullptr, 198, nullptr},
        {"1e12", nullptr, 198, nullptr},
        {nullptr, "x", 199, nullptr},
    };
    for (const Fall& f : faelle) {
        const std::string zeile =
            std::string(f.phase1 ? f.phase1 : "-") + "/" + (f.phase2 ? f.phase2 : "-");
        std::string zaehlt, gezeigt;
        FuzController* vorher = nullptr;
        Treiber t;
        t.dann([&] { return p.stop(); });
        t.dann([&] { return p.lernen(); });
        t.dann([&] { return p.phase1("3"); });
        t.dann([&] { return p.phase2("2"); });
        t.dann([&] { return p.start(); });
        anlage(t, "-schritte 2 -seed 2");
        t.dann([&] {
            zaehlt = p.felder();
            vorher = wb.controller();
            return f.phase1 ? p.phase1(f.phase1) : std::string("true");
        });
        t.dann([&] { return f.phase2 ? p.phase2(f.phase2) : std::string("true"); });
        t.dann([&] { return p.start(); });
        if (f.danach != nullptr) {
            anlage(t, "-schritte 1 -seed 2");
        }
        t.dann([&] {
            gezeigt = p.felder();
            return std::string("true");
        });
        ASSERT_TRUE(t.fertig()) << zeile << ": " << t.fehler();
        ASSERT_EQ(zaehlt, "1 2 0.1") << zeile;
        // Before this Start the last line was that of the Start that began
        // the count: a refusal is a new last line.
        EXPECT_EQ(p.meldungen().back(), Txt(f.text)) << zeile;
        if (f.danach != nullptr) {
            EXPECT_EQ(gezeigt, f.danach) << zeile;
            EXPECT_NE(wb.controller(), vorher) << zeile;
        } else {
            // Refused: the run counting down goes on as it was.
            EXPECT_EQ(wb.controller(), vorher) << zeile;
            EXPECT_EQ(p.aktiv(), 1u) << zeile;
        }
    }
}

TEST_F(ControllerEdTest, VerweigertUnlesbareAngabenMitIhrenMeldungen) {
    oeffnen();
    ControllerEdPruefer p(ed);
    std::vector<std::vector<std::string>> meldungen;
    std::vector<FuzController*> controller;
    auto merken = [&] {
        meldungen.push_back(p.meldungen());
        controller.push_back(wb.controller());
    };
    Treiber t;
    t.dann([&] { return p.stop(); });               // no run: nothing
    t.dann([&] { return p.faktor("0.5"); });        // no controller yet: nothing
    t.dann([&] { merken(); return p.lernen(); });  // 0
    t.dann([&] { return p.phase1("drei"); });
    t.dann([&] { return p.start(); });
    t.dann([&] { merken(); return p.phase1("3"); });  // 1
    t.dann([&] { return p.phase2("x"); });
    t.dann([&] { return p.start(); });
    t.dann([&] { merken(); return p.gegeben(); });  // 2
    t.dann([&] { return p.start(); });
    t.dann([&] { merken(); return p.faktor("1.5"); });  // 3
    std::string nach_fehler;
    t.dann([&] {
        merken();
        nach_fehler = p.felder();
        return p.faktor("abc");
    });  // 4
    t.dann([&] { merken(); return p.faktor("0.5"); });  // 5
    t.dann([&] { merken(); return p.stop(); });         // 6
    t.dann([&] { merken(); return p.stop(); });         // 7
    t.dann([&] { merken(); return std::string("true"); });  // 8
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(meldungen.size(), 9u);

    EXPECT_TRUE(meldungen[0].empty());
    EXPECT_EQ(controller[0], nullptr);
    EXPECT_EQ(meldungen[1].back(), Txt(198));
    EXPECT_EQ(meldungen[1][meldungen[1].size() - 2], Txt(190));
    EXPECT_EQ(controller[1], nullptr);
    EXPECT_EQ(meldungen[2].back(), Txt(199));
    EXPECT_EQ(controller[2], nullptr);
    // Start with given rules takes the factor last accepted, not the text.
    EXPECT_TRUE(hat(meldungen[3], Txt(194)));
    ASSERT_NE(controller[3], nullptr);
    EXPECT_EQ(zeilen(protokoll()).at(0), std::string(Txt(217)) + "0.1");
    for (int i : {4, 5}) {
        std::vector<std::string> neu(meldungen[i].begin() + meldungen[i - 1].size(),
                                     meldungen[i].end());
        EXPECT_TRUE(hat(neu, Txt(180))) << i;
    }
    EXPECT_EQ(nach_fehler, "3 x 0.1");  // the factor last accepted again
    EXPECT_EQ(meldungen[6].size(), meldungen[5].size());  // 0.5 accepted
    EXPECT_FLOAT_EQ(p.lern_faktor(), 0.5f);
    EXPECT_TRUE(hat(std::vector<std::string>(meldungen[7].begin() + meldungen[6].size(),
                                             meldungen[7].end()),
                    Txt(195)));
    EXPECT_EQ(meldungen[8].size(), meldungen[7].size());  // a second Stop: nothing
}

TEST_F(ControllerEdTest, LernenAufZuGrossemNetzWirdVerweigert) {
    // 33 sets on each of the four inputs: 33^4 * 3 combinations.
    for (int i = 0; i < 4; ++i) {
        LingVar* lv = wb.steuer_var_ref()->hol_lingvar(0, i);
        for (int j = 0; j < 30; ++j) {
            FuzzySet fs(("z" + std::to_string(j)).c_str());
            fs.add_intervall(lv->min(), 0, lv->max(), 1, 1, 1);
            ASSERT_TRUE(lv->add_fuzzyset(&fs));
        }
    }
    ASSERT_LT(anz_kombinationen(wb.steuer_var()), 0);
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.lernen(); });
    t.dann([&] { return p.start(); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(wb.controller(), nullptr);
    EXPECT_EQ(p.aktiv(), 0u);
    std::vector<std::string> m = p.meldungen();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], Txt(190));
    EXPECT_NE(m.back().find("1048576"), std::string::npos) << m.back();
    EXPECT_FALSE(hat(m, Txt(194)));
}

TEST_F(ControllerEdTest, LesefehlerTrenntDieVerbindungStopSchreibtDasEnde) {
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.start(); });
    t.dann([&] {
        setenv("WAGENPENDEL", "-fehler muell -nach 3", 1);
        wb.anwendung()->starten(&ausgabe);
        return std::string("true");
    });
    // The plant waits for an answer to its rubbish, which never comes.
    t.dann([&] { return hat(p.meldungen(), Txt(157)) ? "true" : ""; });
    t.dann([&] { return p.stop(); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    std::vector<std::string> m = p.meldungen();
    EXPECT_TRUE(hat(m, Txt(189)));
    EXPECT_TRUE(hat(m, Txt(157)));
    EXPECT_TRUE(hat(m, Txt(195)));
    EXPECT_TRUE(hat(zeilen(protokoll()), fuss(3)));
    EXPECT_EQ(dump(wb.steuer_var()), dump(wb.controller()->lingvarsatz()));
}

TEST_F(ControllerEdTest, StartBeiInkonsistenterWissensbankLaesstDenAltenRegler) {
    oeffnen();
    ControllerEdPruefer p(ed);
    FuzController* alt = nullptr;
    size_t vorher = 0;
    Treiber t;
    t.dann([&] { return p.start(); });
    t.dann([&] {
        alt = wb.controller();
        vorher = p.meldungen().size();
        LingVarSatz leer;
        wb.fehler_var(&leer);
        return p.start();
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_NE(alt, nullptr);
    EXPECT_EQ(wb.controller(), alt);
    std::vector<std::string> m = p.meldungen();
    EXPECT_GT(m.size(), vorher);
    EXPECT_TRUE(hat(m, Txt(190)));
    EXPECT_EQ(p.aktiv(), 1u);  // the first run goes on
}

TEST_F(ControllerEdTest, EingefrorenBleibenDieAnzeigenDieDateiBekommtJedenSchritt) {
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.einfrieren(); });
    t.dann([&] { return p.start(); });
    anlage(t, "-schritte 10");
    t.dann([&] { return p.stop(); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(NumWertePruefer(p.werte()).fehler(), "");
    EXPECT_EQ(wertezeilen().size(), 10u);
}

namespace {

// A rectangle of the screen, in pixels from its top-left corner.
struct Bereich {
    int x, y, breite, hoehe;
};

bool bereich(ivCanvas* c, const ivAllocation& a, Bereich& b) {
    if (!gui_test::bildschirm_punkt(c, a, 0, 1, b.x, b.y)) {
        return false;
    }
    gui_test::pixel_groesse(a, b.breite, b.hoehe);
    return true;
}

// The whole screen as another process saw it (a binary PPM file), as the
// user does: while the window's loop goes on.
class Bildschirm {
public:
    bool lesen(const std::string& datei) {
        std::ifstream f(datei.c_str(), std::ios::binary);
        std::string art;
        int max = 0;
        f >> art >> _breite >> _hoehe >> max;
        f.get();
        if (!f || art != "P6" || max != 255 || _breite <= 0 || _hoehe <= 0) {
            return false;
        }
        _rgb.resize((size_t)_breite * _hoehe * 3);
        return (bool)f.read((char*)_rgb.data(), (std::streamsize)_rgb.size());
    }
    // Whether a rectangle shows ink (a dark pixel).
    bool tinte(const Bereich& b) const {
        for (int y = std::max(b.y, 0); y < std::min(b.y + b.hoehe, _hoehe); ++y) {
            for (int x = std::max(b.x, 0); x < std::min(b.x + b.breite, _breite); ++x) {
                const unsigned char* p = &_rgb[((size_t)y * _breite + x) * 3];
                if (p[0] + p[1] + p[2] < 3 * 128) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    int _breite = 0, _hoehe = 0;
    std::vector<unsigned char> _rgb;
};

}  // namespace

// Whether the window shows its displays whole while a run goes on: from
// its start with the given rules, and once the rules of a learning run
// replace them.
class ControllerEdBildTest : public ControllerEdTest,
                             public testing::WithParamInterface<bool> {};

TEST_P(ControllerEdBildTest, FensterIstGanzGezeichnetSolangeDerLaufGeht) {
    const bool lernen = GetParam();
    ps.regel_rep = alsTabelle;
    ps.werte_rep = Grafisch;
    oeffnen();
    ControllerEdPruefer p(ed);
    std::vector<Bereich> bereiche;  // the grid and the two plots
    std::vector<long> schritte;
    const int bilder = 5;
    Treiber t;
    if (lernen) {
        t.dann([&] { return p.lernen(); });
        t.dann([&] { return p.phase1("50"); });
        t.dann([&] { return p.phase2("50"); });
    }
    t.dann([&] { return p.start(); });
    // The plant runs until its link is closed.
    t.dann([&] {
        unsetenv("WAGENPENDEL");
        wb.anwendung()->starten(&ausgabe);
        return std::string("true");
    });
    // Steps are counted once the rules are learned.
    t.dann([&] { return p.zaehler() > 0 ? "true" : ""; });
    for (int i = 0; i < bilder; ++i) {
        t.dann([&, i]() -> std::string {
            if (i == 0) {
                Bereich b;
                if (!bereich(p.gitter()->canvas(), p.gitter()->allocation(), b)) return "";
                bereiche.push_back(b);
                for (const KooSystem* plot : {p.werte_plot(), p.sets_plot()}) {
                    if (!bereich(KooPruefer::canvas(plot), KooPruefer::allocation(plot), b)) {
                        return "";
                    }
                    bereiche.push_back(b);
                }
            }
            schritte.push_back(p.zaehler());
            // Taken by another process while the loop goes on, as the user
            // sees the screen.
            return "import -window root -depth 8 ppm:" + dir + "/bild" + std::to_string(i) +
                   ".ppm";
        });
    }
    t.dann([&] {
        schritte.push_back(p.zaehler());
        return p.stop();
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(bereiche.size(), 3u);
    if (lernen) {
        EXPECT_GT(wb.steuer_regeln()->anzahl_regeln(), 0);
    }
    for (int i = 0; i < bilder; ++i) {
        EXPECT_LT(schritte[i], schritte[i + 1]) << i;  // the run went on meanwhile
        Bildschirm bild;
        ASSERT_TRUE(bild.lesen(dir + "/bild" + std::to_string(i) + ".ppm")) << i;
        for (size_t k = 0; k < bereiche.size(); ++k) {
            EXPECT_TRUE(bild.tinte(bereiche[k])) << "picture " << i << ", part " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regeln, ControllerEdBildTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "gelernt" : "gegeben");
                         });

TEST_F(ControllerEdTest, NachDemLaufZeigenDieAnzeigenDenLetztenSchritt) {
    ps.regel_rep = alsTafel;
    oeffnen();
    ControllerEdPruefer p(ed);
    NumWertePruefer num(p.werte());
    auto gezeigt = [&] {
        return num.eingabe(0) + "\t" + num.eingabe(1) + "\t" + num.eingabe(2) + "\t" +
               num.eingabe(3) + "\t" + num.ausgabe(0) + "\t" + num.fehler();
    };
    std::string zuletzt;
    Treiber t;
    t.dann([&] { return p.start(); });
    anlage(t, "-schritte 500 -gegen -seed 3");
    t.dann([&] { return p.stop(); });
    // The displays are drawn a frame after the last step.
    t.dann([&] {
        zuletzt = wertezeilen().back();
        return gezeigt() == zuletzt ? "true" : "";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler() << "\nshown: " << gezeigt() << "\nlast: " << zuletzt;
    EXPECT_EQ((long)wertezeilen().size(), gesendete_schritte());
    EXPECT_GE(p.regeln()->markiert(), 0);
}

struct LernEdPruefer {
    static ivButton* fuz_box(LernEd* d) { return d->_fuz_opt_bt; }
};

namespace {

struct Versatz {
    int x, y;
};

// Where the training box and "Ende" sit in a learning options dialog, in
// pixels from its top-left corner: measured on a dialog of the test's own,
// since the window builds its dialogs where the test cannot reach them.
std::vector<Versatz> lern_ed_versatz(ivWindow* fuer) {
    LernEd* d = new LernEd(ivWidgetKit::instance()->style());
    ivResource::ref(d);
    std::vector<Versatz> v;
    Treiber t;
    t.bei_fehler([d] { d->dismiss(0); });
    t.dann([&]() -> std::string {
        int x0, y0, x, y;
        if (!gui_test::bildschirm_punkt(d, 0, 1, x0, y0)) return "";
        for (ivButton* b : {LernEdPruefer::fuz_box(d), gui_test::DialogKnoepfe<LernEd>(d).knopf(2)}) {
            if (!gui_test::bildschirm_punkt(b, 0.5f, 0.5f, x, y)) return "";
            v.push_back(Versatz{x - x0, y - y0});
        }
        return gui_test::DialogKnoepfe<LernEd>(d).abbruch();
    });
    t.starten();
    d->einblenden(fuer, nullptr);
    EXPECT_TRUE(t.fertig()) << t.fehler();
    ivResource::unref(d);
    return v;
}

}  // namespace

TEST_F(ControllerEdTest, LernOptionenKommenJedesMalInEinemNeuenDialog) {
    std::vector<Versatz> versatz = lern_ed_versatz(haupt);
    ASSERT_EQ(versatz.size(), 2u);
    oeffnen();
    ControllerEdPruefer p(ed);
    RgLernStruktur vorher = p.lern_strukt();
    std::vector<bool> gewaehlt;
    // The dialog the box opened is the one visible top-level window besides
    // the two of the test.
    auto im_dialog = [&](const std::string& befehl) {
        gewaehlt.push_back(p.optionen_gewaehlt());
        return "for w in $(xdotool search --maxdepth 1 --onlyvisible --name ''); do "
               "[ $w = " + std::to_string(gui_test::x_id(haupt)) + " ] || [ $w = " +
               std::to_string(gui_test::x_id(ed->window())) + " ] || { " + befehl +
               "; }; done";
    };
    auto klick = [](const Versatz& v) {
        return "eval $(xdotool getwindowgeometry --shell $w) && xdotool mousemove $((X + " +
               std::to_string(v.x) + ")) $((Y + " + std::to_string(v.y) + ")) click 1";
    };
    Treiber t;
    // Closed through the window manager: cancelled.
    t.dann([&] { return p.optionen(); });
    t.dann([&] { return im_dialog(VLM_WM_SCHLIESSEN " $w"); });
    // A new dialog: the training box ticked, then "Ende".
    t.dann([&] { return p.optionen(); });
    t.dann([&] { return im_dialog(klick(versatz[0]) + " && " + klick(versatz[1])); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(gewaehlt, (std::vector<bool>{false, false}));
    EXPECT_FALSE(p.optionen_gewaehlt());
    EXPECT_EQ(vorher.fuz_trainieren, 0u);
    EXPECT_EQ(p.lern_strukt().fuz_trainieren, 1u);
    EXPECT_EQ(p.lern_strukt().prozent, vorher.prozent);
    EXPECT_EQ(p.lern_strukt().schritte_phase1, vorher.schritte_phase1);
}

TEST_F(ControllerEdTest, EndeStopptDenLaufUndMeldetSichBeimHauptfenster) {
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.start(); });
    t.dann([&] { return p.ende(); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(static_cast<Zaehler*>(ende)->anzahl, 1);
    EXPECT_EQ(p.aktiv(), 0u);
    EXPECT_EQ(p.meldungen().back(), Txt(195));
    EXPECT_TRUE(hat(zeilen(protokoll()), fuss(0)));
}

namespace {

// Closes the window from its own "Ende", as the main window does.
class Schliesser : public ivAction {
public:
    explicit Schliesser(ControllerEd** ed) : _ed(ed) {}
    void execute() override {
        (*_ed)->ausblenden();
        delete *_ed;
        *_ed = nullptr;
    }

private:
    ControllerEd** _ed;
};

}  // namespace

TEST_F(ControllerEdTest, EndeDarfDasFensterSchliessen) {
    ivResource::unref(ende);
    ende = new Schliesser(&ed);
    ivResource::ref(ende);
    oeffnen();
    ControllerEdPruefer p(ed);
    Treiber t;
    t.dann([&] { return p.start(); });
    t.dann([&] { return p.ende(); });
    t.dann([&] { return std::string("true"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(ed, nullptr);
    EXPECT_TRUE(hat(zeilen(protokoll()), fuss(0)));
}

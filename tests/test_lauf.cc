// Whole runs without a window: the knowledge base from data/, the plant
// started by name, the controllers answering it through the dispatcher,
// and the protocol file they leave.
#include "tests/hilfe.h"
#include "tests/fahrer.h"
#include "model/datei.h"

#include <InterViews/style.h>
#undef true
#undef false
#undef Message

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

const char* const spalten =
    "position\tgeschwindigkeit\twinkel\twinkelgeschw\tkraft\tfehler\n";

long zaehle(const std::vector<Fahrer::Schritt>& schritte, bool neustart) {
    long n = 0;
    for (const Fahrer::Schritt& s : schritte) n += s.neustart == neustart;
    return n;
}

}  // namespace

class LaufTest : public ::testing::Test {
protected:
    LaufTest() : fahrer(&wb, &prot, nullptr, &ausgabe) {}

    void SetUp() override {
        wagenpendel_auf_pfad();
        dir = temp_verzeichnis();
        ASSERT_TRUE(lade_wagenpendel(&wb));

        ivStyle* stil = new ivStyle;
        Resource::ref(stil);
        stil->attribute("protocol", (dir + "/protocol.vlm").c_str());
        datei.reset(new DateiProtokoll(wb.steuer_var(), stil));
        Resource::unref(stil);
        prot = MerkProtokoll(datei.get());
        fahrer = Fahrer(&wb, &prot, datei.get(), &ausgabe);
    }

    void TearDown() override {
        // A link a failed test left open is closed, so that its child ends.
        Anwendung leer(wb.steuer_var());
        wb.anwendung(&leer);
        for (int pid : kinder(false)) waitpid(pid, nullptr, 0);
        datei.reset();
        loesche_verzeichnis(dir);
    }

    // Starts the controller first and then the plant, which speaks first.
    void lauf(const std::string& optionen) {
        setenv("WAGENPENDEL", (optionen + " -mitschrift " + dir + "/m").c_str(), 1);
        fahrer.start();
        ASSERT_EQ(fahrer.aktiv, 1u);
        wb.anwendung()->starten(&ausgabe);
    }

    void bis_zum_ende() {
        ASSERT_TRUE(pumpe([&] {
            return !wb.anwendung()->aktiv() && registrierte_leser() == 0;
        }));
    }

    // Stops the run and closes the protocol file.
    std::string protokoll() {
        fahrer.stop();
        datei.reset();
        return lies_datei(dir + "/protocol.vlm");
    }

    void austausch_byte_genau() {
        EXPECT_EQ(lies_datei(dir + "/m.gesendet"), gesendet_erwartet(fahrer.schritte));
        EXPECT_EQ(lies_datei(dir + "/m.empfangen"), empfangen_erwartet(fahrer.schritte));
    }

    // Header, one value line per reported step and a note per failure, and
    // the footer with the step count and the sets after the run.
    void pruefe_protokoll(const std::string& text, long schritte) {
        std::vector<std::string> z = zeilen(text);
        ASSERT_GT(z.size(), 3u);
        EXPECT_EQ(z[0], std::string(Txt(217)) + "0.1");
        EXPECT_EQ(z[1], Txt(218));
        EXPECT_EQ(z[2], "\tposition :");
        size_t kopf = text.find(spalten);
        ASSERT_NE(kopf, std::string::npos);
        size_t fuss = text.find(Txt(219), kopf);
        ASSERT_NE(fuss, std::string::npos);
        kopf += std::strlen(spalten);
        EXPECT_EQ(text.substr(kopf, fuss - kopf), prot.koerper);
        std::vector<std::string> ende = zeilen(text.substr(fuss));
        ASSERT_GT(ende.size(), 2u);
        EXPECT_EQ(ende[0], Txt(219) + std::to_string(schritte) + Txt(220));
        EXPECT_EQ(ende[1], Txt(218));
        EXPECT_EQ(ende[2], "\tposition :");
    }

    MerkAusgabe ausgabe;
    std::string dir;
    std::unique_ptr<DateiProtokoll> datei;
    MerkProtokoll prot{nullptr};
    Fahrer fahrer;
    Wissensbank wb;
};

// The shipped knowledge base keeps the pole up.
TEST_F(LaufTest, WissensbankBalanciertDasPendel) {
    fahrer.fuz_optimieren = 0;
    fahrer.mitschreiben = false;
    lauf("-schritte 3000 -seed 5");
    bis_zum_ende();
    EXPECT_EQ(prot.fehlschlaege, 0);
    EXPECT_EQ(fahrer.zaehler, 3000);
}

TEST_F(LaufTest, TuningLaufMitFehlschlaegen) {
    lauf("-schritte 300 -gegen -seed 3");
    bis_zum_ende();
    austausch_byte_genau();

    long neustarts = zaehle(fahrer.schritte, true);
    EXPECT_GT(neustarts, 2);
    EXPECT_EQ(prot.fehlschlaege, neustarts);
    EXPECT_EQ(fahrer.zaehler, 300);
    // The first step and every step after an "r" are not tuned; the
    // others are.
    long getunt = 0;
    for (size_t i = 0; i < fahrer.schritte.size(); ++i) {
        if (i == 0 || fahrer.schritte[i - 1].neustart) {
            EXPECT_FALSE(fahrer.schritte[i].getunt) << "step " << i;
        }
        getunt += fahrer.schritte[i].getunt;
    }
    EXPECT_GT(getunt, 100);

    std::string text = protokoll();
    pruefe_protokoll(text, 300);
    // Stop took the tuned sets into the knowledge base: the footer's dump
    // differs from the header's.
    std::string marke = std::string(Txt(218)) + "\n";
    size_t kopf = text.find(marke) + marke.size();
    std::string kopf_sets = text.substr(kopf, text.find(spalten) - kopf);
    std::string fuss_sets = text.substr(text.rfind(marke) + marke.size());
    EXPECT_NE(kopf_sets, fuss_sets);
    EXPECT_EQ(ausgabe.nachrichten.back().text, Txt(195));
}

TEST_F(LaufTest, RegelLernenSchreibtDieSteuerRegeln) {
    fahrer.regeln_lernen = 1;
    fahrer.lern_strukt.schritte_phase1 = 100;
    fahrer.lern_strukt.schritte_phase2 = 100;
    lauf("-schritte 400 -seed 2");
    bis_zum_ende();
    austausch_byte_genau();

    // The learned rules replaced the given ones in the knowledge base: one
    // rule per surviving premise, every input and the output named.
    const RegelBasis* rb = wb.steuer_regeln();
    ASSERT_GT(rb->anzahl_regeln(), 0);
    EXPECT_LE(rb->anzahl_regeln(), 81);
    std::set<std::string> praemissen;
    for (int i = 0; i < rb->anzahl_regeln(); ++i) {
        Regel* r = rb->hol_regel(i);
        ASSERT_EQ(r->groesse(0), 4);
        ASSERT_EQ(r->groesse(1), 1);
        std::string p;
        for (int k = 0; k < 4; ++k) p += text(r->bedingung(0, k)->fuzzyset()) + ",";
        praemissen.insert(p);
        EXPECT_EQ(text(r->bedingung(1, 0)->lingvar()), "kraft");
    }
    EXPECT_EQ((int)praemissen.size(), rb->anzahl_regeln());
    EXPECT_TRUE(wb.steuer_regeln_ok(nullptr));
    // Nothing to show while learning, then the learned base.
    ASSERT_EQ(prot.regeln.size(), 2u);
    EXPECT_EQ(prot.regeln[0], nullptr);
    EXPECT_EQ(prot.regeln[1], wb.steuer_regeln());

    // No value lines during the 200 learning steps, then one per step;
    // the step that ends the phases is reported but not counted.
    long zeilen_im_koerper = 0;
    for (const std::string& z : zeilen(prot.koerper)) {
        zeilen_im_koerper += !z.empty() && z != Txt(215);
    }
    EXPECT_EQ(zeilen_im_koerper, 200);
    EXPECT_EQ(fahrer.zaehler, 199);
    EXPECT_EQ(fahrer.merk_anzahl1, -1);
    EXPECT_EQ(fahrer.merk_anzahl2, -1);
    pruefe_protokoll(protokoll(), 199);
}

// The program started before the controller: its first step waits for
// Start and is the first of the protocol file's steps, after the header.
TEST_F(LaufTest, ProgrammVorDemReglerGestartet) {
    setenv("WAGENPENDEL", ("-schritte 30 -gegen -mitschrift " + dir + "/m").c_str(), 1);
    wb.anwendung()->starten(&ausgabe);
    ASSERT_TRUE(pumpe([&] { return !zeilen(lies_datei(dir + "/m.gesendet")).empty(); }));
    pumpe([] { return false; }, 1);
    fahrer.start();
    ASSERT_EQ(fahrer.aktiv, 1u);
    bis_zum_ende();
    austausch_byte_genau();
    EXPECT_EQ(fahrer.zaehler, 30);
    pruefe_protokoll(protokoll(), 30);
}

// With the default deletion criteria a long first phase deletes every
// node. Nothing is learned: the knowledge base keeps its control rules,
// the displays are given them, and the run goes on with them, every step
// answered and reported.
TEST_F(LaufTest, RegelLernenOhneErgebnisBehaeltDieSteuerRegeln) {
    const std::string vorher = dir + "/vorher.rg", nachher = dir + "/nachher.rg";
    {
        std::ofstream f(vorher.c_str());
        f << wb.steuer_regeln();
    }
    fahrer.regeln_lernen = 1;
    fahrer.lern_strukt.schritte_phase1 = 400;
    lauf("-schritte 700 -seed 1");
    bis_zum_ende();
    austausch_byte_genau();

    RgLrnNeuroFuzCtrl* lerner = dynamic_cast<RgLrnNeuroFuzCtrl*>(wb.controller());
    ASSERT_NE(lerner, nullptr);
    EXPECT_TRUE(lerner->ohne_ergebnis());
    {
        std::ofstream f(nachher.c_str());
        f << wb.steuer_regeln();
    }
    EXPECT_EQ(lies_datei(nachher), lies_datei(vorher));
    ASSERT_EQ(prot.regeln.size(), 2u);
    EXPECT_EQ(prot.regeln[1], wb.steuer_regeln());

    long zeilen_im_koerper = 0;
    for (const std::string& z : zeilen(prot.koerper)) {
        zeilen_im_koerper += !z.empty() && z != Txt(215);
    }
    EXPECT_GT(fahrer.zaehler, 100);
    EXPECT_EQ(zeilen_im_koerper, fahrer.zaehler + 1);
    long bewegt = 0;
    for (size_t i = 500; i < fahrer.schritte.size(); ++i) {
        bewegt += !fahrer.schritte[i].neustart && fahrer.schritte[i].steuer[0] != 0;
    }
    EXPECT_GT(bewegt, 100);
    pruefe_protokoll(protokoll(), fahrer.zaehler);
}

struct Stoerung {
    const char* optionen;
    bool warnung;  // the run is detached with text 157
};

class StoerungTest : public LaufTest,
                     public ::testing::WithParamInterface<Stoerung> {};

// Bad input from the process: the run ends cleanly, the protocol file is
// whole, and a new run works.
TEST_P(StoerungTest, ProtokollBleibtHeilUndNeuerLaufGeht) {
    lauf(std::string("-nach 40 -fehler ") + GetParam().optionen);
    ASSERT_TRUE(pumpe([&] {
        return registrierte_leser() == 0 || fahrer.fehler_aufrufe > 0;
    }));
    EXPECT_EQ(fahrer.zaehler, 40);
    EXPECT_EQ(fahrer.fehler_aufrufe, GetParam().warnung ? 1 : 0);
    bool gewarnt = false;
    for (const MerkAusgabe::Nachricht& n : ausgabe.nachrichten) {
        gewarnt |= n.typ == Warnung && n.text == Txt(157);
    }
    EXPECT_EQ(gewarnt, GetParam().warnung);

    fahrer.stop();
    std::string text = lies_datei(dir + "/protocol.vlm");
    // A new definition closes a link that is still open; the child ends.
    Anwendung neu(*wb.anwendung());
    wb.anwendung(&neu);
    ASSERT_TRUE(pumpe([&] { return !wb.anwendung()->aktiv(); }));

    prot.koerper.clear();
    fahrer.schritte.clear();
    lauf("-schritte 20");
    bis_zum_ende();
    EXPECT_EQ(fahrer.zaehler, 20);
    austausch_byte_genau();
    text = protokoll();
    // The second block follows the first.
    EXPECT_EQ(text.find(Txt(219)) < text.rfind(Txt(217)), true);
    EXPECT_NE(text.find(Txt(219) + std::string("40") + Txt(220)), std::string::npos);
    pruefe_protokoll(text.substr(text.rfind(Txt(217))), 20);
}

INSTANTIATE_TEST_SUITE_P(Prozesse, StoerungTest,
                         ::testing::Values(Stoerung{"muell", true},
                                           Stoerung{"r_mitten", true},
                                           Stoerung{"halb_stirbt", true},
                                           Stoerung{"stirbt", false},
                                           Stoerung{"schliesst -warte 50", false}));

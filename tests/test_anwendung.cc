// The application link against the real plant program, started by name
// from PATH and driven through the toolkit's dispatcher.
#include "tests/hilfe.h"
#include "tests/fahrer.h"
#include "runtime/anwendung.h"
#include "model/datei.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const char* const eingaben[4] = {"position", "geschwindigkeit", "winkel",
                                 "winkelgeschw"};

}  // namespace

class Antworter;
declareActionCallback(Antworter)

// Answers each step with the next of a list of values, or a value made
// from the step number; an unreadable step unlinks, as the window does.
class Antworter {
public:
    explicit Antworter(Anwendung* a) : _a(a) {}

    void verbinde() {
        _a->link(new ActionCallback(Antworter)(this, &Antworter::ok),
                 new ActionCallback(Antworter)(this, &Antworter::nook));
    }

    void ok() {
        float* m = _a->messwerte();
        if (m == nullptr) {
            schritte.push_back(Fahrer::Schritt{true, {}, {}, false});
            return;
        }
        float u = werte.empty() ? 0.125f * (float)(_k % 7) - 0.375f
                                : werte[_k % werte.size()];
        ++_k;
        schritte.push_back(Fahrer::Schritt{false, std::vector<float>(m, m + 4), {u}, false});
        _a->steuerwerte(&schritte.back().steuer[0]);
        if (antworten() == bis) {
            _a->unlink();
        }
    }

    void nook() {
        ++fehler;
        _a->unlink();
    }

    long antworten() const {
        long n = 0;
        for (const Fahrer::Schritt& s : schritte) n += !s.neustart;
        return n;
    }

    std::vector<Fahrer::Schritt> schritte;
    std::vector<float> werte;
    long fehler = 0;
    long bis = -1;  // unlinks after this many answers, as Stop does

private:
    Anwendung* _a;
    size_t _k = 0;
};

implementActionCallback(Antworter)

class AnwendungTest : public ::testing::Test {
protected:
    void SetUp() override {
        wagenpendel_auf_pfad();
        _dir = temp_verzeichnis();
        std::ifstream f(VLM_DATA_DIR "/wagenpendel.lv");
        f >> &_satz;
        ASSERT_FALSE(f.fail());
        ASSERT_EQ(_satz.anz_lingvars(0), 4);
        unsetenv("WAGENPENDEL");
    }

    void TearDown() override {
        // Children whose link a test dropped end at their end of file.
        for (int pid : kinder(false)) {
            waitpid(pid, nullptr, 0);
        }
        loesche_verzeichnis(_dir);
    }

    std::unique_ptr<Anwendung> definiere(const char* name = "wagenpendel") {
        std::unique_ptr<Anwendung> a(new Anwendung(&_satz));
        a->name(name);
        for (const char* e : eingaben) a->var(0, e);
        a->var(1, "kraft");
        return a;
    }

    // The plant's options, with a transcript of both directions.
    void anlage(const std::string& optionen) {
        setenv("WAGENPENDEL", (optionen + " -mitschrift " + _dir + "/m").c_str(), 1);
    }
    std::string gesendet() const { return lies_datei(_dir + "/m.gesendet"); }
    std::string empfangen() const { return lies_datei(_dir + "/m.empfangen"); }

    // Until the child has ended and its end of file has closed the link.
    void bis_zum_ende(Anwendung* a, double* laengste = nullptr) {
        ASSERT_TRUE(pumpe([&] { return !a->aktiv() && registrierte_leser() == 0; }, 3000,
                          laengste));
    }

    LingVarSatz _satz;
    std::string _dir;
};

struct Austausch {
    const char* optionen;
    bool zeilen;
    const char* zeilenende;  // what the plant writes before each line feed
};

class AustauschTest : public AnwendungTest,
                      public ::testing::WithParamInterface<Austausch> {};

// Every byte the plant sent is a value the workbench took, every byte it
// received a control value the workbench sent, in lock step.
TEST_P(AustauschTest, BeideSeitenByteGenau) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage(std::string("-schritte 60 ") + GetParam().optionen);
    MerkAusgabe ausgabe;
    a->starten(&ausgabe);
    EXPECT_TRUE(ausgabe.nachrichten.empty());
    bis_zum_ende(a.get());

    EXPECT_EQ(antworter.antworten(), 60);
    EXPECT_EQ(antworter.fehler, 0);
    std::string erwartet;
    for (char c : gesendet_erwartet(antworter.schritte)) {
        if (c == ' ' && GetParam().zeilen) c = '\n';
        if (c == '\n') erwartet += GetParam().zeilenende;
        erwartet += c;
    }
    EXPECT_EQ(gesendet(), erwartet);
    EXPECT_EQ(empfangen(), empfangen_erwartet(antworter.schritte));
    EXPECT_TRUE(kinder(true).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formen, AustauschTest,
    ::testing::Values(Austausch{"", false, ""}, Austausch{"-zeilen", true, ""},
                      Austausch{"-fehler stueckweise -nach 2", false, ""},
                      Austausch{"-gegen -seed 7", false, ""},
                      // White space before a restart, before a value and at
                      // the end of file.
                      Austausch{"-gegen -seed 7 -zeilenende crlf", false, "\r"},
                      Austausch{"-gegen -seed 7 -zeilenende blank", false, " "},
                      Austausch{"-gegen -seed 7 -zeilen -zeilenende tab", true, "\t"}));

TEST_F(AnwendungTest, NeustartOhneAntwortUndNaechsterWertSofort) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage("-schritte 200 -gegen");
    a->starten(nullptr);
    bis_zum_ende(a.get());
    long neustarts = 0;
    for (const Fahrer::Schritt& s : antworter.schritte) neustarts += s.neustart;
    EXPECT_GT(neustarts, 2);
    EXPECT_EQ(antworter.antworten(), 200);
    EXPECT_EQ(zeilen(empfangen()).size(), 200u);
    EXPECT_EQ(gesendet(), gesendet_erwartet(antworter.schritte));
}

// Empty lines before an "r" are skipped; the next values follow at once.
TEST_F(AnwendungTest, NeustartNachLeerzeilen) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage("-schritte 10 -nach 5 -fehler leer_r");
    a->starten(nullptr);
    bis_zum_ende(a.get());
    ASSERT_EQ(antworter.schritte.size(), 11u);
    EXPECT_TRUE(antworter.schritte[5].neustart);
    EXPECT_EQ(antworter.antworten(), 10);
    EXPECT_EQ(antworter.fehler, 0);
}

TEST_F(AnwendungTest, WerteNachDerEingabeReihenfolge) {
    std::unique_ptr<Anwendung> a(new Anwendung(&_satz));
    a->name("wagenpendel");
    for (int i = 3; i >= 0; --i) a->var(0, eingaben[i]);
    a->var(1, "kraft");
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage("-schritte 5");
    a->starten(nullptr);
    bis_zum_ende(a.get());
    std::vector<std::string> z = zeilen(gesendet());
    ASSERT_EQ(z.size(), 5u);
    ASSERT_EQ(antworter.schritte.size(), 5u);
    for (size_t k = 0; k < z.size(); ++k) {
        std::istringstream s(z[k]);
        std::string wort;
        for (int j = 0; j < 4; ++j) {
            s >> wort;
            EXPECT_EQ(antworter.schritte[k].mess[3 - j], std::strtof(wort.c_str(), nullptr));
        }
    }
}

TEST_F(AnwendungTest, SteuerwerteMitSechsStellen) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.werte = {0.0000001f, 123456789.0f, 0.5f};
    antworter.verbinde();
    anlage("-schritte 3");
    a->starten(nullptr);
    bis_zum_ende(a.get());
    EXPECT_EQ(empfangen(), "1e-07\n1.23457e+08\n0.5\n");
}

class WartenTest : public AnwendungTest, public ::testing::WithParamInterface<long> {};

// A step that arrives while nothing is linked (the program started before
// Start, or after Stop) waits in the link and is answered once a
// controller is linked, exactly once.
TEST_P(WartenTest, SchrittWartetAufDenRegler) {
    const long vorher = GetParam();
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.bis = vorher;
    if (vorher > 0) antworter.verbinde();
    anlage("-schritte 8");
    a->starten(nullptr);
    // The step is in the socket once the plant's transcript shows it; the
    // dispatcher then takes it in before it idles.
    ASSERT_TRUE(pumpe([&] { return zeilen(gesendet()).size() == (size_t)vorher + 1; }));
    pumpe([] { return false; }, 1);
    EXPECT_EQ(antworter.antworten(), vorher);
    EXPECT_EQ(zeilen(empfangen()).size(), (size_t)vorher);

    antworter.bis = -1;
    antworter.verbinde();
    bis_zum_ende(a.get());
    EXPECT_EQ(antworter.antworten(), 8);
    EXPECT_EQ(antworter.fehler, 0);
    EXPECT_EQ(gesendet(), gesendet_erwartet(antworter.schritte));
    EXPECT_EQ(empfangen(), empfangen_erwartet(antworter.schritte));
}

// 0: started before anything was linked; 3: unlinked after three answers.
INSTANTIATE_TEST_SUITE_P(VorUndNachStop, WartenTest, ::testing::Values(0L, 3L));

TEST_F(AnwendungTest, ProgrammNichtGefundenMeldetDieWerkbank) {
    // Text still in a stream buffer: a child that ran the workbench's exit
    // handling would write its copy too.
    int fds = offene_descriptoren();
    FILE* datei = std::fopen((_dir + "/gepuffert").c_str(), "w");
    ASSERT_NE(datei, nullptr);
    std::fputs("einmal\n", datei);
    std::unique_ptr<Anwendung> a = definiere("vlm_gibt_es_nicht");
    MerkAusgabe ausgabe;
    a->starten(&ausgabe);
    std::fclose(datei);
    EXPECT_EQ(lies_datei(_dir + "/gepuffert"), "einmal\n");
    ASSERT_EQ(ausgabe.nachrichten.size(), 1u);
    EXPECT_EQ(ausgabe.nachrichten[0].typ, Fehler);
    EXPECT_EQ(ausgabe.nachrichten[0].text, Txt(129));
    EXPECT_FALSE(a->aktiv());
    EXPECT_EQ(registrierte_leser(), 0);
    EXPECT_EQ(offene_descriptoren(), fds);
    EXPECT_TRUE(kinder(false).empty());
}

TEST_F(AnwendungTest, StartWaehrendDesLaufsMeldetUndLaesstDenLauf) {
    std::unique_ptr<Anwendung> a = definiere();
    anlage("-schritte 5");
    a->starten(nullptr);
    MerkAusgabe ausgabe;
    a->starten(&ausgabe);
    ASSERT_EQ(ausgabe.nachrichten.size(), 1u);
    EXPECT_EQ(ausgabe.nachrichten[0].typ, Meldung);
    EXPECT_EQ(ausgabe.nachrichten[0].text, Txt(130));
    EXPECT_EQ(registrierte_leser(), 1);
    EXPECT_TRUE(a->aktiv());
}

// The child inherits nothing of the workbench but its standard input,
// output and error.
TEST_F(AnwendungTest, KindErbtKeineDescriptoren) {
    int offen = open("/dev/null", O_RDONLY);  // without close-on-exec
    ASSERT_GE(offen, 0);
    unsetenv("WAGENPENDEL");
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    a->starten(nullptr);
    // Until the plant's first line: before it, the dynamic loader of the
    // new program may still hold a library open.
    ASSERT_TRUE(pumpe([&] { return !antworter.schritte.empty(); }));
    std::vector<int> k = kinder(false);
    ASSERT_EQ(k.size(), 1u);
    std::vector<std::string> fds;
    DIR* d = opendir(("/proc/" + std::to_string(k[0]) + "/fd").c_str());
    ASSERT_NE(d, nullptr);
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') fds.push_back(e->d_name);
    }
    closedir(d);
    close(offen);
    std::sort(fds.begin(), fds.end());
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"}));
}

struct Fehlerart {
    const char* optionen;
    long antworten;   // steps answered; -1: more than the 5 normal ones
    long fehler;      // calls of the error callback
    bool endet;       // the child ends by itself
};

class FehlerartTest : public AnwendungTest,
                      public ::testing::WithParamInterface<Fehlerart> {};

// Whatever the process does, the workbench lives on, never stops its event
// loop for long, notices the program's end, collects it and can start it
// again.
TEST_P(FehlerartTest, WerkbankLebtWeiterUndStartetNeu) {
    const Fehlerart& f = GetParam();
    int fds = offene_descriptoren();
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage(std::string("-nach 5 -fehler ") + f.optionen);
    a->starten(nullptr);
    double laengste = 0;
    if (f.endet) {
        bis_zum_ende(a.get(), &laengste);
    } else {
        // The process waits for an answer that never comes, or for the
        // rest of a step: the event loop goes on meanwhile.
        ASSERT_TRUE(pumpe([&] { return antworter.antworten() >= 5 && antworter.fehler >= f.fehler; },
                          3000, &laengste));
        pumpe([] { return false; }, 30, &laengste);
        EXPECT_EQ(registrierte_leser(), 1);
        // Only a new definition closes the link; the child then ends.
        *a = *definiere();
        EXPECT_EQ(registrierte_leser(), 0);
        ASSERT_TRUE(pumpe([&] { return !a->aktiv(); }));
    }
    if (f.antworten >= 0) {
        EXPECT_EQ(antworter.antworten(), f.antworten);
    } else {
        EXPECT_GT(antworter.antworten(), 5);
    }
    EXPECT_EQ(antworter.fehler, f.fehler);
    EXPECT_LT(laengste, 1.0);

    // A new start on the same definition: the old reader is gone, the
    // child collected.
    anlage("-schritte 3");
    antworter.verbinde();
    antworter.schritte.clear();
    a->starten(nullptr);
    bis_zum_ende(a.get());
    EXPECT_EQ(antworter.antworten(), 3);
    EXPECT_EQ(registrierte_leser(), 0);
    EXPECT_EQ(offene_descriptoren(), fds);
    if (f.endet) {
        EXPECT_TRUE(kinder(false).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prozesse, FehlerartTest,
    ::testing::Values(Fehlerart{"stirbt", 5, 0, true},
                      Fehlerart{"halb_stirbt", 5, 1, true},
                      Fehlerart{"schliesst -warte 100", 5, 0, true},
                      Fehlerart{"liest_nicht", -1, 1, true},
                      Fehlerart{"muell", 5, 1, false},
                      Fehlerart{"r_mitten", 5, 1, false},
                      // A blank before the "r" is white space as any other.
                      Fehlerart{"blank_r", 5, 0, false},
                      Fehlerart{"halb", 5, 0, false},
                      // A number far too long is refused at once; a step
                      // without end closes the link.
                      Fehlerart{"lange_zahl -menge 131072", 5, 1, false},
                      Fehlerart{"leerzeichen -menge 16000000", 5, 1, true}));

// Writing to a process that has closed its end must not end the workbench
// by SIGPIPE; its end of file still closes the link.
TEST_F(AnwendungTest, SchreibenNachDemEndeDesProzesses) {
    std::unique_ptr<Anwendung> a = definiere();
    anlage("-nach 0 -fehler schliesst -warte 100");
    a->starten(nullptr);
    float u = 0.5f;
    for (int i = 0; i < 100; ++i) {
        a->steuerwerte(&u);
        usleep(1000);
    }
    bis_zum_ende(a.get());
    EXPECT_TRUE(kinder(false).empty());
}

// Destroying or redefining a running application leaves no reader on a
// descriptor that the system may hand out again.
TEST_F(AnwendungTest, ZerstoerenUndNeuDefinierenMeldenDenLeserAb) {
    int fds = offene_descriptoren();
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage("-nach 3 -fehler halb");
    a->starten(nullptr);
    ASSERT_TRUE(pumpe([&] { return antworter.antworten() == 3; }));
    *a = *definiere();
    EXPECT_EQ(registrierte_leser(), 0);
    EXPECT_EQ(offene_descriptoren(), fds);
    ASSERT_TRUE(pumpe([&] { return !a->aktiv(); }));

    antworter.verbinde();
    a->starten(nullptr);
    ASSERT_TRUE(pumpe([&] { return antworter.antworten() == 6; }));
    a.reset();
    // The linked error callback learns that the connection is gone.
    EXPECT_EQ(antworter.fehler, 1);
    EXPECT_EQ(registrierte_leser(), 0);
    EXPECT_EQ(offene_descriptoren(), fds);
}

TEST_F(AnwendungTest, NamenUndAbbildungen) {
    Anwendung a(&_satz);
    a.var(0, "gibt_es_nicht");
    const int erste = 0;
    EXPECT_EQ(text(a.var(0, erste)), "");
    a.var(0, "kraft");  // an output in the input order
    EXPECT_EQ(text(a.var(0, erste)), "kraft");
    EXPECT_FALSE(a.definiert());
    a.loesch_var(0);
    for (const char* e : eingaben) a.var(0, e);
    a.var(1, "kraft");
    EXPECT_TRUE(a.definiert());
    EXPECT_EQ(a.anzahl(0), 4);
    EXPECT_EQ(text(a.var(1, 1)), "");

    Anwendung kopie(a);
    EXPECT_TRUE(kopie.definiert());
    EXPECT_EQ(text(kopie.var(0, 2)), "winkel");
}

struct Buendel {
    const char* optionen;
    long antworten;
};

class BuendelTest : public AnwendungTest,
                    public ::testing::WithParamInterface<Buendel> {};

// A program that sends many steps before it reads their answers gets every
// answer, also those the socket could not take at once.
TEST_P(BuendelTest, KeineAntwortBleibtZurueck) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage(GetParam().optionen);
    a->starten(nullptr);
    bis_zum_ende(a.get());
    EXPECT_EQ(antworter.antworten(), GetParam().antworten);
    EXPECT_EQ(antworter.fehler, 0);
    EXPECT_EQ(gesendet(), gesendet_erwartet(antworter.schritte));
    EXPECT_EQ(empfangen(), empfangen_erwartet(antworter.schritte));
}

INSTANTIATE_TEST_SUITE_P(
    Prozesse, BuendelTest,
    ::testing::Values(
        // 2000 steps, then their answers; then on in lock step.
        Buendel{"-schritte 10 -nach 3 -fehler buendel -menge 2000", 2009},
        // Answers read by a second thread while the steps go out.
        Buendel{"-nach 3 -fehler flut -menge 2000", 2003}));

struct Zahl {
    const char* text;  // the last value of the sixth step
    bool gilt;
    float wert;
};

class ZahlTest : public AnwendungTest, public ::testing::WithParamInterface<Zahl> {};

// A value is one number as a whole: a valid one is taken, a malformed one
// fails its own step and leaves nothing that fails a later one.
TEST_P(ZahlTest, ZahlWirdGanzGelesen) {
    const Zahl& z = GetParam();
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage(std::string("-schritte 7 -nach 5 -fehler wert -wert ") + z.text);
    a->starten(nullptr);
    if (z.gilt) {
        bis_zum_ende(a.get());
        ASSERT_EQ(antworter.antworten(), 7);
        EXPECT_EQ(antworter.schritte[5].mess[3], z.wert);
        EXPECT_EQ(antworter.fehler, 0);
        return;
    }
    ASSERT_TRUE(pumpe([&] { return antworter.fehler > 0; }));
    EXPECT_EQ(antworter.antworten(), 5);
    EXPECT_EQ(zeilen(empfangen()).size(), 5u);
    // A new link finds nothing left of the bad step.
    antworter.verbinde();
    pumpe([] { return false; }, 1);
    EXPECT_EQ(antworter.fehler, 1);
    EXPECT_EQ(antworter.antworten(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Texte, ZahlTest,
    ::testing::Values(Zahl{"1e5", true, 1e5f}, Zahl{"-.5", true, -0.5f},
                      Zahl{"+3.", true, 3.0f}, Zahl{"2E-1", true, 0.2f},
                      Zahl{"1e-50", true, 0.0f},
                      Zahl{"0000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000001.5",
                           true, 1.5f},
                      Zahl{"1e", false, 0}, Zahl{"1e+", false, 0}, Zahl{"-x", false, 0},
                      Zahl{"1.5.3", false, 0}, Zahl{".", false, 0}, Zahl{"1e5x", false, 0},
                      Zahl{"abc", false, 0}, Zahl{"1e39", false, 0}, Zahl{"inf", false, 0},
                      Zahl{"nan", false, 0}, Zahl{"0x1p3", false, 0}));

struct Programmart {
    const char* name;
    const char* inhalt;  // DIR stands for the test's directory
    mode_t modus;
    bool mit_pfad;       // started by its full name
    bool laeuft;
};

class ProgrammartTest : public AnwendungTest,
                        public ::testing::WithParamInterface<Programmart> {
protected:
    void SetUp() override {
        AnwendungTest::SetUp();
        _pfad = std::getenv("PATH");
        setenv("PATH", (_dir + ":" + _pfad).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", _pfad.c_str(), 1);
        AnwendungTest::TearDown();
    }
    std::string _pfad;
};

// Only what the system itself can execute runs, never through a shell: a
// file it cannot execute is reported as a program not found.
TEST_P(ProgrammartTest, NurAusfuehrbareProgrammeLaufen) {
    const Programmart& p = GetParam();
    std::string inhalt = p.inhalt;
    for (size_t i; (i = inhalt.find("DIR")) != std::string::npos;) inhalt.replace(i, 3, _dir);
    std::string datei = _dir + "/" + p.name;
    {
        std::ofstream f(datei.c_str());
        f << inhalt;
    }
    ASSERT_EQ(chmod(datei.c_str(), p.modus), 0);
    int fds = offene_descriptoren();
    std::unique_ptr<Anwendung> a = definiere(p.mit_pfad ? datei.c_str() : p.name);
    Antworter antworter(a.get());
    antworter.verbinde();
    MerkAusgabe ausgabe;
    a->starten(&ausgabe);
    if (p.laeuft) {
        bis_zum_ende(a.get());
        EXPECT_TRUE(ausgabe.nachrichten.empty());
        EXPECT_EQ(antworter.antworten(), 2);
    } else {
        ASSERT_EQ(ausgabe.nachrichten.size(), 1u);
        EXPECT_EQ(ausgabe.nachrichten[0].typ, Fehler);
        EXPECT_EQ(ausgabe.nachrichten[0].text, Txt(129));
        EXPECT_FALSE(a->aktiv());
        EXPECT_EQ(registrierte_leser(), 0);
        EXPECT_TRUE(kinder(false).empty());
    }
    EXPECT_EQ(access((_dir + "/lief").c_str(), F_OK) == 0, p.laeuft);
    EXPECT_EQ(offene_descriptoren(), fds);
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, ProgrammartTest,
    ::testing::Values(
        Programmart{"ohne_kopf", "touch DIR/lief\n", 0755, false, false},
        Programmart{"leer", "", 0755, false, false},
        Programmart{"ohne_recht", "#!/bin/sh\ntouch DIR/lief\n", 0644, false, false},
        Programmart{"skript", "#!/bin/sh\ntouch DIR/lief\nexec wagenpendel -schritte 2\n",
                    0755, false, true},
        Programmart{"skript", "#!/bin/sh\ntouch DIR/lief\nexec wagenpendel -schritte 2\n",
                    0755, true, true},
        Programmart{"ohne_kopf", "touch DIR/lief\n", 0755, true, false}));

class KindTest : public AnwendungTest, public ::testing::WithParamInterface<const char*> {};

// A program that has ended is collected then, not at the next start: no
// zombie stays after a run.
TEST_P(KindTest, BeendetesProgrammWirdEingesammelt) {
    std::unique_ptr<Anwendung> a = definiere();
    Antworter antworter(a.get());
    antworter.verbinde();
    anlage(GetParam());
    a->starten(nullptr);
    ASSERT_TRUE(pumpe([&] { return registrierte_leser() == 0; }));
    // Without a call of aktiv(), which would collect it too.
    EXPECT_TRUE(pumpe([&] { return kinder(false).empty(); }));
    EXPECT_FALSE(a->aktiv());
}

INSTANTIATE_TEST_SUITE_P(Enden, KindTest,
                         ::testing::Values("-schritte 5", "-nach 2 -fehler stirbt",
                                           "-nach 2 -fehler schliesst -warte 100"));

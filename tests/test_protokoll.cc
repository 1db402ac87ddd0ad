/*
 * Tests the file protocol writer: it is built from a linguistic variable set and a style whose
 * "protocol" attribute names the file. start writes the learning factor, a dump of the set and a
 * column line. messwert, steuerwert and fehlerwert fill one tab-separated line per step,
 * fehlschlag adds a note and a blank line, and ende writes the step count and a second dump. Most
 * tests write through a writer that is gone before the file is read back and compared as exact
 * text. Others cover both text languages, edge values, failing opens and writes, the file mode,
 * the default file name and a controller feeding the writer through a forwarder.
 */
#include "runtime/controller.h"
#include "runtime/protokoll.h"
#include "model/texte.h"
#include "tests/netz_bau.h"
#include "tests/steuer_test.h"
#include "tests/temp_verzeichnis.h"

#include <InterViews/style.h>
#undef true
#undef false
#undef Message

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Reads the whole file into one string, so tests can compare the exact text including tabs and the
// final newline.
std::string lies(const std::string& pfad) {
    std::ifstream f(pfad.c_str());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Test processes run side by side: each writes files into a directory of
// its own, removed when the process ends.
std::string temp_pfad(const char* name) {
    // Static, so every call in the process shares one directory, created on the first call.
    static TempVerzeichnis dir;
    return dir.datei(name);
}

// The style attribute "protocol" as the kit's style would carry it.
class Stil {
public:
    Stil(const std::string& datei) : _stil(new ivStyle()) {
        // The style is reference counted; taking a reference here and dropping it in the
        // destructor keeps it alive exactly as long as this object.
        ivResource::ref(_stil);
        // DateiProtokoll takes its file name from this attribute; without a style it falls back to
        // a default name, as the working-directory test shows.
        _stil->attribute("protocol", datei.c_str());
    }
    ~Stil() { ivResource::unref(_stil); }
    const ivStyle* stil() const { return _stil; }

private:
    ivStyle* _stil;
};

// The control set of the worked example: winkel with neg and pos, kraft
// with the triangle null.
LingVarSatz winkel_kraft() {
    LingVarSatz lvs;
    // Type 0 makes winkel an input column and type 1 makes kraft an output column, so the column
    // line reads "winkel, kraft, fehler".
    add(lvs, lingvar("winkel", 0, -1, 1,
                     {fuzzyset("neg", {{-1, 1, 0, 0}}), fuzzyset("pos", {{0, 0, 1, 1}})}));
    // The triangle is made of two pieces, which the dump joins with " + " on one line.
    add(lvs, lingvar("kraft", 1, -1, 1, {dreieck("null", -1, 0, 1)}));
    return lvs;
}

// One parameter of the language test: a name for the test id, the function that switches the text
// table, and the file text expected afterwards.
struct Sprache {
    const char* name;
    void (*init)();
    const char* text;
};

class ProtokollSprache : public testing::TestWithParam<Sprache> {
protected:
    // Switches back to German after each case, because every other test in this process expects
    // the German texts.
    void TearDown() override { init_texte_deutsch(); }
};

TEST_P(ProtokollSprache, SchreibtDasBeispielWortGenau) {
    GetParam().init();
    std::string pfad = temp_pfad("beispiel");
    LingVarSatz lvs = winkel_kraft();
    {
        Stil stil(pfad);
        DateiProtokoll datei(&lvs, stil.stil());
        datei.start(0.1f, &lvs);
        datei.messwert(0, 0.25f);
        datei.steuerwert(0, -0.125f);
        datei.fehlerwert(0.03f);
        // The note is written between the two value lines and followed by an empty line.
        datei.fehlschlag();
        datei.messwert(0, -0.5f);
        // 1/3 comes out with six significant digits as 0.333333, the stream's default precision.
        datei.steuerwert(0, 1.0f / 3);
        datei.fehlerwert(-0.2f);
        // Passing the set again produces a second dump after the step count, identical to the
        // first because the set is unchanged.
        datei.ende(2, &lvs);
    }
    // The comparison is byte for byte, so any change of spacing or wording in either text table
    // breaks one of the two cases.
    EXPECT_EQ(GetParam().text, lies(pfad));
}

const char* const beispiel_deutsch =
    "Start des Reglers mit Lern-Faktor : 0.1\n"
    "linguistische Variablen :\n"
    "\twinkel :\n"
    "\t\tneg :  a = (0, 0), b = (-1, 1)\n"
    "\t\tpos :  a = (0, 0), b = (1, 1)\n"
    "\tkraft :\n"
    "\t\tnull :  a = (-1, 0), b = (0, 1) +  a = (1, 0), b = (0, 1)\n"
    "winkel\tkraft\tfehler\n"
    "0.25\t-0.125\t0.03\n"
    "Regel-Ziel nicht erfuellt\n"
    "\n"
    "-0.5\t0.333333\t-0.2\n"
    "Beendigung des Reglers nach 2 Schritten\n"
    "linguistische Variablen :\n"
    "\twinkel :\n"
    "\t\tneg :  a = (0, 0), b = (-1, 1)\n"
    "\t\tpos :  a = (0, 0), b = (1, 1)\n"
    "\tkraft :\n"
    "\t\tnull :  a = (-1, 0), b = (0, 1) +  a = (1, 0), b = (0, 1)\n";

const char* const beispiel_englisch =
    "start of the controller with learning factor :0.1\n"
    "linguistic Variables :\n"
    "\twinkel :\n"
    "\t\tneg :  a = (0, 0), b = (-1, 1)\n"
    "\t\tpos :  a = (0, 0), b = (1, 1)\n"
    "\tkraft :\n"
    "\t\tnull :  a = (-1, 0), b = (0, 1) +  a = (1, 0), b = (0, 1)\n"
    "winkel\tkraft\tfehler\n"
    "0.25\t-0.125\t0.03\n"
    "target of control not reached\n"
    "\n"
    "-0.5\t0.333333\t-0.2\n"
    "termination of the controller after 2 steps\n"
    "linguistic Variables :\n"
    "\twinkel :\n"
    "\t\tneg :  a = (0, 0), b = (-1, 1)\n"
    "\t\tpos :  a = (0, 0), b = (1, 1)\n"
    "\tkraft :\n"
    "\t\tnull :  a = (-1, 0), b = (0, 1) +  a = (1, 0), b = (0, 1)\n";

INSTANTIATE_TEST_SUITE_P(Sprachen, ProtokollSprache,
                         testing::Values(Sprache{"deutsch", init_texte_deutsch, beispiel_deutsch},
                                         Sprache{"englisch", init_texte_englisch,
                                                 beispiel_englisch}),
                         [](const testing::TestParamInfo<Sprache>& info) {
                             // Names each instance after its language, so the test ids end in
                             // /deutsch and /englisch.
                             return std::string(info.param.name);
                         });

// Variables without sets, sets without pieces, a flat piece, no outputs,
// large numbers and a stop right after the start.
TEST(DateiProtokoll, Randfaelle) {
    std::string pfad = temp_pfad("rand");
    LingVarSatz lvs;
    // A variable without sets prints only its name line.
    add(lvs, lingvar("a", 0, -1, 1, {}));
    // The set without pieces prints its name, a colon and a trailing space, and nothing after it.
    add(lvs, lingvar("b", 0, -1, 1,
                     {FuzzySet("leer"), fuzzyset("flach", {{0, 0.5f, 1, 0.5f}})}));
    {
        Stil stil(pfad);
        DateiProtokoll datei(&lvs, stil.stil());
        // The large factor is printed as 1.23457e+08, the default six-digit format, and ende right
        // after start leaves no value lines between the column line and the 0-step line.
        datei.start(123456789.0f, &lvs);
        datei.ende(0, &lvs);
    }
    // The dump appears twice, once after start and once after ende.
    const char* const halb =
        "linguistische Variablen :\n"
        "\ta :\n"
        "\tb :\n"
        "\t\tleer : \n"
        "\t\tflach :  a = (1, 0.5), b = (0, 0.5)\n";
    EXPECT_EQ(std::string("Start des Reglers mit Lern-Faktor : 1.23457e+08\n") + halb +
                  "a\tb\tfehler\n"
                  "Beendigung des Reglers nach 0 Schritten\n" + halb,
              lies(pfad));

    LingVarSatz leer;
    {
        // The same path is reused; the expected text holds only this run, so a new writer replaces
        // the file rather than appending to it.
        Stil stil(pfad);
        DateiProtokoll datei(&leer, stil.stil());
        // No ende is called, yet the start text is in the file once the writer is gone; 0.00001 is
        // printed as 1e-05.
        datei.start(0.00001f, &leer);
    }
    EXPECT_EQ("Start des Reglers mit Lern-Faktor : 1e-05\n"
              "linguistische Variablen :\n"
              "fehler\n",
              lies(pfad));
}

// The column names come from the same set as the dump above them.
TEST(DateiProtokoll, SpaltenUndDumpAusDemselbenSatz) {
    std::string pfad = temp_pfad("spalten");
    LingVarSatz alt = winkel_kraft();
    LingVarSatz neu;
    add(neu, lingvar("x", 0, -1, 1, {}));
    add(neu, lingvar("y", 0, -1, 1, {}));
    add(neu, lingvar("u", 1, -1, 1, {}));
    {
        Stil stil(pfad);
        DateiProtokoll datei(&alt, stil.stil());
        // The writer was built with alt but started with neu: both the dump and the column names
        // follow neu, giving x, y and u.
        datei.start(0, &neu);
    }
    EXPECT_EQ("Start des Reglers mit Lern-Faktor : 0\n"
              "linguistische Variablen :\n"
              "\tx :\n\ty :\n\tu :\n"
              "x\ty\tu\tfehler\n",
              lies(pfad));
}

// A stopped run is on disk while the window, and so the writer, still
// exists: a program ending without closing it loses nothing.
TEST(DateiProtokoll, LaufendeErreichtDiePlatte) {
    std::string pfad = temp_pfad("platte");
    LingVarSatz lvs = winkel_kraft();
    // Not scoped: the file is read while the writer still lives.
    Stil stil(pfad);
    DateiProtokoll datei(&lvs, stil.stil());
    datei.start(0.1f, &lvs);
    datei.messwert(0, 0.25f);
    datei.steuerwert(0, -0.125f);
    datei.fehlerwert(0.03f);
    datei.ende(1, &lvs);
    std::string text = lies(pfad);
    // The last step's line and the end line are already on disk without the writer being
    // destroyed.
    EXPECT_NE(std::string::npos, text.find("0.25\t-0.125\t0.03\nBeendigung des Reglers nach 1 Schritten\n"));
    // Ends in a newline, so the final dump line is complete.
    EXPECT_EQ('\n', text[text.size() - 1]);
    EXPECT_NE(std::string::npos, text.rfind("null :  a = (-1, 0)"));

    struct stat st;
    ASSERT_EQ(0, stat(pfad.c_str(), &st));
    // umask can only be read by setting it, so it is set to 0 and immediately put back.
    mode_t maske = umask(0);
    umask(maske);
    // The file is created with 0664 filtered by the process mask; with mask 022 the expected mode
    // is 0644.
    EXPECT_EQ(0664 & ~maske, st.st_mode & 0777);
}

TEST(DateiProtokoll, NichtZuOeffnenWirdGemeldetUndDerLaufGehtWeiter) {
    LingVarSatz lvs = winkel_kraft();
    // The directory does not exist, so opening fails.
    Stil stil("/kein/verzeichnis/protocol.vlm");
    testing::internal::CaptureStderr();
    {
        DateiProtokoll datei(&lvs, stil.stil());
        datei.start(0.1f, &lvs);
        datei.messwert(0, 1);
        datei.steuerwert(0, 1);
        datei.fehlerwert(1);
        datei.fehlschlag();
        datei.ende(1, &lvs);
    }
    // Exactly one line, with the system error text: none of the later calls after the failed open
    // adds another message.
    EXPECT_EQ("Protokoll-Datei konnte nicht geoeffnet werden: No such file or directory\n",
              testing::internal::GetCapturedStderr());
}

// A full disk is told as soon as a line's buffer fails to go out, and
// only once.
TEST(DateiProtokoll, SchreibfehlerWirdEinmalGemeldet) {
    LingVarSatz lvs = winkel_kraft();
    // /dev/full opens without error but every write to it fails with "No space left on device".
    Stil stil("/dev/full");
    // Created on the heap so that its deletion, and whatever it writes then, falls inside the
    // second capture.
    DateiProtokoll* datei = new DateiProtokoll(&lvs, stil.stil());
    testing::internal::CaptureStderr();
    datei->start(0.1f, &lvs);
    // Enough steps that buffered output must go out during the loop, so the error is seen before
    // ende.
    for (int schritt = 0; schritt < 2000; schritt++) {
        datei->messwert(0, 0.25f);
        datei->steuerwert(0, -0.125f);
        datei->fehlerwert(0.03f);
    }
    EXPECT_EQ("/dev/full: No space left on device\n", testing::internal::GetCapturedStderr());
    testing::internal::CaptureStderr();
    datei->fehlschlag();
    datei->ende(2000, &lvs);
    // A new start after ende, and the deletion, add no message: the error is told only once per
    // writer.
    datei->start(0.1f, &lvs);
    delete datei;
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST(DateiProtokoll, OhneAttributNichtGefundenImArbeitsverzeichnis) {
    char alt[4096];
    ASSERT_NE(nullptr, getcwd(alt, sizeof alt));
    // Used as a directory, made just below, so the default-named file lands in the temporary
    // directory.
    std::string dir = temp_pfad("cwd");
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(0, chdir(dir.c_str()));
    LingVarSatz lvs;
    {
        // No style, so the writer uses the default file name in the working directory.
        DateiProtokoll datei(&lvs, nullptr);
        datei.start(0.5f, &lvs);
    }
    std::string text = lies(dir + "/nicht_gefunden");
    // The old directory is restored before the text is checked, so a mismatch does not leave later
    // tests in the temporary directory.
    ASSERT_EQ(0, chdir(alt));
    EXPECT_EQ("Start des Reglers mit Lern-Faktor : 0.5\nlinguistische Variablen :\nfehler\n", text);
}

// A tuning controller's run written to the file: one line per step in the
// order of the protocol calls, the failure note between two lines.
TEST(DateiProtokoll, LaufDesReglers) {
    std::string pfad = temp_pfad("lauf");
    LingVarSatz steuer;
    add(steuer, lingvar("x", 0, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    add(steuer, lingvar("y", 0, -1, 1, {fuzzyset("alle", {{-1, 1, 1, 1}})}));
    add(steuer, lingvar("u", 1, -1, 1, {fuzzyset("p", {{0, 0, 1, 1}})}));
    RegelBasis regeln;
    add_regel(regeln, {{"x", "p"}, {"y", "alle"}}, {{"u", "p"}});
    LingVarSatz fehler_var;
    add(fehler_var, lingvar("x", 0, -1, 1, {fuzzyset("viertel", {{-1, 0.25f, 1, 0.25f}})}));
    add(fehler_var, lingvar("y", 0, -1, 1, {}));
    add(fehler_var, lingvar("fehler", 1, -1, 1, {fuzzyset("f", {{-1, 1, 0, 0}})}));
    RegelBasis fehler_regeln;
    add_regel(fehler_regeln, {{"x", "viertel"}}, {{"fehler", "f"}});
    {
        Stil stil(pfad);
        DateiProtokoll datei(&steuer, stil.stil());
        // The controller reports into this forwarder, which passes the calls on to the file
        // writer.
        DateiWeiterleitung weiter(&datei);
        NeuroFuzController ctrl(&steuer, &fehler_var, &regeln, &fehler_regeln);
        ctrl.protokoll(&weiter);
        // start is called on the writer itself; the column line comes from steuer: x, y, u,
        // fehler.
        datei.start(0, &steuer);
        float m1[2] = {0.5f, 0.75f};
        ctrl.berechne_steuerwerte(m1);
        // The only call between the two steps; the failure note expected after the first value
        // line appears here.
        ctrl.reset();
        float m2[2] = {0.25f, -1};
        ctrl.berechne_steuerwerte(m2);
        // Detached before ende, so the controller reports nothing more into the file.
        ctrl.protokoll(nullptr);
        datei.ende(2, ctrl.lingvarsatz());
    }
    std::string text = lies(pfad);
    // The whole file is printed when the text is not found, to show what was written instead.
    EXPECT_NE(std::string::npos,
              text.find("x\ty\tu\tfehler\n"
                        "0.5\t0.75\t0.5\t-0.25\n"
                        "Regel-Ziel nicht erfuellt\n\n"
                        "0.25\t-1\t0.25\t-0.25\n"
                        "Beendigung des Reglers nach 2 Schritten\n"))
        << text;
}

}  // namespace

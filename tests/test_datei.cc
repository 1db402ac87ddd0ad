/*
 * Tests the text file format of the fuzzy model. Variable sets (LingVarSatz) and rule bases
 * (RegelBasis) are written with operator<< on a pointer and read back with operator>>, each time
 * through a real file in a fresh temporary directory. The fixture's speichere and lade wrap those
 * operators and report success by the stream's fail bit, so each test checks both the bytes and
 * whether the stream failed. The reference files beispiel.lv and beispiel.rg are loaded once,
 * before any test runs, and compared byte for byte with what the example builders write. Most
 * other tests change a built model or a hand-written file to probe one rule of reading or writing.
 */
#include "model/datei.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Copies exactly length() bytes, so control bytes and trailing blanks inside a name take part in
// the comparison instead of being cut at a terminator.
std::string name(osString s) {
    return std::string(s.string(), s.length());
}

// Binary mode keeps CR bytes as they are. A file that cannot be opened yields an empty string,
// which the tests read as "nothing written".
std::string lies_datei(const fs::path& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f),
                       std::istreambuf_iterator<char>());
}

// Binary mode and the sized string pass the text on unchanged, including CR bytes and the NUL of
// the "NUL in a name" case.
void schreib_datei(const fs::path& pfad, const std::string& inhalt) {
    std::ofstream f(pfad, std::ios::binary);
    f << inhalt;
}

// Puts a CR before every LF, so "1 x\n" becomes "1 x\r\n". CR bytes already present are kept, so
// text already in CRLF form would get a second CR.
std::string mit_crlf(const std::string& s) {
    std::string t;
    for (char c : s) {
        if (c == '\n') {
            t += '\r';
        }
        t += c;
    }
    return t;
}

// Read during static initialisation. If the data files are missing, these stay empty and
// ExamplesAreWrittenByteForByte stops at its first assertions instead of comparing against
// nothing.
const std::string beispiel_lv = lies_datei(VLM_DATA_DIR "/beispiel.lv");
const std::string beispiel_rg = lies_datei(VLM_DATA_DIR "/beispiel.rg");

// Every test works in a directory of its own, as the file dialogs would.
class Datei : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs writable storage; &muster[0]
        // provides that, and the changed string names the new directory.
        std::string muster = (fs::temp_directory_path() / "vlm_datei_XXXXXX").string();
        ASSERT_NE(mkdtemp(&muster[0]), nullptr);
        _dir = muster;
    }
    // Removes the directory and whatever any test left in it.
    void TearDown() override { fs::remove_all(_dir); }

    // Each test uses a single default file name, so speichere and lade overwrite the same file in
    // turn.
    fs::path pfad(const char* n = "datei") const { return _dir / n; }

    // Writes the container to a file; the file's bytes, "" if not written.
    template <class T>
    std::string speichere(const T* quelle, bool& ok) {
        // ok is taken from the fail bit that operator<< left, before close. Closing flushes the
        // buffer, so the bytes read back are everything that was written.
        std::ofstream f(pfad(), std::ios::binary);
        f << quelle;
        ok = !f.fail();
        f.close();
        return lies_datei(pfad());
    }

    // Reads the container from a file holding the text; whether it read.
    template <class T>
    bool lade(const std::string& inhalt, T* ziel) {
        // The text goes through a real file rather than a string stream, so the reader gets the
        // same binary bytes a file dialog would hand it. Only failbit counts, so a read that stops
        // at end of file without failing still counts as read.
        schreib_datei(pfad(), inhalt);
        std::ifstream f(pfad(), std::ios::binary);
        f >> ziel;
        return !f.fail();
    }

    fs::path _dir;
};

// The variable set of the example, built as the variable editor builds it.
LingVarSatz beispiel_variablen() {
    // Builds input x with sets NB and ZE, and output u (typ 1, range -2..2) with PB. Its written
    // bytes must equal beispiel.lv, so a change here or in the writer shows up in
    // ExamplesAreWrittenByteForByte.
    LingVarSatz lvs;
    LingVar x("x");
    FuzzySet nb("NB");
    // NB holds degree 1 from -1 to -0.5 and then falls to 0 at 0. That gives the degrees 1 at
    // -0.75 and 0.5 at -0.25 that ExamplesReadBackAndWriteAgainIdentically checks.
    nb.add_intervall(-1, 1, -0.5f, 1, 1, 1);
    nb.add_intervall(-0.5f, 1, 0, 0, 1, 1);
    x.add_fuzzyset(&nb);
    FuzzySet ze("ZE");
    ze.add_intervall(-0.5f, 0, 0, 1, 1, 1);
    ze.add_intervall(0, 1, 0.5f, 0, 1, 1);
    x.add_fuzzyset(&ze);
    lvs.add_lingvar(&x);
    LingVar u("u");
    u.typ(1);
    u.min(-2);
    u.max(2);
    FuzzySet pb("PB");
    // PB's piece from 0 to 2 lies inside u's range -2..2, so the writer does not refuse the set,
    // as it does in SetsTheReaderWouldDropAreNotSaved.
    pb.add_intervall(0, 0, 2, 1, 1, 1);
    u.add_fuzzyset(&pb);
    lvs.add_lingvar(&u);
    return lvs;
}

Regel regel(const char* x, const char* fx, const char* y, const char* fy,
            const char* u, const char* fu) {
    // The first size is the number of premise terms and the second the number of conclusion terms,
    // which text() reads back through groesse(0) and groesse(1).
    Regel r(y ? 2 : 1, 1);
    r.bedingung(0, 0, x, fx);
    if (y) {
        r.bedingung(0, 1, y, fy);
    }
    r.bedingung(1, 0, u, fu);
    return r;
}

RegelBasis beispiel_regeln() {
    RegelBasis rb;
    Regel a = regel("x", "NB", "y", "ZE", "u", "PB");
    // A null y gives a premise of one term, which the expected text "[ x=ZE > u=ZE ]" confirms.
    Regel b = regel("x", "ZE", nullptr, nullptr, "u", "ZE");
    rb.add_regel(&a);
    rb.add_regel(&b);
    return rb;
}

// Renders each rule as "[ premise > conclusion ]" with every term as " var=set", for example "[
// x=NB y=ZE > u=PB ]". Whole rule bases can then be compared as one string in the order the base
// holds them.
std::string text(const RegelBasis& rb) {
    std::string s;
    for (int i = 0; i < rb.anzahl_regeln(); ++i) {
        Regel* r = rb.hol_regel(i);
        s += "[";
        for (int a = 0; a < 2; ++a) {
            for (int j = 0; j < r->groesse(a); ++j) {
                s += " " + name(r->bedingung(a, j)->lingvar()) + "=" +
                     name(r->bedingung(a, j)->fuzzyset());
            }
            s += a == 0 ? " >" : " ]";
        }
    }
    return s;
}

// ------------------------------------------------------------ the examples

TEST_F(Datei, ExamplesAreWrittenByteForByte) {
    // Guards against a missing data directory: empty references would make the comparisons below
    // pass or fail for the wrong reason.
    ASSERT_FALSE(beispiel_lv.empty());
    ASSERT_FALSE(beispiel_rg.empty());
    LingVarSatz lvs = beispiel_variablen();
    bool ok = false;
    // ok is reused for both saves; each call to speichere sets it afresh.
    EXPECT_EQ(speichere(&lvs, ok), beispiel_lv);
    EXPECT_TRUE(ok);
    RegelBasis rb = beispiel_regeln();
    EXPECT_EQ(speichere(&rb, ok), beispiel_rg);
    EXPECT_TRUE(ok);
}

TEST_F(Datei, ExamplesReadBackAndWriteAgainIdentically) {
    LingVarSatz lvs;
    ASSERT_TRUE(lade(beispiel_lv, &lvs));
    ASSERT_EQ(lvs.anz_lingvars(), 2);
    LingVar* x = lvs.hol_lingvar("x");
    LingVar* u = lvs.hol_lingvar("u");
    ASSERT_TRUE(x && u);
    EXPECT_EQ(x->typ(), 0);
    EXPECT_EQ(u->typ(), 1);
    EXPECT_EQ(u->min(), -2);
    EXPECT_EQ(u->max(), 2);
    ASSERT_EQ(x->anz_fuzzysets(), 2);
    FuzzySet* nb = x->hol_fuzzyset("NB");
    ASSERT_NE(nb, nullptr);
    // NB's second piece runs from (-0.5, 1) to (0, 0), so at -0.25, halfway along, the degree is
    // 0.5.
    EXPECT_FLOAT_EQ(nb->wert(-0.75f), 1);
    EXPECT_FLOAT_EQ(nb->wert(-0.25f), 0.5f);
    EXPECT_FLOAT_EQ(nb->schrumpf(), 0.2f);
    EXPECT_FLOAT_EQ(u->hol_fuzzyset("PB")->dehn(), 4);
    bool ok = false;
    // Writing the loaded set again must reproduce the reference file exactly, so the reader
    // neither loses anything nor changes its form.
    EXPECT_EQ(speichere(&lvs, ok), beispiel_lv);
    EXPECT_TRUE(ok);

    RegelBasis rb;
    ASSERT_TRUE(lade(beispiel_rg, &rb));
    EXPECT_EQ(text(rb), "[ x=NB y=ZE > u=PB ][ x=ZE > u=ZE ]");
    EXPECT_EQ(speichere(&rb, ok), beispiel_rg);
    EXPECT_TRUE(ok);
}

TEST_F(Datei, WindowsLineEndsReadTheSame) {
    LingVarSatz lvs;
    // CR LF input must load into the same model, which then writes LF only; ok is not checked
    // here.
    ASSERT_TRUE(lade(mit_crlf(beispiel_lv), &lvs));
    bool ok = false;
    EXPECT_EQ(speichere(&lvs, ok), beispiel_lv);
    RegelBasis rb;
    ASSERT_TRUE(lade(mit_crlf(beispiel_rg), &rb));
    EXPECT_EQ(speichere(&rb, ok), beispiel_rg);
}

TEST_F(Datei, EveryFileCutShortFails) {
    // Only the blank after the last number may go.
    for (size_t n = 0; n + 1 < beispiel_lv.size(); ++n) {
        LingVarSatz lvs;
        EXPECT_FALSE(lade(beispiel_lv.substr(0, n), &lvs)) << n;
    }
    LingVarSatz lvs;
    EXPECT_TRUE(lade(beispiel_lv.substr(0, beispiel_lv.size() - 1), &lvs));
    // A name cut off by the end of the file cannot be told from a whole one.
    for (size_t n = 0; n < beispiel_rg.size(); ++n) {
        RegelBasis rb;
        EXPECT_FALSE(lade(beispiel_rg.substr(0, n), &rb)) << n;
    }
}

// --------------------------------------------------------------- reading

// A variable set of one input x over -1..1 with the sets given.
std::string ein_x(const std::string& m_und_sets) {
    // Puts one variable x with min -1, max 1 and typ 0 in front. The caller supplies the set count
    // and the sets, for example "1 A\n1 0 0 1 1 1 1 ".
    return "1 x\n-1 1 0 " + m_und_sets;
}

TEST_F(Datei, VariableSetFilesTheModelAccepts) {
    struct Fall {
        const char* was;
        std::string inhalt;
        const char* pruefung;  // names of x's sets, then "|" and checks
    } faelle[] = {
        {"set without width limits gets those of the range",
         ein_x("1 A\n1 0 0 1 1 1 1 "), "A"},
        {"set reaching outside the range is dropped",
         ein_x("2 A\n%0.2 2 1 0 0 1 1 1 1 B\n%0.2 2 1 0 0 1 1.5 1 1 "), "A"},
        {"same set name twice: the later wins in place",
         ein_x("2 A\n%0.2 2 1 0 0 1 1 1 1 A\n%0.2 2 1 -1 1 1 0 0 1 "), "A"},
        {"blanks inside and after a name stay",
         ein_x("1 A b  \n%0.2 2 1 0 0 1 1 1 1 "), "A b  "},
        {"zero pieces are not stored", ein_x("1 A\n%0.2 2 1 0 0 1 1 0 1 "),
         "A"},
    };
    for (const Fall& f : faelle) {
        LingVarSatz lvs;
        // Each case reads into a fresh container, so what one case leaves behind cannot affect the
        // next.
        ASSERT_TRUE(lade(f.inhalt, &lvs)) << f.was;
        LingVar* x = lvs.hol_lingvar("x");
        ASSERT_NE(x, nullptr) << f.was;
        std::string namen;
        for (int i = 0; i < x->anz_fuzzysets(); ++i) {
            // Names are joined without a separator, so the expected "A b  " checks that both the
            // inner and the trailing blanks are kept.
            namen += name(x->hol_fuzzyset(i)->name());
        }
        EXPECT_EQ(namen, f.pruefung) << f.was;
    }

    LingVarSatz lvs;
    // A set read without % limits over the range -1..1 gets the range's width, 2, as its widening
    // limit and 0.2 as its narrowing limit.
    ASSERT_TRUE(lade(ein_x("1 A\n1 0 0 1 1 1 1 "), &lvs));
    EXPECT_FLOAT_EQ(lvs.hol_lingvar(0)->hol_fuzzyset(0)->dehn(), 2);
    EXPECT_FLOAT_EQ(lvs.hol_lingvar(0)->hol_fuzzyset(0)->schrumpf(), 0.2f);
    // The same lvs is loaded three times, and each load replaces x by name, so index 0 stays x.
    // The later A has one piece from (-1, 1) to (0, 0), so at -0.5 the degree is 0.5, a value the
    // earlier A's piece from 0 to 1 does not produce.
    ASSERT_TRUE(lade(ein_x("2 A\n%0.2 2 1 0 0 1 1 1 1 A\n%0.2 2 1 -1 1 1 0 0 1 "),
                     &lvs));
    EXPECT_FLOAT_EQ(lvs.hol_lingvar(0)->hol_fuzzyset(0)->wert(-0.5f), 0.5f);
    ASSERT_TRUE(lade(ein_x("1 A\n%0.2 2 1 0 0 1 1 0 1 "), &lvs));
    // A piece whose degree is 0 at both ends leaves the set with no pieces.
    EXPECT_EQ(lvs.hol_lingvar(0)->hol_fuzzyset(0)->anz_intervalle(), 0);
}

TEST_F(Datei, TypeNotZeroIsOutputAndAnyRangeIsTaken) {
    LingVarSatz lvs;
    // a reads min 3, max -3 and type 5, and comes back as typ 1 with the inverted range kept as
    // given; b's type -1 also becomes 1.
    ASSERT_TRUE(lade("2 a\n3 -3 5 0 b\n0 1 -1 0 ", &lvs));
    EXPECT_EQ(lvs.hol_lingvar("a")->typ(), 1);
    EXPECT_EQ(lvs.hol_lingvar("a")->min(), 3);
    EXPECT_EQ(lvs.hol_lingvar("a")->max(), -3);
    EXPECT_EQ(lvs.hol_lingvar("b")->typ(), 1);
}

TEST_F(Datei, ReadingAddsToTheContainerAndReplacesByName) {
    LingVarSatz lvs;
    LingVar u("u");
    LingVar z("z");
    lvs.add_lingvar(&u);
    lvs.add_lingvar(&z);
    ASSERT_TRUE(lade(beispiel_lv, &lvs));
    // u keeps index 0 and is replaced by the file's u, which has one set. z stays at index 1, and
    // x, being new, is appended at index 2, giving three variables.
    ASSERT_EQ(lvs.anz_lingvars(), 3);
    EXPECT_EQ(name(lvs.hol_lingvar(0)->name()), "u");
    EXPECT_EQ(lvs.hol_lingvar(0)->anz_fuzzysets(), 1);
    EXPECT_EQ(name(lvs.hol_lingvar(2)->name()), "x");
}

TEST_F(Datei, LaterRuleWithTheSamePremiseReplacesTheEarlier) {
    RegelBasis rb;
    // The third rule has the premise x=NB, like the first, so it takes the first rule's place; the
    // order stays NB, then ZE.
    ASSERT_TRUE(lade("3 1 1 x\nNB\nu\nPB\n1 1 x\nZE\nu\nZE\n1 1 x\nNB\nu\nNB\n",
                     &rb));
    EXPECT_EQ(text(rb), "[ x=NB > u=NB ][ x=ZE > u=ZE ]");
}

// Control bytes are ordinary characters of a name: rules that differ only
// in where one falls are both read, and written back as they were.
TEST_F(Datei, RulesWhoseNamesDifferOnlyByControlBytesStayApart) {
    // The literal is split after each \x1f because a hex escape would otherwise take the following
    // letter in, reading "\x1fb" as one character.
    const std::string datei =
        "2 1 1 a\x1f" "b\nc\nu\nP\n1 1 a\nb\x1f" "c\nu\nP\n";
    RegelBasis rb;
    ASSERT_TRUE(lade(datei, &rb));
    EXPECT_EQ(rb.anzahl_regeln(), 2);
    bool ok = false;
    EXPECT_EQ(speichere(&rb, ok), datei);
    EXPECT_TRUE(ok);
}

TEST_F(Datei, NamesOfAtMostTwentyNineCharactersRead) {
    const std::string n29(29, 'n');
    LingVarSatz lvs;
    ASSERT_TRUE(lade("1 " + n29 + "\n-1 1 0 0 ", &lvs));
    EXPECT_EQ(name(lvs.hol_lingvar(0)->name()), n29);
    RegelBasis rb;
    // The CR before LF after the 29-character name is taken as part of the line end and not
    // counted in the name.
    ASSERT_TRUE(lade("1 1 1 " + n29 + "\r\nNB\nu\n" + n29 + "\n", &rb));
    EXPECT_EQ(text(rb), "[ " + n29 + "=NB > u=" + n29 + " ]");
}

TEST_F(Datei, MalformedVariableSetFilesFail) {
    const std::string n30(30, 'n');
    struct Fall {
        const char* was;
        std::string inhalt;
    } faelle[] = {
        {"empty file", ""},
        {"only white space", " \n\t\r\n"},
        {"not a number", "zwei x\n-1 1 0 0 "},
        {"number out of range", "99999999999 x\n-1 1 0 0 "},
        {"negative N", "-1 x\n-1 1 0 0 "},
        {"negative M", "1 x\n-1 1 0 -2 "},
        {"negative K", ein_x("1 A\n%0.2 2 -1 ")},
        {"absurd N", "2147483647 x\n-1 1 0 0 "},
        {"absurd M", "1 x\n-1 1 0 2147483647 A\n%0.2 2 0 "},
        {"absurd K", ein_x("1 A\n%0.2 2 2147483647 0 0 1 1 1 1 ")},
        {"N larger than the variables present", "2 x\n-1 1 0 0 "},
        {"variable name of 30 characters", "1 " + n30 + "\n-1 1 0 0 "},
        {"set name of 30 characters", ein_x("1 " + n30 + "\n%0.2 2 0 ")},
        {"30 characters before a Windows line end",
         "1 " + n30 + "\r\n-1 1 0 0 "},
        {"stray carriage return in a name", "1 x\ry\n-1 1 0 0 "},
        {"NUL in a name", std::string("1 x\0y\n-1 1 0 0 ", 15)},
        {"range not a number", "1 x\n-1 eins 0 0 "},
        {"float out of range", "1 x\n-1 1e99 0 0 "},
        {"piece not a number", ein_x("1 A\n%0.2 2 1 0 0 1 1 x 1 ")},
        {"width limits not numbers", ein_x("1 A\n%a b 0 ")},
        {"negative narrowing limit", ein_x("1 A\n%-0.2 2 0 ")},
        {"negative widening limit", ein_x("1 A\n%-0.4 -0.2 0 ")},
        {"narrowing limit above the widening limit", ein_x("1 A\n%0.5 0.2 0 ")},
        {"end flag not a number", ein_x("1 A\n%0.2 2 1 0 0 ja 1 1 1 ")},
    };
    for (const Fall& f : faelle) {
        LingVarSatz lvs;
        EXPECT_FALSE(lade(f.inhalt, &lvs)) << f.was;
    }
}

TEST_F(Datei, LongNameFailsTheFileInsteadOfDroppingAnElement) {
    // The variable before the long name was read; the caller loads nothing,
    // since the stream has failed.
    LingVarSatz lvs;
    // The second variable's 30-character name fails the whole read, even though variable a came
    // first.
    EXPECT_FALSE(lade("2 a\n-1 1 0 0 " + std::string(30, 'b') + "\n-1 1 0 0 ",
                      &lvs));
    // The long name must be neither stored whole nor cut down to 29 characters.
    EXPECT_EQ(lvs.hol_lingvar(std::string(30, 'b').c_str()), nullptr);
    EXPECT_EQ(lvs.hol_lingvar(std::string(29, 'b').c_str()), nullptr);
}

TEST_F(Datei, MalformedRuleBaseFilesFail) {
    const std::string n30(30, 'n');
    struct Fall {
        const char* was;
        std::string inhalt;
    } faelle[] = {
        {"empty file", ""},
        {"not a number", "eins 1 1 x\nNB\nu\nPB\n"},
        {"negative N", "-1 1 1 x\nNB\nu\nPB\n"},
        {"negative P", "1 -1 1 u\nPB\n"},
        {"negative K", "1 1 -1 x\nNB\n"},
        {"P and K not numbers", "1 x\nNB\nu\nPB\n"},
        {"absurd N", "2147483647 1 1 x\nNB\nu\nPB\n"},
        {"absurd P", "1 2147483647 1 x\nNB\nu\nPB\n"},
        {"absurd P and K", "1 2147483647 2147483647 x\nNB\n"},
        {"N larger than the rules present", "3 1 1 x\nNB\nu\nPB\n1 1 x\nZE\nu\nZE\n"},
        {"K larger than the terms present", "1 1 2 x\nNB\nu\nPB\n"},
        {"variable name of 30 characters", "1 1 1 " + n30 + "\nNB\nu\nPB\n"},
        {"set name of 30 characters", "1 1 1 x\nNB\nu\n" + n30 + "\n"},
        {"last name without its line end", "1 1 1 x\nNB\nu\nPB"},
        {"stray carriage return in a name", "1 1 1 x\nN\rB\nu\nPB\n"},
    };
    for (const Fall& f : faelle) {
        RegelBasis rb;
        EXPECT_FALSE(lade(f.inhalt, &rb)) << f.was;
    }
}

TEST_F(Datei, LevelReadersFillTheirObjectOnlyWhenTheyRead) {
    // The first six numbers make one piece, and its ends are put into order, so its left end comes
    // out at 0. The second read then finds only "2 1".
    schreib_datei(pfad(), "0.5 1 7 0 0 0 2 1");
    std::ifstream f(pfad(), std::ios::binary);
    FsIntervall iv;
    f >> &iv;
    EXPECT_FALSE(f.fail());
    float x, y;
    iv.links(x, y);
    EXPECT_EQ(x, 0);
    // The first flag belongs to the left end after ordering.
    EXPECT_EQ(iv.enthalten(0), 1u);
    EXPECT_EQ(iv.enthalten(0.5f), 0u);
    FsIntervall rest(3, 3, 4, 4, 1, 1);
    f >> &rest;  // only "2 1" is left
    EXPECT_TRUE(f.fail());
    rest.links(x, y);
    // A failed read leaves the piece as it was: its left end is still 3.
    EXPECT_EQ(x, 3);

    Regel r(1, 1);
    r.bedingung(0, 0, "a", "b");
    // The premise is present but the conclusion is missing, so the read fails and r keeps its term
    // a=b.
    std::istringstream kurz("1 1 x\nNB\n");
    kurz >> &r;
    EXPECT_TRUE(kurz.fail());
    EXPECT_EQ(name(r.bedingung(0, 0)->lingvar()), "a");

    std::istringstream null("1 x\n");
    // Reading into a null container fails the stream instead of reading anything.
    null >> (LingVarSatz*)nullptr;
    EXPECT_TRUE(null.fail());
}

TEST(DelTrenn, SkipsWhiteSpaceOnly) {
    std::istringstream s(" \t\r\n\n x y");
    del_trenn(s);
    EXPECT_EQ(s.get(), 'x');
    del_trenn(s);
    EXPECT_EQ(s.get(), 'y');
    del_trenn(s);
    // At the end of input del_trenn sets eof but not failbit, so reading up to the end is not
    // itself an error.
    EXPECT_TRUE(s.eof());
    EXPECT_FALSE(s.fail());
}

// --------------------------------------------------------------- writing

TEST_F(Datei, NumbersKeepSixSignificantDigits) {
    struct Fall {
        float zahl;
        const char* text;
    } faelle[] = {
        {0.1f, "0.1"}, {100000, "100000"}, {1000000, "1e+06"},
        {0.00001f, "1e-05"}, {-0.5f, "-0.5"}, {1.0f / 3, "0.333333"},
    };
    for (const Fall& f : faelle) {
        // Both ends carry the number, so each case shows it twice, for example 1/3 written as
        // "0.333333 1 1 0.333333 1 1 ".
        FsIntervall iv(f.zahl, 1, f.zahl, 1, 1, 1);
        {
            // The inner scope closes the stream, so the file is complete before lies_datei reads
            // it.
            std::ofstream s(pfad(), std::ios::binary);
            s << &iv;
        }
        const std::string t(f.text);
        EXPECT_EQ(lies_datei(pfad()), t + " 1 1 " + t + " 1 1 ") << f.text;
    }
}

TEST_F(Datei, NamesTheReaderCannotGiveBackAreNotSaved) {
    struct Fall {
        const char* was;
        std::string name;
    } faelle[] = {
        {"empty", ""},
        {"30 characters", std::string(30, 'n')},
        {"newline inside", "a\nb"},
        {"carriage return at the end", "ab\r"},
        {"leading blank", " ab"},
        {"leading tab", "\tab"},
    };
    for (const Fall& f : faelle) {
        // ok starts as true, so a false afterwards can only come from the write.
        bool ok = true;
        LingVarSatz lvs = beispiel_variablen();
        lvs.hol_lingvar(1)->name(f.name.c_str());
        EXPECT_EQ(speichere(&lvs, ok), "") << "variable " << f.was;
        EXPECT_FALSE(ok) << "variable " << f.was;

        // The models are rebuilt for each kind of name, so each save holds exactly one bad name.
        lvs = beispiel_variablen();
        lvs.hol_lingvar(1)->hol_fuzzyset(0)->name(f.name.c_str());
        EXPECT_EQ(speichere(&lvs, ok), "") << "fuzzy set " << f.was;
        EXPECT_FALSE(ok) << "fuzzy set " << f.was;

        RegelBasis rb = beispiel_regeln();
        rb.hol_regel(1)->bedingung(0, 0, f.name.c_str(), "ZE");
        EXPECT_EQ(speichere(&rb, ok), "") << "rule variable " << f.was;
        EXPECT_FALSE(ok) << "rule variable " << f.was;

        rb = beispiel_regeln();
        rb.hol_regel(1)->bedingung(1, 0, "u", f.name.c_str());
        EXPECT_EQ(speichere(&rb, ok), "") << "rule fuzzy set " << f.was;
        EXPECT_FALSE(ok) << "rule fuzzy set " << f.was;
    }
}

TEST_F(Datei, UnusualButReadableNamesRoundTrip) {
    // A blank inside, trailing blanks, a leading %, digits only, and a byte above 127 must each
    // survive a save and a reload under the same name.
    const char* namen[] = {"x y", "trailing  ", "%A", "12", "\xe4rger"};
    for (const char* n : namen) {
        LingVarSatz lvs = beispiel_variablen();
        lvs.hol_lingvar(0)->name(n);
        lvs.hol_lingvar(0)->hol_fuzzyset(0)->name(n);
        bool ok = false;
        const std::string datei = speichere(&lvs, ok);
        ASSERT_TRUE(ok) << n;
        LingVarSatz gelesen;
        ASSERT_TRUE(lade(datei, &gelesen)) << n;
        ASSERT_NE(gelesen.hol_lingvar(n), nullptr) << n;
        EXPECT_NE(gelesen.hol_lingvar(n)->hol_fuzzyset(n), nullptr) << n;
        // Saving the reloaded set must give the same bytes as the first save.
        EXPECT_EQ(speichere(&gelesen, ok), datei) << n;
    }
}

TEST_F(Datei, NumbersTheReaderCannotParseAreNotSaved) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float z : {nan, inf, -inf}) {
        LingVarSatz lvs = beispiel_variablen();
        LingVar w("w");
        w.max(z);  // a variable without sets takes any bound
        lvs.add_lingvar(&w);
        bool ok = true;
        EXPECT_EQ(speichere(&lvs, ok), "") << z;
        EXPECT_FALSE(ok) << z;
        lvs = beispiel_variablen();
        // The same values given as the widening limit also make the save fail.
        lvs.hol_lingvar(1)->hol_fuzzyset(0)->elastizitaet(0.4f, z);
        EXPECT_EQ(speichere(&lvs, ok), "") << z;
        EXPECT_FALSE(ok) << z;
    }
}

// A set with a piece outside its variable's range would be dropped when
// read: the save is refused instead of writing a file that loads without
// it.
TEST_F(Datei, SetsTheReaderWouldDropAreNotSaved) {
    struct Fall {
        const char* was;
        bool links;
        float x;
    } faelle[] = {
        {"left end below the range", true, -1.5f},
        {"right end above the range", false, 1.25f},
    };
    for (const Fall& f : faelle) {
        LingVarSatz lvs = beispiel_variablen();
        // ZE's pieces run from -0.5 to 0 and from 0 to 0.5, inside x's range -1..1. Moving the
        // first piece's left end to -1.5, or the second piece's right end to 1.25, puts that end
        // outside the range.
        FsIntervall* iv = lvs.hol_lingvar("x")->hol_fuzzyset("ZE")->hol_intervall(f.links ? 0 : 1);
        if (f.links) {
            iv->setz_links(f.x, 1);
        } else {
            iv->setz_rechts(f.x, 1);
        }
        bool ok = true;
        EXPECT_EQ(speichere(&lvs, ok), "") << f.was;
        EXPECT_FALSE(ok) << f.was;
    }
}

// Every file the reader accepts is written again, and what is written
// reads back to the same file; every limit and degree computed on the
// way is a number.
TEST_F(Datei, WhatLoadsIsSavedAndLoadsTheSame) {
    struct Fall {
        const char* was;
        std::string inhalt;
    } faelle[] = {
        {"default widening limit of the widest range",
         "1 x\n-3e+38 3e+38 0 1 A\n1 0 0 1 1 1 1 "},
        {"piece of the narrowest width", ein_x("1 A\n%0.2 2 1 0 0 1 1e-45 1 1 ")},
        {"empty set of an inverted range", "1 x\n3 -3 0 1 A\n0 "},
        {"steep piece cut by a later one",
         ein_x("1 A\n%0.2 2 2 0 -3e+38 1 1 3e+38 1 0.5 0.5 1 0.7 0.5 1 ")},
    };
    for (const Fall& f : faelle) {
        LingVarSatz lvs;
        ASSERT_TRUE(lade(f.inhalt, &lvs)) << f.was;
        FuzzySet* fs = lvs.hol_lingvar(0)->hol_fuzzyset(0);
        ASSERT_NE(fs, nullptr) << f.was;
        // The widest range gives a width of 6e38, which no float can hold, yet the limits read
        // back must still be finite.
        EXPECT_TRUE(std::isfinite(fs->schrumpf()) && std::isfinite(fs->dehn())) << f.was;
        for (int i = 0; i < fs->anz_intervalle(); ++i) {
            const FsIntervall* iv = fs->hol_intervall(i);
            // The midpoint is computed by adding halves, so ends near ±3e38 do not overflow to
            // infinity.
            for (float x : {iv->links(), iv->links() / 2 + iv->rechts() / 2, iv->rechts()}) {
                EXPECT_TRUE(std::isfinite(iv->wert(x))) << f.was << " at " << x;
            }
        }
        bool ok = false;
        const std::string datei = speichere(&lvs, ok);
        EXPECT_TRUE(ok) << f.was;
        LingVarSatz gelesen;
        EXPECT_TRUE(lade(datei, &gelesen)) << f.was;
        EXPECT_EQ(speichere(&gelesen, ok), datei) << f.was;
    }

    LingVarSatz lvs;
    ASSERT_TRUE(lade(ein_x("1 A\n%0.2 2 1 0 0 1 1e-45 1 1 "), &lvs));
    const FuzzySet* fs = lvs.hol_lingvar(0)->hol_fuzzyset(0);
    // The piece runs from (0, 0) to (1e-45, 1), so its degree rises by 1 over the smallest float
    // width. Both ends must still give their exact degrees rather than infinity or NaN.
    EXPECT_EQ(fs->wert(0), 0);
    EXPECT_EQ(fs->wert(1e-45f), 1);
}

// Limits the reader refuses are not written either.
TEST_F(Datei, WidthLimitsTheReaderRefusesAreNotSaved) {
    // These are the three pairs the reader refuses: a negative narrowing limit, both limits
    // negative, and a narrowing limit above the widening limit.
    const float grenzen[][2] = {{-0.2f, 2}, {-0.4f, -0.2f}, {0.5f, 0.2f}};
    for (const auto& g : grenzen) {
        LingVarSatz lvs = beispiel_variablen();
        lvs.hol_lingvar(1)->hol_fuzzyset(0)->elastizitaet(g[0], g[1]);
        bool ok = true;
        EXPECT_EQ(speichere(&lvs, ok), "") << g[0] << " " << g[1];
        EXPECT_FALSE(ok) << g[0] << " " << g[1];
    }
}

TEST_F(Datei, NothingToWriteFailsTheStream) {
    bool ok = true;
    // A null container writes nothing and fails the stream. An empty container writes only its
    // count, "0 ", and succeeds.
    EXPECT_EQ(speichere((const LingVarSatz*)nullptr, ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(speichere((const RegelBasis*)nullptr, ok), "");
    EXPECT_FALSE(ok);
    LingVarSatz leer;
    EXPECT_EQ(speichere(&leer, ok), "0 ");
    EXPECT_TRUE(ok);
    RegelBasis keine;
    EXPECT_EQ(speichere(&keine, ok), "0 ");
    EXPECT_TRUE(ok);
}

}  // namespace

/*
 * Checks the German and English text tables behind Txt(). The German table is current when the
 * program loads, and init_texte_deutsch and init_texte_englisch switch which table Txt reads. The
 * fixture switches back to German after each test, so no test depends on the order tests run in.
 * Texts are compared with a data file, held to printable ASCII and searched for the about box's
 * name.
 */
#include "model/texte.h"

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TabellenWahl : ::testing::Test {
    // A test that ends in English would otherwise leave Txt in English for every later test.
    void TearDown() override { init_texte_deutsch(); }
};

TEST_F(TabellenWahl, GermanIsCurrentFromLoadAndBothSwitch) {
    EXPECT_STREQ(Txt(2), "setzen");
    init_texte_englisch();
    EXPECT_STREQ(Txt(2), "ok");
    init_texte_deutsch();
    EXPECT_STREQ(Txt(2), "setzen");
}

TEST_F(TabellenWahl, KnownTextsInBothLanguages) {
    struct Fall { int nr; const char* de; const char* en; };
    const Fall faelle[] = {
        {0, "Velmor-I", "Velmor-I"},
        {6, "Linie von ", "line from "},
        {7, " nach ", " to "},
        {71, "", "' defined"},
        {75, "VLM", "VLM"},
        {111, "", ""},
        {118, "", ""},
        {119, "fehler", "error"},
        {232, "Aenderungen ignoriert; Programm laeuft schon",
         "changes ignored; program already is running"},
    };
    // Each case switches both ways, so a case never depends on the table the previous one left
    // behind.
    for (const Fall& f : faelle) {
        init_texte_deutsch();
        EXPECT_STREQ(Txt(f.nr), f.de) << f.nr;
        init_texte_englisch();
        EXPECT_STREQ(Txt(f.nr), f.en) << f.nr;
    }
}

// The fixture holds every text but the about box's, transcribed from the
// text table the developers keep, one line per number.
TEST_F(TabellenWahl, EveryTextAsTheTextTableWritesIt) {
    std::ifstream datei(VLM_TEST_DATA "/texte.txt");
    ASSERT_TRUE(datei.is_open());
    std::set<int> gelesen;
    std::string zeile;
    while (std::getline(datei, zeile)) {
        if (zeile.empty() || zeile[0] == '#') {
            continue;
        }
        // nr "German" "English": the texts hold no double quote.
        std::istringstream z(zeile);
        // Starting at -1 makes a line that has no leading number fail the range check below.
        int nr = -1;
        z >> nr;
        // Splitting the rest of the line ' 5 "a" "b"' at each double quote gives " ", "a", " ",
        // "b" and then an empty last piece at end of input.
        std::string teil[5];
        for (std::string& t : teil) {
            std::getline(z, t, '"');
        }
        // A missing quote, an extra quote or trailing text changes one of these pieces or leaves
        // input unread, so such a line stops the test.
        ASSERT_TRUE(nr >= 0 && nr < anz_texte && teil[0] == " " && teil[2] == " " &&
                    teil[4].empty() && z.eof())
            << zeile;
        // insert returns false when the number is already in the set, so a number written twice is
        // reported.
        EXPECT_TRUE(gelesen.insert(nr).second) << "twice: " << nr;
        init_texte_deutsch();
        EXPECT_EQ(Txt(nr), teil[1]) << nr;
        init_texte_englisch();
        EXPECT_EQ(Txt(nr), teil[3]) << nr;
    }
    for (int nr = 0; nr < anz_texte; ++nr) {
        // The about box texts 160 to 164 must be absent from the file, and every other number must
        // be there exactly once.
        EXPECT_EQ(gelesen.count(nr), nr >= 160 && nr <= 164 ? 0u : 1u) << nr;
    }
}

TEST(Texte, EveryTextIsPlainAsciiAndPresent) {
    for (const char* const* tabelle : {deutsch, english}) {
        for (int nr = 0; nr < anz_texte; ++nr) {
            ASSERT_NE(tabelle[nr], nullptr) << nr;
            for (const char* c = tabelle[nr]; *c; ++c) {
                // Where char is signed, bytes from 0x80 up are negative and fail the first
                // comparison, so only 0x20 to 0x7e pass.
                EXPECT_TRUE(*c >= 0x20 && *c < 0x7f) << "text " << nr;
            }
        }
    }
}

TEST(Texte, AboutBoxNamesTheWorkbenchByItsOwnName) {
    for (const char* const* tabelle : {deutsch, english}) {
        // The first about box line must contain text 0 of the same table.
        EXPECT_NE(std::strstr(tabelle[160], tabelle[0]), nullptr);
        for (int nr = 160; nr <= 164; ++nr) {
            EXPECT_GT(std::strlen(tabelle[nr]), 0u) << nr;
        }
    }
}

TEST(Texte, JoiningKeepsTheTextsOwnBlanks) {
    // Texts 6 and 7 bring their own blanks, so joining them with numbers adds no spaces.
    std::string s = std::string(deutsch[6]) + "1" + deutsch[7] + "2";
    EXPECT_EQ(s, "Linie von 1 nach 2");
}

}  // namespace

TEST_F(TabellenWahl, EigeneTexteInBeidenSprachen) {
    init_texte_deutsch();
    std::string de = txt_name_unspeicherbar();
    init_texte_englisch();
    std::string en = txt_name_unspeicherbar();
    EXPECT_NE(de, en);
    for (const std::string& text : {de, en}) {
        // Both languages must differ but contain the same number.
        EXPECT_NE(text.find("29"), std::string::npos) << text;
        for (char c : text) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << text;
        }
    }
}

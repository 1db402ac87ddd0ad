#include "model/texte.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TabellenWahl : ::testing::Test {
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
        {232, deutsch[232], english[232]},
    };
    for (const Fall& f : faelle) {
        init_texte_deutsch();
        EXPECT_STREQ(Txt(f.nr), f.de) << f.nr;
        init_texte_englisch();
        EXPECT_STREQ(Txt(f.nr), f.en) << f.nr;
    }
}

TEST(Texte, EveryTextIsPlainAsciiAndPresent) {
    for (const char* const* tabelle : {deutsch, english}) {
        for (int nr = 0; nr < anz_texte; ++nr) {
            ASSERT_NE(tabelle[nr], nullptr) << nr;
            for (const char* c = tabelle[nr]; *c; ++c) {
                EXPECT_TRUE(*c >= 0x20 && *c < 0x7f) << "text " << nr;
            }
        }
    }
}

TEST(Texte, AboutBoxNamesTheWorkbenchByItsOwnName) {
    for (const char* const* tabelle : {deutsch, english}) {
        EXPECT_NE(std::strstr(tabelle[160], tabelle[0]), nullptr);
        for (int nr = 160; nr <= 164; ++nr) {
            EXPECT_GT(std::strlen(tabelle[nr]), 0u) << nr;
        }
    }
}

TEST(Texte, JoiningKeepsTheTextsOwnBlanks) {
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
        EXPECT_NE(text.find("29"), std::string::npos) << text;
        for (char c : text) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << text;
        }
    }
}

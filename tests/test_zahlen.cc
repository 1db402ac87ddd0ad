// Numbers as the user types them into a field and as the plots label their
// axis ends; no display needed.
#include "gui/koosystem.h"
#include "gui/vlmlook.h"

#include <string>

#include <gtest/gtest.h>

struct Eingabe {
    const char* text;
    unsigned ok;
    double wert;
};

TEST(Feldzahl, LiestNurWasGanzEineEndlicheZahlIst) {
    const Eingabe faelle[] = {
        {"1", 1, 1.0},
        {"  -2.5  ", 1, -2.5},
        {"1e3", 1, 1000.0},
        {"+.5", 1, 0.5},
        {"abc", 0, 0.0},
        {"12x", 0, 12.0},       // what could be read is still handed out
        {"1 2", 0, 1.0},
        {"-", 0, 0.0},
        {"", 0, 0.0},
        {"     ", 0, 0.0},
        {"nan", 0, 0.0},
        {"-inf", 0, 0.0},
        {"infinity", 0, 0.0},
        {"1e39", 0, 0.0},       // no float holds it
        {"-1e400", 0, 0.0},
        {"3.4e38", 1, 3.4e38},
    };
    for (const Eingabe& f : faelle) {
        double wert = -99;
        EXPECT_EQ(EingabeFeld::lies_zahl(f.text, wert), f.ok) << '"' << f.text << '"';
        EXPECT_DOUBLE_EQ(wert, f.wert) << '"' << f.text << '"';
    }
}

struct Ende {
    float wert;
    const char* text;
};

TEST(Endbeschriftung, ZeigtDenWertNieAbgeschnitten) {
    const Ende faelle[] = {
        {1.0f, "1"},          {-1.0f, "-1"},        {12.5f, "12.5"},
        {0.2f, "0.2"},        {-0.4f, "-0.4"},      {150.0f, "150"},
        {1000.0f, "1000"},    {-1000.0f, "-1000"},  {0.025f, "0.025"},
        {-0.025f, "-.025"},   {150000.0f, "1.5e5"}, {1000000.0f, "1e6"},
        {-150000.0f, "-15e4"}, {0.0004f, "4e-4"},   {1e30f, "1e30"},
        {-2.5e-7f, "-25e-8"}, {-1.025f, "-1.025"},  // nothing shorter is exact
    };
    for (const Ende& f : faelle) {
        char text[64];
        KooSystem::end_text(f.wert, text, (int)sizeof text);
        EXPECT_STREQ(text, f.text) << f.wert;
    }
}

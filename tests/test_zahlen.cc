// Numbers as the user types them into a field and as the plots label their
// axis ends; no display needed.
#include "gui/koosystem.h"
#include "gui/vlmlook.h"

#include <cmath>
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

struct Feldtext {
    float wert;
    const char* text;
};

// A field shows three places less trailing zeros while they keep three
// significant digits; beyond, the shortest text that reads back as the
// value, with more places or an exponent.
TEST(Feldzahl, ZeigtWasZurueckgelesenDenWertGibt) {
    const Feldtext faelle[] = {
        {0, "0"},              {-0.0f, "0"},           {1, "1"},
        {-1, "-1"},            {0.2f, "0.2"},          {150, "150"},
        {-0.2094f, "-0.209"},  {12.34567f, "12.346"},  {2.0004f, "2"},
        {1000, "1000"},        {-1000, "-1000"},       {123456, "123456"},
        {0.05f, "0.05"},       {0.0125f, "0.0125"},    {0.0123f, "0.0123"},
        {0.0004f, "4e-4"},     {-0.0001f, "-1e-4"},    {0.000001f, "1e-6"},
        {2.5e-7f, "2.5e-7"},   {1e-30f, "1e-30"},      {100000, "1e5"},
        {1e30f, "1e30"},       {-1e30f, "-1e30"},      {2e30f, "2e30"},
        {3.4e38f, "3.4e38"},
    };
    for (const Feldtext& f : faelle) {
        EXPECT_EQ(EingabeFeld::zahl_text(f.wert), f.text) << f.wert;
    }
}

// Whatever a field shows reads back: exactly, or within the three
// significant digits that three places keep.
TEST(Feldzahl, JederGezeigteTextLiestSichZurueck) {
    const float werte[] = {3.40282347e38f, -3.40282347e38f, 1.17549435e-38f,
                           1.4e-45f,       0.333333343f,    -2.71828175f,
                           16777217.0f,    0.0999f,         999.9996f,
                           -0.00050001f,   7e-3f,           65504.0f};
    for (float w : werte) {
        std::string text = EingabeFeld::zahl_text(w);
        double zurueck = 0;
        ASSERT_EQ(EingabeFeld::lies_zahl(text.c_str(), zurueck), 1u) << text;
        EXPECT_TRUE((float)zurueck == w ||
                    std::fabs(zurueck - w) <= 0.005 * std::fabs(w))
            << w << " " << text;
    }
}

#include "model/global.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(KopierString, CopiesAndAssignmentsOwnTheirText) {
    KopierString a("links");
    KopierString b(a);
    KopierString c;
    c = a;
    a = "rechts";
    EXPECT_STREQ(b.string(), "links");
    EXPECT_STREQ(c.string(), "links");
    EXPECT_STREQ(a.string(), "rechts");
    c = c;
    EXPECT_STREQ(c.string(), "links");
    osString sicht = c;
    c = sicht;  // a view of its own buffer
    EXPECT_STREQ(c.string(), "links");
}

TEST(StringList, GrowsAndCopiesWithoutSharing) {
    StringList liste;
    for (int i = 0; i < 200; ++i) {
        liste.append(KopierString(std::to_string(i).c_str()));
    }
    ASSERT_EQ(liste.count(), 200);
    EXPECT_STREQ(liste.item(0).string(), "0");
    EXPECT_STREQ(liste.item(199).string(), "199");
    liste.remove(0);
    EXPECT_STREQ(liste.item(0).string(), "1");
}

TEST(Rnd, ConsumesTwoDrawsAndGivesHundredthsOfTheSecond) {
    srandom(7);
    std::vector<long> erwartet;
    for (int i = 0; i < 40; ++i) erwartet.push_back(random());
    srandom(7);
    for (int i = 0; i < 20; ++i) {
        long a = erwartet[2 * i];
        long b = erwartet[2 * i + 1];
        float w = (float)(a > 0 ? b : -b);
        float soll = (float)((long long)w % 100) / 100.0f;
        float r = rnd();
        EXPECT_EQ(r, soll) << i;
        EXPECT_GT(r, -1.0f);
        EXPECT_LT(r, 1.0f);
    }
    srandom(1);
}

TEST(HolStr, ThreeDecimalsLessTrailingZeros) {
    struct Fall { float zahl; const char* text; };
    const Fall faelle[] = {
        {2.5f, "2.5"},   {2.0f, "2"},         {10.0f, "10"},
        {100.0f, "100"}, {0.1f, "0.1"},       {-0.125f, "-0.125"},
        {0.0004f, "0"},  {-0.0004f, "-0"},    {1.0005f, "1"},
        {0.0f, "0"},     {150000.0f, "150000"},
    };
    for (const Fall& f : faelle) {
        char str[hol_str_groesse];
        int laenge = -1;
        hol_str(f.zahl, str, laenge);
        EXPECT_STREQ(str, f.text) << f.zahl;
        EXPECT_EQ(laenge, (int)std::strlen(f.text));
    }
}

TEST(HolStr, TheLargestFloatFitsItsBuffer) {
    for (float zahl : {3.4028235e38f, -3.4028235e38f, INFINITY, NAN}) {
        char str[hol_str_groesse + 1];
        str[hol_str_groesse] = 'x';
        int laenge;
        hol_str(zahl, str, laenge);
        EXPECT_EQ(str[hol_str_groesse], 'x');
        EXPECT_EQ(laenge, (int)std::strlen(str));
    }
    char str[hol_str_groesse];
    hol_str(-3.4028235e38f, str);
    EXPECT_EQ(std::strtod(str, nullptr), (double)-3.4028235e38f);
}

}  // namespace

#include "model/global.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The generator's default state, which the program never changes, draws
// 1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335,
// 719885386, 1649760492, 596516649, 1189641421, 1025202362, ... Each call
// takes two draws; the first is positive, so the value is the second draw
// rounded to a float (to a multiple of 64 below 2^30, of 128 above), its
// remainder by 100, in hundredths: 846930886 becomes 846930880, so 0.8;
// 1714636915 becomes 1714636928, so 0.28; and so on.
TEST(Rnd, HundredthsOfTheSecondDrawRoundedToAFloat) {
    srandom(1);
    for (float soll : {0.8f, 0.28f, 0.36f, 0.12f, 0.72f}) {
        EXPECT_EQ(rnd(), soll);
    }
    EXPECT_EQ(random(), 1025202362L);  // five calls took ten draws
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

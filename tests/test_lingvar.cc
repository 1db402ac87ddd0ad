/*
 * Tests the fuzzy model from single pieces up to whole variable sets. An FsIntervall is a line
 * between two ends, each with a degree and a flag saying whether the end belongs to it; a FuzzySet
 * keeps such pieces together with a range and the width limits `schrumpf` and `dehn`; a LingVar
 * keeps named sets inside its range; a LingVarSatz keeps variables by name and type. `Stueck` and
 * `stuecke` turn pieces into plain values that gtest can compare and print, so most tests are
 * tables of a piece or set before and after one call. The copy tests run every way of copying on
 * the sets built by `kopiervorlage` and compare the results point by point.
 */
#include "model/lingvar.h"
#include "model/datei.h"
#include "tests/temp_verzeichnis.h"

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A piece as the user sees it: both ends and whether each belongs to it.
struct Stueck {
    // x1 and y1 are the left end and its degree; x2 and y2 are the right end and its degree; l and
    // r say whether each end belongs to the piece.
    float x1, y1, x2, y2;
    unsigned l, r;
    bool operator==(const Stueck& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 &&
               l == o.l && r == o.r;
    }
};

// gtest uses this to print failures, for example "[0,0 1,1)" for a piece whose left end belongs
// and whose right end does not.
void PrintTo(const Stueck& s, std::ostream* os) {
    *os << (s.l ? "[" : "(") << s.x1 << "," << s.y1 << " " << s.x2 << ","
        << s.y2 << (s.r ? "]" : ")");
}

// The flags are read back with enthalten at the two ends, not taken from what was passed in. For a
// point, both come from the same x, so they always agree.
Stueck stueck(const FsIntervall& iv) {
    Stueck s;
    iv.links(s.x1, s.y1);
    iv.rechts(s.x2, s.y2);
    s.l = iv.enthalten(s.x1);
    s.r = iv.enthalten(s.x2);
    return s;
}

// Lists the pieces in storage order; the insertion tests depend on that order, with a newly added
// piece last.
std::vector<Stueck> stuecke(const FuzzySet& fs) {
    std::vector<Stueck> v;
    for (int i = 0; i < fs.anz_intervalle(); ++i) {
        v.push_back(stueck(*fs.hol_intervall(i)));
    }
    return v;
}

std::string name(osString s) {
    return std::string(s.string(), s.length());
}

// ------------------------------------------------------------- FsIntervall

TEST(FsIntervall, DefaultIsTheIncludedPointAtZero) {
    EXPECT_EQ(stueck(FsIntervall()), (Stueck{0, 0, 0, 0, 1, 1}));
}

// FsIntervall(x1, y1, x2, y2, l, r) swaps the points when x1 > x2, but each flag stays in its
// argument position: (2, 0.5, 1, 1, 1, 0) becomes left end (1, 1), included, and right end (2,
// 0.5), excluded.
TEST(FsIntervall, ConstructionOrdersThePointsAndKeepsTheFlagsInPlace) {
    // The first flag is the left end's after ordering.
    EXPECT_EQ(stueck(FsIntervall(2, 0.5f, 1, 1, 1, 0)),
              (Stueck{1, 1, 2, 0.5f, 1, 0}));
    EXPECT_EQ(stueck(FsIntervall(1, 1, 2, 0.5f, 0, 1)),
              (Stueck{1, 1, 2, 0.5f, 0, 1}));
    // A point takes the first degree.
    EXPECT_EQ(stueck(FsIntervall(1, 0.3f, 1, 0.9f, 1, 1)),
              (Stueck{1, 0.3f, 1, 0.3f, 1, 1}));
}

// The piece runs from 0 to 1 with its right end excluded. wert still gives 1 at x = 1 and 0.25 at
// 0.25, and 0 outside the piece.
TEST(FsIntervall, ExcludedEndHasADegreeButDoesNotBelong) {
    FsIntervall iv(0, 0, 1, 1, 1, 0);
    EXPECT_FALSE(iv.enthalten(1));
    EXPECT_TRUE(iv.enthalten(0));
    EXPECT_TRUE(iv.enthalten(0.5f));
    EXPECT_FLOAT_EQ(iv.wert(1), 1);
    EXPECT_FLOAT_EQ(iv.wert(0.25f), 0.25f);
    EXPECT_EQ(iv.wert(1.5f), 0);
    EXPECT_EQ(iv.wert(-0.5f), 0);
}

// Only a point whose left flag is 0 counts as empty; a longer piece with both flags 0 does not.
TEST(FsIntervall, EmptyIsAPointWithoutItsLeftEnd) {
    EXPECT_TRUE(FsIntervall(1, 1, 1, 1, 0, 1).leer());
    EXPECT_FALSE(FsIntervall(1, 1, 1, 1, 1, 0).leer());
    EXPECT_FALSE(FsIntervall(0, 1, 1, 1, 0, 0).leer());
}

// Every case starts from (0, 0) to (2, 1), a slope of 0.5. An end moved past the other end is
// ignored. An end moved onto the other end leaves a point. An end moved elsewhere keeps the line:
// moving the left end to -1 gives the degree -0.5, and moving the right end to 4 gives 2. drin
// becomes that end's flag.
TEST(FsIntervall, MovingAnEndSlidesAlongTheLine) {
    struct Fall {
        const char* was;
        bool links;
        float x;
        unsigned drin;
        Stueck danach;
    } faelle[] = {
        {"left beyond the right end", true, 3, 0, {0, 0, 2, 1, 1, 1}},
        {"left onto the right end", true, 2, 0, {2, 1, 2, 1, 0, 0}},
        {"left outwards", true, -1, 1, {-1, -0.5f, 2, 1, 1, 1}},
        {"left inwards", true, 1, 0, {1, 0.5f, 2, 1, 0, 1}},
        {"right beyond the left end", false, -1, 0, {0, 0, 2, 1, 1, 1}},
        {"right onto the left end", false, 0, 1, {0, 0, 0, 0, 1, 1}},
        {"right outwards", false, 4, 0, {0, 0, 4, 2, 1, 0}},
    };
    for (const Fall& f : faelle) {
        FsIntervall iv(0, 0, 2, 1, 1, 1);
        if (f.links) {
            iv.setz_links(f.x, f.drin);
        } else {
            iv.setz_rechts(f.x, f.drin);
        }
        EXPECT_EQ(stueck(iv), f.danach) << f.was;
    }
}

// invertiere(y, x) gives true and the x on the line with degree y: 0.5 on a line from (0, 0) to
// (1, 1). For a degree outside the piece's degrees it gives false and leaves x alone, as the check
// for 99 shows.
TEST(FsIntervall, Inversion) {
    float x = 99;
    EXPECT_TRUE(FsIntervall(0, 0, 1, 1, 1, 1).invertiere(0.5f, x));
    EXPECT_FLOAT_EQ(x, 0.5f);
    x = 99;
    EXPECT_TRUE(FsIntervall(0, 0.5f, 1, 0.5f, 1, 1).invertiere(0.5f, x));
    EXPECT_EQ(x, 0);  // a flat piece has no single x
    x = 99;
    EXPECT_FALSE(FsIntervall(0, 0, 1, 1, 1, 1).invertiere(1.5f, x));
    EXPECT_FALSE(FsIntervall(0, 0.5f, 1, 0.5f, 1, 1).invertiere(1.5f, x));
    EXPECT_FALSE(FsIntervall(0, 0.5f, 1, 1, 1, 1).invertiere(0.2f, x));
    EXPECT_EQ(x, 99);
    EXPECT_TRUE(FsIntervall(2, 0.5f, 2, 0.5f, 1, 1).invertiere(0.5f, x));
    EXPECT_EQ(x, 0);  // a point is flat too
}

// breiter moves only the foot, the end with the lower degree, by grad times the width: (-0.2, 0.3)
// with grad 1 has its foot moved to -0.7, and negative grad narrows the piece. The foot is stopped
// at min or max, and at 0 when it would cross 0; the width is kept between min_br and max_br.
// Pieces whose degrees differ by less than 0.05 stay as they are, and so do pieces already
// narrower than min_br.
TEST(FsIntervall, TuningStepMovesOnlyTheFootWithinItsBounds) {
    struct Fall {
        const char* was;
        Stueck vorher;
        float grad, min, max, min_br, max_br;
        Stueck danach;
    } faelle[] = {
        {"degrees differ by 0.04", {0, 0.5f, 1, 0.54f, 1, 1}, 1, -1, 1, 0.2f, 2,
         {0, 0.5f, 1, 0.54f, 1, 1}},
        {"degrees differ by exactly 0.05", {0.5f, 0, 1, 0.05f, 1, 1}, 0.5f, -1, 1,
         0.2f, 2, {0.25f, 0, 1, 0.05f, 1, 1}},
        {"rising foot right of 0 stops at 0", {0.2f, 0, 0.7f, 1, 1, 1}, 1, -1, 1,
         0.2f, 2, {0, 0, 0.7f, 1, 1, 1}},
        {"rising foot left of 0 moves", {-0.2f, 0, 0.3f, 1, 1, 1}, 1, -1, 1, 0.2f,
         2, {-0.7f, 0, 0.3f, 1, 1, 1}},
        {"rising foot stops at min", {-0.2f, 0, 0.3f, 1, 1, 1}, 2, -1, 1, 0.2f, 2,
         {-1, 0, 0.3f, 1, 1, 1}},
        {"falling foot left of 0 stops at 0", {-0.7f, 1, -0.2f, 0, 1, 1}, 1, -1, 1,
         0.2f, 2, {-0.7f, 1, 0, 0, 1, 1}},
        {"falling foot stops at max", {0.2f, 1, 0.7f, 0, 1, 1}, 2, -1, 1, 0.2f, 2,
         {0.2f, 1, 1, 0, 1, 1}},
        {"rising foot right of 0 stops at a range above 0", {1, 0, 1.5f, 1, 1, 1}, 4,
         0.5f, 2, 0.15f, 1.5f, {0.5f, 0, 1.5f, 1, 1, 1}},
        {"falling foot left of 0 stops at a range below 0", {-1.5f, 1, -1, 0, 1, 1}, 4,
         -2, -0.5f, 0.15f, 1.5f, {-1.5f, 1, -0.5f, 0, 1, 1}},
        {"too wide is brought back to max_br", {0, 0, 0.8f, 1, 1, 1}, 0.1f, -1, 1,
         0.2f, 0.5f, {0.3f, 0, 0.8f, 1, 1, 1}},
        {"narrowing a rising piece", {0, 0, 1, 1, 1, 1}, -0.25f, -1, 1, 0.2f, 2,
         {0.25f, 0, 1, 1, 1, 1}},
        {"narrowing stops at min_br", {0, 0, 1, 1, 1, 1}, -1, -1, 1, 0.5f, 2,
         {0.5f, 0, 1, 1, 1, 1}},
        {"narrower than min_br stays", {0.1f, 1, 0.4f, 0, 1, 1}, -0.5f, -1, 1,
         0.5f, 2, {0.1f, 1, 0.4f, 0, 1, 1}},
        {"flags and degrees stay", {0, 0, 1, 1, 0, 0}, -0.25f, -1, 1, 0.2f, 2,
         {0.25f, 0, 1, 1, 0, 0}},
    };
    for (const Fall& f : faelle) {
        const Stueck& v = f.vorher;
        FsIntervall iv(v.x1, v.y1, v.x2, v.y2, v.l, v.r);
        iv.breiter(f.grad, f.min, f.max, f.min_br, f.max_br);
        const Stueck n = stueck(iv);
        // Tuning computes in float, so the ends are compared within 1e-6.
        EXPECT_NEAR(n.x1, f.danach.x1, 1e-6) << f.was;
        EXPECT_NEAR(n.x2, f.danach.x2, 1e-6) << f.was;
        EXPECT_EQ(n.y1, f.danach.y1) << f.was;
        EXPECT_EQ(n.y2, f.danach.y2) << f.was;
        EXPECT_EQ(n.l, f.danach.l) << f.was;
        EXPECT_EQ(n.r, f.danach.r) << f.was;
    }
}

// ausdehnen(-1, 1, 0, 1) runs each end along its line until it reaches the range -1..1 or the
// degree band 0..1, whichever comes first. It also sets both flags. For example, (0, 0.4) to (0.5,
// 0.45) has slope 0.1 and reaches the range at degrees 0.3 and 0.5; (0, 0) to (0.5, 0.5) reaches
// the band at (1, 1).
TEST(FsIntervall, StretchingRunsTheLineToTheRangeOrTheBand) {
    struct Fall {
        const char* was;
        Stueck vorher;
        Stueck danach;
    } faelle[] = {
        {"flat piece spans the range", {0, 0.5f, 0.2f, 0.5f, 0, 0},
         {-1, 0.5f, 1, 0.5f, 1, 1}},
        {"point stays", {0.3f, 0.5f, 0.3f, 0.5f, 1, 1}, {0.3f, 0.5f, 0.3f, 0.5f, 1, 1}},
        {"rising line meets the band", {0, 0, 0.5f, 0.5f, 1, 0},
         {0, 0, 1, 1, 1, 1}},
        {"gentle line meets the range", {0, 0.4f, 0.5f, 0.45f, 1, 1},
         {-1, 0.3f, 1, 0.5f, 1, 1}},
        {"falling line meets the band", {-0.5f, 1, 0, 0.5f, 1, 1},
         {-0.5f, 1, 0.5f, 0, 1, 1}},
    };
    for (const Fall& f : faelle) {
        const Stueck& v = f.vorher;
        FsIntervall iv(v.x1, v.y1, v.x2, v.y2, v.l, v.r);
        iv.ausdehnen(-1, 1, 0, 1);
        const Stueck n = stueck(iv);
        EXPECT_NEAR(n.x1, f.danach.x1, 1e-6) << f.was;
        EXPECT_NEAR(n.y1, f.danach.y1, 1e-6) << f.was;
        EXPECT_NEAR(n.x2, f.danach.x2, 1e-6) << f.was;
        EXPECT_NEAR(n.y2, f.danach.y2, 1e-6) << f.was;
        EXPECT_EQ(n.l, f.danach.l) << f.was;
        EXPECT_EQ(n.r, f.danach.r) << f.was;
    }
}

// ---------------------------------------------------------------- FuzzySet

FuzzySet rampe() {
    // The set R, a single rising piece from (0, 0) to (1, 1) with both ends in, is the starting
    // point for the insertion tests.
    FuzzySet fs("R");
    fs.add_intervall(0, 0, 1, 1, 1, 1);
    return fs;
}

// A default set has no name, no pieces and all limits at zero; wert and invertiere give 0.
TEST(FuzzySet, DefaultIsEmptyWithZeroLimits) {
    FuzzySet fs;
    EXPECT_EQ(name(fs.name()), "");
    EXPECT_EQ(fs.anz_intervalle(), 0);
    EXPECT_EQ(fs.min(), 0);
    EXPECT_EQ(fs.max(), 0);
    EXPECT_EQ(fs.schrumpf(), 0);
    EXPECT_EQ(fs.dehn(), 0);
    EXPECT_EQ(fs.wert(0), 0);
    EXPECT_EQ(fs.invertiere(0.5f), 0);
}

// A new piece cuts its x range out of the stored pieces and is then appended. In the cases shown,
// a flat piece over 0.4..0.6 leaves [0, 0.4) and (0.6, 1]; a shared end goes to the new piece; and
// an empty point still cuts but is not stored. A piece with both degrees 0 only erases. A point
// keeps its first degree, 0.2.
TEST(FuzzySet, InsertionCutsTheNewRangeOutOfStoredPieces) {
    struct Fall {
        const char* was;
        Stueck neu;
        std::vector<Stueck> danach;
    } faelle[] = {
        {"flat piece in the middle splits the ramp",
         {0.4f, 0.5f, 0.6f, 0.5f, 1, 1},
         {{0, 0, 0.4f, 0.4f, 1, 0}, {0.6f, 0.6f, 1, 1, 0, 1},
          {0.4f, 0.5f, 0.6f, 0.5f, 1, 1}}},
        {"zero piece only erases", {0.4f, 0, 0.6f, 0, 1, 1},
         {{0, 0, 0.4f, 0.4f, 1, 0}, {0.6f, 0.6f, 1, 1, 0, 1}}},
        {"shared border goes to the newer piece", {1, 0.5f, 2, 0, 1, 1},
         {{0, 0, 1, 1, 1, 0}, {1, 0.5f, 2, 0, 1, 1}}},
        {"covering piece replaces", {-1, 0.2f, 2, 0.2f, 1, 1},
         {{-1, 0.2f, 2, 0.2f, 1, 1}}},
        {"overlap from the left", {-1, 1, 0.5f, 1, 1, 1},
         {{0.5f, 0.5f, 1, 1, 0, 1}, {-1, 1, 0.5f, 1, 1, 1}}},
        {"cut at the left end leaves no empty point", {0, 0.3f, 0, 0.3f, 1, 1},
         {{0, 0, 1, 1, 0, 1}, {0, 0.3f, 0, 0.3f, 1, 1}}},
        {"empty point stores nothing", {0.5f, 0.2f, 0.5f, 0.7f, 0, 1},
         {{0, 0, 0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 1, 1, 0, 1}}},
        {"point with its left end", {0.5f, 0.2f, 0.5f, 0.7f, 1, 0},
         {{0, 0, 0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 1, 1, 0, 1},
          {0.5f, 0.2f, 0.5f, 0.2f, 1, 1}}},
        {"reversed points", {2, 0, 1.5f, 1, 1, 0},
         {{0, 0, 1, 1, 1, 1}, {1.5f, 1, 2, 0, 1, 0}}},
    };
    for (const Fall& f : faelle) {
        FuzzySet fs = rampe();
        const Stueck& n = f.neu;
        fs.add_intervall(n.x1, n.y1, n.x2, n.y2, n.l, n.r);
        EXPECT_EQ(stuecke(fs), f.danach) << f.was;
    }
}

// At x = 1 the newer piece holds the end, so wert gives 0.5 rather than the ramp's 1. At 1.5 the
// falling piece gives 0.25, and beyond every piece wert gives 0.
TEST(FuzzySet, MembershipComesFromThePieceThatHoldsX) {
    FuzzySet fs = rampe();
    fs.add_intervall(1, 0.5f, 2, 0, 1, 1);
    EXPECT_FLOAT_EQ(fs.wert(1), 0.5f);
    EXPECT_FLOAT_EQ(fs.wert(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(fs.wert(1.5f), 0.25f);
    EXPECT_EQ(fs.wert(3), 0);
    fs.add_intervall(0.4f, 0, 0.6f, 0, 1, 1);
    EXPECT_EQ(fs.wert(0.5f), 0);
    EXPECT_FLOAT_EQ(fs.invertiere(0.2f), 0.2f);
    EXPECT_EQ(fs.invertiere(7), 0);
}

// The set stores a copy, so changing iv afterwards does not reach it. nullptr is ignored.
TEST(FuzzySet, AddingAPieceCopiesIt) {
    FuzzySet fs;
    FsIntervall iv(0, 1, 1, 1, 1, 0);
    fs.add_intervall(&iv);
    iv.setz_rechts(0.5f, 1);
    EXPECT_EQ(stuecke(fs), (std::vector<Stueck>{{0, 1, 1, 1, 1, 0}}));
    fs.add_intervall(nullptr);
    EXPECT_EQ(fs.anz_intervalle(), 1);
    // One of the set's own pieces, added again, replaces itself.
    fs.add_intervall(fs.hol_intervall(0));
    EXPECT_EQ(stuecke(fs), (std::vector<Stueck>{{0, 1, 1, 1, 1, 0}}));
}

// Indices outside 0..count-1 give nullptr from hol_intervall and are ignored by del_intervall.
TEST(FuzzySet, PositionsOutOfRangeAreIgnored) {
    FuzzySet fs = rampe();
    EXPECT_EQ(fs.hol_intervall(-1), nullptr);
    EXPECT_EQ(fs.hol_intervall(1), nullptr);
    fs.del_intervall(1);
    fs.del_intervall(-1);
    EXPECT_EQ(fs.anz_intervalle(), 1);
    fs.del_intervall(0);
    EXPECT_EQ(fs.anz_intervalle(), 0);
}

// justiere(-0.2) narrows each foot of the two-piece triangle by 0.2 times its width of 0.5, moving
// -0.5 to -0.4 and 0.5 to 0.4. The three-piece trapezoid is left untouched.
TEST(FuzzySet, TuningTouchesOnlySetsOfOneOrTwoPieces) {
    FuzzySet dreieck("ZE");
    dreieck.add_intervall(-0.5f, 0, 0, 1, 1, 0);
    dreieck.add_intervall(0, 1, 0.5f, 0, 1, 1);
    dreieck.setz_grenzen(-1, 1);
    dreieck.justiere(-0.2f);
    EXPECT_EQ(stuecke(dreieck),
              (std::vector<Stueck>{{-0.4f, 0, 0, 1, 1, 0}, {0, 1, 0.4f, 0, 1, 1}}));

    FuzzySet trapez("T");
    trapez.add_intervall(-1, 0, -0.5f, 1, 1, 0);
    trapez.add_intervall(-0.5f, 1, 0.5f, 1, 1, 0);
    trapez.add_intervall(0.5f, 1, 1, 0, 1, 1);
    trapez.setz_grenzen(-1, 1);
    const std::vector<Stueck> vorher = stuecke(trapez);
    trapez.justiere(-0.2f);
    EXPECT_EQ(stuecke(trapez), vorher);
}

// The first setz_grenzen(-1, 1) sets dehn to the range width, 2, and schrumpf to a tenth of it,
// 0.2. Later calls change only min and max. elastizitaet(schrumpf, dehn) with a dehn of 0 makes
// the next setz_grenzen(0, 10) fill both again, as 10 and 1.
TEST(FuzzySet, WidthLimitsAreSetOnceFromTheFirstRange) {
    FuzzySet fs;
    fs.setz_grenzen(-1, 1);
    EXPECT_FLOAT_EQ(fs.dehn(), 2);
    EXPECT_FLOAT_EQ(fs.schrumpf(), 0.2f);
    fs.setz_grenzen(0, 10);
    EXPECT_EQ(fs.min(), 0);
    EXPECT_EQ(fs.max(), 10);
    EXPECT_FLOAT_EQ(fs.dehn(), 2);
    EXPECT_FLOAT_EQ(fs.schrumpf(), 0.2f);
    fs.elastizitaet(0.1f, 0);
    fs.setz_grenzen(0, 10);
    EXPECT_FLOAT_EQ(fs.dehn(), 10);
    EXPECT_FLOAT_EQ(fs.schrumpf(), 1);
}

// The copy keeps name, pieces, range and widths after the original has changed.
TEST(FuzzySet, CopiesOwnTheirPieces) {
    FuzzySet fs = rampe();
    fs.elastizitaet(0.3f, 1.5f);
    fs.setz_grenzen(-1, 1);
    FuzzySet kopie(fs);
    fs.hol_intervall(0)->setz_links(0.5f, 0);
    fs.name("anders");
    EXPECT_EQ(name(kopie.name()), "R");
    EXPECT_EQ(stuecke(kopie), (std::vector<Stueck>{{0, 0, 1, 1, 1, 1}}));
    EXPECT_EQ(kopie.min(), -1);
    EXPECT_EQ(kopie.max(), 1);
    EXPECT_FLOAT_EQ(kopie.schrumpf(), 0.3f);
    EXPECT_FLOAT_EQ(kopie.dehn(), 1.5f);

    // Moved ends made two pieces overlap: the copy keeps them as they are.
    FuzzySet getunt;
    getunt.add_intervall(0, 0, 0.5f, 1, 1, 0);
    getunt.add_intervall(0.5f, 1, 1, 0, 1, 1);
    // Moving piece 1's left end to 0.25 makes it overlap piece 0 on [0.25, 0.5]. At 0.375 the
    // rising piece gives 0.75. Assignment must keep the pieces as they are rather than insert them
    // again, which would cut one of them.
    getunt.hol_intervall(1)->setz_links(0.25f, 1);
    EXPECT_FLOAT_EQ(getunt.wert(0.375f), 0.75f);  // the earlier piece
    FuzzySet zugewiesen;
    zugewiesen = getunt;
    EXPECT_EQ(stuecke(zugewiesen), stuecke(getunt));
    EXPECT_FLOAT_EQ(zugewiesen.wert(0.375f), 0.75f);
}

// Self-assignment, and setting the name the set already has, must not lose the pieces or the name.
TEST(FuzzySet, SelfAssignmentKeepsThePieces) {
    FuzzySet fs = rampe();
    FuzzySet& selbst = fs;
    fs = selbst;
    EXPECT_EQ(name(fs.name()), "R");
    EXPECT_EQ(stuecke(fs), (std::vector<Stueck>{{0, 0, 1, 1, 1, 1}}));
    fs.name(fs.name());
    EXPECT_EQ(name(fs.name()), "R");
}

// ----------------------------------------------------------------- LingVar

FuzzySet menge(const char* n, float x1, float x2) {
    // A rising piece from (x1, 0) to (x2, 1) with both ends in.
    FuzzySet fs(n);
    fs.add_intervall(x1, 0, x2, 1, 1, 1);
    return fs;
}

// Type 0 is the input kind, as in abc().
TEST(LingVar, DefaultIsAnEmptyInputOverMinusOneToOne) {
    LingVar lv;
    EXPECT_EQ(name(lv.name()), "");
    EXPECT_EQ(lv.typ(), 0);
    EXPECT_EQ(lv.min(), -1);
    EXPECT_EQ(lv.max(), 1);
    EXPECT_EQ(lv.anz_fuzzysets(), 0);
    EXPECT_EQ(name(LingVar("x").name()), "x");
}

// Set A covers 0..0.5, so min can go down to 0 but not up to 0.1, and max cannot fall below 0.5. A
// bound that is accepted is also passed on to the stored set, while the widths stay as they were
// at insertion.
TEST(LingVar, BoundsChangeOnlyWhileEveryPieceStaysInside) {
    LingVar lv("x");
    FuzzySet fs = menge("A", 0, 0.5f);
    ASSERT_TRUE(lv.add_fuzzyset(&fs));
    EXPECT_TRUE(lv.min(0));
    EXPECT_FALSE(lv.min(0.1f));
    EXPECT_EQ(lv.min(), 0);
    EXPECT_TRUE(lv.max(0.5f));
    EXPECT_FALSE(lv.max(0.4f));
    EXPECT_EQ(lv.max(), 0.5f);
    EXPECT_TRUE(lv.min(-2));
    EXPECT_EQ(lv.hol_fuzzyset(0)->min(), -2);
    EXPECT_EQ(lv.hol_fuzzyset(0)->max(), 0.5f);
    EXPECT_FLOAT_EQ(lv.hol_fuzzyset(0)->dehn(), 2);  // set at insertion
    EXPECT_FLOAT_EQ(lv.hol_fuzzyset(0)->schrumpf(), 0.2f);

    // With no sets, any lower bound is accepted; here min becomes 5 while max stays 1.
    LingVar leer;
    EXPECT_TRUE(leer.min(5));
    EXPECT_EQ(leer.min(), 5);
    EXPECT_EQ(leer.max(), 1);
}

// Sets reaching past -1..1 are refused, and so is nullptr; a set spanning exactly -1..1 fits.
TEST(LingVar, SetsOutsideTheRangeAreRefused) {
    LingVar lv("x");
    FuzzySet zu_weit = menge("A", 0, 1.2f);
    EXPECT_FALSE(lv.add_fuzzyset(&zu_weit));
    FuzzySet zu_tief = menge("A", -1.5f, 0);
    EXPECT_FALSE(lv.add_fuzzyset(&zu_tief));
    EXPECT_FALSE(lv.add_fuzzyset(nullptr));
    EXPECT_EQ(lv.anz_fuzzysets(), 0);
    FuzzySet randlage = menge("A", -1, 1);
    EXPECT_TRUE(lv.add_fuzzyset(&randlage));
}

// Three sets named NB, ZE and PB are stored. A new NB replaces the old one at position 0, and the
// count stays 3.
TEST(LingVar, SameNameReplacesInPlace) {
    LingVar lv("x");
    const char* namen[] = {"NB", "ZE", "PB"};
    for (const char* n : namen) {
        FuzzySet fs = menge(n, 0, 0.5f);
        lv.add_fuzzyset(&fs);
    }
    FuzzySet neu = menge("NB", -1, 0);
    ASSERT_TRUE(lv.add_fuzzyset(&neu));
    ASSERT_EQ(lv.anz_fuzzysets(), 3);
    EXPECT_EQ(name(lv.hol_fuzzyset(0)->name()), "NB");
    EXPECT_EQ(lv.hol_fuzzyset(0)->hol_intervall(0)->links(), -1);
    EXPECT_EQ(lv.fuz_nr("PB"), 2);
    EXPECT_EQ(lv.fuz_nr("nb"), -1);  // names are case-sensitive
    EXPECT_EQ(lv.hol_fuzzyset("ZE"), lv.hol_fuzzyset(1));
    EXPECT_EQ(lv.hol_fuzzyset("XX"), nullptr);
    // Adding one of its own sets replaces it with a copy of itself.
    EXPECT_TRUE(lv.add_fuzzyset(lv.hol_fuzzyset(1)));
    EXPECT_EQ(name(lv.hol_fuzzyset(1)->name()), "ZE");
    EXPECT_EQ(lv.anz_fuzzysets(), 3);
}

// The stored copy takes the variable's range 0..10 and widths derived from it, dehn 10 and
// schrumpf 1; the caller's set keeps dehn 0.
TEST(LingVar, StoredCopyGetsTheRangeAndDefaultWidths) {
    LingVar lv("x");
    lv.max(10);
    lv.min(0);
    FuzzySet fs = menge("A", 2, 3);
    lv.add_fuzzyset(&fs);
    FuzzySet* kopie = lv.hol_fuzzyset(0);
    EXPECT_EQ(kopie->min(), 0);
    EXPECT_EQ(kopie->max(), 10);
    EXPECT_FLOAT_EQ(kopie->dehn(), 10);
    EXPECT_FLOAT_EQ(kopie->schrumpf(), 1);
    fs.add_intervall(2, 0, 3, 0, 1, 1);
    EXPECT_EQ(kopie->anz_intervalle(), 1);  // the argument stays the caller's
    EXPECT_EQ(fs.dehn(), 0);
}

// Unknown names and out-of-range positions are ignored.
TEST(LingVar, DeletingByPositionOrName) {
    LingVar lv("x");
    FuzzySet a = menge("A", 0, 0.5f), b = menge("B", 0, 0.5f);
    lv.add_fuzzyset(&a);
    lv.add_fuzzyset(&b);
    lv.del_fuzzyset("C");
    lv.del_fuzzyset(2);
    lv.del_fuzzyset(-1);
    EXPECT_EQ(lv.anz_fuzzysets(), 2);
    EXPECT_EQ(lv.hol_fuzzyset(2), nullptr);
    EXPECT_EQ(lv.hol_fuzzyset(-1), nullptr);
    lv.del_fuzzyset("A");
    ASSERT_EQ(lv.anz_fuzzysets(), 1);
    EXPECT_EQ(name(lv.hol_fuzzyset(0)->name()), "B");
    lv.del_fuzzyset(0);
    EXPECT_EQ(lv.anz_fuzzysets(), 0);
}

// The copy keeps the name, typ and a set of its own: renaming and deleting in lv do not reach it.
TEST(LingVar, CopiesAreDeepAndSelfAssignmentKeepsTheSets) {
    LingVar lv("x");
    lv.typ(1);
    FuzzySet a = menge("A", 0, 0.5f);
    lv.add_fuzzyset(&a);
    LingVar kopie(lv);
    lv.hol_fuzzyset(0)->name("geaendert");
    lv.del_fuzzyset(0);
    EXPECT_EQ(name(kopie.name()), "x");
    EXPECT_EQ(kopie.typ(), 1);
    ASSERT_EQ(kopie.anz_fuzzysets(), 1);
    EXPECT_EQ(name(kopie.hol_fuzzyset(0)->name()), "A");

    LingVar& selbst = kopie;
    kopie = selbst;
    EXPECT_EQ(kopie.anz_fuzzysets(), 1);
    EXPECT_EQ(name(kopie.name()), "x");
}

// ------------------------------------------------------------------ copies

// The sets every copy is tried on, in the variable x of the example file:
// NB with the line -1/0 .. -0.75/0 entered over it (the editor's erase),
// which leaves the falling piece [-0.5, 0] and the rest (-0.75, -0.5) of
// the flat piece, whose excluded end -0.5 the falling piece holds; and a
// V whose tuned pieces overlap over [0.25, 1].
void kopiervorlage(LingVarSatz& lvs) {
    // Reads the example file into lvs through operator>> on a pointer.
    std::ifstream f(VLM_DATA_DIR "/beispiel.lv");
    f >> &lvs;
    LingVar* x = lvs.hol_lingvar("x");
    x->hol_fuzzyset("NB")->add_intervall(-1, 0, -0.75f, 0, 1, 1);
    // V falls from (-0.5, 1) to (0.5, 0) and rises from (0.5, 0) to (1, 1). The shared 0.5 goes to
    // the rising piece, which is added later.
    FuzzySet v("V");
    v.add_intervall(-0.5f, 1, 0.5f, 0, 1, 1);
    v.add_intervall(0.5f, 0, 1, 1, 1, 1);
    x->add_fuzzyset(&v);
    // Tuned through hol_fuzzyset, because add_fuzzyset stored a copy and the local v is not the
    // set held by x.
    x->hol_fuzzyset("V")->justiere(0.5f);
}

// Where a way of copying keeps its copy.
struct Ablage {
    // fs holds a directly copied set, lv a variable that holds the copy, and lvs a whole copied
    // set of variables. The returned pointer stays valid while the Ablage lives.
    std::unique_ptr<FuzzySet> fs;
    std::unique_ptr<LingVar> lv;
    LingVarSatz lvs;
};

// Every way a stored set is copied; each returns the copy, kept in `ablage`.
struct Kopierweg {
    const char* was;
    // Takes the source variables, the set's name and the Ablage to keep the copy in.
    std::function<const FuzzySet*(const LingVarSatz&, osString, Ablage&)> kopiere;
};

const Kopierweg kopierwege[] = {
    {"copy construction",
     [](const LingVarSatz& q, osString n, Ablage& a) {
         a.fs.reset(new FuzzySet(*q.hol_lingvar("x")->hol_fuzzyset(n)));
         return a.fs.get();
     }},
    {"assignment",
     [](const LingVarSatz& q, osString n, Ablage& a) {
         a.fs.reset(new FuzzySet);
         *a.fs = *q.hol_lingvar("x")->hol_fuzzyset(n);
         return a.fs.get();
     }},
    {"add_fuzzyset (every store of the editor)",
     [](const LingVarSatz& q, osString n, Ablage& a) {
         a.lv.reset(new LingVar("x"));
         // Copies into a fresh variable x with the default range -1..1.
         a.lv->add_fuzzyset(q.hol_lingvar("x")->hol_fuzzyset(n));
         return a.lv->hol_fuzzyset(n);
     }},
    {"copy of the variable",
     [](const LingVarSatz& q, osString n, Ablage& a) {
         a.lv.reset(new LingVar(*q.hol_lingvar("x")));
         return a.lv->hol_fuzzyset(n);
     }},
    {"assignment of the variable set (Stop, the setters)",
     [](const LingVarSatz& q, osString n, Ablage& a) {
         a.lvs = q;
         return a.lvs.hol_lingvar("x")->hol_fuzzyset(n);
     }},
    {"written to a file and read back",
     [](const LingVarSatz& q, osString n, Ablage& a) -> const FuzzySet* {
         // Writes the whole source with operator<< into a temporary file and reads it back with
         // operator>>. It returns nullptr if either stream failed or no variable x came back, so
         // the ASSERT_NE that follows reports the failure.
         TempVerzeichnis dir;
         const std::string datei = dir.datei("x.lv");
         std::ofstream aus(datei.c_str());
         aus << &q;
         aus.close();
         std::ifstream ein(datei.c_str());
         ein >> &a.lvs;
         if (aus.fail() || ein.fail() || a.lvs.hol_lingvar("x") == nullptr) {
             return nullptr;
         }
         return a.lvs.hol_lingvar("x")->hol_fuzzyset(n);
     }},
};

TEST(FuzzySet, EveryCopyIsTheSameSet) {
    LingVarSatz vorlage;
    kopiervorlage(vorlage);
    // Checks the setup: at -0.5, NB's excluded flat end gives way to the falling piece, which has
    // degree 1 there.
    ASSERT_FLOAT_EQ(vorlage.hol_lingvar("x")->hol_fuzzyset("NB")->wert(-0.5f), 1);
    for (const char* n : {"NB", "V"}) {
        const FuzzySet* original = vorlage.hol_lingvar("x")->hol_fuzzyset(n);
        for (const Kopierweg& weg : kopierwege) {
            Ablage ablage;
            const FuzzySet* kopie = weg.kopiere(vorlage, n, ablage);
            ASSERT_NE(kopie, nullptr) << n << ", " << weg.was;
            EXPECT_EQ(stuecke(*kopie), stuecke(*original)) << n << ", " << weg.was;
            EXPECT_EQ(name(kopie->name()), n);
            EXPECT_EQ(kopie->min(), original->min()) << n << ", " << weg.was;
            EXPECT_EQ(kopie->max(), original->max()) << n << ", " << weg.was;
            EXPECT_EQ(kopie->schrumpf(), original->schrumpf()) << n << ", " << weg.was;
            EXPECT_EQ(kopie->dehn(), original->dehn()) << n << ", " << weg.was;
            // Samples wert at x = i/64 from -1 to 1, 129 points that are all exact in float.
            for (int i = -64; i <= 64; ++i) {
                const float x = (float)i / 64;
                EXPECT_EQ(kopie->wert(x), original->wert(x))
                    << n << ", " << weg.was << ", x = " << x;
            }
        }
    }
}

TEST(LingVar, ACopyHoldsEverySetOfTheOriginal) {
    LingVar lv("x");
    FuzzySet a = menge("A", 0, 0.5f);
    lv.add_fuzzyset(&a);
    // An end moved in place beyond the range, which add_fuzzyset refuses.
    lv.hol_fuzzyset(0)->hol_intervall(0)->setz_links(-1.5f, 1);
    // Both the copy constructor and add_lingvar must keep this set even though it no longer lies
    // inside the variable's range.
    LingVar kopie(lv);
    LingVarSatz lvs;
    lvs.add_lingvar(&lv);
    for (const LingVar* k : {(const LingVar*)&kopie, (const LingVar*)lvs.hol_lingvar(0)}) {
        ASSERT_EQ(k->anz_fuzzysets(), 1);
        EXPECT_EQ(stuecke(*k->hol_fuzzyset(0)), stuecke(*lv.hol_fuzzyset(0)));
    }
}

// ------------------------------------------------------------- LingVarSatz

// The input a, the output b and the input c, in this order.
LingVarSatz abc() {
    // Each variable is added as a copy of the local lv, which then goes out of scope.
    LingVarSatz lvs;
    const struct {
        const char* n;
        int typ;
    } vars[] = {{"a", 0}, {"b", 1}, {"c", 0}};
    for (const auto& v : vars) {
        LingVar lv(v.n);
        lv.typ(v.typ);
        lvs.add_lingvar(&lv);
    }
    return lvs;
}

// Joins the variable names in storage order, for example "abc".
std::string reihe(const LingVarSatz& lvs) {
    std::string s;
    for (int i = 0; i < lvs.anz_lingvars(); ++i) {
        s += name(lvs.hol_lingvar(i)->name());
    }
    return s;
}

// hol_lingvar(typ, nr) and var_nr(typ, name) count only variables of that type: c is input number
// 1 but number 2 overall.
TEST(LingVarSatz, PositionsOverallAndWithinAType) {
    LingVarSatz leer;
    EXPECT_EQ(leer.anz_lingvars(), 0);
    LingVarSatz lvs = abc();
    EXPECT_EQ(lvs.anz_lingvars(), 3);
    EXPECT_EQ(lvs.anz_lingvars(0), 2);
    EXPECT_EQ(lvs.anz_lingvars(1), 1);
    EXPECT_EQ(name(lvs.hol_lingvar(0, 1)->name()), "c");
    EXPECT_EQ(name(lvs.hol_lingvar(1, 0)->name()), "b");
    EXPECT_EQ(lvs.hol_lingvar(1, 1), nullptr);
    EXPECT_EQ(lvs.hol_lingvar(0, -1), nullptr);
    EXPECT_EQ(lvs.var_nr(0, "c"), 1);
    EXPECT_EQ(lvs.var_nr(1, "a"), -1);
    EXPECT_EQ(lvs.var_nr("c"), 2);
    EXPECT_EQ(lvs.var_nr("d"), -1);
    EXPECT_EQ(lvs.hol_lingvar("b"), lvs.hol_lingvar(1));
    EXPECT_EQ(lvs.hol_lingvar("d"), nullptr);
    EXPECT_EQ(lvs.hol_lingvar(3), nullptr);
    EXPECT_EQ(lvs.hol_lingvar(-1), nullptr);
}

// tausche swaps two positions. The same position twice, or either position outside 0..2, leaves
// the order "abc".
TEST(LingVarSatz, ExchangingPositions) {
    struct Fall {
        int nr1, nr2;
        const char* danach;
    } faelle[] = {
        {0, 2, "cba"}, {2, 0, "cba"}, {1, 1, "abc"}, {0, 1, "bac"},
        {0, 3, "abc"}, {-1, 1, "abc"}, {3, 3, "abc"},
    };
    for (const Fall& f : faelle) {
        LingVarSatz lvs = abc();
        lvs.tausche(f.nr1, f.nr2);
        EXPECT_EQ(reihe(lvs), f.danach) << f.nr1 << " " << f.nr2;
    }
}

// Adding a variable named b replaces the stored b in place with a copy: the later max(7) does not
// reach it, and the new typ 0 replaces the old output typ 1.
TEST(LingVarSatz, SameNameReplacesInPlaceAndArgumentsStayTheCallers) {
    LingVarSatz lvs = abc();
    LingVar b("b");
    b.max(5);
    lvs.add_lingvar(&b);
    b.max(7);
    EXPECT_EQ(reihe(lvs), "abc");
    EXPECT_EQ(lvs.hol_lingvar(1)->max(), 5);
    EXPECT_EQ(lvs.hol_lingvar(1)->typ(), 0);
    // Re-adding a stored variable, or adding nullptr, leaves the order as it was.
    lvs.add_lingvar(lvs.hol_lingvar(2));
    lvs.add_lingvar(nullptr);
    EXPECT_EQ(reihe(lvs), "abc");
}

// Unknown names and out-of-range positions are ignored.
TEST(LingVarSatz, DeletingByPositionOrName) {
    LingVarSatz lvs = abc();
    lvs.del_lingvar("x");
    lvs.del_lingvar(3);
    lvs.del_lingvar(-1);
    EXPECT_EQ(reihe(lvs), "abc");
    lvs.del_lingvar("b");
    EXPECT_EQ(reihe(lvs), "ac");
    lvs.del_lingvar(0);
    EXPECT_EQ(reihe(lvs), "c");
}

// The copy and the assigned set each keep all three variables and variable a's set after lvs has
// lost both.
TEST(LingVarSatz, CopiesAreDeepAndSelfAssignmentKeepsTheVariables) {
    LingVarSatz lvs = abc();
    FuzzySet fs = menge("A", 0, 0.5f);
    lvs.hol_lingvar(0)->add_fuzzyset(&fs);
    LingVarSatz kopie(lvs);
    LingVarSatz zugewiesen;
    zugewiesen = lvs;
    lvs.hol_lingvar(0)->del_fuzzyset(0);
    lvs.del_lingvar(0);
    for (LingVarSatz* k : {&kopie, &zugewiesen}) {
        EXPECT_EQ(reihe(*k), "abc");
        EXPECT_EQ(k->hol_lingvar(0)->anz_fuzzysets(), 1);
    }
    LingVarSatz& selbst = kopie;
    kopie = selbst;
    EXPECT_EQ(reihe(kopie), "abc");
    EXPECT_EQ(kopie.hol_lingvar(0)->anz_fuzzysets(), 1);
}

}  // namespace

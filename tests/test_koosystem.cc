// The scales the plots choose for value ranges, and a plot on screen.
#include "tests/gui_test.h"
#include "gui/koosystem.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace {

struct Skala {
    float von, bis;
    float einheit, min, max;
    int einheiten, kreuzung;
};

}  // namespace

TEST(KooSystem, SkaliertDieBereicheDerTabelle) {
    const Skala faelle[] = {
        {-1, 1, 0.1f, -1, 1, 20, 10},
        {0, 1, 0.1f, 0, 1, 10, 0},
        {0.33f, 0.97f, 0.1f, 0.2f, 1, 8, 0},
        {-0.97f, -0.33f, 0.1f, -1, -0.2f, 8, 0},
        {-0.33f, 0.97f, 0.1f, -0.4f, 1, 14, 4},
        {0, 20, 5, 0, 20, 4, 0},
        {0, 12, 2.5f, 0, 12.5f, 5, 0},
        {0, 150, 25, 0, 150, 6, 0},
        {0, 1000, 100, 0, 1000, 10, 0},
        {-3, 10, 1, -3, 10, 13, 3},
        {2, 7, 1, 2, 7, 5, 0},
        {-10, -2, 1, -10, -2, 8, 0},
        {-0.5f, 0.5f, 0.01f, -0.5f, 0.5f, 100, 50},
        {1, 1, 0.1f, 1, 1, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {1, -1, 0.1f, -1, 1, 20, 10},  // given high to low
    };
    for (const Skala& f : faelle) {
        KooSystem k(f.von, f.bis, f.von, f.bis);
        for (unsigned dim = 0; dim < 2; ++dim) {
            SCOPED_TRACE(testing::Message() << f.von << " to " << f.bis << ", dim " << dim);
            EXPECT_FLOAT_EQ(k.einheit(dim), f.einheit);
            EXPECT_NEAR(k.min_wert(dim), f.min, 1e-6);
            EXPECT_NEAR(k.max_wert(dim), f.max, 1e-6);
            EXPECT_EQ(k.anz_einheiten(dim), f.einheiten);
            EXPECT_EQ(k.null_pos(dim), f.kreuzung);
        }
    }
}

TEST(KooSystem, SkaliertJedenEndlichenBereichBrauchbar) {
    const float faelle[][2] = {
        {0, FLT_MAX},        {-FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX},
        {1e30f, 1e30f},      {0, 1e-30f},         {-1e-38f, 1e-38f},
        {0, FLT_TRUE_MIN},   {3e-45f, 3e-45f},    {-1e20f, 1e-20f},
        {123456.7f, 123457}, {-5, -5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f[0] << " to " << f[1]);
        KooSystem k(f[0], f[1], f[1], f[0]);
        for (unsigned dim = 0; dim < 2; ++dim) {
            float e = k.einheit(dim), min = k.min_wert(dim), max = k.max_wert(dim);
            ASSERT_TRUE(std::isfinite(e) && std::isfinite(min) && std::isfinite(max));
            EXPECT_GT(e, 0);
            // The axis covers the range (an end within 2% of a grid line
            // snaps onto it), and it has at most a few hundred units.
            double lo = std::fmin(f[0], f[1]), hi = std::fmax(f[0], f[1]);
            EXPECT_LE(min, lo + std::fabs(lo) / 50);
            EXPECT_GE(max, hi - std::fabs(hi) / 50);
            EXPECT_GE(k.anz_einheiten(dim), 0);
            EXPECT_LE(k.anz_einheiten(dim), 400);
        }
    }
    // A range that is not finite leaves the scale as it was.
    KooSystem k(0, 1, 0, 1);
    k.neue_skala(0, NAN, 1);
    k.neue_skala(1, 0, INFINITY);
    EXPECT_FLOAT_EQ(k.max_wert(0), 1);
    EXPECT_FLOAT_EQ(k.max_wert(1), 1);
}

TEST(KooSystem, PrueftPunkteMitToleranz) {
    KooSystem k(0.5f, 1, 0, 1);
    EXPECT_FALSE(k.drin(0, 0.5f));
    EXPECT_TRUE(k.drin(1.005f, 0.5f));
    EXPECT_TRUE(k.drin(0.5f, 1));
    EXPECT_FALSE(k.drin(0.7f, 1.02f));
}

namespace {

// A plot with a line and two markers, in a window of its own.
class Kurve : public KooSystem {
public:
    Kurve() : KooSystem(-1, 1, 0, 150000) {}
    void draw(ivCanvas* c, const ivAllocation& a) const override {
        KooSystem::draw(c, a);
        linie(-1, 0, 0.5f, 150000);
        zeig_linie(-1, 0, 0.5f, 150000);
    }
};

}  // namespace

TEST(KooSystem, RechnetBildpunkteInWerteUmGeklemmt) {
    Kurve* k = new Kurve;
    // The plot's input side, so that the harness can find it on screen.
    ivInputHandler* h = new ivInputHandler(k, ivWidgetKit::instance()->style());
    ivApplicationWindow* w = gui_test::zeige_fenster(h, "Plot");
    gui_test::Treiber t;
    t.dann([] { return gui_test::schnappschuss("koosystem"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    const ivAllocation& a = h->allocation();
    EXPECT_FLOAT_EQ(k->xkoo2wert(a.left() - 100), -1);
    EXPECT_FLOAT_EQ(k->xkoo2wert(a.right() + 100), 1);
    EXPECT_FLOAT_EQ(k->ykoo2wert(a.bottom()), 0);
    EXPECT_FLOAT_EQ(k->ykoo2wert(a.top()), 150000);
    float mitte = k->xkoo2wert((a.left() + a.right()) / 2);
    EXPECT_GT(mitte, -1);
    EXPECT_LT(mitte, 1);
    delete w;
}

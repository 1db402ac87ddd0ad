// The linguistic-variable editor in real windows, driven by real pointer
// and keyboard input: the fuzzy-set graph, the two panels and the window.
#include "tests/gui_test.h"
#include "tests/strbrowser_pruefer.h"
#include "gui/lingvar_ed.h"
#include "model/texte.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

namespace {

// Where a value point of a plot lies, as a fraction of the plot handler's
// allocation: the plot maps values linearly onto its axes.
void anteil(KooSystem* k, ivInputHandler* h, float vx, float vy, float& fx, float& fy) {
    const ivAllocation& a = h->allocation();
    float b = a.right() - a.left(), hoch = a.top() - a.bottom();
    float cx0 = a.left() + 0.3f * b, cx1 = a.left() + 0.6f * b;
    float cy0 = a.bottom() + 0.3f * hoch, cy1 = a.bottom() + 0.6f * hoch;
    float wx0 = k->xkoo2wert(cx0), wx1 = k->xkoo2wert(cx1);
    float wy0 = k->ykoo2wert(cy0), wy1 = k->ykoo2wert(cy1);
    float cx = cx0 + (vx - wx0) * (cx1 - cx0) / (wx1 - wx0);
    float cy = cy0 + (vy - wy0) * (cy1 - cy0) / (wy1 - wy0);
    fx = (cx - a.left()) / b;
    fy = (cy - a.bottom()) / hoch;
}

// Whether the plot shows ink within r pixels of a value point.
bool tinte_bei(KooSystem* k, ivInputHandler* h, float vx, float vy, int r = 2) {
    std::vector<std::string> bild = gui_test::tinte_bild(h);
    if (bild.empty()) {
        return false;
    }
    float fx, fy;
    anteil(k, h, vx, vy, fx, fy);
    int px = (int)std::lround(fx * (float)(bild[0].size() - 1));
    int py = (int)std::lround((1 - fy) * (float)(bild.size() - 1));
    for (int j = py - r; j <= py + r; ++j) {
        for (int i = px - r; i <= px + r; ++i) {
            if (j >= 0 && j < (int)bild.size() && i >= 0 && i < (int)bild[0].size() &&
                bild[(size_t)j][(size_t)i] == '#') {
                return true;
            }
        }
    }
    return false;
}

long tintenmenge(ivInputHandler* h) {
    long n = 0;
    for (const std::string& zeile : gui_test::tinte_bild(h)) {
        for (char c : zeile) {
            n += c == '#';
        }
    }
    return n;
}

// The pointer to a value point of a plot, optionally clicking a button.
std::string zeige_auf(KooSystem* k, ivInputHandler* h, float vx, float vy,
                      int knopf = 0) {
    float fx, fy;
    anteil(k, h, vx, vy, fx, fy);
    int x, y;
    if (!gui_test::bildschirm_punkt(h, fx, fy, x, y)) {
        return "";
    }
    std::string k_text = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    return knopf ? k_text + " click " + std::to_string(knopf) : k_text;
}

// Records the reports of the graph input and the lines it closes.
class Melder : public ivAction {
public:
    void execute() override {
        if (ed->aktion() == NeueKoo) {
            ++neue_koo;
        } else {
            tasten += std::to_string(ed->aktion());
        }
        float x, y;
        ed->koordinaten(1, x, y);
        p1 = {x, y};
        ed->koordinaten(2, x, y);
        p2 = {x, y};
        if (ed->aktion() == LinkeTaste || ed->aktion() == MittelTaste) {
            linien.push_back({p1[0], p1[1], p2[0], p2[1]});
        }
    }
    GrafFktEd* ed = nullptr;
    int neue_koo = 0;
    std::string tasten;  // the other reports, in order
    std::vector<float> p1, p2;
    std::vector<std::vector<float>> linien;
};

// A graph with its pointer input in a window of its own.
struct GrafikFenster {
    explicit GrafikFenster(Melder* m = nullptr) {
        grafik = new FuzzySetGrafik(-1, 1, 0, 1);
        ed = new GrafFktEd(ivWidgetKit::instance()->style(), grafik, m);
        if (m != nullptr) {
            m->ed = ed;
        }
        fenster = gui_test::zeige_fenster(ed, "Grafik");
    }
    ~GrafikFenster() { delete fenster; }
    void neu_zeichnen() {
        grafik->aktualisiere();
        gui_test::abarbeiten();
    }
    FuzzySetGrafik* grafik;
    GrafFktEd* ed;
    ivApplicationWindow* fenster;
};

}  // namespace

TEST(FuzzySetGrafik, ZeichnetDieStueckeImBereichDerVariablen) {
    GrafikFenster f;
    long leer = tintenmenge(f.ed);
    ASSERT_GT(leer, 0);  // the axes
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, -0.5f, 0.5f));

    FuzzySet dreieck("mittel");
    dreieck.add_intervall(-1, 0, 0, 1, 1, 1);
    dreieck.add_intervall(0, 1, 1, 0, 0, 1);
    f.grafik->setz_fuzzyset(&dreieck);
    f.neu_zeichnen();
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, -0.5f, 0.5f));
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, 0.5f, 0.5f));
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, 0.5f, 0.9f));
    long ohne_marke = tintenmenge(f.ed);

    f.grafik->markiere_linie(1);
    gui_test::abarbeiten();
    EXPECT_EQ(f.grafik->markiert(), 1);
    EXPECT_GT(tintenmenge(f.ed), ohne_marke);
    // A position the set does not have marks nothing.
    for (int nr : {-1, 2, 99}) {
        f.grafik->markiere_linie(nr);
        gui_test::abarbeiten();
        EXPECT_EQ(f.grafik->markiert(), -1);
        EXPECT_EQ(tintenmenge(f.ed), ohne_marke);
    }

    // A piece with an end outside the shown degrees is left out.
    FuzzySet hoch("hoch");
    hoch.add_intervall(-0.5f, 1.5f, 0.5f, 1.5f, 1, 1);
    f.grafik->setz_fuzzyset(&hoch);
    f.neu_zeichnen();
    EXPECT_EQ(tintenmenge(f.ed), leer);

    // Another range: the same piece shape lands where its values are.
    FuzzySet weit("weit");
    weit.add_intervall(20, 0, 80, 1, 1, 1);
    f.grafik->neue_skala(0, 0, 100);
    f.grafik->setz_fuzzyset(&weit);
    f.neu_zeichnen();
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, 50, 0.5f));
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, 50, 0.9f));
    gui_test::Treiber t;
    t.dann([] { return gui_test::schnappschuss("fuzzyset_grafik"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    // A range of no width draws and converts without dividing by zero.
    f.grafik->neue_skala(0, 5, 5);
    f.neu_zeichnen();
    EXPECT_TRUE(std::isfinite(f.grafik->xkoo2wert(f.ed->allocation().left() + 50)));
    f.grafik->setz_fuzzyset(nullptr);
    f.neu_zeichnen();
}

TEST(FuzzySetGrafik, ZeigtDasGummibandNurZuEinemSet) {
    GrafikFenster f;
    f.grafik->gummiband(1, -1, 0, 1, 1);
    f.neu_zeichnen();
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, 0.5f, 0.75f));
    FuzzySet leer("leer");
    f.grafik->setz_fuzzyset(&leer);
    f.neu_zeichnen();
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, 0.5f, 0.75f));
    f.grafik->gummiband(0, -1, 0, 1, 1);
    gui_test::abarbeiten();
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, 0.5f, 0.75f));
}

TEST(GrafFktEd, MachtAusZeigerUndTastenPunkteUndLinien) {
    Melder* m = new Melder;
    ivResource::ref(m);
    {
        GrafikFenster f(m);
        FuzzySet leer("leer");
        f.grafik->setz_fuzzyset(&leer);
        FuzzySetGrafik* g = f.grafik;
        GrafFktEd* h = f.ed;
        bool band = false;
        unsigned modus_nach_rechts = 9;
        Treiber t;
        t.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f); });
        t.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f, 1); });
        t.dann([&] { return zeige_auf(g, h, 0.5f, 0.75f); });
        t.dann([&] {
            band = tinte_bei(g, h, 0, 0.5f);
            return zeige_auf(g, h, 0.5f, 0.75f, 1);
        });
        // Select mode: the right button switches it on, a left click ends
        // it before it closes the line.
        t.dann([&] { return zeige_auf(g, h, 0.5f, 0.75f, 3); });
        t.dann([&] {
            modus_nach_rechts = h->auswahl_mod();
            return zeige_auf(g, h, 0, 0.5f);
        });
        t.dann([&] { return zeige_auf(g, h, 0, 0.5f, 1); });
        t.dann([&] { return zeige_auf(g, h, 0.5f, 0.5f); });
        t.dann([&] { return zeige_auf(g, h, 0.5f, 0.5f, 2); });
        // A fourth button acts as the left one.
        t.dann([&] { return zeige_auf(g, h, -0.8f, 0.1f); });
        t.dann([&] { return zeige_auf(g, h, -0.8f, 0.1f, 4); });
        t.dann([&] { return zeige_auf(g, h, -0.2f, 0.9f); });
        t.dann([&] { return zeige_auf(g, h, -0.2f, 0.9f, 4); });
        ASSERT_TRUE(t.fertig()) << t.fehler();
        EXPECT_TRUE(band);
        EXPECT_EQ(modus_nach_rechts, 1u);
        EXPECT_EQ(h->auswahl_mod(), 0u);
        EXPECT_EQ(m->tasten, "13321");
        EXPECT_GE(m->neue_koo, 13);
        ASSERT_EQ(m->linien.size(), 3u);
        const float d = 0.02f;
        const std::vector<std::vector<float>> soll = {
            {-0.5f, 0.25f, 0.5f, 0.75f}, {0, 0.5f, 0.5f, 0.5f}, {-0.8f, 0.1f, -0.2f, 0.9f}};
        for (size_t i = 0; i < soll.size(); ++i) {
            for (size_t j = 0; j < 4; ++j) {
                EXPECT_NEAR(m->linien[i][j], soll[i][j], d) << i << " " << j;
            }
        }
        EXPECT_EQ(h->punkt(), 1);
    }
    ivResource::unref(m);
}

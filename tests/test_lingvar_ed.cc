// The linguistic-variable editor in real windows, driven by real pointer
// and keyboard input: the fuzzy-set graph, the two panels and the window.
#include "tests/gui_test.h"
#include "tests/feld_pruefer.h"
#include "tests/hilfe.h"
#include "tests/strbrowser_pruefer.h"
#include "gui/lingvar_ed.h"
#include "model/datei.h"
#include "model/texte.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

namespace {

// Where a value point of a plot lies, as a fraction of the plot handler's
// allocation: the plot maps values linearly onto its axes.
void anteil(KooSystem* k, ivInputHandler* h, float vx, float vy, float& fx, float& fy) {
    // The plot's mapping is used only in the coordinate-to-value direction. Two reference
    // coordinates, at 30% and 60% of the width and height, are converted to values. Because the
    // mapping is linear, the coordinate of any value follows by interpolating between those two
    // pairs.
    const ivAllocation& a = h->allocation();
    float b = a.right() - a.left(), hoch = a.top() - a.bottom();
    float cx0 = a.left() + 0.3f * b, cx1 = a.left() + 0.6f * b;
    float cy0 = a.bottom() + 0.3f * hoch, cy1 = a.bottom() + 0.6f * hoch;
    float wx0 = k->xkoo2wert(cx0), wx1 = k->xkoo2wert(cx1);
    float wy0 = k->ykoo2wert(cy0), wy1 = k->ykoo2wert(cy1);
    // Example: a left edge of 0 and a width of 100 give cx0 = 30 and cx1 = 60. If these map to wx0
    // = -0.4 and wx1 = 0.2, then vx = 0.5 gives cx = 30 + 0.9 * 30 / 0.6 = 75, so fx = 0.75.
    float cx = cx0 + (vx - wx0) * (cx1 - cx0) / (wx1 - wx0);
    float cy = cy0 + (vy - wy0) * (cy1 - cy0) / (wy1 - wy0);
    // Both fractions are relative to the allocation, and fy counts upwards from its bottom edge.
    fx = (cx - a.left()) / b;
    fy = (cy - a.bottom()) / hoch;
}

// Whether the plot shows ink within r pixels of a value point.
bool tinte_bei(KooSystem* k, ivInputHandler* h, float vx, float vy, int r = 2) {
    // The ink picture is read as rows of characters, with '#' marking a drawn pixel. A picture
    // with no rows counts as no ink anywhere.
    std::vector<std::string> bild = gui_test::tinte_bild(h);
    if (bild.empty()) {
        return false;
    }
    float fx, fy;
    anteil(k, h, vx, vy, fx, fy);
    // The column scales fx over the picture's width. The row is flipped with 1 - fy, because row 0
    // is the top while fy grows upwards. With 201 columns, fx = 0.75 gives column 150.
    int px = (int)std::lround(fx * (float)(bild[0].size() - 1));
    int py = (int)std::lround((1 - fy) * (float)(bild.size() - 1));
    // A square of (2r+1)² pixels around the point is searched, 5×5 with the default r. This
    // absorbs rounding and line width. Cells outside the picture are skipped, so points at the
    // border never index past a row.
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

// Counts every '#' in the picture. Tests compare these totals before and after a change to see
// whether anything was drawn or removed.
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
    // Builds one xdotool command line for the Treiber to run. It moves the pointer to the screen
    // position of the value point. When knopf is non-zero, it then clicks that button number, so 0
    // means "move only". When the point has no screen position, the result is an empty string.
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
    // NeueKoo reports are only counted, since every pointer move can produce one. Each other
    // report's code is appended in decimal to tasten, which keeps their order for comparison as
    // one string.
    void execute() override {
        if (ed->aktion() == NeueKoo) {
            ++neue_koo;
        } else {
            tasten += std::to_string(ed->aktion());
        }
        // After a left- or middle-button report, both points the editor holds are read and kept as
        // one line of four numbers.
        if (ed->aktion() == LinkeTaste || ed->aktion() == MittelTaste) {
            float x1, y1, x2, y2;
            ed->koordinaten(1, x1, y1);
            ed->koordinaten(2, x2, y2);
            linien.push_back({x1, y1, x2, y2});
        }
    }
    // Must be set before the first report arrives, because execute reads it without a check.
    // GrafikFenster assigns it right after making the editor.
    GrafFktEd* ed = nullptr;
    int neue_koo = 0;
    std::string tasten;  // the other reports, in order
    // Each entry is {x1, y1, x2, y2}, in the order the lines were closed.
    std::vector<std::vector<float>> linien;
};

// A graph with its pointer input in a window of its own.
struct GrafikFenster {
    // The graph is built with the arguments -1, 1, 0, 1. The tests below aim at x values in -1..1
    // and degrees in 0..1. The Melder, if given, is passed to the editor as its action and told
    // which editor reports to it.
    explicit GrafikFenster(Melder* m = nullptr) {
        grafik = new FuzzySetGrafik(-1, 1, 0, 1);
        ed = new GrafFktEd(ivWidgetKit::instance()->style(), grafik, m);
        if (m != nullptr) {
            m->ed = ed;
        }
        fenster = gui_test::zeige_fenster(ed, "Grafik");
    }
    ~GrafikFenster() { delete fenster; }
    // aktualisiere only requests the redraw. Processing pending events afterwards lets the drawing
    // reach the window before a test reads its ink.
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
    // With no set, only the axes are drawn. Their ink is the baseline that later steps compare
    // against.
    long leer = tintenmenge(f.ed);
    ASSERT_GT(leer, 0);  // the axes
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, -0.5f, 0.5f));

    // A triangle: it rises from (-1,0) to (0,1) and falls to (1,0). (-0.5,0.5) lies on the rising
    // piece, (0.5,0.5) on the falling one, and (0.5,0.9) lies above both.
    FuzzySet dreieck("mittel");
    dreieck.add_intervall(-1, 0, 0, 1, 1, 1);
    dreieck.add_intervall(0, 1, 1, 0, 0, 1);
    f.grafik->setz_fuzzyset(&dreieck);
    f.neu_zeichnen();
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, -0.5f, 0.5f));
    EXPECT_TRUE(tinte_bei(f.grafik, f.ed, 0.5f, 0.5f));
    EXPECT_FALSE(tinte_bei(f.grafik, f.ed, 0.5f, 0.9f));
    long ohne_marke = tintenmenge(f.ed);

    // Marking piece 1, the falling side, adds ink. This shows the mark is drawn over the plain
    // piece.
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
    // Both ends have degree 1.5, above the shown 0..1. The piece is not drawn, and the ink equals
    // the axes alone.
    hoch.add_intervall(-0.5f, 1.5f, 0.5f, 1.5f, 1, 1);
    f.grafik->setz_fuzzyset(&hoch);
    f.neu_zeichnen();
    EXPECT_EQ(tintenmenge(f.ed), leer);

    // Another range: the same piece shape lands where its values are.
    FuzzySet weit("weit");
    // After neue_skala(0, 0, 100), the piece (20,0)-(80,1) passes through (50,0.5), its midpoint,
    // but not through (50,0.9).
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
    // The rubber band runs from (-1,0) to (1,1), so (0.5,0.75) lies on it. It is shown only once a
    // set, even an empty one, is present. gummiband(0, ...) removes it again.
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
    // The Melder is referenced so that it outlives the window and editor, which receive it as
    // their action. It is released only after the window has been destroyed at the end of the
    // block.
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
        // Each click is preceded by a bare move to the same point, so the button event happens
        // where the pointer already rests.
        t.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f); });
        t.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f, 1); });
        t.dann([&] { return zeige_auf(g, h, 0.5f, 0.75f); });
        t.dann([&] {
            // Between the two left clicks, the rubber band from (-0.5,0.25) follows the pointer to
            // (0.5,0.75). Its midpoint (0,0.5) must then show ink.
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
        // Button 2 closes the second line, from the point set by the left click at (0,0.5) to
        // (0.5,0.5).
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
        // The reports other than NeueKoo, in order, as their decimal codes.
        EXPECT_EQ(m->tasten, "13321");
        // A lower bound only, since the number of motion reports per pointer move is not fixed.
        EXPECT_GE(m->neue_koo, 13);
        ASSERT_EQ(m->linien.size(), 3u);
        // Pointer positions are whole pixels, so each recorded end may be off by a small fraction
        // of the range.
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

// The editor window's widgets, as the user sees them.
struct LingVarEdPruefer {
    // The variable panel and the fuzzy-set panel are both reached through the editor's _fuz_editor
    // member.
    explicit LingVarEdPruefer(LingVarEd* ed)
        : ed(ed), fa(ed->_fuz_editor), lv(ed->_fuz_editor) {}

    // Variable panel.
    ivInputHandler* var_name() { return lv->_namens_ed->input_handler(); }
    std::string var_name_text() { return text(lv->_namens_ed->text()); }
    ivInputHandler* von() { return lv->_min_ed->input_handler(); }
    ivInputHandler* bis() { return lv->_max_ed->input_handler(); }
    std::string von_text() { return text(lv->_min_ed->text()); }
    std::string bis_text() { return text(lv->_max_ed->text()); }
    AuswahlButton* typ() { return lv->_typ_auswahl; }
    VlmStrBrowser* var_liste() { return lv->_var_tafel; }
    // Buttons of the variable panel in the order gui_test::knoepfe finds them. The tests use 0 to
    // delete, 1 to store and 2 for "neu". at() throws when the index is past the last button.
    ivButton* var_knopf(size_t i) { return gui_test::knoepfe(lv->_glyph).at(i); }
    // Fuzzy-set panel.
    ivInputHandler* set_name() { return fa->_namens_ed->input_handler(); }
    std::string set_name_text() { return text(fa->_namens_ed->text()); }
    ivInputHandler* schrumpf() { return fa->_schr_ed->input_handler(); }
    ivInputHandler* dehn() { return fa->_dehn_ed->input_handler(); }
    std::string schrumpf_text() { return text(fa->_schr_ed->text()); }
    std::string dehn_text() { return text(fa->_dehn_ed->text()); }
    // The number fields that show a value of the variable or the set.
    std::vector<EingabeFeld*> zahl_felder() {
        // The order matches the texts the tests build from them: lower bound, upper bound, shrink
        // width, stretch width.
        return {lv->_min_ed, lv->_max_ed, fa->_schr_ed, fa->_dehn_ed};
    }
    EingabeFeld* punkt_feld(int i) {
        // Fields in the order x1, y1, x2, y2. i must lie in 0..3.
        EingabeFeld* f[] = {fa->_x1_ed, fa->_y1_ed, fa->_x2_ed, fa->_y2_ed};
        return f[i];
    }
    std::string punkte() {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            // Texts are joined by single spaces, so an empty field leaves an empty part, as in " 0
            // 1 1".
            s += (i ? " " : "") + text(punkt_feld(i)->text());
        }
        return s;
    }
    VlmStrBrowser* set_liste() { return fa->_fuz_tafel; }
    ivButton* set_knopf(size_t i) { return gui_test::knoepfe(fa->_glyph).at(i); }
    FuzzySet* arbeits_set() { return &fa->_fuzzyset; }
    FuzzySetGrafik* grafik() { return fa->_grafik; }
    GrafFktEd* grafik_ed() { return fa->_grafik_ed; }
    // The width fields exist only in one mode of the editor. The tests expect them exactly when
    // steuer is 1.
    bool hat_breiten() { return fa->_schr_ed != nullptr; }

    // Types the four values of a line into x1, y1, x2, y2: Return walks
    // the fields and enters the line in the last.
    std::string linie(const std::string& x1, const std::string& y1, const std::string& x2,
                      const std::string& y2) {
        // The click focuses the first point field. Without a screen position for it, the whole
        // command is empty.
        std::string k = gui_test::klick(punkt_feld(0)->input_handler());
        if (k.empty()) {
            return "";
        }
        for (const std::string& w : {x1, y1, x2, y2}) {
            // Ctrl+U selects the text; BackSpace deletes it for an empty
            // value.
            k += " && xdotool key ctrl+u";
            // The "--" ends xdotool's options, so that a value such as "-0.5" is typed rather than
            // taken as an option.
            k += w.empty() ? " && xdotool key BackSpace"
                           : " && xdotool type --delay 10 -- '" + w + "'";
            k += " && xdotool key Return";
        }
        return k;
    }
    // Opens "fertig"; then menue_eintrag picks "beenden" (0) or
    // "abbrechen" (1) in its pulldown.
    std::string menue() {
        // Searches the editor window's glyph tree for the menu bar. Clicking at a tenth of its
        // width, halfway up, opens its first pulldown. With no window or no menu, the result is
        // empty.
        ivMenu* leiste = finde_menue(ed->window() ? ed->window()->glyph() : nullptr);
        return leiste ? gui_test::klick(leiste, 0.1f, 0.5f) : "";
    }
    std::string menue_eintrag(int eintrag) {
        ivMenu* leiste = finde_menue(ed->window() ? ed->window()->glyph() : nullptr);
        if (leiste == nullptr) {
            return "";
        }
        // Entry 0 is hit at three quarters of the pulldown's height and entry 1 at one quarter.
        return gui_test::klick(leiste->item(0)->menu(), 0.5f, eintrag == 0 ? 0.75f : 0.25f);
    }
    // Depth-first search that returns the first menu found.
    static ivMenu* finde_menue(ivGlyph* g) {
        if (g == nullptr) {
            return nullptr;
        }
        if (ivMenu* m = dynamic_cast<ivMenu*>(g)) {
            return m;
        }
        // A mono glyph hands on its body's components, not its body.
        if (ivMonoGlyph* mono = dynamic_cast<ivMonoGlyph*>(g)) {
            return finde_menue(mono->body());
        }
        for (ivGlyphIndex i = 0; i < g->count(); ++i) {
            if (ivMenu* m = finde_menue(g->component(i))) {
                return m;
            }
        }
        return nullptr;
    }

    // The lines the message area received since the last call, without
    // the empty ones that set messages apart.
    std::vector<std::string> meldungen() {
        // The message area is the body of _ausgabe_feld. Its lines are read from gelesen on, so
        // each call returns only what arrived since the previous call. Tests call it and discard
        // the result to clear older messages before a step.
        AusgabeFeld* feld = dynamic_cast<AusgabeFeld*>(ed->_ausgabe_feld->body());
        std::vector<std::string> neu;
        // The test fails if the area holds 40 or more lines.
        EXPECT_LT(feld->anzahl(), 40) << "the area dropped lines the test wanted";
        for (long i = gelesen; i < feld->anzahl(); ++i) {
            std::string z = text(feld->zeile(i));
            if (!z.empty()) {
                neu.push_back(z);
            }
        }
        // Moving the read position to the end is what makes later calls return only newer lines.
        gelesen = feld->anzahl();
        return neu;
    }

    // Built from pointer and length, so the osString need not end with a null character.
    static std::string text(osString s) { return std::string(s.string(), (size_t)s.length()); }

    LingVarEd* ed;
    FuzzySetAuswahl* fa;
    LingVarAuswahl* lv;
    // Number of message lines already handed out by meldungen().
    long gelesen = 0;
};

namespace {

std::string t(int nr) {
    // Message texts are compared by their number in the text table, not by their wording.
    return Txt(nr);
}
std::string var_meldung(const std::string& name, int nr) {
    // A variable message is text 34, then the name, then the text numbered nr.
    return t(34) + name + t(nr);
}
std::string set_meldung(const std::string& name, int nr) {
    // A set message is text 8, then the name, then the text numbered nr.
    return t(8) + name + t(nr);
}

// An action that runs a function.
class Aktion : public ivAction {
public:
    explicit Aktion(std::function<void()> f) : _f(f) {}
    // Counts its runs, so tests can check which of the end and abort actions ran and how often.
    void execute() override {
        ++anzahl;
        _f();
    }
    int anzahl = 0;

private:
    std::function<void()> _f;
};

// Two variables: temp over -1..1 with "kalt" (one piece) and "warm" (two
// pieces from 0 on), and druck over 0..10 without sets.
LingVarSatz beispiel() {
    // temp keeps the range that LingVar gives by default. The tests show it as -1..1.
    LingVarSatz satz;
    LingVar temp("temp");
    FuzzySet kalt("kalt");
    kalt.add_intervall(-1, 1, 0, 0, 1, 1);
    FuzzySet warm("warm");
    // warm rises from (0,0) to (0.5,1) and falls back to (1,0).
    warm.add_intervall(0, 0, 0.5f, 1, 1, 1);
    warm.add_intervall(0.5f, 1, 1, 0, 0, 1);
    temp.add_fuzzyset(&kalt);
    temp.add_fuzzyset(&warm);
    LingVar druck("druck");
    druck.min(0);
    druck.max(10);
    // druck starts with type 1, while temp keeps the default type.
    druck.typ(1);
    satz.add_lingvar(&temp);
    satz.add_lingvar(&druck);
    return satz;
}

// The pieces of a set as "(x1,y1)-(x2,y2)" to three places.
std::string stuecke(const FuzzySet* fs) {
    std::string s;
    // A null set yields an empty string.
    for (int i = 0; fs != nullptr && i < fs->anz_intervalle(); ++i) {
        float x1, y1, x2, y2;
        fs->hol_intervall(i)->links(x1, y1);
        fs->hol_intervall(i)->rechts(x2, y2);
        char b[128];
        // %.3g gives three significant digits: -0.2094 prints as "-0.209" and 3e38 as "3e+38".
        // Adding 0.0 turns a negative zero into positive zero, so it prints as "0" rather than
        // "-0".
        snprintf(b, sizeof b, "%s(%.3g,%.3g)-(%.3g,%.3g)", i ? " " : "", x1 + 0.0,
                 y1 + 0.0, x2 + 0.0, y2 + 0.0);
        s += b;
    }
    return s;
}

}  // namespace

class LingVarEdTest : public testing::Test {
protected:
    void TearDown() override {
        // Each test's windows are closed even when an assertion stopped it early. The temporary
        // directory is removed only if ueber_datei made one.
        schliessen();
        if (!dir.empty()) {
            loesche_verzeichnis(dir);
        }
    }
    // What a file holds of the edited set, as the save and load dialogs
    // write and read it; false when it could not be written or read whole.
    bool ueber_datei(LingVarSatz* satz, LingVarSatz& gelesen) {
        // One temporary directory per test, created on first use.
        if (dir.empty()) {
            dir = temp_verzeichnis();
        }
        std::string name = dir + "/satz.lv";
        std::ofstream aus(name.c_str());
        // The pointer casts select the stream operators for LingVarSatz pointers. The write is
        // followed by a read into a fresh, empty set.
        aus << (const LingVarSatz*)satz;
        bool geschrieben = !aus.fail();
        aus.close();
        std::ifstream ein(name.c_str());
        gelesen = LingVarSatz();
        ein >> &gelesen;
        // True only if the write succeeded and the read reached its end without failing.
        return geschrieben && !ein.fail();
    }
    // Opens the editor on a copy of satz, as the main window does; its end
    // action takes the result, then runs danach.
    LingVarEdPruefer& oeffnen(const LingVarSatz& satz, unsigned steuer,
                              std::function<void()> danach = [] {}) {
        // ergebnis is copied from the editor before danach runs. That way danach may destroy the
        // editor, as one test does, and the result survives.
        ende = new Aktion([this, danach] {
            ergebnis = *ed->lingvar();
            danach();
        });
        abbruch = new Aktion([] {});
        // Both actions are referenced here and released in schliessen. They therefore stay valid
        // for as long as the editor can run them.
        ivResource::ref(ende);
        ivResource::ref(abbruch);
        ed = new LingVarEd(&satz, steuer, ende, abbruch);
        haupt = new ivApplicationWindow(ivWidgetKit::instance()->label("Haupt"));
        ed->einblenden(haupt, "Variablen", "", 10, 10);
        // Pending events are processed so that the window exists before the checker reads its
        // widgets.
        gui_test::abarbeiten();
        // A new checker per editor. Its reference is valid until schliessen or the next oeffnen.
        p.reset(new LingVarEdPruefer(ed));
        return *p;
    }
    void schliessen() {
        // Tears down in reverse order of building: checker, editor, main window, then the two
        // actions. Fields are reset so that the later call from TearDown, after a test's own call,
        // has nothing left to delete.
        p.reset();
        delete ed;
        ed = nullptr;
        delete haupt;
        haupt = nullptr;
        ivResource::unref(ende);
        ivResource::unref(abbruch);
        ende = abbruch = nullptr;
    }
    // Double-clicks row nr of a list: the list's ok action.
    static std::string waehle(VlmStrBrowser* liste, long nr) {
        // Klick count 2 makes a double click.
        return VlmStrBrowserPruefer(liste).klick(nr, 2);
    }

    LingVarEd* ed = nullptr;
    ivApplicationWindow* haupt = nullptr;
    Aktion* ende = nullptr;
    Aktion* abbruch = nullptr;
    LingVarSatz ergebnis;
    std::unique_ptr<LingVarEdPruefer> p;
    std::string dir;
};

TEST_F(LingVarEdTest, LegtVariablenAnBenenntBegrenztTyptSichertUndLoescht) {
    // An empty set in the mode with width fields. The lower-bound field starts at "-1", and the
    // type is 0.
    LingVarEdPruefer& e = oeffnen(LingVarSatz(), 1);
    EXPECT_EQ(e.var_liste()->anzahl(), 0);
    EXPECT_EQ(e.von_text(), "-1");
    EXPECT_EQ(e.typ()->auswahl_nr(), 0);
    EXPECT_TRUE(e.meldungen().empty());
    std::vector<std::string> angelegt, gesichert;
    Treiber s;
    s.dann([&] { return gui_test::schnappschuss("lingvar_ed"); });
    // Typing a new name into the empty editor creates the variable "temp". The messages of this
    // step are taken just before the next field is typed into.
    s.dann([&] { return gui_test::tippe(e.var_name(), "temp"); });
    s.dann([&] {
        angelegt = e.meldungen();
        return gui_test::tippe(e.von(), "-5");
    });
    s.dann([&] { return gui_test::tippe(e.bis(), "5"); });
    s.dann([&] { return gui_test::klick(e.typ()); });
    // Button 1 stores the variable with the range -5..5 and type 1 set before it.
    s.dann([&] { return gui_test::klick(e.var_knopf(1)); });
    s.dann([&] {
        gesichert = e.meldungen();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    EXPECT_EQ(angelegt, (std::vector<std::string>{t(189), t(11), var_meldung("temp", 38),
                                                  var_meldung("temp", 35)}));
    EXPECT_EQ(gesichert, (std::vector<std::string>{var_meldung("temp", 38)}));
    ASSERT_EQ(e.var_liste()->anzahl(), 1);
    EXPECT_EQ(LingVarEdPruefer::text(e.var_liste()->ausgewaehlt()), "temp");
    LingVarSatz* satz = ed->lingvar();
    ASSERT_EQ(satz->anz_lingvars(), 1);
    LingVar* temp = satz->hol_lingvar(0);
    EXPECT_EQ(LingVarEdPruefer::text(temp->name()), "temp");
    EXPECT_EQ(temp->min(), -5);
    EXPECT_EQ(temp->max(), 5);
    EXPECT_EQ(temp->typ(), 1);

    Treiber weg;
    // The first press deletes temp. The second, with nothing left, gives the lone message numbered
    // 37. The range fields fall back to "-1".
    weg.dann([&] { return gui_test::klick(e.var_knopf(0)); });
    weg.dann([&] { return gui_test::klick(e.var_knopf(0)); });
    ASSERT_TRUE(weg.fertig()) << weg.fehler();
    EXPECT_EQ(e.meldungen(), (std::vector<std::string>{var_meldung("temp", 36), t(37)}));
    EXPECT_EQ(e.var_liste()->anzahl(), 0);
    EXPECT_EQ(ed->lingvar()->anz_lingvars(), 0);
    EXPECT_EQ(e.von_text(), "-1");
}

TEST_F(LingVarEdTest, FalscheBereicheWerdenGemeldetUndVerlierenNichts) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::vector<std::string>> m;
    std::vector<std::string> felder;
    auto merke = [&] {
        m.push_back(e.meldungen());
        felder.push_back(e.von_text() + " " + e.bis_text());
    };
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] {
        e.meldungen();
        // kalt starts at -1, so a lower bound of 0.5 would cut it. The bound is refused and the
        // fields keep "-1 1".
        return gui_test::tippe(e.von(), "0.5");  // cuts "kalt"
    });
    s.dann([&] {
        merke();
        // Upper bound typed, lower one entered: -2 holds, 0.5 cuts "warm".
        return gui_test::klick(e.bis()) +
               " && xdotool key ctrl+u && xdotool type --delay 10 0.5";
    });
    // Return in the lower field enters -2, which holds. The 0.5 still typed in the upper field is
    // refused, because warm reaches 1.
    s.dann([&] { return gui_test::tippe(e.von(), "-2"); });
    s.dann([&] {
        merke();
        // "zwei", "nan" and "3" are each refused with the same message. The range stays -2..1.
        return gui_test::tippe(e.von(), "zwei");
    });
    s.dann([&] {
        merke();
        return gui_test::tippe(e.von(), "nan");
    });
    s.dann([&] {
        merke();
        return gui_test::tippe(e.von(), "3");  // above the upper bound
    });
    s.dann([&] {
        merke();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0], (std::vector<std::string>{t(190), t(29)}));
    EXPECT_EQ(felder[0], "-1 1");
    EXPECT_EQ(m[1], (std::vector<std::string>{t(190), t(29)}));
    EXPECT_EQ(felder[1], "-2 1");
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(m[i], (std::vector<std::string>{t(190), t(31)})) << i;
    }
    // Neither the shown variable nor the stored one lost anything. Both sets keep their pieces
    // unchanged.
    EXPECT_EQ(e.lv->lingvar()->min(), -2);
    EXPECT_EQ(e.lv->lingvar()->max(), 1);
    LingVar* temp = ed->lingvar()->hol_lingvar("temp");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->min(), -2);
    EXPECT_EQ(temp->max(), 1);
    EXPECT_EQ(stuecke(temp->hol_fuzzyset("kalt")), "(-1,1)-(0,0)");
    EXPECT_EQ(stuecke(temp->hol_fuzzyset("warm")), "(0,0)-(0.5,1) (0.5,1)-(1,0)");
}

TEST_F(LingVarEdTest, AusgabetypNurMitMonotonenSetsInDenSteuervariablen) {
    // Each pass opens a fresh editor and closes it at the end. warm rises and then falls.
    for (unsigned steuer : {1u, 0u}) {
        SCOPED_TRACE(steuer);
        LingVarEdPruefer& e = oeffnen(beispiel(), steuer);
        EXPECT_EQ(e.hat_breiten(), steuer == 1);
        std::vector<std::string> m;
        Treiber s;
        s.dann([&] { return waehle(e.var_liste(), 0); });
        s.dann([&] {
            e.meldungen();
            return gui_test::klick(e.typ());
        });
        s.dann([&] {
            m = e.meldungen();
            return "true";
        });
        ASSERT_TRUE(s.fertig()) << s.fehler();
        // With steuer 1 the switch to type 1 is refused with message 32, and the choice goes back
        // to 0. With steuer 0 it is taken.
        if (steuer) {
            EXPECT_EQ(m, (std::vector<std::string>{t(190), t(32)}));
            EXPECT_EQ(e.typ()->auswahl_nr(), 0);
            EXPECT_EQ(ed->lingvar()->hol_lingvar("temp")->typ(), 0);
        } else {
            EXPECT_TRUE(m.empty());
            EXPECT_EQ(e.typ()->auswahl_nr(), 1);
            EXPECT_EQ(ed->lingvar()->hol_lingvar("temp")->typ(), 1);
        }
        schliessen();
    }
}

TEST_F(LingVarEdTest, WechselSichertZuerst) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::string> zur_liste, zum_namen;
    std::string nach_neu;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    // temp's upper bound becomes 2, but it is not stored yet.
    s.dann([&] { return gui_test::tippe(e.bis(), "2"); });
    s.dann([&] {
        e.meldungen();
        // Choosing druck first stores temp, then loads druck.
        return waehle(e.var_liste(), 1);  // druck
    });
    s.dann([&] {
        zur_liste = e.meldungen();
        // Choosing the variable already shown produces no message. The count "0" is recorded in
        // place of messages.
        return waehle(e.var_liste(), 1);  // the one shown: nothing happens
    });
    s.dann([&] {
        zur_liste.push_back(std::to_string(e.meldungen().size()));
        return gui_test::tippe(e.von(), "-10");
    });
    s.dann([&] {
        e.meldungen();
        // Typing an existing name switches to that variable, storing druck with its new lower
        // bound -10 first.
        return gui_test::tippe(e.var_name(), "temp");  // another variable by name
    });
    s.dann([&] {
        zum_namen = e.meldungen();
        return gui_test::tippe(e.von(), "-3");
    });
    // The -3 typed for temp does not reach the set after "neu": temp keeps -1. The fields then
    // show "-1 2".
    s.dann([&] { return gui_test::klick(e.var_knopf(2)); });  // "neu"
    s.dann([&] {
        nach_neu = e.von_text() + " " + e.bis_text();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    EXPECT_EQ(zur_liste, (std::vector<std::string>{var_meldung("temp", 38),
                                                   var_meldung("druck", 35), "0"}));
    EXPECT_EQ(zum_namen, (std::vector<std::string>{var_meldung("druck", 38),
                                                   var_meldung("temp", 35)}));
    EXPECT_EQ(nach_neu, "-1 2");
    LingVarSatz* satz = ed->lingvar();
    EXPECT_EQ(satz->hol_lingvar("temp")->max(), 2);
    EXPECT_EQ(satz->hol_lingvar("temp")->min(), -1);
    EXPECT_EQ(satz->hol_lingvar("druck")->min(), -10);
    EXPECT_EQ(satz->anz_lingvars(), 2);
}

TEST_F(LingVarEdTest, NeuerNameKopiertDieVariableMitIhrenSets) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    // A new name for a shown variable adds a third variable with both of temp's sets. temp itself
    // keeps its two.
    s.dann([&] { return gui_test::tippe(e.var_name(), "temp2"); });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    LingVarSatz* satz = ed->lingvar();
    ASSERT_EQ(satz->anz_lingvars(), 3);
    EXPECT_EQ(LingVarEdPruefer::text(satz->hol_lingvar(2)->name()), "temp2");
    EXPECT_EQ(satz->hol_lingvar("temp2")->anz_fuzzysets(), 2);
    EXPECT_EQ(satz->hol_lingvar("temp")->anz_fuzzysets(), 2);
    EXPECT_EQ(e.var_liste()->anzahl(), 3);
    EXPECT_EQ(LingVarEdPruefer::text(e.var_liste()->ausgewaehlt()), "temp2");
}

TEST_F(LingVarEdTest, BautFuzzySetsAusLinien) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::vector<std::string>> m;
    std::vector<std::string> stand;
    auto merke = [&] {
        m.push_back(e.meldungen());
        stand.push_back(stuecke(e.arbeits_set()));
    };
    std::string breiten;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    // A line before any set is named.
    s.dann([&] {
        e.meldungen();
        // With no set named yet, the line is refused with messages 189 and 17, and no piece is
        // made.
        return e.linie("0", "0", "1", "1");
    });
    s.dann([&] {
        merke();
        return gui_test::tippe(e.set_name(), "mittel");
    });
    s.dann([&] {
        merke();
        // For the range -1..1 of width 2, the new set's widths show a tenth of it and all of it:
        // "0.2 2".
        breiten = e.schrumpf_text() + " " + e.dehn_text();
        // Entered right to left, the line is stored with its ends ordered by x, as
        // (-0.5,0)-(0.5,1).
        return e.linie("0.5", "1", "-0.5", "0");
    });
    s.dann([&] {
        merke();
        // Cut at x = -1, where y = 0.5, the line becomes (-1,0.5)-(0,1). It replaces the old piece
        // over -1..0, leaving (0,0.5)-(0.5,1).
        return e.linie("-2", "0", "0", "1");  // cut to the range
    });
    s.dann([&] {
        merke();
        // This one and the next lie outside -1..1 except for a single point. Each is refused with
        // message 14, and the set is unchanged.
        return e.linie("1", "0", "2", "1");  // touches the range only at 1
    });
    s.dann([&] {
        merke();
        return e.linie("1.5", "0", "2", "1");
    });
    s.dann([&] {
        merke();
        // A line of degree 0 adds no piece but cuts both pieces back. (0,0.5)-(0.5,1) starts at
        // 0.25 with 0.75, and (-1,0.5)-(0,1) ends at -0.25 with 0.875.
        return e.linie("-0.25", "0", "0.25", "0");  // erases its range
    });
    s.dann([&] {
        merke();
        return gui_test::klick(e.set_knopf(1));  // "setzen"
    });
    s.dann([&] {
        merke();
        return gui_test::klick(e.set_knopf(1));
    });
    s.dann([&] {
        merke();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[0], (std::vector<std::string>{t(189), t(17)}));
    EXPECT_EQ(m[1], (std::vector<std::string>{set_meldung("mittel", 9),
                                              set_meldung("mittel", 12)}));
    EXPECT_EQ(breiten, "0.2 2");
    EXPECT_TRUE(m[2].empty());
    EXPECT_EQ(stand[2], "(-0.5,0)-(0.5,1)");
    EXPECT_EQ(stand[3], "(0,0.5)-(0.5,1) (-1,0.5)-(0,1)");
    EXPECT_EQ(m[4], (std::vector<std::string>{t(190), t(14)}));
    EXPECT_EQ(m[5], (std::vector<std::string>{t(190), t(14)}));
    EXPECT_EQ(stand[5], stand[3]);
    EXPECT_TRUE(m[6].empty());
    EXPECT_EQ(stand[6], "(0.25,0.75)-(0.5,1) (-1,0.5)-(-0.25,0.875)");
    // Every store reports, also one with nothing new.
    EXPECT_EQ(m[7], (std::vector<std::string>{set_meldung("mittel", 9)}));
    EXPECT_EQ(m[8], (std::vector<std::string>{set_meldung("mittel", 9)}));
    // kalt, warm and the new mittel.
    EXPECT_EQ(e.set_liste()->anzahl(), 3);
    FuzzySet* mittel = ed->lingvar()->hol_lingvar("temp")->hol_fuzzyset("mittel");
    ASSERT_NE(mittel, nullptr);
    EXPECT_EQ(stuecke(mittel), stand[6]);
    // (0.4,0.9) lies on the stored piece (0.25,0.75)-(0.5,1).
    EXPECT_TRUE(tinte_bei(e.grafik(), e.grafik_ed(), 0.4f, 0.9f));
}

TEST_F(LingVarEdTest, FalscheZahlenInLinieUndBreiteAendernNichts) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::vector<std::string>> m;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] { return waehle(e.set_liste(), 0); });  // kalt
    s.dann([&] {
        e.meldungen();
        // A letter in x1 gives message 16. "nan" in y2, next, gives message 15.
        return e.linie("x", "0", "1", "1");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return e.linie("0", "0", "1", "nan");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        // Numbers so large that the slope overflows a float are no wrong
        // numbers: they make the line y = -x, cut to the range.
        return e.linie("-3e38", "3e38", "3e38", "-3e38");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return gui_test::tippe(e.schrumpf(), "breit");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return gui_test::tippe(e.schrumpf(), "-1");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return gui_test::tippe(e.schrumpf(), "3");  // above the maximum
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return gui_test::tippe(e.schrumpf(), "0.1");
    });
    s.dann([&] { return gui_test::tippe(e.dehn(), "1.5"); });
    s.dann([&] {
        m.push_back(e.meldungen());
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(m[0], (std::vector<std::string>{t(190), t(16)}));
    EXPECT_EQ(m[1], (std::vector<std::string>{t(190), t(15)}));
    // The huge line is taken without a message.
    EXPECT_TRUE(m[2].empty());
    // "breit", "-1" and "3" in the shrink field each give message 230.
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(m[i], (std::vector<std::string>{t(190), t(230)})) << i;
    }
    EXPECT_TRUE(m[6].empty());
    // The editor's lingvar() hands over the working set too, so kalt already holds the line
    // without a press on "setzen". Its degree -1 at x = 1 is kept.
    FuzzySet* kalt = ed->lingvar()->hol_lingvar("temp")->hol_fuzzyset("kalt");
    EXPECT_EQ(stuecke(kalt), "(-1,1)-(1,-1)");
    EXPECT_FLOAT_EQ(kalt->schrumpf(), 0.1f);
    EXPECT_FLOAT_EQ(kalt->dehn(), 1.5f);
}

TEST_F(LingVarEdTest, SetsWechselnLoeschenUndBereichSchuetztDasAktuelle) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::vector<std::string>> m;
    std::string name_nach_loeschen;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] { return waehle(e.set_liste(), 0); });  // kalt
    s.dann([&] {
        e.meldungen();
        // Storing an unchanged, freshly chosen set gives no message.
        return gui_test::klick(e.set_knopf(1));  // nothing to store yet
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return e.linie("0", "0.5", "0.5", "0.5");
    });
    s.dann([&] {
        e.meldungen();
        // Choosing warm stores kalt with its new piece (0,0.5)-(0.5,0.5) first, then loads warm.
        return waehle(e.set_liste(), 1);  // warm: kalt is stored first
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return e.linie("-1", "0.2", "0", "0.2");
    });
    // The unsaved piece of warm from -1 on forbids a lower bound of -0.5,
    // which the stored sets would allow.
    s.dann([&] { return gui_test::tippe(e.von(), "-0.5"); });
    s.dann([&] {
        m.push_back(e.meldungen());
        // The name of an existing set switches to it, storing warm with its unsaved piece first.
        return gui_test::tippe(e.set_name(), "kalt");  // by name
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        // Deleting kalt clears the name field. A second press, with no set chosen, gives message
        // 21 alone.
        return gui_test::klick(e.set_knopf(0));  // "loeschen"
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        name_nach_loeschen = e.set_name_text();
        return gui_test::klick(e.set_knopf(0));
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    ASSERT_EQ(m.size(), 6u);
    EXPECT_TRUE(m[0].empty());
    m.erase(m.begin());
    EXPECT_EQ(m[0], (std::vector<std::string>{set_meldung("kalt", 9),
                                              set_meldung("warm", 12)}));
    EXPECT_EQ(m[1], (std::vector<std::string>{t(190), t(30)}));
    EXPECT_EQ(m[2], (std::vector<std::string>{set_meldung("warm", 9),
                                              set_meldung("kalt", 12)}));
    EXPECT_EQ(m[3], (std::vector<std::string>{set_meldung("kalt", 20)}));
    EXPECT_EQ(name_nach_loeschen, "");
    EXPECT_EQ(m[4], (std::vector<std::string>{t(21)}));
    LingVar* temp = ed->lingvar()->hol_lingvar("temp");
    // The refused -0.5 left the lower bound at -1.
    EXPECT_EQ(temp->min(), -1);
    EXPECT_EQ(temp->hol_fuzzyset("kalt"), nullptr);
    EXPECT_EQ(stuecke(temp->hol_fuzzyset("warm")),
              "(0,0)-(0.5,1) (0.5,1)-(1,0) (-1,0.2)-(0,0.2)");
    EXPECT_EQ(e.set_liste()->anzahl(), 1);
}

TEST_F(LingVarEdTest, LinienAusDemGraphenUndAuswahlmodus) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    FuzzySetGrafik* g = e.grafik();
    GrafFktEd* h = e.grafik_ed();
    std::string links, mitte, gewaehlt;
    std::vector<std::string> modus;
    int markiert = -2;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] { return gui_test::tippe(e.set_name(), "rampe"); });
    s.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f); });
    s.dann([&] { return zeige_auf(g, h, -0.5f, 0.25f, 1); });
    s.dann([&] { return zeige_auf(g, h, 0.5f, 0.75f); });
    s.dann([&] { return zeige_auf(g, h, 0.5f, 0.75f, 1); });
    // Preset to 0.1, a value that reads back unchanged. The check below then holds trivially if
    // the set does not end up with exactly one piece. That failure is caught by the comparison of
    // links instead.
    float links_genau[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    s.dann([&] {
        links = stuecke(e.arbeits_set());
        if (e.arbeits_set()->anz_intervalle() == 1) {
            e.arbeits_set()->hol_intervall(0)->links(links_genau[0], links_genau[1]);
            e.arbeits_set()->hol_intervall(0)->rechts(links_genau[2], links_genau[3]);
        }
        return gui_test::tippe(e.set_name(), "breit");
    });
    // The middle button stretches the line over the range.
    s.dann([&] { return zeige_auf(g, h, -0.25f, 0.25f); });
    s.dann([&] { return zeige_auf(g, h, -0.25f, 0.25f, 1); });
    s.dann([&] { return zeige_auf(g, h, 0.25f, 0.75f); });
    // Middle-clicked, the line through (-0.25,0.25) and (0.25,0.75) has slope 1. It is stretched
    // to the points where it meets degrees 0 and 1, (-0.5,0) and (0.5,1).
    s.dann([&] { return zeige_auf(g, h, 0.25f, 0.75f, 2); });
    s.dann([&] {
        mitte = stuecke(e.arbeits_set());
        e.meldungen();
        // The right button switches select mode on. Moving to (0.2,0.3) then picks piece 0, whose
        // ends the point fields show.
        return zeige_auf(g, h, 0.1f, 0.3f, 3);
    });
    s.dann([&] { return zeige_auf(g, h, 0.2f, 0.3f); });
    s.dann([&] {
        gewaehlt = e.punkte();
        markiert = g->markiert();
        // A second right click leaves select mode. That gives message 18 for entering and 19 for
        // leaving, and clears the mark to -1.
        return zeige_auf(g, h, 0.2f, 0.3f, 3);
    });
    s.dann([&] {
        modus = e.meldungen();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    // Pointer positions are whole pixels: the ends lie within a few
    // hundredths of the points aimed at.
    auto nah = [](const std::string& ist, std::vector<float> soll) {
        // Accepts one piece whose four numbers each lie within 0.03 of the wanted values.
        float w[4];
        if (sscanf(ist.c_str(), "(%f,%f)-(%f,%f)", &w[0], &w[1], &w[2], &w[3]) != 4) {
            return ::testing::AssertionFailure() << ist;
        }
        for (int i = 0; i < 4; ++i) {
            if (std::fabs(w[i] - soll[(size_t)i]) > 0.03f) {
                return ::testing::AssertionFailure() << ist;
            }
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(nah(links, {-0.5f, 0.25f, 0.5f, 0.75f}));
    // The line holds the numbers its fields showed, not the pointer's
    // extra places.
    for (float ende : links_genau) {
        // Each end must equal the float that its shown text reads back as. The line was built from
        // the field texts, not from the exact pointer values.
        EXPECT_EQ(std::stof(EingabeFeld::zahl_text(ende)), ende) << links;
    }
    EXPECT_TRUE(nah(mitte, {-0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(markiert, 0);
    float x1, y1, x2, y2;
    ASSERT_EQ(sscanf(gewaehlt.c_str(), "%f %f %f %f", &x1, &y1, &x2, &y2), 4) << gewaehlt;
    // The fields shown in select mode held the ends of the stretched piece.
    EXPECT_TRUE(nah(mitte, {x1, y1, x2, y2})) << gewaehlt;
    EXPECT_EQ(modus, (std::vector<std::string>{t(18), t(19)}));
    EXPECT_EQ(g->markiert(), -1);
    EXPECT_TRUE(tinte_bei(g, h, 0.25f, 0.75f));
}

TEST_F(LingVarEdTest, BeendenSichertUndUebergibtAbbrechenVerwirft) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    std::vector<std::string> m;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] { return gui_test::tippe(e.set_name(), "neu_set"); });
    // The set neu_set and the upper bound 3 are left unstored before the menu is used.
    s.dann([&] { return e.linie("-1", "0", "1", "1"); });
    s.dann([&] { return gui_test::tippe(e.bis(), "3"); });
    s.dann([&] {
        e.meldungen();
        return e.menue();
    });
    s.dann([&] { return e.menue_eintrag(0); });
    s.dann([&] {
        m = e.meldungen();
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    EXPECT_EQ(ende->anzahl, 1);
    EXPECT_EQ(abbruch->anzahl, 0);
    // Stored before the end action ran (which stores again through
    // lingvar()).
    ASSERT_GE(m.size(), 2u);
    // "beenden" stores the set first, then the variable. Only then does the end action run, once.
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 2),
              (std::vector<std::string>{set_meldung("neu_set", 9), var_meldung("temp", 38)}));
    LingVar* temp = ergebnis.hol_lingvar("temp");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->max(), 3);
    EXPECT_EQ(stuecke(temp->hol_fuzzyset("neu_set")), "(-1,0)-(1,1)");
    schliessen();

    LingVarSatz vorher = beispiel();
    // This second editor is opened in the mode without width fields.
    LingVarEdPruefer& f = oeffnen(vorher, 0);
    Treiber a;
    a.dann([&] { return waehle(f.var_liste(), 1); });
    a.dann([&] { return gui_test::tippe(f.von(), "-4"); });
    a.dann([&] {
        f.meldungen();
        return f.menue();
    });
    // "abbrechen" runs only the abort action and stores nothing. The satz the editor was opened on
    // keeps druck's lower bound 0.
    a.dann([&] { return f.menue_eintrag(1); });
    ASSERT_TRUE(a.fertig()) << a.fehler();
    EXPECT_EQ(abbruch->anzahl, 1);
    EXPECT_EQ(ende->anzahl, 0);
    EXPECT_TRUE(f.meldungen().empty());  // nothing stored
    EXPECT_EQ(vorher.hol_lingvar("druck")->min(), 0);
}

// The main window takes the result and destroys the editor inside the end
// action, while the menu that ran it is still handling the click.
TEST_F(LingVarEdTest, DasEndeKannDenEditorZerstoeren) {
    // The end action deletes the editor and its checker. This runs while the menu click that
    // triggered it is still being handled.
    LingVarEdPruefer& e = oeffnen(beispiel(), 1, [this] {
        p.reset();
        delete ed;
        ed = nullptr;
    });
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 1); });
    s.dann([&] { return gui_test::tippe(e.von(), "-4"); });
    s.dann([&] { return e.menue(); });
    s.dann([&] { return e.menue_eintrag(0); });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    // The editor was destroyed, yet ergebnis holds druck's new lower bound -4, taken before the
    // deletion.
    EXPECT_EQ(ed, nullptr);
    ASSERT_NE(ergebnis.hol_lingvar("druck"), nullptr);
    EXPECT_EQ(ergebnis.hol_lingvar("druck")->min(), -4);
}

TEST_F(LingVarEdTest, DerGraphFolgtDemBereichDerVariablen) {
    LingVarEdPruefer& e = oeffnen(beispiel(), 1);
    FuzzySetGrafik* g = e.grafik();
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 1); });  // druck, 0 to 10
    s.dann([&] { return gui_test::tippe(e.set_name(), "hoch"); });
    // In the range 0..10 the line (2,0)-(8,1) passes (5,0.5) and (7,5/6), since (7 - 2) / 6 = 5/6.
    s.dann([&] { return e.linie("2", "0", "8", "1"); });
    s.dann([&] { return gui_test::schnappschuss("lingvar_ed_graph"); });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    EXPECT_EQ(g->min_wert(0), 0);
    EXPECT_EQ(g->max_wert(0), 10);
    EXPECT_TRUE(tinte_bei(g, e.grafik_ed(), 5, 0.5f));
    EXPECT_TRUE(tinte_bei(g, e.grafik_ed(), 7, 5.0f / 6));
    EXPECT_FALSE(tinte_bei(g, e.grafik_ed(), 5, 0.9f));
    // The new set's width limits come from the range: a tenth and all of it.
    EXPECT_EQ(e.schrumpf_text() + " " + e.dehn_text(), "1 10");
}

// The range fields show three places; a bound the user left alone stays as
// it is, to all its places, when the other bound or the type changes.
TEST_F(LingVarEdTest, EinUnberuehrterBereichBleibtGenau) {
    LingVarSatz satz;
    LingVar winkel("winkel");
    // ±0.2094 has more digits than the range fields show.
    winkel.min(-0.2094f);
    winkel.max(0.2094f);
    FuzzySet neg("neg");
    neg.add_intervall(-0.2094f, 1, 0, 0, 1, 1);
    winkel.add_fuzzyset(&neg);
    satz.add_lingvar(&winkel);
    LingVarEdPruefer& e = oeffnen(satz, 1);
    std::vector<std::vector<std::string>> m;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] {
        e.meldungen();
        return gui_test::klick(e.typ());
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return gui_test::tippe(e.bis(), "0.5");
    });
    s.dann([&] {
        m.push_back(e.meldungen());
        return "true";
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    // The field shows three significant digits, "-0.209". Changing the type and the other bound
    // stores the exact -0.2094 regardless.
    EXPECT_EQ(e.von_text(), "-0.209");
    EXPECT_TRUE(m[0].empty());
    EXPECT_TRUE(m[1].empty());
    LingVar* lv = ed->lingvar()->hol_lingvar("winkel");
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->typ(), 1);
    // Compared exactly, not rounded. Only the upper bound changed to 0.5.
    EXPECT_EQ(lv->min(), -0.2094f);
    EXPECT_EQ(lv->max(), 0.5f);
}

namespace {

std::string g(float w) {
    char b[32];
    // %g keeps six significant digits, as the file does. 3e38 prints as "3e+38".
    snprintf(b, sizeof b, "%g", (double)w);
    return b;
}

// One variable winkel over the range given, with the set s of the width
// limits given and the pieces given as x1 y1 x2 y2.
LingVarSatz winkel(float min, float max, float schrumpf, float dehn,
                   std::vector<std::vector<float>> stuecke = {}) {
    LingVarSatz satz;
    LingVar v("winkel");
    v.min(min);
    v.max(max);
    FuzzySet s("s");
    // The set's two widths are set before its pieces are added. Each piece is added with the final
    // two arguments 1, 1.
    s.elastizitaet(schrumpf, dehn);
    for (const std::vector<float>& st : stuecke) {
        s.add_intervall(st[0], st[1], st[2], st[3], 1, 1);
    }
    v.add_fuzzyset(&s);
    satz.add_lingvar(&v);
    return satz;
}

}  // namespace

// Every field shows a number that reads back as its value, whole; Return
// in a field the user left alone keeps the values of both fields of its
// pair to all their places, also on the way through a file.
TEST_F(LingVarEdTest, FelderZeigenWasSieHaltenUndBehaltenWasDerBenutzerLiess) {
    // The shown texts: 0.0004 shows as "4e-4" and 0.000001 as "1e-6". Each of the four must also
    // read back as its whole value.
    const struct {
        float min, max, schrumpf, dehn;
        const char* gezeigt;  // range and widths
    } faelle[] = {
        {-1e30f, 1e30f, 2e29f, 2e30f, "-1e30 1e30 2e29 2e30"},
        {0, 0.000001f, 1e-7f, 0.000001f, "0 1e-6 1e-7 1e-6"},
        {0.2094f, 0.4188f, 0.0004f, 0.2094f, "0.209 0.419 4e-4 0.209"},
        {-1000, 1000, 1e-30f, 3e38f, "-1000 1000 1e-30 3e38"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gezeigt);
        LingVarEdPruefer& e = oeffnen(winkel(f.min, f.max, f.schrumpf, f.dehn), 1);
        std::string gezeigt;
        std::vector<bool> ganz;
        std::vector<std::string> m;
        Treiber s;
        s.dann([&] { return waehle(e.var_liste(), 0); });
        s.dann([&] { return waehle(e.set_liste(), 0); });
        s.dann([&] {
            gezeigt = e.von_text() + " " + e.bis_text() + " " + e.schrumpf_text() + " " +
                      e.dehn_text();
            for (EingabeFeld* feld : e.zahl_felder()) {
                ganz.push_back(zeigt_ganz(feld));
            }
            e.meldungen();
            // Return in two fields left alone must store nothing new and give no message.
            return gui_test::klick(e.von()) + " && xdotool key Return";
        });
        s.dann([&] { return gui_test::klick(e.dehn()) + " && xdotool key Return"; });
        s.dann([&] {
            m = e.meldungen();
            return "true";
        });
        ASSERT_TRUE(s.fertig()) << s.fehler();
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(ganz, std::vector<bool>(4, true));
        EXPECT_EQ(m, std::vector<std::string>());
        LingVarSatz gelesen;
        ASSERT_TRUE(ueber_datei(ed->lingvar(), gelesen));
        LingVar* v = gelesen.hol_lingvar("winkel");
        ASSERT_NE(v, nullptr);
        FuzzySet* fs = v->hol_fuzzyset("s");
        ASSERT_NE(fs, nullptr);
        // Six significant digits, as the file holds them.
        EXPECT_EQ(g(v->min()) + " " + g(v->max()) + " " + g(fs->schrumpf()) + " " +
                      g(fs->dehn()),
                  g(f.min) + " " + g(f.max) + " " + g(f.schrumpf) + " " + g(f.dehn));
        schliessen();
    }
}

// A piece picked in select mode shows its ends; entered again with another
// degree, it replaces the piece it came from whole, its ends kept to all
// their places.
TEST_F(LingVarEdTest, EinGewaehltesStueckBehaeltSeineEnden) {
    LingVarEdPruefer& e =
        oeffnen(winkel(-0.2094f, 0.2094f, 0.0004f, 0.4188f, {{-0.2094f, 1, 0.1234f, 0}}), 1);
    FuzzySetGrafik* gr = e.grafik();
    GrafFktEd* h = e.grafik_ed();
    std::string gezeigt;
    Treiber s;
    s.dann([&] { return waehle(e.var_liste(), 0); });
    s.dann([&] { return waehle(e.set_liste(), 0); });
    // A right click at (0,0.5) enters select mode. Moving to (0.01,0.5) picks the only piece,
    // whose ends show as "-0.209 1 0.123 0".
    s.dann([&] { return zeige_auf(gr, h, 0, 0.5f, 3); });
    s.dann([&] { return zeige_auf(gr, h, 0.01f, 0.5f); });
    s.dann([&] {
        gezeigt = e.punkte();
        // Entering 0.5 as the second degree replaces the picked piece. Its x ends keep every
        // digit, and the count stays at one piece.
        return gui_test::tippe(e.punkt_feld(3)->input_handler(), "0.5");
    });
    ASSERT_TRUE(s.fertig()) << s.fehler();
    EXPECT_EQ(gezeigt, "-0.209 1 0.123 0");
    FuzzySet* fs = e.arbeits_set();
    ASSERT_EQ(fs->anz_intervalle(), 1) << stuecke(fs);
    float x1, y1, x2, y2;
    fs->hol_intervall(0)->links(x1, y1);
    fs->hol_intervall(0)->rechts(x2, y2);
    EXPECT_EQ(x1, -0.2094f);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(x2, 0.1234f);
    EXPECT_EQ(y2, 0.5f);
    LingVarSatz gelesen;
    ASSERT_TRUE(ueber_datei(ed->lingvar(), gelesen));
    EXPECT_EQ(stuecke(gelesen.hol_lingvar("winkel")->hol_fuzzyset("s")),
              "(-0.209,1)-(0.123,0.5)");
    // The shrink width also survives the file unchanged.
    EXPECT_EQ(gelesen.hol_lingvar("winkel")->hol_fuzzyset("s")->schrumpf(), 0.0004f);
}

// A name longer than a file holds is refused where it is typed, with a
// message; the field shows the name it had, and the file keeps every other
// name. (The fields take no control characters, the other names a file
// cannot hold.)
TEST_F(LingVarEdTest, NamenDieKeineDateiHaeltWerdenBeimEintippenAbgewiesen) {
    // 29 characters are taken. Every case from 30 on is refused.
    const std::string lang29(29, 'n');
    const struct {
        bool variable;  // the variable's name field, else the set's
        std::string name;
        const char* meldung;  // null: taken
    } faelle[] = {
        {true, lang29, nullptr},
        {true, std::string(30, 'n'), txt_name_unspeicherbar()},
        {true, std::string(40, 'n'), txt_name_unspeicherbar()},
        {true, std::string(300, 'n'), txt_name_unspeicherbar()},
        {false, lang29, nullptr},
        {false, std::string(30, 's'), txt_name_unspeicherbar()},
        {false, std::string(300, 's'), txt_name_unspeicherbar()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.variable) + " " + std::to_string(f.name.size()));
        LingVarEdPruefer& e = oeffnen(beispiel(), 1);
        std::vector<std::string> m;
        std::string gezeigt;
        Treiber s;
        s.dann([&] { return waehle(e.var_liste(), 0); });  // temp
        s.dann([&] { return waehle(e.set_liste(), 0); });  // kalt
        s.dann([&] {
            e.meldungen();
            // Both fields are typed into after choosing temp and kalt.
            return gui_test::tippe(f.variable ? e.var_name() : e.set_name(), f.name);
        });
        s.dann([&] {
            m = e.meldungen();
            gezeigt = f.variable ? e.var_name_text() : e.set_name_text();
            return "true";
        });
        ASSERT_TRUE(s.fertig()) << s.fehler();
        LingVarSatz gelesen;
        ASSERT_TRUE(ueber_datei(ed->lingvar(), gelesen));
        std::vector<std::string> namen;
        for (int i = 0; i < gelesen.anz_lingvars(); ++i) {
            namen.push_back(LingVarEdPruefer::text(gelesen.hol_lingvar(i)->name()));
        }
        std::vector<std::string> sets;
        LingVar* temp = gelesen.hol_lingvar("temp");
        ASSERT_NE(temp, nullptr);
        for (int i = 0; i < temp->anz_fuzzysets(); ++i) {
            sets.push_back(LingVarEdPruefer::text(temp->hol_fuzzyset(i)->name()));
        }
        // A taken variable name adds a copy of temp under that name. A taken set name adds a set,
        // appended after kalt and warm.
        if (f.meldung == nullptr) {
            EXPECT_EQ(gezeigt, f.name);
            std::vector<std::string> soll_namen = {"temp", "druck"};
            std::vector<std::string> soll_sets = {"kalt", "warm"};
            (f.variable ? soll_namen : soll_sets).push_back(f.name);
            EXPECT_EQ(namen, soll_namen);
            EXPECT_EQ(sets, soll_sets);
        } else {
            // A refused name leaves the field showing the old name. The file keeps exactly the
            // original names.
            EXPECT_EQ(m, (std::vector<std::string>{t(190), f.meldung}));
            EXPECT_EQ(gezeigt, f.variable ? "temp" : "kalt");
            EXPECT_EQ(namen, (std::vector<std::string>{"temp", "druck"}));
            EXPECT_EQ(sets, (std::vector<std::string>{"kalt", "warm"}));
        }
        schliessen();
    }
}

// Letters, nothing, numbers beyond a float and numbers close to zero in
// every number field: what the field shows afterwards, what is reported
// and what reaches the file.
TEST_F(LingVarEdTest, UnsinnInDenZahlenfeldern) {
    // The order matches the arrays of handlers and texts indexed by feld below.
    enum Feld { Von, Bis, Schrumpf, Dehn, Linie };
    const struct {
        Feld feld;
        const char* eingabe;  // for a line its four values, split by '|'
        int meldung;          // 0: none
        const char* zeigt;
        const char* datei;
    } faelle[] = {
        {Von, "zwei", 31, "zwei", "0"},
        {Von, "", 31, "", "0"},
        {Von, "-1e39", 31, "-1e39", "0"},
        {Von, "-1e-30", 0, "-1e-30", "-1e-30"},
        {Bis, "3e38", 0, "3e38", "3e+38"},
        {Bis, "1e-30", 0, "1e-30", "1e-30"},
        {Schrumpf, "breit", 230, "breit", "0.2"},
        {Schrumpf, "", 230, "", "0.2"},
        {Schrumpf, "1e39", 230, "1e39", "0.2"},
        {Schrumpf, "1e-30", 0, "1e-30", "1e-30"},
        {Dehn, "3e38", 0, "3e38", "3e+38"},
        {Linie, "|0|1|1", 16, " 0 1 1", "(-1,1)-(0,0)"},
        {Linie, "0|0|1|", 15, "0 0 1 ", "(-1,1)-(0,0)"},
        {Linie, "-1e39|0|1|1", 16, "-1e39 0 1 1", "(-1,1)-(0,0)"},
        {Linie, "0.5|1e-30|1|1e-30", 0, "0.5 1e-30 1 1e-30",
         "(-1,1)-(0,0) (0.5,1e-30)-(1,1e-30)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " '" + f.eingabe + "'");
        LingVarEdPruefer& e = oeffnen(beispiel(), 1);
        // Range cases use druck over 0..10. All others use temp with its set kalt.
        bool druck = f.feld == Von || f.feld == Bis;
        std::vector<std::string> m;
        std::string zeigt;
        Treiber s;
        s.dann([&] { return waehle(e.var_liste(), druck ? 1 : 0); });
        if (!druck) {
            s.dann([&] { return waehle(e.set_liste(), 0); });  // kalt
        }
        s.dann([&] {
            e.meldungen();
            if (f.feld == Linie) {
                std::vector<std::string> w;
                std::string rest = f.eingabe;
                // Each '|' ends one value. What follows the third is left in rest, so "0|0|1|"
                // gives an empty y2.
                for (size_t teil; (teil = rest.find('|')) != std::string::npos;
                     rest = rest.substr(teil + 1)) {
                    w.push_back(rest.substr(0, teil));
                }
                return e.linie(w[0], w[1], w[2], rest);
            }
            ivInputHandler* h[] = {e.von(), e.bis(), e.schrumpf(), e.dehn()};
            // Handlers in the order Von, Bis, Schrumpf, Dehn.
            return gui_test::tippe(h[f.feld], f.eingabe);
        });
        s.dann([&] {
            m = e.meldungen();
            std::string texte[] = {e.von_text(), e.bis_text(), e.schrumpf_text(),
                                   e.dehn_text(), e.punkte()};
            zeigt = texte[f.feld];
            return "true";
        });
        ASSERT_TRUE(s.fertig()) << s.fehler();
        std::vector<std::string> gemeldet;
        if (f.meldung) {
            gemeldet = {t(190), t(f.meldung)};
        }
        EXPECT_EQ(m, gemeldet);
        EXPECT_EQ(zeigt, f.zeigt);
        LingVarSatz gelesen;
        ASSERT_TRUE(ueber_datei(ed->lingvar(), gelesen));
        LingVar* v = gelesen.hol_lingvar(druck ? "druck" : "temp");
        ASSERT_NE(v, nullptr);
        FuzzySet* kalt = v->hol_fuzzyset("kalt");
        // Picks the stored value matching the field: a bound, both of kalt's pieces, or one of its
        // widths. Refused input leaves the old value, such as druck's 0 or kalt's 0.2.
        std::string datei = f.feld == Von   ? g(v->min())
                            : f.feld == Bis ? g(v->max())
                            : f.feld == Linie
                                ? stuecke(kalt)
                                : g(f.feld == Schrumpf ? kalt->schrumpf() : kalt->dehn());
        EXPECT_EQ(datei, f.datei);
        schliessen();
    }
}

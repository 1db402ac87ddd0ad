// The run displays in real windows: values as numbers and as a plot, the
// fuzzy sets of a chosen variable, and the protocol that feeds them and the
// protocol file.
#include "tests/gui_test.h"
#include "gui/koosystem.h"
#include "gui/protokoll_anzeige.h"
#include "gui/protokoll_ed.h"
#include "runtime/wissensbank.h"
#include "tests/anzeige_pruefer.h"
#include "tests/hilfe.h"
#include "tests/netz_bau.h"
#include "tests/strbrowser_pruefer.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

namespace {

// Two inputs and one output with ranges of their own, two ramps each.
LingVar rampen(const char* name, int typ, float min, float max, const char* fallend,
               const char* steigend) {
    // One falling and one rising piece across the full range; for b on 0..10, klein runs from (0,
    // 1) to (10, 0).
    return lingvar(name, typ, min, max,
                   {fuzzyset(fallend, {{min, 1, max, 0}}), fuzzyset(steigend, {{min, 0, max, 1}})});
}

// a and b are inputs, y the only output, each with a range of its own, so the tests can tell which
// variable a plot is scaled for.
LingVarSatz satz() {
    LingVarSatz lvs;
    add(lvs, rampen("a", 0, -1, 1, "neg", "pos"));
    add(lvs, rampen("b", 0, 0, 10, "klein", "gross"));
    add(lvs, rampen("y", 1, -2, 3, "links", "rechts"));
    return lvs;
}

// Rule 0 concludes y = links and rule 1 concludes y = rechts, so a marked set index equals the
// rule index for y.
RegelBasis regeln() {
    RegelBasis rb;
    add_regel(rb, {{"a", "neg"}, {"b", "gross"}}, {{"y", "links"}});
    add_regel(rb, {{"a", "pos"}, {"b", "klein"}}, {{"y", "rechts"}});
    return rb;
}

// The ink pixels a handler shows.
long tinte_menge(ivInputHandler* h) {
    // Counts the '#' cells of the harness's ink picture, so tests can compare how much is drawn
    // before and after a change.
    long n = 0;
    for (const std::string& zeile : gui_test::tinte_bild(h)) {
        for (char c : zeile) {
            n += c == '#';
        }
    }
    return n;
}

// A glyph in a window of its own, with an input side the harness can find.
struct Fenster {
    explicit Fenster(ivGlyph* g, const char* titel = "Anzeige")
        : h(new ivInputHandler(g, ivWidgetKit::instance()->style())),
          w(gui_test::zeige_fenster(h, titel)) {}
    ~Fenster() { delete w; }
    ivInputHandler* h;
    ivApplicationWindow* w;
};

}  // namespace

TEST(NumWerteBrowser, ZeigtJedenWertAlsZahl) {
    LingVarSatz lvs = satz();
    NumWerteBrowser* b = new NumWerteBrowser(&lvs);
    Fenster f(b->glyph());
    NumWertePruefer p(b);
    // All four labels are empty before any value arrives.
    EXPECT_EQ(p.eingabe(0) + p.eingabe(1) + p.ausgabe(0) + p.fehler(), "");
    b->eingabe_var(0, 0.1f);
    b->eingabe_var(1, 2);
    b->ausgabe_var(0, 0.00001f);
    b->fehler_var(-0.25f);
    // Numbers it has no label for are left alone.
    b->eingabe_var(2, 7);
    b->eingabe_var(-1, 7);
    b->ausgabe_var(1, 7);
    // The values wait for the display's next frame.
    EXPECT_EQ(p.eingabe(0), "");
    b->aktualisiere();
    // Runs pending events so the frame requested by aktualisiere is drawn.
    gui_test::abarbeiten();
    EXPECT_EQ(p.eingabe(0), "0.1");
    EXPECT_EQ(p.eingabe(1), "2");
    // 0.00001 is shown as 1e-05, the same format as in the protocol file.
    EXPECT_EQ(p.ausgabe(0), "1e-05");
    EXPECT_EQ(p.fehler(), "-0.25");
    int li, re, ob, un;
    // Only checks that something is drawn; the bounds are not compared.
    EXPECT_TRUE(gui_test::tinte(f.h, li, re, ob, un));
    delete b;
}

TEST(GrafWerteBrowser, PlottetDenFehlerOderDieGewaehlteVariable) {
    LingVarSatz lvs = satz();
    GrafWerteBrowser* b = new GrafWerteBrowser(&lvs);
    Fenster f(b->glyph());
    GrafWertePruefer p(b);
    VlmStrBrowserPruefer liste(p.liste());
    // Inputs, outputs, then "fehler", which is chosen, over -1..1 at 0.
    ASSERT_EQ(p.liste()->anzahl(), 4);
    EXPECT_EQ(text(p.liste()->ausgewaehlt()), "fehler");
    EXPECT_FLOAT_EQ(p.plot()->min_wert(1), -1);
    EXPECT_FLOAT_EQ(p.plot()->max_wert(1), 1);
    // Twenty history values start at 0, and the x axis spans 20.
    EXPECT_EQ(p.werte(), std::vector<float>(20, 0));
    EXPECT_FLOAT_EQ(p.plot()->max_wert(0), 20);

    // Only the chosen variable is recorded, newest first: fehler 0.5 and then 0.25 give [0.25,
    // 0.5, 0, ...]; the input and output calls between them are ignored.
    b->fehler_var(0.5f);
    b->eingabe_var(0, 0.7f);
    b->ausgabe_var(0, 0.9f);
    b->fehler_var(0.25f);
    EXPECT_FLOAT_EQ(p.werte()[0], 0.25f);
    EXPECT_FLOAT_EQ(p.werte()[1], 0.5f);
    EXPECT_FLOAT_EQ(p.werte()[2], 0);

    std::vector<float> nach_wahl;
    Treiber t;
    // Row 2 is "y": the two inputs come first.
    t.dann([&] { return liste.klick(2, 2); });  // "y"
    t.dann([&] {
        // Choosing another variable clears the history to 20 zeros.
        nach_wahl = p.werte();
        b->ausgabe_var(0, 1.5f);
        b->fehler_var(0.1f);
        // With y chosen, only the output value is recorded: the error and the input are ignored,
        // so the history holds [1.5, 0, ...].
        b->eingabe_var(1, 0.3f);
        // Clicking the chosen entry again keeps the history, as jetzt[0] shows.
        return liste.klick(2, 2);  // the same entry again
    });
    t.dann([] { return gui_test::schnappschuss("graf_werte"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(nach_wahl, std::vector<float>(20, 0));
    // The value axis now follows y's range of -2..3.
    EXPECT_FLOAT_EQ(p.plot()->min_wert(1), -2);
    EXPECT_FLOAT_EQ(p.plot()->max_wert(1), 3);
    std::vector<float> jetzt = p.werte();
    EXPECT_FLOAT_EQ(jetzt[0], 1.5f);
    EXPECT_FLOAT_EQ(jetzt[1], 0);
    delete b;
}

TEST(GrafWerteDisplay, VerbirgtWerteAusserhalbDerSkalaBisSieHinausgewandertSind) {
    // Holds 20 values and is drawn 300 wide.
    GrafWerteDisplay* d = new GrafWerteDisplay(20);
    Fenster f(ivLayoutKit::instance()->hfixed(d, 300));
    // Records n values, then draws one frame and waits for it.
    auto schritte = [d](int n, float wert) {
        for (int i = 0; i < n; ++i) {
            d->merke(wert);
        }
        d->aktualisiere();
        gui_test::abarbeiten();
    };
    schritte(20, 0.5f);
    long eben = tinte_menge(f.h);
    // 5 lies outside the scale; the segments that touch it are left out, so less ink is drawn.
    schritte(1, 5);
    long ausreisser = tinte_menge(f.h);
    EXPECT_LT(ausreisser, eben);
    schritte(19, 0.5f);
    EXPECT_LT(tinte_menge(f.h), eben);  // the oldest value still hides one segment
    // The twentieth value pushes the outlier out of the history, and the ink returns to the flat
    // amount.
    schritte(1, 0.5f);
    EXPECT_EQ(tinte_menge(f.h), eben);

    // Clearing sets all 20 values back to 0.
    d->loeschen();
    EXPECT_EQ(GrafWertePruefer::werte(d), std::vector<float>(20, 0));
}

TEST(LingVarBrowser, ZeigtDieSetsDerGewaehltenVariableUndMarkiertDieDerRegel) {
    LingVarSatz lvs = satz();
    LingVarSatz neu = satz();
    RegelBasis rb = regeln();
    LingVarBrowser* b = new LingVarBrowser();
    Fenster f(b);
    LingVarPruefer p(b);
    // -1: no variable is shown before a set is given.
    EXPECT_EQ(p.gezeigt(), -1);
    // The first init selects the last variable, y, and plots it on its own range.
    b->init(&lvs);
    gui_test::abarbeiten();
    // The last variable first, on its own range.
    EXPECT_EQ(p.gezeigt(), 2);
    EXPECT_EQ(p.liste()->auswahl_nr(), 2);
    EXPECT_FLOAT_EQ(p.plot()->min_wert(0), -2);
    EXPECT_FLOAT_EQ(p.plot()->max_wert(0), 3);
    long ohne_mark = tinte_menge(f.h);
    // Rule 1 concludes y = rechts, set 1 of the shown variable, so set 1 is marked.
    b->zeig_fuz(rb.hol_regel(1));
    EXPECT_EQ(p.markiert(), 1);
    b->aktualisiere();
    gui_test::abarbeiten();
    EXPECT_GT(tinte_menge(f.h), ohne_mark);  // the markers at the piece ends

    VlmStrBrowserPruefer liste(p.liste());
    Treiber t;
    // Row 0 is "a".
    t.dann([&] { return liste.klick(0, 2); });  // "a"
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(p.gezeigt(), 0);
    EXPECT_EQ(p.markiert(), -1);  // a new choice clears the mark
    EXPECT_FLOAT_EQ(p.plot()->min_wert(0), -1);
    EXPECT_FLOAT_EQ(p.plot()->max_wert(0), 1);
    RegelBasis nur_b;
    add_regel(nur_b, {{"b", "gross"}}, {{"y", "links"}});
    b->zeig_fuz(nur_b.hol_regel(0));  // does not use "a"
    EXPECT_EQ(p.markiert(), -1);
    // Rule 1 uses a = pos, set 1 of a, so the mark returns.
    b->zeig_fuz(rb.hol_regel(1));
    EXPECT_EQ(p.markiert(), 1);

    // The controller goes, the next one brings its set: the choice stays.
    b->init(static_cast<const LingVarSatz*>(nullptr));
    b->aktualisiere();
    gui_test::abarbeiten();
    b->init(&neu);
    EXPECT_EQ(p.gezeigt(), 0);
    EXPECT_EQ(p.liste()->auswahl_nr(), 0);
    // An index outside the set is ignored and the shown variable stays.
    b->zeig_var(7);  // no such variable
    EXPECT_EQ(p.gezeigt(), 0);
}

class VlmProtokollTest : public testing::Test {
protected:
    void SetUp() override {
        dir = temp_verzeichnis();
        datei = dir + "/lauf.prot";
        // Sets the attribute on the kit's shared style, which the protocol's file writer reads, so
        // its file lands in the test directory.
        ivWidgetKit::instance()->style()->attribute("protocol", datei.c_str());
        LingVarSatz lvs = satz();
        RegelBasis rb = regeln();
        wb.steuer_var(&lvs);
        wb.steuer_regeln(&rb);
    }
    void TearDown() override { loesche_verzeichnis(dir); }
    // A step as the controllers report it.
    static void schritt(Protokoll* p, float a, float b, float y, float fehler, int regel) {
        p->zeig_eingabe_var(0, a);
        p->zeig_eingabe_var(1, b);
        p->zeig_ausgabe_var(0, y);
        p->zeig_fehler(fehler);
        p->zeig_regel(regel);
        p->aktua_lingvarsatz();
    }
    // Runs the loop until the displays have shown what the test waits for.
    static void bis(const std::function<bool()>& gezeigt) {
        // Pumps events until the predicate holds; abarbeiten then drains the work left after it.
        ASSERT_TRUE(pumpe(gezeigt));
        gui_test::abarbeiten();
    }
    std::string dir;
    std::string datei;
    Wissensbank wb;
};

TEST_F(VlmProtokollTest, OhneAnzeigenBleibtNurLeereFlaecheUndDieDateiWirdGeschrieben) {
    ProtokollStruktur ps;
    ps.regel_rep = keineRegeln;
    ps.lingvar_rep = keineLinVar;
    ps.werte_rep = Garnisch;
    // Every display is turned off and only the file is kept.
    ps.mit_prot_datei = 1;
    VlmProtokoll* p = new VlmProtokoll(&wb, &ps);
    VlmProtokollPruefer pp(p);
    // With every display off, no sub-display is created.
    EXPECT_EQ(pp.vars(), nullptr);
    EXPECT_EQ(pp.num(), nullptr);
    EXPECT_EQ(pp.graf(), nullptr);
    EXPECT_EQ(pp.regeln(), nullptr);
    {
        Fenster f(ivLayoutKit::instance()->fixed(p, 300, 200));
        int li, re, ob, un;
        // Nothing is drawn: only empty space remains.
        EXPECT_FALSE(gui_test::tinte(f.h, li, re, ob, un));
        p->init(wb.steuer_var());
        p->init(wb.steuer_regeln());
        p->datei_start(0.1f, wb.steuer_var());
        schritt(p, 0.5f, 2, -1, 0.25f, 1);
        p->fehlschlag();
        schritt(p, -0.5f, 8, 1, 0.125f, 0);
        p->datei_ende(2, wb.steuer_var());
    }

    // The same calls straight to a file writer give the same file.
    std::string vergleich = dir + "/vergleich.prot";
    ivStyle stil;
    stil.attribute("protocol", vergleich.c_str());
    {
        DateiProtokoll d(wb.steuer_var(), &stil);
        d.start(0.1f, wb.steuer_var());
        // Three calls with index 0 make the same value line as two inputs and one output: the
        // writer puts values in call order, whatever their index.
        for (float w : {0.5f, 2.0f, -1.0f}) d.messwert(0, w);
        d.fehlerwert(0.25f);
        d.fehlschlag();
        for (float w : {-0.5f, 8.0f, 1.0f}) d.messwert(0, w);
        d.fehlerwert(0.125f);
        d.ende(2, wb.steuer_var());
    }
    std::string geschrieben = lies_datei(datei);
    EXPECT_NE(geschrieben.find("0.5\t2\t-1\t0.25\n"), std::string::npos);
    EXPECT_NE(geschrieben.find(Txt(215)), std::string::npos);
    // The protocol's file must equal, byte for byte, the file written by direct calls.
    EXPECT_EQ(geschrieben, lies_datei(vergleich));
}

TEST_F(VlmProtokollTest, EingefrorenBleibtDerLetzteSchrittStehenDieDateiLaeuftWeiter) {
    ProtokollStruktur ps;
    ps.regel_rep = keineRegeln;
    ps.werte_rep = Numerisch;
    ps.mit_prot_datei = 1;
    VlmProtokoll* p = new VlmProtokoll(&wb, &ps);
    VlmProtokollPruefer pp(p);
    ASSERT_NE(pp.vars(), nullptr);
    ASSERT_NE(pp.num(), nullptr);
    NumWertePruefer num(pp.num());
    LingVarPruefer vars(pp.vars());
    // The displays get this copy while the file is started with the knowledge base's set.
    LingVarSatz kopie(*wb.steuer_var());  // the controller's own copy
    Fenster f(p);
    auto gezeigt = [&] {
        return num.eingabe(0) + " " + num.eingabe(1) + " " + num.ausgabe(0) + " " + num.fehler();
    };
    p->init(&kopie);
    p->datei_start(0.1f, wb.steuer_var());
    schritt(p, 0.5f, 2, -1, 0.25f, 1);
    // Waits until the first step is drawn.
    bis([&] { return gezeigt() == "0.5 2 -1 0.25"; });
    EXPECT_EQ(vars.gezeigt(), 2);
    EXPECT_EQ(vars.markiert(), 1);  // rule 1 concludes y = rechts

    // Frozen before its frame, a step is still shown: the last live one.
    schritt(p, 0.25f, 4, 0.5f, 0.75f, 0);
    // Freezes the displays after a step that has not been drawn yet.
    p->stop(1);
    EXPECT_EQ(gezeigt(), "0.25 4 0.5 0.75");
    EXPECT_EQ(vars.markiert(), 0);
    // While frozen, the display does not change, but the file still receives the step, as the
    // value lines checked below show.
    schritt(p, -0.5f, 8, 1, 0.125f, 1);
    gui_test::abarbeiten();
    EXPECT_EQ(gezeigt(), "0.25 4 0.5 0.75");
    EXPECT_EQ(vars.markiert(), 0);

    // Unfreezing lets the next step through to the displays.
    p->stop(0);
    schritt(p, 0.75f, 1, 2, 0.5f, 1);
    bis([&] { return num.fehler() == "0.5"; });
    EXPECT_EQ(vars.markiert(), 1);
    p->datei_ende(4, wb.steuer_var());
    std::vector<std::string> z = zeilen(lies_datei(datei));
    std::vector<std::string> werte;
    for (const std::string& s : z) {
        // Value lines begin with a digit or a minus; headers and notes begin with letters, and
        // dump lines begin with a tab.
        if (!s.empty() && (std::isdigit((unsigned char)s[0]) || s[0] == '-')) {
            werte.push_back(s);
        }
    }
    EXPECT_EQ(werte, (std::vector<std::string>{"0.5\t2\t-1\t0.25", "0.25\t4\t0.5\t0.75",
                                               "-0.5\t8\t1\t0.125", "0.75\t1\t2\t0.5"}));
}

TEST_F(VlmProtokollTest, RegelAnzeigeMarkiertDieStaerksteRegel) {
    // The same checks run for both ways of showing the rules.
    for (int rep : {alsTafel, alsTabelle}) {
        // A failure message names the display type that failed.
        SCOPED_TRACE(rep);
        ProtokollStruktur ps;
        ps.regel_rep = rep;
        ps.lingvar_rep = keineLinVar;
        ps.werte_rep = Garnisch;
        VlmProtokoll* p = new VlmProtokoll(&wb, &ps);
        Fenster f(p);
        RegelBrowser* regeln = VlmProtokollPruefer(p).regeln();
        ASSERT_NE(regeln, nullptr);
        p->init(wb.steuer_regeln());
        if (rep == alsTafel) {
            // The table lists both rules of the knowledge base.
            EXPECT_EQ(RegelTafelPruefer::liste(dynamic_cast<RegelTafel*>(regeln))->anzahl(), 2);
        }
        EXPECT_EQ(regeln->markiert(), -1);
        schritt(p, 0.5f, 2, -1, 0.25f, 1);
        bis([&] { return regeln->markiert() == 1; });
        // While frozen, rule 0 from the next step does not replace the mark on rule 1.
        p->stop(1);
        schritt(p, 0.5f, 2, -1, 0.25f, 0);
        gui_test::abarbeiten();
        EXPECT_EQ(regeln->markiert(), 1);
        p->stop(0);
        schritt(p, 0.5f, 2, -1, 0.25f, 0);
        bis([&] { return regeln->markiert() == 0; });
        // While rules are learned there are none to show.
        p->init(static_cast<const RegelBasis*>(nullptr));
        EXPECT_EQ(regeln->markiert(), -1);
    }
}

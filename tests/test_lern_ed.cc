// The learning options dialog, posted over a window and driven by input.
#include "tests/gui_test.h"
#include "tests/feld_pruefer.h"
#include "gui/lern_ed.h"
#include "gui/vlmlook.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

// Gives the tests the dialog's three check boxes and three fields, plus readers for what they
// show. Clicks and typing go through these input handlers.
struct LernEdPruefer : gui_test::DialogKnoepfe<LernEd> {
    using DialogKnoepfe::DialogKnoepfe;
    // The boxes are handed out as input handlers so that gui_test::klick can press them; gewaehlt
    // reads whether they are ticked.
    ivInputHandler* prozent_box() { return d->_prozent_bt; }
    ivInputHandler* dauer_box() { return d->_dauer_bt; }
    ivInputHandler* fuz_box() { return d->_fuz_opt_bt; }
    // The field editors' handlers are the targets for gui_test::tippe.
    ivInputHandler* prozent() { return d->_prozent_ed->input_handler(); }
    ivInputHandler* dauer() { return d->_dauer_ed->input_handler(); }
    ivInputHandler* treffer() { return d->_min_treffer_ed->input_handler(); }
    // A box counts as ticked when its telltale state has is_chosen set.
    bool gewaehlt(ivButton* b) { return b->state()->test(ivTelltaleState::is_chosen); }
    // Indices follow the order used by UnsinnInDenFeldern: 0 percentage, 1 run length, 2 hit
    // degree; i must be 0, 1 or 2.
    EingabeFeld* feld(int i) {
        EingabeFeld* f[] = {d->_prozent_ed, d->_dauer_ed, d->_min_treffer_ed};
        return f[i];
    }
    // Copies exactly length() characters from the osString.
    std::string text(int i) {
        osString s = feld(i)->text();
        return std::string(s.string(), (size_t)s.length());
    }
    // What the dialog shows: boxes ticked and field texts.
    std::string gezeigt() {
        auto text = [](EingabeFeld* f) {
            osString s = f->text();
            return std::string(s.string(), (size_t)s.length());
        };
        // For example, "x 97 x 80 0.2 -" means the percentage box is ticked with 97, the
        // run-length box is ticked with 80, the hit degree is 0.2 and the fuzzy box is not ticked.
        return std::string(gewaehlt(d->_prozent_bt) ? "x " : "- ") + text(d->_prozent_ed) +
               (gewaehlt(d->_dauer_bt) ? " x " : " - ") + text(d->_dauer_ed) + " " +
               text(d->_min_treffer_ed) + (gewaehlt(d->_fuz_opt_bt) ? " x" : " -");
    }
};

// Each test gets a 500 by 300 controller window and a dialog that the fixture holds by reference.
class LernEdTest : public testing::Test {
protected:
    void SetUp() override {
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Controller"),
                                           500, 300),
            "Controller");
        dialog = new LernEd(ivWidgetKit::instance()->style());
        ivResource::ref(dialog);
        // If a step fails, the dialog is dismissed with 0, the same value that Abbruch yields, so
        // that einblenden does not wait for input the driver will never send.
        t.bei_fehler([this] { dialog->dismiss(0); });
    }
    // The dialog is released before the window it was posted over is deleted.
    void TearDown() override {
        ivResource::unref(dialog);
        delete haupt;
    }
    ivApplicationWindow* haupt;
    LernEd* dialog;
    // Steps queued with dann run after starten while einblenden shows the dialog. fertig and
    // fehler report the outcome once einblenden has returned.
    Treiber t;
};

TEST_F(LernEdTest, ZeigtDieOptionenUndUebernimmtSieMitEnde) {
    LernEdPruefer p(dialog);
    RgLernStruktur optionen;
    std::string gezeigt;
    t.dann([&] {
        gezeigt = p.gezeigt();
        return gui_test::schnappschuss("lern_ed");
    });
    // The percentage box starts ticked, so this click unticks it, and nach_prozent comes back as
    // 0.
    t.dann([&] { return gui_test::klick(p.prozent_box()); });
    t.dann([&] { return gui_test::tippe(p.prozent(), "50"); });
    t.dann([&] { return gui_test::tippe(p.dauer(), "150"); });
    t.dann([&] { return gui_test::tippe(p.treffer(), "0.35"); });
    // The fuzzy box starts unticked; this click turns fuz_trainieren on.
    t.dann([&] { return gui_test::klick(p.fuz_box()); });
    t.dann([&] { return p.ende(); });
    t.starten();
    EXPECT_EQ(dialog->einblenden(haupt, &optionen), 1u);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(gezeigt, "x 97 x 80 0.2 -");
    RgLernStruktur* r = dialog->lern_struktur();
    EXPECT_EQ(r->nach_prozent, 0u);
    EXPECT_EQ(r->prozent, 97);  // an unticked box leaves its number alone
    EXPECT_EQ(r->nach_dauer, 1u);
    EXPECT_EQ(r->dauer, 150);
    EXPECT_FLOAT_EQ(r->min_treffergrad, 0.35f);
    EXPECT_EQ(r->fuz_trainieren, 1u);
    // Step counts have no field in the dialog, so they come through unchanged from the struct
    // handed to einblenden.
    EXPECT_EQ(r->schritte_phase1, optionen.schritte_phase1);
    EXPECT_EQ(r->schritte_phase2, optionen.schritte_phase2);
}

// Starts from a struct with prozent 40 and fuzzy training on, to show that the dialog displays the
// values it is given rather than defaults.
TEST_F(LernEdTest, NimmtZahlenWieEingegebenUndSchaltetUnlesbaresAb) {
    LernEdPruefer p(dialog);
    RgLernStruktur optionen;
    optionen.fuz_trainieren = 1;
    optionen.prozent = 40;
    std::string gezeigt;
    t.dann([&] {
        gezeigt = p.gezeigt();
        return gui_test::tippe(p.prozent(), "-5");
    });
    t.dann([&] { return gui_test::tippe(p.dauer(), "zehn"); });
    t.dann([&] { return gui_test::tippe(p.treffer(), "0,5"); });
    t.dann([&] { return p.ende(); });
    t.starten();
    EXPECT_EQ(dialog->einblenden(haupt, &optionen), 1u);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(gezeigt, "x 40 x 80 0.2 x");
    RgLernStruktur* r = dialog->lern_struktur();
    EXPECT_EQ(r->nach_prozent, 1u);
    // A negative percentage is kept and its criterion stays on.
    EXPECT_EQ(r->prozent, -5);
    // The unreadable "zehn" turns the run-length criterion off.
    EXPECT_EQ(r->nach_dauer, 0u);
    // "0,5", written with a comma, gives a hit degree of 0.
    EXPECT_FLOAT_EQ(r->min_treffergrad, 0);
    EXPECT_EQ(r->fuz_trainieren, 1u);
}

// The controller window builds a new dialog for every opening, as here:
// the toolkit's field editor draws into the window of its first showing
// when its text is set after that window has gone.
TEST_F(LernEdTest, AbbruchUndSchliessenLassenDieOptionen) {
    LernEdPruefer p(dialog);
    RgLernStruktur optionen;
    t.dann([&] { return gui_test::tippe(p.prozent(), "150"); });
    // Abbruch makes einblenden return 0 and leaves the caller's struct as it was: the 150 typed
    // never reaches optionen.prozent.
    t.dann([&] { return p.abbruch(); });
    t.starten();
    EXPECT_EQ(dialog->einblenden(haupt, &optionen), 0u);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(optionen.prozent, 97);

    // Closed through the window manager: cancelled as well.
    LernEd* zweiter = new LernEd(ivWidgetKit::instance()->style());
    ivResource::ref(zweiter);
    LernEdPruefer p2(zweiter);
    Treiber zu;
    // The second dialog has its own driver, and that driver dismisses this dialog if a step fails.
    zu.bei_fehler([zweiter] { zweiter->dismiss(0); });
    // The click would untick the run-length box, but closing through the window manager discards
    // the change, so nach_dauer stays 1.
    zu.dann([&] { return gui_test::klick(p2.dauer_box()); });
    zu.dann([&] { return p2.schliessen(); });
    zu.starten();
    EXPECT_EQ(zweiter->einblenden(haupt, &optionen), 0u);
    ASSERT_TRUE(zu.fertig()) << zu.fehler();
    EXPECT_EQ(optionen.nach_dauer, 1u);
    ivResource::unref(zweiter);
}

// Called with no options struct, the dialog still opens; its result holds the typed 150 with the
// percentage criterion on, so values above 100 are not cut off.
TEST_F(LernEdTest, NimmtProzenteUeberHundert) {
    LernEdPruefer p(dialog);
    t.dann([&] { return gui_test::tippe(p.prozent(), "150"); });
    t.dann([&] { return p.ende(); });
    t.starten();
    EXPECT_EQ(dialog->einblenden(haupt, nullptr), 1u);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(dialog->lern_struktur()->prozent, 150);
    EXPECT_EQ(dialog->lern_struktur()->nach_prozent, 1u);
}

// Each field is built as wide as the value it shows.
TEST_F(LernEdTest, JedesFeldZeigtSeinenWertGanz) {
    // Each case gives the start values and the three field texts expected, separated by spaces;
    // 0.000001 is shown as 1e-6.
    const struct {
        int prozent, dauer;
        float treffer;
        const char* gezeigt;
    } faelle[] = {
        {150, 80, 0.2f, "150 80 0.2"},
        {100, 1000, 0.125f, "100 1000 0.125"},
        {-5, 123456, 0.000001f, "-5 123456 1e-6"},
    };
    // Every case builds a fresh dialog, as the comment above the cancel test requires.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gezeigt);
        RgLernStruktur optionen;
        optionen.prozent = f.prozent;
        optionen.dauer = f.dauer;
        optionen.min_treffergrad = f.treffer;
        LernEd* d = new LernEd(ivWidgetKit::instance()->style());
        ivResource::ref(d);
        LernEdPruefer p(d);
        std::string gezeigt;
        std::vector<bool> ganz;
        Treiber s;
        s.bei_fehler([d] { d->dismiss(0); });
        // The texts and widths are read in the same step as Ende, but only once ende() returns a
        // non-empty result.
        s.dann([&] {
            std::string ende = p.ende();
            if (ende.empty()) {
                return ende;  // not on screen yet
            }
            gezeigt = p.text(0) + " " + p.text(1) + " " + p.text(2);
            ganz.clear();
            for (int i = 0; i < 3; ++i) {
                // zeigt_ganz checks each of the three fields in turn.
                ganz.push_back(zeigt_ganz(p.feld(i)));
            }
            return ende;
        });
        s.starten();
        EXPECT_EQ(d->einblenden(haupt, &optionen), 1u);
        ASSERT_TRUE(s.fertig()) << s.fehler();
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(ganz, std::vector<bool>(3, true));
        // Left alone, every value comes back as it was.
        EXPECT_EQ(d->lern_struktur()->prozent, f.prozent);
        EXPECT_EQ(d->lern_struktur()->dauer, f.dauer);
        // An exact float comparison: a value left untouched must come back bit for bit.
        EXPECT_EQ(d->lern_struktur()->min_treffergrad, f.treffer);
        ivResource::unref(d);
    }
}

// Letters, nothing, numbers beyond the range and numbers close to zero:
// what the field shows before "Ende" and what the options take.
TEST_F(LernEdTest, UnsinnInDenFeldern) {
    // For example, "1e12" in the percentage field turns that criterion off and keeps 97, while
    // "99.9" leaves it on at 99. For the run length, "2e9" still fits and is taken, while "-1e39"
    // does not. For the hit degree, "1e39" and an empty field both give 0, while "1e-30" and
    // "-0.5" are taken as typed.
    const struct {
        int feld;  // 0 percentage, 1 run length, 2 hit degree
        const char* eingabe;
        const char* ergebnis;  // "on value" for a criterion, the hit degree
    } faelle[] = {
        {0, "zehn", "0 97"},   {0, "", "0 97"},      {0, "1e12", "0 97"},
        {0, "1e-30", "1 0"},   {0, "99.9", "1 99"},  {1, "-1e39", "0 80"},
        {1, "2e9", "1 2000000000"},
        {2, "1e39", "0"},      {2, "", "0"},         {2, "1e-30", "1e-30"},
        {2, "-0.5", "-0.5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " '" + f.eingabe + "'");
        LernEd* d = new LernEd(ivWidgetKit::instance()->style());
        ivResource::ref(d);
        LernEdPruefer p(d);
        std::string gezeigt;
        Treiber s;
        s.bei_fehler([d] { d->dismiss(0); });
        s.dann([&] {
            // Picks the handler of the field under test.
            ivInputHandler* h[] = {p.prozent(), p.dauer(), p.treffer()};
            return gui_test::tippe(h[f.feld], f.eingabe);
        });
        s.dann([&] {
            // The text is read just before Ende, to check that the field still shows exactly what
            // was typed.
            gezeigt = p.text(f.feld);
            return p.ende();
        });
        s.starten();
        RgLernStruktur optionen;
        EXPECT_EQ(d->einblenden(haupt, &optionen), 1u);
        ASSERT_TRUE(s.fertig()) << s.fehler();
        EXPECT_EQ(gezeigt, f.eingabe);
        RgLernStruktur* r = d->lern_struktur();
        char treffer[32];
        // %g prints the hit degree in the form used by the table, for example 1e-30 or -0.5.
        snprintf(treffer, sizeof treffer, "%g", (double)r->min_treffergrad);
        // For the two criteria, the result is the on flag followed by the number; for the hit
        // degree it is the number alone.
        std::string ergebnis =
            f.feld == 0   ? std::to_string(r->nach_prozent) + " " + std::to_string(r->prozent)
            : f.feld == 1 ? std::to_string(r->nach_dauer) + " " + std::to_string(r->dauer)
                          : std::string(treffer);
        EXPECT_EQ(ergebnis, f.ergebnis);
        ivResource::unref(d);
    }
}

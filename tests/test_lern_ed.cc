// The learning options dialog, posted over a window and driven by input.
#include "tests/gui_test.h"
#include "gui/lern_ed.h"
#include "gui/vlmlook.h"

#include <string>

#include <gtest/gtest.h>

using gui_test::Treiber;

struct LernEdPruefer : gui_test::DialogKnoepfe<LernEd> {
    using DialogKnoepfe::DialogKnoepfe;
    ivInputHandler* prozent_box() { return d->_prozent_bt; }
    ivInputHandler* dauer_box() { return d->_dauer_bt; }
    ivInputHandler* fuz_box() { return d->_fuz_opt_bt; }
    ivInputHandler* prozent() { return d->_prozent_ed->input_handler(); }
    ivInputHandler* dauer() { return d->_dauer_ed->input_handler(); }
    ivInputHandler* treffer() { return d->_min_treffer_ed->input_handler(); }
    bool gewaehlt(ivButton* b) { return b->state()->test(ivTelltaleState::is_chosen); }
    // What the dialog shows: boxes ticked and field texts.
    std::string gezeigt() {
        auto text = [](EingabeFeld* f) {
            osString s = f->text();
            return std::string(s.string(), (size_t)s.length());
        };
        return std::string(gewaehlt(d->_prozent_bt) ? "x " : "- ") + text(d->_prozent_ed) +
               (gewaehlt(d->_dauer_bt) ? " x " : " - ") + text(d->_dauer_ed) + " " +
               text(d->_min_treffer_ed) + (gewaehlt(d->_fuz_opt_bt) ? " x" : " -");
    }
};

class LernEdTest : public testing::Test {
protected:
    void SetUp() override {
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Controller"),
                                           500, 300),
            "Controller");
        dialog = new LernEd(ivWidgetKit::instance()->style());
        ivResource::ref(dialog);
        t.bei_fehler([this] { dialog->dismiss(0); });
    }
    void TearDown() override {
        ivResource::unref(dialog);
        delete haupt;
    }
    ivApplicationWindow* haupt;
    LernEd* dialog;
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
    t.dann([&] { return gui_test::klick(p.prozent_box()); });
    t.dann([&] { return gui_test::tippe(p.prozent(), "50"); });
    t.dann([&] { return gui_test::tippe(p.dauer(), "150"); });
    t.dann([&] { return gui_test::tippe(p.treffer(), "0.35"); });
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
    EXPECT_EQ(r->schritte_phase1, optionen.schritte_phase1);
    EXPECT_EQ(r->schritte_phase2, optionen.schritte_phase2);
}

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
    EXPECT_EQ(r->prozent, -5);
    EXPECT_EQ(r->nach_dauer, 0u);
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
    zu.bei_fehler([zweiter] { zweiter->dismiss(0); });
    zu.dann([&] { return gui_test::klick(p2.dauer_box()); });
    zu.dann([&] { return p2.schliessen(); });
    zu.starten();
    EXPECT_EQ(zweiter->einblenden(haupt, &optionen), 0u);
    ASSERT_TRUE(zu.fertig()) << zu.fehler();
    EXPECT_EQ(optionen.nach_dauer, 1u);
    ivResource::unref(zweiter);
}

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

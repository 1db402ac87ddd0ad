// The protocol options dialog, posted over a window and driven by input.
#include "tests/gui_test.h"
#include "gui/protokoll_ed.h"
#include "model/texte.h"

#include <string>

#include <gtest/gtest.h>

using gui_test::Treiber;

// Test access to the dialog's buttons. The inherited constructors let it be built straight from
// the dialog pointer, and d is used to reach the dialog's buttons.
struct ProtokollEdPruefer : gui_test::DialogKnoepfe<ProtokollEd> {
    using DialogKnoepfe::DialogKnoepfe;
    // A button counts as shown chosen when its telltale state has the is_chosen flag set.
    static bool an(ivButton* b) { return b->state()->test(ivTelltaleState::is_chosen); }
    // Which buttons show chosen, row by row: "1-0" is the first of three.
    std::string gezeigt() {
        // Writes '1' or '0' for each button in the order given; three buttons with only the middle
        // one chosen give "010".
        auto reihe = [](std::initializer_list<ivButton*> k) {
            std::string s;
            for (ivButton* b : k) {
                s += an(b) ? '1' : '0';
            }
            return s;
        };
        // Four groups, separated by spaces: three rg buttons, two lv, three sw, and the single
        // file button.
        return reihe({d->_rg_bt1, d->_rg_bt2, d->_rg_bt3}) + " " +
               reihe({d->_lv_bt1, d->_lv_bt2}) + " " +
               reihe({d->_sw_bt1, d->_sw_bt2, d->_sw_bt3}) + " " + reihe({d->_dat_bt});
    }
    // Clicking these buttons, together with datei, turns "010 10 100 0" into "100 01 010 1".
    ivButton* rg_tafel() { return d->_rg_bt1; }
    ivButton* rg_keine() { return d->_rg_bt3; }
    ivButton* lv_keine() { return d->_lv_bt2; }
    ivButton* sw_numerisch() { return d->_sw_bt2; }
    ivButton* datei() { return d->_dat_bt; }
};

using gui_test::Zaehler;

class ProtokollEdTest : public testing::Test {
protected:
    void SetUp() override {
        // A 500 by 300 main window with a label; the dialog is posted over it.
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Velmor"),
                                           500, 300),
            "Velmor");
        ok = new Zaehler;
        nook = new Zaehler;
        // The counters are referenced here and released in TearDown, after the dialog that holds
        // them.
        ivResource::ref(ok);
        ivResource::ref(nook);
        dialog = new ProtokollEd(ivWidgetKit::instance()->style(), ok, nook);
        ivResource::ref(dialog);
    }
    void TearDown() override {
        // The dialog goes first, then the counters it was given, then the window it was posted
        // over.
        ivResource::unref(dialog);
        ivResource::unref(ok);
        ivResource::unref(nook);
        delete haupt;
    }
    // Runs the steps while the dialog is posted for strukt.
    unsigned zeigen(Treiber& t, ProtokollStruktur* strukt) {
        // If a step fails, dismiss(0) ends the posting, so einblenden returns instead of waiting.
        t.bei_fehler([this] { dialog->dismiss(0); });
        // The steps run while einblenden keeps the dialog posted, so the driver is started before
        // the call.
        t.starten();
        // This local ok hides the member counter. In the tests, Ende gives 1, while Abbruch or a
        // close gives 0.
        unsigned ok = dialog->einblenden(haupt, strukt);
        EXPECT_TRUE(t.fertig()) << t.fehler();
        return ok;
    }
    ivApplicationWindow* haupt;
    Zaehler* ok;
    Zaehler* nook;
    ProtokollEd* dialog;
};

TEST_F(ProtokollEdTest, UebernimmtDieWahlMitEnde) {
    ProtokollEdPruefer p(dialog);
    ProtokollStruktur haupt_wahl;
    std::string vorher, nachher;
    Treiber t;
    t.dann([&] {
        vorher = p.gezeigt();
        return gui_test::schnappschuss("protokoll_ed");
    });
    t.dann([&] { return gui_test::klick(p.rg_tafel()); });
    t.dann([&] { return gui_test::klick(p.lv_keine()); });
    t.dann([&] { return gui_test::klick(p.sw_numerisch()); });
    t.dann([&] { return gui_test::klick(p.datei()); });
    t.dann([&] {
        nachher = p.gezeigt();
        // Ende is pressed last, so the dialog's result reflects every click above.
        return p.ende();
    });
    EXPECT_EQ(zeigen(t, &haupt_wahl), 1u);
    EXPECT_EQ(vorher, "010 10 100 0");
    EXPECT_EQ(nachher, "100 01 010 1");
    ProtokollStruktur* r = dialog->prot_struktur();
    EXPECT_EQ(r->regel_rep, alsTafel);
    EXPECT_EQ(r->lingvar_rep, keineLinVar);
    EXPECT_EQ(r->werte_rep, Numerisch);
    EXPECT_EQ(r->mit_prot_datei, 1u);
    // Ende fires only the ok action.
    EXPECT_EQ(ok->anzahl, 1);
    EXPECT_EQ(nook->anzahl, 0);
}

TEST_F(ProtokollEdTest, AbbruchUndSchliessenVergessenDieWahl) {
    ProtokollEdPruefer p(dialog);
    ProtokollStruktur haupt_wahl;
    // Garnisch shows as the third sw button, and mit_prot_datei as the file button chosen.
    haupt_wahl.werte_rep = Garnisch;
    haupt_wahl.mit_prot_datei = 1;
    std::string gezeigt;
    Treiber t;
    t.dann([&] {
        gezeigt = p.gezeigt();
        return gui_test::klick(p.rg_keine());
    });
    // The rg choice clicked in the step before is dropped.
    t.dann([&] { return p.abbruch(); });
    EXPECT_EQ(zeigen(t, &haupt_wahl), 0u);
    EXPECT_EQ(gezeigt, "010 10 001 1");
    EXPECT_EQ(nook->anzahl, 1);

    // The next opening starts from the caller's choice again; a close
    // through the window manager cancels like "Abbruch".
    Treiber zu;
    zu.dann([&] {
        gezeigt = p.gezeigt();
        // Here the dialog shows the caller's structure again, not the click on rg_keine that was
        // dropped.
        return p.schliessen();
    });
    EXPECT_EQ(zeigen(zu, &haupt_wahl), 0u);
    EXPECT_EQ(gezeigt, "010 10 001 1");
    EXPECT_EQ(nook->anzahl, 2);
    EXPECT_EQ(ok->anzahl, 0);
}

TEST_F(ProtokollEdTest, WerteAusserhalbLassenIhreGruppeUnberuehrt) {
    ProtokollEdPruefer p(dialog);
    ProtokollStruktur tafel;
    tafel.regel_rep = alsTafel;
    Treiber t;
    t.dann([&] { return p.ende(); });
    // This first opening leaves the rg group showing the alsTafel button.
    EXPECT_EQ(zeigen(t, &tafel), 1u);

    ProtokollStruktur fremd;
    // No button stands for 7 or -1, so those groups keep what the previous opening showed: rg
    // "100" and sw "100".
    fremd.regel_rep = 7;
    fremd.werte_rep = -1;
    std::string gezeigt;
    Treiber nochmal;
    nochmal.dann([&] {
        gezeigt = p.gezeigt();
        return p.ende();
    });
    EXPECT_EQ(zeigen(nochmal, &fremd), 1u);
    EXPECT_EQ(gezeigt, "100 10 100 0");
    // Ende hands back 7 as it was given, though no button showed it.
    EXPECT_EQ(dialog->prot_struktur()->regel_rep, 7);
}

TEST(ProtokollEdEnglisch, ZeigtSichInEnglisch) {
    // Switches to the English texts for this test only; they are switched back to German at the
    // end.
    init_texte_englisch();
    ivApplicationWindow* haupt = gui_test::zeige_fenster(
        ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Velmor"), 500, 300),
        "Velmor");
    // No ok or cancel actions are passed.
    ProtokollEd* dialog = new ProtokollEd(ivWidgetKit::instance()->style(), nullptr, nullptr);
    ivResource::ref(dialog);
    ProtokollEdPruefer p(dialog);
    Treiber t;
    t.bei_fehler([&] { dialog->dismiss(0); });
    t.dann([] { return gui_test::schnappschuss("protokoll_ed_englisch"); });
    t.dann([&] { return p.ende(); });
    t.starten();
    // Posted without a structure, the dialog still gives 1 on Ende, and its result holds
    // alsTabelle.
    EXPECT_EQ(dialog->einblenden(haupt, nullptr), 1u);
    EXPECT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(dialog->prot_struktur()->regel_rep, alsTabelle);
    ivResource::unref(dialog);
    delete haupt;
    init_texte_deutsch();
}

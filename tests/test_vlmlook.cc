// The widgets in real windows, driven by real pointer and keyboard input.
#include "tests/gui_test.h"
#include "tests/strbrowser_pruefer.h"
#include "gui/vlmlook.h"
#include "model/texte.h"

#include <string>

#include <gtest/gtest.h>

using gui_test::Treiber;

namespace {

using gui_test::Zaehler;

// Copies exactly length() characters from the buffer rather than stopping at a terminator, so the
// comparison sees what the osString holds.
std::string als_std(osString s) {
    return std::string(s.string(), (size_t)s.length());
}

// The field editor's own text, blanks included.
std::string roh(EingabeFeld* f) {
    // Reads the field editor's buffer, not EingabeFeld::text(): as the first test shows, the
    // buffer is padded with blanks to the field's width ("1         ") while text() gives "1".
    const osString* t = dynamic_cast<ivFieldEditor*>(f->input_handler())->text();
    return std::string(t->string(), (size_t)t->length());
}

// Fields in a window whose focus chain holds them in order, the first
// focused, as the editor windows build it.
struct FeldFenster {
    // Each field's handler is appended to kette in the order a, b, so a Return in a passes the
    // focus on to b.
    explicit FeldFenster(EingabeFeld* a, EingabeFeld* b) {
        ivLayoutKit& l = *ivLayoutKit::instance();
        // Both fields go in a vertical box with 10 points between them and a 10-point margin,
        // wrapped in one handler that owns the focus chain.
        kette = new ivInputHandler(l.margin(l.vbox(a, l.vspace(10), b), 10),
                                   ivWidgetKit::instance()->style());
        kette->append_input_handler(a->input_handler());
        kette->append_input_handler(b->input_handler());
        // Focusing a here means keys typed after the window opens go to the first field without a
        // click.
        kette->focus(a->input_handler());
        // hfixed fixes the width at 200, so field positions are known when the driver clicks or
        // types.
        fenster = gui_test::zeige_fenster(l.hfixed(kette, 200), "Felder");
    }
    // Only the window is deleted here; kette and the fields are not freed by this struct.
    ~FeldFenster() { delete fenster; }
    ivInputHandler* kette;
    ivApplicationWindow* fenster;
};

}  // namespace

// A width of 10 pads the default to ten columns, and hol_wert returns 1u when the text reads as a
// number of the asked type.
TEST(EingabeFeld, ZeigtDenVorgabewertAufSpaltenGebracht) {
    EingabeFeld eins(10, 1.0f, nullptr, nullptr);
    EXPECT_EQ(roh(&eins), "1         ");
    EXPECT_EQ(als_std(eins.text()), "1");
    float f = 0;
    int i = 0;
    EXPECT_EQ(eins.hol_wert(f), 1u);
    EXPECT_EQ(eins.hol_wert(i), 1u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(i, 1);

    // A whole number beyond the int range is refused, not wrapped.
    EingabeFeld gross(10, osString("3e9"), nullptr, nullptr);
    // 3e9 is above the int maximum of 2147483647, so the int read fails with 0u while the float
    // read of the same text succeeds.
    EXPECT_EQ(gross.hol_wert(i), 0u);
    EXPECT_EQ(gross.hol_wert(f), 1u);
    EXPECT_EQ(f, 3e9f);
    EingabeFeld bruch(10, osString("-7.9"), nullptr, nullptr);
    // -7.9 gives -7: the int is cut toward zero, not rounded to -8.
    EXPECT_EQ(bruch.hol_wert(i), 1u);
    EXPECT_EQ(i, -7);

    // A width of 4 shows only "abcd" of the eight-character default.
    EingabeFeld kurz(4, osString("abcdefgh"), nullptr, nullptr);
    EXPECT_EQ(roh(&kurz), "abcd");
    // Texts and widths beyond any fixed buffer are held whole.
    std::string lang(1000, 'x');
    // The 1000-character default in a 600-column field fills exactly 600 columns.
    EingabeFeld breit(600, osString(lang.c_str()), nullptr, nullptr);
    EXPECT_EQ(roh(&breit), std::string(600, 'x'));
}

TEST(EingabeFeld, ZeigtZahlenMitDreiStellenOhneNullenAmEnde) {
    // Each case: the value set and the text shown, with three decimals and trailing zeros dropped
    // (2.0004 becomes "2", 12.34567 becomes "12.346"); values too small for three decimals switch
    // to an exponent, 0.0004 to "4e-4".
    const struct {
        float zahl;
        const char* text;
    } faelle[] = {{0.1f, "0.1"},     {-3, "-3"},         {10.125f, "10.125"},
                  {2.0004f, "2"},    {1.5f, "1.5"},      {100, "100"},
                  {0.0004f, "4e-4"}, {12.34567f, "12.346"}, {-0.0001f, "-1e-4"}};
    // One field serves all cases; each setz_wert replaces the previous text.
    EingabeFeld feld(10, osString(""), nullptr, nullptr);
    for (const auto& f : faelle) {
        feld.setz_wert(f.zahl);
        EXPECT_EQ(als_std(feld.text()), f.text) << f.zahl;
    }
}

// A field shows fewer places than a float holds; a value shown and left
// alone reads back whole, and a number given as default is never cut.
TEST(EingabeFeld, EinUnberuehrterWertBleibtGenau) {
    EingabeFeld feld(7, osString(""), nullptr, nullptr);
    float f = 0;
    int i = 0;
    // Each value reads back bit for bit although its text has fewer digits: -0.2094f shows as
    // "-0.209" and still returns -0.2094f.
    for (float wert : {-0.2094f, 0.0004f, 2.0004f, 1e30f, 0.1f}) {
        feld.setz_wert(wert);
        EXPECT_EQ(feld.hol_wert(f), 1u) << wert;
        EXPECT_EQ(f, wert);
    }
    // 97.9996 rounds to "98" on screen, yet the int read gives 97 from the held value.
    feld.setz_wert(97.9996f);
    EXPECT_EQ(als_std(feld.text()), "98");
    EXPECT_EQ(feld.hol_wert(i), 1u);
    EXPECT_EQ(i, 97);  // truncated from the value, not from what it shows

    // A text put in as text is read as it stands, even one that looks the
    // same.
    feld.setz_wert(-0.2094f);
    // Setting the text directly drops the held value, so "-0.2" reads as -0.2f, not -0.2094f.
    feld.text("-0.2");
    EXPECT_EQ(feld.hol_wert(f), 1u);
    EXPECT_EQ(f, -0.2f);
    feld.text("-0.209");
    EXPECT_EQ(feld.hol_wert(f), 1u);
    EXPECT_EQ(f, -0.209f);

    // A float default keeps its value too: 0.0004f reads back exactly, not as its shown "4e-4".
    EingabeFeld vorgabe(7, 0.0004f, nullptr, nullptr);
    EXPECT_EQ(vorgabe.hol_wert(f), 1u);
    EXPECT_EQ(f, 0.0004f);
    // A numeric default wider than the field is shown whole ("123456" in 4 columns), unlike the
    // text default "abcdefgh" that was cut to "abcd".
    EingabeFeld lang(4, 123456.0f, nullptr, nullptr);
    EXPECT_EQ(roh(&lang), "123456");
    EXPECT_EQ(lang.hol_wert(i), 1u);
    EXPECT_EQ(i, 123456);
}

TEST(EingabeFeld, LiestWasDerBenutzerTipptUndReichtDenFokusWeiter) {
    // Both counters are referenced here and released at the end, so they outlive the fields that
    // call them.
    Zaehler* ok = new Zaehler;
    Zaehler* abbruch = new Zaehler;
    ivResource::ref(ok);
    ivResource::ref(abbruch);
    // Both fields share the same accept and cancel actions, so the counts below add up over the
    // two fields.
    EingabeFeld* erstes = new EingabeFeld(10, 1.0f, ok, abbruch);
    EingabeFeld* zweites = new EingabeFeld(10, osString("abc"), ok, abbruch);
    FeldFenster f(erstes, zweites);

    Treiber t;
    t.dann([&] { return gui_test::tippe(erstes->input_handler(), "-2.5"); });
    // Return moved the focus on: these keys land in the second field.
    t.dann([] { return "xdotool key ctrl+u && xdotool type --delay 20 7e1x && "
                       "xdotool key BackSpace Return"; });
    t.dann([] { return gui_test::schnappschuss("eingabefeld"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    float wert = 0;
    int ganz = 0;
    EXPECT_EQ(erstes->hol_wert(wert), 1u);
    EXPECT_EQ(erstes->hol_wert(ganz), 1u);
    EXPECT_EQ(wert, -2.5f);
    // The int read of "-2.5" gives -2, again cut toward zero.
    EXPECT_EQ(ganz, -2);
    EXPECT_EQ(zweites->hol_wert(wert), 1u);
    EXPECT_EQ(wert, 70.0f);
    // Two accepts: the first field's entry and the second field's Return.
    EXPECT_EQ(ok->anzahl, 2);

    Treiber nochmal;
    // "nan" is not taken as a number: the float read below returns 0u.
    nochmal.dann([&] { return gui_test::tippe(erstes->input_handler(), "nan"); });
    nochmal.dann([&] {
        // The click gives the focus back to the second field; the typed blanks leave its text
        // unreadable as a number, and Escape fires the cancel action once.
        return gui_test::klick(zweites->input_handler()) +
               " && xdotool type --delay 20 ' 1 2' && xdotool key Escape";
    });
    ASSERT_TRUE(nochmal.fertig()) << nochmal.fehler();
    EXPECT_EQ(erstes->hol_wert(wert), 0u);
    EXPECT_EQ(zweites->hol_wert(wert), 0u);
    EXPECT_EQ(abbruch->anzahl, 1);
    // Drops the references taken at the start.
    ivResource::unref(ok);
    ivResource::unref(abbruch);
}

TEST(EingabeFeld, EditGibtDemFeldDenFokus) {
    EingabeFeld* erstes = new EingabeFeld(10, osString("a"), nullptr, nullptr);
    EingabeFeld* zweites = new EingabeFeld(10, osString("b"), nullptr, nullptr);
    FeldFenster f(erstes, zweites);
    Treiber t;
    t.dann([&] { return gui_test::klick(erstes->input_handler()); });
    t.dann([&] {
        // edit() moves the focus to the second field even though the click just focused the first,
        // so the keys below change only "b".
        zweites->edit();
        return "xdotool key ctrl+u && xdotool type --delay 20 42 && xdotool key Return";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(als_std(erstes->text()), "a");
    EXPECT_EQ(als_std(zweites->text()), "42");
}

// Three labels, each 150 wide: one that fits, one of 60 W that cannot, and one whose text is set
// after the window is shown.
TEST(VlmLabel, ZeigtDenLaengstenPassendenAnfangMittig) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivStyle* stil = kit->style();
    ivLayoutKit& l = *ivLayoutKit::instance();
    std::string lang(60, 'W');
    ivInputHandler* kurz = new ivInputHandler(new VlmLabel("WWW", kit), stil);
    ivInputHandler* zu_lang = new ivInputHandler(new VlmLabel(lang.c_str(), kit), stil);
    VlmLabel* spaeter = new VlmLabel("", kit);
    ivInputHandler* neu = new ivInputHandler(spaeter, stil);
    // The long label's row goes on beyond its allotment, where nothing of
    // it may show.
    ivInputHandler* zeile =
        new ivInputHandler(l.hbox(l.hfixed(zu_lang, 150), l.hspace(150)), stil);
    ivApplicationWindow* w = gui_test::zeige_fenster(
        l.vbox(l.hbox(l.hfixed(kurz, 150), l.hglue()), l.vspace(4), zeile, l.vspace(4),
               l.hbox(l.hfixed(neu, 150), l.hglue())),
        "Label");
    // The new text reaches the screen only after aktualisiere and the event processing below; the
    // pixel checks read the redrawn label.
    spaeter->text("WW");
    spaeter->aktualisiere();
    gui_test::abarbeiten();

    int breite, hoehe, li, re, ob, un;
    // breite is the width of the first label; all three share the 150-point allotment, so the same
    // width serves for the other checks.
    gui_test::pixel_groesse(kurz, breite, hoehe);
    // tinte gives the bounding box of drawn pixels; centring means the gap left of li equals the
    // gap right of re.
    ASSERT_TRUE(gui_test::tinte(kurz, li, re, ob, un));
    // Centred: as much room left as right, give or take a pixel or two.
    EXPECT_NEAR(li, breite - 1 - re, 3);
    ASSERT_TRUE(gui_test::tinte(zeile, li, re, ob, un));
    // No ink reaches past the allotment into the hspace(150) beside it.
    EXPECT_LT(re, breite);
    // More than half the width is inked, so the longest fitting prefix is drawn, not an empty or
    // tiny label.
    EXPECT_GT(re - li, breite / 2);  // most of the room is used
    ASSERT_TRUE(gui_test::tinte(neu, li, re, ob, un));
    EXPECT_NEAR(li, breite - 1 - re, 3);
    delete w;
}

TEST(AuswahlButton, ZeigtBeiJedemDruckDieNaechsteWahl) {
    Zaehler* cb = new Zaehler;
    ivResource::ref(cb);
    ivWidgetKit* kit = ivWidgetKit::instance();
    AuswahlButton* knopf = new AuswahlButton(kit, cb, 0);
    // Before any choice is added the button has number -1 and an empty text.
    EXPECT_EQ(knopf->auswahl_nr(), -1);
    EXPECT_EQ(als_std(knopf->auswahl()), "");
    knopf->zur_auswahl("a");
    knopf->zur_auswahl("b");
    knopf->zur_auswahl("c");
    // With 1 as last argument the card's characters stack one per line, as the four bands for
    // "<ab>" below show.
    AuswahlButton* stapel = new AuswahlButton(kit, nullptr, 1);
    stapel->zur_auswahl("ab");
    // A choice of any length makes its card.
    std::string lang(300, 'n');
    stapel->zur_auswahl(lang.c_str());
    // The first choice added becomes the current one.
    EXPECT_EQ(knopf->auswahl_nr(), 0);
    EXPECT_EQ(als_std(knopf->auswahl()), "a");
    ivLayoutKit& l = *ivLayoutKit::instance();
    ivApplicationWindow* w = gui_test::zeige_fenster(
        l.margin(l.hbox(l.hfixed(knopf, 60), l.hspace(20), l.vfixed(stapel, 80)), 10),
        "Auswahl");
    // The card "<a>" stands on one line; the stacked "<ab>" on four.
    EXPECT_EQ(gui_test::tinte_baender(knopf), 1);
    EXPECT_EQ(gui_test::tinte_baender(stapel), 4);

    std::vector<std::string> gesehen;
    Treiber t;
    // Each step records the choice before clicking: a, b, c, and after the third click the choice
    // wraps from c back to a.
    for (int i = 0; i < 3; ++i) {
        t.dann([&] {
            gesehen.push_back(als_std(knopf->auswahl()));
            return gui_test::klick(knopf);
        });
    }
    t.dann([] { return gui_test::schnappschuss("auswahlbutton"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    gesehen.push_back(als_std(knopf->auswahl()));
    EXPECT_EQ(gesehen, (std::vector<std::string>{"a", "b", "c", "a"}));
    // The callback runs once per click.
    EXPECT_EQ(cb->anzahl, 3);

    // 4 with three choices gives "b", matching 4 taken modulo 3 = 1.
    knopf->auswahl_nr(4);
    EXPECT_EQ(als_std(knopf->auswahl()), "b");
    // Neither -1 nor the unknown text "x" moves the choice off b; only a known text does.
    knopf->auswahl_nr(-1);
    knopf->auswahl("x");
    EXPECT_EQ(knopf->auswahl_nr(), 1);
    knopf->auswahl("c");
    EXPECT_EQ(knopf->auswahl_nr(), 2);
    // Setting the choice from code does not run the callback: the count stays at 3.
    EXPECT_EQ(cb->anzahl, 3);
    delete w;
    ivResource::unref(cb);
}

TEST(AuswahlButton, OhneWahlBleibtEinDruckOhneFolgen) {
    Zaehler* cb = new Zaehler;
    ivResource::ref(cb);
    AuswahlButton* leer = new AuswahlButton(ivWidgetKit::instance(), cb, 0);
    ivApplicationWindow* w = gui_test::zeige_fenster(
        ivLayoutKit::instance()->fixed(leer, 60, 20), "Leer");
    Treiber t;
    t.dann([&] { return gui_test::klick(leer); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    // With no choices, setting a number leaves it at -1, and the click above ran no callback.
    leer->auswahl_nr(2);
    EXPECT_EQ(leer->auswahl_nr(), -1);
    EXPECT_EQ(cb->anzahl, 0);
    delete w;
    ivResource::unref(cb);
}

TEST(VlmStrBrowser, WaehltPerKlickUndKenntNurSeineZeilen) {
    Zaehler* ok = new Zaehler;
    ivResource::ref(ok);
    VlmStrBrowser* liste = new VlmStrBrowser(10, 3, ok, nullptr);
    liste->zur_auswahl("eins");
    liste->zur_auswahl("zwei");
    liste->zur_auswahl("drei");
    liste->aktualisiere();
    ivApplicationWindow* w = gui_test::zeige_fenster(liste, "Liste");
    // The checker turns row numbers into click positions within the list.
    VlmStrBrowserPruefer p(liste);

    Treiber t;
    t.dann([&] { return p.klick(1); });
    t.dann([] { return gui_test::schnappschuss("strbrowser"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(liste->auswahl_nr(), 1);
    EXPECT_EQ(als_std(liste->ausgewaehlt()), "zwei");

    // A single click selects but does not accept.
    EXPECT_EQ(ok->anzahl, 0);

    // Row 5 does not exist among three, so the selection stays at 1.
    liste->markieren(5);
    EXPECT_EQ(liste->auswahl_nr(), 1);
    liste->markieren(osString("drei"));
    EXPECT_EQ(liste->auswahl_nr(), 2);
    // An unknown text clears the selection to -1 and the selected text to "".
    liste->markieren(osString("vier"));
    EXPECT_EQ(liste->auswahl_nr(), -1);
    EXPECT_EQ(als_std(liste->ausgewaehlt()), "");
    liste->markieren(1);
    // Positions it does not have are left alone, the count included.
    liste->loeschen(3);
    liste->loeschen(-1);
    EXPECT_EQ(liste->anzahl(), 3);
    EXPECT_EQ(liste->auswahl_nr(), 1);
    // Deleting row 0 while row 1 is selected clears the selection instead of shifting it down to
    // 0.
    liste->loeschen(0);
    liste->aktualisiere();
    EXPECT_EQ(liste->anzahl(), 2);
    EXPECT_EQ(liste->auswahl_nr(), -1);
    liste->markieren(1);
    // After the delete "zwei" is row 0 and "drei" row 1.
    EXPECT_EQ(als_std(liste->ausgewaehlt()), "drei");
    delete w;
    ivResource::unref(ok);
}

TEST(VlmStrBrowser, NimmtDieZeileMitDoppelklickAn) {
    Zaehler* ok = new Zaehler;
    ivResource::ref(ok);
    VlmStrBrowser* liste = new VlmStrBrowser(10, 3, ok, nullptr);
    liste->zur_auswahl("eins");
    liste->zur_auswahl("zwei");
    liste->aktualisiere();
    ivApplicationWindow* w = gui_test::zeige_fenster(liste, "Liste");
    VlmStrBrowserPruefer p(liste);
    // A list of its own: a click shortly before would make a triple click.
    Treiber t;
    // Two clicks on row 0 make a double click, which selects and accepts once.
    t.dann([&] { return p.klick(0, 2); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(liste->auswahl_nr(), 0);
    EXPECT_EQ(ok->anzahl, 1);
    delete w;
    ivResource::unref(ok);
}

namespace {

// Collects every line of the output field, oldest first, for whole-content comparisons.
std::vector<std::string> zeilen(AusgabeFeld* f) {
    std::vector<std::string> z;
    for (long i = 0; i < f->anzahl(); ++i) {
        z.push_back(als_std(f->zeile(i)));
    }
    return z;
}

}  // namespace

TEST(Meldungen, SetzenUeberschriftenUndLeerzeilen) {
    AusgabeFeld* feld = new AusgabeFeld(35, 6);
    VlmAusgabe* ausgabe = new VlmAusgabe(feld);
    // Calls go through the Ausgabe base, as other code sends its messages.
    Ausgabe* sink = ausgabe;
    sink->ausgeben(Fehler, "A");
    sink->ausgeben(Meldung, "B");
    sink->ausgeben(Info, "C");
    sink->ausgeben(Warnung, "D");
    // Errors and warnings get a blank line, their heading (Txt(190) or Txt(189)), the text and a
    // blank line; adjoining blanks are not doubled, and the info "C" follows "B" directly.
    EXPECT_EQ(zeilen(feld), (std::vector<std::string>{
                                "", Txt(190), "A", "", "B", "C", "", Txt(189), "D", ""}));

    AusgabeFeld* info = new AusgabeFeld(35, 6);
    VlmAusgabe infos(info);
    infos.ausgeben(Info, "x");
    // Several parts of one call join into a single line, and infos add no blank lines.
    infos.ausgeben(Info, "y", "z");
    EXPECT_EQ(zeilen(info), (std::vector<std::string>{"x", "yz"}));
    AusgabeFeld* meld = new AusgabeFeld(35, 6);
    VlmAusgabe meldungen(meld);
    for (const char* m : {"1", "2", "3"}) {
        meldungen.ausgeben(Meldung, m);
    }
    EXPECT_EQ(zeilen(meld), (std::vector<std::string>{"", "1", "", "2", "", "3", ""}));
    // Taking and dropping a reference releases ausgabe through its reference count.
    ivResource::ref(ausgabe);
    ivResource::unref(ausgabe);
}

TEST(Meldungen, HaltenVierzigZeilenUndZeigenDieNeueste) {
    AusgabeFeld* feld = new AusgabeFeld(35, 6);
    VlmAusgabe* ausgabe = new VlmAusgabe(feld);
    ivApplicationWindow* w = gui_test::zeige_fenster(
        VlmKit::instance()->text_drauf(Txt(40), ausgabe, 1), "Meldungen");
    // A message of any length stays whole: a long file name, for one.
    std::string pfad = "/" + std::string(400, 'p') + ".lv";
    ausgabe->ausgeben(Fehler, Txt(95), pfad.c_str(), Txt(96));
    EXPECT_EQ(als_std(feld->zeile(2)), std::string(Txt(95)) + pfad + Txt(96));
    for (int i = 0; i < 45; ++i) {
        ausgabe->ausgeben(Info, std::to_string(i).c_str());
    }
    Treiber t;
    t.dann([] { return gui_test::schnappschuss("meldungen"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(feld->anzahl(), 40);
    EXPECT_EQ(als_std(feld->zeile(0)), "5");
    EXPECT_EQ(als_std(feld->zeile(39)), "44");
    // The newest line is scrolled into view and the oldest is out of it.
    EXPECT_TRUE(feld->sichtbar(39));
    EXPECT_FALSE(feld->sichtbar(0));
    delete w;
}

TEST(VlmKit, BautMenueleistenAusTabellen) {
    Zaehler* datei = new Zaehler;
    Zaehler* eintrag = new Zaehler;
    ivResource::ref(datei);
    ivResource::ref(eintrag);
    MenueStruktur unter[] = {{87, eintrag, nullptr, 0}, {-2, nullptr, nullptr, 0},
                             {90, nullptr, nullptr, 0}, {-1, nullptr, nullptr, 0}};
    MenueStruktur leiste[] = {{65, datei, unter, 3}, {-1, nullptr, nullptr, 0}};
    ivMenu* menue = VlmKit::instance()->menue(leiste, ivWidgetKit::instance(),
                                               ivLayoutKit::instance());
    // -1 ends each table without becoming an item; the -2 entry still counts, so the submenu has
    // three items.
    ASSERT_EQ(menue->item_count(), 1);
    ivMenuItem* item = menue->item(0);
    EXPECT_EQ(item->action(), datei);
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(item->menu()->item_count(), 3);
    EXPECT_EQ(item->menu()->item(0)->action(), eintrag);
    ivApplicationWindow* w = gui_test::zeige_fenster(menue, "Menue");
    ivMenu* unten = item->menu();
    Treiber t;
    // The first click opens the bar's only item and runs its action; the second must land on
    // eintrag's entry.
    t.dann([&] { return gui_test::klick(menue, 0.1f, 0.5f); });
    t.dann([&] { return gui_test::klick(unten, 0.5f, 0.85f); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(datei->anzahl, 1);
    EXPECT_EQ(eintrag->anzahl, 1);
    delete w;
    ivResource::unref(datei);
    ivResource::unref(eintrag);
}

TEST(VlmDialogFenster, KommtDortWiederWoEsVerschwand) {
    ivApplicationWindow* haupt = gui_test::zeige_fenster(
        ivWidgetKit::instance()->label("Haupt"), "Haupt");
    VlmDialogFenster fenster(ivWidgetKit::instance()->label("Editor"));
    EXPECT_FALSE(fenster.sichtbar());
    // Before the first einblenden there is no window at all.
    EXPECT_EQ(fenster.window(), nullptr);
    fenster.einblenden(haupt, "Editor", "Ed", 300, 400);
    // Events are processed so the window is mapped before sichtbar is asked.
    gui_test::abarbeiten();
    EXPECT_TRUE(fenster.sichtbar());
    fenster.ausblenden();
    float x = 0, y = 0;
    // After hiding, the window's last place is kept and read back within 1.5 pixels of 300, 400.
    fenster.position(x, y);
    EXPECT_NEAR(x, 300, 1.5);
    EXPECT_NEAR(y, 400, 1.5);
    EXPECT_FALSE(fenster.sichtbar());
    // Reshowing at the kept place, with empty titles, puts the window where it was.
    fenster.einblenden(haupt, "", "", x, y);
    gui_test::abarbeiten();
    EXPECT_TRUE(fenster.sichtbar());
    EXPECT_NEAR(fenster.window()->left(), 300, 1.5);
    // Only the main window is deleted here; fenster ends with the test's scope.
    delete haupt;
}

TEST(VlmDialogFenster, ErscheintAuchNebenEinemNieGezeigtenFenster) {
    ivApplicationWindow* nie_gezeigt =
        new ivApplicationWindow(ivWidgetKit::instance()->label("Haupt"));
    VlmDialogFenster fenster(ivWidgetKit::instance()->label("Editor"));
    // The parent was never mapped, yet the dialog still appears at the given place.
    fenster.einblenden(nie_gezeigt, "Editor", "Ed", 300, 400);
    gui_test::abarbeiten();
    EXPECT_TRUE(fenster.sichtbar());
    fenster.ausblenden();
    delete nie_gezeigt;
}

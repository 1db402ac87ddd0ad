// The main window, shown as main shows it and driven by real input.
#include "tests/gui_test.h"
#include "gui/anwend_ed.h"
#include "gui/control_ed.h"
#include "gui/lingvar_ed.h"
#include "gui/regel_ed.h"
#include "gui/vlm_ed.h"
#include "gui/vlmlook.h"
#include "model/datei.h"
#include "model/texte.h"
#include "runtime/anwendung.h"
#include "runtime/wissensbank.h"
#include "tests/hilfe.h"

#include <IV-X11/xdisplay.h>
#include <IV-X11/xwindow.h>
#undef None
#undef Bool
#undef Status

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

struct VlmEditorPruefer {
    explicit VlmEditorPruefer(VlmEditor* e) : e(e) {}
    enum Knopf { SteuerVar, FehlerVar, SteuerRegeln, FehlerRegeln, Definieren, Starten,
                 Protokoll, Oberflaeche };
    enum Leiste { Info, Laden, Speichern, Loeschen, Ende };

    ivButton* knopf(Knopf k) { return e->_strukt[k].button; }
    bool gewaehlt(Knopf k) { return knopf(k)->state()->test(ivTelltaleState::is_chosen); }
    bool frei(Knopf k) { return knopf(k)->state()->test(ivTelltaleState::is_enabled); }
    std::string druecke(Knopf k) { return gui_test::klick(knopf(k)); }

    Wissensbank* wb() { return e->_wissensbank; }
    ProtokollStruktur& protokoll_strukt() { return e->_protokoll_strukt; }
    ProtokollEd* prot_ed() { return e->_prot_ed; }
    LingVarEd* lv_editor() { return e->_lv_editor; }
    AnwendungsEd* an_editor() { return e->_an_editor; }
    RegelEd* rg_editor() { return e->_rg_editor; }
    ControllerEd* ct_editor() { return e->_controll_ed; }
    FensterStrukt& strukt(Knopf k) { return e->_strukt[k]; }
    void ohne_copyright() { e->copyright_angezeigt = 1; }

    // The messages shown, one line each, empty lines left out.
    std::vector<std::string> meldungen() {
        AusgabeFeld* f = dynamic_cast<AusgabeFeld*>(e->_ausgabe_feld->body());
        std::vector<std::string> m;
        for (long i = 0; f != nullptr && i < f->anzahl(); ++i) {
            osString s = f->zeile(i);
            std::string z(s.string(), (size_t)s.length());
            if (!z.empty()) {
                m.push_back(z);
            }
        }
        return m;
    }

    // Opens a pulldown of the menu bar, then the entry nr of it.
    std::string menue(Leiste l) { return mitte(e->_menue, l); }
    std::string eintrag(Leiste l, int nr) {
        return mitte(e->_menue->item(l)->menu(), nr);
    }
    static std::string mitte(ivMenu* m, int nr) {
        ivGlyph* g = m->item(nr)->body();
        if (m->canvas() == nullptr || g == nullptr) {
            return "";
        }
        ivPatch* p = dynamic_cast<ivPatch*>(g);
        const ivAllocation& a = p->allocation();
        const ivAllocation& ma = m->allocation();
        float fx = ((a.left() + a.right()) / 2 - ma.left()) / (ma.right() - ma.left());
        float fy = ((a.bottom() + a.top()) / 2 - ma.bottom()) / (ma.top() - ma.bottom());
        return gui_test::klick(m, fx, fy);
    }

    VlmEditor* e;
};

// The controller window's "Ende", the last button of its control column.
struct ControllerEdPruefer {
    explicit ControllerEdPruefer(ControllerEd* e) : e(e) {}
    std::string ende() {
        if (e == nullptr) {
            return "";
        }
        std::vector<ivButton*> k =
            gui_test::knoepfe(e->_lernphase1_ed->input_handler()->parent());
        return k.size() == 7 ? gui_test::klick(k.back()) : "";
    }
    ControllerEd* e;
};

// The dialog's own buttons, as its tests reach them.
struct ProtokollEdPruefer : gui_test::DialogKnoepfe<ProtokollEd> {
    using DialogKnoepfe::DialogKnoepfe;
    ivButton* sw_numerisch() { return d->_sw_bt2; }
    ivButton* datei() { return d->_dat_bt; }
};

namespace {

using P = VlmEditorPruefer;

// Mapped top-level windows on the screen.
int sichtbare_fenster() {
    XDisplay* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return -1;
    }
    XWindow wurzel, eltern;
    XWindow* kinder = nullptr;
    unsigned n = 0;
    int sichtbar = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &wurzel, &eltern, &kinder, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, kinder[i], &a) && a.map_state == IsViewable) {
                ++sichtbar;
            }
        }
        XFree(kinder);
    }
    XCloseDisplay(d);
    return sichtbar;
}

// Moves the pointer onto a widget, without a click.
std::string hin(ivInputHandler* h) {
    std::string k = gui_test::klick(h);
    return k.substr(0, k.find(" click"));
}

// A click into the middle of a window.
std::string mitte(ivWindow* w) {
    XDisplay* d = XOpenDisplay(nullptr);
    XWindowAttributes a;
    XWindow kind;
    int x = 0, y = 0;
    bool ok = d != nullptr && XGetWindowAttributes(d, gui_test::x_id(w), &a) &&
              XTranslateCoordinates(d, gui_test::x_id(w), a.root, a.width / 2,
                                    a.height / 2, &x, &y, &kind);
    if (d != nullptr) {
        XCloseDisplay(d);
    }
    return ok ? "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                    " click 1"
              : "";
}

// The first widget of type T in a glyph tree, in layout order.
template <class T>
T* erstes(ivGlyph* g) {
    if (g == nullptr) {
        return nullptr;
    }
    if (T* t = dynamic_cast<T*>(g)) {
        return t;
    }
    // A mono glyph shows its body's components as its own.
    if (ivMonoGlyph* m = dynamic_cast<ivMonoGlyph*>(g)) {
        return erstes<T>(m->body());
    }
    for (ivGlyphIndex i = 0; i < g->count(); ++i) {
        if (T* t = erstes<T>(g->component(i))) {
            return t;
        }
    }
    return nullptr;
}

// The menu bar of an editor window and the field of its first entry.
ivMenu* leiste(VlmDialogFenster* f) {
    return f != nullptr && f->window() != nullptr ? erstes<ivMenu>(f->window()->glyph())
                                                  : nullptr;
}
ivFieldEditor* erstes_feld(VlmDialogFenster* f) {
    return f != nullptr && f->window() != nullptr
               ? erstes<ivFieldEditor>(f->window()->glyph())
               : nullptr;
}

// Runs "fertig" > "beenden" (0) or "abbrechen" (1) of an editor window.
void fertig(Treiber& t, std::function<VlmDialogFenster*()> fenster, int eintrag) {
    t.dann([fenster] {
        ivMenu* m = leiste(fenster());
        return m == nullptr ? "" : VlmEditorPruefer::mitte(m, 0);
    });
    t.dann([fenster, eintrag] {
        ivMenu* m = leiste(fenster());
        return m == nullptr ? "" : VlmEditorPruefer::mitte(m->item(0)->menu(), eintrag);
    });
}

template <class T>
void lade(const std::string& datei, T* ziel) {
    std::ifstream f(datei.c_str());
    f >> ziel;
    ASSERT_FALSE(f.fail()) << datei;
}

class VlmEditorTest : public testing::Test {
protected:
    void SetUp() override {
        editor = new VlmEditor();
        p = new VlmEditorPruefer(editor);
        // The about box would be posted by the first event, the window's
        // mapping under the pointer included.
        if (!mit_copyright) {
            p->ohne_copyright();
        }
        // At the screen's top right: the editors and the controller window
        // come up at its bottom left, where no window manager places them.
        ivWidgetKit* kit = ivWidgetKit::instance();
        kit->style()->attribute("name", "Velmor-I");
        fenster = new ivApplicationWindow(new ivBackground(editor, kit->background()));
        ivDisplay* d = gui_test::sitzung()->default_display();
        fenster->place(d->width() - 10, d->height() - 10);
        fenster->align(1, 1);
        fenster->map();
        gui_test::abarbeiten();
    }
    void TearDown() override {
        delete p;
        // The toolkit lists a window that goes while the pointer is over one
        // of its buttons for repair after it is freed: the buttons let go
        // first.
        fenster->glyph()->undraw();
        gui_test::abarbeiten();
        delete fenster;
    }
    // The knowledge base of the cart-pole, the application the program
    // given (the plant is on PATH), which takes every variable in the
    // order of the set.
    void wagenpendel(const char* programm) {
        wagenpendel_auf_pfad();
        lade(std::string(VLM_DATA_DIR) + "/wagenpendel.lv", p->wb()->steuer_var_ref());
        lade(std::string(VLM_DATA_DIR) + "/wagenpendel.rg", p->wb()->steuer_regeln_ref());
        const LingVarSatz* lvs = p->wb()->steuer_var();
        Anwendung a(lvs);
        a.name(programm);
        for (int typ = 0; typ <= 1; ++typ) {
            for (int i = 0; i < lvs->anz_lingvars(typ); ++i) {
                a.var(typ, lvs->hol_lingvar(typ, i)->name());
            }
        }
        p->wb()->anwendung(&a);
    }
    bool fahren(Treiber& t) {
        bool ok = t.fertig();
        EXPECT_TRUE(ok) << t.fehler();
        return ok;
    }
    bool mit_copyright = false;
    VlmEditor* editor;
    ivApplicationWindow* fenster;
    VlmEditorPruefer* p;
};

class VlmEditorCopyright : public VlmEditorTest {
protected:
    void SetUp() override {
        mit_copyright = true;
        // Off the window, so that its mapping is no event over it yet.
        ASSERT_EQ(system("xdotool mousemove 1270 1010"), 0);
        VlmEditorTest::SetUp();
    }
};

}  // namespace

TEST_F(VlmEditorCopyright, ZeigtSichEinmalBeimErstenEreignis) {
    int vorher = 0, waehrend = 0, danach = 0, nochmal = 0;
    Treiber t;
    // The first motion over the window posts the box, centred over the
    // window; a press on it closes it; later events post nothing.
    t.dann([&] {
        vorher = sichtbare_fenster();
        return hin(p->knopf(P::SteuerVar));
    });
    t.dann([&] {
        waehrend = sichtbare_fenster();
        return gui_test::schnappschuss("vlm_copyright") + " && " + mitte(fenster);
    });
    t.dann([&] {
        danach = sichtbare_fenster();
        return hin(p->knopf(P::Oberflaeche));
    });
    t.dann([&] {
        nochmal = sichtbare_fenster();
        return std::string("true");
    });
    fahren(t);
    EXPECT_EQ(waehrend, vorher + 1);
    EXPECT_EQ(danach, vorher);
    EXPECT_EQ(nochmal, vorher);
    EXPECT_FALSE(p->gewaehlt(P::SteuerVar));
}

TEST_F(VlmEditorTest, LoeschenLeertNurDasGewaehlteUndMeldetEs) {
    p->ohne_copyright();
    wagenpendel("wagenpendel");
    lade(std::string(VLM_DATA_DIR) + "/wagenpendel_fehler.lv", p->wb()->fehler_var_ref());
    lade(std::string(VLM_DATA_DIR) + "/wagenpendel_fehler.rg", p->wb()->fehler_regeln_ref());
    Wissensbank* wb = p->wb();
    auto anzahlen = [wb] {
        return std::vector<int>{wb->steuer_var()->anz_lingvars(), wb->fehler_var()->anz_lingvars(),
                                wb->steuer_regeln()->anzahl_regeln(),
                                wb->fehler_regeln()->anzahl_regeln()};
    };
    ASSERT_EQ(anzahlen(), (std::vector<int>{5, 5, 12, 6}));
    // Entry, its message, and what is left afterwards in menu order.
    struct Fall {
        int eintrag;
        int text;
        std::vector<int> danach;
    };
    const Fall faelle[] = {{2, 187, {5, 5, 0, 6}},
                           {0, 185, {0, 5, 0, 6}},
                           {3, 188, {0, 5, 0, 0}},
                           {1, 186, {0, 0, 0, 0}}};
    for (const Fall& f : faelle) {
        Treiber t;
        t.dann([&] { return p->menue(P::Loeschen); });
        t.dann([&] { return p->eintrag(P::Loeschen, f.eintrag); });
        ASSERT_TRUE(fahren(t)) << f.text;
        EXPECT_EQ(p->meldungen().back(), Txt(f.text));
        EXPECT_EQ(anzahlen(), f.danach) << f.text;
    }
    // Clearing asks nothing and leaves the application alone.
    ASSERT_NE(wb->anwendung(), nullptr);
    EXPECT_EQ(text(wb->anwendung()->name()), "wagenpendel");
}

TEST_F(VlmEditorTest, VerweigertFensterOhneGepruefteDaten) {
    // Button, whether the control variables are loaded, last message.
    struct Fall {
        P::Knopf knopf;
        bool steuer_var;
        std::string meldung;
    };
    const Fall faelle[] = {
        {P::FehlerVar, false, std::string(Txt(221)) + Txt(72)},
        {P::SteuerRegeln, false, std::string(Txt(221)) + Txt(72)},
        {P::Definieren, false, std::string(Txt(221)) + Txt(72)},
        {P::Oberflaeche, false, std::string(Txt(221)) + Txt(72)},
        {P::Starten, false, Txt(142)},
        {P::FehlerRegeln, true, std::string(Txt(222)) + Txt(72)},
        {P::Starten, true, Txt(142)},
    };
    int fenster_vorher = sichtbare_fenster();
    for (const Fall& f : faelle) {
        if (f.steuer_var && p->wb()->steuer_var()->anz_lingvars() == 0) {
            lade(std::string(VLM_DATA_DIR) + "/wagenpendel.lv", p->wb()->steuer_var_ref());
        }
        Treiber t;
        t.dann([&] { return p->druecke(f.knopf); });
        ASSERT_TRUE(fahren(t)) << f.meldung;
        EXPECT_EQ(p->meldungen().back(), f.meldung);
        EXPECT_FALSE(p->gewaehlt(f.knopf)) << f.meldung;
        EXPECT_TRUE(p->frei(f.knopf)) << f.meldung;
        EXPECT_EQ(sichtbare_fenster(), fenster_vorher) << f.meldung;
    }
    // The refused error-variable editor did not complete the error set.
    EXPECT_EQ(p->wb()->fehler_var()->anz_lingvars(), 0);
}

TEST_F(VlmEditorTest, StartetDasProgrammUndVerweigertDannDieDefinition) {
    wagenpendel("wagenpendel");
    Anwendung* a = p->wb()->anwendung();
    ASSERT_FALSE(a->aktiv());
    size_t vorher = p->meldungen().size();
    Treiber t;
    t.dann([&] { return p->druecke(P::Starten); });
    ASSERT_TRUE(fahren(t));
    EXPECT_TRUE(a->aktiv());
    EXPECT_EQ(p->meldungen().size(), vorher);
    EXPECT_FALSE(p->gewaehlt(P::Starten));

    // Pressed again while the program runs; "definieren" is refused.
    Treiber nochmal;
    nochmal.dann([&] { return p->druecke(P::Starten); });
    nochmal.dann([&] { return p->druecke(P::Definieren); });
    ASSERT_TRUE(fahren(nochmal));
    std::vector<std::string> m = p->meldungen();
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[m.size() - 3], Txt(130));
    EXPECT_EQ(m[m.size() - 2], Txt(190));
    EXPECT_EQ(m.back(), Txt(231));
    EXPECT_FALSE(p->gewaehlt(P::Starten));
    EXPECT_FALSE(p->gewaehlt(P::Definieren));
    EXPECT_TRUE(p->frei(P::Definieren));
    EXPECT_TRUE(a->aktiv());
}

TEST_F(VlmEditorTest, ProtokollWahlGiltNachEndeNichtNachAbbruch) {
    Treiber t;
    t.bei_fehler([this] {
        if (p->prot_ed() != nullptr) {
            p->prot_ed()->dismiss(0);
        }
    });
    std::string waehrend;
    t.dann([&] { return p->druecke(P::Protokoll); });
    t.dann([&] {
        waehrend = p->gewaehlt(P::Protokoll) ? "gewaehlt" : "nicht gewaehlt";
        return gui_test::klick(ProtokollEdPruefer(p->prot_ed()).sw_numerisch());
    });
    t.dann([&] { return gui_test::klick(ProtokollEdPruefer(p->prot_ed()).datei()); });
    t.dann([&] { return ProtokollEdPruefer(p->prot_ed()).ende(); });
    ASSERT_TRUE(fahren(t));
    EXPECT_EQ(waehrend, "gewaehlt");
    EXPECT_EQ(p->protokoll_strukt().werte_rep, Numerisch);
    EXPECT_EQ(p->protokoll_strukt().mit_prot_datei, 1u);
    EXPECT_FALSE(p->gewaehlt(P::Protokoll));

    // The same dialog again, started from the choice; "Abbruch" keeps it.
    Treiber abbruch;
    std::string gezeigt;
    abbruch.dann([&] { return p->druecke(P::Protokoll); });
    abbruch.dann([&] { return gui_test::klick(ProtokollEdPruefer(p->prot_ed()).datei()); });
    abbruch.dann([&] { return ProtokollEdPruefer(p->prot_ed()).abbruch(); });
    ASSERT_TRUE(fahren(abbruch));
    EXPECT_EQ(p->protokoll_strukt().werte_rep, Numerisch);
    EXPECT_EQ(p->protokoll_strukt().mit_prot_datei, 1u);
    EXPECT_FALSE(p->gewaehlt(P::Protokoll));
}

TEST_F(VlmEditorTest, VariablenEditorSpeichertMitBeendenUndKommtWiederDortHin) {
    lade(std::string(VLM_DATA_DIR) + "/wagenpendel.lv", p->wb()->steuer_var_ref());
    auto editor_fenster = [this]() -> VlmDialogFenster* { return p->lv_editor(); };
    bool gesperrt = false;
    float links = 0, unten = 0;
    Treiber t;
    t.dann([&] { return p->druecke(P::SteuerVar); });
    t.dann([&] {
        gesperrt = p->lv_editor() != nullptr && p->lv_editor()->sichtbar() &&
                   p->gewaehlt(P::SteuerVar) && !p->frei(P::SteuerVar) &&
                   !p->frei(P::FehlerVar);
        LingVarEd* ed = p->lv_editor();
        links = ed->window()->left();
        unten = ed->window()->bottom();
        return gui_test::tippe(erstes_feld(ed), "neu");
    });
    fertig(t, editor_fenster, 0);
    ASSERT_TRUE(fahren(t));
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(p->lv_editor(), nullptr);
    EXPECT_EQ(p->wb()->steuer_var()->anz_lingvars(), 6);
    EXPECT_NE(p->wb()->steuer_var()->hol_lingvar("neu"), nullptr);
    EXPECT_FALSE(p->gewaehlt(P::SteuerVar));
    EXPECT_TRUE(p->frei(P::SteuerVar));
    EXPECT_TRUE(p->frei(P::FehlerVar));
    EXPECT_NEAR(p->strukt(P::SteuerVar).x_pos, links, 1.5);
    EXPECT_NEAR(p->strukt(P::SteuerVar).y_pos, unten, 1.5);
    EXPECT_EQ(p->strukt(P::FehlerVar).x_pos, -1.0f);

    // Opened again it comes back where it was; "abbrechen" stores nothing.
    float wieder = 0;
    Treiber abbruch;
    abbruch.dann([&] { return p->druecke(P::SteuerVar); });
    abbruch.dann([&] {
        if (p->lv_editor() == nullptr || !p->lv_editor()->sichtbar()) {
            return std::string();
        }
        wieder = p->lv_editor()->window()->left();
        return gui_test::tippe(erstes_feld(p->lv_editor()), "noch");
    });
    fertig(abbruch, editor_fenster, 1);
    ASSERT_TRUE(fahren(abbruch));
    EXPECT_NEAR(wieder, links, 1.5);
    EXPECT_EQ(p->lv_editor(), nullptr);
    EXPECT_EQ(p->wb()->steuer_var()->anz_lingvars(), 6);
    EXPECT_EQ(p->wb()->steuer_var()->hol_lingvar("noch"), nullptr);
}

TEST_F(VlmEditorTest, FehlerVariablenEditorErgaenztDieFehlerVariablen) {
    lade(std::string(VLM_DATA_DIR) + "/wagenpendel.lv", p->wb()->steuer_var_ref());
    const LingVarSatz* fehler = p->wb()->fehler_var();
    int kopie = -1;
    Treiber t;
    t.dann([&] { return p->druecke(P::FehlerVar); });
    t.dann([&] {
        if (p->lv_editor() == nullptr) {
            return std::string();
        }
        kopie = p->lv_editor()->lingvar()->anz_lingvars();
        return std::string("true");
    });
    fertig(t, [this]() -> VlmDialogFenster* { return p->lv_editor(); }, 1);
    ASSERT_TRUE(fahren(t));
    // Four control inputs and "fehler", in the editor and, after the cancel,
    // still in the knowledge base.
    EXPECT_EQ(kopie, 5);
    ASSERT_EQ(fehler->anz_lingvars(), 5);
    EXPECT_EQ(fehler->anz_lingvars(0), 4);
    ASSERT_NE(fehler->hol_lingvar("fehler"), nullptr);
    EXPECT_EQ(fehler->hol_lingvar("fehler")->typ(), 1);
    EXPECT_FALSE(p->gewaehlt(P::FehlerVar));
}

TEST_F(VlmEditorTest, AnwendungseditorSpeichertNurWennKeinProgrammLaeuft) {
    wagenpendel("wagenpendel");
    auto editor_fenster = [this]() -> VlmDialogFenster* { return p->an_editor(); };
    bool gesperrt = false;
    Treiber t;
    t.dann([&] { return p->druecke(P::Definieren); });
    t.dann([&] {
        gesperrt = p->an_editor() != nullptr && !p->frei(P::Definieren) && p->frei(P::Starten);
        return gui_test::tippe(erstes_feld(p->an_editor()), "pendel");
    });
    fertig(t, editor_fenster, 0);
    ASSERT_TRUE(fahren(t));
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(p->an_editor(), nullptr);
    EXPECT_EQ(text(p->wb()->anwendung()->name()), "pendel");
    EXPECT_TRUE(p->frei(P::Definieren));
    EXPECT_FALSE(p->gewaehlt(P::Definieren));

    // Started while the editor is open: its "beenden" keeps the running
    // definition and closes the editor.
    wagenpendel("wagenpendel");
    Treiber laeuft;
    laeuft.dann([&] { return p->druecke(P::Definieren); });
    laeuft.dann([&] { return p->druecke(P::Starten); });
    laeuft.dann([&] { return gui_test::tippe(erstes_feld(p->an_editor()), "anders"); });
    fertig(laeuft, editor_fenster, 0);
    ASSERT_TRUE(fahren(laeuft));
    EXPECT_TRUE(p->wb()->anwendung()->aktiv());
    EXPECT_EQ(p->an_editor(), nullptr);
    EXPECT_EQ(text(p->wb()->anwendung()->name()), "wagenpendel");
    std::vector<std::string> m = p->meldungen();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], Txt(189));
    EXPECT_EQ(m.back(), Txt(232));
}

TEST_F(VlmEditorTest, LaedtUndSpeichertUeberDasMenue) {
    // Menu, entry, file typed into the chooser, message, what is loaded.
    TempVerzeichnis dir;
    std::string gespeichert = dir.datei("kopie");
    struct Fall {
        P::Leiste menue;
        int eintrag;
        std::string datei;
        int text;
    };
    const Fall faelle[] = {
        {P::Laden, 0, std::string(VLM_DATA_DIR) + "/wagenpendel.lv", 98},
        {P::Laden, 2, std::string(VLM_DATA_DIR) + "/wagenpendel.rg", 102},
        {P::Speichern, 2, gespeichert, 101},
    };
    for (const Fall& f : faelle) {
        Treiber t;
        t.dann([&] { return p->menue(f.menue); });
        t.dann([&] { return p->eintrag(f.menue, f.eintrag); });
        // The chooser is posted over the window; its name field takes the
        // keys while the pointer is over it.
        t.dann([&] {
            std::string hin = mitte(fenster);
            return hin.substr(0, hin.find(" click")) + " && xdotool type --delay 10 -- '" +
                   f.datei + "' && xdotool key Return";
        });
        ASSERT_TRUE(fahren(t)) << f.datei;
        EXPECT_EQ(p->meldungen().back(), Txt(f.text)) << f.datei;
    }
    EXPECT_EQ(p->wb()->steuer_var()->anz_lingvars(), 5);
    EXPECT_EQ(p->wb()->steuer_regeln()->anzahl_regeln(), 12);
    RegelBasis zurueck;
    lade(gespeichert + ".rg", &zurueck);
    EXPECT_EQ(zurueck.anzahl_regeln(), 12);
}

TEST_F(VlmEditorTest, RegelEditorBeendenSpeichertUnpassendeRegelnBleibenBeimAbbruch) {
    wagenpendel("wagenpendel");
    auto editor_fenster = [this]() -> VlmDialogFenster* { return p->rg_editor(); };
    int kopie = -1;
    bool gesperrt = false;
    Treiber t;
    t.dann([&] { return p->druecke(P::SteuerRegeln); });
    t.dann([&] {
        if (p->rg_editor() == nullptr) {
            return std::string();
        }
        gesperrt = !p->frei(P::SteuerRegeln) && !p->frei(P::FehlerRegeln) &&
                   p->gewaehlt(P::SteuerRegeln);
        RegelBasis* rb = p->rg_editor()->regelbasis();
        kopie = rb->anzahl_regeln();
        rb->del_regel(0);
        return std::string("true");
    });
    fertig(t, editor_fenster, 0);
    ASSERT_TRUE(fahren(t));
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(kopie, 12);
    EXPECT_EQ(p->rg_editor(), nullptr);
    EXPECT_EQ(p->wb()->steuer_regeln()->anzahl_regeln(), 11);
    EXPECT_TRUE(p->frei(P::SteuerRegeln));
    EXPECT_TRUE(p->frei(P::FehlerRegeln));
    EXPECT_FALSE(p->gewaehlt(P::SteuerRegeln));

    // Rules over a variable the set no longer has: the editor starts
    // empty, and a cancel leaves them stored.
    p->wb()->steuer_var_ref()->del_lingvar(osString("position"));
    Treiber leer;
    leer.dann([&] { return p->druecke(P::SteuerRegeln); });
    leer.dann([&] {
        if (p->rg_editor() == nullptr) {
            return std::string();
        }
        kopie = p->rg_editor()->regelbasis()->anzahl_regeln();
        return std::string("true");
    });
    fertig(leer, editor_fenster, 1);
    ASSERT_TRUE(fahren(leer));
    EXPECT_EQ(kopie, 0);
    EXPECT_EQ(p->wb()->steuer_regeln()->anzahl_regeln(), 11);
}

TEST_F(VlmEditorTest, OffenerReglerSperrtDateienUndEditoren) {
    wagenpendel("wagenpendel");
    int regeln = p->wb()->steuer_regeln()->anzahl_regeln();
    auto lv_fenster = [this]() -> VlmDialogFenster* { return p->lv_editor(); };
    // The controller window at the bottom, right of the variable editor's
    // menu bar.
    p->strukt(P::Oberflaeche).x_pos = gui_test::sitzung()->default_display()->to_coord(450);
    p->strukt(P::Oberflaeche).y_pos = 0;
    bool gesperrt = false;
    Treiber t;
    // A variable editor open before the controller window is.
    t.dann([&] { return p->druecke(P::SteuerVar); });
    t.dann([&] { return p->druecke(P::Oberflaeche); });
    t.dann([&] {
        gesperrt = p->ct_editor() != nullptr && p->gewaehlt(P::Oberflaeche) &&
                   !p->frei(P::Oberflaeche) && p->frei(P::Protokoll);
        return p->menue(P::Loeschen);
    });
    t.dann([&] { return p->eintrag(P::Loeschen, 2); });
    t.dann([&] { return p->druecke(P::SteuerRegeln); });
    fertig(t, lv_fenster, 0);
    ASSERT_TRUE(fahren(t));
    EXPECT_TRUE(gesperrt);
    std::vector<std::string> m = p->meldungen();
    const std::vector<std::string> erwartet = {Txt(190), Txt(223), Txt(190), Txt(223),
                                               Txt(189), Txt(223)};
    ASSERT_GE(m.size(), erwartet.size());
    EXPECT_EQ(std::vector<std::string>(m.end() - erwartet.size(), m.end()), erwartet);
    EXPECT_EQ(p->wb()->steuer_regeln()->anzahl_regeln(), regeln);
    EXPECT_EQ(p->rg_editor(), nullptr);
    EXPECT_FALSE(p->gewaehlt(P::SteuerRegeln));
    // The variable editor stays open; the knowledge base keeps its set.
    EXPECT_NE(p->lv_editor(), nullptr);

    // Its "Ende" closes the controller window; then the editor may end.
    Treiber ende;
    ende.dann([&] { return ControllerEdPruefer(p->ct_editor()).ende(); });
    fertig(ende, lv_fenster, 0);
    ASSERT_TRUE(fahren(ende));
    EXPECT_EQ(p->ct_editor(), nullptr);
    EXPECT_EQ(p->lv_editor(), nullptr);
    EXPECT_FALSE(p->gewaehlt(P::Oberflaeche));
    EXPECT_TRUE(p->frei(P::Oberflaeche));
    EXPECT_FALSE(p->gewaehlt(P::SteuerVar));
}

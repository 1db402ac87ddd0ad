// The application editor in a real window, driven by real input: its menu,
// its choice buttons and its name field.
#include "tests/gui_test.h"
#include "tests/feld_pruefer.h"
#include "gui/anwend_ed.h"
#include "model/texte.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

namespace {

std::string als_std(osString s) {
    return std::string(s.string(), (size_t)s.length());
}

// Runs what the test gives it, as the main window's ending handlers do.
class Aufruf : public ivAction {
public:
    void execute() override {
        ++anzahl;
        if (f) {
            f();
        }
    }
    std::function<void()> f;
    int anzahl = 0;
};

LingVar* variable(const char* name, int typ) {
    LingVar* v = new LingVar(name);
    v->typ(typ);
    return v;
}

// The variables in the order given; names starting with "u" or "v" are
// outputs.
void fuelle(LingVarSatz& satz, std::initializer_list<const char*> namen) {
    for (const char* n : namen) {
        LingVar* v = variable(n, n[0] == 'u' || n[0] == 'v' ? 1 : 0);
        satz.add_lingvar(v);
        delete v;
    }
}

// The orders of a definition as "name: inputs | outputs".
std::string definition(const Anwendung& a) {
    std::string s = als_std(a.name()) + ":";
    for (int typ = 0; typ <= 1; ++typ) {
        for (int i = 0; als_std(a.var(typ, i)) != ""; ++i) {
            s += " " + als_std(a.var(typ, i));
        }
        s += typ == 0 ? " |" : "";
    }
    return s;
}

}  // namespace

struct AnwendungsEdPruefer {
    explicit AnwendungsEdPruefer(AnwendungsEd* e) : e(e) {}
    AuswahlButton* steuer(long i) { return e->_eingabe_liste->item(i); }
    AuswahlButton* mess(long i) { return e->_ausgabe_liste->item(i); }
    // What the two columns show, top to bottom: "u | x y".
    std::string spalten() {
        std::string s;
        for (long i = 0; i < e->_eingabe_liste->count(); ++i) {
            s += als_std(steuer(i)->auswahl()) + " ";
        }
        s += "|";
        for (long i = 0; i < e->_ausgabe_liste->count(); ++i) {
            s += " " + als_std(mess(i)->auswahl());
        }
        return s;
    }
    ivInputHandler* name_feld() { return e->_namens_ed->input_handler(); }
    std::string name() { return als_std(e->_namens_ed->text()); }
    bool name_ganz() { return zeigt_ganz(e->_namens_ed); }
    std::vector<std::string> meldungen() {
        AusgabeFeld* f = dynamic_cast<AusgabeFeld*>(e->_ausgabefeld->body());
        std::vector<std::string> z;
        for (long i = 0; i < f->anzahl(); ++i) {
            z.push_back(als_std(f->zeile(i)));
        }
        return z;
    }
    // "fertig", then its first ("beenden") or second entry ("abbrechen").
    void waehle(Treiber& t, int eintrag) {
        t.dann([this] { return gui_test::klick(e->_menue); });
        t.dann([this, eintrag] {
            return gui_test::klick(e->_menue->item(0)->menu(), 0.5f,
                                   eintrag == 0 ? 0.75f : 0.25f);
        });
    }
    AnwendungsEd* e;
};

class AnwendungsEdTest : public testing::Test {
protected:
    void SetUp() override {
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Velmor"),
                                           300, 100),
            "Velmor");
        ok = new Aufruf;
        nook = new Aufruf;
        ivResource::ref(ok);
        ivResource::ref(nook);
    }
    void TearDown() override {
        delete ed;
        ivResource::unref(ok);
        ivResource::unref(nook);
        delete haupt;
    }
    // Opens the editor as the main window does; its end action keeps a
    // copy of the result and deletes the window.
    AnwendungsEdPruefer oeffnen(Anwendung* app, const LingVarSatz* satz) {
        ed = new AnwendungsEd(app, satz, ok, nook);
        ed->einblenden(haupt, Txt(103), Txt(104), 450, 350);
        gui_test::abarbeiten();
        ok->f = [this] {
            ergebnis = definition(*ed->anwendung());
            delete ed;
            ed = nullptr;
        };
        return AnwendungsEdPruefer(ed);
    }
    ivApplicationWindow* haupt;
    Aufruf* ok;
    Aufruf* nook;
    AnwendungsEd* ed = nullptr;
    std::string ergebnis;
    Treiber t;
};

TEST_F(AnwendungsEdTest, ZeigtDenFlussDerWerteUndVerlangtEinenNamen) {
    LingVarSatz satz;
    fuelle(satz, {"x", "u", "y"});
    AnwendungsEdPruefer p = oeffnen(nullptr, &satz);
    EXPECT_EQ(p.spalten(), "u | x y");
    EXPECT_EQ(p.name(), "");
    EXPECT_EQ(p.meldungen(),
              (std::vector<std::string>{Txt(107), Txt(105), Txt(106), ""}));
    // Left to right: control values, program, measured values; the
    // measured values top to bottom in the order of the set.
    int ux, uy, nx, ny, xx, xy, yx, yy;
    ASSERT_TRUE(gui_test::bildschirm_punkt(p.steuer(0), 0.5f, 0.5f, ux, uy));
    ASSERT_TRUE(gui_test::bildschirm_punkt(p.name_feld(), 0.5f, 0.5f, nx, ny));
    ASSERT_TRUE(gui_test::bildschirm_punkt(p.mess(0), 0.5f, 0.5f, xx, xy));
    ASSERT_TRUE(gui_test::bildschirm_punkt(p.mess(1), 0.5f, 0.5f, yx, yy));
    EXPECT_LT(ux, nx);
    EXPECT_LT(nx, xx);
    EXPECT_LT(xy, yy);

    p.waehle(t, 0);
    std::vector<std::string> abgewiesen;
    t.dann([&] {
        abgewiesen = p.meldungen();
        return gui_test::schnappschuss("anwend_ed");
    });
    t.dann([&] { return gui_test::tippe(p.name_feld(), "  wagenpendel  "); });
    p.waehle(t, 0);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(abgewiesen, (std::vector<std::string>{Txt(107), Txt(105), Txt(106), "",
                                                     "", Txt(190), Txt(112), ""}));
    EXPECT_EQ(ok->anzahl, 1);
    EXPECT_EQ(nook->anzahl, 0);
    EXPECT_EQ(ed, nullptr);
    EXPECT_EQ(ergebnis, "wagenpendel: x y | u");
}

TEST_F(AnwendungsEdTest, DoppelteVariablenWerdenAbgewiesenOhneEtwasZuVerlieren) {
    LingVarSatz satz;
    fuelle(satz, {"x", "y", "u", "v"});
    Anwendung app(&satz);
    app.name("anlage");
    app.var(0, "y");
    app.var(0, "x");
    app.var(1, "v");
    app.var(1, "u");
    AnwendungsEdPruefer p = oeffnen(&app, &satz);
    EXPECT_EQ(p.spalten(), "v u | y x");
    EXPECT_EQ(p.name(), "anlage");

    // Both columns hold a duplicate: only the measured values are named.
    std::vector<std::vector<std::string>> gemeldet;
    std::vector<std::string> gezeigt;
    auto merke = [&] {
        std::vector<std::string> m = p.meldungen();
        gemeldet.push_back(std::vector<std::string>(m.begin() + 4, m.end()));
        gezeigt.push_back(p.spalten() + " " + definition(*p.e->anwendung()));
        return std::string("true");
    };
    t.dann([&] { return gui_test::klick(p.mess(0)); });
    t.dann([&] { return gui_test::klick(p.steuer(0)); });
    p.waehle(t, 0);
    t.dann(merke);
    t.dann([&] { return gui_test::klick(p.mess(1)); });
    p.waehle(t, 0);
    t.dann(merke);
    t.dann([&] { return gui_test::klick(p.steuer(1)); });
    p.waehle(t, 0);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_EQ(gemeldet[0], (std::vector<std::string>{"", Txt(190), Txt(113), ""}));
    EXPECT_EQ(gemeldet[1],
              (std::vector<std::string>{"", Txt(190), Txt(113), "", Txt(190), Txt(114)}));
    // A refused ending keeps the choices on screen and the definition.
    EXPECT_EQ(gezeigt[0], "u u | x x anlage: y x | v u");
    EXPECT_EQ(gezeigt[1], "u u | x y anlage: y x | v u");
    EXPECT_EQ(ok->anzahl, 1);
    EXPECT_EQ(ergebnis, "anlage: x y | u v");
    // The caller's definition is its own until it copies the result.
    EXPECT_EQ(definition(app), "anlage: y x | v u");
}

TEST_F(AnwendungsEdTest, AbbrechenLaesstDieDefinitionUndLangeNamenBleibenGanz) {
    LingVarSatz satz;
    fuelle(satz, {"x", "u"});
    Anwendung app(&satz);
    const std::string lang = "/usr/local/lib/velmor/anlagen/wagenpendel";
    app.name(lang.c_str());
    app.var(0, "x");
    app.var(1, "u");
    AnwendungsEdPruefer p = oeffnen(&app, &satz);
    EXPECT_EQ(p.name(), lang);
    t.dann([&] { return gui_test::tippe(p.name_feld(), "anders"); });
    p.waehle(t, 1);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(nook->anzahl, 1);
    EXPECT_EQ(ok->anzahl, 0);
    EXPECT_EQ(definition(app), lang + ": x | u");
    // "abbrechen" itself leaves the window to its caller.
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(p.name(), "anders");
    delete ed;
    ed = nullptr;

    // Unedited, the long name is stored as it was.
    AnwendungsEdPruefer wieder = oeffnen(&app, &satz);
    Treiber t2;
    wieder.waehle(t2, 0);
    ASSERT_TRUE(t2.fertig()) << t2.fehler();
    EXPECT_EQ(ergebnis, lang + ": x | u");
}

TEST_F(AnwendungsEdTest, EineVariableAusserhalbDesSatzesZeigtDieErste) {
    LingVarSatz alt;
    fuelle(alt, {"z", "x", "u"});
    Anwendung app(&alt);
    app.name("anlage");
    app.var(0, "z");
    app.var(0, "x");
    app.var(1, "u");
    LingVarSatz satz;
    fuelle(satz, {"w", "x", "u"});
    AnwendungsEdPruefer p = oeffnen(&app, &satz);
    EXPECT_EQ(p.spalten(), "u | w x");
    p.waehle(t, 0);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    // The result refers to the set the editor was given.
    EXPECT_EQ(ergebnis, "anlage: w x | u");
}

// The name field is as wide as the name it opens with, up to a width the
// window can take; the name stays whole whatever the field shows of it.
TEST_F(AnwendungsEdTest, DerNameZeigtSichGanzUndBleibtGanz) {
    LingVarSatz satz;
    fuelle(satz, {"x", "u"});
    const std::string lang = "/usr/local/lib/velmor/anlagen/wagenpendel";
    const std::string riesig(300, 'p');
    const struct {
        std::string vorgabe;
        const char* eingabe;  // null: left alone
        bool ganz;            // the field shows all of its text
        int meldung;          // 0: none
        std::string ergebnis;
    } faelle[] = {
        {"wagenpendel", nullptr, true, 0, "wagenpendel"},
        {"a", nullptr, true, 0, "a"},
        {lang, nullptr, true, 0, lang},
        {riesig, nullptr, false, 0, riesig},
        {"anlage", riesig.c_str(), false, 0, riesig},
        {"anlage", "  x  ", true, 0, "x"},
        {"anlage", "", true, 112, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorgabe.substr(0, 20) + " " + (f.eingabe ? f.eingabe : "-"));
        Anwendung app(&satz);
        app.name(f.vorgabe.c_str());
        app.var(0, "x");
        app.var(1, "u");
        ergebnis.clear();
        AnwendungsEdPruefer p = oeffnen(&app, &satz);
        std::string gezeigt;
        bool ganz = false;
        std::vector<std::string> m;
        Treiber s;
        if (f.eingabe != nullptr) {
            s.dann([&] { return gui_test::tippe(p.name_feld(), f.eingabe); });
        }
        s.dann([&] {
            if (p.name_feld()->canvas() == nullptr) {
                return "";  // not on screen yet
            }
            gezeigt = p.name();
            ganz = p.name_ganz();
            return "true";
        });
        p.waehle(s, 0);
        s.dann([&] {
            if (ed != nullptr) {
                m = p.meldungen();
                m.erase(m.begin(), m.begin() + 4);
            }
            return "true";
        });
        ASSERT_TRUE(s.fertig()) << s.fehler();
        EXPECT_EQ(gezeigt, f.eingabe ? f.ergebnis : f.vorgabe);
        EXPECT_EQ(ganz, f.ganz);
        if (f.meldung) {
            EXPECT_EQ(m, (std::vector<std::string>{"", Txt(190), Txt(f.meldung), ""}));
            EXPECT_EQ(ergebnis, "");
            delete ed;
            ed = nullptr;
        } else {
            EXPECT_EQ(ergebnis, f.ergebnis + ": x | u");
        }
    }
}

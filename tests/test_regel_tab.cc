// The rule table: the grid, the table over two inputs and its editing form,
// shown in real windows and driven by pointer and buttons.
#include "tests/gui_test.h"
#include "gui/regel_tab.h"
#include "gui/vlmlook.h"
#include "model/texte.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

// Where the fields of a grid lie and what they show.
struct TabellePruefer {
    explicit TabellePruefer(Tabelle* t) : t(t) {}

    std::string text(FeldArt art, int spalte, int zeile) {
        VlmLabel* l = art == XLeiste ? t->_x_leiste[spalte]
                      : art == YLeiste ? t->_y_leiste[zeile]
                                       : t->_tabelle[zeile * t->_anz_spalten + spalte];
        osString s = l->text();
        return std::string(s.string(), (size_t)s.length());
    }
    // The texts of one row of the grid, the header row being -1, joined
    // by '|'.
    std::string zeile(int zeile) {
        std::string z;
        for (int i = 0; i < t->_anz_spalten; ++i) {
            z += (i > 0 ? "|" : "") +
                 (zeile < 0 ? text(XLeiste, i, 0) : text(TabFeld, i, zeile));
        }
        return z;
    }
    std::string spalte() {
        std::string z;
        for (int j = 0; j < t->_anz_zeilen; ++j) {
            z += (j > 0 ? "|" : "") + text(YLeiste, 0, j);
        }
        return z;
    }

    // The field of grid column c and row r (headers 0) as fractions of the
    // grid's allocation.
    void feld(int c, int r, float& links, float& rechts, float& unten, float& oben) {
        ivAllotment ax, ay;
        t->_tab_glyph->component(1)->allotment(c, Dimension_X, ax);
        t->_tab_glyph->allotment(r, Dimension_Y, ay);
        const ivAllocation& a = t->allocation();
        float b = a.right() - a.left();
        float h = a.top() - a.bottom();
        links = (ax.begin() - a.left()) / b;
        rechts = (ax.end() - a.left()) / b;
        unten = (ay.begin() - a.bottom()) / h;
        oben = (ay.end() - a.bottom()) / h;
    }
    static void koordinaten(FeldArt art, int spalte, int zeile, int& c, int& r) {
        c = art == XLeiste || art == TabFeld ? spalte + 1 : 0;
        r = art == YLeiste || art == TabFeld ? zeile + 1 : 0;
    }
    // Moves the pointer onto a field, fx and fy within it (0..1).
    std::string zeige(FeldArt art, int spalte, int zeile, float fx = 0.5f,
                      float fy = 0.5f) {
        int c, r, x, y;
        koordinaten(art, spalte, zeile, c, r);
        float l, re, u, o;
        feld(c, r, l, re, u, o);
        if (!gui_test::bildschirm_punkt(t, l + fx * (re - l), u + fy * (o - u), x, y)) {
            return "";
        }
        return "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    }
    std::string klicke(FeldArt art, int spalte, int zeile) {
        std::string z = zeige(art, spalte, zeile);
        return z.empty() ? z : z + " click 1";
    }
    // Dark pixels inside a field.
    int tinte(FeldArt art, int spalte, int zeile) {
        int c, r;
        koordinaten(art, spalte, zeile, c, r);
        float l, re, u, o;
        feld(c, r, l, re, u, o);
        std::vector<std::string> bild = gui_test::tinte_bild(t);
        int n = 0;
        int hoehe = (int)bild.size();
        for (int j = 0; j < hoehe; ++j) {
            float fy = 1.0f - (j + 0.5f) / hoehe;
            if (fy < u || fy > o) {
                continue;
            }
            int breite = (int)bild[j].size();
            for (int i = 0; i < breite; ++i) {
                float fx = (i + 0.5f) / breite;
                n += fx >= l && fx <= re && bild[j][i] == '#' ? 1 : 0;
            }
        }
        return n;
    }
    // The menu layers of the grid's page, and whether the last one shows.
    long ebenen() { return t->_blatt->count(); }
    ivMenu* ebene(ivGlyphIndex n) {
        return dynamic_cast<ivMenu*>(
            dynamic_cast<ivMonoGlyph*>(t->_blatt->component(n))->body());
    }
    bool zell_menue_sichtbar() {
        ivGlyphIndex n = t->_blatt->count();
        return n > 0 && t->_blatt->showing(n - 1);
    }

    Tabelle* t;
};

// Counts its runs; a grid's owner in the tests.
class Zaehler : public ivAction {
public:
    void execute() override {
        ++anzahl;
        if (dann) {
            dann();
        }
    }
    int anzahl = 0;
    std::function<void()> dann;
};

std::string art_text(Tabelle* t) {
    FeldArt art;
    int s, z;
    t->markiert(art, s, z);
    return std::to_string((int)art) + ":" + std::to_string(s) + "," + std::to_string(z);
}

class TabelleTest : public testing::Test {
protected:
    void SetUp() override {
        bewegt = new Zaehler;
        gedrueckt = new Zaehler;
        ivResource::ref(bewegt);
        ivResource::ref(gedrueckt);
        tab = new Tabelle(3, 3, bewegt, gedrueckt, ivWidgetKit::instance()->style());
        const char* kopf[] = {"NB", "ZE", "PB"};
        for (int i = 0; i < 3; ++i) {
            tab->eintragen(XLeiste, i, 0, kopf[i]);
            tab->eintragen(YLeiste, 0, i, kopf[i]);
        }
    }
    void zeigen() { fenster = gui_test::zeige_fenster(tab, "Tabelle"); }
    void TearDown() override {
        delete fenster;
        ivResource::unref(bewegt);
        ivResource::unref(gedrueckt);
    }
    Zaehler* bewegt;
    Zaehler* gedrueckt;
    Tabelle* tab;
    ivApplicationWindow* fenster = nullptr;
};

TEST_F(TabelleTest, ZeigtKoepfeUndFolgtDemZeiger) {
    zeigen();
    TabellePruefer p(tab);
    // The owner marks what the pointer enters, as the rule table does.
    bewegt->dann = [&] {
        FeldArt art;
        int s, z;
        tab->markiert(art, s, z);
        tab->markiere(art, s, z);
    };
    int leer = 0, markiert = 0, nachher = 0;
    std::string ueber_zelle, ueber_kopf;
    Treiber t;
    t.dann([&] {
        leer = p.tinte(TabFeld, 2, 1);
        return p.zeige(TabFeld, 2, 1, 0.3f, 0.5f);
    });
    t.dann([&] { return p.zeige(TabFeld, 2, 1, 0.7f, 0.4f); });
    t.dann([&] {
        ueber_zelle = art_text(tab);
        markiert = p.tinte(TabFeld, 2, 1);
        return gui_test::schnappschuss("tabelle");
    });
    t.dann([&] { return p.klicke(TabKopf, 0, 0); });
    t.dann([&] {
        ueber_kopf = art_text(tab);
        nachher = p.tinte(TabFeld, 2, 1);
        return "true";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(ueber_zelle, "2:2,1");
    EXPECT_EQ(ueber_kopf, "3:0,0");
    EXPECT_EQ(bewegt->anzahl, 2);  // once per field entered
    EXPECT_EQ(gedrueckt->anzahl, 1);
    EXPECT_GT(markiert, leer + 100);
    EXPECT_EQ(nachher, leer);
    EXPECT_EQ(p.zeile(-1), "NB|ZE|PB");
    EXPECT_EQ(p.spalte(), "NB|ZE|PB");
    EXPECT_GT(p.tinte(XLeiste, 1, 0), p.tinte(TabFeld, 1, 0));
}

TEST_F(TabelleTest, MarkiertFelderNachArtUndLage) {
    struct Fall {
        FeldArt art;
        int spalte, zeile;
        const char* markiert;
    };
    const Fall faelle[] = {{TabFeld, 2, 1, "2:2,1"}, {XLeiste, 0, 0, "0:0,0"},
                           {YLeiste, 0, 2, "1:0,2"}, {TabKopf, 0, 0, "3:0,0"},
                           {TabFeld, 1, 2, "2:1,2"}, {TabFeld, 1, 2, "2:1,2"}};
    EXPECT_EQ(art_text(tab), "3:0,0");  // nothing marked yet
    for (const Fall& f : faelle) {
        tab->markiere(f.art, f.spalte, f.zeile);
        EXPECT_EQ(art_text(tab), f.markiert);
    }
    // Outside the grid there is no field: the mark stays where it was.
    tab->markiere(TabFeld, 3, 0);
    tab->markiere(XLeiste, -1, 0);
    tab->markiere(YLeiste, 0, 3);
    EXPECT_EQ(art_text(tab), "2:1,2");
}

TEST_F(TabelleTest, TraegtNurInnerhalbDesGittersEinUndLoeschtNurZellen) {
    TabellePruefer p(tab);
    tab->eintragen(TabFeld, 0, 0, "a");
    tab->eintragen(TabFeld, 2, 2, "b");
    tab->eintragen(XLeiste, 1, 5, "x");  // row out of range, though unused
    tab->eintragen(YLeiste, -1, 1, "x");
    tab->eintragen(TabFeld, 3, 0, "x");
    tab->eintragen(TabKopf, 0, 0, "x");
    EXPECT_EQ(p.zeile(-1), "NB|ZE|PB");
    EXPECT_EQ(p.spalte(), "NB|ZE|PB");
    EXPECT_EQ(p.zeile(0), "a||");
    EXPECT_EQ(p.zeile(2), "||b");
    tab->alle_loeschen();
    EXPECT_EQ(p.zeile(0), "||");
    EXPECT_EQ(p.zeile(2), "||");
    EXPECT_EQ(p.zeile(-1), "NB|ZE|PB");
    EXPECT_EQ(p.spalte(), "NB|ZE|PB");
}

// Where a menu's corner lies on screen, and where a field's.
bool ecke(ivInputHandler* h, float fx, float fy, int& x, int& y) {
    return gui_test::bildschirm_punkt(h, fx, fy, x, y);
}

TEST_F(TabelleTest, ZellMenueSitztAufDerMarkiertenZelle) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivMenu* oben = kit->menubar();
    oben->append_item(kit->menubar_item("L"));
    ivMenu* erstes = kit->menubar();
    erstes->append_item(kit->menubar_item("F"));
    tab->lingvar_menue(oben);
    tab->fuzzyset_menue(erstes);
    zeigen();
    TabellePruefer p(tab);
    EXPECT_FALSE(p.zell_menue_sichtbar());
    int mx = 0, my = 0, zx = 0, zy = 0, lx = 0, ly = 0, tx = 0, ty = 0;
    bool sichtbar_zelle = false, sichtbar_kopf = true, sichtbar_neu = true;
    Treiber t;
    t.dann([&] {
        tab->markiere(TabFeld, 1, 2);
        return "true";
    });
    t.dann([&] {
        sichtbar_zelle = p.zell_menue_sichtbar();
        float l, r, u, o;
        p.feld(2, 3, l, r, u, o);
        ecke(erstes, 1, 1, mx, my);
        ecke(tab, r, o, zx, zy);
        ecke(oben, 0, 1, lx, ly);
        ecke(tab, 0, 1, tx, ty);
        return gui_test::schnappschuss("tabelle_menue");
    });
    t.dann([&] {
        tab->markiere(YLeiste, 0, 1);
        sichtbar_kopf = p.zell_menue_sichtbar();
        tab->markiere(TabFeld, 0, 0);
        // A second cell menu replaces the first and starts hidden.
        ivMenu* zweites = kit->menubar();
        zweites->append_item(kit->menubar_item("G"));
        tab->fuzzyset_menue(zweites);
        sichtbar_neu = p.zell_menue_sichtbar();
        return "true";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_TRUE(sichtbar_zelle);
    EXPECT_NEAR(mx, zx, 2);
    EXPECT_NEAR(my, zy, 2);
    EXPECT_NEAR(lx, tx, 2);
    EXPECT_NEAR(ly, ty, 2);
    EXPECT_FALSE(sichtbar_kopf);
    EXPECT_FALSE(sichtbar_neu);
    EXPECT_EQ(p.ebenen(), 2);  // the corner menu and one cell menu
}

// ------------------------------------------------------------ rule table

// Every glyph of a kind in a tree, in layout order.
template <class T>
void finde(ivGlyph* g, std::vector<T*>& gefunden) {
    if (g == nullptr) {
        return;
    }
    if (T* t = dynamic_cast<T*>(g)) {
        gefunden.push_back(t);
    }
    // A mono glyph hands on its body's components as its own.
    if (ivMonoGlyph* m = dynamic_cast<ivMonoGlyph*>(g)) {
        finde(m->body(), gefunden);
        return;
    }
    for (ivGlyphIndex i = 0; i < g->count(); ++i) {
        finde(g->component(i), gefunden);
    }
}

// Clicks entry i of a menu bar (across) or of an open pulldown (down): the
// entries share the menu's inner span by their natural sizes.
std::string waehle(ivMenu* m, int i, bool quer) {
    float vor = 0, eigen = 0, summe = 0;
    for (ivGlyphIndex k = 0; k < m->item_count(); ++k) {
        ivRequisition r;
        m->item(k)->body()->request(r);
        float g = quer ? r.x_requirement().natural() : r.y_requirement().natural();
        vor += k < i ? g : 0;
        eigen = k == i ? g : eigen;
        summe += g;
    }
    const ivAllocation& a = m->allocation();
    float ganz = quer ? a.right() - a.left() : a.top() - a.bottom();
    float f = ((ganz - summe) / 2 + vor + eigen / 2) / ganz;
    return quer ? gui_test::klick(m, f, 0.5f) : gui_test::klick(m, 0.5f, 1.0f - f);
}

// A rule browser that only records what it is told: a partner.
class MerkBrowser : public RegelBrowser {
public:
    void zeig_regeln(const RegelBasis* rb) override {
        ++gezeigt;
        basis = rb;
    }
    void markiere(int nr) override { marken.push_back(nr); }
    int markiert() override { return marken.empty() ? -1 : marken.back(); }
    ivGlyph* glyph() override { return nullptr; }
    int gezeigt = 0;
    const RegelBasis* basis = nullptr;
    std::vector<int> marken;
};

void variable(LingVarSatz& lvs, const char* name, int typ,
              std::vector<const char*> sets) {
    LingVar lv{osString(name)};
    lv.typ(typ);
    for (const char* s : sets) {
        FuzzySet fs{osString(s)};
        lv.add_fuzzyset(&fs);
    }
    lvs.add_lingvar(&lv);
}

typedef std::vector<std::pair<const char*, const char*>> Terme;

Regel regel(const Terme& praemisse, const Terme& konklusion) {
    Regel r((int)praemisse.size(), (int)konklusion.size());
    for (size_t i = 0; i < praemisse.size(); ++i) {
        r.bedingung(0, (int)i, praemisse[i].first, praemisse[i].second);
    }
    for (size_t i = 0; i < konklusion.size(); ++i) {
        r.bedingung(1, (int)i, konklusion[i].first, konklusion[i].second);
    }
    return r;
}

void dazu(RegelBasis& rb, const Terme& praemisse, const Terme& konklusion) {
    Regel r = regel(praemisse, konklusion);
    rb.add_regel(&r);
}

// A rule as text: "x=NB y=ZE -> u=PB".
std::string als_text(const Regel* r) {
    std::string t;
    for (int teil = 0; teil <= 1; ++teil) {
        for (int i = 0; i < r->groesse(teil); ++i) {
            const Bedingung* b = r->bedingung(teil, i);
            t += (i > 0 ? " " : "") + std::string(b->lingvar().string(), (size_t)b->lingvar().length()) +
                 "=" + std::string(b->fuzzyset().string(), (size_t)b->fuzzyset().length());
        }
        t += teil == 0 ? " -> " : "";
    }
    return t;
}

// A rule table in a window, with the grid's helper and the widgets the
// user works with.
struct TabellenFenster {
    TabellenFenster(RegelTabelle* rt, ivGlyph* unten = nullptr)
        : rt(rt), p(rt->tabelle()) {
        ivLayoutKit& l = *ivLayoutKit::instance();
        fenster = gui_test::zeige_fenster(
            unten != nullptr ? l.vbox(rt->glyph(), unten) : rt->glyph(), "Regeln");
        finde(rt->glyph(), achsen);
    }
    ~TabellenFenster() { delete fenster; }
    // The mask menu bar, null when there is none.
    ivMenu* masken_balken() {
        std::vector<ivMenu*> m;
        finde(rt->masken_glyph(), m);
        return m.empty() ? nullptr : m[0];
    }
    // Layer n of the grid's page: a menu bar.
    ivMenu* ebene(ivGlyphIndex n) { return p.ebene(n); }
    bool gewaehlt(ivMenu* pulldown, int eintrag) {
        return pulldown->item(eintrag)->state()->test(ivTelltaleState::is_chosen);
    }

    RegelTabelle* rt;
    TabellePruefer p;
    ivApplicationWindow* fenster;
    std::vector<AuswahlButton*> achsen;  // x, then y
};

class RegelTabelleTest : public testing::Test {
protected:
    // Two inputs of 3 and 5 sets, one output.
    void SetUp() override {
        variable(lvs, "x", 0, {"NB", "ZE", "PB"});
        variable(lvs, "y", 0, {"N2", "N1", "Z", "P1", "P2"});
        variable(lvs, "u", 1, {"NB", "ZE", "PB"});
        dazu(rb, {{"x", "NB"}, {"y", "N2"}}, {{"u", "PB"}});
        dazu(rb, {{"y", "P2"}, {"x", "PB"}}, {{"u", "NB"}});
        dazu(rb, {{"x", "ZE"}, {"y", "Z"}}, {{"u", "ZE"}});
        // The same cell again: a term on a variable the set does not know.
        dazu(rb, {{"x", "ZE"}, {"y", "Z"}, {"w", "Q"}}, {{"u", "PB"}});
        // A set the axis variable does not have: no cell.
        dazu(rb, {{"x", "NB"}, {"y", "XX"}}, {{"u", "ZE"}});
    }
    LingVarSatz lvs;
    RegelBasis rb;
};

TEST_F(RegelTabelleTest, ZeigtDieRegelnUeberZweiEingaengen) {
    RegelTabelle rt(nullptr, &lvs);
    TabellePruefer p(rt.tabelle());
    EXPECT_EQ(p.zeile(-1), "||||");  // nothing before zeig_regeln
    rt.zeig_regeln(&rb);
    EXPECT_EQ(p.zeile(-1), "NB|ZE|PB||");
    EXPECT_EQ(p.spalte(), "N2|N1|Z|P1|P2");
    EXPECT_EQ(p.zeile(0), "PB||||");
    EXPECT_EQ(p.zeile(1), "||||");
    EXPECT_EQ(p.zeile(2), "|PB|||");  // the later of two rules
    EXPECT_EQ(p.zeile(4), "||NB||");
    EXPECT_EQ(rt.masken_glyph()->count(), 0);  // no mask menu bar
    EXPECT_EQ(p.ebenen(), 0);                  // no output chooser

    struct Fall {
        int nr, markiert;
    };
    // A rule without a cell marks the corner; -1 takes the mark off; a
    // position the base does not have changes nothing.
    const Fall faelle[] = {{1, 1}, {2, 2}, {3, 2}, {4, -1}, {0, 0}, {99, 0}, {-1, -1}};
    for (const Fall& f : faelle) {
        rt.markiere(f.nr);
        EXPECT_EQ(rt.markiert(), f.markiert) << f.nr;
    }
    rt.zeig_regeln(nullptr);
    EXPECT_EQ(p.zeile(0), "||||");
    EXPECT_EQ(p.zeile(-1), "NB|ZE|PB||");
    rt.markiere(0);
    EXPECT_EQ(rt.markiert(), -1);
}

TEST_F(RegelTabelleTest, ZeigerMarkiertUndMeldetDemPartner) {
    RegelTabelle rt(&rb, &lvs);
    MerkBrowser partner;
    rt.anbinden(&partner);
    rt.zeig_regeln(&rb);
    TabellenFenster f(&rt);
    int auf_zelle = -2, ungenutzt = 0, markiert_vorher = 0;
    Treiber t;
    t.dann([&] { return f.p.klicke(TabFeld, 1, 2); });
    t.dann([&] {
        auf_zelle = rt.markiert();
        markiert_vorher = f.p.tinte(TabFeld, 1, 2);
        return f.p.klicke(TabFeld, 3, 0);  // beyond the sets of x
    });
    t.dann([&] {
        ungenutzt = f.p.tinte(TabFeld, 1, 2);
        return gui_test::schnappschuss("regeltabelle");
    });
    t.dann([&] { return f.p.klicke(TabFeld, 0, 0); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(auf_zelle, 2);
    EXPECT_EQ(ungenutzt, markiert_vorher);  // the mark stayed
    EXPECT_EQ(partner.marken, (std::vector<int>{2, 0}));
    EXPECT_EQ(partner.gezeigt, 0);
    EXPECT_EQ(rb.anzahl_regeln(), 5);
}

TEST_F(RegelTabelleTest, AchsenwahlLeertUndFuelltDieZellen) {
    RegelTabelle rt(&rb, &lvs);
    rt.zeig_regeln(&rb);
    TabellenFenster f(&rt);
    ASSERT_EQ(f.achsen.size(), 2u);
    std::string gleich_kopf, gleich_zeile;
    Treiber t;
    t.dann([&] { return gui_test::klick(f.achsen[0]); });  // x shows y
    t.dann([&] {
        gleich_kopf = f.p.zeile(-1);
        gleich_zeile = f.p.zeile(0) + f.p.zeile(2) + f.p.zeile(4);
        return gui_test::klick(f.achsen[0]);  // back to x
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(gleich_kopf, "N2|N1|Z|P1|P2");
    EXPECT_EQ(gleich_zeile, "||||||||||||");
    EXPECT_EQ(f.p.zeile(-1), "NB|ZE|PB||");
    EXPECT_EQ(f.p.zeile(0), "PB||||");
    EXPECT_EQ(f.p.zeile(4), "||NB||");
}

// Three inputs and two outputs: mask menus for all five, the output
// chooser on the corner.
class MaskenTest : public testing::Test {
protected:
    void SetUp() override {
        variable(lvs, "x", 0, {"NB", "ZE", "PB"});
        variable(lvs, "y", 0, {"NB", "ZE", "PB"});
        variable(lvs, "z", 0, {"NB", "ZE", "PB"});
        variable(lvs, "u", 1, {"NB", "ZE", "PB"});
        variable(lvs, "v", 1, {"S", "L"});
        dazu(rb, {{"x", "NB"}, {"y", "NB"}}, {{"u", "PB"}});
        dazu(rb, {{"x", "NB"}, {"y", "NB"}, {"z", "PB"}}, {{"u", "ZE"}});
        dazu(rb, {{"x", "PB"}, {"y", "ZE"}}, {{"u", "NB"}, {"v", "L"}});
        dazu(rb, {{"x", "ZE"}, {"y", "PB"}}, {{"v", "S"}});
    }
    LingVarSatz lvs;
    RegelBasis rb;
};

TEST_F(MaskenTest, MaskeUndAusgangWaehlenDieGezeigtenRegeln) {
    RegelTabelle rt(&rb, &lvs);
    rt.zeig_regeln(&rb);
    TabellenFenster f(&rt);
    ivMenu* balken = f.masken_balken();
    ASSERT_NE(balken, nullptr);
    ASSERT_EQ(balken->item_count(), 5);
    ASSERT_EQ(f.p.ebenen(), 1);  // the output chooser
    ivMenu* wahl = f.ebene(0);
    ivMenu* z_menue = balken->item(2)->menu();
    ivMenu* v_menue = balken->item(4)->menu();
    std::vector<std::string> gezeigt;
    auto merke = [&] {
        gezeigt.push_back(f.p.zeile(0) + "/" + f.p.zeile(1) + "/" + f.p.zeile(2));
        return std::string("true");
    };
    Treiber t;
    t.dann(merke);
    t.dann([&] { return waehle(balken, 2, true); });
    t.dann([&] { return waehle(z_menue, 4, false); });  // z = PB
    t.dann(merke);
    t.dann([&] { return waehle(balken, 2, true); });
    t.dann([&] { return waehle(z_menue, 0, false); });  // z "leer"
    t.dann(merke);
    t.dann([&] { return waehle(balken, 4, true); });
    t.dann([&] { return waehle(v_menue, 3, false); });  // v = L
    t.dann(merke);
    t.dann([&] { return gui_test::schnappschuss("masken"); });
    t.dann([&] { return waehle(wahl, 0, true); });
    t.dann([&] { return waehle(wahl->item(0)->menu(), 1, false); });  // show v
    t.dann(merke);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(gezeigt.size(), 5u);
    EXPECT_EQ(gezeigt[0], "PB||/||/||");  // z and v unused
    EXPECT_EQ(gezeigt[1], "ZE||/||/||");  // z = PB
    EXPECT_EQ(gezeigt[2], "PB||/||/||");
    EXPECT_EQ(gezeigt[3], "||/||NB/||");  // v = L
    // v shown, u "leer": only the rule that does not use u.
    EXPECT_EQ(gezeigt[4], "||/||/|S|");
    // (x and y hold the sets of the cell the pointer crossed last.)
    std::string maske = als_text(rt.maske());
    EXPECT_EQ(maske.substr(maske.find("z=")), "z= -> u= v=L");
}

TEST_F(MaskenTest, ZeigerSetztDieAchsenInDerMaske) {
    RegelTabelle rt(&rb, &lvs);
    rt.zeig_regeln(&rb);
    TabellenFenster f(&rt);
    ivMenu* balken = f.masken_balken();
    ASSERT_NE(balken, nullptr);
    Treiber t;
    t.dann([&] { return f.p.zeige(TabFeld, 1, 2); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(als_text(rt.maske()), "x=ZE y=PB z= -> u= v=");
    EXPECT_TRUE(f.gewaehlt(balken->item(0)->menu(), 3));  // x: ZE
    EXPECT_FALSE(f.gewaehlt(balken->item(0)->menu(), 0));
    EXPECT_TRUE(f.gewaehlt(balken->item(1)->menu(), 4));  // y: PB
    EXPECT_TRUE(f.gewaehlt(balken->item(2)->menu(), 0));  // z stays "leer"
    // Both axes on one variable: nothing is shown and the pointer marks
    // nothing.
    rt.setz_maske(lvs.hol_lingvar("x"), 0);
    EXPECT_EQ(als_text(rt.maske()), "x=NB y=PB z= -> u= v=");
    EXPECT_TRUE(f.gewaehlt(balken->item(0)->menu(), 2));
}

// ---------------------------------------------------------- table editor

// The editor in a window above its message area.
struct EditorFenster {
    EditorFenster(RegelBasis* rb, LingVarSatz* lvs)
        : feld(new AusgabeFeld(40, 8)), ausgabe(new VlmAusgabe(feld)),
          ed(ausgabe, rb, lvs), rb(rb) {
        ed.anbinden(&partner);
        ed.zeig_regeln(rb);
        f = new TabellenFenster(&ed, ausgabe);
    }
    ~EditorFenster() { delete f; }
    ivMenu* zell_balken() { return f->ebene(f->p.ebenen() - 1); }
    ivMenu* zell_menue() { return zell_balken()->item(0)->menu(); }
    // Enters a cell, opens the cell menu and chooses an entry: the sets
    // start at entry 2, "loeschen" is the last.
    void waehle(Treiber& t, int spalte, int zeile, int eintrag) {
        t.dann([this, spalte, zeile] { return f->p.zeige(TabFeld, spalte, zeile); });
        t.dann([this] { return ::waehle(zell_balken(), 0, true); });
        t.dann([this, eintrag] {
            ivMenu* m = zell_menue();
            return ::waehle(m, eintrag < 0 ? m->item_count() - 1 : eintrag, false);
        });
    }
    std::string regeln() {
        std::string s;
        for (int i = 0; i < rb->anzahl_regeln(); ++i) {
            s += (i > 0 ? "; " : "") + als_text(rb->hol_regel(i));
        }
        return s;
    }
    std::vector<std::string> meldungen() {
        std::vector<std::string> m;
        for (long i = 0; i < feld->anzahl(); ++i) {
            osString z = feld->zeile(i);
            if (z.length() > 0) {
                m.push_back(std::string(z.string(), (size_t)z.length()));
            }
        }
        return m;
    }

    AusgabeFeld* feld;
    VlmAusgabe* ausgabe;
    GrafRegelEd ed;
    RegelBasis* rb;
    MerkBrowser partner;
    TabellenFenster* f;
};

class GrafRegelEdTest : public testing::Test {
protected:
    void SetUp() override {
        variable(lvs, "x", 0, {"NB", "ZE", "PB"});
        variable(lvs, "y", 0, {"NB", "ZE", "PB"});
        variable(lvs, "u", 1, {"NB", "ZE", "PB"});
        dazu(rb, {{"x", "NB"}, {"y", "NB"}}, {{"u", "PB"}});
    }
    LingVarSatz lvs;
    RegelBasis rb;
};

TEST_F(GrafRegelEdTest, SetztErsetztUndLoeschtDieRegelDerZelle) {
    EditorFenster e(&rb, &lvs);
    std::vector<std::string> zustand;
    auto merke = [&] {
        zustand.push_back(e.regeln() + " | " + e.f->p.zeile(2) + " | " +
                          std::to_string(e.partner.gezeigt));
        return std::string("true");
    };
    Treiber t;
    e.waehle(t, 1, 2, 2);  // NB
    t.dann(merke);
    t.dann([] { return gui_test::schnappschuss("zell_menue"); });
    e.waehle(t, 1, 2, 4);  // PB replaces it
    t.dann(merke);
    e.waehle(t, 1, 2, -1);  // "loeschen"
    t.dann(merke);
    e.waehle(t, 1, 2, -1);  // nothing left to delete
    t.dann(merke);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(zustand.size(), 4u);
    EXPECT_EQ(zustand[0], "x=NB y=NB -> u=PB; x=ZE y=PB -> u=NB | |NB| | 1");
    EXPECT_EQ(zustand[1], "x=NB y=NB -> u=PB; x=ZE y=PB -> u=PB | |PB| | 2");
    EXPECT_EQ(zustand[2], "x=NB y=NB -> u=PB | || | 3");
    EXPECT_EQ(zustand[3], "x=NB y=NB -> u=PB | || | 3");
    EXPECT_EQ(e.meldungen(),
              (std::vector<std::string>{Txt(58), Txt(58), Txt(57), Txt(190), Txt(56)}));
    EXPECT_EQ(e.partner.basis, &rb);
    EXPECT_TRUE(e.partner.marken.empty());  // no press on the grid
}

TEST_F(GrafRegelEdTest, PartnerMarkiertDieZelleMitMenue) {
    EditorFenster e(&rb, &lvs);
    dazu(rb, {{"x", "PB"}, {"y", "ZE"}}, {{"u", "NB"}});
    e.ed.zeig_regeln(&rb);
    int auf = 0, menue_x = 0, menue_y = 0, zelle_x = 0, zelle_y = 0;
    bool nach_kopf = true;
    Treiber t;
    t.dann([&] {
        e.ed.markiere(1);
        return "true";
    });
    t.dann([&] {
        auf = e.ed.markiert();
        float l, r, u, o;
        e.f->p.feld(3, 2, l, r, u, o);
        gui_test::bildschirm_punkt(e.zell_balken(), 1, 1, menue_x, menue_y);
        gui_test::bildschirm_punkt(e.ed.tabelle(), r, o, zelle_x, zelle_y);
        e.ed.markiere(-1);
        nach_kopf = e.f->p.zell_menue_sichtbar();
        return "true";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(auf, 1);
    EXPECT_NEAR(menue_x, zelle_x, 2);
    EXPECT_NEAR(menue_y, zelle_y, 2);
    EXPECT_FALSE(nach_kopf);
    EXPECT_EQ(e.ed.markiert(), -1);
}

TEST(GrafRegelEd, DieMaskeDesDrittenEingangsGehtInDieRegel) {
    LingVarSatz lvs;
    RegelBasis rb;
    variable(lvs, "x", 0, {"NB", "ZE", "PB"});
    variable(lvs, "y", 0, {"NB", "ZE", "PB"});
    variable(lvs, "z", 0, {"NB", "ZE", "PB"});
    variable(lvs, "u", 1, {"NB", "ZE", "PB"});
    EditorFenster e(&rb, &lvs);
    ivMenu* balken = e.f->masken_balken();
    ASSERT_NE(balken, nullptr);
    std::vector<std::string> regeln;
    auto merke = [&] {
        regeln.push_back(e.regeln());
        return std::string("true");
    };
    Treiber t;
    t.dann([&] { return waehle(balken, 2, true); });
    t.dann([&] { return waehle(balken->item(2)->menu(), 3, false); });  // z = ZE
    e.waehle(t, 0, 0, 4);
    t.dann(merke);
    t.dann([&] { return waehle(balken, 2, true); });
    t.dann([&] { return waehle(balken->item(2)->menu(), 0, false); });  // z "leer"
    e.waehle(t, 0, 0, 3);
    t.dann(merke);
    e.waehle(t, 0, 0, -1);
    t.dann(merke);
    // The rule with the third input is not the cell's while z is "leer".
    e.waehle(t, 0, 0, -1);
    t.dann(merke);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ASSERT_EQ(regeln.size(), 4u);
    EXPECT_EQ(regeln[0], "x=NB y=NB z=ZE -> u=PB");
    EXPECT_EQ(regeln[1], "x=NB y=NB z=ZE -> u=PB; x=NB y=NB -> u=ZE");
    EXPECT_EQ(regeln[2], "x=NB y=NB z=ZE -> u=PB");
    EXPECT_EQ(regeln[3], "x=NB y=NB z=ZE -> u=PB");
    EXPECT_EQ(e.meldungen().back(), Txt(56));
}

// The cell menu lists the sets of the shown output, also after the output
// chooser switched it: a choice is applied to the shown output.
TEST(GrafRegelEd, ZellMenueFolgtDemGezeigtenAusgang) {
    LingVarSatz lvs;
    RegelBasis rb;
    variable(lvs, "x", 0, {"NB", "ZE", "PB"});
    variable(lvs, "y", 0, {"NB", "ZE", "PB"});
    variable(lvs, "u", 1, {"NB", "ZE", "PB"});
    variable(lvs, "v", 1, {"S", "L"});
    EditorFenster e(&rb, &lvs);
    ivMenu* wahl = e.f->ebene(0);
    long vorher = e.zell_menue()->item_count();
    long nachher = 0;
    Treiber t;
    t.dann([&] { return waehle(wahl, 0, true); });
    t.dann([&] { return waehle(wahl->item(0)->menu(), 1, false); });  // show v
    t.dann([&] {
        nachher = e.zell_menue()->item_count();
        return "true";
    });
    e.waehle(t, 2, 0, 3);  // L
    e.waehle(t, 1, 1, -1);  // "loeschen" by the shown output's set count
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(vorher, 7);
    EXPECT_EQ(nachher, 6);
    EXPECT_EQ(e.regeln(), "x=PB y=NB -> v=L");
    EXPECT_EQ(e.f->p.zeile(0), "||L");
    EXPECT_EQ(e.meldungen().back(), Txt(56));
}

// ---------------------------------------------------- sets without a table

TEST(RegelTabelleOhne, EingangOhneSetsBautKeinGitter) {
    LingVarSatz lvs;
    RegelBasis rb;
    variable(lvs, "x", 0, {});
    variable(lvs, "u", 1, {"NB", "PB"});
    dazu(rb, {{"x", "NB"}}, {{"u", "PB"}});
    GrafRegelEd ed(nullptr, &rb, &lvs);
    EXPECT_EQ(ed.tabelle(), nullptr);
    ASSERT_NE(ed.glyph(), nullptr);
    ed.zeig_regeln(&rb);
    ed.markiere(0);
    EXPECT_EQ(ed.markiert(), -1);
    EXPECT_FALSE(ed.maskiere(rb.hol_regel(0), 0));  // both axes are x
}

TEST(RegelTabelleOhne, EinEingangZeigtKeineRegelUndMarkiertNichts) {
    LingVarSatz lvs;
    RegelBasis rb;
    variable(lvs, "x", 0, {"NB", "ZE", "PB"});
    variable(lvs, "u", 1, {"NB", "PB"});
    dazu(rb, {{"x", "NB"}}, {{"u", "PB"}});
    RegelTabelle rt(&rb, &lvs);
    rt.zeig_regeln(&rb);
    TabellenFenster f(&rt);
    EXPECT_EQ(f.p.zeile(-1), "NB|ZE|PB");
    EXPECT_EQ(f.p.spalte(), "NB|ZE|PB");
    EXPECT_EQ(f.p.zeile(0) + f.p.zeile(1) + f.p.zeile(2), "||||||");
    int vorher = 0, nachher = 0;
    Treiber t;
    t.dann([&] {
        vorher = f.p.tinte(TabFeld, 1, 1);
        return f.p.klicke(TabFeld, 1, 1);
    });
    t.dann([&] {
        nachher = f.p.tinte(TabFeld, 1, 1);
        return "true";
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(rt.markiert(), -1);
}

TEST(RegelTabelleOhne, OhneAusgangKeinZellMenue) {
    LingVarSatz lvs;
    RegelBasis rb;
    variable(lvs, "x", 0, {"NB", "PB"});
    variable(lvs, "y", 0, {"NB", "PB"});
    dazu(rb, {{"x", "NB"}, {"y", "PB"}}, {{"w", "PB"}});
    GrafRegelEd ed(nullptr, &rb, &lvs);
    ed.zeig_regeln(&rb);
    TabellePruefer p(ed.tabelle());
    EXPECT_EQ(ed.konklusion(), nullptr);
    EXPECT_EQ(p.ebenen(), 0);
    EXPECT_EQ(p.zeile(-1), "NB|PB");
    EXPECT_EQ(p.zeile(1), "|");
    ed.markiere(0);
    EXPECT_EQ(ed.markiert(), -1);
}

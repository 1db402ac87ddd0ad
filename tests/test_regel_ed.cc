// The rule list and the rule editor in real windows, driven by real input.
#include "tests/gui_test.h"
#include "tests/strbrowser_pruefer.h"
#include "gui/regel_ed.h"
#include "gui/regel_tab.h"
#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"
#include "model/texte.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

struct RegelTafelPruefer : VlmStrBrowserPruefer {
    explicit RegelTafelPruefer(RegelTafel* t) : VlmStrBrowserPruefer(t->_regel_tafel) {}
};

// Reaches into the editor's parts, as the user's eye and hand do.
struct RegelEdPruefer {
    static std::vector<AuswahlButton*>& knoepfe(SyntaxMaske* m, int ausdruck) {
        return ausdruck == 0 ? m->_lingvar_pra : m->_lingvar_kon;
    }
    static ivInputHandler* feld(RegelMaske* m, int ausdruck, int nr) {
        return m->_ed_feld[(size_t)(ausdruck == 0 ? nr : m->_anz_praemisse + nr)]
            ->input_handler();
    }
    static SyntaxMaske* syntax(NumRegelEd* e) { return e->_syntax_maske; }
    static RegelMaske* maske(NumRegelEd* e) { return e->_regel_maske; }
    static int regel_nr(NumRegelEd* e) { return e->_regel_nr; }
    static NumRegelEd* num(RegelEd* r) { return dynamic_cast<NumRegelEd*>(r->_regel_browser1); }
    static RegelBrowser* tabelle(RegelEd* r) { return r->_regel_browser2; }
    static AusgabeFeld* meldungen(NumRegelEd* e) {
        return dynamic_cast<AusgabeFeld*>(e->ausgabe_feld->body());
    }
};

// Presses on a cell of the rule table's grid.
struct TabellePruefer {
    // Cell spalte, zeile counted from 0 below and right of the headers.
    static std::string klicke(Tabelle* t, int spalte, int zeile) {
        ivAllotment ax, ay;
        t->_tab_glyph->component(1)->allotment(spalte + 1, Dimension_X, ax);
        t->_tab_glyph->allotment(zeile + 1, Dimension_Y, ay);
        const ivAllocation& a = t->allocation();
        float fx = ((ax.begin() + ax.end()) / 2 - a.left()) / (a.right() - a.left());
        float fy = ((ay.begin() + ay.end()) / 2 - a.bottom()) / (a.top() - a.bottom());
        return gui_test::klick(t, fx, fy);
    }
};

struct NumRegelEdPruefer {
    explicit NumRegelEdPruefer(NumRegelEd* e) : e(e), liste(RegelTafelPruefer(e)) {}
    // A press on the variable button of a position.
    std::string waehle(int ausdruck, int nr) {
        return gui_test::klick(RegelEdPruefer::knoepfe(RegelEdPruefer::syntax(e), ausdruck)
                                   .at((size_t)nr));
    }
    ivInputHandler* feld(int ausdruck, int nr) {
        return RegelEdPruefer::feld(RegelEdPruefer::maske(e), ausdruck, nr);
    }
    // Ctrl+U selects the whole text, which BackSpace removes.
    std::string leere(ivInputHandler* feld) {
        std::string k = gui_test::klick(feld);
        return k.empty() ? k : k + " && xdotool key ctrl+u BackSpace Return";
    }
    // "loeschen", "setzen" and "neu": the last three buttons of the editor.
    std::string druecke(int text) {
        std::vector<ivButton*> k = gui_test::knoepfe(e->glyph());
        return gui_test::klick(k.at(k.size() - 3 + (size_t)(text - 1)));
    }
    // What the mask shows: each position's choice and field, as in
    // "x=klein leer= : u=null".
    std::string maske() {
        std::string s;
        for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
            std::vector<AuswahlButton*>& k =
                RegelEdPruefer::knoepfe(RegelEdPruefer::syntax(e), ausdruck);
            if (ausdruck == 1) {
                s += " :";
            }
            for (size_t i = 0; i < k.size(); ++i) {
                s += (s.empty() ? "" : " ") + text(k[i]->auswahl()) + "=" +
                     text(RegelEdPruefer::maske(e)->hol_fuzzyset(ausdruck, (int)i));
            }
        }
        return s;
    }
    void fuelle(int ausdruck, int nr, const char* set) {
        RegelEdPruefer::maske(e)->setz_fuzzyset(ausdruck, nr, set);
    }
    int regel_nr() { return RegelEdPruefer::regel_nr(e); }
    static std::string text(osString s) { return std::string(s.string(), (size_t)s.length()); }
    NumRegelEd* e;
    VlmStrBrowserPruefer liste;
};

namespace {

// A variable of the given type with sets of the given names.
LingVar variable(const char* name, int typ, std::vector<const char*> sets) {
    LingVar lv(name);
    lv.typ(typ);
    for (const char* s : sets) {
        FuzzySet fs(s);
        lv.add_fuzzyset(&fs);
    }
    return lv;
}

// Inputs x and y with klein, mittel, gross; output u with null, pos, neg;
// `zuerst_ausgabe` lists u before them.
LingVarSatz satz(bool zuerst_ausgabe = false) {
    LingVarSatz s;
    LingVar x = variable("x", 0, {"klein", "mittel", "gross"});
    LingVar y = variable("y", 0, {"klein", "mittel", "gross"});
    LingVar u = variable("u", 1, {"null", "pos", "neg"});
    if (zuerst_ausgabe) {
        s.add_lingvar(&u);
    }
    s.add_lingvar(&x);
    s.add_lingvar(&y);
    if (!zuerst_ausgabe) {
        s.add_lingvar(&u);
    }
    return s;
}

struct Term {
    const char* var;
    const char* set;
};

Regel regel(std::vector<Term> praemisse, std::vector<Term> konklusion) {
    Regel r((int)praemisse.size(), (int)konklusion.size());
    for (size_t i = 0; i < praemisse.size(); ++i) {
        r.bedingung(0, (int)i, praemisse[i].var, praemisse[i].set);
    }
    for (size_t i = 0; i < konklusion.size(); ++i) {
        r.bedingung(1, (int)i, konklusion[i].var, konklusion[i].set);
    }
    return r;
}

RegelBasis basis(std::vector<Regel> regeln) {
    RegelBasis b;
    for (Regel& r : regeln) {
        b.add_regel(&r);
    }
    return b;
}

// Three rules over x, y and u.
RegelBasis drei_regeln() {
    return basis({regel({{"x", "klein"}, {"y", "gross"}}, {{"u", "null"}}),
                  regel({{"x", "gross"}}, {{"u", "pos"}}),
                  regel({{"y", "mittel"}, {"x", "mittel"}}, {{"u", "neg"}})});
}

}  // namespace

TEST(RegelTafel, ZeigtEineZeileJeRegel) {
    LingVarSatz s = satz();
    RegelBasis b = drei_regeln();
    // A rule longer than any fixed line buffer is shown whole.
    std::string lang(120, 'v');
    Regel r = regel({{lang.c_str(), "klein"}, {"y", "gross"}}, {{"u", lang.c_str()}});
    b.add_regel(&r);
    RegelTafel* tafel = new RegelTafel(nullptr, &s);
    RegelTafelPruefer p(tafel);
    ivApplicationWindow* w = gui_test::zeige_fenster(tafel->glyph(), "Regeltafel");
    EXPECT_TRUE(p.zeilen().empty());
    tafel->zeig_regeln(&b);
    EXPECT_EQ(p.zeilen(), (std::vector<std::string>{
                              "IF x = klein AND y = gross THEN u = null",
                              "IF x = gross THEN u = pos",
                              "IF y = mittel AND x = mittel THEN u = neg",
                              "IF " + lang + " = klein AND y = gross THEN u = " + lang}));
    Treiber t;
    t.dann([] { return gui_test::schnappschuss("regel_tafel"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();

    // Listed again from scratch; nothing to list empties it.
    b.del_regel(0);
    tafel->zeig_regeln(&b);
    ASSERT_EQ(p.zeilen().size(), 3u);
    EXPECT_EQ(p.zeilen()[0], "IF x = gross THEN u = pos");
    tafel->zeig_regeln(nullptr);
    EXPECT_TRUE(p.zeilen().empty());
    EXPECT_EQ(tafel->markiert(), -1);
    delete w;
    delete tafel;
}

TEST(RegelTafel, MarkierenErreichtNurDenAngebundenenPartner) {
    LingVarSatz s = satz();
    RegelBasis b = drei_regeln();
    RegelTafel* a = new RegelTafel(nullptr, &s);
    RegelTafel* partner = new RegelTafel(nullptr, &s);
    a->anbinden(partner);  // one way only
    a->zeig_regeln(&b);
    partner->zeig_regeln(&b);
    ivLayoutKit& l = *ivLayoutKit::instance();
    ivApplicationWindow* w = gui_test::zeige_fenster(
        l.hbox(a->glyph(), l.hspace(10), partner->glyph()), "Regeltafeln");
    RegelTafelPruefer pa(a), pp(partner);
    int a_vorher = -2, p_vorher = -2;
    Treiber t;
    t.dann([&] { return pa.klick(1, 2); });
    t.dann([&] {
        a_vorher = a->markiert();
        p_vorher = partner->markiert();
        return pp.klick(2, 2);
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(a_vorher, 1);
    EXPECT_EQ(p_vorher, 1);
    EXPECT_EQ(partner->markiert(), 2);
    EXPECT_EQ(a->markiert(), 1);

    // Marking by call never reaches the partner; positions beyond the list
    // are ignored; -1 marks none.
    a->markiere(0);
    EXPECT_EQ(partner->markiert(), 2);
    a->markiere(3);
    a->markiere(-7);
    EXPECT_EQ(a->markiert(), 0);
    a->markiere(-1);
    EXPECT_EQ(a->markiert(), -1);
    delete w;
    // Destroyed through the interface, as their owners do.
    RegelBrowser* browser[] = {a, partner};
    for (RegelBrowser* rb : browser) {
        delete rb;
    }
}

namespace {

// The textual editor on a rule base and a set of its own, linked both ways
// with a plain rule list as its partner, above its message area.
class NumRegelEdTest : public testing::Test {
protected:
    void SetUp() override { aufbauen(satz()); }
    void aufbauen(const LingVarSatz& s) {
        vars = s;
        feld = new AusgabeFeld(40, 6);
        VlmAusgabe* ausgabe = new VlmAusgabe(feld);
        ed = new NumRegelEd(ausgabe, &regeln, &vars);
        partner = new RegelTafel(&regeln, &vars);
        ed->anbinden(partner);
        partner->anbinden(ed);
        ed->zeig_regeln(&regeln);
        partner->zeig_regeln(&regeln);
        ivLayoutKit& l = *ivLayoutKit::instance();
        fenster = gui_test::zeige_fenster(
            l.margin(l.vbox(ed->glyph(), partner->glyph(), l.vspace(10), ausgabe), 10),
            "Regel-Eingabe");
        p = new NumRegelEdPruefer(ed);
        pp = new VlmStrBrowserPruefer(RegelTafelPruefer(partner));
    }
    void TearDown() override {
        // Hidden first, as the main window does with its editors: a window
        // deleted while shown can stay listed for repair in the toolkit.
        fenster->unmap();
        delete fenster;
        delete p;
        delete pp;
        delete ed;
        delete partner;
    }
    void neu_aufbauen(const LingVarSatz& s) {
        TearDown();
        aufbauen(s);
    }
    // The message lines shown since the last call, empty lines left out.
    std::vector<std::string> meldungen() {
        std::vector<std::string> m;
        for (; gelesen < feld->anzahl(); ++gelesen) {
            std::string z = NumRegelEdPruefer::text(feld->zeile(gelesen));
            if (!z.empty()) {
                m.push_back(z);
            }
        }
        return m;
    }
    static std::vector<std::string> fehler(const std::string& text) {
        return {Txt(190), text};
    }
    std::vector<std::string> zeilen() { return p->liste.zeilen(); }

    LingVarSatz vars;
    RegelBasis regeln;
    AusgabeFeld* feld;
    long gelesen = 0;
    NumRegelEd* ed;
    RegelTafel* partner;
    ivApplicationWindow* fenster;
    NumRegelEdPruefer* p;
    VlmStrBrowserPruefer* pp;
};

}  // namespace

TEST_F(NumRegelEdTest, BietetJeSeiteDieVariablenIhresTyps) {
    EXPECT_EQ(p->maske(), "x= y= : u=");
    std::vector<std::string> gezeigt;
    Treiber t;
    // A premise button goes round leer, x, y; the one conclusion button
    // offers u alone.
    for (int i = 0; i < 3; ++i) {
        t.dann([&] {
            gezeigt.push_back(p->maske());
            return p->waehle(0, 0);
        });
    }
    t.dann([&] { return p->waehle(1, 0); });
    t.dann([&] { return gui_test::schnappschuss("num_regel_ed"); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    gezeigt.push_back(p->maske());
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"x= y= : u=", "y= y= : u=",
                                                 "leer= y= : u=", "x= y= : u="}));
    EXPECT_TRUE(zeilen().empty());

    // Listed with the output first, the positions still follow the types.
    neu_aufbauen(satz(true));
    EXPECT_EQ(p->maske(), "x= y= : u=");
}

// The empty choice is told apart by its place, not by its text: an input
// may be called like it.
TEST_F(NumRegelEdTest, EineVariableNamensLeerIstKeineLeereWahl) {
    LingVarSatz s;
    LingVar leer = variable(Txt(45), 0, {"klein"});
    LingVar y = variable("y", 0, {"gross"});
    LingVar u = variable("u", 1, {"null"});
    s.add_lingvar(&leer);
    s.add_lingvar(&y);
    s.add_lingvar(&u);
    neu_aufbauen(s);
    p->fuelle(0, 0, "klein");
    p->fuelle(0, 1, "gross");
    p->fuelle(1, 0, "null");
    Treiber t;
    t.dann([&] { return p->druecke(2); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(58)}));
    EXPECT_EQ(zeilen(), (std::vector<std::string>{std::string("IF ") + Txt(45) +
                                                  " = klein AND y = gross THEN u = null"}));
}

TEST_F(NumRegelEdTest, OhneVariablenGibtEsNurDieLeereRegel) {
    neu_aufbauen(LingVarSatz());
    Treiber t;
    t.dann([&] { return p->druecke(2); });
    t.dann([&] { return p->druecke(3); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(meldungen(), fehler(Txt(55)));
    EXPECT_EQ(regeln.anzahl_regeln(), 0);
}

TEST_F(NumRegelEdTest, NimmtEineRegelPositionsweiseAuf) {
    Treiber t;
    // Return moves on to the next field; Return in the last one stores.
    t.dann([&] { return gui_test::tippe(p->feld(0, 0), "klein"); });
    t.dann([] { return "xdotool type --delay 20 gross && xdotool key Return"; });
    t.dann([] { return "xdotool type --delay 20 null && xdotool key Return"; });
    t.dann([&] {
        EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(58)}));
        EXPECT_EQ(pp->zeilen(), (std::vector<std::string>{"IF x = klein AND y = gross THEN u = null"}));
        EXPECT_EQ(partner->markiert(), 0);
        // Another one with y left out: Return in its last field stores it,
        // "setzen" stores it once more in its own place.
        return p->waehle(0, 1);
    });
    t.dann([&] { return gui_test::tippe(p->feld(0, 0), "gross"); });
    t.dann([&] { return p->leere(p->feld(0, 1)); });
    t.dann([&] { return gui_test::tippe(p->feld(1, 0), "pos"); });
    t.dann([&] { return p->druecke(2); });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    std::vector<std::string> beide = {"IF x = klein AND y = gross THEN u = null",
                                      "IF x = gross THEN u = pos"};
    EXPECT_EQ(zeilen(), beide);
    EXPECT_EQ(pp->zeilen(), beide);
    EXPECT_EQ(regeln.anzahl_regeln(), 2);
    EXPECT_EQ(ed->markiert(), 1);
    EXPECT_EQ(partner->markiert(), 1);
    EXPECT_EQ(p->regel_nr(), 1);
    // The mask shows the stored rule.
    EXPECT_EQ(p->maske(), "x=gross leer= : u=pos");
    EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(58), Txt(58)}));
}

TEST_F(NumRegelEdTest, FalscheEingabeMeldetEinmalUndAendertNichts) {
    RegelBasis b = drei_regeln();
    regeln = b;
    ed->zeig_regeln(&regeln);
    partner->zeig_regeln(&regeln);
    ed->markiere(0);  // the mask shows x=klein y=gross : u=null
    const std::vector<std::string> vorher = zeilen();
    // Presses on the two premise buttons (x goes on to y, then leer; y to
    // leer), the three fields, and the one message shown.
    const struct {
        int drucke_x, drucke_y;
        const char* felder[3];
        const char* maske;  // what the refused mask still shows
        std::vector<std::string> meldung;
    } faelle[] = {
        {0, 0, {"", "", ""}, "x= y= : u=", fehler("kein Fuzzy-Set fuer 'x' angegeben")},
        {2, 1, {"klein", "gross", "null"}, "leer=klein leer=gross : u=null", fehler(Txt(55))},
        {2, 0, {"klein", "gross", "null"}, "leer=klein y=gross : u=null", fehler(Txt(49))},
        // The first wrong position ends the reading: the empty conclusion
        // is not looked at.
        {0, 0, {"riesig", "gross", ""}, "x=riesig y=gross : u=",
         fehler("Fuzzy-Set 'riesig' nicht gefunden")},
        {0, 0, {"klein", "gross", ""}, "x=klein y=gross : u=",
         fehler("kein Fuzzy-Set fuer 'u' angegeben")},
        {0, 0, {"klein", "gross", "NULL"}, "x=klein y=gross : u=NULL",
         fehler("Fuzzy-Set 'NULL' nicht gefunden")},
    };
    meldungen();
    Treiber t;
    for (const auto& f : faelle) {
        // One command: the presses, then "setzen".
        t.dann([&] {
            p->fuelle(0, 0, f.felder[0]);
            p->fuelle(0, 1, f.felder[1]);
            p->fuelle(1, 0, f.felder[2]);
            std::string k;
            for (int i = 0; i < f.drucke_x; ++i) {
                k += p->waehle(0, 0) + " && ";
            }
            for (int i = 0; i < f.drucke_y; ++i) {
                k += p->waehle(0, 1) + " && ";
            }
            return k + p->druecke(2);
        });
        t.dann([&] {
            EXPECT_EQ(p->maske(), f.maske);
            EXPECT_EQ(meldungen(), f.meldung) << f.maske;
            EXPECT_EQ(zeilen(), vorher) << f.maske;
            EXPECT_EQ(pp->zeilen(), vorher);
            EXPECT_EQ(p->regel_nr(), 0);
            EXPECT_EQ(ed->markiert(), 0);
            return p->druecke(3);  // "neu" shows rule 0 again
        });
    }
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(p->maske(), "x=klein y=gross : u=null");
    EXPECT_EQ(regeln.anzahl_regeln(), 3);
    EXPECT_TRUE(*regeln.hol_regel(0) == *b.hol_regel(0));
}

TEST_F(NumRegelEdTest, LoeschtDieGleicheRegelInJederReihenfolge) {
    regeln = drei_regeln();
    ed->zeig_regeln(&regeln);
    partner->zeig_regeln(&regeln);
    meldungen();
    std::string danach;
    Treiber t;
    // y = gross AND x = klein THEN u = null is rule 0 with its premise
    // turned round.
    t.dann([&] { return p->waehle(0, 0); });
    t.dann([&] { return p->waehle(0, 1); });
    t.dann([&] { return p->waehle(0, 1); });
    t.dann([&] { return gui_test::tippe(p->feld(0, 0), "gross"); });
    t.dann([&] { return gui_test::tippe(p->feld(0, 1), "klein"); });
    t.dann([&] { return gui_test::tippe(p->feld(1, 0), "null"); });
    t.dann([&] {
        // Return in the last field stored it as a new rule: the premise
        // terms are the same, the order does not count.
        EXPECT_EQ(regeln.anzahl_regeln(), 3);
        EXPECT_EQ(zeilen()[0], "IF y = gross AND x = klein THEN u = null");
        meldungen();
        return p->druecke(1);
    });
    t.dann([&] {
        EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(57)}));
        EXPECT_EQ(zeilen().size(), 2u);
        EXPECT_EQ(pp->zeilen(), zeilen());
        EXPECT_EQ(p->regel_nr(), -1);
        danach = p->maske();
        return p->druecke(1);  // nothing equal is left
    });
    t.dann([&] {
        EXPECT_EQ(meldungen(), fehler(Txt(56)));
        EXPECT_EQ(p->maske(), danach);
        return gui_test::tippe(p->feld(1, 0), "pos");
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(danach, "y=gross x=klein : u=null");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"IF x = gross THEN u = pos",
                                                  "IF y = mittel AND x = mittel THEN u = neg",
                                                  "IF y = gross AND x = klein THEN u = pos"}));
    meldungen();

    // A mask that differs from a rule in a conclusion set deletes nothing,
    // yet both lists are listed again; "neu" then presets the mask.
    regeln.del_regel(2);
    Treiber nochmal;
    nochmal.dann([&] { return p->druecke(1); });
    nochmal.dann([&] {
        EXPECT_EQ(meldungen(), fehler(Txt(56)));
        EXPECT_EQ(zeilen().size(), 2u);
        EXPECT_EQ(pp->zeilen().size(), 2u);
        return p->druecke(3);
    });
    ASSERT_TRUE(nochmal.fertig()) << nochmal.fehler();
    EXPECT_EQ(p->maske(), "x= y= : u=");
}

TEST_F(NumRegelEdTest, MarkierenFuelltDieMaskeUndErreichtDenPartner) {
    regeln = drei_regeln();
    ed->zeig_regeln(&regeln);
    partner->zeig_regeln(&regeln);
    std::vector<std::string> gezeigt;
    Treiber t;
    t.dann([&] { return p->liste.klick(1, 2); });
    t.dann([&] {
        gezeigt.push_back(p->maske());
        EXPECT_EQ(partner->markiert(), 1);
        EXPECT_EQ(p->regel_nr(), 1);
        return pp->klick(2, 2);
    });
    t.dann([&] {
        gezeigt.push_back(p->maske());
        EXPECT_EQ(ed->markiert(), 2);
        EXPECT_EQ(partner->markiert(), 2);
        EXPECT_EQ(p->regel_nr(), 2);
        return gui_test::tippe(p->feld(0, 0), "klein");
    });
    t.dann([&] {
        gezeigt.push_back(p->maske());
        return p->druecke(3);
    });
    t.dann([&] {
        gezeigt.push_back(p->maske());
        // Same premise, same conclusion variable: rule 2 is replaced where
        // it stands, and both lists mark it.
        return gui_test::tippe(p->feld(1, 0), "pos");
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(gezeigt, (std::vector<std::string>{
                           "x=gross leer= : u=pos", "y=mittel x=mittel : u=neg",
                           "y=klein x=mittel : u=neg", "y=mittel x=mittel : u=neg"}));
    EXPECT_EQ(regeln.anzahl_regeln(), 3);
    EXPECT_EQ(zeilen()[2], "IF y = mittel AND x = mittel THEN u = pos");
    EXPECT_EQ(pp->zeilen(), zeilen());
    EXPECT_EQ(ed->markiert(), 2);
    EXPECT_EQ(partner->markiert(), 2);

    // Marked by call, as the table does: the mask follows, the partner is
    // not called back.
    partner->markiere(1);
    ed->markiere(0);
    EXPECT_EQ(p->maske(), "x=klein y=gross : u=null");
    EXPECT_EQ(partner->markiert(), 1);
    // A position beyond the base presets the mask.
    ed->markiere(9);
    EXPECT_EQ(p->maske(), "x= y= : u=");
}

namespace {

// The first menu in a glyph tree (a mono glyph passes its body's
// components off as its own, so bodies are searched as well).
ivMenu* menue_in(ivGlyph* g) {
    if (g == nullptr) {
        return nullptr;
    }
    if (ivMenu* m = dynamic_cast<ivMenu*>(g)) {
        return m;
    }
    if (ivMonoGlyph* mono = dynamic_cast<ivMonoGlyph*>(g)) {
        return menue_in(mono->body());
    }
    for (ivGlyphIndex i = 0; i < g->count(); ++i) {
        if (ivMenu* m = menue_in(g->component(i))) {
            return m;
        }
    }
    return nullptr;
}

// The rule editor opened over a main window. Its actions do what the main
// window's do: "beenden" copies the result, and either ending hides and
// destroys the window, from inside the menu's action.
class RegelEdTest : public testing::Test {
protected:
    class Ende : public ivAction {
    public:
        Ende(RegelEdTest* t, bool uebernehmen) : t(t), uebernehmen(uebernehmen) {}
        void execute() override {
            ++anzahl;
            if (uebernehmen) {
                t->ergebnis = *t->ed->regelbasis();
            }
            t->schliessen();
        }
        RegelEdTest* t;
        bool uebernehmen;
        int anzahl = 0;
    };

    void SetUp() override {
        vars = satz();
        haupt = gui_test::zeige_fenster(
            ivLayoutKit::instance()->fixed(ivWidgetKit::instance()->label("Velmor"), 300, 100),
            "Velmor");
        ende = new Ende(this, true);
        abbruch = new Ende(this, false);
        ivResource::ref(ende);
        ivResource::ref(abbruch);
    }
    void TearDown() override {
        schliessen();
        ivResource::unref(ende);
        ivResource::unref(abbruch);
        delete haupt;
    }
    void oeffnen(const RegelBasis* regeln) {
        ed = new RegelEd(&vars, regeln, ende, abbruch);
        ed->einblenden(haupt, Txt(74), Txt(76), 420, 40);
        gui_test::abarbeiten();
        num = RegelEdPruefer::num(ed);
        p = new NumRegelEdPruefer(num);
    }
    void schliessen() {
        if (ed != nullptr) {
            ed->ausblenden();
            delete ed;
            ed = nullptr;
            delete p;
            p = nullptr;
        }
    }
    // "fertig" opens its pulldown; then entry 0 ("beenden") or 1
    // ("abbrechen") is chosen.
    void fertig(Treiber& t, int eintrag) {
        t.dann([this] {
            ivMenu* leiste = menue_in(ed->window()->glyph());
            return leiste != nullptr ? gui_test::klick(leiste, 0.5f, 0.5f) : "";
        });
        t.dann([this, eintrag] {
            ivMenu* unter = menue_in(ed->window()->glyph())->item(0)->menu();
            return gui_test::klick(unter, 0.5f, eintrag == 0 ? 0.75f : 0.25f);
        });
    }
    std::vector<std::string> meldungen() {
        std::vector<std::string> m;
        AusgabeFeld* f = RegelEdPruefer::meldungen(num);
        for (long i = 0; i < f->anzahl(); ++i) {
            std::string z = NumRegelEdPruefer::text(f->zeile(i));
            if (!z.empty()) {
                m.push_back(z);
            }
        }
        return m;
    }

    LingVarSatz vars;
    ivApplicationWindow* haupt;
    Ende* ende;
    Ende* abbruch;
    RegelEd* ed = nullptr;
    NumRegelEd* num = nullptr;
    NumRegelEdPruefer* p = nullptr;
    RegelBasis ergebnis;
};

}  // namespace

TEST_F(RegelEdTest, BeendenGibtDieBearbeiteteRegelbasisZurueck) {
    RegelBasis regeln = drei_regeln();
    oeffnen(&regeln);
    EXPECT_EQ(p->liste.zeilen().size(), 3u);
    Treiber t;
    t.dann([&] { return gui_test::tippe(p->feld(0, 0), "mittel"); });
    t.dann([] { return "xdotool type --delay 20 klein && xdotool key Return"; });
    t.dann([] { return "xdotool type --delay 20 pos && xdotool key Return"; });
    t.dann([&] {
        EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(58)}));
        EXPECT_EQ(p->liste.zeilen().back(), "IF x = mittel AND y = klein THEN u = pos");
        EXPECT_EQ(num->markiert(), 3);
        EXPECT_EQ(RegelEdPruefer::tabelle(ed)->markiert(), 3);
        return gui_test::schnappschuss("regel_ed");
    });
    fertig(t, 0);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(ende->anzahl, 1);
    EXPECT_EQ(abbruch->anzahl, 0);
    EXPECT_EQ(ed, nullptr);
    ASSERT_EQ(ergebnis.anzahl_regeln(), 4);
    Regel neu = regel({{"x", "mittel"}, {"y", "klein"}}, {{"u", "pos"}});
    EXPECT_TRUE(*ergebnis.hol_regel(3) == neu);
    // The caller's rules stay as they were until it copies the result.
    EXPECT_EQ(regeln.anzahl_regeln(), 3);
}

TEST_F(RegelEdTest, AbbrechenLaesstDieRegelnDesAufrufers) {
    RegelBasis regeln = drei_regeln();
    oeffnen(&regeln);
    Treiber t;
    t.dann([&] { return p->liste.klick(0, 2); });
    t.dann([&] {
        EXPECT_EQ(RegelEdPruefer::tabelle(ed)->markiert(), 0);
        return p->druecke(1);
    });
    t.dann([&] {
        EXPECT_EQ(ed->regelbasis()->anzahl_regeln(), 2);
        EXPECT_EQ(meldungen(), (std::vector<std::string>{Txt(57)}));
        return std::string("true");
    });
    fertig(t, 1);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(abbruch->anzahl, 1);
    EXPECT_EQ(ende->anzahl, 0);
    EXPECT_EQ(ed, nullptr);
    EXPECT_EQ(regeln.anzahl_regeln(), 3);

    // Without a rule base the editor starts empty.
    oeffnen(nullptr);
    EXPECT_EQ(ed->regelbasis()->anzahl_regeln(), 0);
    EXPECT_TRUE(p->liste.zeilen().empty());
    EXPECT_EQ(p->maske(), "x= y= : u=");
}

TEST_F(RegelEdTest, TabelleUndListeMarkierenEinander) {
    RegelBasis regeln = drei_regeln();
    oeffnen(&regeln);
    GrafRegelEd* tabelle = dynamic_cast<GrafRegelEd*>(RegelEdPruefer::tabelle(ed));
    ASSERT_NE(tabelle, nullptr);
    std::string maske;
    Treiber t;
    // The cell of x = klein and y = gross holds rule 0.
    t.dann([&] { return TabellePruefer::klicke(tabelle->tabelle(), 0, 2); });
    t.dann([&] {
        maske = p->maske();
        EXPECT_EQ(num->markiert(), 0);
        EXPECT_EQ(p->regel_nr(), 0);
        return p->liste.klick(2, 2);
    });
    ASSERT_TRUE(t.fertig()) << t.fehler();
    EXPECT_EQ(maske, "x=klein y=gross : u=null");
    EXPECT_EQ(tabelle->markiert(), 2);
    EXPECT_EQ(num->markiert(), 2);
    EXPECT_EQ(p->maske(), "y=mittel x=mittel : u=neg");
}

// The rule list and the rule editor in real windows, driven by real input.
#include "tests/gui_test.h"
#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"
#include "model/texte.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

struct VlmStrBrowserPruefer {
    explicit VlmStrBrowserPruefer(VlmStrBrowser* b) : b(b) {}
    // A double click on row nr where the list shows it.
    std::string doppelklick(long nr) {
        ivInputHandler* liste = b->_auswahl;
        ivTBScrollBox* zeilen = dynamic_cast<ivTBScrollBox*>(liste->body());
        if (liste->canvas() == nullptr || zeilen == nullptr || !zeilen->shown(nr)) {
            return "";
        }
        ivAllotment y;
        zeilen->allotment(nr, Dimension_Y, y);
        const ivAllocation& a = liste->allocation();
        float fy = ((y.begin() + y.end()) / 2 - a.bottom()) / (a.top() - a.bottom());
        std::string k = gui_test::klick(liste, 0.5f, fy);
        return k.empty() ? k : k + " click 1";
    }
    std::vector<std::string> zeilen() {
        std::vector<std::string> z;
        for (long i = 0; i < b->anzahl(); ++i) {
            const KopierString& s = b->_strings->item_ref(i);
            z.push_back(std::string(s.string(), (size_t)s.length()));
        }
        return z;
    }
    VlmStrBrowser* b;
};

struct RegelTafelPruefer : VlmStrBrowserPruefer {
    explicit RegelTafelPruefer(RegelTafel* t) : VlmStrBrowserPruefer(t->_regel_tafel) {}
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
    t.dann([&] { return pa.doppelklick(1); });
    t.dann([&] {
        a_vorher = a->markiert();
        p_vorher = partner->markiert();
        return pp.doppelklick(2);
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

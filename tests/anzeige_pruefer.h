// What the tests read from the run displays, through the friends the
// display classes name.
#ifndef vlm_tests_anzeige_pruefer_h
#define vlm_tests_anzeige_pruefer_h

#include "tests/gui_test.h"
#include "gui/koosystem.h"
#include "gui/protokoll_anzeige.h"
#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"

#include <string>
#include <vector>

// Takes exactly length() characters of the label text instead of reading up to a terminator.
inline std::string label_text(VlmLabel* l) {
    osString s = l->text();
    return std::string(s.string(), (size_t)s.length());
}

// Where a plot was last drawn.
struct KooPruefer {
    static ivCanvas* canvas(const KooKreuz* k) { return k->_canvas; }
    // Rebuilds the allocation from the stored edges, with the origin at the left or bottom edge
    // and a span of right minus left or top minus bottom. Example: links 10, rechts 110 gives
    // origin 10, span 100.
    static ivAllocation allocation(const KooKreuz* k) {
        ivAllocation a;
        a.allot(Dimension_X, ivAllotment(k->_links, k->_rechts - k->_links, 0));
        a.allot(Dimension_Y, ivAllotment(k->_unten, k->_oben - k->_unten, 0));
        return a;
    }
};

// _werte holds the inputs first, then the outputs, then one error entry. Example: with 2 inputs
// and 1 output, ausgabe(0) is _werte[2] and fehler() is _werte[3].
struct NumWertePruefer {
    explicit NumWertePruefer(NumWerteBrowser* b) : b(b) {}
    std::string eingabe(int i) { return label_text(b->_werte[i].label); }
    std::string ausgabe(int i) { return label_text(b->_werte[b->_anz_eingabe + i].label); }
    std::string fehler() {
        return label_text(b->_werte[b->_anz_eingabe + b->_anz_ausgabe].label);
    }
    NumWerteBrowser* b;
};

struct GrafWertePruefer {
    // The values kept, newest first.
    static std::vector<float> werte(GrafWerteDisplay* d) {
        std::vector<float> w;
        for (int i = 1; i <= d->_breite; ++i) {
            w.push_back(d->_werte[(d->_pos - i + d->_breite) % d->_breite]);
        }
        return w;
    }
    static const KooSystem* plot(GrafWerteDisplay* d) { return d->_grafik; }
    explicit GrafWertePruefer(GrafWerteBrowser* b) : b(b) {}
    std::vector<float> werte() { return werte(b->_var_display); }
    const KooSystem* plot() { return b->_var_display->_grafik; }
    VlmStrBrowser* liste() { return b->_display_tafel; }
    GrafWerteBrowser* b;
};

struct LingVarPruefer {
    explicit LingVarPruefer(LingVarBrowser* b) : b(b) {}
    int gezeigt() { return b->_merk_var_nr; }
    int markiert() { return b->_markiert; }
    const KooSystem* plot() { return b->_grafik; }
    VlmStrBrowser* liste() { return b->_var_tafel; }
    LingVarBrowser* b;
};

struct VlmProtokollPruefer {
    explicit VlmProtokollPruefer(VlmProtokoll* p) : p(p) {}
    LingVarBrowser* vars() { return p->_var_browser; }
    NumWerteBrowser* num() { return p->_num_werte; }
    GrafWerteBrowser* graf() { return p->_graf_werte; }
    RegelBrowser* regeln() { return p->_regel_browser; }
    VlmProtokoll* p;
};

struct RegelTafelPruefer {
    static VlmStrBrowser* liste(RegelTafel* t) { return t->_regel_tafel; }
};

#endif

// Clicks the rows of a string list where it shows them on screen.
#ifndef vlm_tests_strbrowser_pruefer_h
#define vlm_tests_strbrowser_pruefer_h

#include "tests/gui_test.h"
#include "gui/vlmlook.h"

#include <string>
#include <vector>

struct VlmStrBrowserPruefer {
    explicit VlmStrBrowserPruefer(VlmStrBrowser* b) : b(b) {}
    // Clicks on row nr where the list shows it; n clicks make a double one.
    std::string klick(long nr, int n = 1) {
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
        for (int i = 1; i < n && !k.empty(); ++i) {
            k += " click 1";
        }
        return k;
    }
    // The lines the list holds, in order.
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

#endif

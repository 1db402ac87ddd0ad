// The rule displays: the abstract browser and the plain rule list.
//
// The abstract rule display. A browser shows a rule base, marks one rule by
// its position (0 the first, -1 none) and knows one partner: marks made by
// the user go to the partner's markiere, and a browser that changes the
// shared rule base relists itself and then its partner. markiere never calls
// back, so marking does not echo.
#ifndef vlm_regel_tafel_h
#define vlm_regel_tafel_h

#include "gui/toolkit_gui.h"
#include "model/regel.h"

class RegelBrowser {
public:
    RegelBrowser() : _angebunden(nullptr) {}
    // Owners destroy their browsers through this interface.
    virtual ~RegelBrowser() {}

    virtual void zeig_regeln(const RegelBasis*) = 0;
    virtual void markiere(int) = 0;
    virtual int markiert() = 0;
    virtual ivGlyph* glyph() = 0;

    // One-way: two partners are linked by calling it on both.
    void anbinden(RegelBrowser* rb) { _angebunden = rb; }
    RegelBrowser* angebunden() const { return _angebunden; }

private:
    RegelBrowser* _angebunden;  // not owned
};

#endif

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
#include "model/lingvar.h"
#include "model/regel.h"

class VlmStrBrowser;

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

// The plain rule list: one text line per rule, line i showing rule i. The
// list's accept action (a double click on a line) marks the rule here and
// in the partner.
class RegelTafel : public RegelBrowser {
public:
    // The rules come with zeig_regeln; the set only sizes the list.
    RegelTafel(const RegelBasis*, const LingVarSatz* lingvars);
    virtual ~RegelTafel();

    virtual void zeig_regeln(const RegelBasis* regeln);
    virtual void markiere(int nr);
    virtual int markiert();
    // A new frame at every call: a caller takes it once.
    virtual ivGlyph* glyph();

protected:
    void _callback();

private:
    friend struct RegelTafelPruefer;  // the tests read and click its lines

    VlmStrBrowser* _regel_tafel;
};

#endif

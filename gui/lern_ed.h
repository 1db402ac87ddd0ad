// The modal dialog of the rule-learning options. Build one for each
// showing: the toolkit's field editors draw into the window of their first
// showing, which is gone by the second.
#ifndef vlm_lern_ed_h
#define vlm_lern_ed_h

#include "gui/toolkit_gui.h"
#include "runtime/controller.h"

class EingabeFeld;

class LernEd : public ivDialog {
public:
    LernEd(ivStyle* style);
    virtual ~LernEd();

    // Shows def (when given) for window f until "Ende" (1) or a cancel (0).
    unsigned einblenden(ivWindow* f, RgLernStruktur* def);
    RgLernStruktur* lern_struktur();

private:
    friend struct LernEdPruefer;  // the tests press its buttons

    void _init(RgLernStruktur* struktur);
    void _ende();
    void _abbruch();

    RgLernStruktur _neue_strukt;
    ivButton* _prozent_bt;
    ivButton* _dauer_bt;
    ivButton* _fuz_opt_bt;
    EingabeFeld* _prozent_ed;
    EingabeFeld* _dauer_ed;
    EingabeFeld* _min_treffer_ed;
};

#endif

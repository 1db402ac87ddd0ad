// How a run is shown and whether it is written to the protocol file, and
// the modal dialog that edits this choice.
#ifndef vlm_protokoll_ed_h
#define vlm_protokoll_ed_h

#include "gui/toolkit_gui.h"

enum RegelRep { alsTafel = 0, alsTabelle = 1, keineRegeln = 2 };
enum LingVarRep { alsGrafik = 0, keineLinVar = 1 };
enum WerteRep { Numerisch = 0, Grafisch = 1, Garnisch = 2 };

struct ProtokollStruktur {
    ProtokollStruktur();

    int regel_rep;
    int lingvar_rep;
    int werte_rep;
    unsigned mit_prot_datei;
};

class ProtokollEd : public ivDialog {
public:
    ProtokollEd(ivStyle* style, ivAction* ok, ivAction* nook);
    virtual ~ProtokollEd();

    // Shows strukt (when given) for window until "Ende" (1) or a cancel (0).
    unsigned einblenden(ivWindow* window, ProtokollStruktur* strukt);
    ProtokollStruktur* prot_struktur();

    // Every cancel, "Abbruch" or a close through the window manager, runs
    // the cancel action.
    virtual void dismiss(osboolean accept);

private:
    friend struct ProtokollEdPruefer;  // the tests press its buttons

    void _ende();
    void _abbruch();
    void _init(ProtokollStruktur* strukt);

    ProtokollStruktur _neue_strukt;
    ivAction* _ok_cb;
    ivAction* _nook_cb;
    ivButton* _rg_bt1;
    ivButton* _rg_bt2;
    ivButton* _rg_bt3;
    ivButton* _lv_bt1;
    ivButton* _lv_bt2;
    ivButton* _sw_bt1;
    ivButton* _sw_bt2;
    ivButton* _sw_bt3;
    ivButton* _dat_bt;
};

#endif

// The controller window: chooses given or learned rules and whether the
// fuzzy sets are tuned, builds the controller, answers every step of the
// application program with it and shows the run in its displays.
#ifndef vlm_control_ed_h
#define vlm_control_ed_h

#include "gui/toolkit_gui.h"
#include "gui/vlmlook.h"
#include "runtime/controller.h"

class VlmProtokoll;
class Wissensbank;
struct ProtokollStruktur;

class ControllerEd : public VlmDialogFenster {
public:
    // Builds the run displays (which open the protocol file when it is
    // chosen), the message area and the controls. ende_cb runs after "Ende".
    ControllerEd(Wissensbank* wissensbank, ProtokollStruktur* prot_strukt,
                 ivAction* ende_cb);
    // Ends a run still going as Stop does, then detaches the run displays
    // from the knowledge base's controller, which outlives the window.
    ~ControllerEd();

private:
    friend struct ControllerEdPruefer;  // the tests press its buttons

    ControllerEd(const ControllerEd&);
    ControllerEd& operator=(const ControllerEd&);

    void _start();
    void _stop();
    void _ende();
    void _lies_werte();
    void _fehler();
    void _stop_prot();
    void _setz_faktor();
    void _hol_lern_strukt();
    // Ends a count of learning steps, if one runs: the step fields show the
    // counts asked for again.
    void _zaehlen_beenden();

    Wissensbank* _wissensbank;
    int _regeln_lernen;
    int _fuz_optimieren;
    float _lern_faktor;
    unsigned _prot_einfrieren;
    unsigned _aktiv;
    int _merk_anzahl1;
    int _merk_anzahl2;
    long _zaehler;
    RgLernStruktur _lern_strukt;
    VlmProtokoll* _protokoll;
    VlmAusgabe* _ausgabe_feld;
    EingabeFeld* _lernphase1_ed;
    EingabeFeld* _lernphase2_ed;
    EingabeFeld* _lernfaktor_ed;
    ivAction* _ende_cb;
    ivButton* _lern_option_bt;
};

#endif

// The main window: it owns the knowledge base for the whole run, opens the
// editors, the protocol options and the controller window from its buttons,
// loads, saves and clears variable sets and rule bases from its menus,
// starts the application program and quits the program.
#ifndef vlm_vlm_ed_h
#define vlm_vlm_ed_h

#include "gui/toolkit_gui.h"
#include "gui/protokoll_ed.h"

class AnwendungsEd;
class ControllerEd;
class DateiArbeit;
class LingVarEd;
class RegelEd;
class VlmAusgabe;
class Wissensbank;

// One button of the main window and the window it opens.
struct FensterStrukt {
    int bt_text;        // caption's text number; -1 ends a table
    int modus;          // stored into the owner's choice field first
    ivButton* button;
    ivAction* cb;       // run when the button is pressed
    ivAction* ok_cb;    // given to the window: it ended with acceptance
    ivAction* nook_cb;  // given to the window: it was cancelled
    float x_pos, y_pos; // where the window was last closed; -1 never shown
};

class VlmEditor : public ivMonoGlyph {
public:
    VlmEditor();
    virtual ~VlmEditor();

    // Remembers the window, which every editor and dialog is shown for.
    virtual void allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e);
    // Shows the about box on the first input event.
    virtual void pick(ivCanvas* c, const ivAllocation& a, int depth, ivHit& h);

    // The buttons and the endings of the windows they open; of each pair,
    // _auswahl tells which button or window is meant.
    void mach_lv_ed();
    void lv_ed_ende();
    void lv_ed_abbr();
    void mach_rg_ed();
    void rg_ed_ende();
    void rg_ed_abbr();
    void mach_an_ed();
    void an_ed_ende();
    void an_ed_abbr();
    void mach_ct_ed();
    void ct_ed_ende();
    void pt_ed_ende();
    void pt_ed_abbr();

    // Run once the event loop has ended, however it ended: a run still
    // going in the controller window is ended as Stop ends it, and the
    // window is closed with its protocol file.
    void abschliessen();

private:
    friend struct VlmEditorPruefer;  // the tests press its buttons

    VlmEditor(const VlmEditor&);
    VlmEditor& operator=(const VlmEditor&);

    void _init(FensterStrukt* strukt);
    ivAction* _befehl(void (VlmEditor::*befehl)());
    ivGlyph* _button_paar(ivGlyph* a, ivGlyph* b, const char* text);
    void _mach_menue();
    ivGlyph* _menue_glyph();

    void _lv_fenster(unsigned auf, unsigned steuer_var);
    void _rg_fenster(unsigned auf, unsigned steuer_regeln);
    void _an_fenster(unsigned auf);
    void _ct_fenster(unsigned auf);
    void _pt_fenster(unsigned auf);
    void _datei();
    void _prg_ende();

    void _zurueck(int nr);
    void _paar_frei(int nr, unsigned frei);

    int _auswahl;
    int _menue_auswahl;
    int _unter_menue_auswahl;
    Wissensbank* _wissensbank;
    unsigned copyright_angezeigt;
    ivWindow* _vlm_fenster;
    VlmAusgabe* _ausgabe_feld;
    DateiArbeit* _datei_arbeit;
    LingVarEd* _lv_editor;
    RegelEd* _rg_editor;
    ControllerEd* _controll_ed;
    ProtokollEd* _prot_ed;
    AnwendungsEd* _an_editor;
    ProtokollStruktur _protokoll_strukt;
    ivMenu* _menue;

    // This window's copy of the button table: a second main window starts
    // from windows never shown.
    FensterStrukt _strukt[9];
};

// The about box; a press anywhere on it dismisses it.
class Copyright : public ivDialog {
public:
    Copyright(ivStyle* style);
    virtual void press(const ivEvent& e);
};

#endif

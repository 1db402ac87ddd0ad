// Saving and loading variable sets (".lv") and rule bases (".rg") through
// the toolkit's modal file chooser; every outcome is reported in the
// message area given.
#ifndef vlm_datei_dialog_h
#define vlm_datei_dialog_h

#include "gui/toolkit_gui.h"
#include "model/global.h"
#include "model/lingvar.h"
#include "model/regel.h"

class VlmAusgabe;

class DateiArbeit {
public:
    enum Modus { LvSpeichern = 0, LvLaden = 1, RgSpeichern = 2, RgLaden = 3 };

    // The chooser is posted for fenster; ausgabe receives every message.
    DateiArbeit(ivWindow* fenster, VlmAusgabe* ausgabe);

    // Each returns once the chooser is closed, the file written or read
    // and the outcome shown. steuer_* is 1 for the control data, 0 for the
    // error data; it selects the message only. A load replaces the target
    // only when the whole file was read.
    void speichern(unsigned steuer_var, const LingVarSatz* lv);
    void speichern(unsigned steuer_regeln, const RegelBasis* rb);
    void laden(unsigned steuer_var, LingVarSatz* lv);
    void laden(unsigned steuer_regeln, RegelBasis* rb);

private:
    friend struct DateiArbeitPruefer;  // the tests check the name rule

    void _ausfuehren(Modus modus);
    void _callback(ivFileChooser* fchooser, unsigned ok);
    void _schreiben(const KopierString& name);
    void _lesen(const KopierString& name);
    void _melde_erfolg(int steuer_text, int fehler_text);
    KopierString _parse(osString auswahl, osString extension);

    Modus _modus;
    osString _lv_extension;
    osString _rg_extension;
    osString _lv_filter;
    osString _rg_filter;
    const LingVarSatz* _quell_vars;
    LingVarSatz* _ziel_vars;
    const RegelBasis* _quell_regeln;
    RegelBasis* _ziel_regeln;
    unsigned _steuer_daten;
    ivWindow* _basis_fenster;
    VlmAusgabe* _ausgabe_feld;
};

#endif

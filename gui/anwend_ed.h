// The application editor: the name of the program the workbench steers and
// the order of the values it exchanges with it, shown as the flow of values
// from the control values through the program to the measured values.
#ifndef vlm_anwend_ed_h
#define vlm_anwend_ed_h

#include "gui/vlmlook.h"
#include "runtime/anwendung.h"

// The choice buttons of one column, top to bottom; the window's glyph tree
// owns the buttons.
declarePtrList(AButtonListe, AuswahlButton)

class AnwendungsEd : public VlmDialogFenster {
public:
    // Edits a copy of anwendung (a new definition when null) over the
    // control variables lingvarsatz. ok_cb runs after "beenden" has stored
    // a valid definition, nook_cb on "abbrechen"; the caller then reads
    // anwendung() and deletes the window.
    AnwendungsEd(Anwendung* anwendung, const LingVarSatz* lingvarsatz,
                 ivAction* ok_cb, ivAction* nook_cb);
    ~AnwendungsEd();

    Anwendung* anwendung();

private:
    friend struct AnwendungsEdPruefer;  // the tests press its buttons

    void _fertig();
    ivGlyph* _spalte(int typ, AButtonListe* liste);
    unsigned _doppelt(AButtonListe* liste);

    const LingVarSatz* _lingvarsatz;
    Anwendung* _anwendung;
    EingabeFeld* _namens_ed;
    VlmAusgabe* _ausgabefeld;
    AButtonListe* _eingabe_liste;  // "Steuerwerte": the program's inputs
    AButtonListe* _ausgabe_liste;  // "Messwerte": the program's outputs
    ivAction* _ende_cb;
    ivMenu* _menue;
};

#endif

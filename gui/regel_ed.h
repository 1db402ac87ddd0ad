// The rule editor window: a private copy of a rule base and of its variable
// set, edited at once in the textual rule editor and in the rule table,
// which are partners. The textual editor is the rule list above an entry
// mask: a variable chosen and a fuzzy-set name typed for every position of
// the premise and of the conclusion.
#ifndef vlm_regel_ed_h
#define vlm_regel_ed_h

#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"
#include "model/lingvar.h"
#include "model/regel.h"

#include <vector>

// The variable choices of the mask: one cycling button per premise and per
// conclusion position. A side with more than one position offers the
// empty choice first, so a rule may leave out variables of that side.
class SyntaxMaske : public ivMonoGlyph {
public:
    SyntaxMaske(int anz_eingabe, int anz_ausgabe);

    // Appends the choice to every button of the side.
    void zur_auswahl_lingvar(int ausdruck, osString lingvar);
    // The variable chosen at the position: "" for the empty choice or a
    // position the side does not have.
    osString hol_lingvar(int ausdruck, int nr);
    // "" chooses the empty choice; a name not offered changes nothing.
    void setz_lingvar(int ausdruck, int nr, osString name);

private:
    friend struct RegelEdPruefer;  // the tests press its buttons

    std::vector<AuswahlButton*>& _knoepfe(int ausdruck);
    StringList& _namen(int ausdruck);
    int _erste_var(int ausdruck) const;

    int _anz_eingabevar;
    int _anz_ausgabevar;
    KopierString _leer;
    std::vector<AuswahlButton*> _lingvar_pra;
    std::vector<AuswahlButton*> _lingvar_kon;
    // The variable names offered on each side, in choice order after the
    // empty choice: a variable may be called like the empty choice.
    StringList _namen_pra;
    StringList _namen_kon;
};

// The fuzzy-set names of the mask: one entry field per position, premise
// fields first, all in one focus chain. Return in the last field runs the
// set action.
class RegelMaske : public ivInputHandler {
public:
    RegelMaske(int gr_pra, int gr_kon, ivStyle* style, ivAction* setz_cb);

    void setz_fuzzyset(int ausdruck, int nr, osString name);
    // The field's text without surrounding blanks; "" for a position the
    // side does not have.
    osString hol_fuzzyset(int ausdruck, int nr);

private:
    friend struct RegelEdPruefer;  // the tests type into its fields

    EingabeFeld* _feld(int ausdruck, int nr);

    int _anz_praemisse;
    int _anz_konklusion;
    std::vector<EingabeFeld*> _ed_feld;
};

// The textual rule editor: the rule list and the entry mask with
// "loeschen", "setzen" and "neu". Works on a rule base and a variable set
// it does not own.
class NumRegelEd : public RegelTafel {
public:
    NumRegelEd(VlmAusgabe* ausgabe, RegelBasis* regelbasis,
               LingVarSatz* lingvarsatz);
    virtual ~NumRegelEd();

    // Marks the line and fills the mask from rule nr, or presets the mask
    // when there is no such rule.
    virtual void markiere(int nr);
    // Marks the first rule equal to regel here and in the partner.
    void markiere(Regel* regel);
    virtual ivGlyph* glyph();

private:
    friend struct RegelEdPruefer;  // the tests drive its mask

    void _setz_regel_cb();
    void _loesch_regel_cb();
    void _reset_regel_cb();
    unsigned _lies_regel(Regel& regel);
    void _partner_zeig_regeln();

    VlmAusgabe* ausgabe_feld;
    int _regel_nr;
    RegelBasis* _regelbasis;
    LingVarSatz* _lingvarsatz;
    SyntaxMaske* _syntax_maske;
    RegelMaske* _regel_maske;
    VlmKit* _vlm_kit;
    ivGlyph* _glyph;
};

// The rule editor window. It neither closes nor stores anything itself:
// "beenden" and "abbrechen" run the caller's actions, and the caller takes
// the result through regelbasis().
class RegelEd : public VlmDialogFenster {
public:
    RegelEd(const LingVarSatz* lingvarsatz, const RegelBasis* regelbasis,
            ivAction* ende_cb, ivAction* abbruch_cb);
    ~RegelEd();

    RegelBasis* regelbasis();

private:
    friend struct RegelEdPruefer;  // the tests drive the window

    RegelBasis _regelbasis;
    LingVarSatz _lingvarsatz;
    RegelBrowser* _regel_browser1;
    RegelBrowser* _regel_browser2;
};

#endif

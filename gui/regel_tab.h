// The rule table: a grid of labels with header row and column, the rule
// display over two input variables filtered by a mask and an output choice,
// and its editing form with the menu on the marked cell.
#ifndef vlm_regel_tab_h
#define vlm_regel_tab_h

#include "gui/toolkit_gui.h"
#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"
#include "model/lingvar.h"
#include "model/regel.h"

// The four kinds of field of a grid.
enum FeldArt { XLeiste = 0, YLeiste = 1, TabFeld = 2, TabKopf = 3 };

declarePtrList(ZustandListe, ivTelltaleState)

// A grid of one-line text fields with a header row (x bar) and a header
// column (y bar). One field is marked with a border; two actions report the
// pointer entering another field and a button press. A menu can sit at the
// top-left corner and another on the marked cell. The owner fills in the
// texts and decides what moving and pressing mean.
//
// Fields are numbered row by row from the corner, the header row and the
// header column counting as 0: f = r * (spalten + 1) + c.
class Tabelle : public ivInputHandler, public ivObserver {
public:
    Tabelle(int spalten, int zeilen, ivAction* move_callback,
            ivAction* press_callback, ivStyle* style);
    virtual ~Tabelle();

    virtual void move(const ivEvent& e);
    virtual void press(const ivEvent& e);

    // XLeiste uses spalte, YLeiste zeile, TabFeld both (the other coordinate
    // is passed as 0); coordinates outside the grid change nothing.
    void eintragen(FeldArt art, int spalte, int zeile, osString eintrag);
    // Empties every cell; the headers keep their texts.
    void alle_loeschen();
    // The field the pointer was last over, or the one marked last if that
    // came later; the corner when there is none.
    void markiert(FeldArt& art, int& spalte, int& zeile);
    void markiere(FeldArt art, int spalte, int zeile);
    // A menu whose top-left corner lies on the grid's; called once.
    void lingvar_menue(ivMenu* menue);
    // The menu that sits on the marked cell (top-right corners together),
    // hidden while no cell is marked; a second call replaces the first.
    void fuzzyset_menue(ivMenu* menue);

private:
    friend struct TabellePruefer;  // the tests read what the fields show

    ivGlyph* _tab_feld(FeldArt art, VlmLabel* label);
    long _feld_nr(FeldArt art, int spalte, int zeile) const;
    unsigned _im_gitter(FeldArt art, int spalte, int zeile) const;
    void _zeige_zell_menue(FeldArt art, int spalte, int zeile);

    VlmLabel** _x_leiste;
    VlmLabel** _y_leiste;
    VlmLabel** _tabelle;
    ivAction* _move_callback;
    ivAction* _press_callback;
    ivGlyph* _tab_glyph;
    ivPage* _blatt;
    ivWidgetKit* _wkit;
    ivLayoutKit* _lkit;
    float _feld_breite;
    const ivColor* _markierung;
    ZustandListe _liste;
    int _anz_spalten;
    int _anz_zeilen;
    long _markiert;
    long _ausgewaehlt;
    unsigned _mit_fuz_menue;
};

// The mask of a rule table: one term per variable of the set, with a set or
// "" (the rule must not use the variable), and the menu bar that sets it.
class RegelTabMaske {
public:
    RegelTabMaske(const LingVarSatz* lingvarsatz);
    virtual ~RegelTabMaske();

    // Callers copy it before changing anything.
    Regel* maske() const { return _maske; }
    void setz_maske(LingVar* lingvar, int fuzzyset_nr);
    ivGlyph* masken_glyph() { return _glyph; }
    // Runs after every change of the mask through its menus.
    virtual void neue_maske() {}

private:
    void _callback();
    void _mach_menue_balken(int typ, int lingvar_nr);
    ivMenuItem* _mach_menue(ivAction* cb, LingVar* lingvar);
    // The pulldown of mask number nr (inputs from 0, outputs after them),
    // null when the variable has none.
    ivMenu* _menue(int nr) const;

    ivGlyph* _glyph;
    const LingVarSatz* _lingvarsatz;
    Regel* _maske;
    ivMenu* _menue_balken;
    int _lingvar_auswahl;
    int _fuzzyset_auswahl;
    ivAction* _cb;       // the menus' entries run it; they do not keep it
    ivMenu** _menues;    // by mask number
    int _anz_menues;
};

// The rules of a base as a table over two input variables (x the columns,
// y the rows); each cell shows the set that the rule joining the two sets
// concludes for the shown output. Only rules whose terms on every other
// variable are those of the mask are shown. Without a partner it is the
// run display of the rules.
class RegelTabelle : public RegelBrowser, public RegelTabMaske {
public:
    RegelTabelle(const RegelBasis* regeln, const LingVarSatz* lingvars);
    virtual ~RegelTabelle();

    virtual void zeig_regeln(const RegelBasis* regelbasis);
    virtual void markiere(int nr);
    virtual int markiert();
    virtual ivGlyph* glyph() { return _glyph; }
    virtual void neue_maske();

    // Writes one rule into its cell, if it has one.
    void zeig_regel(Regel* regel);
    // The shown output, null when the set has no output.
    LingVar* konklusion();
    // Null when no input variable has a fuzzy set.
    Tabelle* tabelle() { return _tabelle; }
    const LingVarSatz* lingvarsatz() { return _lingvarsatz; }
    // Whether a rule fits the mask: with komplett the axis variables must
    // have exactly the mask's sets too, else any set.
    unsigned maskiere(Regel* regel, unsigned komplett);

private:
    unsigned _hol_tab_koo(Regel* regel, int& spalte, int& zeile);
    void _move_callback();
    void _press_callback();
    void _x_leiste_cb();
    void _y_leiste_cb();
    void _neue_leiste(unsigned dim);
    void _neue_konklusion();
    ivMenu* _mach_menue();

    ivGlyph* _glyph;
    Tabelle* _tabelle;
    int _max_fuzzysets;
    const RegelBasis* _regelbasis;
    const LingVarSatz* _lingvarsatz;
    KopierString _x_leiste;
    KopierString _y_leiste;
    AuswahlButton* _x_leiste_auswahl;
    AuswahlButton* _y_leiste_auswahl;
    int _menue_auswahl;
    ivAction* _x_cb;           // the choosers and the output menu do not
    ivAction* _y_cb;           // keep their actions
    ivAction* _konklusion_cb;
};

// The rule table as an editor: the menu on the marked cell lists the shown
// output's sets and "loeschen"; choosing a set stores the cell's rule,
// "loeschen" deletes it. Results go to the window's message area.
class GrafRegelEd : public RegelTabelle {
public:
    GrafRegelEd(VlmAusgabe* ausgabe, RegelBasis* regeln, LingVarSatz* lingvars);
    virtual ~GrafRegelEd();

    virtual void zeig_regeln(const RegelBasis* regelbasis);
    virtual void markiere(int regel_nr);

private:
    void _callback();
    unsigned _parse_regel(Regel& regel, const LingVarSatz* lingvarsatz);
    ivMenuItem* _mach_menue(LingVar* lingvar);
    void _zell_menue_aktualisieren();

    VlmAusgabe* ausgabe_feld;
    RegelBasis* _regelbasis;
    ivAction* _cb_ptr;
    ivMenu* _menue_balken;
    LingVar* _konklusion;
    int _akt_regel;
    int _menue_auswahl;
};

#endif

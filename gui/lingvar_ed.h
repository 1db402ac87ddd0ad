// The linguistic-variable editor: a window over a private copy of one
// variable set, with a panel for the variables, a panel for the fuzzy sets
// of the current variable and a graph of the current set that takes its
// pieces from the pointer.
#ifndef vlm_lingvar_ed_h
#define vlm_lingvar_ed_h

#include "gui/koosystem.h"
#include "gui/vlmlook.h"
#include "model/lingvar.h"

// A plot of one fuzzy set over its variable's range: the pieces, the ends
// of one marked piece and a rubber-band line.
class FuzzySetGrafik : public KooSystem {
public:
    FuzzySetGrafik(float v_x, float b_x, float v_y, float b_y);

    // The set to draw (not owned; null draws none); the caller redraws.
    void setz_fuzzyset(FuzzySet* fs);
    // Marks the piece at position nr, -1 for none, and redraws.
    void markiere_linie(int nr);
    void gummiband(unsigned ein, float x1, float y1, float x2, float y2);
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;

    int markiert() const { return _markiert; }

private:
    void _zeichne_fkt() const;

    int _markiert;
    FuzzySet* _fuzzyset;
    unsigned _gummi_anzeigen;
    float _merk_x1;
    float _merk_x2;
    float _merk_y1;
    float _merk_y2;
};

// What the pointer input over the graph reports.
enum GrafikAktion { NeueKoo = 0, LinkeTaste = 1, MittelTaste = 2, RechteTaste = 3 };

// The pointer input over the graph: motion and presses become value
// coordinates, the two points of a line and a select mode; every event is
// reported to one action, which reads the state through the accessors.
class GrafFktEd : public ivInputHandler {
public:
    GrafFktEd(ivStyle* style, FuzzySetGrafik* grafik, ivAction* callback);
    virtual ~GrafFktEd();

    virtual void move(const ivEvent& e);
    virtual void press(const ivEvent& e);

    GrafikAktion aktion() const { return _aktion; }
    // The point that motion sets and the next press completes: 1 or 2.
    int punkt() const { return _punkt; }
    void koordinaten(int pkt, float& x, float& y) const;
    float x_auswahl() const { return _x_auswahl; }
    unsigned auswahl_mod() const { return _auswahl; }

private:
    void _melde(GrafikAktion aktion);
    void _wert(const ivEvent& e, float& x, float& y) const;

    FuzzySetGrafik* _grafik;
    GrafikAktion _aktion;
    ivAction* _callback;
    int _punkt;
    float _pkt1_x;
    float _pkt2_x;
    float _pkt1_y;
    float _pkt2_y;
    unsigned _auswahl;
    float _x_auswahl;
};

// The panel of the variables of one set: the list of names and the fields
// of the current variable's name, range and type. It edits a working copy
// of one variable beside the window's copy of the set; the fuzzy-set panel
// extends its four virtual operations.
class LingVarAuswahl {
public:
    LingVarAuswahl(VlmAusgabe* ausgabe, LingVarSatz* lingvar_satz,
                   unsigned steuer_var);

    // Stores the working copy in the set.
    virtual void setz_lingvar();
    // Loads a copy of neuer, or an empty variable when null.
    virtual void aktua_auswahl(LingVar* neuer);
    virtual unsigned neuer_bereich(float von, float bis);
    virtual unsigned neuer_typ(int typ);
    virtual ~LingVarAuswahl();

    // Only output variables of the control set are restricted: to sets of
    // at most one piece.
    unsigned typ_erlaubt(int typ, FuzzySet* fuzzyset, unsigned steuer_var);
    LingVar* lingvar() { return &_lva_lingvar; }
    unsigned steuer_var() const { return _steuer_var; }
    // The working copy holds something unsaved.
    void geaendert() { _gesichert = 0; }
    ivGlyph* lingvar_glyph() { return _glyph; }

private:
    friend struct LingVarEdPruefer;  // the tests reach the widgets

    void _init_var_tafel();
    void _aktua_var();
    void _lingvar_auswahl();
    void _neuer_name();
    void _loesch_var();
    void _reset();
    void _zeig_bereich();

    LingVarSatz* _lingvar_satz;
    LingVar _lva_lingvar;
    KopierString _merk_name;
    unsigned _gesichert;
    unsigned _steuer_var;
    VlmStrBrowser* _var_tafel;
    AuswahlButton* _typ_auswahl;
    EingabeFeld* _namens_ed;
    EingabeFeld* _min_ed;
    EingabeFeld* _max_ed;
    VlmAusgabe* _ausgabe_feld;
    ivGlyph* _glyph;
    ivWidgetKit* _kit;
    VlmKit* _vlm_kit;
};

// The panel of the fuzzy sets of the current variable, built on the
// variable panel: the list of sets, the name, a line entry of two points,
// the width limits (control variables only) and the graph with its pointer
// input. It edits a working copy of one set and stores it into the working
// copy of the variable.
class FuzzySetAuswahl : public LingVarAuswahl {
public:
    FuzzySetAuswahl(VlmAusgabe* ausgabe, LingVarSatz* lingvars,
                    unsigned steuer_var);
    virtual ~FuzzySetAuswahl();

    // Stores the current set, then the variable.
    virtual void setz_lingvar();
    virtual void aktua_auswahl(LingVar* neu_lingvar);
    virtual unsigned neuer_bereich(float von, float bis);
    virtual unsigned neuer_typ(int typ);

    ivGlyph* fuzzyset_glyph() { return _glyph; }
    // The graph wrapped in its pointer input.
    ivGlyph* grafik_glyph() { return _grafik_ed; }

private:
    friend struct LingVarEdPruefer;

    void _init_fuz_tafel();
    void _fuz_auswahl();
    void _neues_fuzzyset(osString name, unsigned sichern);
    void _neuer_name();
    void _setz_fuzzyset();
    unsigned _bereit();
    void _setz_intervall_cb();
    void _setz_intervall(unsigned extend);
    void _grafik_cb();
    void _aktua_koo();
    void _elastizitaet();
    void _loeschen_cb();
    void _reset_cb();

    FuzzySet _fuzzyset;
    KopierString _merk_name;
    unsigned _gesichert;
    FuzzySetGrafik* _grafik;
    GrafFktEd* _grafik_ed;
    VlmStrBrowser* _fuz_tafel;
    EingabeFeld* _namens_ed;
    EingabeFeld* _x1_ed;
    EingabeFeld* _y1_ed;
    EingabeFeld* _x2_ed;
    EingabeFeld* _y2_ed;
    EingabeFeld* _dehn_ed;
    EingabeFeld* _schr_ed;
    VlmAusgabe* _ausgabe_feld;
    int _akt_linie;
    ivGlyph* _glyph;
    ivWidgetKit* _kit;
    VlmKit* _vlm_kit;
};

// The editor window of one variable set. It works on a private copy; the
// caller's end action reads the result through lingvar(), copies it and
// destroys the window; the cancel action just destroys it.
class LingVarEd : public VlmDialogFenster {
public:
    // steuer_var is 1 for the control set, 0 for the error set.
    LingVarEd(const LingVarSatz* lingvarsatz, unsigned steuer_var,
              ivAction* ende_cb, ivAction* abbruch_cb);
    ~LingVarEd();

    // Stores the current fuzzy set and variable, then hands out the copy.
    LingVarSatz* lingvar();

private:
    friend struct LingVarEdPruefer;

    void _ende();

    ivAction* _ende_cb;
    LingVarSatz _lingvarsatz;
    FuzzySetAuswahl* _fuz_editor;
    VlmAusgabe* _ausgabe_feld;
};

#endif

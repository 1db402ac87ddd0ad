// The run displays of the controller window: the strongest rule, the fuzzy
// sets of one chosen variable as the controller tunes them, and the step's
// values as numbers or as a plot of the last steps; together they are the
// protocol the controllers report to, which also feeds the protocol file.
#ifndef vlm_protokoll_anzeige_h
#define vlm_protokoll_anzeige_h

#include "gui/toolkit_gui.h"
#include "runtime/protokoll.h"

class DateiProtokoll;
class KooSystem;
class RegelBrowser;
class VlmLabel;
class VlmStrBrowser;
class Wissensbank;
struct ProtokollStruktur;

// Has the run displays drawn at most at the screen's rate. Every step
// marks what it changed; a timer then has the displays show the latest
// step, one frame after the frame before, so that the toolkit repairs once
// what many steps changed. Whatever was marked is always shown: a mark
// starts the timer if none runs, also for the last step of a run.
class AnzeigeTakt : public IOHandler {
public:
    // zeigen (referenced) shows what was marked.
    explicit AnzeigeTakt(ivAction* zeigen);
    virtual ~AnzeigeTakt();

    void vormerken();
    // Shows what is marked at once, without waiting for the frame.
    void jetzt();
    virtual void timerExpired(long sec, long usec);

    // The shortest time between two frames, in microseconds.
    static constexpr long bild_abstand = 1000000 / 60;

private:
    AnzeigeTakt(const AnzeigeTakt&);
    AnzeigeTakt& operator=(const AnzeigeTakt&);

    void _zeigen();

    ivAction* _zeigen_cb;
    unsigned _vorgemerkt;  // the timer runs
    long long _zuletzt;    // when the displays were shown last, in microseconds
};

// A display of the values of one step, indexed by input and output number.
// The values of every step go in as they come; aktualisiere shows the
// latest.
class WerteBrowser {
public:
    virtual ivGlyph* glyph() = 0;
    virtual void eingabe_var(int var_nr, float wert) = 0;
    virtual void ausgabe_var(int var_nr, float wert) = 0;
    virtual void fehler_var(float fehler) = 0;
    virtual void aktualisiere() = 0;

protected:
    // Owners delete a display through its own class.
    ~WerteBrowser() {}
};

// A line of the last values, the newest at x = 0.
class GrafWerteDisplay : public ivMonoGlyph {
public:
    GrafWerteDisplay(int breite);
    virtual ~GrafWerteDisplay();

    // Keeps wert as the newest value; aktualisiere redraws the line.
    void merke(float wert);
    void aktualisiere();
    void loeschen();
    void neue_skala(unsigned dim, float von, float bis);
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;

private:
    friend struct GrafWertePruefer;  // the tests read the ring and the scale

    GrafWerteDisplay(const GrafWerteDisplay&);
    GrafWerteDisplay& operator=(const GrafWerteDisplay&);

    KooSystem* _grafik;
    float* _werte;  // ring buffer of _breite values
    int _breite;
    int _pos;       // where the next value goes
};

// Plots one chosen value (an input, an output or the error) over the last
// 20 steps.
class GrafWerteBrowser final : public WerteBrowser {
public:
    GrafWerteBrowser(const LingVarSatz* steuer_var);
    ~GrafWerteBrowser();

    virtual ivGlyph* glyph() { return _glyph; }
    virtual void eingabe_var(int var_nr, float wert);
    virtual void ausgabe_var(int var_nr, float wert);
    virtual void fehler_var(float fehler);
    virtual void aktualisiere();

private:
    friend struct GrafWertePruefer;

    GrafWerteBrowser(const GrafWerteBrowser&);
    GrafWerteBrowser& operator=(const GrafWerteBrowser&);

    void _init(const LingVarSatz* steuer_var);
    void _neuer_wert();

    const LingVarSatz* _steuer_var;  // not owned
    GrafWerteDisplay* _var_display;
    VlmStrBrowser* _display_tafel;
    int _display_var;        // chosen entry: inputs, outputs, then "fehler"
    int _anz_display_var;
    int _ausgabevar_offset;  // entry of the first output
    unsigned _neu;           // values came since the plot was redrawn
    ivGlyph* _glyph;
};

// Shows every value of the step as a number.
class NumWerteBrowser : public WerteBrowser {
public:
    NumWerteBrowser(const LingVarSatz* steuer_var);
    virtual ~NumWerteBrowser();

    virtual ivGlyph* glyph() { return _glyph; }
    virtual void eingabe_var(int var_nr, float wert);
    virtual void ausgabe_var(int var_nr, float wert);
    virtual void fehler_var(float fehler);
    virtual void aktualisiere();

private:
    friend struct NumWertePruefer;  // the tests read the labels

    NumWerteBrowser(const NumWerteBrowser&);
    NumWerteBrowser& operator=(const NumWerteBrowser&);

    // A value label with the value it is to show next.
    struct Wert {
        VlmLabel* label;  // in the glyph tree
        float wert;
        unsigned neu;     // wert is not shown yet
    };
    void _merke(Wert& w, float wert);

    Wert* _werte;  // owned: the inputs, the outputs, then the error
    int _anz_eingabe;
    int _anz_ausgabe;
    ivGlyph* _glyph;
    char _buffer[50];
};

// The fuzzy sets of one chosen variable, with the set that the strongest
// rule uses marked.
class LingVarBrowser : public ivMonoGlyph {
public:
    LingVarBrowser();
    virtual ~LingVarBrowser();

    // The set to show; it is not owned and must outlive the display. Null
    // (its controller is going) leaves nothing to draw until the next set.
    void init(const LingVarSatz* lingvars);
    void zeig_var(int nr);
    void zeig_fuz(Regel* regel);
    void init_var_tafel();
    void aktualisiere();
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;

private:
    friend struct LingVarPruefer;  // the tests read what is shown

    LingVarBrowser(const LingVarBrowser&);
    LingVarBrowser& operator=(const LingVarBrowser&);

    void _var_auswahl();
    void _zeichne_fuzzysets() const;

    const LingVarSatz* _lingvarsatz;
    VlmStrBrowser* _var_tafel;
    KooSystem* _grafik;
    int _merk_var_nr;  // overall index of the variable shown, -1 for none
    int _markiert;     // index of its marked set, -1 for none
};

// The protocol of a controller window: it drives the displays chosen in the
// protocol options and writes every step to the protocol file, if chosen.
class VlmProtokoll : public Protokoll, public ivMonoGlyph {
public:
    VlmProtokoll(Wissensbank* wissensbank, ProtokollStruktur* prot_strukt);
    virtual ~VlmProtokoll();

    virtual void init(const LingVarSatz* lingvarsatz);
    virtual void init(const RegelBasis* regeln);
    virtual void aktua_lingvarsatz();
    virtual void zeig_regel(int regel_nr);
    virtual void zeig_eingabe_var(int var_nr, float wert);
    virtual void zeig_ausgabe_var(int var_nr, float wert);
    virtual void zeig_fehler(float fehler);
    virtual void fehlschlag();

    // Freezes (1) or thaws (0) the displays; the file keeps every step.
    void stop(unsigned gestoppt);
    void datei_start(float lern_faktor, const LingVarSatz* lingvars);
    void datei_ende(long anz_schritte, const LingVarSatz* lingvars);

private:
    friend struct VlmProtokollPruefer;  // the tests reach the displays

    VlmProtokoll(const VlmProtokoll&);
    VlmProtokoll& operator=(const VlmProtokoll&);

    // Shows the latest step in every display that it changed.
    void _zeigen();

    unsigned _gestoppt;
    Wissensbank* _wissensbank;       // not owned
    RegelBrowser* _regel_browser;    // owned
    LingVarBrowser* _var_browser;    // in the glyph tree
    WerteBrowser* _werte_browser;    // owned, deleted as _num_werte or _graf_werte
    NumWerteBrowser* _num_werte;
    GrafWerteBrowser* _graf_werte;
    DateiProtokoll* _prot_datei;     // owned
    AnzeigeTakt* _takt;              // owned
    int _regel_nr;                   // strongest rule not shown yet, -1 for none
    unsigned _sets_neu;              // fuzzy sets or their mark not redrawn yet
};

#endif

// The controller family: the fuzzy inference network, the fuzzy-set tuning
// controller and the rule-learning controller.
//
// Input i is the i-th input variable (type 0) of the control set, output k
// the k-th output variable (type 1); measured values are indexed by input,
// control values by output.
#ifndef vlm_controller_h
#define vlm_controller_h

#include "model/lingvar.h"
#include "model/regel.h"

#include <memory>
#include <vector>

class Protokoll;

// The name of the error variable, the output of the error set whose value
// is the error of a step.
const char* const fehler_var_name = "fehler";

// The largest network that is built: a variable set whose complete network
// (all combinations of sets) would have more nodes is refused.
const long max_anz_knoten = 1L << 20;

// The number of nodes of the complete network over lingvarsatz, or -1 when
// it would exceed max_anz_knoten (never overflows).
long anz_kombinationen(const LingVarSatz* lingvarsatz);

// The membership degrees of the last measured values, one row per input
// and one entry per fuzzy set of that input.
class EingabeSchicht {
public:
    EingabeSchicht(LingVarSatz* lingvarsatz);
    ~EingabeSchicht();

    void messwerte(float* werte);
    float fuzzy_messwert(int var, int fuz) const { return _var_array[var][fuz]; }

private:
    EingabeSchicht(const EingabeSchicht&);
    EingabeSchicht& operator=(const EingabeSchicht&);

    float** _var_array;
    int _anzahl_var;
    LingVarSatz* _lingvarsatz;
};

class VarVerzeichnis;

// One rule of the network: its premise and conclusion as set indexes
// (-1: the variable is not named), and what it did in the last step.
class RegelKnoten {
public:
    // A node's premise indexes, conclusion indexes and per-output values
    // stand in one row of anz_felder of these. A node built with a row of
    // null makes its own; a network gives its nodes rows of one block, so
    // that a million nodes are not a million allocations.
    union Feld {
        int index;
        float wert;
    };
    static int anz_felder(int anz_ein, int anz_aus) { return anz_ein + 2 * anz_aus; }

    RegelKnoten(Regel* regel, LingVarSatz* lingvarsatz);
    // The same with the variables looked up in verzeichnis.
    RegelKnoten(Regel* regel, const VarVerzeichnis& verzeichnis, Feld* zeile);
    // Combination number nr: mixed radix over all inputs, then all outputs,
    // input 0 the least significant digit.
    RegelKnoten(int nr, LingVarSatz* lingvarsatz, Feld* zeile = 0);
    RegelKnoten(RegelKnoten&& knoten) noexcept;
    ~RegelKnoten();

    int pra(int nr) const { return _felder[nr].index; }
    int kon(int nr) const { return _felder[_gr_pra + nr].index; }
    float treffer_grad() const { return _treffer_grad; }
    void treffer_grad(float grad) { _treffer_grad = grad; }
    float steuer_wert(int nr) const { return _felder[_gr_pra + _gr_kon + nr].wert; }
    void steuer_wert(int nr, float wert) { _felder[_gr_pra + _gr_kon + nr].wert = wert; }
    // 1 if every per-output value is >= 0 and the first > 0, -1 if every
    // value is <= 0 and the first <= 0, 0 for mixed signs.
    int sgn_steuer_werte() const;
    void mach_regel(LingVarSatz* lingvarsatz, RegelBasis* regelbasis) const;

    int& zaehler1() { return _zaehler1; }
    int& zaehler2() { return _zaehler2; }
    float& fehler() { return _fehler; }

private:
    RegelKnoten(const RegelKnoten&);
    RegelKnoten& operator=(const RegelKnoten&);
    void _anlegen(int anz_ein, int anz_aus, Feld* zeile);
    int& _index(int pos) { return _felder[pos].index; }

    std::unique_ptr<Feld[]> _eigene_zeile;  // null in a network
    Feld* _felder;
    int _gr_pra;
    int _gr_kon;
    float _treffer_grad;
    float _fehler;
    int _zaehler1;
    int _zaehler2;
};

// Fuzzy inference over a rule base (or, without one, over all combinations
// of sets) on the controller's own copy of the variable set.
class FuzController {
public:
    FuzController(const LingVarSatz* lingvarsatz, const RegelBasis* regelbasis);
    virtual ~FuzController();

    // One step; the result, one value per output, is owned by the
    // controller and valid until the next step.
    virtual float* berechne_steuerwerte(float* eingaben);
    virtual void reset();
    virtual void lern_faktor(float faktor);
    virtual void protokoll(Protokoll* protokoll);

    // The owned copy with its current, possibly tuned, fuzzy sets.
    LingVarSatz* lingvarsatz() const { return _lingvarsatz; }

protected:
    virtual float _t_norm(float a, float b);
    virtual float _defuz(float wert, FuzzySet* fuzzyset, float& gewicht);
    virtual void _init_regelbasis(const RegelBasis* regelbasis);

    // The inference step; with zufall a node with positive activation fires
    // only when a draw of rnd() is at most grenze.
    float* _inferenz(float* eingaben, unsigned zufall, float grenze);
    FuzzySet* _fuzzyset(int typ, int var, int fuz) const;

    RegelKnoten** _regeln;
    int _anz_eingabe_var;
    int _anz_ausgabe_var;
    int _anz_regeln;
    int _merk_anz_regeln;
    LingVarSatz* _lingvarsatz;
    EingabeSchicht* _eingabe;
    float* _ausgabe;
    float* _treffer_summe;

private:
    FuzController(const FuzController&);
    FuzController& operator=(const FuzController&);

    LingVar** _vars[2];  // inputs and outputs of the copy, looked up once
    // The nodes side by side, which _regeln points into, and their rows:
    // building and dropping a large network touches two blocks, not one
    // or two per node.
    std::vector<RegelKnoten> _knoten;
    std::vector<RegelKnoten::Feld> _zeilen;
};

// Inference plus the tuning of the fuzzy sets by the error that an error
// controller derives from the measured values, reported to a protocol.
class NeuroFuzController : public FuzController {
public:
    NeuroFuzController(const LingVarSatz* steuer_vars, const LingVarSatz* fehler_vars,
                       const RegelBasis* steuer_regeln,
                       const RegelBasis* fehler_regeln);
    virtual ~NeuroFuzController();

    virtual float* berechne_steuerwerte(float* eingaben);
    // The process failed a trial: the next step is a first step.
    virtual void reset();
    virtual void lern_faktor(float faktor);
    virtual void protokoll(Protokoll* protokoll);

protected:
    virtual void _init_regelbasis(const RegelBasis* regelbasis);

    float _fehler(float* eingaben);
    void _optimieren(float system_fehler);
    void _protokollieren(float* eingaben, float* ausgaben, float fehler);

    FuzController* _fehler_ctrl;
    int _fehler_nr;  // output number of "fehler" in the error set
    Protokoll* _protokoll;
    float _lern_faktor;
    unsigned _erster_durchlauf;
};

// The options of rule learning; the controller keeps its own copy.
class RgLernStruktur {
public:
    RgLernStruktur();

    int schritte_phase1;
    int schritte_phase2;
    unsigned nach_prozent;    // delete nodes unused in too many steps in total
    int prozent;
    unsigned nach_dauer;      // delete nodes unused in too many steps in a row
    int dauer;
    float min_treffergrad;    // activation up to this counts as not used
    unsigned fuz_trainieren;  // tune the fuzzy sets during phase 2
};

// Learns the control rule base from the complete network in two phases
// (pruning, then random firing with the error charged to the nodes that
// fired), writes it into steuer_regeln and then works as the tuning
// controller on the learned rules. When pruning leaves no node, nothing
// is learned: steuer_regeln keep their rules, and the controller works on
// them.
class RgLrnNeuroFuzCtrl : public NeuroFuzController {
public:
    RgLrnNeuroFuzCtrl(const LingVarSatz* steuer_var, const LingVarSatz* fehler_var,
                      const RegelBasis* fehler_regeln, RegelBasis* steuer_regeln,
                      RgLernStruktur* lern_strukt);
    virtual ~RgLrnNeuroFuzCtrl();

    virtual float* berechne_steuerwerte(float* eingaben);
    virtual void protokoll(Protokoll* protokoll);

    // Learning has ended without a rule.
    unsigned ohne_ergebnis() const { return _ohne_ergebnis; }

private:
    void _regeln_lern_phase1(float system_fehler);
    void _regeln_lern_phase2(float fehler);
    unsigned _regel_unsinnig(int rg_nr, float system_fehler);
    float* _rnd_steuerwerte(float* eingaben);
    void _loesch_regel(int nr);
    void _erzeuge_regelbasis(RegelBasis* regelbasis);
    unsigned _besser(int rg_nr1, int rg_nr2);

    RgLernStruktur _lern_strukt;
    RegelBasis* _regelbasis;
    float _rnd_grenze;
    unsigned _ohne_ergebnis;
};

#endif

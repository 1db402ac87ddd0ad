// The knowledge base of a program run: the control and error variables and
// rules, the application and the current controller, and the checks a run
// needs.
#ifndef vlm_wissensbank_h
#define vlm_wissensbank_h

#include "model/lingvar.h"
#include "model/regel.h"

class Anwendung;
class FuzController;

class Wissensbank {
public:
    Wissensbank();
    ~Wissensbank();

    const LingVarSatz* steuer_var() const { return &_steuer_var; }
    const LingVarSatz* fehler_var() const { return &_fehler_var; }
    const RegelBasis* steuer_regeln() const { return &_steuer_regeln; }
    const RegelBasis* fehler_regeln() const { return &_fehler_regeln; }

    // Copies; the arguments stay the caller's.
    void steuer_var(const LingVarSatz* lvs);
    void fehler_var(const LingVarSatz* lvs);
    void steuer_regeln(const RegelBasis* rb);
    void fehler_regeln(const RegelBasis* rb);

    LingVarSatz* steuer_var_ref() { return &_steuer_var; }
    LingVarSatz* fehler_var_ref() { return &_fehler_var; }
    RegelBasis* steuer_regeln_ref() { return &_steuer_regeln; }
    RegelBasis* fehler_regeln_ref() { return &_fehler_regeln; }

    Anwendung* anwendung() { return _anwendung; }
    void anwendung(const Anwendung* a);
    FuzController* controller() { return _controller; }
    // Deletes the current controller and owns the new one.
    void controller(FuzController* controller);

    LingVarSatz* mach_fehler_var();

    // Each check reports its first failure to ausgabe_feld (if not null)
    // and returns 0; 1 when it passes.
    unsigned steuer_var_ok(Ausgabe* ausgabe_feld);
    unsigned fehler_var_ok(Ausgabe* ausgabe_feld);
    unsigned anwendung_ok(Ausgabe* ausgabe_feld);
    unsigned steuer_regeln_ok(Ausgabe* ausgabe_feld);
    unsigned fehler_regeln_ok(Ausgabe* ausgabe_feld);
    // Everything a run needs; with neuronal also the error side and the
    // shapes of the control sets, and the error variables are put into the
    // order of the control inputs.
    unsigned konsistent(unsigned neuronal, Ausgabe* ausgabe_feld);

private:
    Wissensbank(const Wissensbank&);
    Wissensbank& operator=(const Wissensbank&);

    unsigned _teste_lingvarsatz(const LingVarSatz* lingvarsatz,
                                const char* offset_str, Ausgabe* ausgabe_feld);
    unsigned _kompatibel(const LingVarSatz* lv_satz, const RegelBasis* rg_basis);
    unsigned _formen_ok(Ausgabe* ausgabe_feld);
    void _ordne_fehler_var();

    LingVarSatz _steuer_var;
    LingVarSatz _fehler_var;
    RegelBasis _steuer_regeln;
    RegelBasis _fehler_regeln;
    Anwendung* _anwendung;
    FuzController* _controller;
};

#endif

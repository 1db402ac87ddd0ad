// The run-protocol interface that the controllers report through, and the
// writer of the protocol file.
#ifndef vlm_protokoll_h
#define vlm_protokoll_h

#include "model/lingvar.h"
#include "model/regel.h"

#include <iosfwd>

class ivStyle;

// What a running controller reports. The calls of one reported step come
// in a fixed order: every input value, every control value, the error, the
// strongest rule (if one fired), then aktua_lingvarsatz.
class Protokoll {
public:
    Protokoll() {}
    // The set the controller tunes in place; null just before it is freed.
    virtual void init(const LingVarSatz* lingvarsatz) = 0;
    // The rules the nodes stand for, in node order; null while none exist.
    virtual void init(const RegelBasis* regelbasis) = 0;
    virtual void aktua_lingvarsatz() = 0;
    virtual void zeig_regel(int regel_nr) = 0;
    virtual void zeig_eingabe_var(int var_nr, float wert) = 0;
    virtual void zeig_ausgabe_var(int var_nr, float wert) = 0;
    virtual void zeig_fehler(float fehler) = 0;
    virtual void fehlschlag() = 0;
};

// Writes the runs of one controller window into the protocol file: a
// header per start, a line per step, failure notes and a footer per stop.
class DateiProtokoll {
public:
    // Opens (creates or empties) the file named by the attribute "protocol"
    // of stil, the widget kit's style; "nicht_gefunden" without it. A file
    // that cannot be opened is reported on stderr and nothing is written.
    DateiProtokoll(const LingVarSatz* lingvars, const ivStyle* stil);
    ~DateiProtokoll();

    void start(float lern_faktor, const LingVarSatz* lingvars);
    void messwert(int var_nr, float mess);
    void steuerwert(int var_nr, float steuer);
    void fehlerwert(float fehler);
    void fehlschlag();
    void ende(long schritte, const LingVarSatz* lingvars);

private:
    DateiProtokoll(const DateiProtokoll&);
    DateiProtokoll& operator=(const DateiProtokoll&);

    void _schreib_lingvarsatz(const LingVarSatz* lingvars);
    const LingVarSatz* _satz(const LingVarSatz* lingvars) const;
    void _pruefe();

    std::ofstream* _datei;
    const LingVarSatz* _lingvarsatz;
    KopierString _name;
    unsigned _fehler_gemeldet;
};

#endif

// The application: the external program the workbench steers, the order
// of its measured and control values, and, once started, the child process
// linked to the workbench by a local socket pair.
#ifndef vlm_anwendung_h
#define vlm_anwendung_h

#include "model/lingvar.h"

#include <string>
#include <vector>

class Anwendung;
class ivAction;

// The read handler on the toolkit's dispatcher.
class Anwendung_IOCallback : public IOHandler {
public:
    Anwendung_IOCallback(Anwendung* anwendung);
    virtual int inputReady(int fd);

private:
    Anwendung* _anwendung;
};

class Anwendung {
public:
    Anwendung(const LingVarSatz* satz);
    Anwendung(const Anwendung& a);
    ~Anwendung();
    Anwendung& operator=(const Anwendung& a);

    void name(osString name) { _name = name; }
    osString name() const { return _name; }

    void var(int typ, osString name);
    osString var(int typ, int nr) const;
    void loesch_var(int typ);
    int anzahl(int typ) const;

    // 1 when both orders name every variable of their type exactly once,
    // each of that type, and the value maps fit the set as it is now.
    unsigned definiert() const;

    void starten(Ausgabe* ausgabe_feld);
    unsigned aktiv();

    void link(ivAction* ok_cb, ivAction* nook_cb);
    void unlink();

    float* messwerte() { return _mess_werte; }
    void steuerwerte(float* steuer_array);

private:
    friend class Anwendung_IOCallback;

    void _init();
    int _lies_eingaben(int fd);

    // What the buffered input holds next.
    enum Schritt { Unvollstaendig, Ende, Neustart, Werte, Unlesbar };
    Schritt _zerlege(size_t& verbraucht);
    void _empfange();
    void _senden();
    void _schliessen();
    void _freigeben();
    unsigned _passt() const;

    const LingVarSatz* _lingvarsatz;
    ivAction* _ok_callback;
    ivAction* _nook_callback;
    KopierString _name;
    StringList* _eingabe_var;
    StringList* _ausgabe_var;
    float* _mess_werte;
    float* _eingabe_werte;
    int* _eingabe_folge;
    int* _ausgabe_folge;
    int _anz_eingabe;   // sizes of the three arrays
    int _anz_ausgabe;
    int _merk_pid;
    int _kanal[2];

    // Bytes received but not yet taken as a step, and control values the
    // socket has not yet taken: the event loop never waits for the child.
    std::string _eingang;
    std::string _ausgang;
    unsigned _eingang_ende;        // the child closed its end
    unsigned _ausgang_zu;          // the child no longer reads
    unsigned long _verbindung;     // counts opened and closed links
    std::vector<float> _werte;     // the values of the step being read
    // Callbacks replaced by link; released only when none of them can be
    // running.
    std::vector<ivAction*> _freizugeben;
    Anwendung_IOCallback _leser;
};

#endif

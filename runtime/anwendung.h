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

// The link's input, output and wake-up on the toolkit's dispatcher.
class Anwendung_IOCallback : public IOHandler {
public:
    Anwendung_IOCallback(Anwendung* anwendung);
    virtual int inputReady(int fd);
    virtual int outputReady(int fd);
    virtual void timerExpired(long sec, long usec);

private:
    Anwendung* _anwendung;
};

// Looks after the started child while the link does not read from it, so
// that it is collected as soon as it ends.
class Anwendung_KindWaechter : public IOHandler {
public:
    Anwendung_KindWaechter(Anwendung* anwendung);
    void beobachten();
    void aufhoeren();
    virtual void timerExpired(long sec, long usec);

private:
    Anwendung* _anwendung;
    long _pause;  // microseconds until the next look, doubled each time
};

// Splits what the program sends into its messages: a step of values, a
// restart "r", an unreadable value, or a message too long to be a step.
// It goes on where it stopped when more bytes arrive, so each byte is
// looked at a bounded number of times however the bytes come.
class SchrittLeser {
public:
    enum Art { Unvollstaendig, Ende, Neustart, Werte, Unlesbar, Zulang };

    SchrittLeser();
    void dazu(const char* daten, size_t n);
    void ende() { _ende = 1; }
    void leeren();
    // The next whole message; for Werte its anzahl values go to werte.
    Art naechste(int anzahl, std::vector<float>& werte);

private:
    Art _nimm(Art art);

    std::string _puffer;
    size_t _anfang;            // where the message being read begins
    size_t _pos;               // the first byte not yet looked at
    size_t _wort;              // where the value being read begins
    unsigned _ende;            // the program closed its end
    unsigned _ueberspringen;   // the rest of a refused value goes
    std::vector<float> _werte; // the values of the step so far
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
    friend class Anwendung_KindWaechter;

    void _init();
    int _lies_eingaben(int fd);
    void _empfange();
    void _verarbeite();
    void _zustellen(SchrittLeser::Art art);
    void _senden();
    void _anmelden();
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

    // What the program sent and the workbench has not yet taken, the
    // message that waits for a linked controller, and control values the
    // socket has not yet taken: the event loop never waits for the child.
    SchrittLeser _eingang;
    SchrittLeser::Art _wartet;     // Unvollstaendig: none waits
    std::vector<float> _werte;     // the values of the waiting step
    std::string _ausgang;
    unsigned _ausgang_zu;          // the child no longer reads
    unsigned long _verbindung;     // counts opened and closed links
    // Callbacks replaced by link; released only when none of them can be
    // running.
    std::vector<ivAction*> _freizugeben;
    Anwendung_IOCallback _leser;
    Anwendung_KindWaechter _waechter;
};

#endif

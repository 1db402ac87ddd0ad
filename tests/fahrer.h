// A headless stand-in for the controller window: it starts a controller
// on the knowledge base, answers every step of the application with it,
// counts the steps and stops the run, as the window's Start, arrival
// callback, error callback and Stop do.
#ifndef vlm_tests_fahrer_h
#define vlm_tests_fahrer_h

#include "runtime/aktion.h"
#include "runtime/anwendung.h"
#include "runtime/controller.h"
#include "runtime/protokoll.h"
#include "runtime/wissensbank.h"

#include <string>
#include <vector>

// Forwards the step values to the protocol file, as the run displays do,
// and keeps what a file body should hold.
class MerkProtokoll : public Protokoll {
public:
    explicit MerkProtokoll(DateiProtokoll* datei) : _datei(datei) {}
    virtual void init(const LingVarSatz* lvs) { satz = lvs; }
    virtual void init(const RegelBasis* rb) { regeln.push_back(rb); }
    virtual void aktua_lingvarsatz() { ++aktua; }
    virtual void zeig_regel(int) {}
    virtual void zeig_eingabe_var(int, float wert);
    virtual void zeig_ausgabe_var(int, float wert);
    virtual void zeig_fehler(float fehler);
    virtual void fehlschlag();

    const LingVarSatz* satz = nullptr;
    std::vector<const RegelBasis*> regeln;
    long aktua = 0;
    long fehlschlaege = 0;
    std::string koerper;  // the value lines and failure notes, as in the file

private:
    void _wert(float wert, char ende);
    DateiProtokoll* _datei;
};

class Fahrer {
public:
    // What happened in one message of the process.
    struct Schritt {
        bool neustart;
        std::vector<float> mess;
        std::vector<float> steuer;
        bool getunt;  // the controller's sets moved in this step
    };

    Fahrer(Wissensbank* wb, Protokoll* protokoll, DateiProtokoll* datei,
           Ausgabe* ausgabe);

    void start();
    void stop();
    void lies_werte();
    void fehler();

    int regeln_lernen = 0;
    int fuz_optimieren = 1;
    float lern_faktor = 0.1f;
    RgLernStruktur lern_strukt;
    unsigned aktiv = 0;
    long zaehler = 0;
    int merk_anzahl1 = -1;
    int merk_anzahl2 = -1;
    long fehler_aufrufe = 0;

    bool mitschreiben = true;
    std::vector<Schritt> schritte;

private:
    std::vector<float> _formen() const;

    Wissensbank* _wb;
    Protokoll* _protokoll;
    DateiProtokoll* _datei;
    Ausgabe* _ausgabe;
};

declareActionCallback(Fahrer)

// The text the plant must have sent and the text it must have received
// for the recorded steps.
std::string gesendet_erwartet(const std::vector<Fahrer::Schritt>& schritte);
std::string empfangen_erwartet(const std::vector<Fahrer::Schritt>& schritte);

// Loads the cart-pole knowledge base of the data directory into wb and
// defines the plant as its application; 0 if a file does not read.
unsigned lade_wagenpendel(Wissensbank* wb);

#endif

// What the controller tests look at: the protected parts of a controller,
// and a protocol that records its calls.
#ifndef vlm_steuer_test_h
#define vlm_steuer_test_h

#include "runtime/controller.h"
#include "runtime/protokoll.h"

#include <cstdio>
#include <string>
#include <vector>

// A controller of class Basis that shows its nodes and protected steps.
template <class Basis>
class Einblick : public Basis {
public:
    using Basis::Basis;
    int anz_regeln() const { return this->_anz_regeln; }
    int merk_anz_regeln() const { return this->_merk_anz_regeln; }
    RegelKnoten* knoten(int r) const { return this->_regeln[r]; }
    float defuz(float wert, FuzzySet* fs, float& gewicht) {
        return this->_defuz(wert, fs, gewicht);
    }
    void neu_aufbauen(const RegelBasis* rb) { this->_init_regelbasis(rb); }
};

// Records every call as one line: "E0 0.5", "A0 0.25", "F -0.1", "R 2",
// "L" (aktua_lingvarsatz), "init L", "init L null", "init R", "init R null",
// "fehlschlag".
class Mitschrift : public Protokoll {
public:
    void init(const LingVarSatz* lvs) override { neu(lvs ? "init L" : "init L null"); }
    void init(const RegelBasis* rb) override { neu(rb ? "init R" : "init R null"); }
    void aktua_lingvarsatz() override { neu("L"); }
    void zeig_regel(int nr) override { neu("R", nr); }
    void zeig_eingabe_var(int nr, float wert) override { neu("E", nr, wert); }
    void zeig_ausgabe_var(int nr, float wert) override { neu("A", nr, wert); }
    void zeig_fehler(float fehler) override { neu("F " + zahl(fehler)); }
    void fehlschlag() override { neu("fehlschlag"); }

    static std::string zahl(float wert) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", wert);
        return s;
    }

    std::vector<std::string> aufrufe;

private:
    void neu(const std::string& s) { aufrufe.push_back(s); }
    void neu(const char* was, int nr) { neu(std::string(was) + " " + std::to_string(nr)); }
    void neu(const char* was, int nr, float wert) {
        neu(std::string(was) + std::to_string(nr) + " " + zahl(wert));
    }
};

// What the run displays do with the file: every step value goes to it.
class DateiWeiterleitung : public Protokoll {
public:
    explicit DateiWeiterleitung(DateiProtokoll* datei) : _datei(datei) {}
    void init(const LingVarSatz*) override {}
    void init(const RegelBasis*) override {}
    void aktua_lingvarsatz() override {}
    void zeig_regel(int) override {}
    void zeig_eingabe_var(int nr, float wert) override { _datei->messwert(nr, wert); }
    void zeig_ausgabe_var(int nr, float wert) override { _datei->steuerwert(nr, wert); }
    void zeig_fehler(float fehler) override { _datei->fehlerwert(fehler); }
    void fehlschlag() override { _datei->fehlschlag(); }

private:
    DateiProtokoll* _datei;
};

#endif

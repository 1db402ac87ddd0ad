/*
 * Drives a neuro-fuzzy controller against the application for the tests and records what happens.
 * MerkProtokoll keeps reported values as text in koerper and forwards them to a DateiProtokoll
 * when one is given. Fahrer::start checks the knowledge base, builds the controller and links the
 * application's callbacks to lies_werte and fehler. Each lies_werte call computes one step and,
 * with mitschreiben, logs it as a Schritt; stop writes the tuned sets back. gesendet_erwartet and
 * empfangen_erwartet turn the logged steps into expected text, and lade_wagenpendel loads the data
 * files into a Wissensbank.
 */
#include "tests/fahrer.h"
#include "model/datei.h"
#include "model/texte.h"

#include <cstdio>
#include <fstream>
#include <string>

implementActionCallback(Fahrer)

void MerkProtokoll::_wert(float wert, char ende) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g%c", (double)wert, ende);
    koerper += buf;
}

void MerkProtokoll::zeig_eingabe_var(int nr, float wert) {
    _wert(wert, '\t');
    if (_datei) _datei->messwert(nr, wert);
}

void MerkProtokoll::zeig_ausgabe_var(int nr, float wert) {
    _wert(wert, '\t');
    if (_datei) _datei->steuerwert(nr, wert);
}

void MerkProtokoll::zeig_fehler(float fehler) {
    _wert(fehler, '\n');
    if (_datei) _datei->fehlerwert(fehler);
}

void MerkProtokoll::fehlschlag() {
    ++fehlschlaege;
    koerper += std::string(Txt(215)) + "\n\n";
    if (_datei) _datei->fehlschlag();
}

Fahrer::Fahrer(Wissensbank* wb, Protokoll* protokoll, DateiProtokoll* datei,
               Ausgabe* ausgabe)
    : _wb(wb), _protokoll(protokoll), _datei(datei), _ausgabe(ausgabe) {}

// konsistent(1) also reorders the error inputs before the controller is built. With rule learning,
// the learner edits the control rules in place and the protocol gets no rules. A learning factor
// of 0 keeps the sets fixed unless fuz_optimieren is set.
void Fahrer::start() {
    if (!_wb->konsistent(1, _ausgabe)) {
        return;
    }
    if (regeln_lernen == 0) {
        _wb->controller(new NeuroFuzController(_wb->steuer_var(), _wb->fehler_var(),
                                               _wb->steuer_regeln(),
                                               _wb->fehler_regeln()));
        if (_protokoll) _protokoll->init(_wb->steuer_regeln());
    } else {
        merk_anzahl1 = lern_strukt.schritte_phase1;
        merk_anzahl2 = lern_strukt.schritte_phase2;
        _wb->controller(new RgLrnNeuroFuzCtrl(_wb->steuer_var(), _wb->fehler_var(),
                                              _wb->fehler_regeln(),
                                              _wb->steuer_regeln_ref(), &lern_strukt));
        if (_protokoll) _protokoll->init((const RegelBasis*)nullptr);
    }
    _wb->controller()->protokoll(_protokoll);
    _wb->controller()->lern_faktor(fuz_optimieren ? lern_faktor : 0);
    _wb->anwendung()->link(new ActionCallback(Fahrer)(this, &Fahrer::lies_werte),
                           new ActionCallback(Fahrer)(this, &Fahrer::fehler));
    if (_datei) _datei->start(lern_faktor, _wb->steuer_var());
    aktiv = 1;
    zaehler = 0;
    if (_ausgabe) _ausgabe->ausgeben(Meldung, Txt(194));
}

// Flattens every interval of the controller's sets into four floats. lies_werte compares two such
// lists to tell whether a step changed any shape.
std::vector<float> Fahrer::_formen() const {
    std::vector<float> f;
    const LingVarSatz* lvs = _wb->controller()->lingvarsatz();
    for (int i = 0; i < lvs->anz_lingvars(); ++i) {
        LingVar* lv = lvs->hol_lingvar(i);
        for (int j = 0; j < lv->anz_fuzzysets(); ++j) {
            FuzzySet* fs = lv->hol_fuzzyset(j);
            for (int k = 0; k < fs->anz_intervalle(); ++k) {
                float x1, y1, x2, y2;
                fs->hol_intervall(k)->links(x1, y1);
                fs->hol_intervall(k)->rechts(x2, y2);
                f.insert(f.end(), {x1, y1, x2, y2});
            }
        }
    }
    return f;
}

// A null measurement means a restart. The controller is reset, no control values are sent, and
// zaehler is unchanged.
void Fahrer::lies_werte() {
    Anwendung* a = _wb->anwendung();
    float* m = a->messwerte();
    if (m == nullptr) {
        _wb->controller()->reset();
        if (mitschreiben) schritte.push_back(Schritt{true, {}, {}, false});
        return;
    }
    if (mitschreiben) {
        std::vector<float> vorher = _formen();
        const LingVarSatz* lvs = _wb->steuer_var();
        float* y = _wb->controller()->berechne_steuerwerte(m);
        // The input and output counts come from the control set, and the last field records
        // whether the step changed any shape.
        Schritt s{false, std::vector<float>(m, m + lvs->anz_lingvars(0)),
                  std::vector<float>(y, y + lvs->anz_lingvars(1)),
                  _formen() != vorher};
        schritte.push_back(s);
        a->steuerwerte(y);
    } else {
        a->steuerwerte(_wb->controller()->berechne_steuerwerte(m));
    }
    // Example with phases 2 and 1: steps 1 and 2 count down phase 1, step 3 counts down phase 2,
    // step 4 sets both to -1, and zaehler grows only from step 5 on. Without rule learning every
    // step counts.
    if (regeln_lernen == 0) {
        ++zaehler;
    } else if (merk_anzahl1 >= 1) {
        --merk_anzahl1;
    } else if (merk_anzahl2 >= 1) {
        --merk_anzahl2;
    } else if (merk_anzahl2 == 0) {
        merk_anzahl1 = -1;
        merk_anzahl2 = -1;
    } else {
        ++zaehler;
    }
}

// Unlinking stops further steps; fehler_aufrufe lets tests see how often this happened.
void Fahrer::fehler() {
    ++fehler_aufrufe;
    _wb->anwendung()->unlink();
    if (_ausgabe) _ausgabe->ausgeben(Warnung, Txt(157));
}

// The controller's tuned sets are stored back first, so the footer written by ende shows them.
// zaehler is the step count.
void Fahrer::stop() {
    if (!aktiv) {
        return;
    }
    if (_wb->controller()) {
        _wb->steuer_var(_wb->controller()->lingvarsatz());
    }
    if (_datei) _datei->ende(zaehler, _wb->steuer_var());
    aktiv = 0;
    if (_wb->anwendung()) _wb->anwendung()->unlink();
    if (_ausgabe) _ausgabe->ausgeben(Meldung, Txt(195));
}

// Restarts give "r" and other steps one line of values in %.6g, separated by spaces. Example: mess
// 0.5 and -1 gives "0.5 -1".
std::string gesendet_erwartet(const std::vector<Fahrer::Schritt>& schritte) {
    std::string t;
    char buf[32];
    for (const Fahrer::Schritt& s : schritte) {
        if (s.neustart) {
            t += "r\n";
            continue;
        }
        for (size_t i = 0; i < s.mess.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%.6g", (double)s.mess[i]);
            t += buf;
            t += i + 1 < s.mess.size() ? ' ' : '\n';
        }
    }
    return t;
}

// One line per control value; restart steps have no control values and add nothing.
std::string empfangen_erwartet(const std::vector<Fahrer::Schritt>& schritte) {
    std::string t;
    char buf[32];
    for (const Fahrer::Schritt& s : schritte) {
        for (float w : s.steuer) {
            std::snprintf(buf, sizeof buf, "%g\n", (double)w);
            t += buf;
        }
    }
    return t;
}

// Loading stops at the first file that fails and returns 0, keeping the files already loaded. The
// application lists every control input in order, plus "kraft" as its one output. wb->anwendung
// copies it, so the local object may end here.
unsigned lade_wagenpendel(Wissensbank* wb) {
    auto lade = [](const char* name, auto* ziel) {
        std::ifstream f((std::string(VLM_DATA_DIR "/") + name).c_str());
        f >> ziel;
        return !f.fail();
    };
    if (!lade("wagenpendel.lv", wb->steuer_var_ref()) ||
        !lade("wagenpendel.rg", wb->steuer_regeln_ref()) ||
        !lade("wagenpendel_fehler.lv", wb->fehler_var_ref()) ||
        !lade("wagenpendel_fehler.rg", wb->fehler_regeln_ref())) {
        return 0;
    }
    Anwendung a(wb->steuer_var());
    a.name("wagenpendel");
    for (int i = 0; i < wb->steuer_var()->anz_lingvars(0); ++i) {
        a.var(0, wb->steuer_var()->hol_lingvar(0, i)->name());
    }
    a.var(1, "kraft");
    wb->anwendung(&a);
    return 1;
}

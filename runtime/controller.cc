#include "runtime/controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/protokoll.h"

long anz_kombinationen(const LingVarSatz* lingvarsatz) {
    long anzahl = 1;
    for (int typ = 0; typ <= 1; typ++)
        for (int nr = 0; nr < lingvarsatz->anz_lingvars(typ); nr++) {
            long c = lingvarsatz->hol_lingvar(typ, nr)->anz_fuzzysets();
            if (c == 0)
                return 0;
            if (anzahl > max_anz_knoten / c)
                return -1;
            anzahl *= c;
        }
    return anzahl;
}

// ---------------------------------------------------------------- input layer

EingabeSchicht::EingabeSchicht(LingVarSatz* lingvarsatz)
    : _anzahl_var(lingvarsatz->anz_lingvars(0)), _lingvarsatz(lingvarsatz) {
    _var_array = new float*[_anzahl_var];
    for (int i = 0; i < _anzahl_var; i++) {
        int n = lingvarsatz->hol_lingvar(0, i)->anz_fuzzysets();
        _var_array[i] = new float[n]();
    }
}

EingabeSchicht::~EingabeSchicht() {
    for (int i = 0; i < _anzahl_var; i++)
        delete[] _var_array[i];
    delete[] _var_array;
}

// Degrees are taken as 0..1: a line a hair below 0 at a piece's foot, or a
// piece of a file reaching below 0, gives 0. So a node's activation is the
// same whatever the order of its premise's terms, and a node that did not
// fire has the activation 0 and moves nothing when tuned.
void EingabeSchicht::messwerte(float* werte) {
    for (int i = 0; i < _anzahl_var; i++) {
        const LingVar* lv = _lingvarsatz->hol_lingvar(0, i);
        for (int j = 0; j < lv->anz_fuzzysets(); j++) {
            float grad = lv->hol_fuzzyset(j)->wert(werte[i]);
            _var_array[i][j] = grad > 0 ? grad : 0;
        }
    }
}

// ------------------------------------------------------------------ rule node

// The variables of a set by name, with their type and their number within
// that type: a rule's terms are placed without walking the set per term.
class VarVerzeichnis {
public:
    explicit VarVerzeichnis(const LingVarSatz* lingvarsatz) : _anzahl{0, 0} {
        for (int nr = 0; nr < lingvarsatz->anz_lingvars(); nr++) {
            const LingVar* lv = lingvarsatz->hol_lingvar(nr);
            int typ = lv->typ();
            if (typ == 0 || typ == 1)
                _eintraege.emplace(std::string_view(lv->name().string(), lv->name().length()),
                                   Eintrag{lv, typ, _anzahl[typ]++});
        }
    }

    int anzahl(int typ) const { return _anzahl[typ]; }

    // The input or output named name, or null; typ and nr receive its
    // type and its number within that type.
    const LingVar* such(osString name, int& typ, int& nr) const {
        auto it = _eintraege.find(std::string_view(name.string(), name.length()));
        if (it == _eintraege.end())
            return 0;
        typ = it->second.typ;
        nr = it->second.nr;
        return it->second.lingvar;
    }

private:
    struct Eintrag {
        const LingVar* lingvar;
        int typ;
        int nr;
    };
    // The views point into the names held by the set.
    std::unordered_map<std::string_view, Eintrag> _eintraege;
    int _anzahl[2];
};

void RegelKnoten::_anlegen(int anz_ein, int anz_aus, Feld* zeile) {
    _gr_pra = anz_ein;
    _gr_kon = anz_aus;
    if (zeile == 0) {
        _eigene_zeile.reset(new Feld[anz_felder(anz_ein, anz_aus)]);
        zeile = _eigene_zeile.get();
    }
    _felder = zeile;
    for (int pos = 0; pos < anz_ein + anz_aus; pos++)
        _felder[pos].index = -1;
    // Zero where the node says nothing: the sign reads every output.
    for (int k = 0; k < anz_aus; k++)
        steuer_wert(k, 0);
    _treffer_grad = 0;
    _fehler = 0;
    _zaehler1 = 0;
    _zaehler2 = 0;
}

RegelKnoten::RegelKnoten(Regel* regel, LingVarSatz* lingvarsatz)
    : RegelKnoten(regel, VarVerzeichnis(lingvarsatz), 0) {}

// A premise term on an input and a conclusion term on an output set their
// index; where several terms name one variable, the first counts, so the
// terms are taken from last to first.
RegelKnoten::RegelKnoten(Regel* regel, const VarVerzeichnis& verzeichnis, Feld* zeile) {
    _anlegen(verzeichnis.anzahl(0), verzeichnis.anzahl(1), zeile);
    for (int ausdruck = 0; ausdruck <= 1; ausdruck++)
        for (int pos = regel->groesse(ausdruck) - 1; pos >= 0; pos--) {
            const Bedingung* bed = regel->bedingung(ausdruck, pos);
            int typ, nr;
            const LingVar* lv = verzeichnis.such(bed->lingvar(), typ, nr);
            if (lv != 0 && typ == ausdruck)
                _index(typ == 0 ? nr : _gr_pra + nr) = lv->fuz_nr(bed->fuzzyset());
        }
}

// One walk over the set per type: looking each variable up by its number
// within its type would walk the set once per variable.
RegelKnoten::RegelKnoten(int nr, LingVarSatz* lingvarsatz, Feld* zeile) {
    _anlegen(lingvarsatz->anz_lingvars(0), lingvarsatz->anz_lingvars(1), zeile);
    long f = 1;
    for (int typ = 0, pos = 0; typ <= 1; typ++)
        for (int v = 0; v < lingvarsatz->anz_lingvars(); v++) {
            const LingVar* lv = lingvarsatz->hol_lingvar(v);
            if (lv->typ() != typ)
                continue;
            long c = lv->anz_fuzzysets();
            _index(pos++) = (int)((nr / f) % c);
            f *= c;
        }
}

RegelKnoten::RegelKnoten(RegelKnoten&& knoten) noexcept
    : _eigene_zeile(std::move(knoten._eigene_zeile)), _felder(knoten._felder),
      _gr_pra(knoten._gr_pra), _gr_kon(knoten._gr_kon),
      _treffer_grad(knoten._treffer_grad), _fehler(knoten._fehler),
      _zaehler1(knoten._zaehler1), _zaehler2(knoten._zaehler2) {}

RegelKnoten::~RegelKnoten() {}

int RegelKnoten::sgn_steuer_werte() const {
    if (_gr_kon == 0)
        return -1;
    if (steuer_wert(0) > 0) {
        for (int k = 1; k < _gr_kon; k++)
            if (steuer_wert(k) < 0)
                return 0;
        return 1;
    }
    for (int k = 1; k < _gr_kon; k++)
        if (steuer_wert(k) > 0)
            return 0;
    return -1;
}

void RegelKnoten::mach_regel(LingVarSatz* lingvarsatz, RegelBasis* regelbasis) const {
    int n_pra = 0, n_kon = 0;
    for (int i = 0; i < _gr_pra; i++)
        n_pra += pra(i) != -1;
    for (int k = 0; k < _gr_kon; k++)
        n_kon += kon(k) != -1;
    Regel regel(n_pra, n_kon);
    // One walk over the set in its order: looking each variable up by its
    // number within its type would walk the set once per term.
    int ein = 0, aus = 0, pos_pra = 0, pos_kon = 0;
    for (int nr = 0; nr < lingvarsatz->anz_lingvars(); nr++) {
        const LingVar* lv = lingvarsatz->hol_lingvar(nr);
        if (lv->typ() == 0) {
            int p = pra(ein++);
            if (p != -1)
                regel.bedingung(0, pos_pra++, lv->name(), lv->hol_fuzzyset(p)->name());
        } else if (lv->typ() == 1) {
            int c = kon(aus++);
            if (c != -1)
                regel.bedingung(1, pos_kon++, lv->name(), lv->hol_fuzzyset(c)->name());
        }
    }
    regelbasis->add_regel(&regel);
}

// ------------------------------------------------------------ inference network

FuzController::FuzController(const LingVarSatz* lingvarsatz, const RegelBasis* regelbasis)
    : _regeln(0), _anz_regeln(0), _merk_anz_regeln(0) {
    _lingvarsatz = new LingVarSatz(*lingvarsatz);
    _anz_eingabe_var = _lingvarsatz->anz_lingvars(0);
    _anz_ausgabe_var = _lingvarsatz->anz_lingvars(1);
    int anz[2] = {_anz_eingabe_var, _anz_ausgabe_var};
    for (int typ = 0; typ <= 1; typ++) {
        _vars[typ] = new LingVar*[anz[typ]];
        for (int nr = 0; nr < anz[typ]; nr++)
            _vars[typ][nr] = _lingvarsatz->hol_lingvar(typ, nr);
    }
    _eingabe = new EingabeSchicht(_lingvarsatz);
    // Never empty, so that a first output (the error) reads 0 when a set
    // has no outputs at all.
    _ausgabe = new float[_anz_ausgabe_var > 0 ? _anz_ausgabe_var : 1]();
    _treffer_summe = new float[_anz_ausgabe_var > 0 ? _anz_ausgabe_var : 1]();
    FuzController::_init_regelbasis(regelbasis);
}

FuzController::~FuzController() {
    delete[] _regeln;
    delete[] _ausgabe;
    delete[] _treffer_summe;
    delete _eingabe;
    delete[] _vars[0];
    delete[] _vars[1];
    delete _lingvarsatz;
}

float* FuzController::berechne_steuerwerte(float* eingaben) {
    return _inferenz(eingaben, 0, 0);
}

void FuzController::reset() {}

void FuzController::lern_faktor(float) {}

void FuzController::protokoll(Protokoll*) {}

float FuzController::_t_norm(float a, float b) {
    return a < b ? a : b;
}

FuzzySet* FuzController::_fuzzyset(int typ, int var, int fuz) const {
    return _vars[typ][var]->hol_fuzzyset(fuz);
}

// Where no piece reaches the activation exactly, the position is that of
// the piece end whose membership comes closest to it: the inverse clipped
// to the set (the peak of a set the activation lies above, the foot of a
// single piece it lies below). A set without pieces gives the middle of
// its range. Either way the result is a position on the output's axis.
static float naechste_stelle(float wert, const FuzzySet* fuzzyset) {
    float bester_x = (fuzzyset->min() + fuzzyset->max()) / 2;
    float bester_abstand = std::numeric_limits<float>::infinity();
    for (int i = 0; i < fuzzyset->anz_intervalle(); i++) {
        float x[2], y[2];
        fuzzyset->hol_intervall(i)->links(x[0], y[0]);
        fuzzyset->hol_intervall(i)->rechts(x[1], y[1]);
        for (int e = 0; e < 2; e++) {
            float abstand = std::fabs(y[e] - wert);
            if (abstand < bester_abstand) {
                bester_abstand = abstand;
                bester_x = x[e];
            }
        }
    }
    return bester_x;
}

float FuzController::_defuz(float wert, FuzzySet* fuzzyset, float& gewicht) {
    gewicht = wert;
    if (wert == 0)
        return 0;
    float x;
    if (fuzzyset->anz_intervalle() == 1) {
        if (fuzzyset->hol_intervall(0)->invertiere(wert, x))
            return x;
        return naechste_stelle(wert, fuzzyset);
    }
    float summe = 0;
    int n = 0;
    for (int i = 0; i < fuzzyset->anz_intervalle(); i++) {
        const FsIntervall* iv = fuzzyset->hol_intervall(i);
        float x1, y1, x2, y2;
        iv->links(x1, y1);
        iv->rechts(x2, y2);
        if (y1 > wert && y2 > wert) {
            summe += (x1 + x2) / 2;
            n++;
        } else if (iv->invertiere(wert, x)) {
            float xh = y1 > y2 ? x1 : x2;
            summe += (x + xh) / 2;
            n++;
        }
    }
    if (n > 0)
        return summe / n;
    return naechste_stelle(wert, fuzzyset);
}

void FuzController::_init_regelbasis(const RegelBasis* regelbasis) {
    delete[] _regeln;
    std::vector<RegelKnoten>().swap(_knoten);
    std::vector<RegelKnoten::Feld>().swap(_zeilen);
    if (regelbasis != 0) {
        _anz_regeln = regelbasis->anzahl_regeln();
    } else {
        // A network too large to build is refused: it gets no nodes.
        long anzahl = anz_kombinationen(_lingvarsatz);
        _anz_regeln = anzahl < 0 ? 0 : (int)anzahl;
    }
    _merk_anz_regeln = _anz_regeln;
    const int breite = RegelKnoten::anz_felder(_anz_eingabe_var, _anz_ausgabe_var);
    _zeilen.resize((size_t)_anz_regeln * breite);
    _knoten.reserve(_anz_regeln);
    if (regelbasis != 0) {
        VarVerzeichnis verzeichnis(_lingvarsatz);
        for (int r = 0; r < _anz_regeln; r++)
            _knoten.emplace_back(regelbasis->hol_regel(r), verzeichnis, _zeilen.data() + (size_t)r * breite);
    } else {
        for (int r = 0; r < _anz_regeln; r++)
            _knoten.emplace_back(r, _lingvarsatz, _zeilen.data() + (size_t)r * breite);
    }
    _regeln = new RegelKnoten*[_anz_regeln];
    for (int r = 0; r < _anz_regeln; r++)
        _regeln[r] = &_knoten[r];
}

float* FuzController::_inferenz(float* eingaben, unsigned zufall, float grenze) {
    _eingabe->messwerte(eingaben);
    for (int k = 0; k < _anz_ausgabe_var; k++) {
        _ausgabe[k] = 0;
        _treffer_summe[k] = 0;
    }
    for (int r = 0; r < _anz_regeln; r++) {
        RegelKnoten* knoten = _regeln[r];
        float t = 1;
        // The degrees are at least 0, so a minimum of 0 stays 0: most nodes
        // of a large network stop early, with the result of the full one.
        for (int i = 0; i < _anz_eingabe_var && t > 0; i++) {
            int p = knoten->pra(i);
            if (p != -1)
                t = _t_norm(t, _eingabe->fuzzy_messwert(i, p));
        }
        if (zufall && t > 0 && rnd() > grenze)
            t = 0;
        knoten->treffer_grad(t);
        for (int k = 0; k < _anz_ausgabe_var; k++) {
            int c = knoten->kon(k);
            if (c == -1)
                continue;
            float w = 0, g = 0;
            if (t > 0)
                w = _defuz(t, _fuzzyset(1, k, c), g);
            knoten->steuer_wert(k, w);
            _ausgabe[k] += w * g;
            _treffer_summe[k] += g;
        }
    }
    for (int k = 0; k < _anz_ausgabe_var; k++)
        _ausgabe[k] = _treffer_summe[k] == 0 ? 0 : _ausgabe[k] / _treffer_summe[k];
    return _ausgabe;
}

// ----------------------------------------------------------- tuning controller

NeuroFuzController::NeuroFuzController(const LingVarSatz* steuer_vars,
                                       const LingVarSatz* fehler_vars,
                                       const RegelBasis* steuer_regeln,
                                       const RegelBasis* fehler_regeln)
    : FuzController(steuer_vars, steuer_regeln),
      _fehler_ctrl(new FuzController(fehler_vars, fehler_regeln)),
      _fehler_nr(std::max(fehler_vars->var_nr(1, fehler_var_name), 0)), _protokoll(0),
      _lern_faktor(0), _erster_durchlauf(1) {}

NeuroFuzController::~NeuroFuzController() {
    if (_protokoll != 0)
        _protokoll->init((const LingVarSatz*)0);
    delete _fehler_ctrl;
}

float* NeuroFuzController::berechne_steuerwerte(float* eingaben) {
    float e = _fehler(eingaben);
    if (_erster_durchlauf)
        _erster_durchlauf = 0;
    else
        _optimieren(e);
    float* y = FuzController::berechne_steuerwerte(eingaben);
    _protokollieren(eingaben, y, e);
    return y;
}

void NeuroFuzController::reset() {
    _erster_durchlauf = 1;
    if (_protokoll != 0)
        _protokoll->fehlschlag();
}

void NeuroFuzController::lern_faktor(float faktor) {
    _lern_faktor = faktor;
}

void NeuroFuzController::protokoll(Protokoll* protokoll) {
    _protokoll = protokoll;
    if (_protokoll != 0)
        _protokoll->init((const LingVarSatz*)lingvarsatz());
}

void NeuroFuzController::_init_regelbasis(const RegelBasis* regelbasis) {
    FuzController::_init_regelbasis(regelbasis);
    _erster_durchlauf = 1;
}

// The error of a step: the value of the error set's own output "fehler",
// wherever the alignment of the error variables has put it (a set without
// it gives its first output).
float NeuroFuzController::_fehler(float* eingaben) {
    return _fehler_ctrl->berechne_steuerwerte(eingaben)[_fehler_nr];
}

// The activations and signs are those of the previous step, whose control
// values the error just measured answers.
void NeuroFuzController::_optimieren(float system_fehler) {
    for (int r = 0; r < _anz_regeln; r++) {
        const RegelKnoten* knoten = _regeln[r];
        float d = knoten->treffer_grad() * knoten->sgn_steuer_werte() * _lern_faktor *
                  system_fehler;
        if (d == 0)
            continue;  // justiere(0) moves nothing
        for (int i = 0; i < _anz_eingabe_var; i++)
            if (knoten->pra(i) != -1)
                _fuzzyset(0, i, knoten->pra(i))->justiere(d);
        for (int k = 0; k < _anz_ausgabe_var; k++)
            if (knoten->kon(k) != -1)
                _fuzzyset(1, k, knoten->kon(k))->justiere(-d);
    }
}

void NeuroFuzController::_protokollieren(float* eingaben, float* ausgaben, float fehler) {
    if (_protokoll == 0)
        return;
    for (int i = 0; i < _anz_eingabe_var; i++)
        _protokoll->zeig_eingabe_var(i, eingaben[i]);
    for (int k = 0; k < _anz_ausgabe_var; k++)
        _protokoll->zeig_ausgabe_var(k, ausgaben[k]);
    _protokoll->zeig_fehler(fehler);
    int beste = -1;
    float bester_grad = 0;
    for (int r = 0; r < _anz_regeln; r++)
        if (_regeln[r]->treffer_grad() > bester_grad) {
            bester_grad = _regeln[r]->treffer_grad();
            beste = r;
        }
    if (beste >= 0)
        _protokoll->zeig_regel(beste);
    _protokoll->aktua_lingvarsatz();
}

// ------------------------------------------------------------- rule learning

RgLernStruktur::RgLernStruktur()
    : schritte_phase1(100), schritte_phase2(100), nach_prozent(1), prozent(97),
      nach_dauer(1), dauer(80), min_treffergrad(0.2f), fuz_trainieren(0) {}

RgLrnNeuroFuzCtrl::RgLrnNeuroFuzCtrl(const LingVarSatz* steuer_var,
                                     const LingVarSatz* fehler_var,
                                     const RegelBasis* fehler_regeln,
                                     RegelBasis* steuer_regeln,
                                     RgLernStruktur* lern_strukt)
    : NeuroFuzController(steuer_var, fehler_var, 0, fehler_regeln),
      _lern_strukt(*lern_strukt), _regelbasis(steuer_regeln), _ohne_ergebnis(0) {
    if (_lern_strukt.schritte_phase1 <= 0)
        _lern_strukt.schritte_phase1 = 1;
    if (_lern_strukt.schritte_phase2 <= 0)
        _lern_strukt.schritte_phase2 = 1;
    // A refused network learns nothing; the control rules then stay as
    // they are instead of being emptied.
    if (anz_kombinationen(_lingvarsatz) < 0)
        _regelbasis = 0;

    // One set in two of every output is expected to fire; the product
    // stays small as long as the network is, and is capped beyond that.
    long faktor = 1;
    for (int k = 0; k < _anz_ausgabe_var && faktor > 0 && faktor <= max_anz_knoten; k++)
        faktor *= _lingvarsatz->hol_lingvar(1, k)->anz_fuzzysets() / 2;
    _rnd_grenze = faktor == 0 ? std::numeric_limits<float>::max() : 1.0f / (float)faktor;

    // Steps times percentage first, so that short phases keep a counter.
    // A negative option counts as 0: the node goes at its first unused step.
    long prozent_zaehler = (long)_lern_strukt.schritte_phase1 * _lern_strukt.prozent / 100;
    if (prozent_zaehler > std::numeric_limits<int>::max())
        prozent_zaehler = std::numeric_limits<int>::max();
    if (prozent_zaehler < 0)
        prozent_zaehler = 0;
    for (int r = 0; r < _anz_regeln; r++) {
        if (_lern_strukt.nach_prozent)
            _regeln[r]->zaehler1() = (int)prozent_zaehler;
        if (_lern_strukt.nach_dauer)
            _regeln[r]->zaehler2() = std::max(_lern_strukt.dauer, 0);
    }
}

RgLrnNeuroFuzCtrl::~RgLrnNeuroFuzCtrl() {}

float* RgLrnNeuroFuzCtrl::berechne_steuerwerte(float* eingaben) {
    if (_lern_strukt.schritte_phase1 > 0) {
        _lern_strukt.schritte_phase1--;
        float* y = FuzController::berechne_steuerwerte(eingaben);
        _regeln_lern_phase1(_fehler(eingaben));
        if (_lern_strukt.schritte_phase1 == 0) {
            _erster_durchlauf = 1;
            for (int r = 0; r < _anz_regeln; r++) {
                _regeln[r]->zaehler1() = 0;
                _regeln[r]->zaehler2() = 0;
            }
        }
        return y;
    }
    if (_lern_strukt.schritte_phase2 > 0) {
        _lern_strukt.schritte_phase2--;
        float e = _fehler(eingaben);
        // The activations at hand in a first step come from ordinary
        // inference or from before a failed trial: nothing is charged.
        if (_erster_durchlauf) {
            _erster_durchlauf = 0;
        } else {
            if (_lern_strukt.fuz_trainieren) {
                _optimieren(e);
                if (_protokoll != 0)
                    _protokoll->aktua_lingvarsatz();
            }
            _regeln_lern_phase2(e);
        }
        if (_lern_strukt.schritte_phase2 == 0) {
            for (int r = 0; r < _anz_regeln; r++)
                if (_regeln[r]->zaehler2() > 0)
                    _regeln[r]->fehler() /= _regeln[r]->zaehler2();
            _erzeuge_regelbasis(_regelbasis);
            if (_protokoll != 0)
                _protokoll->init((const RegelBasis*)_regelbasis);
        }
        return _rnd_steuerwerte(eingaben);
    }
    if (_anz_regeln > 0)
        return NeuroFuzController::berechne_steuerwerte(eingaben);
    for (int k = 0; k < _anz_ausgabe_var; k++)
        _ausgabe[k] = 0;
    return _ausgabe;
}

void RgLrnNeuroFuzCtrl::protokoll(Protokoll* protokoll) {
    NeuroFuzController::protokoll(protokoll);
    if (_protokoll != 0 && _lern_strukt.schritte_phase2 <= 0)
        _protokoll->init((const RegelBasis*)_regelbasis);
}

// Deletes nodes that contradict a clear error and nodes unused in too many
// steps in total or in a row.
void RgLrnNeuroFuzCtrl::_regeln_lern_phase1(float system_fehler) {
    int i = 0;
    while (i < _anz_regeln) {
        RegelKnoten* knoten = _regeln[i];
        unsigned weg = _regel_unsinnig(i, system_fehler);
        if (!weg && knoten->treffer_grad() > _lern_strukt.min_treffergrad) {
            if (_lern_strukt.nach_dauer)
                knoten->zaehler2() = std::max(_lern_strukt.dauer, 0);
        } else if (!weg) {
            if (_lern_strukt.nach_prozent && --knoten->zaehler1() <= 0)
                weg = 1;
            if (_lern_strukt.nach_dauer && !weg && --knoten->zaehler2() <= 0)
                weg = 1;
        }
        if (weg)
            _loesch_regel(i);  // position i now holds another node
        else
            i++;
    }
}

void RgLrnNeuroFuzCtrl::_regeln_lern_phase2(float fehler) {
    for (int r = 0; r < _anz_regeln; r++)
        if (_regeln[r]->treffer_grad() > 0) {
            _regeln[r]->zaehler2() += 1;
            _regeln[r]->fehler() += std::fabs(fehler);
        }
}

unsigned RgLrnNeuroFuzCtrl::_regel_unsinnig(int rg_nr, float system_fehler) {
    const RegelKnoten* knoten = _regeln[rg_nr];
    for (int k = 0; k < _anz_ausgabe_var; k++) {
        float w = knoten->steuer_wert(k);
        if ((w < 0 && system_fehler > 0.1f) || (w > 0 && system_fehler < -0.1f))
            return 1;
    }
    return 0;
}

float* RgLrnNeuroFuzCtrl::_rnd_steuerwerte(float* eingaben) {
    return _inferenz(eingaben, 1, _rnd_grenze);
}

// Constant time: the node changes places with the last live one and stays
// owned behind the live nodes.
void RgLrnNeuroFuzCtrl::_loesch_regel(int nr) {
    int letzte = _anz_regeln - 1;
    if (nr != letzte) {
        RegelKnoten* knoten = _regeln[nr];
        _regeln[nr] = _regeln[letzte];
        _regeln[letzte] = knoten;
    }
    _anz_regeln--;
}

// Whether node rg_nr1 beats node rg_nr2 of its group: a node tried in
// phase 2 beats one never tried; among tried nodes the smaller mean error
// wins. Ties keep the earlier node.
unsigned RgLrnNeuroFuzCtrl::_besser(int rg_nr1, int rg_nr2) {
    RegelKnoten* a = _regeln[rg_nr1];
    RegelKnoten* b = _regeln[rg_nr2];
    if (a->zaehler2() <= 0)
        return 0;
    return b->zaehler2() <= 0 || b->fehler() > a->fehler();
}

// One rule per premise group, in the order of each group's first node,
// with the best conclusion of the group; then the network is rebuilt from
// the learned rules. One pass over the nodes. Without a live node nothing
// was learned: an empty base would leave the process without control, so
// the target keeps its rules and the network is built from them.
void RgLrnNeuroFuzCtrl::_erzeuge_regelbasis(RegelBasis* regelbasis) {
    if (regelbasis != 0 && _anz_regeln == 0) {
        _ohne_ergebnis = 1;
    } else if (regelbasis != 0) {
        while (regelbasis->anzahl_regeln() > 0)
            regelbasis->del_regel(regelbasis->anzahl_regeln() - 1);
        // The premise as a number over the input sets: nodes of one group
        // share it. The place values are taken once, not per node.
        std::vector<long> stelle(_anz_eingabe_var);
        long anz_gruppen = 1;
        for (int i = 0; i < _anz_eingabe_var; i++) {
            stelle[i] = anz_gruppen;
            anz_gruppen *= _lingvarsatz->hol_lingvar(0, i)->anz_fuzzysets();
        }
        std::vector<int> bester(anz_gruppen, -1);
        std::vector<long> reihe;
        for (int r = 0; r < _anz_regeln; r++) {
            long g = 0;
            for (int i = 0; i < _anz_eingabe_var; i++)
                g += _regeln[r]->pra(i) * stelle[i];
            if (bester[g] < 0) {
                bester[g] = r;
                reihe.push_back(g);
            } else if (_besser(r, bester[g])) {
                bester[g] = r;
            }
        }
        for (size_t n = 0; n < reihe.size(); n++)
            _regeln[bester[reihe[n]]]->mach_regel(_lingvarsatz, regelbasis);
    }
    _init_regelbasis(regelbasis);
}

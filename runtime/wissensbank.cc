/*
 * Holds owned copies of the control and error variable sets and rule bases, plus an owned
 * application and controller, and checks them before a run. The setters copy what they get, and
 * mach_fehler_var fills the error set from the control inputs. konsistent runs the checks in a
 * fixed order and stops at the first failure: control variables, error variables, application,
 * control rules, error rules, then the set shapes. Only after all of them pass does it reorder the
 * error inputs to match the control inputs. Each check reports through melde, which writes a
 * Fehler message only when an output field is given.
 */
#include "runtime/wissensbank.h"
#include "runtime/anwendung.h"
#include "runtime/controller.h"
#include "model/texte.h"

namespace {

// The overloads pass one to three strings as a single error message. With a nil field nothing is
// shown, and only the caller's 0 tells of the failure.
void melde(Ausgabe* ausgabe_feld, osString s1) {
    if (ausgabe_feld != nil) {
        ausgabe_feld->ausgeben(Fehler, s1);
    }
}

void melde(Ausgabe* ausgabe_feld, osString s1, osString s2) {
    if (ausgabe_feld != nil) {
        ausgabe_feld->ausgeben(Fehler, s1, s2);
    }
}

void melde(Ausgabe* ausgabe_feld, osString s1, osString s2, osString s3) {
    if (ausgabe_feld != nil) {
        ausgabe_feld->ausgeben(Fehler, s1, s2, s3);
    }
}

}  // namespace

// Both pointers start nil because the destructor deletes them; the Wissensbank owns the
// application copy and the controller.
Wissensbank::Wissensbank() : _anwendung(nil), _controller(nil) {}

Wissensbank::~Wissensbank() {
    delete _anwendung;
    delete _controller;
}

// lvs is dereferenced unchecked, so it must not be null; the same holds for the other three
// setters.
void Wissensbank::steuer_var(const LingVarSatz* lvs) {
    _steuer_var = *lvs;
}

void Wissensbank::fehler_var(const LingVarSatz* lvs) {
    _fehler_var = *lvs;
}

void Wissensbank::steuer_regeln(const RegelBasis* rb) {
    _steuer_regeln = *rb;
}

void Wissensbank::fehler_regeln(const RegelBasis* rb) {
    _fehler_regeln = *rb;
}

// Null and the object already held are ignored. The first call copy-constructs; later calls assign
// into the existing object, so a pointer returned by anwendung() stays the same.
void Wissensbank::anwendung(const Anwendung* a) {
    if (a == nil || a == _anwendung) {
        return;
    }
    if (_anwendung == nil) {
        _anwendung = new Anwendung(*a);
    } else {
        *_anwendung = *a;
    }
}

// Passing the current controller again keeps it instead of deleting it. Passing nil deletes the
// current one and leaves none.
void Wissensbank::controller(FuzController* controller) {
    if (controller != _controller) {
        delete _controller;
        _controller = controller;
    }
}

// Existing variables are left as they are. Example: control inputs x and v, empty error set: x and
// v are added as inputs with the control ranges, then fehler_var_name as an output over -1..1.
LingVarSatz* Wissensbank::mach_fehler_var() {
    for (int i = 0; i < _steuer_var.anz_lingvars(0); ++i) {
        LingVar* steuer = _steuer_var.hol_lingvar(0, i);
        if (_fehler_var.hol_lingvar(steuer->name()) == nil) {
            LingVar lv(steuer->name());
            lv.typ(0);
            lv.min(steuer->min());
            lv.max(steuer->max());
            _fehler_var.add_lingvar(&lv);
        }
    }
    if (_fehler_var.hol_lingvar(fehler_var_name) == nil) {
        LingVar lv(fehler_var_name);
        lv.typ(1);
        lv.min(-1);
        lv.max(1);
        _fehler_var.add_lingvar(&lv);
    }
    return &_fehler_var;
}

// The checks go in order: set not empty, has inputs (typ 0), has outputs (typ 1), and every
// variable has at least one fuzzy set. offset_str prefixes the message, naming which set failed.
unsigned Wissensbank::_teste_lingvarsatz(const LingVarSatz* lingvarsatz,
                                         const char* offset_str,
                                         Ausgabe* ausgabe_feld) {
    if (lingvarsatz->anz_lingvars() == 0) {
        melde(ausgabe_feld, offset_str, Txt(72));
        return 0;
    }
    if (lingvarsatz->anz_lingvars(0) == 0) {
        melde(ausgabe_feld, offset_str, Txt(68));
        return 0;
    }
    if (lingvarsatz->anz_lingvars(1) == 0) {
        melde(ausgabe_feld, offset_str, Txt(69));
        return 0;
    }
    for (int i = 0; i < lingvarsatz->anz_lingvars(); ++i) {
        LingVar* lv = lingvarsatz->hol_lingvar(i);
        if (lv->anz_fuzzysets() == 0) {
            melde(ausgabe_feld, offset_str, Txt(70), lv->name());
            return 0;
        }
    }
    return 1;
}

unsigned Wissensbank::steuer_var_ok(Ausgabe* ausgabe_feld) {
    return _teste_lingvarsatz(&_steuer_var, Txt(221), ausgabe_feld);
}

// Example that passes: control set x, v (inputs) and u (output); error set x, v (inputs) and
// fehler_var_name (output). Both have 3 variables, and every error variable except the output is
// named in the control set.
unsigned Wissensbank::fehler_var_ok(Ausgabe* ausgabe_feld) {
    if (!_teste_lingvarsatz(&_fehler_var, Txt(222), ausgabe_feld)) {
        return 0;
    }
    LingVar* fehler = _fehler_var.hol_lingvar(fehler_var_name);
    if (fehler == nil) {
        melde(ausgabe_feld, Txt(149), fehler_var_name, Txt(150));
        return 0;
    }
    if (fehler->typ() != 1) {
        melde(ausgabe_feld, Txt(117));
        return 0;
    }
    if (_fehler_var.anz_lingvars() != _steuer_var.anz_lingvars()) {
        melde(ausgabe_feld, Txt(151));
        return 0;
    }
    for (int i = 0; i < _fehler_var.anz_lingvars(); ++i) {
        LingVar* lv = _fehler_var.hol_lingvar(i);
        if (lv != fehler && _steuer_var.hol_lingvar(lv->name()) == nil) {
            melde(ausgabe_feld, Txt(151));
            return 0;
        }
    }
    // The error controller reads the measured values by its own input
    // numbers: its inputs must be exactly the control inputs.
    if (_fehler_var.anz_lingvars(0) != _steuer_var.anz_lingvars(0)) {
        melde(ausgabe_feld, Txt(151));
        return 0;
    }
    // Each control input must also be an input of the error set. With equal input counts, both
    // sides then hold the same names, possibly in another order.
    for (int i = 0; i < _steuer_var.anz_lingvars(0); ++i) {
        if (_fehler_var.var_nr(0, _steuer_var.hol_lingvar(0, i)->name()) < 0) {
            melde(ausgabe_feld, Txt(151));
            return 0;
        }
    }
    return 1;
}

// ok also guards the loops, so a nil _anwendung is never dereferenced.
unsigned Wissensbank::anwendung_ok(Ausgabe* ausgabe_feld) {
    // Every variable in each order exactly once, of its own type: anything
    // else would send or read values in the wrong places.
    unsigned ok = _anwendung != nil && _anwendung->definiert();
    for (int typ = 0; ok && typ <= 1; ++typ) {
        if (_anwendung->anzahl(typ) != _steuer_var.anz_lingvars(typ)) {
            ok = 0;
        }
        // Each name the application lists for this type must be a control variable of that same
        // type.
        for (int j = 0; ok && j < _anwendung->anzahl(typ); ++j) {
            if (_steuer_var.var_nr(typ, _anwendung->var(typ, j)) < 0) {
                ok = 0;
            }
        }
    }
    if (!ok) {
        melde(ausgabe_feld, Txt(142));
    }
    return ok;
}

// Both sides of each rule (ausdruck 0 and 1) are checked. Every condition must name a variable in
// the set and one of its fuzzy sets. An empty rule base passes.
unsigned Wissensbank::_kompatibel(const LingVarSatz* lv_satz,
                                  const RegelBasis* rg_basis) {
    for (int i = 0; i < rg_basis->anzahl_regeln(); ++i) {
        Regel* regel = rg_basis->hol_regel(i);
        for (int ausdruck = 0; ausdruck <= 1; ++ausdruck) {
            for (int pos = 0; pos < regel->groesse(ausdruck); ++pos) {
                const Bedingung* b = regel->bedingung(ausdruck, pos);
                LingVar* lv = lv_satz->hol_lingvar(b->lingvar());
                if (lv == nil || lv->hol_fuzzyset(b->fuzzyset()) == nil) {
                    return 0;
                }
            }
        }
    }
    return 1;
}

unsigned Wissensbank::steuer_regeln_ok(Ausgabe* ausgabe_feld) {
    if (!_kompatibel(&_steuer_var, &_steuer_regeln)) {
        melde(ausgabe_feld, Txt(152));
        return 0;
    }
    return 1;
}

unsigned Wissensbank::fehler_regeln_ok(Ausgabe* ausgabe_feld) {
    if (!_kompatibel(&_fehler_var, &_fehler_regeln)) {
        melde(ausgabe_feld, Txt(153));
        return 0;
    }
    return 1;
}

// Input sets may have at most two pieces and output sets one. Example: an input set of 3 intervals
// fails, as does an output set of 2. The first offender is reported as Info with a hint chosen by
// the variable's type.
unsigned Wissensbank::_formen_ok(Ausgabe* ausgabe_feld) {
    for (int i = 0; i < _steuer_var.anz_lingvars(); ++i) {
        LingVar* lv = _steuer_var.hol_lingvar(i);
        int max_stuecke = lv->typ() == 0 ? 2 : 1;
        for (int j = 0; j < lv->anz_fuzzysets(); ++j) {
            FuzzySet* fs = lv->hol_fuzzyset(j);
            if (fs->anz_intervalle() > max_stuecke) {
                if (ausgabe_feld != nil) {
                    ausgabe_feld->ausgeben(Info, Txt(154), fs->name());
                    ausgabe_feld->ausgeben(Info, Txt(lv->typ() == 0 ? 155 : 156));
                    ausgabe_feld->ausgeben(Info, "");
                }
                return 0;
            }
        }
    }
    return 1;
}

// Example: control inputs x, v and error order v, x, fehler. At i=0, x is at 1 and is swapped to
// 0, giving x, v, fehler; at i=1, v is already in place.
void Wissensbank::_ordne_fehler_var() {
    // fehler_var_ok has made sure that every control input has its
    // namesake among the error inputs, so both positions exist.
    for (int i = 0; i < _steuer_var.anz_lingvars(0); ++i) {
        int c = _fehler_var.var_nr(_steuer_var.hol_lingvar(0, i)->name());
        if (c >= 0 && c != i && i < _fehler_var.anz_lingvars()) {
            _fehler_var.tausche(c, i);
        }
    }
}

// Checks short-circuit in the order written. A non-neuronal run skips the error side, the shape
// check and the reordering.
unsigned Wissensbank::konsistent(unsigned neuronal, Ausgabe* ausgabe_feld) {
    if (!steuer_var_ok(ausgabe_feld) ||
        (neuronal && !fehler_var_ok(ausgabe_feld)) ||
        !anwendung_ok(ausgabe_feld) || !steuer_regeln_ok(ausgabe_feld) ||
        (neuronal && !fehler_regeln_ok(ausgabe_feld))) {
        return 0;
    }
    if (!neuronal) {
        return 1;
    }
    if (!_formen_ok(ausgabe_feld)) {
        return 0;
    }
    _ordne_fehler_var();
    return 1;
}

/*
 * Edits a private copy of a set of linguistic variables and their fuzzy sets, with a
 * pointer-driven graph for drawing set pieces. FuzzySetGrafik draws the current set, and GrafFktEd
 * turns pointer motion and presses over it into value coordinates that it reports to one action.
 * LingVarAuswahl keeps a working copy of one variable beside the set; FuzzySetAuswahl extends it
 * with a working copy of one fuzzy set that is stored into the variable's working copy. Each
 * working copy carries its own `_gesichert` flag: the store methods write only when it is 0, and
 * every edit clears it. LingVarEd owns the set copy, lays out both panels and stores pending edits
 * before its end action runs.
 */
#include "gui/lingvar_ed.h"

#include <cmath>

#include "model/datei.h"
#include "model/texte.h"

declareActionCallback(LingVarAuswahl)
implementActionCallback(LingVarAuswahl)
declareActionCallback(FuzzySetAuswahl)
implementActionCallback(FuzzySetAuswahl)
declareActionCallback(LingVarEd)
implementActionCallback(LingVarEd)

namespace {

// A space of n that neither stretches nor shrinks.
ivGlyph* hfest(float n) {
    return ivLayoutKit::instance()->hglue(n, 0, 0);
}

// The vertical counterpart of hfest.
ivGlyph* vfest(float n) {
    return ivLayoutKit::instance()->vglue(n, 0, 0);
}

// A name no file can hold would make the whole set unsavable later; it is
// refused where it is typed.
unsigned speicherbar(const osString& name, Ausgabe* ausgabe) {
    // Compilation fails if the limit changes, which keeps the refusal message in step with the
    // limit it names.
    static_assert(max_name_laenge == 29, "the refusal names the limit");
    if (name_lesbar(name)) {
        return 1;
    }
    ausgabe->ausgeben(Fehler, txt_name_unspeicherbar());
    return 0;
}

}  // namespace

// --------------------------------------------------------- FuzzySetGrafik

FuzzySetGrafik::FuzzySetGrafik(float v_x, float b_x, float v_y, float b_y)
    : KooSystem(v_x, b_x, v_y, b_y), _markiert(-1), _fuzzyset(nullptr),
      _gummi_anzeigen(0), _merk_x1(0), _merk_x2(0), _merk_y1(0), _merk_y2(0) {}

// Only stores the pointer; callers call `aktualisiere` themselves.
void FuzzySetGrafik::setz_fuzzyset(FuzzySet* fs) {
    _fuzzyset = fs;
}

// The bound is checked against the set at the time of marking. Example: a set of 3 pieces turns nr
// 3 into -1.
void FuzzySetGrafik::markiere_linie(int nr) {
    // A position the set does not have marks nothing, now or later.
    _markiert = _fuzzyset != nullptr && nr >= 0 && nr < _fuzzyset->anz_intervalle()
                    ? nr
                    : -1;
    aktualisiere();
}

// Hiding the band (ein 0) still overwrites the stored end points, then redraws.
void FuzzySetGrafik::gummiband(unsigned ein, float x1, float y1, float x2,
                               float y2) {
    _gummi_anzeigen = ein;
    _merk_x1 = x1;
    _merk_y1 = y1;
    _merk_x2 = x2;
    _merk_y2 = y2;
    aktualisiere();
}

// The axes are drawn first and the rubber band last, so the band lies over the pieces.
void FuzzySetGrafik::draw(ivCanvas* c, const ivAllocation& a) const {
    KooSystem::draw(c, a);
    if (_fuzzyset == nullptr) {
        return;
    }
    _zeichne_fkt();
    if (_gummi_anzeigen) {
        linie(_merk_x1, _merk_y1, _merk_x2, _merk_y2);
    }
}

// Each piece is drawn as a straight line from its left to its right end point; only the marked one
// also gets its ends shown through `zeig_linie`.
void FuzzySetGrafik::_zeichne_fkt() const {
    for (int i = 0; i < _fuzzyset->anz_intervalle(); ++i) {
        float x1, y1, x2, y2;
        FsIntervall* iv = _fuzzyset->hol_intervall(i);
        iv->links(x1, y1);
        iv->rechts(x2, y2);
        linie(x1, y1, x2, y2);
        if (i == _markiert) {
            zeig_linie(x1, y1, x2, y2);
        }
    }
}

// -------------------------------------------------------------- GrafFktEd

GrafFktEd::GrafFktEd(ivStyle* style, FuzzySetGrafik* grafik, ivAction* callback)
    : ivInputHandler(grafik, style), _grafik(grafik), _aktion(NeueKoo),
      _callback(callback), _punkt(1), _pkt1_x(0), _pkt2_x(0), _pkt1_y(0),
      _pkt2_y(0), _auswahl(0), _x_auswahl(0) {
    // The callback is held for the handler's whole life; it may be null, which `_melde` checks.
    ivResource::ref(_callback);
}

GrafFktEd::~GrafFktEd() {
    ivResource::unref(_callback);
}

// The action is stored before execute, so the callback reads the matching `aktion()`.
void GrafFktEd::_melde(GrafikAktion aktion) {
    _aktion = aktion;
    if (_callback != nullptr) {
        _callback->execute();
    }
}

// Converts the pointer's pixel position into values on the graph's current scale.
void GrafFktEd::_wert(const ivEvent& e, float& x, float& y) const {
    x = _grafik->xkoo2wert(e.pointer_x());
    y = _grafik->ykoo2wert(e.pointer_y());
}

// Any pkt other than 1 yields point 2.
void GrafFktEd::koordinaten(int pkt, float& x, float& y) const {
    x = pkt == 1 ? _pkt1_x : _pkt2_x;
    y = pkt == 1 ? _pkt1_y : _pkt2_y;
}

// Before the first press, motion moves point 1. After it, motion moves point 2 and stretches the
// rubber band from point 1, except in select mode, where motion only tracks `_x_auswahl`. Every
// motion reports NeueKoo.
void GrafFktEd::move(const ivEvent& e) {
    float x, y;
    _wert(e, x, y);
    if (_auswahl) {
        _x_auswahl = x;
    }
    if (_punkt == 1) {
        _pkt1_x = x;
        _pkt1_y = y;
    } else {
        if (!_auswahl) {
            _grafik->gummiband(1, _pkt1_x, _pkt1_y, x, y);
        }
        _pkt2_x = x;
        _pkt2_y = y;
    }
    _melde(NeueKoo);
}

// Trace from the start: motion places point 1, and the first press sets point 2 to the press
// position with `_punkt` 2. The second press reports the line from point 1 to point 2 as the last
// motion left it, then makes its own position point 1 of the next line.
void GrafFktEd::press(const ivEvent& e) {
    float x, y;
    _wert(e, x, y);
    ivEventButton knopf = e.pointer_button();
    if (knopf == ivEvent::right) {
        // A right press toggles select mode and touches neither point.
        _auswahl = !_auswahl;
        _x_auswahl = x;
        _melde(RechteTaste);
        return;
    }
    // Any other press first ends select mode and reports that, so the listener can clear its
    // marking before the line is handled.
    if (_auswahl) {
        _auswahl = 0;
        _melde(RechteTaste);
    }
    if (_punkt == 2) {
        _grafik->gummiband(0, _pkt1_x, _pkt1_y, _pkt2_x, _pkt2_y);
        _melde(knopf == ivEvent::middle ? MittelTaste : LinkeTaste);
    }
    _punkt = _punkt == 1 ? 2 : 1;
    if (_punkt == 1) {
        _pkt1_x = x;
        _pkt1_y = y;
    } else {
        _pkt2_x = x;
        _pkt2_y = y;
    }
    _melde(NeueKoo);
}

// --------------------------------------------------------- LingVarAuswahl

LingVarAuswahl::LingVarAuswahl(VlmAusgabe* ausgabe, LingVarSatz* lingvar_satz,
                               unsigned steuer_var)
    : _lingvar_satz(lingvar_satz), _merk_name(""), _gesichert(1),
      _steuer_var(steuer_var), _ausgabe_feld(ausgabe),
      _kit(ivWidgetKit::instance()), _vlm_kit(VlmKit::instance()) {
    // The variable list is filled from the set before the other fields exist.
    typedef LingVarAuswahl_ActionCallback Cb;
    ivLayoutKit& l = *ivLayoutKit::instance();
    _var_tafel = new VlmStrBrowser(10, 3, new Cb(this, &LingVarAuswahl::_lingvar_auswahl),
                                   nullptr);
    _init_var_tafel();
    _namens_ed = new EingabeFeld(16, osString(""),
                                 new Cb(this, &LingVarAuswahl::_neuer_name), nullptr);

    // Return in one bound passes the focus on to the other.
    ivInputHandler* bereich = new ivInputHandler(nullptr, _kit->style());
    ivAction* bereich_cb = new Cb(this, &LingVarAuswahl::_aktua_var);
    // The range fields start from an empty variable's bounds. Return in either field, like a
    // change of type, runs `_aktua_var`, which rechecks range and type together.
    _min_ed = new EingabeFeld(7, _lva_lingvar.min(), bereich_cb, nullptr);
    _max_ed = new EingabeFeld(7, _lva_lingvar.max(), bereich_cb, nullptr);
    bereich->append_input_handler(_min_ed->input_handler());
    bereich->append_input_handler(_max_ed->input_handler());
    bereich->focus(_min_ed->input_handler());
    bereich->body(l.hbox(_vlm_kit->text_davor(Txt(26), l.hbox(l.hglue(), _min_ed), 0),
                         _vlm_kit->text_davor(Txt(27), _max_ed, 0)));

    // Position 0 (Txt(22)) stands for type 0 and position 1 (Txt(23)) for every other type,
    // matching `_aktua_var` and `aktua_auswahl`.
    _typ_auswahl = new AuswahlButton(_kit, new Cb(this, &LingVarAuswahl::_aktua_var), 0);
    _typ_auswahl->zur_auswahl(Txt(22));
    _typ_auswahl->zur_auswahl(Txt(23));

    _kit->begin_style("VlmInfoStyle", "VlmInfoFont");
    ivGlyph* knoepfe = l.hbox(
        _kit->push_button(Txt(1), new Cb(this, &LingVarAuswahl::_loesch_var)), l.hglue(),
        _kit->push_button(Txt(2), new Cb(this, &LingVarAuswahl::setz_lingvar)), l.hglue(),
        _kit->push_button(Txt(3), new Cb(this, &LingVarAuswahl::_reset)));
    _kit->end_style();

    ivGlyph* rechts = l.vbox(
        l.vcenter(vfest(10), 0.5),
        _vlm_kit->text_davor(Txt(25), l.hbox(l.hglue(), _namens_ed), 0), l.vglue(10),
        bereich, l.vglue(10),
        _vlm_kit->text_davor(Txt(28), l.hbox(l.hglue(), _typ_auswahl), 0), l.vglue(10),
        knoepfe, vfest(10));
    // This bordered glyph is what `lingvar_glyph` hands out.
    _glyph = new ivBorder(
        l.margin(l.hbox(_vlm_kit->text_drauf(Txt(24), _var_tafel, 1), hfest(10), rechts), 10),
        _kit->foreground(), 1);
}

LingVarAuswahl::~LingVarAuswahl() {}

// An empty name warns even when nothing changed. Without a set, or with nothing unsaved, the call
// does nothing.
void LingVarAuswahl::setz_lingvar() {
    if (_lva_lingvar.name().length() == 0) {
        _ausgabe_feld->ausgeben(Warnung, Txt(11));
        return;
    }
    if (_lingvar_satz == nullptr || _gesichert) {
        return;
    }
    _gesichert = 1;
    // Tested before adding, so the list is rebuilt only for a name the set did not hold before.
    unsigned neu = _lingvar_satz->hol_lingvar(_lva_lingvar.name()) == nullptr;
    _lingvar_satz->add_lingvar(&_lva_lingvar);
    _ausgabe_feld->ausgeben(Meldung, Txt(34), _lva_lingvar.name(), Txt(38));
    if (neu) {
        _init_var_tafel();
    }
}

// A loaded copy counts as saved, while the empty variable counts as unsaved. `_merk_name` records
// the loaded name for `_reset`.
void LingVarAuswahl::aktua_auswahl(LingVar* neuer) {
    if (neuer != nullptr) {
        _lva_lingvar = *neuer;
        _gesichert = 1;
    } else {
        _lva_lingvar = LingVar();
        _gesichert = 0;
    }
    _namens_ed->text(_lva_lingvar.name());
    _typ_auswahl->auswahl(_lva_lingvar.typ() != 0 ? Txt(23) : Txt(22));
    _zeig_bereich();
    _merk_name = _lva_lingvar.name();
    if (_merk_name.length() > 0) {
        _ausgabe_feld->ausgeben(Meldung, Txt(34), _merk_name, Txt(35));
    }
}

void LingVarAuswahl::_zeig_bereich() {
    _min_ed->setz_wert(_lva_lingvar.min());
    _max_ed->setz_wert(_lva_lingvar.max());
}

// On refusal the fields are reset to the working copy's values and the error is shown.
unsigned LingVarAuswahl::neuer_bereich(float von, float bis) {
    if (_lva_lingvar.min(von) && _lva_lingvar.max(bis)) {
        _gesichert = 0;
        return 1;
    }
    _zeig_bereich();
    _ausgabe_feld->ausgeben(Fehler, Txt(29));
    return 0;
}

// Example: for a control set, type 1 with a set of 2 pieces gives 0; type 0, the error set or a
// missing set always give 1.
unsigned LingVarAuswahl::typ_erlaubt(int typ, FuzzySet* fuzzyset,
                                     unsigned steuer_var) {
    if (!steuer_var || typ == 0 || fuzzyset == nullptr) {
        return 1;
    }
    return fuzzyset->anz_intervalle() <= 1;
}

// The first stored set that does not fit refuses the change, and the type stays as it was.
unsigned LingVarAuswahl::neuer_typ(int typ) {
    for (int i = 0; i < _lva_lingvar.anz_fuzzysets(); ++i) {
        if (!typ_erlaubt(typ, _lva_lingvar.hol_fuzzyset(i), _steuer_var)) {
            _ausgabe_feld->ausgeben(Fehler, Txt(32));
            return 0;
        }
    }
    _lva_lingvar.typ(typ);
    _gesichert = 0;
    return 1;
}

// The calls go through the virtual `neuer_bereich` and `neuer_typ`, so the fuzzy-set panel's piece
// checks apply.
void LingVarAuswahl::_aktua_var() {
    float von, bis;
    if (!_min_ed->hol_wert(von) || !_max_ed->hol_wert(bis) || von >= bis) {
        // An empty or reversed range is as unusable as one that is no number.
        _ausgabe_feld->ausgeben(Fehler, Txt(31));
    } else if (von != _lva_lingvar.min() || bis != _lva_lingvar.max()) {
        neuer_bereich(von, bis);
    }
    // A range error does not stop the type check that follows.
    int typ = _typ_auswahl->auswahl_nr() == 0 ? 0 : 1;
    if (typ == _lva_lingvar.typ()) {
        return;
    }
    if (!neuer_typ(typ)) {
        // A refused type puts the selector back on the other entry, which is the unchanged type.
        _typ_auswahl->auswahl(typ == 1 ? Txt(22) : Txt(23));
    }
}

// Choosing the current name again does nothing. Otherwise the virtual `setz_lingvar` stores the
// current work (in the fuzzy panel the set first, then the variable) before the chosen variable is
// loaded.
void LingVarAuswahl::_lingvar_auswahl() {
    KopierString name = _var_tafel->ausgewaehlt();
    if (name == _lva_lingvar.name()) {
        return;
    }
    if (_lva_lingvar.name().length() > 0) {
        setz_lingvar();
    }
    _var_tafel->markieren(name);
    aktua_auswahl(_lingvar_satz != nullptr ? _lingvar_satz->hol_lingvar(name) : nullptr);
}

// Example: renaming "warm" to "heiss" stores "warm", then stores the same contents again under
// "heiss", so the set holds both.
void LingVarAuswahl::_neuer_name() {
    if (_lingvar_satz == nullptr) {
        aktua_auswahl(nullptr);
        return;
    }
    KopierString name = _namens_ed->text();
    // An empty name stores the current variable, then clears the selection and the fields.
    if (name.length() == 0) {
        setz_lingvar();
        _var_tafel->markieren(-1);
        aktua_auswahl(nullptr);
        return;
    }
    if (!speicherbar(name, _ausgabe_feld)) {
        _namens_ed->text(_lva_lingvar.name());
        return;
    }
    if (name == _lva_lingvar.name()) {
        return;
    }
    if (_lingvar_satz->hol_lingvar(name) != nullptr) {
        // Switching by name stores the current variable first, as choosing
        // it in the list does.
        if (_lva_lingvar.name().length() > 0) {
            setz_lingvar();
        }
    } else {
        // The current variable stays under its old name; the new one
        // starts as a copy of it.
        setz_lingvar();
        _lva_lingvar.name(name);
        _gesichert = 0;
        setz_lingvar();
    }
    _var_tafel->markieren(name);
    aktua_auswahl(_lingvar_satz->hol_lingvar(name));
}

// The variable is deleted by the working copy's name, so a variable that was never stored is
// reported with Txt(37) instead.
void LingVarAuswahl::_loesch_var() {
    if (_lingvar_satz == nullptr) {
        return;
    }
    KopierString name = _lva_lingvar.name();
    if (_lingvar_satz->hol_lingvar(name) == nullptr) {
        _ausgabe_feld->ausgeben(Meldung, Txt(37));
        return;
    }
    _lingvar_satz->del_lingvar(name);
    _ausgabe_feld->ausgeben(Meldung, Txt(34), name, Txt(36));
    _init_var_tafel();
    aktua_auswahl(nullptr);
}

// Reloads the stored version of the last loaded name, dropping unsaved edits to the variable; a
// name the set lacks loads the empty variable.
void LingVarAuswahl::_reset() {
    KopierString name = _merk_name;
    aktua_auswahl(_lingvar_satz != nullptr ? _lingvar_satz->hol_lingvar(name) : nullptr);
}

// Empties the list from the front, refills it in the set's order, then redraws it.
void LingVarAuswahl::_init_var_tafel() {
    while (_var_tafel->anzahl() > 0) {
        _var_tafel->loeschen(0);
    }
    if (_lingvar_satz != nullptr) {
        for (int i = 0; i < _lingvar_satz->anz_lingvars(); ++i) {
            _var_tafel->zur_auswahl(_lingvar_satz->hol_lingvar(i)->name());
        }
    }
    _var_tafel->aktualisiere();
}

// -------------------------------------------------------- FuzzySetAuswahl

FuzzySetAuswahl::FuzzySetAuswahl(VlmAusgabe* ausgabe, LingVarSatz* lingvars,
                                 unsigned steuer_var)
    : LingVarAuswahl(ausgabe, lingvars, steuer_var), _merk_name(""), _gesichert(1),
      _dehn_ed(nullptr), _schr_ed(nullptr), _ausgabe_feld(ausgabe), _akt_linie(-1),
      _kit(ivWidgetKit::instance()), _vlm_kit(VlmKit::instance()) {
    // These members are this panel's own, separate from the base's private ones of the same names.
    // Here `_gesichert` tracks the set, while `geaendert()` marks the variable.
    typedef FuzzySetAuswahl_ActionCallback Cb;
    ivLayoutKit& l = *ivLayoutKit::instance();
    _fuz_tafel = new VlmStrBrowser(10, 3, new Cb(this, &FuzzySetAuswahl::_fuz_auswahl),
                                   nullptr);
    _namens_ed = new EingabeFeld(16, osString(""),
                                 new Cb(this, &FuzzySetAuswahl::_neuer_name), nullptr);

    // The width limits bound the tuning step, which only control
    // variables undergo: the error set's panel has no such fields.
    ivInputHandler* breiten = new ivInputHandler(nullptr, _kit->style());
    // Without `steuer_var` both width fields stay null and the handler stays empty;
    // `_neues_fuzzyset` and `_elastizitaet` test for null.
    if (steuer_var) {
        ivAction* breiten_cb = new Cb(this, &FuzzySetAuswahl::_elastizitaet);
        _schr_ed = new EingabeFeld(7, _fuzzyset.schrumpf(), breiten_cb, nullptr);
        _dehn_ed = new EingabeFeld(7, _fuzzyset.dehn(), breiten_cb, nullptr);
        breiten->append_input_handler(_schr_ed->input_handler());
        breiten->append_input_handler(_dehn_ed->input_handler());
        breiten->focus(_schr_ed->input_handler());
        breiten->body(l.hbox(_vlm_kit->text_davor(Txt(228), l.hbox(l.hglue(), _schr_ed), 0),
                             _vlm_kit->text_davor(Txt(229), _dehn_ed, 0)));
    }

    // Only y2 carries an action, so Return there enters the line without extension.
    _x1_ed = new EingabeFeld(9, osString("0"), nullptr, nullptr);
    _y1_ed = new EingabeFeld(9, osString("0"), nullptr, nullptr);
    _x2_ed = new EingabeFeld(9, osString("0"), nullptr, nullptr);
    _y2_ed = new EingabeFeld(9, osString("0"),
                             new Cb(this, &FuzzySetAuswahl::_setz_intervall_cb), nullptr);

    // The graph starts at x -1..1 and y 0..1; `neuer_bereich` rescales x to the variable's range.
    _grafik = new FuzzySetGrafik(-1, 1, 0, 1);
    _grafik_ed = new GrafFktEd(_kit->style(), _grafik,
                               new Cb(this, &FuzzySetAuswahl::_grafik_cb));

    _kit->begin_style("VlmInfoStyle", "VlmInfoFont");
    ivGlyph* knoepfe = l.hbox(
        _kit->push_button(Txt(1), new Cb(this, &FuzzySetAuswahl::_loeschen_cb)), l.hglue(),
        _kit->push_button(Txt(2), new Cb(this, &FuzzySetAuswahl::_setz_fuzzyset)), l.hglue(),
        _kit->push_button(Txt(3), new Cb(this, &FuzzySetAuswahl::_reset_cb)));
    _kit->end_style();

    // Return walks x1, y1, x2, y2; in y2 it enters the line.
    ivInputHandler* punkte = new ivInputHandler(nullptr, _kit->style());
    punkte->append_input_handler(_x1_ed->input_handler());
    punkte->append_input_handler(_y1_ed->input_handler());
    punkte->append_input_handler(_x2_ed->input_handler());
    punkte->append_input_handler(_y2_ed->input_handler());
    punkte->focus(_x1_ed->input_handler());
    ivGlyph* von = l.vbox(l.vcenter(_vlm_kit->text_davor("x1 = ", _x1_ed, 0), 0.5),
                          l.vglue(5), _vlm_kit->text_davor("y1 = ", _y1_ed, 0));
    ivGlyph* nach = l.vbox(l.vcenter(_vlm_kit->text_davor("x2 = ", _x2_ed, 0), 0.5),
                           l.vglue(5), _vlm_kit->text_davor("y2 = ", _y2_ed, 0));
    punkte->body(l.hbox(_vlm_kit->text_davor(Txt(6), von, 0),
                        _vlm_kit->text_davor(Txt(7), nach, 0)));

    ivGlyph* rechts = l.vbox(
        l.vcenter(vfest(10), 0.5),
        _vlm_kit->text_davor(Txt(5), l.hbox(l.hglue(), _namens_ed), 0), vfest(10),
        breiten, l.vglue(10), punkte, l.vglue(10), knoepfe, vfest(10));
    _glyph = new ivBorder(
        l.margin(l.hbox(_vlm_kit->text_drauf(Txt(4), _fuz_tafel, 1), hfest(10), rechts), 10),
        _kit->foreground(), 1);
}

FuzzySetAuswahl::~FuzzySetAuswahl() {}

// Storing needs both a named variable and a named set.
unsigned FuzzySetAuswahl::_bereit() {
    return lingvar()->name().length() > 0 && _fuzzyset.name().length() > 0;
}

// The order matters: storing the set marks the variable unsaved, so the variable store that
// follows carries the set into the variable set.
void FuzzySetAuswahl::setz_lingvar() {
    _setz_fuzzyset();
    LingVarAuswahl::setz_lingvar();
}

// The new variable's sets are not the old one's, so the set panel is cleared without storing. The
// graph is then rescaled to the new range, and the set list rebuilt.
void FuzzySetAuswahl::aktua_auswahl(LingVar* neu_lingvar) {
    LingVarAuswahl::aktua_auswahl(neu_lingvar);
    _neues_fuzzyset(osString(""), 0);
    neuer_bereich(lingvar()->min(), lingvar()->max());
    _init_fuz_tafel();
}

// Checked before the variable changes. Example: a piece from -2 to 0 refuses the range 0..1 with
// Txt(30), and the range stays as it was.
unsigned FuzzySetAuswahl::neuer_bereich(float von, float bis) {
    for (int i = 0; i < _fuzzyset.anz_intervalle(); ++i) {
        FsIntervall* iv = _fuzzyset.hol_intervall(i);
        if (iv->links() < von || iv->rechts() > bis) {
            _ausgabe_feld->ausgeben(Fehler, Txt(30));
            return 0;
        }
    }
    if (!LingVarAuswahl::neuer_bereich(von, bis)) {
        return 0;
    }
    _grafik->neue_skala(0, von, bis);
    _grafik->aktualisiere();
    return 1;
}

// The working set is checked first, because it may not yet be stored in the variable.
unsigned FuzzySetAuswahl::neuer_typ(int typ) {
    if (!typ_erlaubt(typ, &_fuzzyset, steuer_var())) {
        _ausgabe_feld->ausgeben(Fehler, Txt(33));
        return 0;
    }
    return LingVarAuswahl::neuer_typ(typ);
}

void FuzzySetAuswahl::_fuz_auswahl() {
    KopierString name = _fuz_tafel->ausgewaehlt();
    _neues_fuzzyset(name, 1);
}

// Example with no variable loaded and an empty name: no set "" exists, so an empty set is made.
// `_setz_fuzzyset` refuses it as not ready, so fs stays null and the fresh empty set remains the
// working copy.
void FuzzySetAuswahl::_neues_fuzzyset(osString name_arg, unsigned sichern) {
    // The name may be the working set's own, which changes below.
    KopierString name = name_arg;
    LingVar* lv = lingvar();
    if (lv->name().length() == 0 && name.length() > 0) {
        _ausgabe_feld->ausgeben(Fehler, Txt(11));
        return;
    }
    // With sichern set, the current set is stored first.
    if (sichern) {
        _setz_fuzzyset();
    }
    FuzzySet* fs = lv->hol_fuzzyset(name);
    if (fs == nullptr) {
        // A new name creates the set at once.
        _fuzzyset = FuzzySet(name);
        _gesichert = 0;
        _setz_fuzzyset();
        fs = lv->hol_fuzzyset(name);
    }
    if (fs != nullptr) {
        _fuzzyset = *fs;
        _fuz_tafel->markieren(name);
    }
    _namens_ed->text(_fuzzyset.name());
    if (_schr_ed != nullptr) {
        _schr_ed->setz_wert(_fuzzyset.schrumpf());
        _dehn_ed->setz_wert(_fuzzyset.dehn());
    }
    _grafik->setz_fuzzyset(&_fuzzyset);
    // A marked index belonged to the previous set, so the marking is dropped.
    if (_grafik_ed->auswahl_mod()) {
        _akt_linie = -1;
        _grafik->markiere_linie(-1);
    }
    _grafik->aktualisiere();
    // The loaded set counts as saved, and its name is recorded for `_reset_cb`.
    _gesichert = 1;
    _merk_name = _fuzzyset.name();
    if (_merk_name.length() > 0) {
        _ausgabe_feld->ausgeben(Meldung, Txt(8), _merk_name, Txt(12));
    }
}

// An empty name is let through and loads the "" set. After loading, the set is marked unsaved, so
// the next store writes it again.
void FuzzySetAuswahl::_neuer_name() {
    if (lingvar()->name().length() == 0) {
        _ausgabe_feld->ausgeben(Fehler, Txt(11));
        return;
    }
    KopierString name = _namens_ed->text();
    if (name.length() > 0 && !speicherbar(name, _ausgabe_feld)) {
        _namens_ed->text(_fuzzyset.name());
        return;
    }
    _neues_fuzzyset(name, 1);
    _gesichert = 0;
}

// `neu` is tested before adding, so the list is rebuilt for a new name even when the add is
// refused.
void FuzzySetAuswahl::_setz_fuzzyset() {
    if (!_bereit() || _gesichert) {
        return;
    }
    LingVar* lv = lingvar();
    unsigned neu = lv->hol_fuzzyset(_fuzzyset.name()) == nullptr;
    if (lv->add_fuzzyset(&_fuzzyset)) {
        _ausgabe_feld->ausgeben(Meldung, Txt(8), _fuzzyset.name(), Txt(9));
        // The variable is marked unsaved, so its next store carries the set into the variable set.
        geaendert();
    } else {
        _ausgabe_feld->ausgeben(Warnung, Txt(8), _fuzzyset.name(), Txt(10));
    }
    if (neu) {
        _init_fuz_tafel();
    }
}

// Entering the fields never extends the piece.
void FuzzySetAuswahl::_setz_intervall_cb() {
    _setz_intervall(0);
}

namespace {

// True only when all four end coordinates are finite numbers.
unsigned endlich(const FsIntervall& iv) {
    float x1, y1, x2, y2;
    iv.links(x1, y1);
    iv.rechts(x2, y2);
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) &&
           std::isfinite(y2);
}

}  // namespace

// Example with range 0..10: a line from x 2 to 12 is cut to end at 10. A line from 12 to 15 lies
// wholly outside and is refused with Txt(14).
void FuzzySetAuswahl::_setz_intervall(unsigned extend) {
    if (!_bereit()) {
        _ausgabe_feld->ausgeben(Warnung, Txt(17));
        return;
    }
    float x1, y1, x2, y2;
    if (!_x1_ed->hol_wert(x1) || !_y1_ed->hol_wert(y1)) {
        _ausgabe_feld->ausgeben(Fehler, Txt(16));
        return;
    }
    if (!_x2_ed->hol_wert(x2) || !_y2_ed->hol_wert(y2)) {
        _ausgabe_feld->ausgeben(Fehler, Txt(15));
        return;
    }
    FsIntervall iv(x1, y1, x2, y2, 1, 1);
    float min = lingvar()->min();
    float max = lingvar()->max();
    unsigned aussen = 0;
    if (min > iv.links()) {
        if (min < iv.rechts()) {
            iv.setz_links(min, 1);
        } else {
            aussen = 1;
        }
    }
    if (!aussen && max < iv.rechts()) {
        if (max > iv.links()) {
            iv.setz_rechts(max, 1);
        } else {
            aussen = 1;
        }
    }
    // Only the middle button (extend 1) widens the piece, by `ausdehnen` with the range.
    if (!aussen && extend) {
        iv.ausdehnen(min, max, 0, 1);
    }
    // Cutting a line of huge numbers to the range can overflow; such a
    // piece would poison every membership computed from the set.
    if (aussen || !endlich(iv)) {
        _ausgabe_feld->ausgeben(Fehler, Txt(14));
        return;
    }
    // The piece goes into the working set only; the variable receives it when the set is next
    // stored.
    _fuzzyset.add_intervall(&iv);
    _grafik->setz_fuzzyset(&_fuzzyset);
    _grafik->aktualisiere();
    _gesichert = 0;
}

// For RechteTaste, entering select mode shows Txt(18); leaving it shows Txt(19) and clears the
// marking. Either way the fields are refreshed.
void FuzzySetAuswahl::_grafik_cb() {
    switch (_grafik_ed->aktion()) {
    case NeueKoo:
        _aktua_koo();
        break;
    case LinkeTaste:
        _setz_intervall(0);
        break;
    case MittelTaste:
        _setz_intervall(1);
        break;
    case RechteTaste:
        if (_grafik_ed->auswahl_mod()) {
            _ausgabe_feld->ausgeben(Meldung, Txt(18));
        } else {
            _ausgabe_feld->ausgeben(Meldung, Txt(19));
            _akt_linie = -1;
            _grafik->markiere_linie(-1);
        }
        _aktua_koo();
        break;
    }
}

void FuzzySetAuswahl::_aktua_koo() {
    float x, y;
    if (!_grafik_ed->auswahl_mod()) {
        // A point clicked in the graph is taken as its fields show it: the
        // pointer's position carries places the user never saw.
        int p = _grafik_ed->punkt();
        _grafik_ed->koordinaten(p, x, y);
        (p == 1 ? _x1_ed : _x2_ed)->text(EingabeFeld::zahl_text(x).c_str());
        (p == 1 ? _y1_ed : _y2_ed)->text(EingabeFeld::zahl_text(y).c_str());
        return;
    }
    x = _grafik_ed->x_auswahl();
    // Skipping the marked piece lets pieces that overlap at x take turns. Example: with pieces 0
    // and 1 both containing x, successive calls mark 0, 1, 0. If no other piece contains x, the
    // marking stays.
    for (int i = 0; i < _fuzzyset.anz_intervalle(); ++i) {
        FsIntervall* iv = _fuzzyset.hol_intervall(i);
        if (i == _akt_linie || !iv->enthalten(x)) {
            continue;
        }
        float x2, y2;
        iv->links(x, y);
        iv->rechts(x2, y2);
        _x1_ed->setz_wert(x);
        _y1_ed->setz_wert(y);
        _x2_ed->setz_wert(x2);
        _y2_ed->setz_wert(y2);
        _grafik->markiere_linie(i);
        _akt_linie = i;
        return;
    }
}

// Both limits must be readable and pass `elastizitaet_ok` as a pair; on any failure the set is
// left unchanged.
void FuzzySetAuswahl::_elastizitaet() {
    float schr, dehn;
    if (_schr_ed == nullptr || !_schr_ed->hol_wert(schr) || !_dehn_ed->hol_wert(dehn) ||
        !FuzzySet::elastizitaet_ok(schr, dehn)) {
        _ausgabe_feld->ausgeben(Fehler, Txt(230));
        return;
    }
    _fuzzyset.elastizitaet(schr, dehn);
    _gesichert = 0;
}

// The set is deleted by the working set's name, so a set that was never stored gets Txt(21). After
// deletion the empty set is loaded without storing, so the deleted one is not written back.
void FuzzySetAuswahl::_loeschen_cb() {
    KopierString name = _fuzzyset.name();
    LingVar* lv = lingvar();
    if (lv->hol_fuzzyset(name) == nullptr) {
        _ausgabe_feld->ausgeben(Meldung, Txt(21));
        return;
    }
    lv->del_fuzzyset(name);
    geaendert();
    _ausgabe_feld->ausgeben(Meldung, Txt(8), name, Txt(20));
    _init_fuz_tafel();
    _neues_fuzzyset(osString(""), 0);
}

// Reloads the stored version of the last loaded set without storing first, so unsaved edits are
// dropped.
void FuzzySetAuswahl::_reset_cb() {
    KopierString name = _merk_name;
    _neues_fuzzyset(name, 0);
}

// Empties the list from the front, refills it with the working variable's sets in order, then
// redraws it.
void FuzzySetAuswahl::_init_fuz_tafel() {
    while (_fuz_tafel->anzahl() > 0) {
        _fuz_tafel->loeschen(0);
    }
    LingVar* lv = lingvar();
    for (int i = 0; i < lv->anz_fuzzysets(); ++i) {
        _fuz_tafel->zur_auswahl(lv->hol_fuzzyset(i)->name());
    }
    _fuz_tafel->aktualisiere();
}

// -------------------------------------------------------------- LingVarEd

namespace {

// Each table ends with an entry of -1; the menu bar's single entry opens LvEd_menue.
MenueStruktur LvEd_menue[] = {{66, nullptr, nullptr, 0},
                              {67, nullptr, nullptr, 0},
                              {-1, nullptr, nullptr, 0}};
MenueStruktur LvEd_menue_bar[] = {{65, nullptr, LvEd_menue, 3},
                                  {-1, nullptr, nullptr, 0}};

}  // namespace

// A null set leaves the default-constructed copy. The panels hold a pointer to this member, so it
// must not be replaced while the window lives.
LingVarEd::LingVarEd(const LingVarSatz* lingvarsatz, unsigned steuer_var,
                     ivAction* ende_cb, ivAction* abbruch_cb)
    : VlmDialogFenster(nullptr), _ende_cb(ende_cb) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    _ausgabe_feld = new VlmAusgabe(new AusgabeFeld(30, 10));
    if (lingvarsatz != nullptr) {
        _lingvarsatz = *lingvarsatz;
    }
    _fuz_editor = new FuzzySetAuswahl(_ausgabe_feld, &_lingvarsatz, steuer_var);
    // The end action is held until the destructor.
    ivResource::ref(_ende_cb);

    // The tables are file-level and shared by every editor. The actions are set only for the
    // duration of the `menue` call and cleared afterwards.
    LvEd_menue[0].cb = new LingVarEd_ActionCallback(this, &LingVarEd::_ende);
    LvEd_menue[1].cb = abbruch_cb;
    ivMenu* leiste = vlm->menue(LvEd_menue_bar, kit, &l);
    // The items hold their actions; the table keeps no pointer to them.
    LvEd_menue[0].cb = nullptr;
    LvEd_menue[1].cb = nullptr;

    ivGlyph* links = l.variable_span_dimension(
        l.vbox(l.vcenter(_fuz_editor->lingvar_glyph(), 0.5), vfest(10),
               _fuz_editor->fuzzyset_glyph(), vfest(10),
               vlm->text_drauf(Txt(40), _ausgabe_feld, 1)),
        Dimension_X, 0, 0);
    ivGlyph* grafik = l.vcenter(
        new ivBorder(l.margin(_fuz_editor->grafik_glyph(), 1), kit->foreground(), 1), 1.0);
    body(l.vbox(l.vcenter(l.hbox(l.variable_span(leiste, 0, 0), l.hglue()), 0.5),
                vfest(10),
                l.hbox(hfest(10), links, hfest(10), grafik, hfest(10)),
                vfest(10)));
}

// The panel is deleted before the end action is released.
LingVarEd::~LingVarEd() {
    delete _fuz_editor;
    ivResource::unref(_ende_cb);
}

// Stores any pending set and variable first, so the copy handed out includes them. The pointer
// lives only as long as the window.
LingVarSatz* LingVarEd::lingvar() {
    _fuz_editor->setz_lingvar();
    return &_lingvarsatz;
}

// Stores pending edits before the end action runs, because that action reads `lingvar()` and
// destroys the window.
void LingVarEd::_ende() {
    _fuz_editor->setz_lingvar();
    if (_ende_cb != nullptr) {
        _ende_cb->execute();
    }
}

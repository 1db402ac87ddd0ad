/*
 * Builds the rule editor window and its textual rule editor. NumRegelEd pairs a SyntaxMaske, with
 * one variable button per position, and a RegelMaske, with one set field per position; each side
 * has as many positions as the variable set has variables of that side. markiere fills both masks
 * from a rule, and _lies_regel reads them back into a Regel that the set and delete actions apply
 * to the shared rule base. RegelEd copies the given variable set and rule base and hands pointers
 * to these copies to a NumRegelEd and a GrafRegelEd bound as partners, which relist each other
 * after every change.
 */
#include "gui/regel_ed.h"

#include "gui/regel_tab.h"
#include "model/texte.h"

// Lets NumRegelEd member functions act as ivAction objects; the set callback is shared by the
// "setzen" button and by Return in the last fuzzy-set field.
declareActionCallback(NumRegelEd)
implementActionCallback(NumRegelEd)

namespace {

// Style and font alias put around the three buttons of the mask.
const char* const info_stil = "VlmInfoStyle";
const char* const info_alias = "VlmInfoFont";

// Premise positions belong to the inputs, conclusion positions to every
// other variable.
int seite(const LingVar* lv) {
    return lv->typ() == 0 ? 0 : 1;
}

// Counts the variables on the given side. That count is the number of positions the side has in
// both masks, and every loop over positions runs up to it.
int anz_positionen(const LingVarSatz* satz, int ausdruck) {
    int n = 0;
    for (int i = 0; i < satz->anz_lingvars(); ++i) {
        n += seite(satz->hol_lingvar(i)) == ausdruck ? 1 : 0;
    }
    return n;
}

// The k-th variable of the side, in the order of the set.
LingVar* var_der_seite(const LingVarSatz* satz, int ausdruck, int k) {
    for (int i = 0; i < satz->anz_lingvars(); ++i) {
        LingVar* lv = satz->hol_lingvar(i);
        // k counts down only on variables of the side. For k = 1 the first match compares 1 and
        // goes on, and the second compares 0 and is returned. A side with k or fewer variables
        // gives nullptr.
        if (seite(lv) == ausdruck && k-- == 0) {
            return lv;
        }
    }
    return nullptr;
}

}  // namespace

// ----------------------------------------------------------- SyntaxMaske

SyntaxMaske::SyntaxMaske(int anz_eingabe, int anz_ausgabe)
    : _anz_eingabevar(anz_eingabe > 0 ? anz_eingabe : 0),
      _anz_ausgabevar(anz_ausgabe > 0 ? anz_ausgabe : 0), _leer(Txt(45)) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    ivPolyGlyph* reihe = l.hbox(4);
    reihe->append(l.hglue());
    // Side 0 builds the premise buttons and side 1 the conclusion buttons; a count clamped to 0
    // gives an empty group.
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        std::vector<AuswahlButton*>& knoepfe = _knoepfe(ausdruck);
        int n = ausdruck == 0 ? _anz_eingabevar : _anz_ausgabevar;
        ivPolyGlyph* glieder = l.hbox((ivGlyphIndex)n);
        for (int k = 0; k < n; ++k) {
            AuswahlButton* b = new AuswahlButton(kit, nullptr, 0);
            // Only a side with more than one position gets the empty choice, as choice 0.
            // _erste_var uses the same test to shift choice numbers back to name indices.
            if (n > 1) {
                b->zur_auswahl(_leer);
            }
            knoepfe.push_back(b);
            // The first button stands alone; each further one has text 42 before it.
            glieder->append(k == 0 ? (ivGlyph*)b : vlm->text_davor(Txt(42), b, 0));
        }
        reihe->append(vlm->text_davor(Txt(ausdruck == 0 ? 41 : 43), glieder, 0));
    }
    reihe->append(l.hglue());
    body(reihe);
}

std::vector<AuswahlButton*>& SyntaxMaske::_knoepfe(int ausdruck) {
    return ausdruck == 0 ? _lingvar_pra : _lingvar_kon;
}

StringList& SyntaxMaske::_namen(int ausdruck) {
    return ausdruck == 0 ? _namen_pra : _namen_kon;
}

// The offset of the first name among a button's choices: 1 when the empty choice leads, else 0.
// With two input positions the choices are empty, A, B, so choice 2 is name index 1.
int SyntaxMaske::_erste_var(int ausdruck) const {
    return (ausdruck == 0 ? _anz_eingabevar : _anz_ausgabevar) > 1 ? 1 : 0;
}

void SyntaxMaske::zur_auswahl_lingvar(int ausdruck, osString lingvar) {
    // The name list and every button's choices grow together, so name index i stays choice i plus
    // the offset.
    _namen(ausdruck).append(KopierString(lingvar));
    for (AuswahlButton* b : _knoepfe(ausdruck)) {
        b->zur_auswahl(lingvar);
    }
}

osString SyntaxMaske::hol_lingvar(int ausdruck, int nr) {
    std::vector<AuswahlButton*>& knoepfe = _knoepfe(ausdruck);
    if (nr < 0 || nr >= (int)knoepfe.size()) {
        return osString("");
    }
    // Choice 0 on a side with the empty choice gives -1 here and so returns the empty string.
    int var = knoepfe[(size_t)nr]->auswahl_nr() - _erste_var(ausdruck);
    StringList& namen = _namen(ausdruck);
    if (var < 0 || var >= namen.count()) {
        return osString("");
    }
    return namen.item_ref(var);
}

void SyntaxMaske::setz_lingvar(int ausdruck, int nr, osString name) {
    std::vector<AuswahlButton*>& knoepfe = _knoepfe(ausdruck);
    if (nr < 0 || nr >= (int)knoepfe.size()) {
        return;
    }
    AuswahlButton* b = knoepfe[(size_t)nr];
    // A side with only one position has no empty choice, so its button keeps its current variable.
    if (name.length() == 0) {
        if (_erste_var(ausdruck) == 1) {
            b->auswahl_nr(0);
        }
        return;
    }
    StringList& namen = _namen(ausdruck);
    // The first offered name equal to name wins; if two names are equal, the later one cannot be
    // chosen this way.
    for (long i = 0; i < namen.count(); ++i) {
        if (namen.item_ref(i) == name) {
            b->auswahl_nr((int)i + _erste_var(ausdruck));
            return;
        }
    }
}

// ------------------------------------------------------------ RegelMaske

RegelMaske::RegelMaske(int gr_pra, int gr_kon, ivStyle* style,
                       ivAction* setz_cb)
    : ivInputHandler(nullptr, style), _anz_praemisse(gr_pra > 0 ? gr_pra : 0),
      _anz_konklusion(gr_kon > 0 ? gr_kon : 0) {
    // Held while the fields are built: with no field it goes here.
    ivResource::ref(setz_cb);
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    // Premise fields take indices 0 to gr_pra - 1 and conclusion fields follow them. Only the last
    // field overall gets setz_cb: the last conclusion field, or the last premise field when there
    // is no conclusion.
    int alle = _anz_praemisse + _anz_konklusion;
    for (int i = 0; i < alle; ++i) {
        _ed_feld.push_back(new EingabeFeld(10, osString(""),
                                           i == alle - 1 ? setz_cb : nullptr,
                                           nullptr));
    }
    // Two slots per position: glue, then the field.
    ivPolyGlyph* praemisse = l.hbox((ivGlyphIndex)(2 * _anz_praemisse));
    for (int k = 0; k < _anz_praemisse; ++k) {
        EingabeFeld* f = _ed_feld[(size_t)k];
        praemisse->append(l.hglue());
        praemisse->append(k == 0 ? l.vcenter(f, 0.5)
                                 : vlm->text_davor(Txt(42), l.hbox(l.hglue(), f), 0));
    }
    ivPolyGlyph* konklusion = l.hbox((ivGlyphIndex)(2 * _anz_konklusion));
    for (int k = 0; k < _anz_konklusion; ++k) {
        EingabeFeld* f = _ed_feld[(size_t)(_anz_praemisse + k)];
        konklusion->append(l.hglue());
        konklusion->append(k == 0 ? (ivGlyph*)f : vlm->text_davor(Txt(42), f, 0));
    }
    body(l.hbox(l.hglue(), vlm->text_davor(Txt(41), praemisse, 0), l.hglue(),
                vlm->text_davor(Txt(43), konklusion, 0), l.hglue()));
    // Handlers are appended in field order, premise first, and focus starts in the first field.
    for (EingabeFeld* f : _ed_feld) {
        append_input_handler(f->input_handler());
    }
    if (!_ed_feld.empty()) {
        focus(_ed_feld[0]->input_handler());
    }
    ivResource::unref(setz_cb);
}

EingabeFeld* RegelMaske::_feld(int ausdruck, int nr) {
    int n = ausdruck == 0 ? _anz_praemisse : _anz_konklusion;
    if (nr < 0 || nr >= n) {
        return nullptr;
    }
    // Maps a side and position to the flat field list: with 2 premise and 1 conclusion positions,
    // (1, 0) is field 2. An out-of-range position gives nullptr, which the two accessors turn into
    // no change or "".
    return _ed_feld[(size_t)(ausdruck == 0 ? nr : _anz_praemisse + nr)];
}

void RegelMaske::setz_fuzzyset(int ausdruck, int nr, osString name) {
    EingabeFeld* f = _feld(ausdruck, nr);
    if (f != nullptr) {
        f->text(name);
    }
}

osString RegelMaske::hol_fuzzyset(int ausdruck, int nr) {
    EingabeFeld* f = _feld(ausdruck, nr);
    return f != nullptr ? f->text() : osString("");
}

// ------------------------------------------------------------ NumRegelEd

NumRegelEd::NumRegelEd(VlmAusgabe* ausgabe, RegelBasis* regelbasis,
                       LingVarSatz* lingvarsatz)
    : RegelTafel(regelbasis, lingvarsatz), ausgabe_feld(ausgabe), _regel_nr(-1),
      _regelbasis(regelbasis), _lingvarsatz(lingvarsatz),
      _vlm_kit(VlmKit::instance()) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    // Each variable with typ 0 adds a premise position and every other variable a conclusion
    // position. The masks get exactly these counts, and each variable is offered on its own side
    // only.
    int n_pra = anz_positionen(_lingvarsatz, 0);
    int n_kon = anz_positionen(_lingvarsatz, 1);
    _regel_maske = new RegelMaske(
        n_pra, n_kon, kit->style(),
        new NumRegelEd_ActionCallback(this, &NumRegelEd::_setz_regel_cb));
    _syntax_maske = new SyntaxMaske(n_pra, n_kon);
    for (int i = 0; i < _lingvarsatz->anz_lingvars(); ++i) {
        LingVar* lv = _lingvarsatz->hol_lingvar(i);
        _syntax_maske->zur_auswahl_lingvar(seite(lv), lv->name());
    }
    // -1 names no rule, so the mask starts preset: each side's variables in set order, with empty
    // set fields.
    markiere(-1);

    kit->begin_style(info_stil, info_alias);
    ivGlyph* loeschen = kit->push_button(
        Txt(1), new NumRegelEd_ActionCallback(this, &NumRegelEd::_loesch_regel_cb));
    // The same set callback that Return in the last field runs.
    ivGlyph* setzen = kit->push_button(
        Txt(2), new NumRegelEd_ActionCallback(this, &NumRegelEd::_setz_regel_cb));
    ivGlyph* neu = kit->push_button(
        Txt(3), new NumRegelEd_ActionCallback(this, &NumRegelEd::_reset_regel_cb));
    kit->end_style();

    ivPolyGlyph* innen = l.vbox(10);
    innen->append(l.vcenter(l.vglue(10), 0.5));
    innen->append(_vlm_kit->text_davor(Txt(61), _syntax_maske, 0));
    innen->append(l.vglue(10));
    innen->append(_vlm_kit->text_davor(Txt(62), _regel_maske, 0));
    innen->append(l.vglue(10));
    innen->append(new ivHRule(kit->foreground(), 1));
    innen->append(l.vglue(10));
    innen->append(l.hbox(l.hglue(), loeschen, l.hglue(), setzen, l.hglue(), neu,
                         l.hglue()));
    innen->append(l.vglue(10));
    // Centred between glue: an aligned child would move the box's origin
    // and with it the place of every glyph stacked with it in the window.
    _glyph = l.vbox(l.hbox(l.hglue(), RegelTafel::glyph(), l.hglue()),
                    l.vglue(10, 0, 0),
                    l.hbox(l.hglue(), _vlm_kit->text_drauf(Txt(48), innen, 1), l.hglue()),
                    l.vglue(10, 0, 0));
    // Held for the editor's lifetime and released in the destructor.
    ivResource::ref(_glyph);
}

NumRegelEd::~NumRegelEd() {
    ivResource::unref(_glyph);
}

ivGlyph* NumRegelEd::glyph() {
    return _glyph;
}

void NumRegelEd::markiere(int nr) {
    // The base class marks first; _regel_nr keeps the number so that "neu" can reload this rule
    // later.
    RegelTafel::markiere(nr);
    _regel_nr = nr;
    const Regel* regel = _regelbasis->hol_regel(nr);
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        int n = anz_positionen(_lingvarsatz, ausdruck);
        for (int k = 0; k < n; ++k) {
            if (regel == nullptr) {
                _syntax_maske->setz_lingvar(
                    ausdruck, k, var_der_seite(_lingvarsatz, ausdruck, k)->name());
                _regel_maske->setz_fuzzyset(ausdruck, k, "");
            } else if (k < regel->groesse(ausdruck)) {
                const Bedingung* b = regel->bedingung(ausdruck, k);
                _syntax_maske->setz_lingvar(ausdruck, k, b->lingvar());
                _regel_maske->setz_fuzzyset(ausdruck, k, b->fuzzyset());
            } else {
                _syntax_maske->setz_lingvar(ausdruck, k, "");
                _regel_maske->setz_fuzzyset(ausdruck, k, "");
            }
        }
    }
}

void NumRegelEd::markiere(Regel* regel) {
    // Stops at the first equal rule. A null rule, or a rule not in the base, marks nothing here or
    // in the partner.
    for (int i = 0; regel != nullptr && i < _regelbasis->anzahl_regeln(); ++i) {
        if (*_regelbasis->hol_regel(i) == *regel) {
            markiere(i);
            if (angebunden() != nullptr) {
                angebunden()->markiere(i);
            }
            return;
        }
    }
}

// The first pass counts the chosen variables per side to size the new rule. With three input
// positions of which the first and third are chosen, the premise gets two terms, which the second
// pass fills at term 0 and 1.
unsigned NumRegelEd::_lies_regel(Regel& regel) {
    int anz[2] = {0, 0};
    for (int ausdruck = 0; ausdruck < 2; ++ausdruck) {
        int n = anz_positionen(_lingvarsatz, ausdruck);
        for (int k = 0; k < n; ++k) {
            anz[ausdruck] += _syntax_maske->hol_lingvar(ausdruck, k).length() > 0 ? 1 : 0;
        }
    }
    // A side with no chosen variable is an error before any term is checked, and regel is then
    // left as it was.
    if (anz[0] == 0 || anz[1] == 0) {
        ausgabe_feld->ausgeben(Fehler, Txt(55));
        return 0;
    }
    Regel neu(anz[0], anz[1]);
    unsigned ok = 1;
    for (int ausdruck = 0; ausdruck < 2 && ok; ++ausdruck) {
        int n = anz_positionen(_lingvarsatz, ausdruck);
        int term = 0;
        // ok is reset to 0 at each position and set back to 1 only by a complete term or an empty
        // position. The first faulty position therefore ends both loops, after its message.
        for (int k = 0; k < n && ok; ++k) {
            KopierString var = _syntax_maske->hol_lingvar(ausdruck, k);
            KopierString set = _regel_maske->hol_fuzzyset(ausdruck, k);
            ok = 0;
            if (var.length() > 0 && set.length() > 0) {
                LingVar* lv = _lingvarsatz->hol_lingvar(var);
                if (lv == nullptr) {
                    ausgabe_feld->ausgeben(Fehler, Txt(54), var, Txt(51));
                } else if (lv->hol_fuzzyset(set) == nullptr) {
                    ausgabe_feld->ausgeben(Fehler, Txt(50), set, Txt(51));
                } else {
                    neu.bedingung(ausdruck, term++, var, set);
                    ok = 1;
                }
            } else if (var.length() > 0) {
                ausgabe_feld->ausgeben(Fehler, Txt(52), var, Txt(53));
            } else if (set.length() > 0) {
                ausgabe_feld->ausgeben(Fehler, Txt(49));
            } else {
                ok = 1;
            }
        }
    }
    // regel is written even when ok is 0; the callers here return on 0 without using it.
    regel = neu;
    return ok;
}

void NumRegelEd::_partner_zeig_regeln() {
    if (angebunden() != nullptr) {
        angebunden()->zeig_regeln(_regelbasis);
    }
}

void NumRegelEd::_setz_regel_cb() {
    // Placeholder sizes; _lies_regel replaces the whole rule.
    Regel regel(1, 1);
    if (!_lies_regel(regel)) {
        return;
    }
    _regelbasis->add_regel(&regel);
    ausgabe_feld->ausgeben(Meldung, Txt(58));
    zeig_regeln(_regelbasis);
    // The partner relists before it is asked to mark: a list loses its
    // mark when it relists.
    _partner_zeig_regeln();
    // Marks the first rule in the base equal to the one read, here and in the partner.
    markiere(&regel);
}

void NumRegelEd::_loesch_regel_cb() {
    Regel regel(1, 1);
    if (!_lies_regel(regel)) {
        return;
    }
    if (_regelbasis->del_regel(&regel)) {
        ausgabe_feld->ausgeben(Meldung, Txt(57));
    } else {
        ausgabe_feld->ausgeben(Fehler, Txt(56));
    }
    zeig_regeln(_regelbasis);
    _partner_zeig_regeln();
    // After a delete, "neu" presets the mask rather than loading whatever rule now holds the
    // number that was marked.
    _regel_nr = -1;
}

void NumRegelEd::_reset_regel_cb() {
    // Reloads the mask from the last marked rule, or presets it after a delete or when no rule is
    // marked.
    markiere(_regel_nr);
}

// --------------------------------------------------------------- RegelEd

namespace {

// The actions are written in by the constructor before it builds the bar.
MenueStruktur RgEd_menue[] = {{66, nullptr, nullptr, 0},
                              {67, nullptr, nullptr, 0},
                              {-1, nullptr, nullptr, 0}};
MenueStruktur RgEd_menue_bar[] = {{65, nullptr, RgEd_menue, 3},
                                  {-1, nullptr, nullptr, 0}};

}  // namespace

RegelEd::RegelEd(const LingVarSatz* lingvarsatz, const RegelBasis* regelbasis,
                 ivAction* ende_cb, ivAction* abbruch_cb)
    : VlmDialogFenster(nullptr) {
    // Without a variable set or a base, the window edits its default-built member instead.
    if (lingvarsatz != nullptr) {
        _lingvarsatz = *lingvarsatz;
    }
    if (regelbasis != nullptr) {
        _regelbasis = *regelbasis;
    }
    AusgabeFeld* feld = new AusgabeFeld(15, 6);
    VlmAusgabe* ausgabe = new VlmAusgabe(feld);
    // Both editors get the same output field and pointers to this window's copies, so edits stay
    // in the copies until the caller reads regelbasis().
    _regel_browser1 = new NumRegelEd(ausgabe, &_regelbasis, &_lingvarsatz);
    _regel_browser2 = new GrafRegelEd(ausgabe, &_regelbasis, &_lingvarsatz);
    // Bound both ways: after its own change, each editor relists or marks in the other.
    _regel_browser1->anbinden(_regel_browser2);
    _regel_browser2->anbinden(_regel_browser1);

    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    // Written into the file-wide menu table right before the bar is built from it, so each new
    // window puts its own actions there.
    RgEd_menue[0].cb = ende_cb;
    RgEd_menue[1].cb = abbruch_cb;
    ivMenu* leiste = vlm->menue(RgEd_menue_bar, kit, &l);
    ivPolyGlyph* browser = l.vbox(5);
    browser->append(_regel_browser1->glyph());
    browser->append(l.vglue(10, 0, 0));
    browser->append(_regel_browser2->glyph());
    browser->append(l.vglue(10, 0, 0));
    browser->append(vlm->text_drauf(Txt(40), ausgabe, 1));
    body(l.vbox(l.vcenter(l.hbox(l.variable_span(leiste, 0, 0), l.hglue()), 0.5),
                l.margin(browser, 10)));
    // Lists the copied base in both editors once the layout is built.
    _regel_browser1->zeig_regeln(&_regelbasis);
    _regel_browser2->zeig_regeln(&_regelbasis);
}

RegelEd::~RegelEd() {
    // The editors hold pointers to the member copies, which are destroyed only after this body
    // runs, so the editors go first.
    delete _regel_browser1;
    delete _regel_browser2;
}

RegelBasis* RegelEd::regelbasis() {
    // Points into this window and is valid only while the window lives.
    return &_regelbasis;
}

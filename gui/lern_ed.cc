/*
 * LernEd is a modal dialog that edits one RgLernStruktur, which it keeps as its own copy. `_init`
 * builds check boxes and number fields from that copy and makes them the dialog body. `einblenden`
 * loads the caller's values, rebuilds the controls and blocks until `_ende` or `_abbruch`
 * dismisses the dialog. Only `_ende` writes the fields back into the copy, and `lern_struktur`
 * hands out that copy.
 */
#include "gui/lern_ed.h"

#include "gui/vlmlook.h"
#include "model/texte.h"

declareActionCallback(LernEd)
implementActionCallback(LernEd)

namespace {

// Maps the button's chosen state to 1 or 0, so the result can be stored straight into the
// structure's flags.
unsigned gewaehlt(ivButton* b) {
    return b->state()->test(ivTelltaleState::is_chosen) ? 1 : 0;
}

void waehlen(ivButton* b, unsigned an) {
    b->state()->set(ivTelltaleState::is_chosen, an ? 1 : 0);
}

}  // namespace

// The member structure holds its default values here, so a dialog shown without def shows those
// defaults.
LernEd::LernEd(ivStyle* style) : ivDialog(nullptr, style) {
    _init(&_neue_strukt);
}

LernEd::~LernEd() {}

unsigned LernEd::einblenden(ivWindow* f, RgLernStruktur* def) {
    if (def != nullptr) {
        // The copy must come first: `_init` reads the member, rebuilds every control from it and
        // replaces the body built by the constructor.
        _neue_strukt = *def;
        _init(&_neue_strukt);
    }
    // A close through the window manager dismisses the dialog unaccepted.
    return post_for(f) ? 1 : 0;
}

// Points into the dialog itself. After a cancel it still holds the values loaded by `einblenden`,
// because only `_ende` writes to it.
RgLernStruktur* LernEd::lern_struktur() {
    return &_neue_strukt;
}

// Builds the controls showing struktur: each field is made with its value
// as default, so that it is as wide as the value.
void LernEd::_init(RgLernStruktur* struktur) {
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    w.begin_style("VlmInfoStyle", "VlmInfoFont");
    _prozent_bt = w.check_box(Txt(207), nullptr);
    _dauer_bt = w.check_box(Txt(206), nullptr);
    _fuz_opt_bt = w.check_box(Txt(227), nullptr);
    waehlen(_prozent_bt, struktur->nach_prozent);
    waehlen(_dauer_bt, struktur->nach_dauer);
    waehlen(_fuz_opt_bt, struktur->fuz_trainieren);
    _prozent_ed = new EingabeFeld(4, (float)struktur->prozent, nullptr, nullptr);
    _dauer_ed = new EingabeFeld(4, (float)struktur->dauer, nullptr, nullptr);
    _min_treffer_ed = new EingabeFeld(4, struktur->min_treffergrad, nullptr, nullptr);

    ivGlyph* kriterien = l.vbox(
        l.hbox(l.vcenter(_prozent_bt), l.vcenter(l.hflexible(_prozent_ed, 0, 0)),
               l.vcenter(w.label(Txt(209))), l.hglue()),
        l.hbox(l.vcenter(_dauer_bt), l.vcenter(l.hflexible(_dauer_ed, 0, 0)),
               l.vcenter(w.label(Txt(208))), l.hglue()));
    ivGlyph* inhalt = l.vbox(
        vlm->text_davor(Txt(205), kriterien, 0),
        l.vspace(10),
        vlm->text_davor(Txt(210), _min_treffer_ed, 0),
        l.vspace(10),
        l.hbox(_fuz_opt_bt, l.hglue()),
        l.vspace(20),
        l.hbox(l.hglue(),
               w.push_button(Txt(87), new LernEd_ActionCallback(this, &LernEd::_ende)),
               l.hglue(), w.push_button(Txt(90), new LernEd_ActionCallback(this, &LernEd::_abbruch)), l.hglue()));
    body(new ivBackground(l.margin(inhalt, 10), w.background()));
    w.end_style();

    // A rebuild must drop the handlers of the replaced fields before the new ones are added. The
    // three number fields then share the dialog's input, and focus starts in the percent field.
    remove_all_input_handlers();
    append_input_handler(_prozent_ed->input_handler());
    append_input_handler(_dauer_ed->input_handler());
    append_input_handler(_min_treffer_ed->input_handler());
    focus(_prozent_ed->input_handler());
}

void LernEd::_ende() {
    RgLernStruktur& s = _neue_strukt;
    // A field that cannot be read switches its criterion off and leaves
    // its number as it was.
    int zahl;
    // Because of the short-circuit, an unchecked box leaves its field unread and `prozent`
    // unchanged.
    s.nach_prozent = gewaehlt(_prozent_bt) && _prozent_ed->hol_wert(zahl);
    if (s.nach_prozent) {
        s.prozent = zahl;
    }
    s.nach_dauer = gewaehlt(_dauer_bt) && _dauer_ed->hol_wert(zahl);
    if (s.nach_dauer) {
        s.dauer = zahl;
    }
    // The hit grade has no box, so it is read directly into the structure. An unreadable field
    // resets it to 0 rather than keeping the old value.
    if (!_min_treffer_ed->hol_wert(s.min_treffergrad)) {
        s.min_treffergrad = 0;
    }
    s.fuz_trainieren = gewaehlt(_fuz_opt_bt);
    // Dismissing with 1 makes `post_for` return true, so `einblenden` reports acceptance.
    dismiss(1);
}

void LernEd::_abbruch() {
    dismiss(0);
}

#include "gui/lern_ed.h"

#include "gui/vlmlook.h"
#include "model/texte.h"

declareActionCallback(LernEd)
implementActionCallback(LernEd)

namespace {

unsigned gewaehlt(ivButton* b) {
    return b->state()->test(ivTelltaleState::is_chosen) ? 1 : 0;
}

void waehlen(ivButton* b, unsigned an) {
    b->state()->set(ivTelltaleState::is_chosen, an ? 1 : 0);
}

}  // namespace

LernEd::LernEd(ivStyle* style) : ivDialog(nullptr, style) {
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    w.begin_style("VlmInfoStyle", "VlmInfoFont");
    _prozent_bt = w.check_box(Txt(207), nullptr);
    _dauer_bt = w.check_box(Txt(206), nullptr);
    _fuz_opt_bt = w.check_box(Txt(227), nullptr);
    _prozent_ed = new EingabeFeld(4, osString(""), nullptr, nullptr);
    _dauer_ed = new EingabeFeld(4, osString(""), nullptr, nullptr);
    _min_treffer_ed = new EingabeFeld(4, osString(""), nullptr, nullptr);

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

    append_input_handler(_prozent_ed->input_handler());
    append_input_handler(_dauer_ed->input_handler());
    append_input_handler(_min_treffer_ed->input_handler());
    focus(_prozent_ed->input_handler());
}

LernEd::~LernEd() {}

unsigned LernEd::einblenden(ivWindow* f, RgLernStruktur* def) {
    if (def != nullptr) {
        _neue_strukt = *def;
    }
    _init(&_neue_strukt);
    // A close through the window manager dismisses the dialog unaccepted.
    return post_for(f) ? 1 : 0;
}

RgLernStruktur* LernEd::lern_struktur() {
    return &_neue_strukt;
}

void LernEd::_init(RgLernStruktur* struktur) {
    waehlen(_prozent_bt, struktur->nach_prozent);
    waehlen(_dauer_bt, struktur->nach_dauer);
    waehlen(_fuz_opt_bt, struktur->fuz_trainieren);
    _prozent_ed->setz_wert((float)struktur->prozent);
    _dauer_ed->setz_wert((float)struktur->dauer);
    _min_treffer_ed->setz_wert(struktur->min_treffergrad);
}

void LernEd::_ende() {
    RgLernStruktur& s = _neue_strukt;
    s.nach_prozent = gewaehlt(_prozent_bt) && _prozent_ed->hol_wert(s.prozent);
    s.nach_dauer = gewaehlt(_dauer_bt) && _dauer_ed->hol_wert(s.dauer);
    if (!_min_treffer_ed->hol_wert(s.min_treffergrad)) {
        s.min_treffergrad = 0;
    }
    s.fuz_trainieren = gewaehlt(_fuz_opt_bt);
    dismiss(1);
}

void LernEd::_abbruch() {
    dismiss(0);
}

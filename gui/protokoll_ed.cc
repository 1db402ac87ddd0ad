/*
 * Shows the protocol options as a modal dialog. There are three radio groups for the rule,
 * variable and value displays and a check box for the protocol file. Each radio button writes its
 * value straight into the working copy _neue_strukt when chosen. einblenden loads a structure into
 * that copy, sets the buttons from it and posts the dialog. OK reads the check box into the copy
 * and runs the ok action, so that action can read prot_struktur; cancel runs the other action.
 */
#include "gui/protokoll_ed.h"

#include "gui/vlmlook.h"
#include "model/texte.h"

declareActionCallback(ProtokollEd)
implementActionCallback(ProtokollEd)

ProtokollStruktur::ProtokollStruktur()
    : regel_rep(alsTabelle), lingvar_rep(alsGrafik), werte_rep(Grafisch),
      mit_prot_datei(0) {}

namespace {

// One radio button that writes wert into feld the moment it is chosen.
ivButton* knopf(ivTelltaleGroup* gruppe, int text, int* feld, int wert) {
    // The same text number may serve in several groups, e.g. 168 for the "none" choice of each.
    return ivWidgetKit::instance()->radio_button(gruppe, Txt(text),
                                                 new VlmAction(feld, wert, nullptr));
}

// A row of radio buttons 10 points apart, pushed to the left.
ivGlyph* reihe(ivButton* b1, ivButton* b2, ivButton* b3) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    ivPolyGlyph* r = l.hbox(b1, l.hglue(10, 0, 0), b2);
    // With a null third button the row holds two.
    if (b3 != nullptr) {
        r->append(l.hglue(10, 0, 0));
        r->append(b3);
    }
    r->append(l.hglue(0, fil, 0));
    return r;
}

// Chooses the button of the group whose value equals wert; a value that
// is none of them leaves the group as it is.
void waehle(int wert, ivButton* const* knoepfe, const int* werte, int anzahl) {
    for (int i = 0; i < anzahl; ++i) {
        if (werte[i] == wert) {
            // Only sets a button; the telltale group unchooses the others.
            knoepfe[i]->state()->set(ivTelltaleState::is_chosen, 1);
        }
    }
}

}  // namespace

ProtokollEd::ProtokollEd(ivStyle* style, ivAction* ok, ivAction* nook)
    : ivDialog(nullptr, style), _ok_cb(ok), _nook_cb(nook) {
    // Both actions are kept for the dialog's whole life and released in the destructor.
    ivResource::ref(_ok_cb);
    ivResource::ref(_nook_cb);
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    // Every widget made up to end_style uses the info font.
    w.begin_style("VlmInfoStyle", "VlmInfoFont");
    ivTelltaleGroup* rg = new ivTelltaleGroup();
    _rg_bt1 = knopf(rg, 167, &_neue_strukt.regel_rep, alsTafel);
    _rg_bt2 = knopf(rg, 166, &_neue_strukt.regel_rep, alsTabelle);
    _rg_bt3 = knopf(rg, 168, &_neue_strukt.regel_rep, keineRegeln);
    ivTelltaleGroup* lv = new ivTelltaleGroup();
    _lv_bt1 = knopf(lv, 170, &_neue_strukt.lingvar_rep, alsGrafik);
    _lv_bt2 = knopf(lv, 168, &_neue_strukt.lingvar_rep, keineLinVar);
    ivTelltaleGroup* sw = new ivTelltaleGroup();
    _sw_bt1 = knopf(sw, 170, &_neue_strukt.werte_rep, Grafisch);
    _sw_bt2 = knopf(sw, 172, &_neue_strukt.werte_rep, Numerisch);
    _sw_bt3 = knopf(sw, 168, &_neue_strukt.werte_rep, Garnisch);
    _dat_bt = w.check_box(Txt(214), nullptr);

    // Sized for the nine children appended below.
    ivPolyGlyph* inhalt = l.vbox(9);
    inhalt->append(vlm->text_drauf(Txt(165), reihe(_rg_bt1, _rg_bt2, _rg_bt3), 0));
    inhalt->append(l.vglue(10, 0, 0));
    inhalt->append(vlm->text_drauf(Txt(169), reihe(_lv_bt1, _lv_bt2, nullptr), 0));
    inhalt->append(l.vglue(10, 0, 0));
    inhalt->append(vlm->text_drauf(Txt(171), reihe(_sw_bt1, _sw_bt2, _sw_bt3), 0));
    inhalt->append(l.vglue(10, 0, 0));
    inhalt->append(l.hbox(_dat_bt, l.hglue()));
    inhalt->append(l.vglue(10, 0, 0));
    inhalt->append(l.hbox(
        w.push_button(Txt(87), new ProtokollEd_ActionCallback(this, &ProtokollEd::_ende)),
        l.hglue(), w.push_button(Txt(90), new ProtokollEd_ActionCallback(this, &ProtokollEd::_abbruch))));
    body(new ivBackground(l.margin(inhalt, 10), w.background()));
    w.end_style();
}

ProtokollEd::~ProtokollEd() {
    ivResource::unref(_ok_cb);
    ivResource::unref(_nook_cb);
}

unsigned ProtokollEd::einblenden(ivWindow* window, ProtokollStruktur* strukt) {
    if (strukt != nullptr) {
        // With null the last working copy is shown again.
        _neue_strukt = *strukt;
    }
    _init(&_neue_strukt);
    // 1 when the dialog was accepted.
    return post_for(window) ? 1 : 0;
}

ProtokollStruktur* ProtokollEd::prot_struktur() {
    return &_neue_strukt;
}

void ProtokollEd::_init(ProtokollStruktur* strukt) {
    ivButton* rg[] = {_rg_bt1, _rg_bt2, _rg_bt3};
    const int rg_werte[] = {alsTafel, alsTabelle, keineRegeln};
    waehle(strukt->regel_rep, rg, rg_werte, 3);
    ivButton* lv[] = {_lv_bt1, _lv_bt2};
    const int lv_werte[] = {alsGrafik, keineLinVar};
    waehle(strukt->lingvar_rep, lv, lv_werte, 2);
    ivButton* sw[] = {_sw_bt1, _sw_bt2, _sw_bt3};
    const int sw_werte[] = {Grafisch, Numerisch, Garnisch};
    waehle(strukt->werte_rep, sw, sw_werte, 3);
    // Unlike the radio groups, the check box is set both ways.
    _dat_bt->state()->set(ivTelltaleState::is_chosen, strukt->mit_prot_datei != 0);
}

void ProtokollEd::_ende() {
    // The check box still holds its state after dismiss, and the copy is complete before the ok
    // action runs.
    dismiss(1);
    _neue_strukt.mit_prot_datei =
        _dat_bt->state()->test(ivTelltaleState::is_chosen) ? 1 : 0;
    if (_ok_cb != nullptr) {
        _ok_cb->execute();
    }
}

void ProtokollEd::_abbruch() {
    dismiss(0);
}

void ProtokollEd::dismiss(osboolean accept) {
    ivDialog::dismiss(accept);
    // Runs for every refusal that reaches dismiss, including cancel; acceptance runs its action in
    // _ende instead.
    if (!accept && _nook_cb != nullptr) {
        _nook_cb->execute();
    }
}

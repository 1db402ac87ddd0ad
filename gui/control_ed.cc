#include "gui/control_ed.h"

#include "gui/lern_ed.h"
#include "gui/protokoll_anzeige.h"
#include "gui/protokoll_ed.h"
#include "model/texte.h"
#include "runtime/anwendung.h"
#include "runtime/wissensbank.h"

#include <algorithm>
#include <cstdio>
#include <string>

declareActionCallback(ControllerEd)
implementActionCallback(ControllerEd)

namespace {

// A network of all combinations beyond max_anz_knoten is never built.
std::string netz_zu_gross_text() {
    char buf[100];
    std::snprintf(buf, sizeof buf,
                  eigener_text("Regel-Basis nicht erlernbar: mehr als %ld Regel-Kombinationen",
                               "rule base cannot be learned: more than %ld rule combinations"),
                  max_anz_knoten);
    return buf;
}

// Learning that deleted every rule keeps the control rules and goes on
// with them.
const char* nichts_gelernt_text() {
    return eigener_text(
        "Keine Regel erlernt, alle wurden geloescht; die Steuer-Regeln bleiben, wie sie waren",
        "no rule learned, all were deleted; the control rules stay as they were");
}

// Reads a step field at Start into schritte, which holds the count asked
// for. While a count runs (rest >= 0) the field shows what is left of it:
// a field still showing that stands for the count asked for, any other
// text is what the user typed.
unsigned lies_schritte(EingabeFeld* feld, int rest, int& schritte) {
    if (rest >= 0) {
        if (feld->text() == EingabeFeld::zahl_text((float)rest).c_str()) {
            return 1;
        }
    }
    return feld->hol_wert(schritte);
}

}  // namespace

ControllerEd::ControllerEd(Wissensbank* wissensbank, ProtokollStruktur* prot_strukt,
                           ivAction* ende_cb)
    : VlmDialogFenster(nullptr), _wissensbank(wissensbank), _regeln_lernen(0),
      _fuz_optimieren(1), _lern_faktor(0.1f), _prot_einfrieren(0), _aktiv(0),
      _merk_anzahl1(-1), _merk_anzahl2(-1), _zaehler(0), _ende_cb(ende_cb) {
    ivResource::ref(_ende_cb);
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    typedef ControllerEd_ActionCallback Cb;

    _protokoll = new VlmProtokoll(wissensbank, prot_strukt);
    _ausgabe_feld = new VlmAusgabe(new AusgabeFeld(20, 10));
    _lernphase1_ed = new EingabeFeld(7, (float)_lern_strukt.schritte_phase1, nullptr, nullptr);
    _lernphase2_ed = new EingabeFeld(7, (float)_lern_strukt.schritte_phase2, nullptr, nullptr);
    _lernfaktor_ed = new EingabeFeld(4, _lern_faktor, new Cb(this, &ControllerEd::_setz_faktor),
                                     nullptr);

    w.begin_style("VlmInfoStyle", "VlmInfoFont");
    ivTelltaleGroup* regeln = new ivTelltaleGroup();
    ivButton* gegeben = w.radio_button(regeln, Txt(173), new VlmAction(&_regeln_lernen, 0, nullptr));
    ivButton* lernen = w.radio_button(regeln, Txt(174), new VlmAction(&_regeln_lernen, 1, nullptr));
    (_regeln_lernen ? lernen : gegeben)->state()->set(ivTelltaleState::is_chosen, true);
    ivGlyph* gruppe1 = l.vbox(
        l.hbox(gegeben, l.hglue()), l.vspace(10),
        l.hbox(l.vcenter(lernen), l.vcenter(l.hflexible(_lernphase1_ed, 0, 0)),
               l.vcenter(w.label(Txt(197))), l.vcenter(l.hflexible(_lernphase2_ed, 0, 0)),
               l.vcenter(w.label(Txt(175))), l.hglue()));

    ivTelltaleGroup* tunen = new ivTelltaleGroup();
    ivButton* fest = w.radio_button(tunen, Txt(176), new VlmAction(&_fuz_optimieren, 0, nullptr));
    ivButton* optimieren =
        w.radio_button(tunen, Txt(177), new VlmAction(&_fuz_optimieren, 1, nullptr));
    (_fuz_optimieren ? optimieren : fest)->state()->set(ivTelltaleState::is_chosen, true);
    ivGlyph* gruppe2 = l.vbox(
        l.hbox(fest, l.hglue()), l.vspace(10),
        l.hbox(l.vcenter(optimieren), l.vcenter(l.hflexible(_lernfaktor_ed, 0, 0)),
               l.vcenter(w.label(Txt(178))), l.hglue()));

    ivButton* einfrieren = w.check_box(Txt(179), new Cb(this, &ControllerEd::_stop_prot));
    einfrieren->state()->set(ivTelltaleState::is_chosen, _prot_einfrieren != 0);
    _lern_option_bt = w.check_box(Txt(211), new Cb(this, &ControllerEd::_hol_lern_strukt));
    w.end_style();

    ivGlyph* knoepfe = l.hbox(
        l.hglue(10), w.push_button(Txt(136), new Cb(this, &ControllerEd::_start)), l.hglue(10),
        w.push_button(Txt(137), new Cb(this, &ControllerEd::_stop)), l.hglue(10),
        w.push_button(Txt(138), new Cb(this, &ControllerEd::_ende)), l.hglue(10));

    ivPolyGlyph* spalte = l.vbox(9);
    spalte->append(gruppe1);
    spalte->append(l.vspace(20));
    spalte->append(gruppe2);
    spalte->append(l.vspace(20));
    spalte->append(l.hbox(einfrieren, l.hglue()));
    spalte->append(l.vspace(10));
    spalte->append(l.hbox(_lern_option_bt, l.hglue()));
    spalte->append(l.vspace(20));
    spalte->append(knoepfe);
    ivGlyph* regler = vlm->text_drauf(Txt(134), l.margin(spalte, 5, 10, 0, 10), 1);
    ivGlyph* meldungen = vlm->text_drauf(Txt(40), _ausgabe_feld, 1);
    ivInputHandler* steuerung = new ivInputHandler(l.center(regler), w.style());
    steuerung->append_input_handler(_lernphase1_ed->input_handler());
    steuerung->append_input_handler(_lernphase2_ed->input_handler());
    steuerung->append_input_handler(_lernfaktor_ed->input_handler());
    steuerung->focus(_lernphase1_ed->input_handler());

    body(l.margin(l.vbox(l.center(_protokoll), l.vspace(10),
                         l.hbox(l.hflexible(steuerung, 0, 0), l.hglue(10), l.center(meldungen))),
                  10));
}

ControllerEd::~ControllerEd() {
    // A run still going ends as Stop ends it: its tuned sets and the end
    // block of the protocol file are not lost, and the application does
    // not call into a window that is gone.
    _stop();
    ivResource::unref(_ende_cb);
    if (_wissensbank->controller() != nullptr) {
        _wissensbank->controller()->protokoll(nullptr);
    }
}

void ControllerEd::_start() {
    Wissensbank* wb = _wissensbank;
    if (!wb->konsistent(1, _ausgabe_feld)) {
        return;
    }
    int phase1 = _lern_strukt.schritte_phase1;
    int phase2 = _lern_strukt.schritte_phase2;
    if (_regeln_lernen) {
        if (!lies_schritte(_lernphase1_ed, _merk_anzahl1, phase1)) {
            _ausgabe_feld->ausgeben(Fehler, Txt(198));
            return;
        }
        if (!lies_schritte(_lernphase2_ed, _merk_anzahl2, phase2)) {
            _ausgabe_feld->ausgeben(Fehler, Txt(199));
            return;
        }
        if (anz_kombinationen(wb->steuer_var()) < 0) {
            _ausgabe_feld->ausgeben(Fehler, netz_zu_gross_text().c_str());
            return;
        }
        // Set before the run still going ends: the fields then show the
        // counts of the new run.
        _lern_strukt.schritte_phase1 = phase1;
        _lern_strukt.schritte_phase2 = phase2;
    }
    // A run still going is ended first, so that its tuned sets and the end
    // block of the protocol file are not lost.
    _stop();
    if (_regeln_lernen == 0) {
        wb->controller(new NeuroFuzController(wb->steuer_var(), wb->fehler_var(),
                                              wb->steuer_regeln(), wb->fehler_regeln()));
        _protokoll->init(wb->steuer_regeln());
    } else {
        // The controller makes at least one step in each phase; the fields
        // count what it really does.
        _merk_anzahl1 = std::max(phase1, 1);
        _merk_anzahl2 = std::max(phase2, 1);
        wb->controller(new RgLrnNeuroFuzCtrl(wb->steuer_var(), wb->fehler_var(),
                                             wb->fehler_regeln(), wb->steuer_regeln_ref(),
                                             &_lern_strukt));
        _protokoll->init(static_cast<const RegelBasis*>(nullptr));
    }
    wb->controller()->protokoll(_protokoll);
    wb->controller()->lern_faktor(_fuz_optimieren ? _lern_faktor : 0);
    typedef ControllerEd_ActionCallback Cb;
    wb->anwendung()->link(new Cb(this, &ControllerEd::_lies_werte),
                          new Cb(this, &ControllerEd::_fehler));
    _protokoll->datei_start(_lern_faktor, wb->steuer_var());
    _aktiv = 1;
    _zaehler = 0;
    _ausgabe_feld->ausgeben(Meldung, Txt(194));
}

void ControllerEd::_lies_werte() {
    Anwendung* anwendung = _wissensbank->anwendung();
    FuzController* controller = _wissensbank->controller();
    float* m = anwendung->messwerte();
    if (m == nullptr) {
        // The process failed a trial: nothing to answer, nothing to count.
        controller->reset();
        return;
    }
    RgLrnNeuroFuzCtrl* lerner = dynamic_cast<RgLrnNeuroFuzCtrl*>(controller);
    const unsigned schon_gemeldet = lerner != nullptr && lerner->ohne_ergebnis();
    anwendung->steuerwerte(controller->berechne_steuerwerte(m));
    if (lerner != nullptr && !schon_gemeldet && lerner->ohne_ergebnis()) {
        _ausgabe_feld->ausgeben(Warnung, nichts_gelernt_text());
    }
    if (_regeln_lernen == 0) {
        ++_zaehler;
    } else if (_merk_anzahl1 >= 1) {
        _lernphase1_ed->setz_wert((float)--_merk_anzahl1);
    } else if (_merk_anzahl2 >= 1) {
        _lernphase2_ed->setz_wert((float)--_merk_anzahl2);
    } else if (_merk_anzahl2 == 0) {
        // Both phases have just ended.
        _zaehlen_beenden();
    } else {
        ++_zaehler;
    }
}

void ControllerEd::_zaehlen_beenden() {
    if (_merk_anzahl1 < 0 && _merk_anzahl2 < 0) {
        return;
    }
    _lernphase1_ed->setz_wert((float)_lern_strukt.schritte_phase1);
    _lernphase2_ed->setz_wert((float)_lern_strukt.schritte_phase2);
    _merk_anzahl1 = -1;
    _merk_anzahl2 = -1;
}

void ControllerEd::_fehler() {
    _wissensbank->anwendung()->unlink();
    // No more steps come: a count of learning steps ends here.
    _zaehlen_beenden();
    _ausgabe_feld->ausgeben(Warnung, Txt(157));
}

void ControllerEd::_stop() {
    if (!_aktiv) {
        return;
    }
    Wissensbank* wb = _wissensbank;
    if (wb->controller() != nullptr) {
        wb->steuer_var(wb->controller()->lingvarsatz());
    }
    _protokoll->datei_ende(_zaehler, wb->steuer_var());
    // Stopped while learning: the fields show the steps asked for again,
    // so that the next Start does not take a count half run down.
    _zaehlen_beenden();
    _aktiv = 0;
    if (wb->anwendung() != nullptr) {
        wb->anwendung()->unlink();
    }
    _ausgabe_feld->ausgeben(Meldung, Txt(195));
}

void ControllerEd::_ende() {
    _stop();
    if (_ende_cb != nullptr) {
        _ende_cb->execute();
    }
}

void ControllerEd::_stop_prot() {
    _prot_einfrieren = !_prot_einfrieren;
    _protokoll->stop(_prot_einfrieren);
}

void ControllerEd::_setz_faktor() {
    if (_wissensbank->controller() == nullptr || _fuz_optimieren == 0) {
        return;
    }
    float f;
    if (_lernfaktor_ed->hol_wert(f) && f >= 0 && f <= 1) {
        _lern_faktor = f;
        _wissensbank->controller()->lern_faktor(f);
    } else {
        _ausgabe_feld->ausgeben(Fehler, Txt(180));
        _lernfaktor_ed->setz_wert(_lern_faktor);
    }
}

void ControllerEd::_hol_lern_strukt() {
    // The box acts as a push button.
    _lern_option_bt->state()->set(ivTelltaleState::is_chosen, false);
    LernEd* dialog = new LernEd(ivWidgetKit::instance()->style());
    ivResource::ref(dialog);
    if (dialog->einblenden(window(), &_lern_strukt)) {
        _lern_strukt = *dialog->lern_struktur();
    }
    ivResource::unref(dialog);
}

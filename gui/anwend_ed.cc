#include "gui/anwend_ed.h"

#include "model/texte.h"

#include <algorithm>

implementPtrList(AButtonListe, AuswahlButton)

declareActionCallback(AnwendungsEd)
implementActionCallback(AnwendungsEd)

namespace {

// The constructor writes the two actions into the pulldown before it
// builds the bar.
MenueStruktur AnwEd_menue[] = {
    {66, nullptr, nullptr, 0},
    {67, nullptr, nullptr, 0},
    {-1, nullptr, nullptr, 0},
};

MenueStruktur AnwEd_menue_bar[] = {
    {65, nullptr, AnwEd_menue, 3},
    {-1, nullptr, nullptr, 0},
};

}  // namespace

AnwendungsEd::AnwendungsEd(Anwendung* anwendung, const LingVarSatz* lingvarsatz,
                           ivAction* ok_cb, ivAction* nook_cb)
    : VlmDialogFenster(nullptr), _lingvarsatz(lingvarsatz),
      _anwendung(anwendung != nullptr ? new Anwendung(*anwendung)
                                      : new Anwendung(lingvarsatz)),
      _namens_ed(nullptr), _ausgabefeld(nullptr),
      _eingabe_liste(new AButtonListe), _ausgabe_liste(new AButtonListe),
      _ende_cb(ok_cb), _menue(nullptr) {
    ivResource::ref(_ende_cb);
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();

    AnwEd_menue[0].cb = new AnwendungsEd_ActionCallback(this, &AnwendungsEd::_fertig);
    AnwEd_menue[1].cb = nook_cb;
    _menue = vlm->menue(AnwEd_menue_bar, &w, &l);

    ivGlyph* steuerwerte = _spalte(1, _eingabe_liste);
    ivGlyph* messwerte = _spalte(0, _ausgabe_liste);

    // Made with the name as default, so that it is as wide as the name,
    // up to a width that keeps the window within its message area; the
    // field would cut a longer default, so the whole name is set after.
    const int max_spalten = 64;
    osString name = _anwendung->name();
    _namens_ed = new EingabeFeld(std::min(std::max(12, name.length()), max_spalten), name,
                                 nullptr, nullptr);
    if (name.length() > max_spalten) {
        _namens_ed->text(name);
    }
    ivGlyph* prozess = new ivBorder(
        l.margin(l.v_variable_span(_namens_ed, 0, 0), 10, fil, 0, 10, fil, 0,
                 10, fil, 0, 10, fil, 0),
        w.foreground(), 2);

    _ausgabefeld = new VlmAusgabe(new AusgabeFeld(40, 7));

    ivGlyph* spalten = l.hbox(
        l.center(vlm->text_drauf(Txt(108), steuerwerte, 0), 0.5, 0.5),
        l.center(vlm->text_drauf(Txt(109), prozess, 0), 0.5, 0.5),
        l.center(vlm->text_drauf(Txt(110), messwerte, 0), 0.5, 0.5));
    ivGlyph* inhalt = l.vbox(
        l.vcenter(l.hbox(l.variable_span(_menue, 0, 0), l.hglue()), 0.5),
        l.margin(l.vbox(spalten, l.vglue(10),
                        vlm->text_drauf(Txt(40), _ausgabefeld, 1)),
                 10));
    // The name field takes keys through the focus of its input handler.
    ivInputHandler* kette = new ivInputHandler(inhalt, w.style());
    kette->append_input_handler(_namens_ed->input_handler());
    kette->focus(_namens_ed->input_handler());
    body(kette);

    _ausgabefeld->ausgeben(Info, Txt(107));
    _ausgabefeld->ausgeben(Info, Txt(105));
    _ausgabefeld->ausgeben(Info, Txt(106));
    _ausgabefeld->ausgeben(Info, "");
}

AnwendungsEd::~AnwendungsEd() {
    ivResource::unref(_ende_cb);
    delete _anwendung;
    delete _eingabe_liste;
    delete _ausgabe_liste;
}

Anwendung* AnwendungsEd::anwendung() {
    return _anwendung;
}

// One column of choice buttons for the variables of type typ, each
// preselected from the working copy's order; the arrows show which way the
// values flow.
ivGlyph* AnwendungsEd::_spalte(int typ, AButtonListe* liste) {
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    int anzahl = _lingvarsatz != nullptr ? _lingvarsatz->anz_lingvars(typ) : 0;
    ivPolyGlyph* spalte = l.vbox(2 * anzahl + 1);
    spalte->append(l.vglue(10));
    for (int i = 0; i < anzahl; ++i) {
        AuswahlButton* knopf = new AuswahlButton(&w, nullptr, 0);
        for (int k = 0; k < anzahl; ++k) {
            knopf->zur_auswahl(_lingvarsatz->hol_lingvar(typ, k)->name());
        }
        osString vorgabe = _anwendung->var(typ, i);
        if (vorgabe.length() > 0) {
            knopf->auswahl(vorgabe);
        } else {
            knopf->auswahl_nr(i);
        }
        liste->append(knopf);
        if (typ == 1) {
            spalte->append(l.hbox(knopf, w.label("------>>")));
        } else {
            spalte->append(l.hbox(w.label(">>------"), knopf));
        }
        spalte->append(l.vglue(10));
    }
    return spalte;
}

// 1 when two buttons of the column show the same variable.
unsigned AnwendungsEd::_doppelt(AButtonListe* liste) {
    for (long i = 0; i < liste->count(); ++i) {
        for (long k = i + 1; k < liste->count(); ++k) {
            if (liste->item(i)->auswahl() == liste->item(k)->auswahl()) {
                return 1;
            }
        }
    }
    return 0;
}

void AnwendungsEd::_fertig() {
    if (_doppelt(_ausgabe_liste)) {
        _ausgabefeld->ausgeben(Fehler, Txt(113));
        return;
    }
    if (_doppelt(_eingabe_liste)) {
        _ausgabefeld->ausgeben(Fehler, Txt(114));
        return;
    }
    osString name = _namens_ed->text();
    if (name.length() == 0) {
        _ausgabefeld->ausgeben(Fehler, Txt(112));
        return;
    }
    {
        Anwendung neu(_lingvarsatz);
        neu.name(name);
        for (long i = 0; i < _ausgabe_liste->count(); ++i) {
            neu.var(0, _ausgabe_liste->item(i)->auswahl());
        }
        for (long i = 0; i < _eingabe_liste->count(); ++i) {
            neu.var(1, _eingabe_liste->item(i)->auswahl());
        }
        *_anwendung = neu;
    }
    // The caller copies the result and deletes this window in here.
    if (_ende_cb != nullptr) {
        _ende_cb->execute();
    }
}

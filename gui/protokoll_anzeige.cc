/*
 * Drives the run displays of a controller window and writes each reported step to the protocol
 * file. VlmProtokoll receives the controllers' reports and forwards each value to whichever
 * displays the protocol options chose, and to DateiProtokoll when a file is kept. It marks what
 * changed and asks AnzeigeTakt for a frame. When the timer fires, _zeigen has every marked display
 * redraw once. GrafWerteBrowser keeps the last values of one chosen entry in the ring of a
 * GrafWerteDisplay, NumWerteBrowser keeps one label per value, and LingVarBrowser draws the chosen
 * variable's fuzzy sets and marks the one used by the rule shown.
 */
#include "gui/protokoll_anzeige.h"

#include "gui/koosystem.h"
#include "gui/protokoll_ed.h"
#include "gui/regel_tab.h"
#include "gui/regel_tafel.h"
#include "gui/vlmlook.h"
#include "model/texte.h"
#include "runtime/wissensbank.h"

#include <chrono>
#include <cstdio>

declareActionCallback(GrafWerteBrowser)
implementActionCallback(GrafWerteBrowser)
declareActionCallback(LingVarBrowser)
implementActionCallback(LingVarBrowser)
declareActionCallback(VlmProtokoll)
implementActionCallback(VlmProtokoll)

namespace {

// Frames a glyph in the toolkit's foreground colour.
ivGlyph* gerahmt(ivGlyph* g) {
    return new ivBorder(g, ivWidgetKit::instance()->foreground());
}

// Empties a list before it is filled anew.
void leeren(VlmStrBrowser* liste) {
    // Removes from the end until the list is empty.
    while (liste->anzahl() > 0) {
        liste->loeschen(liste->anzahl() - 1);
    }
}

long long jetzt_us() {
    using namespace std::chrono;
    // The steady clock never jumps backwards, so the gaps between frames stay right when the wall
    // clock is changed.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ----------------------------------------------------------- AnzeigeTakt

AnzeigeTakt::AnzeigeTakt(ivAction* zeigen)
    : _zeigen_cb(zeigen), _vorgemerkt(0), _zuletzt(jetzt_us() - bild_abstand) {
    // Setting _zuletzt one frame back lets the very first mark show without waiting.
    ivResource::ref(_zeigen_cb);
}

AnzeigeTakt::~AnzeigeTakt() {
    // A running timer would call back into a deleted object, so it is stopped first.
    if (_vorgemerkt) {
        Dispatcher::instance().stopTimer(this);
    }
    ivResource::unref(_zeigen_cb);
}

void AnzeigeTakt::vormerken() {
    if (_vorgemerkt) {
        return;
    }
    _vorgemerkt = 1;
    // After a pause the first change shows at once, later ones a frame
    // after the one before.
    long long warten = _zuletzt + bild_abstand - jetzt_us();
    if (warten < 0) {
        warten = 0;
    }
    Dispatcher::instance().startTimer(0, (long)warten, this);
}

void AnzeigeTakt::jetzt() {
    // With no mark pending there is nothing to show, and nothing happens.
    if (_vorgemerkt) {
        Dispatcher::instance().stopTimer(this);
        _zeigen();
    }
}

void AnzeigeTakt::timerExpired(long, long) {
    _zeigen();
}

void AnzeigeTakt::_zeigen() {
    // The flag is cleared and the time is taken before the callback runs. A mark made during the
    // callback therefore starts a fresh timer one frame later.
    _vorgemerkt = 0;
    _zuletzt = jetzt_us();
    _zeigen_cb->execute();
}

// ------------------------------------------------------ GrafWerteDisplay

GrafWerteDisplay::GrafWerteDisplay(int breite)
    : _grafik(new KooSystem(0, (float)breite, -1, 1)),
      _breite(breite > 0 ? breite : 1), _pos(0) {
    // _breite is at least 1, so the modulo in merke never divides by zero.
    _werte = new float[_breite];
    for (int i = 0; i < _breite; ++i) {
        _werte[i] = 0;
    }
    body(ivLayoutKit::instance()->vfixed(_grafik, 150));
}

GrafWerteDisplay::~GrafWerteDisplay() {
    delete[] _werte;
}

void GrafWerteDisplay::merke(float wert) {
    _werte[_pos] = wert;
    // Wraps around, e.g. with 20 values index 19 is followed by 0, so the oldest value is
    // overwritten.
    _pos = (_pos + 1) % _breite;
}

void GrafWerteDisplay::aktualisiere() {
    _grafik->aktualisiere();
}

void GrafWerteDisplay::loeschen() {
    // Zeroing the ring means a newly chosen entry starts from a flat line instead of the old
    // entry's values.
    for (int i = 0; i < _breite; ++i) {
        _werte[i] = 0;
    }
    _pos = 0;
    _grafik->aktualisiere();
}

void GrafWerteDisplay::neue_skala(unsigned dim, float von, float bis) {
    _grafik->neue_skala(dim, von, bis);
}

void GrafWerteDisplay::draw(ivCanvas* c, const ivAllocation& a) const {
    ivMonoGlyph::draw(c, a);
    // Newest value at x = 0, going back in time to the right.
    int k = _pos == 0 ? _breite : _pos;
    // Trace with _breite 4 and _pos 2 (newest at index 1): the segments go from 1 to 0, from 0 to
    // 3 (the wrap), then from 3 to 2. That gives 3 segments joining all 4 values, newest to
    // oldest.
    for (int i = 0; i < _breite - 1; ++i) {
        --k;
        if (k == 0) {
            _grafik->linie((float)i, _werte[0], (float)(i + 1), _werte[_breite - 1]);
            k = _breite;
        } else {
            _grafik->linie((float)i, _werte[k], (float)(i + 1), _werte[k - 1]);
        }
    }
}

// ------------------------------------------------------ GrafWerteBrowser

GrafWerteBrowser::GrafWerteBrowser(const LingVarSatz* steuer_var)
    : _steuer_var(steuer_var), _display_var(0), _anz_display_var(0),
      _ausgabevar_offset(0), _neu(0) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    _var_display = new GrafWerteDisplay(20);
    _display_tafel = new VlmStrBrowser(
        10, 5, new GrafWerteBrowser_ActionCallback(this, &GrafWerteBrowser::_neuer_wert),
        nullptr);
    // The list must exist before _init fills it.
    _init(steuer_var);
    ivGlyph* liste = l.hbox(l.hglue(0, fil, 0),
                            l.hflexible(l.vcenter(gerahmt(_display_tafel)), 0, 0),
                            l.hglue(0, fil, 0));
    ivGlyph* inhalt = l.margin(
        l.vbox(liste, l.vglue(10, 0, 0),
               gerahmt(l.vcenter(l.hnatural(_var_display, 200)))),
        10);
    _glyph = VlmKit::instance()->text_drauf(Txt(158), inhalt, 1);
    ivResource::ref(_glyph);
}

GrafWerteBrowser::~GrafWerteBrowser() {
    ivResource::unref(_glyph);
}

void GrafWerteBrowser::_init(const LingVarSatz* steuer_var) {
    int eingaben = steuer_var->anz_lingvars(0);
    int ausgaben = steuer_var->anz_lingvars(1);
    // Example: 2 inputs and 1 output give entries 0 and 1 (inputs), 2 (output) and 3 ("fehler"),
    // so 4 entries and offset 2. The error is chosen at the start.
    _anz_display_var = eingaben + ausgaben + 1;
    _ausgabevar_offset = eingaben;
    leeren(_display_tafel);
    for (int i = 0; i < eingaben; ++i) {
        _display_tafel->zur_auswahl(steuer_var->hol_lingvar(0, i)->name());
    }
    for (int i = 0; i < ausgaben; ++i) {
        _display_tafel->zur_auswahl(steuer_var->hol_lingvar(1, i)->name());
    }
    _display_tafel->zur_auswahl("fehler");
    _display_tafel->aktualisiere();
    _display_var = _anz_display_var - 1;
    _display_tafel->markieren(_display_var);
}

void GrafWerteBrowser::eingabe_var(int var_nr, float wert) {
    // The plot follows one entry only, so values of any other entry are dropped.
    if (var_nr >= 0 && var_nr < _ausgabevar_offset && var_nr == _display_var) {
        _var_display->merke(wert);
        _neu = 1;
    }
}

void GrafWerteBrowser::ausgabe_var(int var_nr, float wert) {
    // Only outputs: a number past them would reach the "fehler" entry.
    if (var_nr >= 0 && var_nr + _ausgabevar_offset < _anz_display_var - 1 &&
        var_nr + _ausgabevar_offset == _display_var) {
        _var_display->merke(wert);
        _neu = 1;
    }
}

void GrafWerteBrowser::fehler_var(float fehler) {
    if (_display_var == _anz_display_var - 1) {
        _var_display->merke(fehler);
        _neu = 1;
    }
}

void GrafWerteBrowser::aktualisiere() {
    // A frame with no new value for the chosen entry costs no redraw.
    if (_neu) {
        _neu = 0;
        _var_display->aktualisiere();
    }
}

void GrafWerteBrowser::_neuer_wert() {
    int nr = _display_tafel->auswahl_nr();
    // -1 (nothing selected) and a repeated choice of the shown entry change nothing, so the ring
    // is not cleared.
    if (nr < 0 || nr == _display_var) {
        return;
    }
    _display_var = nr;
    _var_display->loeschen();
    if (nr == _anz_display_var - 1) {
        // The error is plotted on -1 to 1, the same scale the plot starts with.
        _var_display->neue_skala(1, -1, 1);
        return;
    }
    // Inputs are indexed directly; outputs are indexed from the offset, e.g. entry 2 with offset 2
    // is output 0.
    LingVar* lv = nr < _ausgabevar_offset ? _steuer_var->hol_lingvar(0, nr)
                                          : _steuer_var->hol_lingvar(1, nr - _ausgabevar_offset);
    _var_display->neue_skala(1, lv->min(), lv->max());
}

// ------------------------------------------------------- NumWerteBrowser

NumWerteBrowser::NumWerteBrowser(const LingVarSatz* steuer_var)
    : _anz_eingabe(steuer_var->anz_lingvars(0)),
      _anz_ausgabe(steuer_var->anz_lingvars(1)) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    _buffer[0] = '\0';
    int anzahl = _anz_eingabe + _anz_ausgabe + 1;
    _werte = new Wert[anzahl];
    ivPolyGlyph* zeilen = l.vbox(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        osString name = i < _anz_eingabe ? steuer_var->hol_lingvar(0, i)->name()
                        : i < anzahl - 1 ? steuer_var->hol_lingvar(1, i - _anz_eingabe)->name()
                                         : osString("fehler");
        // Each label starts empty and gets its first text at the first aktualisiere after a value
        // has come.
        _werte[i] = Wert{new VlmLabel("", kit), 0, 0};
        zeilen->append(l.hbox(l.hglue(10, 0, 0), kit->label(name), l.hglue(10, fil, 0),
                              gerahmt(l.margin(l.hnatural(_werte[i].label, 70), 2)),
                              l.hglue(10, 0, 0)));
    }
    _glyph = VlmKit::instance()->text_drauf(Txt(158), zeilen, 1);
    ivResource::ref(_glyph);
}

NumWerteBrowser::~NumWerteBrowser() {
    delete[] _werte;
    ivResource::unref(_glyph);
}

void NumWerteBrowser::_merke(Wert& w, float wert) {
    w.wert = wert;
    w.neu = 1;
}

void NumWerteBrowser::eingabe_var(int var_nr, float wert) {
    // Numbers outside the inputs are ignored.
    if (var_nr >= 0 && var_nr < _anz_eingabe) {
        _merke(_werte[var_nr], wert);
    }
}

void NumWerteBrowser::ausgabe_var(int var_nr, float wert) {
    if (var_nr >= 0 && var_nr < _anz_ausgabe) {
        // Output i goes to row _anz_eingabe + i.
        _merke(_werte[_anz_eingabe + var_nr], wert);
    }
}

void NumWerteBrowser::fehler_var(float fehler) {
    _merke(_werte[_anz_eingabe + _anz_ausgabe], fehler);
}

void NumWerteBrowser::aktualisiere() {
    // Only rows with a value not yet shown are formatted again. %g gives the short form, e.g. 0.5
    // becomes "0.5" and 0.00001 becomes "1e-05"; snprintf cuts anything longer than the buffer.
    for (int i = 0; i < _anz_eingabe + _anz_ausgabe + 1; ++i) {
        Wert& w = _werte[i];
        if (w.neu) {
            w.neu = 0;
            std::snprintf(_buffer, sizeof _buffer, "%g", (double)w.wert);
            w.label->text(_buffer);
            w.label->aktualisiere();
        }
    }
}

// -------------------------------------------------------- LingVarBrowser

LingVarBrowser::LingVarBrowser()
    : _lingvarsatz(nullptr), _merk_var_nr(-1), _markiert(-1) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    _var_tafel = new VlmStrBrowser(
        10, 5, new LingVarBrowser_ActionCallback(this, &LingVarBrowser::_var_auswahl), nullptr);
    // The range is a first scale only; zeig_var replaces it with the chosen variable's min and
    // max.
    _grafik = new KooSystem(-1, 1, 0, 1);
    ivGlyph* liste = l.margin(l.center(l.hflexible(gerahmt(_var_tafel), 0, 0)),
                              10, 0, 0, 5, 0, 0, 10, fil, 0, 10, 0, 0);
    ivGlyph* plot = l.margin(l.center(gerahmt(_grafik)), 5, 10, 10, 10);
    body(VlmKit::instance()->text_drauf(Txt(140), l.hbox(liste, plot), 1));
}

LingVarBrowser::~LingVarBrowser() {}

void LingVarBrowser::init(const LingVarSatz* lingvars) {
    // An empty set is treated like null.
    if (lingvars == nullptr || lingvars->anz_lingvars() == 0) {
        // The set shown may be going with its controller: draw nothing
        // until the next one, but keep the variable the user chose.
        _lingvarsatz = nullptr;
        return;
    }
    _lingvarsatz = lingvars;
    init_var_tafel();
    int anzahl = _lingvarsatz->anz_lingvars();
    // The chosen variable is kept while the new set still has it. Otherwise the last one is shown,
    // e.g. variable 5 chosen and a new set of 3 gives variable 2.
    if (_merk_var_nr < 0 || _merk_var_nr >= anzahl) {
        zeig_var(anzahl - 1);
    }
    _var_tafel->markieren(_merk_var_nr);
    aktualisiere();
}

void LingVarBrowser::zeig_var(int nr) {
    if (_lingvarsatz == nullptr) {
        return;
    }
    // An invalid number, such as -1 when the list has no selection, keeps the variable shown.
    // Changing the variable clears the mark, since it indexed the old variable's sets.
    if (nr >= 0 && nr < _lingvarsatz->anz_lingvars() && nr != _merk_var_nr) {
        LingVar* lv = _lingvarsatz->hol_lingvar(nr);
        _grafik->neue_skala(0, lv->min(), lv->max());
        _merk_var_nr = nr;
        _markiert = -1;
    }
    if (_merk_var_nr >= 0) {
        aktualisiere();
    }
}

void LingVarBrowser::zeig_fuz(Regel* regel) {
    if (_lingvarsatz == nullptr || regel == nullptr || _merk_var_nr < 0 ||
        _merk_var_nr >= _lingvarsatz->anz_lingvars()) {
        return;
    }
    LingVar* lv = _lingvarsatz->hol_lingvar(_merk_var_nr);
    // The rule's set is looked up on side 0 for a variable of type 0 and on side 1 otherwise. Only
    // the index is stored; the caller has the redraw done.
    _markiert = lv->fuz_nr(regel->fuzzyset(lv->typ() == 0 ? 0 : 1, lv->name()));
}

void LingVarBrowser::init_var_tafel() {
    if (_lingvarsatz == nullptr) {
        return;
    }
    // The list is rebuilt from the set in the set's order, so a list entry number is the variable
    // number given to zeig_var.
    leeren(_var_tafel);
    for (int i = 0; i < _lingvarsatz->anz_lingvars(); ++i) {
        _var_tafel->zur_auswahl(_lingvarsatz->hol_lingvar(i)->name());
    }
    _var_tafel->aktualisiere();
}

void LingVarBrowser::aktualisiere() {
    _grafik->aktualisiere();
}

void LingVarBrowser::_var_auswahl() {
    zeig_var(_var_tafel->auswahl_nr());
}

void LingVarBrowser::draw(ivCanvas* c, const ivAllocation& a) const {
    ivMonoGlyph::draw(c, a);
    _zeichne_fuzzysets();
}

void LingVarBrowser::_zeichne_fuzzysets() const {
    if (_lingvarsatz == nullptr || _merk_var_nr < 0 ||
        _merk_var_nr >= _lingvarsatz->anz_lingvars()) {
        return;
    }
    LingVar* lv = _lingvarsatz->hol_lingvar(_merk_var_nr);
    // Each set is drawn as straight segments from each interval's left point to its right point.
    // The marked set's segments are drawn a second time with zeig_linie.
    for (int j = 0; j < lv->anz_fuzzysets(); ++j) {
        FuzzySet* fs = lv->hol_fuzzyset(j);
        for (int k = 0; k < fs->anz_intervalle(); ++k) {
            float x1, y1, x2, y2;
            fs->hol_intervall(k)->links(x1, y1);
            fs->hol_intervall(k)->rechts(x2, y2);
            _grafik->linie(x1, y1, x2, y2);
            if (j == _markiert) {
                _grafik->zeig_linie(x1, y1, x2, y2);
            }
        }
    }
}

// ---------------------------------------------------------- VlmProtokoll

VlmProtokoll::VlmProtokoll(Wissensbank* wissensbank, ProtokollStruktur* prot_strukt)
    : _gestoppt(0), _wissensbank(wissensbank), _regel_browser(nullptr),
      _var_browser(nullptr), _werte_browser(nullptr), _num_werte(nullptr),
      _graf_werte(nullptr), _prot_datei(nullptr),
      _takt(new AnzeigeTakt(new VlmProtokoll_ActionCallback(this, &VlmProtokoll::_zeigen))),
      _regel_nr(-1), _sets_neu(0) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    const LingVarSatz* steuer_var = wissensbank->steuer_var();

    // Each display left out by the options is replaced by glue, so the remaining displays keep
    // their places.
    ivGlyph* regeln = l.hglue(0, fil, 0);
    if (prot_strukt->regel_rep == alsTafel) {
        _regel_browser = new RegelTafel(nullptr, steuer_var);
    } else if (prot_strukt->regel_rep == alsTabelle) {
        _regel_browser = new RegelTabelle(nullptr, steuer_var);
    }
    if (_regel_browser != nullptr) {
        regeln = l.center(l.flexible(_regel_browser->glyph(), 0, 0), 0.5, 0.5);
    }

    ivGlyph* vars = l.vglue(0, fil, 0);
    if (prot_strukt->lingvar_rep == alsGrafik) {
        _var_browser = new LingVarBrowser();
        vars = l.center(_var_browser, 0.5, 0.5);
    }

    ivGlyph* werte = l.hglue(0, fil, 0);
    if (prot_strukt->werte_rep == Numerisch) {
        _werte_browser = _num_werte = new NumWerteBrowser(steuer_var);
    } else if (prot_strukt->werte_rep == Grafisch) {
        _werte_browser = _graf_werte = new GrafWerteBrowser(steuer_var);
    }
    if (_werte_browser != nullptr) {
        werte = l.center(_werte_browser->glyph(), 0.5, 0.5);
    }

    if (prot_strukt->mit_prot_datei) {
        _prot_datei = new DateiProtokoll(steuer_var, ivWidgetKit::instance()->style());
    }

    ivGlyph* oben = l.hbox(regeln, l.hglue(10, 0, 0), werte);
    body(l.vbox(l.center(oben, 0.5, 0.5), l.vglue(10, 0, 0), vars));
}

VlmProtokoll::~VlmProtokoll() {
    // The clock goes first, so no pending timer can run _zeigen on displays already deleted. The
    // value display is deleted through whichever of the two concrete pointers is set.
    delete _takt;
    delete _regel_browser;
    delete _prot_datei;
    delete _num_werte;
    delete _graf_werte;
}

void VlmProtokoll::stop(unsigned gestoppt) {
    // Frozen, the displays keep the last live step.
    if (gestoppt) {
        // A step still waiting for its frame is shown before the freeze. Thawing draws nothing
        // until the next step comes.
        _takt->jetzt();
    }
    _gestoppt = gestoppt;
}

void VlmProtokoll::init(const LingVarSatz* lingvarsatz) {
    if (_var_browser != nullptr) {
        _var_browser->init(lingvarsatz);
    }
}

void VlmProtokoll::init(const RegelBasis* regeln) {
    // A rule not shown yet belongs to the rules before.
    _regel_nr = -1;
    if (_regel_browser != nullptr) {
        _regel_browser->zeig_regeln(regeln);
    }
}

void VlmProtokoll::aktua_lingvarsatz() {
    if (!_gestoppt && _var_browser != nullptr) {
        // Only runs while not frozen and with a set display.
        _sets_neu = 1;
        _takt->vormerken();
    }
}

void VlmProtokoll::zeig_regel(int regel_nr) {
    if (!_gestoppt && (_regel_browser != nullptr || _var_browser != nullptr)) {
        // Only the latest rule of a frame is kept; earlier ones in the same frame are overwritten.
        _regel_nr = regel_nr;
        _takt->vormerken();
    }
}

void VlmProtokoll::zeig_eingabe_var(int var_nr, float wert) {
    if (!_gestoppt && _werte_browser != nullptr) {
        _werte_browser->eingabe_var(var_nr, wert);
        _takt->vormerken();
    }
    // The file is written whether or not the displays are frozen.
    if (_prot_datei != nullptr) {
        _prot_datei->messwert(var_nr, wert);
    }
}

void VlmProtokoll::zeig_ausgabe_var(int var_nr, float wert) {
    if (!_gestoppt && _werte_browser != nullptr) {
        _werte_browser->ausgabe_var(var_nr, wert);
        _takt->vormerken();
    }
    if (_prot_datei != nullptr) {
        _prot_datei->steuerwert(var_nr, wert);
    }
}

void VlmProtokoll::zeig_fehler(float fehler) {
    if (!_gestoppt && _werte_browser != nullptr) {
        _werte_browser->fehler_var(fehler);
        _takt->vormerken();
    }
    if (_prot_datei != nullptr) {
        _prot_datei->fehlerwert(fehler);
    }
}

void VlmProtokoll::_zeigen() {
    // Each value display redraws only what came since it was last shown.
    if (_werte_browser != nullptr) {
        _werte_browser->aktualisiere();
    }
    // The rule's set is marked before the redraw below, so the mark and the sets appear in the
    // same frame.
    if (_regel_nr >= 0) {
        if (_regel_browser != nullptr) {
            _regel_browser->markiere(_regel_nr);
        }
        if (_var_browser != nullptr) {
            // The number indexes the knowledge base's current control rules.
            _var_browser->zeig_fuz(_wissensbank->steuer_regeln()->hol_regel(_regel_nr));
            _sets_neu = 1;
        }
        _regel_nr = -1;
    }
    if (_sets_neu) {
        _sets_neu = 0;
        // Only set when _var_browser exists, so it is never null here.
        _var_browser->aktualisiere();
    }
}

void VlmProtokoll::fehlschlag() {
    // Without a protocol file the report is dropped.
    if (_prot_datei != nullptr) {
        _prot_datei->fehlschlag();
    }
}

void VlmProtokoll::datei_start(float lern_faktor, const LingVarSatz* lingvars) {
    // Opens the file's record of a run with the learning factor and the variables at the start.
    if (_prot_datei != nullptr) {
        _prot_datei->start(lern_faktor, lingvars);
    }
}

void VlmProtokoll::datei_ende(long anz_schritte, const LingVarSatz* lingvars) {
    // Closes the record with the number of steps and the variables at the end.
    if (_prot_datei != nullptr) {
        _prot_datei->ende(anz_schritte, lingvars);
    }
}

/*
 * Builds the main window, where each of eight buttons runs a command that either refuses with a
 * message or opens one editor, dialog or controller window. Every record in _strukt ties a check
 * box to its command and to the accept and cancel actions the opened window runs. Each of these
 * actions is a VlmAction that first stores the record's modus into _auswahl, so the shared mach_*,
 * *_ende and *_abbr methods know which button of a pair is meant. Opening and closing both go
 * through the _*_fenster(auf, ...) methods, which disable and re-enable the buttons and, through
 * schliessen, remember where the window was. Menu entries set _menue_auswahl and
 * _unter_menue_auswahl before _datei loads, saves or clears one of the four data sets in the
 * Wissensbank.
 */
#include "gui/vlm_ed.h"

#include "gui/anwend_ed.h"
#include "gui/control_ed.h"
#include "gui/datei_dialog.h"
#include "gui/lingvar_ed.h"
#include "gui/regel_ed.h"
#include "gui/vlmlook.h"
#include "model/texte.h"
#include "runtime/anwendung.h"
#include "runtime/wissensbank.h"

// The two macros produce VlmEditor_ActionCallback, the ivAction that _befehl builds to call a
// member function on this editor.
declareActionCallback(VlmEditor)
implementActionCallback(VlmEditor)

namespace {

const char* const info_stil = "VlmInfoStyle";
const char* const info_alias = "VlmInfoFont";

// The records of the button table, by their place in it.
enum {
    // Each pair sits at an even index and the one after it, and its table row has modus 0 for the
    // even one and 1 for the odd one; _paar_frei and the _auswahl == 0 tests depend on this.
    steuer_var_bt = 0,
    fehler_var_bt = 1,
    steuer_regeln_bt = 2,
    fehler_regeln_bt = 3,
    definieren_bt = 4,
    starten_bt = 5,
    protokoll_bt = 6,
    oberflaeche_bt = 7,
    anz_buttons = 8
};

typedef void (VlmEditor::*Befehl)();

// What each button runs and hands to the window it opens.
struct FensterVorlage {
    int bt_text;
    int modus;
    Befehl cb;
    Befehl ok_cb;
    Befehl nook_cb;
};

// Rows are in enum order. A nullptr ending gives that window no such action, because _befehl turns
// it into nullptr and _init then leaves it unwrapped: starten opens no window, and the controller
// window cannot be cancelled. The protokoll and oberflaeche rows share mach_ct_ed, which tells
// them apart only by modus.
const FensterVorlage vorlage[anz_buttons] = {
    {122, 0, &VlmEditor::mach_lv_ed, &VlmEditor::lv_ed_ende, &VlmEditor::lv_ed_abbr},
    {123, 1, &VlmEditor::mach_lv_ed, &VlmEditor::lv_ed_ende, &VlmEditor::lv_ed_abbr},
    {124, 0, &VlmEditor::mach_rg_ed, &VlmEditor::rg_ed_ende, &VlmEditor::rg_ed_abbr},
    {125, 1, &VlmEditor::mach_rg_ed, &VlmEditor::rg_ed_ende, &VlmEditor::rg_ed_abbr},
    {126, 0, &VlmEditor::mach_an_ed, &VlmEditor::an_ed_ende, &VlmEditor::an_ed_abbr},
    {127, 1, &VlmEditor::mach_an_ed, nullptr, nullptr},
    {139, 0, &VlmEditor::mach_ct_ed, &VlmEditor::pt_ed_ende, &VlmEditor::pt_ed_abbr},
    {135, 1, &VlmEditor::mach_ct_ed, &VlmEditor::ct_ed_ende, nullptr},
};

// The index of an entry becomes _unter_menue_auswahl in _datei: 0 control variables, 1 error
// variables, 2 control rules, 3 error rules. _mach_menue fills in the actions.
MenueStruktur datei_menue[] = {
    {145, nullptr, nullptr, 0},
    {146, nullptr, nullptr, 0},
    {147, nullptr, nullptr, 0},
    {148, nullptr, nullptr, 0},
    {-1, nullptr, nullptr, 0}};

// These are the same text numbers the about box shows; the entries get no action.
MenueStruktur info_menue[] = {
    {160, nullptr, nullptr, 0},
    {161, nullptr, nullptr, 0},
    {162, nullptr, nullptr, 0},
    {163, nullptr, nullptr, 0},
    {164, nullptr, nullptr, 0},
    {-1, nullptr, nullptr, 0}};

MenueStruktur ende_menue[] = {
    {87, nullptr, nullptr, 0},
    {-1, nullptr, nullptr, 0}};

// Entries 1 to 3 share datei_menue, and _mach_menue gives them the values 0, 1 and 2 for
// _menue_auswahl, which _datei reads as load, save and clear. Typ 3 makes every submenu entry a
// plain menu item.
MenueStruktur menue_bar[] = {
    {159, nullptr, info_menue, 3},
    {144, nullptr, datei_menue, 3},
    {143, nullptr, datei_menue, 3},
    {1, nullptr, datei_menue, 3},
    {138, nullptr, ende_menue, 3},
    {-1, nullptr, nullptr, 0}};

void setz_gewaehlt(ivButton* b, unsigned an) {
    b->state()->set(ivTelltaleState::is_chosen, an ? 1 : 0);
}

void setz_frei(ivButton* b, unsigned frei) {
    b->state()->set(ivTelltaleState::is_enabled, frei ? 1 : 0);
}

// Shows a window just built at the place its record remembers.
void zeigen(VlmDialogFenster* ed, FensterStrukt& s, ivWindow* haupt, int titel, int icon) {
    // An x_pos of -1, from a window never closed before, makes einblenden skip placing and leaves
    // the position to the window system.
    ed->einblenden(haupt, Txt(titel), Txt(icon), s.x_pos, s.y_pos);
}

// Hides and deletes an open window, remembers where it was and sets its
// button back; the caller enables the buttons again.
template <class Editor>
void schliessen(Editor*& ed, FensterStrukt& s) {
    ed->ausblenden();
    // Runs after ausblenden, which records the position only while the window is still mapped, so
    // the record keeps the last place for the next zeigen.
    ed->position(s.x_pos, s.y_pos);
    delete ed;
    // Clears the caller's member through the reference, so the next _*_fenster(1, ...) builds a
    // fresh window and not a second one.
    ed = nullptr;
    setz_gewaehlt(s.button, 0);
}

}  // namespace

// ---------------------------------------------------------------- VlmEditor

VlmEditor::VlmEditor()
    : ivMonoGlyph(nullptr), _auswahl(0), _menue_auswahl(0),
      _unter_menue_auswahl(0), _wissensbank(new Wissensbank()),
      copyright_angezeigt(0), _vlm_fenster(nullptr), _ausgabe_feld(nullptr),
      _datei_arbeit(nullptr), _lv_editor(nullptr), _rg_editor(nullptr),
      _controll_ed(nullptr), _prot_ed(nullptr), _an_editor(nullptr),
      _menue(nullptr) {
    // Each Befehl becomes an action here, and both positions start at -1 so every window first
    // opens where the window system puts it.
    for (int i = 0; i < anz_buttons; ++i) {
        const FensterVorlage& v = vorlage[i];
        _strukt[i] = FensterStrukt{v.bt_text, v.modus, nullptr, _befehl(v.cb),
                                   _befehl(v.ok_cb), _befehl(v.nook_cb), -1.0f, -1.0f};
    }
    // The terminator with bt_text -1 is what the loops in _init and the destructor stop on.
    _strukt[anz_buttons] = FensterStrukt{-1, 0, nullptr, nullptr, nullptr, nullptr, -1.0f, -1.0f};
    // _init replaces ok_cb and nook_cb with wrappers that set _auswahl, so the table must be
    // complete before it runs.
    _init(_strukt);

    ivLayoutKit& l = *ivLayoutKit::instance();
    VlmKit* vlm = VlmKit::instance();
    ivGlyph* paare = l.hbox(
        _button_paar(_strukt[0].button, _strukt[1].button, Txt(63)), l.hglue(10),
        _button_paar(_strukt[2].button, _strukt[3].button, Txt(64)), l.hglue(10),
        _button_paar(_strukt[4].button, _strukt[5].button, Txt(103)), l.hglue(10),
        _button_paar(_strukt[6].button, _strukt[7].button, Txt(134)));

    // Messages from every command and editor go through this field, which is 35 characters wide
    // and 6 lines high.
    _ausgabe_feld = new VlmAusgabe(new AusgabeFeld(35, 6));
    ivGlyph* meldungen = vlm->text_drauf(Txt(40), _ausgabe_feld, 1);

    // _menue has to exist before the layout below places it.
    _mach_menue();
    body(l.vbox(
        l.vcenter(l.hbox(_menue, l.hglue()), 0.5),
        l.margin(l.vbox(l.vcenter(paare, 0.5), l.vspace(10), meldungen), 10)));
}

VlmEditor::~VlmEditor() {
    // The controller window goes first, and the process is detached from
    // it, so that no step reaches a window that is gone.
    if (_wissensbank->anwendung() != nullptr) {
        _wissensbank->anwendung()->unlink();
    }
    // Every window is closed by the same path a cancel takes. Passing 1 picks the control record,
    // which only decides where a position is stored and which button is reset.
    _ct_fenster(0);
    _lv_fenster(0, 1);
    _rg_fenster(0, 1);
    _an_fenster(0);
    // Releases the reference _pt_fenster took when it made the dialog.
    ivResource::unref(_prot_ed);
    delete _datei_arbeit;
    delete _wissensbank;
    // Releases the wrappers _init referenced; the cb actions belong to the check boxes that run
    // them.
    for (FensterStrukt* s = _strukt; s->bt_text != -1; ++s) {
        ivResource::unref(s->ok_cb);
        ivResource::unref(s->nook_cb);
    }
}

// Owned by what runs it: a VlmAction or a menu item.
ivAction* VlmEditor::_befehl(Befehl befehl) {
    return befehl == nullptr ? nullptr : new VlmEditor_ActionCallback(this, befehl);
}

void VlmEditor::allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e) {
    // Runs on every allocation. Until the first one, _vlm_fenster is null, so pick shows nothing
    // and einblenden returns without showing a window.
    _vlm_fenster = c->window();
    ivMonoGlyph::allocate(c, a, e);
}

void VlmEditor::pick(ivCanvas* c, const ivAllocation& a, int depth, ivHit& h) {
    ivMonoGlyph::pick(c, a, depth, h);
    if (copyright_angezeigt || _vlm_fenster == nullptr) {
        return;
    }
    // Marked before it is posted: events over this window during the
    // box's own loop must not post a second one.
    copyright_angezeigt = 1;
    Copyright* box = new Copyright(ivWidgetKit::instance()->style());
    // The reference keeps the box alive through post_for, and the unref frees it afterwards.
    ivResource::ref(box);
    box->post_for(_vlm_fenster);
    ivResource::unref(box);
}

void VlmEditor::_init(FensterStrukt* strukt) {
    ivWidgetKit& w = *ivWidgetKit::instance();
    // Check boxes made inside this style take its font.
    w.begin_style(info_stil, info_alias);
    for (FensterStrukt* s = strukt; s->bt_text != -1; ++s) {
        // Pressing the button sets _auswahl to the record's modus and then runs the command.
        s->button = w.check_box(Txt(s->bt_text), new VlmAction(&_auswahl, s->modus, s->cb));
        if (s->ok_cb != nullptr) {
            // An accept from the window sets _auswahl in the same way before the *_ende method
            // runs, so that method ends the right one of the pair.
            s->ok_cb = new VlmAction(&_auswahl, s->modus, s->ok_cb);
            // The record keeps this reference for the editor's whole life, across the many windows
            // that are built from it and deleted.
            ivResource::ref(s->ok_cb);
        }
        if (s->nook_cb != nullptr) {
            s->nook_cb = new VlmAction(&_auswahl, s->modus, s->nook_cb);
            ivResource::ref(s->nook_cb);
        }
    }
    w.end_style();
}

ivGlyph* VlmEditor::_button_paar(ivGlyph* a, ivGlyph* b, const char* text) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    // Stacks the pair's two buttons and places them in a frame under the caption.
    ivGlyph* paar = l.vbox(l.vspace(5), a, l.vspace(5), b);
    return l.vcenter(VlmKit::instance()->text_drauf(text, paar, 1), 0.5);
}

void VlmEditor::_mach_menue() {
    // One _datei action serves all four submenu entries; the wrapper around each one sets
    // _unter_menue_auswahl to that entry's index first.
    ivAction* datei = _befehl(&VlmEditor::_datei);
    for (int i = 0; datei_menue[i].eintrag != -1; ++i) {
        datei_menue[i].cb = new VlmAction(&_unter_menue_auswahl, i, datei);
    }
    for (int i = 1; i <= 3; ++i) {
        // These wrappers have no callback of their own and only record which bar entry is meant.
        menue_bar[i].cb = new VlmAction(&_menue_auswahl, i - 1, nullptr);
    }
    ende_menue[0].cb = _befehl(&VlmEditor::_prg_ende);
    _menue = VlmKit::instance()->menue(menue_bar, ivWidgetKit::instance(),
                                       ivLayoutKit::instance());
}

// A refused command leaves its button not chosen.
void VlmEditor::_zurueck(int nr) {
    setz_gewaehlt(_strukt[nr].button, 0);
}

void VlmEditor::_paar_frei(int nr, unsigned frei) {
    // Rounds down to the pair's even index. For example, nr 3 gives 2, so buttons 2 and 3 change
    // together.
    int erster = nr - nr % 2;
    setz_frei(_strukt[erster].button, frei);
    setz_frei(_strukt[erster + 1].button, frei);
}

// ------------------------------------------------------ variable editors

void VlmEditor::mach_lv_ed() {
    unsigned steuer_var = _auswahl == 0;
    int nr = steuer_var ? steuer_var_bt : fehler_var_bt;
    // While the controller window is open, variables cannot be edited, and the message numbered
    // 223 explains the refusal.
    if (_controll_ed != nullptr) {
        _ausgabe_feld->ausgeben(Fehler, Txt(223));
        _zurueck(nr);
        return;
    }
    // Error variables require valid control variables first. mach_fehler_var runs before the
    // editor reads fehler_var().
    if (!steuer_var) {
        if (!_wissensbank->steuer_var_ok(_ausgabe_feld)) {
            _zurueck(nr);
            return;
        }
        _wissensbank->mach_fehler_var();
    }
    _lv_fenster(1, steuer_var);
}

void VlmEditor::lv_ed_ende() {
    // While the controller window is open, an accept only warns and leaves the editor open, so the
    // edit is not lost.
    if (_controll_ed != nullptr) {
        _ausgabe_feld->ausgeben(Warnung, Txt(223));
        return;
    }
    unsigned steuer_var = _auswahl == 0;
    if (_lv_editor != nullptr) {
        if (steuer_var) {
            // _auswahl was just set by the accept wrapper, which decides whether the result goes
            // to the control slot or the error slot.
            _wissensbank->steuer_var(_lv_editor->lingvar());
        } else {
            _wissensbank->fehler_var(_lv_editor->lingvar());
        }
    }
    _lv_fenster(0, steuer_var);
}

void VlmEditor::lv_ed_abbr() {
    _lv_fenster(0, _auswahl == 0);
}

void VlmEditor::_lv_fenster(unsigned auf, unsigned steuer_var) {
    FensterStrukt& s = _strukt[steuer_var ? steuer_var_bt : fehler_var_bt];
    if (auf) {
        // Only one variable editor can be open at a time, and a second request does nothing.
        if (_lv_editor != nullptr) {
            return;
        }
        // Disables both buttons of the pair. The chosen one stays checked until schliessen clears
        // it.
        _paar_frei(steuer_var_bt, 0);
        const LingVarSatz* lvs =
            steuer_var ? _wissensbank->steuer_var() : _wissensbank->fehler_var();
        _lv_editor = new LingVarEd(lvs, steuer_var, s.ok_cb, s.nook_cb);
        zeigen(_lv_editor, s, _vlm_fenster, 73, 77);
    } else if (_lv_editor != nullptr) {
        schliessen(_lv_editor, s);
        _paar_frei(steuer_var_bt, 1);
    }
}

// ---------------------------------------------------------- rule editors

void VlmEditor::mach_rg_ed() {
    unsigned steuer_regeln = _auswahl == 0;
    int nr = steuer_regeln ? steuer_regeln_bt : fehler_regeln_bt;
    if (_controll_ed != nullptr) {
        _ausgabe_feld->ausgeben(Fehler, Txt(223));
        _zurueck(nr);
        return;
    }
    // Rules require valid variables of their own kind, and the check writes its complaint to the
    // output field.
    unsigned ok = steuer_regeln ? _wissensbank->steuer_var_ok(_ausgabe_feld)
                                : _wissensbank->fehler_var_ok(_ausgabe_feld);
    if (!ok) {
        _zurueck(nr);
        return;
    }
    _rg_fenster(1, steuer_regeln);
}

void VlmEditor::rg_ed_ende() {
    if (_controll_ed != nullptr) {
        _ausgabe_feld->ausgeben(Warnung, Txt(223));
        return;
    }
    unsigned steuer_regeln = _auswahl == 0;
    if (_rg_editor != nullptr) {
        if (steuer_regeln) {
            _wissensbank->steuer_regeln(_rg_editor->regelbasis());
        } else {
            _wissensbank->fehler_regeln(_rg_editor->regelbasis());
        }
    }
    _rg_fenster(0, steuer_regeln);
}

void VlmEditor::rg_ed_abbr() {
    _rg_fenster(0, _auswahl == 0);
}

void VlmEditor::_rg_fenster(unsigned auf, unsigned steuer_regeln) {
    FensterStrukt& s = _strukt[steuer_regeln ? steuer_regeln_bt : fehler_regeln_bt];
    if (auf) {
        if (_rg_editor != nullptr) {
            return;
        }
        _paar_frei(steuer_regeln_bt, 0);
        const LingVarSatz* lvs;
        const RegelBasis* regeln;
        // Stored rules that no longer fit the variables are not offered:
        // the editor starts empty; a cancel keeps them.
        if (steuer_regeln) {
            lvs = _wissensbank->steuer_var();
            regeln = _wissensbank->steuer_regeln_ok(nullptr) ? _wissensbank->steuer_regeln()
                                                             : nullptr;
        } else {
            lvs = _wissensbank->fehler_var();
            regeln = _wissensbank->fehler_regeln_ok(nullptr) ? _wissensbank->fehler_regeln()
                                                             : nullptr;
        }
        _rg_editor = new RegelEd(lvs, regeln, s.ok_cb, s.nook_cb);
        zeigen(_rg_editor, s, _vlm_fenster, 74, 76);
    } else if (_rg_editor != nullptr) {
        schliessen(_rg_editor, s);
        _paar_frei(steuer_regeln_bt, 1);
    }
}

// ----------------------------------------------------------- application

void VlmEditor::mach_an_ed() {
    Anwendung* anwendung = _wissensbank->anwendung();
    // Modus 1 is starten. It runs the application once its check passes and then unchecks itself,
    // whatever the outcome.
    if (_auswahl == 1) {
        // "starten" acts as a push button.
        if (_wissensbank->anwendung_ok(_ausgabe_feld)) {
            anwendung->starten(_ausgabe_feld);
        }
        _zurueck(starten_bt);
        return;
    }
    // The application cannot be redefined while it is running, and the message numbered 231
    // explains this.
    if (anwendung != nullptr && anwendung->aktiv()) {
        _ausgabe_feld->ausgeben(Fehler, Txt(231));
        _zurueck(definieren_bt);
        return;
    }
    if (!_wissensbank->steuer_var_ok(_ausgabe_feld)) {
        _zurueck(definieren_bt);
        return;
    }
    _an_fenster(1);
}

void VlmEditor::an_ed_ende() {
    Anwendung* laeuft = _wissensbank->anwendung();
    // An accept while the application runs discards the edit with a warning, but unlike the
    // variable and rule editors, the window still closes.
    if (laeuft != nullptr && laeuft->aktiv()) {
        _ausgabe_feld->ausgeben(Warnung, Txt(232));
    } else if (_an_editor != nullptr) {
        _wissensbank->anwendung(_an_editor->anwendung());
    }
    _an_fenster(0);
}

void VlmEditor::an_ed_abbr() {
    _an_fenster(0);
}

void VlmEditor::_an_fenster(unsigned auf) {
    FensterStrukt& s = _strukt[definieren_bt];
    if (auf) {
        if (_an_editor != nullptr) {
            return;
        }
        // Only definieren is disabled, so starten stays usable while the editor is open.
        setz_frei(s.button, 0);
        // The editor gets the stored application only if it passes the check; otherwise it starts
        // with none.
        Anwendung* a = _wissensbank->anwendung_ok(nullptr) ? _wissensbank->anwendung() : nullptr;
        _an_editor = new AnwendungsEd(a, _wissensbank->steuer_var(), s.ok_cb, s.nook_cb);
        zeigen(_an_editor, s, _vlm_fenster, 103, 104);
    } else if (_an_editor != nullptr) {
        schliessen(_an_editor, s);
        setz_frei(s.button, 1);
    }
}

// ---------------------------------------- controller and protocol options

void VlmEditor::mach_ct_ed() {
    // Modus 0 is the protokoll button, which opens the protocol options rather than the controller
    // window.
    if (_auswahl == 0) {
        _pt_fenster(1);
        return;
    }
    if (!_wissensbank->steuer_var_ok(_ausgabe_feld)) {
        _zurueck(oberflaeche_bt);
        return;
    }
    _ct_fenster(1);
}

void VlmEditor::ct_ed_ende() {
    _ct_fenster(0);
}

void VlmEditor::pt_ed_ende() {
    // This runs only from the dialog's own accept action, so _prot_ed exists here. The copied
    // options are what the controller window is given by address when it opens.
    _protokoll_strukt = *_prot_ed->prot_struktur();
    _pt_fenster(0);
}

void VlmEditor::pt_ed_abbr() {
    _pt_fenster(0);
}

void VlmEditor::_ct_fenster(unsigned auf) {
    FensterStrukt& s = _strukt[oberflaeche_bt];
    if (auf) {
        if (_controll_ed != nullptr) {
            return;
        }
        setz_frei(s.button, 0);
        // The controller window gets only an accept action, so ct_ed_ende is the only way it
        // closes.
        _controll_ed = new ControllerEd(_wissensbank, &_protokoll_strukt, s.ok_cb);
        zeigen(_controll_ed, s, _vlm_fenster, 132, 133);
    } else if (_controll_ed != nullptr) {
        schliessen(_controll_ed, s);
        setz_frei(s.button, 1);
    }
}

void VlmEditor::_pt_fenster(unsigned auf) {
    // Closing only unchecks the button. The dialog object is kept and shown again the next time.
    if (!auf) {
        _zurueck(protokoll_bt);
        return;
    }
    // The dialog is made once and referenced here, and the destructor releases it.
    if (_prot_ed == nullptr) {
        _prot_ed = new ProtokollEd(ivWidgetKit::instance()->style(),
                                   _strukt[protokoll_bt].ok_cb,
                                   _strukt[protokoll_bt].nook_cb);
        ivResource::ref(_prot_ed);
    }
    _prot_ed->einblenden(_vlm_fenster, &_protokoll_strukt);
}

// ----------------------------------------------------------------- menus

void VlmEditor::_datei() {
    // File commands are refused while the controller window is open, as the editors are.
    if (_controll_ed != nullptr) {
        _ausgabe_feld->ausgeben(Fehler, Txt(223));
        return;
    }
    // Made on first use and deleted by the destructor.
    if (_datei_arbeit == nullptr) {
        _datei_arbeit = new DateiArbeit(_vlm_fenster, _ausgabe_feld);
    }
    Wissensbank& wb = *_wissensbank;
    if (_menue_auswahl == 0) {
        switch (_unter_menue_auswahl) {
        // The first argument is 1 for the control sets and 0 for the error sets, in both loading
        // and saving.
        case 0: _datei_arbeit->laden(1, wb.steuer_var_ref()); break;
        case 1: _datei_arbeit->laden(0, wb.fehler_var_ref()); break;
        case 2: _datei_arbeit->laden(1, wb.steuer_regeln_ref()); break;
        case 3: _datei_arbeit->laden(0, wb.fehler_regeln_ref()); break;
        }
    } else if (_menue_auswahl == 1) {
        switch (_unter_menue_auswahl) {
        case 0: _datei_arbeit->speichern(1, wb.steuer_var()); break;
        case 1: _datei_arbeit->speichern(0, wb.fehler_var()); break;
        case 2: _datei_arbeit->speichern(1, wb.steuer_regeln()); break;
        case 3: _datei_arbeit->speichern(0, wb.fehler_regeln()); break;
        }
    } else if (_menue_auswahl == 2) {
        switch (_unter_menue_auswahl) {
        case 0: {
            // Clearing sets the slot from an empty local set and reports it with its own message.
            LingVarSatz leer;
            _wissensbank->steuer_var(&leer);
            _ausgabe_feld->ausgeben(Meldung, Txt(185));
            break;
        }
        case 1: {
            LingVarSatz leer;
            _wissensbank->fehler_var(&leer);
            _ausgabe_feld->ausgeben(Meldung, Txt(186));
            break;
        }
        case 2: {
            RegelBasis leer;
            _wissensbank->steuer_regeln(&leer);
            _ausgabe_feld->ausgeben(Meldung, Txt(187));
            break;
        }
        case 3: {
            RegelBasis leer;
            _wissensbank->fehler_regeln(&leer);
            _ausgabe_feld->ausgeben(Meldung, Txt(188));
            break;
        }
        }
    }
}

void VlmEditor::_prg_ende() {
    ivSession::instance()->quit();
}

void VlmEditor::abschliessen() {
    // Closing through _ct_fenster deletes the ControllerEd and re-enables its button.
    _ct_fenster(0);
}

// ---------------------------------------------------------------- Copyright

Copyright::Copyright(ivStyle* style) : ivDialog(nullptr, style) {
    ivWidgetKit& w = *ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    w.begin_style(info_stil, info_alias);
    ivPolyGlyph* zeilen = l.vbox(10);
    // A -1 stands for a blank line between text lines.
    const int texte[] = {160, -1, 161, -1, 162, -1, 163, 164};
    for (int t : texte) {
        // Glue on both sides centres each line.
        zeilen->append(l.hbox(l.hglue(), w.label(t < 0 ? " " : Txt(t)), l.hglue()));
    }
    // The button's look only: a press on it reaches the box, which closes.
    ivTelltaleState* zustand = new ivTelltaleState(ivTelltaleState::is_enabled);
    ivGlyph* knopf = w.push_button_look(l.margin(zeilen, 15), zustand);
    body(new ivBackground(l.center(knopf), w.background()));
    w.end_style();
}

void Copyright::press(const ivEvent&) {
    // A press anywhere on the box dismisses it with the value 1.
    dismiss(1);
}

/*
 * Provides the widgets the editors share. VlmKit, made once on demand, frames glyphs under or
 * beside captions and turns MenueStruktur tables into menu bars and pulldowns whose entries
 * usually run VlmAction objects, which set an int choice before running their callback.
 * EingabeFeld wraps a field editor that reads numbers back and, while its text is unchanged,
 * returns the exact float behind a shortened display. VlmStrBrowser and AuswahlButton keep copies
 * of their strings at the same indices as their toolkit items, so lookups by index and by text
 * agree. VlmDialogFenster maps a top-level window it makes once and remembers where it was, and
 * messages pass from VlmAusgabe, which adds headers and spacing, to AusgabeFeld, which keeps only
 * the newest 40 lines.
 */
#include "gui/vlmlook.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/texte.h"

namespace {

// Captions and menus use the info style, and fields, lists and choice buttons use the editor
// style.
const char* const info_stil = "VlmInfoStyle";
const char* const info_alias = "VlmInfoFont";
const char* const editor_stil = "VlmEditorStyle";
const char* const editor_alias = "VlmEditorFont";

// A toolkit string as a standard one; osString need not be NUL-terminated.
std::string als_std(const osString& s) {
    // Copies exactly length() bytes, and a null string pointer gives an empty string.
    return s.string() ? std::string(s.string(), (size_t)s.length())
                      : std::string();
}

// The widget kit's current font: width of one character and line height.
void zeichen_mass(ivWidgetKit* kit, float& breite, float& hoehe) {
    // The width is the sum of the font box's bearings and the height is ascent plus descent.
    // Browsers, the output field and VlmLabel size or step by these values.
    ivFontBoundingBox box;
    kit->font()->font_bbox(box);
    breite = box.left_bearing() + box.right_bearing();
    hoehe = box.ascent() + box.descent();
}

}  // namespace

// ---------------------------------------------------------------- VlmKit

VlmKit* VlmKit::_instance = nullptr;

// Made on first call and shared from then on.
VlmKit* VlmKit::instance() {
    if (_instance == nullptr) {
        _instance = new VlmKit();
    }
    return _instance;
}

VlmKit::VlmKit()
    : _layout_kit(ivLayoutKit::instance()),
      _widget_kit(ivWidgetKit::instance()) {}

// With mit_rand 0 the glyph is returned as it is; otherwise it gets a 2-point margin inside a
// 1-point border in the foreground colour.
ivGlyph* VlmKit::_gerahmt(ivGlyph* obj, unsigned mit_rand) {
    if (!mit_rand) {
        return obj;
    }
    return new ivBorder(_layout_kit->margin(obj, 2.0),
                        _widget_kit->foreground(), 1.0);
}

ivGlyph* VlmKit::text_drauf(const char* text, ivGlyph* obj, unsigned mit_rand) {
    ivLayoutKit& l = *_layout_kit;
    _widget_kit->begin_style(info_stil, info_alias);
    // The hglue keeps the caption at the left edge above the framed glyph.
    ivGlyph* g = l.vbox(
        l.vcenter(l.hbox(_widget_kit->label(text), l.hglue()), 0.5),
        l.vcenter(_gerahmt(obj, mit_rand), 0.5));
    _widget_kit->end_style();
    return g;
}

ivGlyph* VlmKit::text_davor(const char* text, ivGlyph* obj, unsigned mit_rand) {
    ivLayoutKit& l = *_layout_kit;
    _widget_kit->begin_style(info_stil, info_alias);
    ivGlyph* g = l.hbox(l.center(_widget_kit->label(text), 0.5, 0.5),
                        l.center(_gerahmt(obj, mit_rand), 0.5, 0.5));
    _widget_kit->end_style();
    return g;
}

// -1 ends the table and -2 is a separator. An entry can have both a submenu, built with its own
// typ, and an action.
ivMenu* VlmKit::menue(MenueStruktur* strukt, ivWidgetKit* wkit,
                      ivLayoutKit* lkit) {
    wkit->begin_style(info_stil, info_alias);
    ivMenu* bar = wkit->menubar();
    for (MenueStruktur* e = strukt; e->eintrag != -1; ++e) {
        if (e->eintrag == -2) {
            bar->append_item(wkit->menu_item_separator());
            continue;
        }
        ivMenuItem* item = wkit->menubar_item(wkit->fancy_label(Txt(e->eintrag)));
        if (e->unter_menue != nullptr) {
            item->menu(_unter_menue(e->unter_menue, e->typ, wkit, lkit));
        }
        if (e->cb != nullptr) {
            item->action(e->cb);
        }
        bar->append_item(item);
    }
    wkit->end_style();
    return bar;
}

// Typ 1 makes check items and typ 2 makes radio items. All radio items in one pulldown share the
// single group made on the first of them, and any other typ makes plain items.
ivMenu* VlmKit::_unter_menue(MenueStruktur* strukt, int typ, ivWidgetKit* wkit,
                             ivLayoutKit* lkit) {
    ivMenu* menu = wkit->pulldown();
    ivTelltaleGroup* gruppe = nullptr;
    for (MenueStruktur* e = strukt; e->eintrag != -1; ++e) {
        if (e->eintrag == -2) {
            menu->append_item(wkit->menu_item_separator());
            continue;
        }
        ivGlyph* label = wkit->fancy_label(Txt(e->eintrag));
        ivMenuItem* item;
        if (typ == 1) {
            item = wkit->check_menu_item(label);
        } else if (typ == 2) {
            if (gruppe == nullptr) {
                gruppe = new ivTelltaleGroup();
            }
            item = wkit->radio_menu_item(gruppe, label);
        } else {
            item = wkit->menu_item(label);
        }
        // An entry with an action, or with no submenu, gets that action, which may be null. Only
        // an entry with a submenu and no action cascades into a nested pulldown.
        if (e->cb != nullptr || e->unter_menue == nullptr) {
            item->action(e->cb);
        } else {
            item->menu(_unter_menue(e->unter_menue, e->typ, wkit, lkit));
        }
        menu->append_item(item);
    }
    return menu;
}

// ----------------------------------------------------------- EingabeFeld

declareFieldEditorCallback(EingabeFeld)
implementFieldEditorCallback(EingabeFeld)

EingabeFeld::EingabeFeld(int spalten, osString def, ivAction* ok,
                         ivAction* abbruch)
    : _editor(nullptr), _ok_cb(nullptr), _abbruch_cb(nullptr), _hat_wert(0),
      _wert(0) {
    _init(spalten, def, ok, abbruch);
}

EingabeFeld::EingabeFeld(int spalten, float def, ivAction* ok,
                         ivAction* abbruch)
    : _editor(nullptr), _ok_cb(nullptr), _abbruch_cb(nullptr), _hat_wert(0),
      _wert(0) {
    // A number cut to the columns would be another number: the field is
    // made as wide as the number instead.
    std::string text = zahl_text(def);
    // A text longer than the columns widens the field: for example, a 7-character number in 4
    // columns gives a width of 7.
    _init(std::max(spalten, (int)text.size()), osString(text.c_str()), ok,
          abbruch);
    // Remembers the exact value and the text shown, so _lies can give the value back unrounded.
    _merke(def, text);
}

EingabeFeld::~EingabeFeld() {
    // Releases the references _init took on the two actions.
    ivResource::unref(_ok_cb);
    ivResource::unref(_abbruch_cb);
}

void EingabeFeld::_init(int spalten, osString def, ivAction* ok,
                        ivAction* abbruch) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    kit->begin_style(editor_stil, editor_alias);
    // Either action may be null; the callbacks check before running them.
    _ok_cb = ok;
    _abbruch_cb = abbruch;
    ivResource::ref(_ok_cb);
    ivResource::ref(_abbruch_cb);
    // The default padded with blanks or cut to exactly spalten characters
    // gives the field its natural width; the text may be of any length.
    std::string text = als_std(def);
    // A negative column count gives an empty field. For example, "ab" in 5 columns becomes "ab"
    // plus three blanks, and "abcdefg" becomes "abcde".
    size_t n = spalten > 0 ? (size_t)spalten : 0;
    text.resize(n, ' ');
    // The callback object sends the field editor's accept and cancel to _ok_callback and
    // _nook_callback.
    _editor = ivDialogKit::instance()->field_editor(
        text.c_str(), kit->style(),
        new EingabeFeld_FieldEditorCallback(this, &EingabeFeld::_ok_callback,
                                            &EingabeFeld::_nook_callback));
    body(ivLayoutKit::instance()->variable_span(_editor, 1e7, 0));
    kit->end_style();
}

void EingabeFeld::_ok_callback(ivFieldEditor*) {
    // Focus moves on to the next field of the chain, if the field is in one, before the accept
    // action runs.
    if (_editor->parent() != nullptr) {
        _editor->next_focus();
    }
    if (_ok_cb != nullptr) {
        _ok_cb->execute();
    }
}

void EingabeFeld::_nook_callback(ivFieldEditor*) {
    if (_editor->parent() != nullptr) {
        _editor->next_focus();
    }
    if (_abbruch_cb != nullptr) {
        _abbruch_cb->execute();
    }
}

void EingabeFeld::edit() {
    // The editor's own edit() runs a loop of its own that never sees a key;
    // editing starts by giving the field the focus of its chain instead.
    if (_editor->parent() != nullptr) {
        _editor->parent()->focus(_editor);
    }
}

unsigned EingabeFeld::lies_zahl(const char* str, double& zahl) {
    zahl = 0;
    size_t anfang = 0;
    size_t ende = strlen(str);
    while (anfang < ende && str[anfang] == ' ') {
        ++anfang;
    }
    while (ende > anfang && str[ende - 1] == ' ') {
        --ende;
    }
    std::string text(str + anfang, ende - anfang);
    if (text.empty()) {
        return 0;
    }
    char* rest = nullptr;
    double wert = strtod(text.c_str(), &rest);
    if (rest == text.c_str()) {
        return 0;
    }
    zahl = wert;
    // A range or factor must never become NaN or infinite, not even as a
    // float: "nan", "inf" and numbers beyond the float range are refused.
    if (!std::isfinite(wert) || std::fabs(wert) > (double)3.40282347e38f) {
        zahl = 0;
        return 0;
    }
    return *rest == '\0' ? 1 : 0;
}

namespace {

// Whether text reads back as a field reads it and gives zahl as a float.
bool gibt_genau(const std::string& text, float zahl) {
    double wert;
    // Both conditions must hold: the text has no trailing junk, and it converts to exactly the
    // same float.
    return EingabeFeld::lies_zahl(text.c_str(), wert) && (float)wert == zahl;
}

// The shortest text that reads back as zahl: plain places or an exponent,
// the plain one where both are as short.
std::string kuerzester_text(float zahl) {
    std::string kurz;
    // Tries 0 to 9 decimal places and keeps the first that reads back. For example, 0.1f fails as
    // "0" and succeeds as "0.1".
    for (int stellen = 0; stellen <= 9 && kurz.empty(); ++stellen) {
        char puffer[hol_str_groesse];
        snprintf(puffer, sizeof puffer, "%.*f", stellen, (double)zahl);
        if (gibt_genau(puffer, zahl)) {
            kurz = puffer;
        }
    }
    // Up to 17 digits give every float back, even the largest, whose
    // shorter forms lie just beyond it.
    for (int stellen = 0; stellen <= 16; ++stellen) {
        std::string exp = exponent_str(zahl, stellen);
        if (gibt_genau(exp, zahl)) {
            // The first exponent form that reads back ends the search. It replaces the plain text
            // only if strictly shorter, and if neither form reads back, the result is empty.
            if (kurz.empty() || exp.size() < kurz.size()) {
                kurz = exp;
            }
            break;
        }
    }
    return kurz;
}

}  // namespace

// Chooses between the fixed text from hol_str and the shortest exact text.
std::string EingabeFeld::zahl_text(float zahl) {
    if (zahl == 0) {
        return "0";  // a negative zero too
    }
    char puffer[hol_str_groesse];
    hol_str(zahl, puffer);
    std::string fest(puffer);
    std::string kurz = kuerzester_text(zahl);
    // Three places serve while they keep three significant digits and do
    // not spell out a number an exponent writes in a few characters.
    double wert;
    // True when the fixed text reads back within half a percent of the value.
    bool genug = EingabeFeld::lies_zahl(puffer, wert) &&
                 std::fabs(wert - (double)zahl) <= 0.005 * std::fabs((double)zahl);
    // Infinity and NaN have no text that reads back: shown as printed.
    return kurz.empty() || (genug && fest.size() <= kurz.size() + 2) ? fest : kurz;
}

void EingabeFeld::_merke(float zahl, const std::string& gezeigt) {
    // NaN and infinity are never remembered, so for them reading always parses the field's text.
    _hat_wert = std::isfinite(zahl) ? 1 : 0;
    _wert = zahl;
    _gezeigt = gezeigt.c_str();
}

unsigned EingabeFeld::_lies(double& wert) {
    // The field shows fewer places than the value has: while it still
    // shows the value it was given, the value is read back whole.
    if (_hat_wert && text() == _gezeigt) {
        wert = _wert;
        return 1;
    }
    return lies_zahl(text().string(), wert);
}

unsigned EingabeFeld::hol_wert(float& zahl) {
    double wert;
    unsigned ok = _lies(wert);
    // No overflow is possible because lies_zahl refuses values beyond the float range. On failure
    // zahl gets whatever lies_zahl left: 0, or the leading number when text follows it.
    zahl = (float)wert;
    return ok;
}

unsigned EingabeFeld::hol_wert(int& zahl) {
    double wert;
    unsigned ok = _lies(wert);
    // Converting a double beyond the int range is undefined: refuse it.
    if (wert >= (double)INT_MAX + 1.0 || wert <= (double)INT_MIN - 1.0) {
        zahl = 0;
        return 0;
    }
    zahl = (int)wert;
    return ok;
}

void EingabeFeld::setz_wert(float zahl) {
    std::string text = zahl_text(zahl);
    _editor->field(text.c_str());
    _editor->select(0);
    // _merke runs after the field is set, so the next read returns zahl exactly.
    _merke(zahl, text);
}

osString EingabeFeld::text() {
    const osString* t = _editor->text();
    std::string s = t != nullptr ? als_std(*t) : std::string();
    size_t anfang = s.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        s.clear();
    } else {
        // Removes leading and trailing blanks, including the padding _init adds. For example, "
        // 1.5   " gives "1.5", and all blanks give an empty string.
        s = s.substr(anfang, s.find_last_not_of(' ') - anfang + 1);
    }
    // The result is kept in the member _text.
    _text = s.c_str();
    return _text;
}

void EingabeFeld::text(osString str) {
    _editor->field(str);
    // Text set this way drops the remembered value, so the next read parses the new text.
    _hat_wert = 0;
}

ivInputHandler* EingabeFeld::input_handler() {
    return _editor;
}

// --------------------------------------------------------- VlmStrBrowser

VlmStrBrowser::VlmStrBrowser(int spalten, int zeilen, ivAction* cb_ok,
                             ivAction* cb_abbruch)
    : _kit(ivWidgetKit::instance()), _strings(new StringList()) {
    // The browser is used as a plain selectable list; cb_ok and cb_abbruch are handed to it.
    _auswahl = new ivFileBrowser(_kit, cb_ok, cb_abbruch);
    float b, h;
    zeichen_mass(_kit, b, h);
    ivLayoutKit& l = *ivLayoutKit::instance();
    _kit->begin_style(editor_stil, editor_alias);
    // Sized to spalten characters by zeilen lines from the font's measures, with a fixed 3-point
    // gap on the left and a scroll bar on the right.
    body(l.hbox(l.hglue(3, 0, 0),
                l.natural_span(l.vcenter(_auswahl, 1.0), spalten * b, zeilen * h),
                _kit->vscroll_bar(_auswahl->adjustable())));
    _kit->end_style();
}

VlmStrBrowser::~VlmStrBrowser() {
    delete _strings;
}

void VlmStrBrowser::zur_auswahl(osString neuer_str) {
    // The copy sits at the same index as the list item, which markieren and ausgewaehlt rely on.
    _strings->append(KopierString(neuer_str));
    ivTelltaleState* t = new ivTelltaleState(ivTelltaleState::is_enabled);
    ivGlyph* ziel = new ivTarget(_kit->label(neuer_str), TargetPrimitiveHit);
    _auswahl->append_selectable(t);
    _auswahl->append(new ivChoiceItem(t, ziel, _kit->bright_inset_frame(ziel)));
}

void VlmStrBrowser::loeschen(long nr) {
    // An index out of range is ignored.
    if (nr < 0 || nr >= anzahl()) {
        return;
    }
    // The selection is cleared first, then the selectable, the glyph and the string are removed at
    // the same index.
    _auswahl->select(-1);
    _auswahl->remove_selectable(nr);
    _auswahl->remove(nr);
    _strings->remove(nr);
}

void VlmStrBrowser::markieren(int nr) {
    // -1 clears the selection, and any other index out of range is ignored.
    if (nr >= -1 && nr < anzahl()) {
        _auswahl->select(nr);
    }
}

void VlmStrBrowser::markieren(osString str) {
    for (long i = 0; i < anzahl(); ++i) {
        // The first equal string is selected, and if none matches the selection is cleared.
        if (_strings->item_ref(i) == str) {
            _auswahl->select(i);
            return;
        }
    }
    _auswahl->select(-1);
}

int VlmStrBrowser::auswahl_nr() {
    long nr = _auswahl->selected();
    // Gives -1 when nothing is selected.
    return nr >= 0 && nr < anzahl() ? (int)nr : -1;
}

osString VlmStrBrowser::ausgewaehlt() {
    int nr = auswahl_nr();
    // Gives an empty string when nothing is selected.
    return nr < 0 ? osString("") : osString(_strings->item_ref(nr));
}

long VlmStrBrowser::anzahl() {
    return _strings->count();
}

void VlmStrBrowser::aktualisiere() {
    _auswahl->refresh();
}

// -------------------------------------------------------------- VlmLabel

VlmLabel::VlmLabel(osString str, ivWidgetKit* kit)
    : _breite(0), _text(str), _kit(kit), _darstellbar(0), _offset(0),
      _canvas(nullptr), _links(0), _rechts(0), _unten(0), _oben(0) {
    zeichen_mass(kit, _chr_breite, _chr_hoehe);
}

// Only the height is fixed, to one line with no stretch or shrink; the width comes from the
// allocation.
void VlmLabel::request(ivRequisition& req) const {
    ivRequirement& ry = req.y_requirement();
    ry.natural(_chr_hoehe);
    ry.stretch(0);
    ry.shrink(0);
}

void VlmLabel::allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e) {
    _breite = a.x_allotment().span();
    // The canvas and the box are kept so aktualisiere can damage this area later.
    _canvas = c;
    _links = a.left();
    _rechts = a.right();
    _unten = a.bottom();
    _oben = a.top();
    e.set(c, a);
    _einpassen();
}

void VlmLabel::_einpassen() {
    const ivFont* f = _kit->font();
    int n = _text.length();
    ivFontBoundingBox box;
    f->string_bbox(_text.string(), n, box);
    // Drops one character at a time until the text's box fits the allotted width. For example,
    // text 80 wide in 50 is cut until it is 50 wide or less.
    while (n > 0 && box.width() > _breite) {
        --n;
        f->string_bbox(_text.string(), n, box);
    }
    _darstellbar = (float)n;
    // Centres the fitted text: 40 wide in 50 gives an offset of 5.
    _offset = (_breite - box.width()) / 2;
}

void VlmLabel::draw(ivCanvas* c, const ivAllocation& a) const {
    const ivFont* f = _kit->font();
    const ivColor* farbe = _kit->foreground();
    const char* s = _text.string();
    // Each character is placed a fixed character width further on, and drawing stops at a NUL, the
    // end of the text or the fitted count.
    for (int i = 0; i < _text.length() && s[i] != '\0' && i < _darstellbar; ++i) {
        c->character(f, (unsigned char)s[i], _chr_breite, farbe,
                     a.left() + _offset + i * _chr_breite, a.bottom());
    }
}

void VlmLabel::text(osString text) {
    _text = text;
    // The text is refitted to the width of the last allocation.
    _einpassen();
}

void VlmLabel::aktualisiere() {
    // Before the first allocation there is nothing to damage.
    if (_canvas != nullptr) {
        _canvas->damage(_links, _unten, _rechts, _oben);
    }
}

// --------------------------------------------------------- AuswahlButton

AuswahlButton::AuswahlButton(ivWidgetKit* kit, ivAction* cb, unsigned dim)
    : ivInputHandler(nullptr, kit->style()), _kit(kit), _callback(cb),
      _dimension(dim), _ausgewaehlt(-1), _deck(new ivDeck()),
      _patch(new ivPatch(_deck)) {
    // A deck inside a patch shows one card at a time. _ausgewaehlt -1 means there are no cards
    // yet.
    body(new ivInputHandler(_patch, kit->style()));
    ivResource::ref(_callback);
}

AuswahlButton::~AuswahlButton() {
    ivResource::unref(_callback);
}

void AuswahlButton::zur_auswahl(osString str) {
    _merk_strings.append(KopierString(str));
    // The card shows the text between the texts numbered 46 and 47.
    std::string karte = std::string(Txt(46)) + als_std(str) + Txt(47);
    ivLayoutKit& l = *ivLayoutKit::instance();
    _kit->begin_style(editor_stil, editor_alias);
    ivGlyph* g;
    // Dimension 0 gives a horizontal centred label. Any other value gives a column with one label
    // per character between glue, sized for those labels plus the two glues.
    if (_dimension == 0) {
        g = l.hbox(l.hglue(), _kit->label(karte.c_str()), l.hglue());
    } else {
        ivPolyGlyph* spalte = l.vbox(karte.size() + 2);
        spalte->append(l.vcenter(l.vglue(), 0.5));
        for (char ch : karte) {
            char buchstabe[2] = {ch, '\0'};
            spalte->append(l.hcenter(_kit->label(buchstabe), 0.5));
        }
        spalte->append(l.vglue());
        g = spalte;
    }
    _kit->end_style();
    _deck->append(g);
    // The first string added is shown at once.
    if (_ausgewaehlt < 0) {
        _zeige(0);
    }
}

void AuswahlButton::_zeige(int nr) {
    _ausgewaehlt = nr;
    _deck->flip_to(nr);
    _patch->redraw();
}

void AuswahlButton::press(const ivEvent&) {
    long anzahl = _merk_strings.count();
    if (anzahl == 0) {
        return;
    }
    // Steps to the next card and wraps around: with 3 entries, card 2 goes to 0. The callback runs
    // after the change.
    _zeige(_ausgewaehlt + 1 < anzahl ? _ausgewaehlt + 1 : 0);
    if (_callback != nullptr) {
        _callback->execute();
    }
}

void AuswahlButton::auswahl(osString str) {
    for (long i = 0; i < _merk_strings.count(); ++i) {
        if (_merk_strings.item_ref(i) == str) {
            // The first equal string wins, and an unknown string leaves the choice unchanged.
            if (i != _ausgewaehlt) {
                _zeige((int)i);
            }
            return;
        }
    }
}

osString AuswahlButton::auswahl() {
    if (_ausgewaehlt < 0) {
        return osString("");
    }
    return _merk_strings.item_ref(_ausgewaehlt);
}

void AuswahlButton::auswahl_nr(int nr) {
    long anzahl = _merk_strings.count();
    // These paths run no callback. Negative numbers, the current number and an empty button are
    // ignored.
    if (nr < 0 || nr == _ausgewaehlt || anzahl == 0) {
        return;
    }
    // Wraps around: 5 with 3 entries shows card 2.
    _zeige((int)(nr % anzahl));
}

int AuswahlButton::auswahl_nr() {
    return _ausgewaehlt;
}

void AuswahlButton::setz_callback(ivAction* cb) {
    // The new action is referenced before the old one is released, so setting the same action
    // again keeps it alive.
    ivResource::ref(cb);
    ivResource::unref(_callback);
    _callback = cb;
}

// ------------------------------------------------------------- VlmAction

VlmAction::VlmAction(int* var, int wert, ivAction* cb)
    : _var(var), _wert(wert), _callback(cb) {
    ivResource::ref(_callback);
}

VlmAction::~VlmAction() {
    ivResource::unref(_callback);
}

void VlmAction::execute() {
    // The value is written before the callback runs, so the callback sees the choice. Either part
    // may be null.
    if (_var != nullptr) {
        *_var = _wert;
    }
    if (_callback != nullptr) {
        _callback->execute();
    }
}

// ------------------------------------------------------ VlmDialogFenster

VlmDialogFenster::VlmDialogFenster(ivGlyph* inhalt)
    : _inhalt(inhalt), _fenster(nullptr), _x_pos(0), _y_pos(0) {
    ivResource::ref(_inhalt);
}

VlmDialogFenster::~VlmDialogFenster() {
    // Unmapped first: a window deleted while shown can stay in the
    // toolkit's list of windows to repair, and a focused field's blinking
    // cursor would go on damaging it.
    ausblenden();
    delete _fenster;
    ivResource::unref(_inhalt);
}

void VlmDialogFenster::body(ivGlyph* inhalt) {
    // The reference is taken before the release, so passing the current glyph again keeps it
    // alive.
    ivResource::ref(inhalt);
    ivResource::unref(_inhalt);
    _inhalt = inhalt;
}

void VlmDialogFenster::einblenden(ivWindow* w, osString name,
                                  osString icon_name, float x_pos,
                                  float y_pos) {
    // Without a parent window or content there is nothing to show.
    if (w == nullptr || _inhalt == nullptr) {
        return;
    }
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivStyle* stil = kit->style();
    // Empty names leave the style's attributes as they were. The style is the kit's shared one.
    if (name.length() > 0) {
        stil->attribute(osString("name"), name, 0);
    }
    if (icon_name.length() > 0) {
        stil->attribute(osString("iconName"), icon_name, 0);
    }
    // The top-level window is made once and reused for later showings.
    if (_fenster == nullptr) {
        _fenster = new ivTopLevelWindow(new ivBackground(_inhalt, kit->background()));
    }
    // Showing a window that is already mapped changes nothing.
    if (!_fenster->is_mapped()) {
        // A window that was never shown has no display yet.
        ivDisplay* display = w->display() != nullptr
                                 ? w->display()
                                 : ivSession::instance()->default_display();
        _fenster->display(display);
        // -1 leaves the placement to the window system.
        if (x_pos != -1) {
            _fenster->place(x_pos, y_pos);
        }
        _fenster->map();
        // Flushes the request so the window appears without waiting for the next event.
        display->sync();
    }
}

void VlmDialogFenster::ausblenden() {
    if (sichtbar()) {
        // The position is recorded only while mapped, and position() returns 0, 0 until the first
        // hide.
        _x_pos = _fenster->left();
        _y_pos = _fenster->bottom();
        _fenster->unmap();
    }
}

void VlmDialogFenster::position(float& x, float& y) {
    x = _x_pos;
    y = _y_pos;
}

unsigned VlmDialogFenster::sichtbar() {
    return _fenster != nullptr && _fenster->is_mapped() ? 1 : 0;
}

ivWindow* VlmDialogFenster::window() {
    return _fenster;
}

// ----------------------------------------------------------- AusgabeFeld

AusgabeFeld::AusgabeFeld(int spalten, int zeilen)
    : ivPatch(nullptr), _feld(new ivTBScrollBox(10)), _max_zeilen(40) {
    // Only the newest _max_zeilen lines are kept, 40 from the start.
    ivResource::ref(_feld);
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    float b, h;
    zeichen_mass(kit, b, h);
    body(l.hbox(l.natural_span(l.vcenter(_feld, 1.0), spalten * b, zeilen * h),
                kit->vscroll_bar(_feld)));
}

AusgabeFeld::~AusgabeFeld() {
    ivResource::unref(_feld);
}

void AusgabeFeld::ausgeben(osString ausgabe) {
    _feld->append(ivWidgetKit::instance()->label(ausgabe));
    // The copy at the same index as the label is what zeile returns.
    _zeilen.append(KopierString(ausgabe));
    // Drops the oldest lines, so the 41st message removes the first.
    while (_feld->count() > _max_zeilen) {
        _feld->remove(0);
        _zeilen.remove(0);
    }
    // Scrolling is done only once the field is on a canvas.
    if (canvas() != nullptr) {
        _feld->scroll_to(Dimension_Y, 0);
    }
}

void AusgabeFeld::aktualisiere() {
    redraw();
}

long AusgabeFeld::anzahl() {
    return _zeilen.count();
}

osString AusgabeFeld::zeile(long nr) {
    // An index out of range gives an empty string.
    return nr >= 0 && nr < anzahl() ? osString(_zeilen.item_ref(nr)) : osString("");
}

unsigned AusgabeFeld::sichtbar(long nr) {
    // True only if that line is within the scroll box's current view.
    return nr >= 0 && nr < _feld->count() && _feld->shown(nr) ? 1 : 0;
}

// ------------------------------------------------------------ VlmAusgabe

VlmAusgabe::VlmAusgabe(AusgabeFeld* ausgabefeld)
    : ivMonoGlyph(ausgabefeld), _feld(ausgabefeld), _toggle(0) {}

VlmAusgabe::~VlmAusgabe() {}

void VlmAusgabe::ausgeben(AusgabeTyp typ, osString str1) {
    ausgeben(typ, str1, osString(""), osString(""));
}

void VlmAusgabe::ausgeben(AusgabeTyp typ, osString str1, osString str2) {
    ausgeben(typ, str1, str2, osString(""));
}

void VlmAusgabe::ausgeben(AusgabeTyp typ, osString str1, osString str2,
                          osString str3) {
    if (_feld == nullptr) {
        return;
    }
    // Joined in a string that grows: file names in messages can be long.
    std::string text = als_std(str1) + als_std(str2) + als_std(str3);
    // _toggle alternates where the blank lines go. A first error gives a blank, a header, the text
    // and then a blank, with _toggle becoming 1; the next non-Info message has no blank before or
    // after and sets _toggle back to 0.
    if (typ != Info && _toggle == 0) {
        _feld->ausgeben(osString(""));
    }
    // Errors and warnings get their own header line, while Meldung gets none.
    if (typ == Fehler) {
        _feld->ausgeben(osString(Txt(190)));
    } else if (typ == Warnung) {
        _feld->ausgeben(osString(Txt(189)));
    }
    _feld->ausgeben(osString(text.c_str()));
    // Info messages are only the text and leave _toggle unchanged.
    if (typ != Info) {
        _toggle = !_toggle;
        if (_toggle) {
            _feld->ausgeben(osString(""));
        }
    }
    _feld->aktualisiere();
}

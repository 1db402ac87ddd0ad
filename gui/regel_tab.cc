/*
 * Shows and edits rules as a grid. Tabelle is a grid of labels on a page: a header row for the x
 * axis, a header column for the y axis, and the cells. Each field is a telltale choice item with a
 * bordered look for the mark. Pointer moves map the hit to a field number and run one callback,
 * presses run another, and the page can carry a variable menu and a floating cell menu.
 * RegelTabMaske keeps a mask rule naming every variable with a chosen or empty set. RegelTabelle
 * puts two inputs on the axes and lists each rule the mask lets through in the cell of its two
 * sets; GrafRegelEd adds the cell menu that adds or deletes rules.
 */
#include "gui/regel_tab.h"

#include "model/texte.h"

namespace {

// Menus carry the font of captions and buttons.
const char* const info_stil = "VlmInfoStyle";
const char* const info_alias = "VlmInfoFont";

}  // namespace

// The list of telltale states, one per field, indexed by field number.
implementPtrList(ZustandListe, ivTelltaleState)

// --------------------------------------------------------------- Tabelle

Tabelle::Tabelle(int spalten, int zeilen, ivAction* move_callback,
                 ivAction* press_callback, ivStyle* style)
    : ivInputHandler(nullptr, style), _move_callback(move_callback),
      _press_callback(press_callback), _wkit(ivWidgetKit::instance()),
      _lkit(ivLayoutKit::instance()), _markierung(nullptr),
      _anz_spalten(spalten > 0 ? spalten : 0),
      _anz_zeilen(zeilen > 0 ? zeilen : 0), _markiert(-1), _ausgewaehlt(-1),
      _mit_fuz_menue(0) {
    // Both callbacks are held for the table's lifetime and released in the destructor.
    ivResource::ref(_move_callback);
    ivResource::ref(_press_callback);

    osString farbe;
    // The mark colour comes from the style attribute Markierung, looked up on the default display.
    if (_wkit->style()->find_attribute("Markierung", farbe)) {
        _markierung = ivColor::lookup(ivSession::instance()->default_display(),
                                      farbe);
    }
    // A colour the display does not know: the border takes the ink colour.
    if (_markierung == nullptr) {
        _markierung = _wkit->foreground();
    }
    ivResource::ref(_markierung);

    ivFontBoundingBox box;
    _wkit->font()->font_bbox(box);
    // Seven times the width of the font's bounding box. It is the minimum width every field's glue
    // keeps, so columns line up whatever the label.
    _feld_breite = 7.0f * (box.left_bearing() + box.right_bearing());

    _x_leiste = new VlmLabel*[_anz_spalten];
    _y_leiste = new VlmLabel*[_anz_zeilen];
    // Cells are stored row by row: with 3 columns, the cell in column 1, row 2 is entry 2 * 3 + 1
    // = 7.
    _tabelle = new VlmLabel*[_anz_spalten * _anz_zeilen];
    for (int i = 0; i < _anz_spalten; ++i) {
        _x_leiste[i] = new VlmLabel(osString(""), _wkit);
    }
    for (int j = 0; j < _anz_zeilen; ++j) {
        _y_leiste[j] = new VlmLabel(osString(""), _wkit);
    }
    for (int k = 0; k < _anz_spalten * _anz_zeilen; ++k) {
        _tabelle[k] = new VlmLabel(osString(""), _wkit);
    }

    // Built row by row from the corner, so that the state list's index is
    // the field number.
    ivPolyGlyph* gitter =
        _lkit->vbox((_anz_spalten + 1) * (_anz_zeilen + 1) + 2);
    ivPolyGlyph* kopf = _lkit->hbox(_anz_spalten + 1);
    // The corner field has its own label and takes field number 0.
    kopf->append(_tab_feld(TabKopf, new VlmLabel(osString(""), _wkit)));
    for (int i = 0; i < _anz_spalten; ++i) {
        kopf->append(_tab_feld(XLeiste, _x_leiste[i]));
    }
    gitter->append(_lkit->vcenter(kopf, 0.5));
    for (int j = 0; j < _anz_zeilen; ++j) {
        ivPolyGlyph* zeile = _lkit->hbox(_anz_spalten + 1);
        zeile->append(_tab_feld(YLeiste, _y_leiste[j]));
        for (int i = 0; i < _anz_spalten; ++i) {
            zeile->append(_tab_feld(TabFeld, _tabelle[j * _anz_spalten + i]));
        }
        gitter->append(zeile);
    }
    _tab_glyph = gitter;
    // The grid starts as the only page component; lingvar_menue inserts a layer before it and
    // fuzzyset_menue appends one after it.
    _blatt = new ivPage(_tab_glyph);
    body(_blatt);
}

Tabelle::~Tabelle() {
    delete[] _x_leiste;
    delete[] _y_leiste;
    delete[] _tabelle;
    ivResource::unref(_move_callback);
    ivResource::unref(_press_callback);
    ivResource::unref(_markierung);
}

// Each call appends one state, so the order of calls in the constructor fixes each field's number.
ivGlyph* Tabelle::_tab_feld(FeldArt art, VlmLabel* label) {
    ivTelltaleState* zustand = new ivTelltaleState(ivTelltaleState::is_enabled);
    _liste.append(zustand);
    // Header row and header column are set off by rules three times as
    // thick as the grid lines.
    float rechts = (art == YLeiste || art == TabKopf) ? 3.0f : 1.0f;
    float unten = (art == XLeiste || art == TabKopf) ? 3.0f : 1.0f;
    const ivColor* tinte = _wkit->foreground();
    ivLayoutKit& l = *_lkit;
    ivGlyph* feld = l.hbox(
        l.vbox(l.vcenter(l.margin(label, 5.0), 0.5), l.hglue(_feld_breite),
               new ivHRule(tinte, unten)),
        new ivVRule(tinte, rechts));
    // The marked look is the field alone inside a 3-point border in the mark colour, without the
    // outer lines the normal look adds.
    ivGlyph* markiert = new ivBorder(feld, _markierung, 3.0);
    // Each field draws its right and bottom line; the outer fields add the
    // grid's thin top and left line.
    ivGlyph* normal = feld;
    switch (art) {
    case XLeiste:
        normal = l.vbox(l.vcenter(new ivHRule(tinte, 1.0), 0.5), feld);
        break;
    case YLeiste:
        normal = l.hbox(new ivVRule(tinte, 1.0), feld);
        break;
    case TabKopf:
        normal = l.hbox(new ivVRule(tinte, 1.0),
                        l.vbox(new ivHRule(tinte, 1.0), feld));
        break;
    case TabFeld:
        break;
    }
    return new ivChoiceItem(zustand, normal, markiert);
}

// The corner is always in the grid; each header kind checks only its own coordinate.
unsigned Tabelle::_im_gitter(FeldArt art, int spalte, int zeile) const {
    switch (art) {
    case XLeiste:
        return spalte >= 0 && spalte < _anz_spalten;
    case YLeiste:
        return zeile >= 0 && zeile < _anz_zeilen;
    case TabFeld:
        return spalte >= 0 && spalte < _anz_spalten && zeile >= 0 &&
               zeile < _anz_zeilen;
    case TabKopf:
        return 1;
    }
    return 0;
}

long Tabelle::_feld_nr(FeldArt art, int spalte, int zeile) const {
    // Gives the field number in the state list, where the header row and header column count as
    // row and column 0. With 3 columns (breite 4), the cell at column 1, row 2 is 3 * 4 + 2 = 14,
    // x header 0 is 1, and y header 0 is 4.
    long breite = _anz_spalten + 1;
    switch (art) {
    case XLeiste:
        return spalte + 1;
    case YLeiste:
        return (zeile + 1) * breite;
    case TabFeld:
        return (zeile + 1) * breite + spalte + 1;
    case TabKopf:
        return 0;
    }
    return 0;
}

void Tabelle::move(const ivEvent& e) {
    ivHit h(&e);
    repick(2, h);
    // Only a hit through the grid counts; a menu layer on the page is no
    // field.
    for (int t = 0; t < h.count(); ++t) {
        if (h.depth(t) < 3 || h.target(2, t) != _tab_glyph) {
            continue;
        }
        // The level-2 index is the row in the grid and the level-3 index the field in that row,
        // which gives the numbering of _feld_nr: row 3, field 2 with 3 columns is 3 * 4 + 2 = 14.
        long f = h.index(2, t) * (_anz_spalten + 1) + h.index(3, t);
        // The callback runs once per field entered, and moving within the same field does nothing.
        // Nothing is marked here; the callback reads markiert and calls markiere itself.
        if (f >= 0 && f < _liste.count() && f != _ausgewaehlt) {
            _ausgewaehlt = f;
            if (_move_callback != nullptr) {
                _move_callback->execute();
            }
        }
        return;
    }
}

// The event's position is not used: the callback reads the field last entered through markiert.
void Tabelle::press(const ivEvent&) {
    if (_press_callback != nullptr) {
        _press_callback->execute();
    }
}

void Tabelle::eintragen(FeldArt art, int spalte, int zeile, osString eintrag) {
    // Both coordinates must lie in the grid whatever the kind, so header calls pass 0 for the
    // coordinate they do not use. A grid with no rows or no columns takes no entries.
    if (spalte < 0 || spalte >= _anz_spalten || zeile < 0 ||
        zeile >= _anz_zeilen) {
        return;
    }
    switch (art) {
    case XLeiste:
        _x_leiste[spalte]->text(eintrag);
        break;
    case YLeiste:
        _y_leiste[zeile]->text(eintrag);
        break;
    case TabFeld:
        _tabelle[zeile * _anz_spalten + spalte]->text(eintrag);
        break;
    // The corner has no text to set, but it still redraws.
    case TabKopf:
        break;
    }
    redraw();
}

void Tabelle::alle_loeschen() {
    // Only the cells are cleared; the header labels keep their text.
    for (int k = 0; k < _anz_spalten * _anz_zeilen; ++k) {
        _tabelle[k]->text(osString(""));
    }
    redraw();
}

void Tabelle::markiert(FeldArt& art, int& spalte, int& zeile) {
    art = TabKopf;
    spalte = zeile = 0;
    // Reports the field last entered by the pointer or last marked, which need not be the one
    // drawn as marked. When there is none yet, it reports the corner at 0, 0.
    if (_ausgewaehlt < 0) {
        return;
    }
    // Reverses _feld_nr: with 3 columns, field 14 gives column index 2 and row index 3, so spalte
    // 1, zeile 2. Column index 0 with row index 0 is the corner.
    int c = (int)(_ausgewaehlt % (_anz_spalten + 1));
    int r = (int)(_ausgewaehlt / (_anz_spalten + 1));
    if (c == 0 && r > 0) {
        art = YLeiste;
        zeile = r - 1;
    } else if (c > 0 && r == 0) {
        art = XLeiste;
        spalte = c - 1;
    } else if (c > 0 && r > 0) {
        art = TabFeld;
        spalte = c - 1;
        zeile = r - 1;
    }
}

void Tabelle::markiere(FeldArt art, int spalte, int zeile) {
    // Outside the grid there is no field, and no state to set.
    if (!_im_gitter(art, spalte, zeile)) {
        return;
    }
    long f = _feld_nr(art, spalte, zeile);
    // Only one field is active at a time: the one marked before is switched off first.
    if (_markiert >= 0) {
        _liste.item(_markiert)->set(ivTelltaleState::is_active, 0);
    }
    _liste.item(f)->set(ivTelltaleState::is_active, 1);
    // With a cell menu installed, the menu moves to the new cell, or hides for a header or the
    // corner.
    if (_mit_fuz_menue) {
        _zeige_zell_menue(art, spalte, zeile);
    }
    // Marking also makes the field the selected one, so markiert reports it afterwards.
    _markiert = _ausgewaehlt = f;
    redraw();
}

void Tabelle::_zeige_zell_menue(FeldArt art, int spalte, int zeile) {
    // The cell menu is the last page component, because fuzzyset_menue appends it and
    // lingvar_menue only inserts at the front.
    ivGlyphIndex n = _blatt->count() - 1;
    if (art != TabFeld) {
        _blatt->show(n, 0);
        return;
    }
    // The cell's right and top edge, relative to the page.
    ivAllotment ax, ay;
    // Column and row indices are shifted by one past the header column and header row.
    _tab_glyph->component(zeile + 1)->allotment(spalte + 1, Dimension_X, ax);
    _tab_glyph->allotment(zeile + 1, Dimension_Y, ay);
    // Page component positions are relative to the page, so the page's own origin is subtracted.
    _blatt->move(n, ax.end() - _blatt->x(), ay.end() - _blatt->y());
    if (!_blatt->showing(n)) {
        _blatt->show(n, 1);
    }
}

void Tabelle::lingvar_menue(ivMenu* menue) {
    // Inserted first, moved to the page origin and shown from the start.
    _blatt->insert(0, _lkit->center(menue, 0.0, 1.0));
    _blatt->move(0, 0, 0);
    _blatt->show(0, 1);
}

void Tabelle::fuzzyset_menue(ivMenu* menue) {
    ivGlyph* g = _lkit->center(menue, 1.0, 1.0);
    // A second call replaces the earlier cell menu instead of stacking another layer.
    if (_mit_fuz_menue) {
        _blatt->replace(_blatt->count() - 1, g);
    } else {
        _blatt->append(g);
    }
    _mit_fuz_menue = 1;
    // Hidden until a cell is marked.
    _blatt->show(_blatt->count() - 1, 0);
}

// --------------------------------------------------------- RegelTabMaske

declareActionCallback(RegelTabMaske)
implementActionCallback(RegelTabMaske)

RegelTabMaske::RegelTabMaske(const LingVarSatz* lingvarsatz)
    : _glyph(nullptr), _lingvarsatz(lingvarsatz), _maske(nullptr),
      _menue_balken(nullptr), _lingvar_auswahl(-1), _fuzzyset_auswahl(-1),
      _cb(new RegelTabMaske_ActionCallback(this, &RegelTabMaske::_callback)),
      _menues(nullptr), _anz_menues(0) {
    // _cb is shared by every set entry of every menu and held until the destructor.
    ivResource::ref(_cb);
    int eingaenge = _lingvarsatz->anz_lingvars(0);
    int ausgaenge = _lingvarsatz->anz_lingvars(1);
    // The mask has one term per variable, inputs first, then outputs, each in set order. Each term
    // has an empty set until a choice fills it in.
    _maske = new Regel(eingaenge, ausgaenge);
    for (int typ = 0; typ <= 1; ++typ) {
        for (int i = 0; i < _maske->groesse(typ); ++i) {
            _maske->bedingung(typ, i, _lingvarsatz->hol_lingvar(typ, i)->name(),
                              osString(""));
        }
    }
    // One menu slot per variable, numbered like the mask positions; a slot stays null where no
    // menu is made.
    _anz_menues = eingaenge + ausgaenge;
    _menues = new ivMenu*[_anz_menues];
    for (int i = 0; i < _anz_menues; ++i) {
        _menues[i] = nullptr;
    }
    // Two inputs are the axes and one output is the shown output: those
    // need no menu.
    ivWidgetKit* kit = ivWidgetKit::instance();
    kit->begin_style(info_stil, info_alias);
    // With more than two inputs, every input with sets gets a menu, numbered from 0.
    if (eingaenge > 2) {
        _menue_balken = kit->menubar();
        _mach_menue_balken(0, 0);
    }
    // With more than one output, every output with sets gets a menu, numbered after all inputs:
    // with 3 inputs, output 1 is menu 4.
    if (ausgaenge > 1) {
        if (_menue_balken == nullptr) {
            _menue_balken = kit->menubar();
        }
        _mach_menue_balken(1, eingaenge);
    }
    kit->end_style();
    ivLayoutKit& l = *ivLayoutKit::instance();
    // Without any menu, empty glue fills the place.
    _glyph = _menue_balken != nullptr ? l.variable_span(_menue_balken, 0, 0)
                                      : l.vglue(0, 0, 0);
    ivResource::ref(_glyph);
}

RegelTabMaske::~RegelTabMaske() {
    delete _maske;
    delete[] _menues;
    ivResource::unref(_glyph);
    ivResource::unref(_cb);
}

// Menus are numbered by the variable's own position (inputs from 0,
// outputs after all inputs), also where a variable without sets has none,
// so that opening a menu, applying its choice and finding it agree.
void RegelTabMaske::_mach_menue_balken(int typ, int lingvar_nr) {
    for (int i = 0; i < _lingvarsatz->anz_lingvars(typ); ++i) {
        LingVar* lv = _lingvarsatz->hol_lingvar(typ, i);
        if (lv->anz_fuzzysets() < 1) {
            continue;
        }
        int nr = lingvar_nr + i;
        ivMenuItem* item = _mach_menue(_cb, lv);
        // Runs when the pulldown opens: its entries then know the variable.
        item->action(new VlmAction(&_lingvar_auswahl, nr, nullptr));
        _menues[nr] = item->menu();
        _menue_balken->append_item(item);
    }
}

ivMenuItem* RegelTabMaske::_mach_menue(ivAction* cb, LingVar* lingvar) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivMenu* menue = kit->pulldown();
    ivTelltaleGroup* gruppe = new ivTelltaleGroup();
    int anzahl = lingvar->anz_fuzzysets();
    // The leer entry comes first and carries anzahl, which names no set of the variable; _callback
    // writes an empty set when the lookup gives none. It starts chosen, matching the mask's empty
    // term.
    ivMenuItem* leer = kit->radio_menu_item(gruppe, Txt(45));
    leer->action(new VlmAction(&_fuzzyset_auswahl, anzahl, cb));
    leer->state()->set(ivTelltaleState::is_chosen, 1);
    menue->append_item(leer);
    menue->append_item(kit->menu_item_separator());
    // Set j sits at item j + 2, after leer and the separator; setz_maske relies on this.
    for (int j = 0; j < anzahl; ++j) {
        ivMenuItem* item =
            kit->radio_menu_item(gruppe, lingvar->hol_fuzzyset(j)->name());
        // Each choice stores its index into _fuzzyset_auswahl and then runs cb.
        item->action(new VlmAction(&_fuzzyset_auswahl, j, cb));
        menue->append_item(item);
    }
    ivMenuItem* balken_item = kit->menubar_item(lingvar->name());
    balken_item->menu(menue);
    return balken_item;
}

ivMenu* RegelTabMaske::_menue(int nr) const {
    return nr >= 0 && nr < _anz_menues ? _menues[nr] : nullptr;
}

void RegelTabMaske::_callback() {
    // The mask changes only once a variable number and a set index have both been stored;
    // neue_maske runs in every case.
    if (_lingvar_auswahl >= 0 && _fuzzyset_auswahl >= 0) {
        int eingaenge = _lingvarsatz->anz_lingvars(0);
        // Splits the combined number: with 3 inputs, 4 is output 1 and 2 is input 2.
        int typ = _lingvar_auswahl < eingaenge ? 0 : 1;
        int nr = typ == 0 ? _lingvar_auswahl : _lingvar_auswahl - eingaenge;
        LingVar* lv = _lingvarsatz->hol_lingvar(typ, nr);
        // The mask term at the variable's position gets the variable's name and the chosen set, or
        // an empty set for leer.
        if (lv != nullptr && nr < _maske->groesse(typ)) {
            FuzzySet* fs = lv->hol_fuzzyset(_fuzzyset_auswahl);
            _maske->bedingung(typ, nr, lv->name(),
                              fs != nullptr ? fs->name() : osString(""));
        }
    }
    neue_maske();
}

void RegelTabMaske::setz_maske(LingVar* lingvar, int fuzzyset_nr) {
    if (lingvar == nullptr || fuzzyset_nr < 0 ||
        fuzzyset_nr >= lingvar->anz_fuzzysets()) {
        return;
    }
    // The side comes from the variable's typ, as in the rule editor: 0 is input, anything else is
    // output.
    int typ = lingvar->typ() == 0 ? 0 : 1;
    int pos = -1;
    // The search runs from the end, so when two variables share a name, the later position takes
    // the set.
    for (int i = _lingvarsatz->anz_lingvars(typ) - 1; i >= 0; --i) {
        if (_lingvarsatz->hol_lingvar(typ, i)->name() == lingvar->name()) {
            pos = i;
            break;
        }
    }
    // A variable that is not in the set, or whose position lies past the mask, leaves everything
    // unchanged.
    if (pos < 0 || pos >= _maske->groesse(typ)) {
        return;
    }
    _maske->bedingung(typ, pos, lingvar->name(),
                      lingvar->hol_fuzzyset(fuzzyset_nr)->name());
    // The set's entry follows "leer" and the separator; the radio group
    // unchecks the others.
    ivMenu* menue = _menue(typ == 0 ? pos : _lingvarsatz->anz_lingvars(0) + pos);
    // A variable without a menu changes only the mask. No menu is made for a variable without
    // sets, nor for any input when there are at most two, nor for any output when there is only
    // one.
    if (menue != nullptr && fuzzyset_nr + 2 < menue->item_count()) {
        menue->item(fuzzyset_nr + 2)->state()->set(ivTelltaleState::is_chosen, 1);
    }
}

// ---------------------------------------------------------- RegelTabelle

declareActionCallback(RegelTabelle)
implementActionCallback(RegelTabelle)

RegelTabelle::RegelTabelle(const RegelBasis* regeln, const LingVarSatz* lingvars)
    : RegelBrowser(), RegelTabMaske(lingvars), _glyph(nullptr),
      _tabelle(nullptr), _max_fuzzysets(0), _regelbasis(regeln),
      _lingvarsatz(lingvars), _x_leiste_auswahl(nullptr),
      _y_leiste_auswahl(nullptr), _menue_auswahl(0), _x_cb(nullptr),
      _y_cb(nullptr), _konklusion_cb(nullptr) {
    ivLayoutKit& l = *ivLayoutKit::instance();
    ivWidgetKit* kit = ivWidgetKit::instance();
    int eingaenge = _lingvarsatz->anz_lingvars(0);
    // The grid is square, sized to the input with the most sets: with inputs of 3 and 5 sets it is
    // 5 by 5. An axis with fewer sets leaves its trailing headers empty.
    for (int i = 0; i < eingaenge; ++i) {
        int n = _lingvarsatz->hol_lingvar(0, i)->anz_fuzzysets();
        if (n > _max_fuzzysets) {
            _max_fuzzysets = n;
        }
    }
    // No input with a set: nothing to tabulate, an empty place instead.
    if (_max_fuzzysets <= 0) {
        _glyph = l.vglue(0, 0, 0);
        ivResource::ref(_glyph);
        return;
    }
    int n = _max_fuzzysets;
    _tabelle = new Tabelle(
        n, n, new RegelTabelle_ActionCallback(this, &RegelTabelle::_move_callback),
        new RegelTabelle_ActionCallback(this, &RegelTabelle::_press_callback),
        kit->style());
    // The shown output can be chosen only when there is more than one output. It starts at output
    // 0, and each choice relists.
    if (_lingvarsatz->anz_lingvars(1) > 1) {
        _konklusion_cb =
            new RegelTabelle_ActionCallback(this, &RegelTabelle::_neue_konklusion);
        ivResource::ref(_konklusion_cb);
        _tabelle->lingvar_menue(_mach_menue());
    }

    _x_cb = new RegelTabelle_ActionCallback(this, &RegelTabelle::_x_leiste_cb);
    _y_cb = new RegelTabelle_ActionCallback(this, &RegelTabelle::_y_leiste_cb);
    ivResource::ref(_x_cb);
    ivResource::ref(_y_cb);
    _x_leiste_auswahl = new AuswahlButton(kit, _x_cb, 0);
    _y_leiste_auswahl = new AuswahlButton(kit, _y_cb, 1);
    // Both axis buttons offer every input, in set order.
    for (int i = 0; i < eingaenge; ++i) {
        osString name = _lingvarsatz->hol_lingvar(0, i)->name();
        _x_leiste_auswahl->zur_auswahl(name);
        _y_leiste_auswahl->zur_auswahl(name);
    }
    // The y axis starts on the second input so that the axes differ. With a single input, both
    // axes name the same variable and no rule is shown.
    if (eingaenge > 1) {
        _y_leiste_auswahl->auswahl_nr(1);
    }
    // The axes are kept as variable names and looked up in the set each time they are used.
    _x_leiste = _x_leiste_auswahl->auswahl();
    _y_leiste = _y_leiste_auswahl->auswahl();

    ivGlyph* inhalt = l.vbox(
        l.vcenter(l.hbox(masken_glyph(), l.hglue()), 0.5), l.vspace(10),
        l.hbox(l.hglue(0, 0, 0), _x_leiste_auswahl, l.hglue(0, 0, 0)),
        l.vspace(10),
        l.hbox(l.hspace(10),
               l.vbox(l.vglue(0, 1e7, 0), _y_leiste_auswahl, l.vglue(0, 1e7, 0)),
               l.hspace(10), _tabelle, l.hspace(10)),
        l.vspace(10));
    _glyph = VlmKit::instance()->text_drauf(Txt(59), inhalt, 1);
    ivResource::ref(_glyph);
}

RegelTabelle::~RegelTabelle() {
    ivResource::unref(_glyph);
    ivResource::unref(_x_cb);
    ivResource::unref(_y_cb);
    ivResource::unref(_konklusion_cb);
}

ivMenu* RegelTabelle::_mach_menue() {
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    kit->begin_style(info_stil, info_alias);
    ivMenu* balken = kit->menubar();
    // One bar item, a fixed-width label, opens the list of outputs.
    ivMenuItem* item = kit->menubar_item(l.fixed_span(kit->label("o"), 5, 5));
    ivMenu* menue = kit->pulldown();
    ivTelltaleGroup* gruppe = new ivTelltaleGroup();
    for (int k = 0; k < _lingvarsatz->anz_lingvars(1); ++k) {
        ivMenuItem* eintrag = kit->radio_menu_item(
            gruppe, l.hcenter(kit->label(_lingvarsatz->hol_lingvar(1, k)->name()),
                              0.5));
        // Each entry stores its output index into _menue_auswahl and runs _konklusion_cb, which
        // relists.
        eintrag->action(new VlmAction(&_menue_auswahl, k, _konklusion_cb));
        if (k == _menue_auswahl) {
            eintrag->state()->set(ivTelltaleState::is_chosen, 1);
        }
        menue->append_item(eintrag);
    }
    item->menu(menue);
    balken->append_item(item);
    kit->end_style();
    return balken;
}

LingVar* RegelTabelle::konklusion() {
    return _lingvarsatz->hol_lingvar(1, _menue_auswahl);
}

void RegelTabelle::zeig_regeln(const RegelBasis* regelbasis) {
    // The base is kept even without a grid, since markiere and markiert test it themselves.
    _regelbasis = regelbasis;
    if (_tabelle == nullptr) {
        return;
    }
    LingVar* x = _lingvarsatz->hol_lingvar(_x_leiste);
    LingVar* y = _lingvarsatz->hol_lingvar(_y_leiste);
    // Header i is the name of set i of the axis variable, or empty where that variable has fewer
    // sets.
    for (int i = 0; i < _max_fuzzysets; ++i) {
        FuzzySet* xs = x != nullptr ? x->hol_fuzzyset(i) : nullptr;
        FuzzySet* ys = y != nullptr ? y->hol_fuzzyset(i) : nullptr;
        _tabelle->eintragen(XLeiste, i, 0, xs != nullptr ? xs->name() : osString(""));
        _tabelle->eintragen(YLeiste, 0, i, ys != nullptr ? ys->name() : osString(""));
    }
    _tabelle->alle_loeschen();
    if (_regelbasis == nullptr) {
        return;
    }
    // Rules go in base order and each one overwrites its cell, so when several rules land on one
    // cell, the last one shows.
    for (int r = 0; r < _regelbasis->anzahl_regeln(); ++r) {
        zeig_regel(_regelbasis->hol_regel(r));
    }
}

void RegelTabelle::zeig_regel(Regel* regel) {
    int spalte, zeile;
    // _hol_tab_koo has already checked that the rule names the shown output, so konklusion() is
    // not null in the call below.
    if (_tabelle != nullptr && _hol_tab_koo(regel, spalte, zeile)) {
        _tabelle->eintragen(TabFeld, spalte, zeile,
                            regel->fuzzyset(1, konklusion()->name()));
    }
}

// Decides whether a rule belongs to the view the mask describes. The axis inputs (unless komplett
// is set) and the shown output need only appear in the rule, with any set. Every other mask term
// with a set must appear with that set, and a term with an empty set must not appear at all.
// Example: with input C at set "hoch", output Z empty and Y shown, a rule passes only with the
// axis variables, C at "hoch", Y, and no Z.
unsigned RegelTabelle::maskiere(Regel* regel, unsigned komplett) {
    // With the same variable on both axes no rule passes, and a null rule never does.
    if (regel == nullptr || _x_leiste == _y_leiste) {
        return 0;
    }
    const Regel* maske = this->maske();
    LingVar* k = konklusion();
    for (int teil = 0; teil <= 1; ++teil) {
        for (int i = 0; i < maske->groesse(teil); ++i) {
            const Bedingung* b = maske->bedingung(teil, i);
            osString var = b->lingvar();
            unsigned verglichen =
                teil == 0 ? komplett || !(var == _x_leiste || var == _y_leiste)
                          : k == nullptr || !(var == k->name());
            if (!verglichen) {
                if (!regel->enthalten(teil, var)) {
                    return 0;
                }
            } else if (b->fuzzyset().length() == 0) {
                if (regel->enthalten(teil, var)) {
                    return 0;
                }
            } else if (!regel->enthalten(teil, b)) {
                return 0;
            }
        }
    }
    return 1;
}

// A rule gets a cell when it passes the mask and names the shown output. Its column and row are
// the indices of its sets of the x and y variables: x at set 2 and y at set 0 gives spalte 2,
// zeile 0. A set the variable does not list gives no cell.
unsigned RegelTabelle::_hol_tab_koo(Regel* regel, int& spalte, int& zeile) {
    if (!maskiere(regel, 0)) {
        return 0;
    }
    LingVar* k = konklusion();
    LingVar* x = _lingvarsatz->hol_lingvar(_x_leiste);
    LingVar* y = _lingvarsatz->hol_lingvar(_y_leiste);
    if (k == nullptr || x == nullptr || y == nullptr ||
        !regel->enthalten(1, k->name())) {
        return 0;
    }
    int s = x->fuz_nr(regel->fuzzyset(0, x->name()));
    int z = y->fuz_nr(regel->fuzzyset(0, y->name()));
    if (s < 0 || z < 0) {
        return 0;
    }
    spalte = s;
    zeile = z;
    return 1;
}

void RegelTabelle::markiere(int nr) {
    // Asking for the rule already under the mark does nothing.
    if (_tabelle == nullptr || _regelbasis == nullptr || nr == markiert()) {
        return;
    }
    Regel* regel = _regelbasis->hol_regel(nr);
    // A number past the base, other than -1, is ignored.
    if (regel == nullptr && nr != -1) {
        return;
    }
    // -1, or a rule without a cell: the corner, which takes the mark off
    // every cell.
    int spalte, zeile;
    if (regel != nullptr && _hol_tab_koo(regel, spalte, zeile)) {
        _tabelle->markiere(TabFeld, spalte, zeile);
    } else {
        _tabelle->markiere(TabKopf, 0, 0);
    }
}

// Returns the first rule in the base whose cell is the marked one; a header, the corner or an
// empty cell gives -1.
int RegelTabelle::markiert() {
    if (_tabelle == nullptr || _regelbasis == nullptr) {
        return -1;
    }
    FeldArt art;
    int spalte, zeile;
    _tabelle->markiert(art, spalte, zeile);
    if (art != TabFeld) {
        return -1;
    }
    for (int r = 0; r < _regelbasis->anzahl_regeln(); ++r) {
        int s, z;
        if (_hol_tab_koo(_regelbasis->hol_regel(r), s, z) && s == spalte &&
            z == zeile) {
            return r;
        }
    }
    return -1;
}

// Any mask change relists the whole base against the new mask.
void RegelTabelle::neue_maske() {
    zeig_regeln(_regelbasis);
}

// The cell under the pointer sets the mask's axis terms to its column and row sets, so a later
// cell menu choice adds or deletes the rule of that cell. Headers and the corner are only marked.
void RegelTabelle::_move_callback() {
    if (_x_leiste == _y_leiste) {
        return;
    }
    LingVar* x = _lingvarsatz->hol_lingvar(_x_leiste);
    LingVar* y = _lingvarsatz->hol_lingvar(_y_leiste);
    FeldArt art;
    int spalte, zeile;
    _tabelle->markiert(art, spalte, zeile);
    // A field past the sets of either axis variable has no set to put in the mask and is ignored,
    // headers included.
    if (x == nullptr || y == nullptr || spalte >= x->anz_fuzzysets() ||
        zeile >= y->anz_fuzzysets()) {
        return;
    }
    if (art == TabFeld) {
        setz_maske(x, spalte);
        setz_maske(y, zeile);
    }
    _tabelle->markiere(art, spalte, zeile);
}

// The rule shown in the marked cell is marked in the partner; an empty cell sends nothing.
void RegelTabelle::_press_callback() {
    int nr = markiert();
    if (nr != -1 && angebunden() != nullptr) {
        angebunden()->markiere(nr);
    }
}

void RegelTabelle::_x_leiste_cb() {
    _neue_leiste(0);
}

void RegelTabelle::_y_leiste_cb() {
    _neue_leiste(1);
}

// Relists only when the button now names another variable than the one the axis holds.
void RegelTabelle::_neue_leiste(unsigned dim) {
    AuswahlButton* knopf = dim == 0 ? _x_leiste_auswahl : _y_leiste_auswahl;
    KopierString& name = dim == 0 ? _x_leiste : _y_leiste;
    if (!(knopf->auswahl() == name)) {
        name = knopf->auswahl();
        zeig_regeln(_regelbasis);
    }
}

void RegelTabelle::_neue_konklusion() {
    zeig_regeln(_regelbasis);
}

// ----------------------------------------------------------- GrafRegelEd

declareActionCallback(GrafRegelEd)
implementActionCallback(GrafRegelEd)

GrafRegelEd::GrafRegelEd(VlmAusgabe* ausgabe, RegelBasis* regeln,
                         LingVarSatz* lingvars)
    : RegelTabelle(regeln, lingvars), ausgabe_feld(ausgabe),
      _regelbasis(regeln),
      _cb_ptr(new GrafRegelEd_ActionCallback(this, &GrafRegelEd::_callback)),
      _menue_balken(nullptr), _konklusion(nullptr), _akt_regel(-1),
      _menue_auswahl(-1) {
    // _cb_ptr is shared by every cell menu built for this editor and held until the destructor.
    ivResource::ref(_cb_ptr);
    // Without a grid or without an output there is nothing to edit.
    if (tabelle() == nullptr || konklusion() == nullptr) {
        return;
    }
    ivWidgetKit* kit = ivWidgetKit::instance();
    kit->begin_style(info_stil, info_alias);
    _menue_balken = kit->menubar();
    kit->end_style();
    // The cell menu starts on the output shown first and goes into the table page, hidden until a
    // cell is marked.
    _menue_balken->append_item(_mach_menue(konklusion()));
    tabelle()->fuzzyset_menue(_menue_balken);
}

GrafRegelEd::~GrafRegelEd() {
    ivResource::unref(_cb_ptr);
}

ivMenuItem* GrafRegelEd::_mach_menue(LingVar* lingvar) {
    // Records the output the menu is built for, which _zell_menue_aktualisieren compares against.
    _konklusion = lingvar;
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivLayoutKit& l = *ivLayoutKit::instance();
    kit->begin_style(info_stil, info_alias);
    ivMenu* menue = kit->pulldown();
    // The title entry shows the variable's name and has no action.
    menue->append_item(kit->menu_item(l.hcenter(kit->label(lingvar->name()), 0.5)));
    menue->append_item(kit->menu_item_separator());
    int anzahl = lingvar->anz_fuzzysets();
    for (int j = 0; j < anzahl; ++j) {
        ivMenuItem* item = kit->menu_item(
            l.hcenter(kit->label(lingvar->hol_fuzzyset(j)->name()), 0.5));
        // Set j stores j into _menue_auswahl.
        item->action(new VlmAction(&_menue_auswahl, j, _cb_ptr));
        menue->append_item(item);
    }
    menue->append_item(kit->menu_item_separator());
    ivMenuItem* loeschen = kit->menu_item(l.hcenter(kit->label(Txt(60)), 0.5));
    // The delete entry stores anzahl, one past the last set index, which _callback takes as
    // delete.
    loeschen->action(new VlmAction(&_menue_auswahl, anzahl, _cb_ptr));
    menue->append_item(loeschen);
    ivMenuItem* balken_item =
        kit->menubar_item(l.fixed_span(kit->label("o"), 5, 5));
    balken_item->menu(menue);
    kit->end_style();
    return balken_item;
}

// The cell menu lists the sets of the output it was built for; a choice is
// applied by its index to the shown output, so it must follow that output.
void GrafRegelEd::_zell_menue_aktualisieren() {
    LingVar* k = konklusion();
    if (_menue_balken != nullptr && k != nullptr && k != _konklusion) {
        _menue_balken->replace_item(0, _mach_menue(k));
    }
}

void GrafRegelEd::zeig_regeln(const RegelBasis* regelbasis) {
    // Brings the cell menu to the shown output before the grid is relisted.
    _zell_menue_aktualisieren();
    RegelTabelle::zeig_regeln(regelbasis);
}

void GrafRegelEd::markiere(int regel_nr) {
    _zell_menue_aktualisieren();
    _akt_regel = regel_nr;
    RegelTabelle::markiere(regel_nr);
}

void GrafRegelEd::_callback() {
    LingVar* k = konklusion();
    if (k == nullptr || _regelbasis == nullptr || _menue_auswahl < 0) {
        return;
    }
    // On delete, komplett also requires the axis terms to match, so only a rule on the cell under
    // the pointer that fits the mask's other sets qualifies. The first such rule in the base is
    // deleted, and both editors relist.
    if (_menue_auswahl == k->anz_fuzzysets()) {
        for (int r = 0; r < _regelbasis->anzahl_regeln(); ++r) {
            Regel* regel = _regelbasis->hol_regel(r);
            if (maskiere(regel, 1)) {
                // The rule is deleted through a copy rather than through the pointer taken from
                // the base.
                Regel kopie(*regel);
                _regelbasis->del_regel(&kopie);
                if (ausgabe_feld != nullptr) {
                    ausgabe_feld->ausgeben(Meldung, osString(Txt(57)));
                }
                zeig_regeln(_regelbasis);
                if (angebunden() != nullptr) {
                    angebunden()->zeig_regeln(_regelbasis);
                }
                return;
            }
        }
        if (ausgabe_feld != nullptr) {
            ausgabe_feld->ausgeben(Fehler, osString(Txt(56)));
        }
        return;
    }
    // Any larger value names no entry of this menu.
    if (_menue_auswahl > k->anz_fuzzysets()) {
        return;
    }
    // The chosen set goes into the mask's term for the shown output, and a copy of the whole mask
    // becomes the new rule.
    setz_maske(k, _menue_auswahl);
    Regel regel(*maske());
    // Terms that are still empty are dropped. A rule left with no premise or no conclusion term is
    // not added, and no message is given.
    if (!_parse_regel(regel, lingvarsatz())) {
        return;
    }
    _regelbasis->add_regel(&regel);
    if (ausgabe_feld != nullptr) {
        ausgabe_feld->ausgeben(Meldung, osString(Txt(58)));
    }
    // Only the new rule's cell is updated here, while the partner relists the whole base.
    zeig_regel(&regel);
    if (angebunden() != nullptr) {
        angebunden()->zeig_regeln(_regelbasis);
    }
}

// Keeps the terms with a set, in order, each part sized to what it keeps:
// a term on a variable the set does not know is dropped rather than left
// as an empty term in the rule.
unsigned GrafRegelEd::_parse_regel(Regel& regel, const LingVarSatz* lingvarsatz) {
    // The first pass counts the kept terms per part; a known variable with a set it does not list
    // rejects the whole rule.
    int anzahl[2] = {0, 0};
    for (int teil = 0; teil <= 1; ++teil) {
        for (int i = 0; i < regel.groesse(teil); ++i) {
            const Bedingung* b = regel.bedingung(teil, i);
            LingVar* lv = lingvarsatz->hol_lingvar(b->lingvar());
            if (b->fuzzyset().length() == 0 || lv == nullptr) {
                continue;
            }
            if (lv->hol_fuzzyset(b->fuzzyset()) == nullptr) {
                return 0;
            }
            ++anzahl[teil];
        }
    }
    // Example: a mask over 3 inputs and 2 outputs, with sets on two inputs and one output, gives a
    // rule of 2 premise terms and 1 conclusion term. A part with no kept term rejects the rule.
    if (anzahl[0] == 0 || anzahl[1] == 0) {
        return 0;
    }
    Regel neu(anzahl[0], anzahl[1]);
    for (int teil = 0; teil <= 1; ++teil) {
        int pos = 0;
        for (int i = 0; i < regel.groesse(teil); ++i) {
            const Bedingung* b = regel.bedingung(teil, i);
            if (b->fuzzyset().length() > 0 &&
                lingvarsatz->hol_lingvar(b->lingvar()) != nullptr) {
                neu.bedingung(teil, pos++, b->lingvar(), b->fuzzyset());
            }
        }
    }
    // regel changes only when 1 is returned.
    regel = neu;
    return 1;
}

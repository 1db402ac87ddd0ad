// The common look of every window and the small widgets they are made of:
// captions, menu bars from static tables, number entry fields, string
// lists, clipping labels, cycling choice buttons, the holder of an editor's
// top-level window and the message area.
#ifndef vlm_vlmlook_h
#define vlm_vlmlook_h

#include "gui/toolkit_gui.h"
#include "model/global.h"

#include <string>

// One entry of a static menu table; a table ends with eintrag -1.
struct MenueStruktur {
    int eintrag;                 // text number; -1 ends, -2 is a separator
    ivAction* cb;                // action of the entry, or null
    MenueStruktur* unter_menue;  // table of the pulldown it opens, or null
    int typ;                     // items of that pulldown: 1 check, 2 radio
};

// The layout and widget kits, and the builders of the common look.
class VlmKit {
public:
    static VlmKit* instance();

    ivGlyph* text_drauf(const char* text, ivGlyph* obj, unsigned mit_rand);
    ivGlyph* text_davor(const char* text, ivGlyph* obj, unsigned mit_rand);
    ivMenu* menue(MenueStruktur* strukt, ivWidgetKit* wkit, ivLayoutKit* lkit);

private:
    VlmKit();
    ivGlyph* _gerahmt(ivGlyph* obj, unsigned mit_rand);
    ivMenu* _unter_menue(MenueStruktur* strukt, int typ, ivWidgetKit* wkit,
                         ivLayoutKit* lkit);

    ivLayoutKit* _layout_kit;
    ivWidgetKit* _widget_kit;
    static VlmKit* _instance;
};

// A one-line entry field that reads and shows numbers.
class EingabeFeld : public ivMonoGlyph {
public:
    EingabeFeld(int spalten, osString def, ivAction* ok, ivAction* abbruch);
    EingabeFeld(int spalten, float def, ivAction* ok, ivAction* abbruch);
    virtual ~EingabeFeld();

    void edit();
    unsigned hol_wert(float& zahl);
    unsigned hol_wert(int& zahl);
    void setz_wert(float zahl);
    osString text();
    void text(osString str);
    ivInputHandler* input_handler();

    // Reads str as wholly one finite number; the blanks around it are
    // ignored. zahl receives what could be read (0 when nothing).
    static unsigned lies_zahl(const char* str, double& zahl);
    // The text a field shows for zahl.
    static std::string zahl_text(float zahl);

private:
    void _init(int spalten, osString def, ivAction* ok, ivAction* abbruch);
    void _ok_callback(ivFieldEditor*);
    void _nook_callback(ivFieldEditor*);
    void _merke(float zahl, const std::string& gezeigt);
    unsigned _lies(double& wert);

    ivFieldEditor* _editor;
    ivAction* _ok_cb;
    ivAction* _abbruch_cb;
    KopierString _text;  // holds the trimmed text that text() hands out
    // The number last shown and its text: while the field shows that text
    // it reads as that number, to all its places.
    unsigned _hat_wert;
    float _wert;
    KopierString _gezeigt;
};

// A scrolling list of strings; one click selects, a double click accepts.
class VlmStrBrowser : public ivMonoGlyph {
public:
    VlmStrBrowser(int spalten, int zeilen, ivAction* cb_ok,
                  ivAction* cb_abbruch);
    virtual ~VlmStrBrowser();

    void zur_auswahl(osString neuer_str);
    void loeschen(long nr);
    void markieren(int nr);
    void markieren(osString str);
    int auswahl_nr();
    osString ausgewaehlt();
    long anzahl();
    void aktualisiere();

private:
    friend struct VlmStrBrowserPruefer;  // the tests click its rows

    ivFileBrowser* _auswahl;
    ivWidgetKit* _kit;
    StringList* _strings;
};

// A one-line label that shows as much of its text as fits, centred.
class VlmLabel : public ivGlyph {
public:
    VlmLabel(osString str, ivWidgetKit* kit);

    virtual void request(ivRequisition& req) const;
    virtual void allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e);
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;

    void text(osString text);
    osString text() const { return _text; }
    void aktualisiere();

private:
    void _einpassen();

    float _breite;
    KopierString _text;
    ivWidgetKit* _kit;
    float _chr_breite;
    float _chr_hoehe;
    float _darstellbar;
    float _offset;
    ivCanvas* _canvas;
    float _links, _rechts, _unten, _oben;
};

// A button that shows one of several choices as "<name>"; every press shows
// the next one.
class AuswahlButton : public ivInputHandler {
public:
    // The button holds a reference to its action.
    AuswahlButton(ivWidgetKit* kit, ivAction* cb, unsigned dim);
    virtual ~AuswahlButton();

    void zur_auswahl(osString str);
    virtual void press(const ivEvent& e);
    void auswahl(osString str);
    osString auswahl();
    void auswahl_nr(int nr);
    int auswahl_nr();
    void setz_callback(ivAction* cb);

private:
    void _zeige(int nr);

    ivWidgetKit* _kit;
    ivAction* _callback;
    unsigned _dimension;
    StringList _merk_strings;
    int _ausgewaehlt;
    ivDeck* _deck;
    ivPatch* _patch;
};

// Stores a fixed value into an int, then runs an action: lets one handler
// know which of several buttons or entries fired. It holds a reference to
// its action, so an action shared by several entries lives as long as they.
class VlmAction : public ivAction {
public:
    VlmAction(int* var, int wert, ivAction* cb);
    virtual ~VlmAction();
    virtual void execute();

private:
    int* _var;
    int _wert;
    ivAction* _callback;
};

// The top-level window of an editor, which remembers where it was hidden.
class VlmDialogFenster {
public:
    VlmDialogFenster(ivGlyph* inhalt);
    ~VlmDialogFenster();

    void body(ivGlyph* inhalt);
    void einblenden(ivWindow* w, osString name, osString icon_name,
                    float x_pos, float y_pos);
    void ausblenden();
    void position(float& x, float& y);
    unsigned sichtbar();
    ivWindow* window();

private:
    ivGlyph* _inhalt;
    ivTopLevelWindow* _fenster;
    float _x_pos, _y_pos;
};

// The scrolling lines of a message area, the oldest dropped beyond 40.
class AusgabeFeld : public ivPatch {
public:
    AusgabeFeld(int spalten, int zeilen);
    virtual ~AusgabeFeld();

    void ausgeben(osString ausgabe);
    void aktualisiere();

    // What the area holds: its lines, oldest first, and whether line nr is
    // in view.
    long anzahl();
    osString zeile(long nr);
    unsigned sichtbar(long nr);

private:
    ivTBScrollBox* _feld;
    int _max_zeilen;
    StringList _zeilen;
};

// The message sink of a window: kinds become headings, and consecutive
// messages other than Info are set apart by empty lines.
class VlmAusgabe : public Ausgabe, public ivMonoGlyph {
public:
    VlmAusgabe(AusgabeFeld* ausgabefeld);
    virtual ~VlmAusgabe();

    virtual void ausgeben(AusgabeTyp typ, osString str1);
    virtual void ausgeben(AusgabeTyp typ, osString str1, osString str2);
    virtual void ausgeben(AusgabeTyp typ, osString str1, osString str2,
                          osString str3);

private:
    AusgabeFeld* _feld;
    unsigned _toggle;
};

#endif

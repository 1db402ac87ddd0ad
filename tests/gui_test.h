// The harness of the GUI tests: a real X server (an Xvfb of its own when no
// DISPLAY is given), one toolkit session per test process, and a driver that
// sends real pointer and keyboard input through xdotool while the toolkit's
// event loop runs in the test process.
//
// Screenshots: set VLM_SCHNAPPSCHUSS to a directory; every schnappschuss()
// step then saves the whole screen there as NAME.png (ImageMagick's
// `import -window root`). Example:
//   VLM_SCHNAPPSCHUSS=/tmp/shots ctest --test-dir build -R Gui
// A plain `ctest` runs these tests; each test process starts an Xvfb of its
// own when DISPLAY is unset or empty (so `DISPLAY= ctest` keeps them off a
// desktop). Watching a test: run it with DISPLAY set to a visible server;
// VLM_TREIBER_LOG=1 prints every command the driver runs.
#ifndef vlm_gui_test_h
#define vlm_gui_test_h

#include "gui/toolkit_gui.h"

#include <functional>
#include <string>
#include <vector>

namespace gui_test {

// The session of this test process; the X server is up while it exists.
ivSession* sitzung();

// A top-level window at a fixed place (no window manager places it),
// mapped and drawn; the caller deletes it.
ivApplicationWindow* zeige_fenster(ivGlyph* inhalt, const char* titel);

// Handles every event already queued, after a round trip to the server.
void abarbeiten();

// Screen position, in pixels, of a point of an input handler's allocation:
// fx and fy run from 0 (left, bottom) to 1 (right, top). False while it is
// not on screen.
bool bildschirm_punkt(ivInputHandler* h, float fx, float fy, int& x, int& y);
// The same for any glyph, given the canvas and allocation it was drawn with.
bool bildschirm_punkt(ivCanvas* c, const ivAllocation& a, float fx, float fy, int& x,
                      int& y);

// What an input handler's allocation shows, one string per pixel row from
// the top: '#' for ink (a dark pixel), '.' for the rest; empty while it is
// not on screen.
std::vector<std::string> tinte_bild(ivInputHandler* h);
// Where it shows ink, in pixels from its top-left corner: false when it
// shows none or is not on screen.
bool tinte(ivInputHandler* h, int& links, int& rechts, int& oben, int& unten);
// The bands of rows with ink, separated by rows without: one per line of
// text, say.
int tinte_baender(ivInputHandler* h);
// The size of an input handler's allocation, in pixels.
void pixel_groesse(ivInputHandler* h, int& breite, int& hoehe);
void pixel_groesse(const ivAllocation& a, int& breite, int& hoehe);

// Every button in a glyph tree, in layout order (for widgets that keep no
// field of their buttons, such as a dialog's "Ende" and "Abbruch").
std::vector<ivButton*> knoepfe(ivGlyph* wurzel);

// The X id of a toolkit window, 0 while it has none.
unsigned long x_id(ivWindow* w);

// Commands for steps. Each returns an empty string while its widget is not
// on screen yet (the step is then tried again).
std::string klick(ivInputHandler* h, float fx = 0.5f, float fy = 0.5f);
// Clicks into a field, clears it and types text, then Return.
std::string tippe(ivInputHandler* feld, const std::string& text);
// Sends WM_DELETE_WINDOW, as a window manager does when the user closes it.
std::string schliessen(ivWindow* w);
// Saves a screenshot when VLM_SCHNAPPSCHUSS is set, else does nothing.
std::string schnappschuss(const std::string& name);

// Runs a sequence of shell commands, one child process after another, from
// inside whatever toolkit event loop is running (a dialog's modal loop
// included). Each command is computed only when it is due, after the events
// of the previous one have been handled, so it can ask for positions of
// widgets that appeared meanwhile.
class Treiber {
public:
    using Schritt = std::function<std::string()>;

    Treiber();
    ~Treiber();

    void dann(Schritt s);
    // Run when a step fails, e.g. to cancel a modal dialog still open.
    void bei_fehler(std::function<void()> f);

    // Starts the first step; it proceeds inside the event loop.
    void starten();
    // Starts if needed, then runs the event loop until all steps are done.
    // True when every step succeeded.
    bool fertig();
    const std::string& fehler() const;

    class Leser;  // the end of a step's child, seen by the dispatcher

private:
    friend class Leser;
    void _naechster();
    void _kind_fertig();
    void _kind(const std::string& cmd);
    void _fehlschlag(const std::string& grund);

    std::vector<Schritt> _schritte;
    size_t _naechst;
    int _versuche;
    bool _gestartet;
    bool _zwischenschritt;  // the running child only lets queued events pass
    bool _ende;
    std::string _fehler;
    std::string _aktuell;
    std::function<void()> _bei_fehler;
    Leser* _leser;
    int _fd;
    int _pid;
};

// An action that counts how often it ran, for the callbacks of widgets.
class Zaehler : public ivAction {
public:
    void execute() override { ++anzahl; }
    int anzahl = 0;
};

// The commands every modal dialog of the workbench answers: its last two
// buttons are "Ende" and "Abbruch", and the window manager can close it.
template <class Dialog>
struct DialogKnoepfe {
    explicit DialogKnoepfe(Dialog* d) : d(d) {}
    std::string ende() { return klick(knopf(2)); }
    std::string abbruch() { return klick(knopf(1)); }
    ivButton* knopf(size_t von_hinten) {
        std::vector<ivButton*> k = knoepfe(d);
        return k.at(k.size() - von_hinten);
    }
    std::string schliessen() {
        return d->canvas() ? gui_test::schliessen(d->canvas()->window()) : "";
    }
    Dialog* d;
};

}  // namespace gui_test

#endif

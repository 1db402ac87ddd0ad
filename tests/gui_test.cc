#include "tests/gui_test.h"

#include <IV-X11/xdisplay.h>
#include <IV-X11/xwindow.h>
// Xlib's macros that collide with names in GoogleTest.
#undef None
#undef Bool
#undef Status

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// Under the sanitizers two faults inside the toolkit itself are let pass:
// its leaks (only those of libIV), and glyphs of its own that free with
// delete what they allocated with new[].
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libIV.so\n";
}

namespace gui_test {

namespace {

// The resources the workbench's widgets rely on: the two fonts of the
// styles, the field colour, a cursor that does not flash (so that
// screenshots are stable) and windows drawn off screen, as the program's.
ivPropertyData eigenschaften[] = {
    {"*FieldEditor*background", "#90ffa0"},
    {"*cursorFlashRate", "0"},
    {"*double_buffered", "on"},
    {"*PushButton*font", "*times-bold-r-normal--12*"},
    {"*VlmEditorFont*font", "*helvetica-medium-r-normal--12*"},
    {"*VlmInfoFont*font", "*helvetica-bold-r-normal--12*"},
    {nullptr, nullptr}};

ivSession* die_sitzung = nullptr;

// Runs sh -c cmd and returns its exit status (-1 when it could not run).
int ausfuehren(const std::string& cmd) {
    int status = system(cmd.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts Xvfb on a free display, in a fresh HOME, when no DISPLAY is given
// or the one given cannot be reached, and stops it by its PID at the end;
// it also dies with this process.
class XServer : public ::testing::Environment {
public:
    void SetUp() override {
        const char* d = getenv("DISPLAY");
        if (d == nullptr || *d == '\0' ||
            ausfuehren("xdpyinfo >/dev/null 2>&1") != 0) {
            _starten();
        }
        int argc = 1;
        static char name[] = "vlm";
        static char* argv[] = {name, nullptr};
        die_sitzung = new ivSession("vlm", argc, argv, nullptr, eigenschaften);
    }

    void TearDown() override {
        _anhalten();
        if (!_home.empty()) {
            ausfuehren("rm -rf '" + _home + "'");
            _home.clear();
        }
    }

private:
    void _starten() {
        char vorlage[] = "/tmp/vlm-gui-home.XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr) << strerror(errno);
        _home = vorlage;
        // The toolkit ends the process itself on a lost display: clean up
        // then as well.
        aufraeumer = this;
        atexit([] { aufraeumer->TearDown(); });
        setenv("HOME", _home.c_str(), 1);
        unsetenv("XAUTHORITY");
        // Test processes start at once: each tries display numbers of its
        // own, spread by its PID, and takes one only when Xvfb reports it
        // ready there and its socket is in place.
        for (int versuch = 0; versuch < 40; ++versuch) {
            int nr = 100 + (int)((getpid() * 7L + versuch * 131L) % 800);
            std::string sockel = "/tmp/.X11-unix/X" + std::to_string(nr);
            std::string sperre = "/tmp/.X" + std::to_string(nr) + "-lock";
            struct stat st;
            if (stat(sockel.c_str(), &st) == 0 || stat(sperre.c_str(), &st) == 0) {
                continue;
            }
            if (_versuchen(nr) && stat(sockel.c_str(), &st) == 0) {
                setenv("DISPLAY", (":" + std::to_string(nr)).c_str(), 1);
                int warten = 0;
                while (ausfuehren("xdpyinfo >/dev/null 2>&1") != 0 && ++warten < 100) {
                    usleep(50000);
                }
                if (warten < 100) {
                    return;
                }
            }
            _anhalten();
        }
        FAIL() << "no Xvfb came up; see " << _home << "/xvfb.log";
    }

    // Starts Xvfb on display nr; true once it accepts connections there.
    bool _versuchen(int nr) {
        int p[2];
        if (pipe(p) != 0) {
            return false;
        }
        pid_t eltern = getpid();
        _pid = fork();
        if (_pid < 0) {
            close(p[0]);
            close(p[1]);
            return false;
        }
        if (_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != eltern) {
                _exit(1);
            }
            close(p[0]);
            std::string log = _home + "/xvfb.log";
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            std::string anzeige = ":" + std::to_string(nr);
            std::string kanal = std::to_string(p[1]);
            // -noreset: the server must not reset when xdpyinfo, its first
            // client, leaves; a connection made meanwhile would fail.
            execlp("Xvfb", "Xvfb", anzeige.c_str(), "-displayfd", kanal.c_str(),
                   "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(p[1]);
        // Xvfb writes the display number once it accepts connections, and
        // closes the pipe when it gives up.
        std::string nummer;
        pollfd pf = {p[0], POLLIN, 0};
        while (nummer.find('\n') == std::string::npos && poll(&pf, 1, 30000) > 0) {
            char c[16];
            ssize_t n = read(p[0], c, sizeof c);
            if (n <= 0) {
                break;
            }
            nummer.append(c, (size_t)n);
        }
        close(p[0]);
        return nummer == std::to_string(nr) + "\n";
    }

    void _anhalten() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

    pid_t _pid = -1;
    std::string _home;
    static XServer* aufraeumer;
};

XServer* XServer::aufraeumer = nullptr;

::testing::Environment* const x_server =
    ::testing::AddGlobalTestEnvironment(new XServer());

XDisplay* x_display() {
    return die_sitzung->default_display()->rep()->display_;
}

}  // namespace

ivSession* sitzung() {
    return die_sitzung;
}

void abarbeiten() {
    XSync(x_display(), False);
    while (die_sitzung->pending()) {
        ivEvent e;
        die_sitzung->read(e);
        e.handle();
    }
    die_sitzung->default_display()->repair();
    XSync(x_display(), False);
}

ivApplicationWindow* zeige_fenster(ivGlyph* inhalt, const char* titel) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    kit->style()->attribute("name", titel);
    ivApplicationWindow* w =
        new ivApplicationWindow(new ivBackground(inhalt, kit->background()));
    // No window manager runs: place it where dialogs centred on it fit.
    w->place(100, 300);
    w->map();
    abarbeiten();
    return w;
}

namespace {

void sammeln(ivGlyph* g, std::vector<ivButton*>& k) {
    if (g == nullptr) {
        return;
    }
    if (ivButton* b = dynamic_cast<ivButton*>(g)) {
        k.push_back(b);
    }
    for (ivGlyphIndex i = 0; i < g->count(); ++i) {
        sammeln(g->component(i), k);
    }
}

}  // namespace

std::vector<ivButton*> knoepfe(ivGlyph* wurzel) {
    std::vector<ivButton*> k;
    sammeln(wurzel, k);
    return k;
}

unsigned long x_id(ivWindow* w) {
    return w != nullptr && w->rep() != nullptr ? w->rep()->xwindow_ : 0;
}

bool bildschirm_punkt(ivInputHandler* h, float fx, float fy, int& x, int& y) {
    return bildschirm_punkt(h->canvas(), h->allocation(), fx, fy, x, y);
}

bool bildschirm_punkt(ivCanvas* c, const ivAllocation& a, float fx, float fy, int& x,
                      int& y) {
    ivWindow* w = c != nullptr ? c->window() : nullptr;
    if (w == nullptr || !w->is_mapped() || x_id(w) == 0) {
        return false;
    }
    ivDisplay* d = w->display();
    XWindowAttributes attr;
    if (!XGetWindowAttributes(x_display(), x_id(w), &attr) ||
        attr.map_state != IsViewable) {
        return false;
    }
    int wx = d->to_pixels(a.left() + fx * (a.right() - a.left()));
    int wy = attr.height - d->to_pixels(a.bottom() + fy * (a.top() - a.bottom()));
    XWindow kind;
    return XTranslateCoordinates(x_display(), x_id(w), attr.root, wx, wy, &x, &y,
                                 &kind) != 0;
}

void pixel_groesse(ivInputHandler* h, int& breite, int& hoehe) {
    pixel_groesse(h->allocation(), breite, hoehe);
}

void pixel_groesse(const ivAllocation& a, int& breite, int& hoehe) {
    ivDisplay* d = die_sitzung->default_display();
    breite = d->to_pixels(a.right()) - d->to_pixels(a.left());
    hoehe = d->to_pixels(a.top()) - d->to_pixels(a.bottom());
}

std::vector<std::string> tinte_bild(ivInputHandler* h) {
    std::vector<std::string> zeilen;
    int x, y, breite, hoehe;
    if (!bildschirm_punkt(h, 0, 1, x, y)) {
        return zeilen;
    }
    pixel_groesse(h, breite, hoehe);
    if (breite <= 0 || hoehe <= 0) {
        return zeilen;
    }
    XDisplay* d = x_display();
    XImage* bild = XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)breite,
                             (unsigned)hoehe, AllPlanes, ZPixmap);
    if (bild == nullptr) {
        return zeilen;
    }
    for (int j = 0; j < hoehe; ++j) {
        std::string zeile((size_t)breite, '.');
        for (int i = 0; i < breite; ++i) {
            unsigned long p = XGetPixel(bild, i, j);
            int hell = (int)(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
            if (hell < 128) {
                zeile[(size_t)i] = '#';
            }
        }
        zeilen.push_back(zeile);
    }
    XDestroyImage(bild);
    return zeilen;
}

bool tinte(ivInputHandler* h, int& links, int& rechts, int& oben, int& unten) {
    std::vector<std::string> bild = tinte_bild(h);
    links = oben = 1 << 30;
    rechts = unten = -1;
    for (size_t j = 0; j < bild.size(); ++j) {
        size_t l = bild[j].find('#');
        if (l == std::string::npos) {
            continue;
        }
        links = std::min(links, (int)l);
        rechts = std::max(rechts, (int)bild[j].rfind('#'));
        oben = std::min(oben, (int)j);
        unten = (int)j;
    }
    return rechts >= 0;
}

int tinte_baender(ivInputHandler* h) {
    int baender = 0;
    bool vorher = false;
    for (const std::string& zeile : tinte_bild(h)) {
        bool jetzt = zeile.find('#') != std::string::npos;
        baender += jetzt && !vorher ? 1 : 0;
        vorher = jetzt;
    }
    return baender;
}

std::string klick(ivInputHandler* h, float fx, float fy) {
    int x, y;
    if (!bildschirm_punkt(h, fx, fy, x, y)) {
        return "";
    }
    return "xdotool mousemove " + std::to_string(x) + " " +
           std::to_string(y) + " click 1";
}

std::string tippe(ivInputHandler* feld, const std::string& text) {
    std::string k = klick(feld);
    if (k.empty()) {
        return "";
    }
    // Ctrl+U selects the whole text: what is typed replaces it, BackSpace
    // removes it.
    if (text.empty()) {
        return k + " && xdotool key ctrl+u BackSpace Return";
    }
    std::string zitiert = "'";
    for (char c : text) {
        zitiert += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    zitiert += "'";
    // Ctrl+U selects the whole text, which what is typed replaces; an empty
    // text is typed as a BackSpace that deletes the selection.
    std::string tippen = text.empty() ? std::string(" && xdotool key BackSpace")
                                      : " && xdotool type --delay 20 -- " + zitiert;
    return k + " && xdotool key ctrl+u" + tippen + " && xdotool key Return";
}

std::string schliessen(ivWindow* w) {
    unsigned long id = x_id(w);
    if (id == 0 || !w->is_mapped()) {
        return "";
    }
    return std::string(VLM_WM_SCHLIESSEN) + " " + std::to_string(id);
}

std::string schnappschuss(const std::string& name) {
    const char* ordner = getenv("VLM_SCHNAPPSCHUSS");
    if (ordner == nullptr || *ordner == '\0') {
        return "true";
    }
    return "mkdir -p '" + std::string(ordner) + "' && import -window root '" +
           std::string(ordner) + "/" + name + ".png'";
}

// ---------------------------------------------------------------- Treiber

namespace {

Treiber* laufender = nullptr;

osboolean treiber_fertig() {
    return laufender == nullptr ? 1 : 0;
}

// Tries of a step whose widget is not on screen yet, one child apart.
const int max_versuche = 500;

}  // namespace

class Treiber::Leser : public IOHandler {
public:
    explicit Leser(Treiber* t) : _t(t) {}
    int inputReady(int fd) override {
        char puffer[256];
        ssize_t n = read(fd, puffer, sizeof puffer);
        if (n > 0 || (n < 0 && errno == EINTR)) {
            return 0;
        }
        _t->_kind_fertig();
        return 0;
    }

private:
    Treiber* _t;
};

Treiber::Treiber()
    : _naechst(0), _versuche(0), _gestartet(false), _zwischenschritt(false),
      _ende(false), _leser(new Leser(this)), _fd(-1), _pid(-1) {}

Treiber::~Treiber() {
    if (_fd >= 0) {
        Dispatcher::instance().unlink(_fd);
        close(_fd);
    }
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (laufender == this) {
        laufender = nullptr;
    }
    delete _leser;
}

void Treiber::dann(Schritt s) {
    _schritte.push_back(s);
}

void Treiber::bei_fehler(std::function<void()> f) {
    _bei_fehler = f;
}

namespace {

// Starts sh -c cmd (bounded by a timeout) with its output on a pipe; the
// pipe's end tells that the child is done.
int kind_starten(const std::string& cmd, int& fd) {
    int p[2];
    if (pipe(p) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        dup2(p[1], 1);
        close(p[1]);
        execl("/usr/bin/timeout", "timeout", "30", "/bin/sh", "-c", cmd.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    close(p[1]);
    if (pid < 0) {
        close(p[0]);
        return -1;
    }
    fcntl(p[0], F_SETFD, FD_CLOEXEC);
    fd = p[0];
    return pid;
}

}  // namespace

void Treiber::starten() {
    if (_gestartet) {
        return;
    }
    _gestartet = true;
    laufender = this;
    // The first step is computed inside the loop that runs next (a modal
    // dialog's, say), once that has shown its window.
    _zwischenschritt = true;
    _kind("true");
}

void Treiber::_naechster() {
    if (_naechst >= _schritte.size()) {
        _ende = true;
        if (laufender == this) {
            laufender = nullptr;
        }
        return;
    }
    std::string cmd = _schritte[_naechst]();
    if (cmd.empty()) {
        if (++_versuche > max_versuche) {
            _fehlschlag("step " + std::to_string(_naechst + 1) +
                        ": its widget never came on screen");
            return;
        }
        cmd = "true";
    } else {
        _versuche = 0;
        ++_naechst;
    }
    // After a real step a no-op child follows: by the time it has ended,
    // the events the step caused have been read and handled.
    _zwischenschritt = cmd == "true";
    _aktuell = cmd;
    if (getenv("VLM_TREIBER_LOG") != nullptr) {
        fprintf(stderr, "step: %s\n", cmd.c_str());
    }
    _kind(cmd);
}

void Treiber::_kind_fertig() {
    Dispatcher::instance().unlink(_fd);
    close(_fd);
    _fd = -1;
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    XSync(x_display(), False);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        _fehlschlag("step failed (status " + std::to_string(status) + "): " +
                    _aktuell);
        return;
    }
    if (_zwischenschritt) {
        _naechster();
        return;
    }
    _zwischenschritt = true;
    _kind("true");
}

// Starts cmd as the current child; the event loop notices its end.
void Treiber::_kind(const std::string& cmd) {
    _pid = kind_starten(cmd, _fd);
    if (_pid < 0) {
        _fehlschlag("cannot start: " + cmd);
        return;
    }
    Dispatcher::instance().link(_fd, Dispatcher::ReadMask, _leser);
}

void Treiber::_fehlschlag(const std::string& grund) {
    _fehler = grund;
    _ende = true;
    if (laufender == this) {
        laufender = nullptr;
    }
    if (_bei_fehler) {
        _bei_fehler();
    }
}

bool Treiber::fertig() {
    starten();
    while (!_ende) {
        ivEvent e;
        // Returns with an event, or with none once the last step is done.
        die_sitzung->read(e, treiber_fertig);
        if (e.window() != nullptr) {
            e.handle();
        }
    }
    abarbeiten();
    return _fehler.empty();
}

const std::string& Treiber::fehler() const {
    return _fehler;
}

}  // namespace gui_test

// The program itself, started as a child process on the test's X server
// and driven by real input: its options and resources, its language, and
// quitting. Where its widgets are is learnt from a main window built here
// in the same language, which the program's window must match pixel for
// pixel.
#include "tests/gui_test.h"
#include "gui/protokoll_ed.h"
#include "gui/vlm_ed.h"
#include "model/texte.h"
#include "tests/hilfe.h"

#include <IV-X11/xdisplay.h>
#include <IV-X11/xwindow.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct VlmEditorPruefer {
    explicit VlmEditorPruefer(VlmEditor* e) : e(e) {}
    ivMenu* menue() { return e->_menue; }
    ivButton* protokoll() { return e->_strukt[6].button; }
    ivButton* oberflaeche() { return e->_strukt[7].button; }
    void ohne_copyright() { e->copyright_angezeigt = 1; }
    VlmEditor* e;
};

struct ProtokollEdPruefer : gui_test::DialogKnoepfe<ProtokollEd> {
    using DialogKnoepfe::DialogKnoepfe;
    ivButton* datei() { return d->_dat_bt; }
};

namespace {

XDisplay* anzeige();

// Windows vanish while they are looked at: errors on the test's own
// connection are ignored, the toolkit's go to its handler.
XErrorHandler toolkit_handler = nullptr;
int fehler(XDisplay* d, XErrorEvent* e) {
    return d == anzeige() || toolkit_handler == nullptr ? 0 : toolkit_handler(d, e);
}

// A connection of the test's own to the server, for looking at windows.
XDisplay* anzeige() {
    static XDisplay* d = nullptr;
    if (d == nullptr) {
        d = XOpenDisplay(nullptr);
        toolkit_handler = XSetErrorHandler(fehler);
    }
    return d;
}

std::set<XWindow> sichtbare_fenster() {
    std::set<XWindow> s;
    XWindow wurzel, eltern;
    XWindow* kinder = nullptr;
    unsigned n = 0;
    if (XQueryTree(anzeige(), DefaultRootWindow(anzeige()), &wurzel, &eltern, &kinder, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(anzeige(), kinder[i], &a) && a.map_state == IsViewable) {
                s.insert(kinder[i]);
            }
        }
        XFree(kinder);
    }
    return s;
}

std::string name(XWindow w) {
    char* n = nullptr;
    std::string s;
    if (XFetchName(anzeige(), w, &n) && n != nullptr) {
        s = n;
        XFree(n);
    }
    return s;
}

std::string icon_name(XWindow w) {
    char* n = nullptr;
    std::string s;
    if (XGetIconName(anzeige(), w, &n) && n != nullptr) {
        s = n;
        XFree(n);
    }
    return s;
}

struct Rahmen {
    int x, y, breite, hoehe;
};

Rahmen rahmen(XWindow w) {
    XWindowAttributes a;
    XWindow kind;
    Rahmen r = {0, 0, 0, 0};
    if (w != 0 && XGetWindowAttributes(anzeige(), w, &a)) {
        XTranslateCoordinates(anzeige(), w, a.root, 0, 0, &r.x, &r.y, &kind);
        r.breite = a.width;
        r.hoehe = a.height;
    }
    return r;
}

// Every pixel of a window, row by row.
std::vector<unsigned long> pixel(XWindow w) {
    std::vector<unsigned long> p;
    Rahmen r = rahmen(w);
    if (r.breite == 0) {
        return p;
    }
    XSync(anzeige(), False);
    XImage* bild = XGetImage(anzeige(), w, 0, 0, (unsigned)r.breite, (unsigned)r.hoehe,
                             AllPlanes, ZPixmap);
    if (bild == nullptr) {
        return p;
    }
    for (int y = 0; y < r.hoehe; ++y) {
        for (int x = 0; x < r.breite; ++x) {
            p.push_back(XGetPixel(bild, x, y));
        }
    }
    XDestroyImage(bild);
    return p;
}

bool befehl(const std::string& cmd) {
    return system(cmd.c_str()) == 0;
}

bool klicke(int x, int y) {
    return befehl("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                  " click 1");
}

// Waits, a bounded number of rounds, for a condition.
template <class F>
bool warte(F bedingung) {
    for (int i = 0; i < 500; ++i) {
        if (bedingung()) {
            return true;
        }
        usleep(10000);
    }
    return false;
}

// The program, started with the arguments given in a working directory of
// its own, with no user resources but those of the file given.
class Programm {
public:
    Programm(const std::vector<std::string>& argumente, const std::string& ressourcen = "")
        : _dir(temp_verzeichnis()) {
        // Off its window: it must not map under the pointer, which would
        // post the about box at once.
        befehl("xdotool mousemove 1270 1010");
        _vorher = sichtbare_fenster();
        if (!ressourcen.empty()) {
            std::ofstream(_dir + "/ressourcen") << ressourcen << "\n";
        }
        // Built with the sanitizers it lets the toolkit's own faults pass,
        // as the test harness does for the test programs.
        std::ofstream(_dir + "/lsan.supp") << "leak:libIV.so\n";
        _pid = fork();
        if (_pid == 0) {
            if (chdir(_dir.c_str()) != 0) {
                _exit(126);
            }
            if (ressourcen.empty()) {
                unsetenv("XENVIRONMENT");
            } else {
                setenv("XENVIRONMENT", (_dir + "/ressourcen").c_str(), 1);
            }
            setenv("ASAN_OPTIONS", "alloc_dealloc_mismatch=0", 1);
            setenv("LSAN_OPTIONS", ("suppressions=" + _dir + "/lsan.supp").c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> argv;
            std::string programm = VLM_PROGRAMM;
            argv.push_back(&programm[0]);
            std::string lage = "-geometry";
            std::string ort = "+700+60";
            argv.push_back(&lage[0]);
            argv.push_back(&ort[0]);
            std::vector<std::string> kopie = argumente;
            for (std::string& a : kopie) {
                argv.push_back(&a[0]);
            }
            argv.push_back(nullptr);
            execv(programm.c_str(), argv.data());
            _exit(127);
        }
    }

    ~Programm() {
        if (_pid > 0 && !beendet()) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        loesche_verzeichnis(_dir);
    }

    // The main window, once it is shown.
    XWindow fenster() {
        if (_fenster == 0) {
            warte([this] {
                for (XWindow w : sichtbare_fenster()) {
                    if (!_vorher.count(w) && name(w) == "Velmor-I") {
                        _fenster = w;
                    }
                }
                return _fenster != 0;
            });
        }
        return _fenster;
    }

    // A window the program showed after the ones known, once it is shown.
    XWindow neues_fenster() {
        XWindow neu = 0;
        std::set<XWindow> bekannt = _vorher;
        bekannt.insert(_fenster);
        bekannt.insert(_bekannt.begin(), _bekannt.end());
        warte([&] {
            for (XWindow w : sichtbare_fenster()) {
                if (!bekannt.count(w)) {
                    neu = w;
                }
            }
            return neu != 0;
        });
        _bekannt.insert(neu);
        return neu;
    }

    // Waits for the window's content to show what soll shows.
    bool zeigt(XWindow soll) {
        return warte([&] { return pixel(fenster()) == pixel(soll); });
    }

    // The exit status once the program has ended; -1 while it runs.
    int status() {
        if (!beendet()) {
            warte([this] { return beendet(); });
        }
        return _status;
    }

    // The about box is posted by the first event over the window; a click
    // on it closes it.
    bool copyright_weg() {
        Rahmen r = rahmen(fenster());
        if (!befehl("xdotool mousemove " + std::to_string(r.x + 5) + " " +
                    std::to_string(r.y + r.hoehe - 5))) {
            return false;
        }
        XWindow box = neues_fenster();
        Rahmen b = rahmen(box);
        _bekannt.erase(box);
        return box != 0 && klicke(b.x + b.breite / 2, b.y + b.hoehe / 2) &&
               warte([box] { return !sichtbare_fenster().count(box); });
    }

    const std::string& dir() const { return _dir; }

private:
    bool beendet() {
        if (_status >= 0) {
            return true;
        }
        int s = 0;
        if (waitpid(_pid, &s, WNOHANG) == _pid) {
            _status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            return true;
        }
        return false;
    }

    std::string _dir;
    pid_t _pid = -1;
    int _status = -1;
    XWindow _fenster = 0;
    std::set<XWindow> _vorher;
    std::set<XWindow> _bekannt;
};

// A main window built here in the current language, off the program's
// place and never touched: where the program's widgets are, and what its
// window shows.
class Spiegel {
public:
    // unten: where its bottom edge goes, in points from the screen's;
    // two mirrors shown at once must not overlap.
    explicit Spiegel(float unten = 20) : _editor(new VlmEditor()) {
        VlmEditorPruefer(_editor).ohne_copyright();
        ivWidgetKit* kit = ivWidgetKit::instance();
        kit->style()->attribute("name", "Spiegel");
        _fenster = new ivApplicationWindow(new ivBackground(_editor, kit->background()));
        _fenster->place(20, unten);
        _fenster->map();
        gui_test::abarbeiten();
    }
    ~Spiegel() { delete _fenster; }

    XWindow fenster() { return gui_test::x_id(_fenster); }
    ivWindow* window() { return _fenster; }
    VlmEditor* editor() { return _editor; }

    // Where the program shows the menu-bar item nr: in pixels from its
    // window's top-left corner.
    void menue_punkt(int nr, int& x, int& y) {
        ivMenu* m = VlmEditorPruefer(_editor).menue();
        const ivAllocation& a = dynamic_cast<ivPatch*>(m->item(nr)->body())->allocation();
        ivDisplay* d = gui_test::sitzung()->default_display();
        x = d->to_pixels((a.left() + a.right()) / 2);
        y = rahmen(fenster()).hoehe - d->to_pixels((a.bottom() + a.top()) / 2);
    }

private:
    VlmEditor* _editor;
    ivApplicationWindow* _fenster;
};

enum { Info, Laden, Speichern, Loeschen, Ende };

// Where the middle of a widget shown here lies in its window, in pixels
// from the window's top-left corner; false while it is not on screen.
bool versatz(ivInputHandler* h, int& x, int& y) {
    int sx, sy;
    if (!gui_test::bildschirm_punkt(h, 0.5f, 0.5f, sx, sy)) {
        return false;
    }
    Rahmen r = rahmen(gui_test::x_id(h->canvas()->window()));
    x = sx - r.x;
    y = sy - r.y;
    return true;
}

bool klicke_in(XWindow w, int x, int y) {
    Rahmen r = rahmen(w);
    return w != 0 && klicke(r.x + x, r.y + y);
}

// Types a file name into the chooser the program has just posted.
bool datei_eingeben(Programm& prog, const std::string& name) {
    XWindow chooser = prog.neues_fenster();
    Rahmen c = rahmen(chooser);
    return chooser != 0 &&
           befehl("xdotool mousemove " + std::to_string(c.x + c.breite / 2) + " " +
                  std::to_string(c.y + c.hoehe / 2) + " && xdotool type '" + name +
                  "' && xdotool key Return");
}

// Opens the pulldown of a menu-bar item and clicks its entry nr of anzahl.
bool waehle(Programm& prog, Spiegel& spiegel, int menue, int nr, int anzahl) {
    int x, y;
    spiegel.menue_punkt(menue, x, y);
    Rahmen r = rahmen(prog.fenster());
    if (!klicke(r.x + x, r.y + y)) {
        return false;
    }
    XWindow pulldown = prog.neues_fenster();
    Rahmen p = rahmen(pulldown);
    return pulldown != 0 && klicke(p.x + p.breite / 2, p.y + (int)(p.hoehe * (nr + 0.5f) / anzahl));
}

class Start : public testing::Test {
protected:
    void SetUp() override {
        // The pointer off every window: no event reaches one unasked.
        ASSERT_TRUE(befehl("xdotool mousemove 1270 1010"));
    }
    void TearDown() override { init_texte_deutsch(); }
};

}  // namespace

TEST_F(Start, EndeImMenueBeendetDasProgramm) {
    Spiegel spiegel;
    Programm prog({});
    ASSERT_NE(prog.fenster(), 0u);
    EXPECT_EQ(name(prog.fenster()), "Velmor-I");
    EXPECT_EQ(icon_name(prog.fenster()), "VLM");
    EXPECT_TRUE(prog.zeigt(spiegel.fenster()));
    ASSERT_TRUE(prog.copyright_weg());
    ASSERT_TRUE(waehle(prog, spiegel, Ende, 0, 1));
    EXPECT_EQ(prog.status(), 0);
}

TEST_F(Start, SchliessenDurchDenFensterManagerBeendetEs) {
    Programm prog({});
    ASSERT_NE(prog.fenster(), 0u);
    ASSERT_TRUE(befehl(std::string(VLM_WM_SCHLIESSEN) + " " + std::to_string(prog.fenster())));
    EXPECT_EQ(prog.status(), 0);
}

TEST_F(Start, SpracheAusOptionUndRessource) {
    // Arguments, resources, English.
    struct Fall {
        std::vector<std::string> argumente;
        std::string ressourcen;
        bool englisch;
    };
    const Fall faelle[] = {
        {{"-e"}, "", true},
        {{}, "*english: True", true},
        {{}, "*english: ON", true},
        {{}, "*english: ja", false},
        {{}, "", false},
    };
    Spiegel deutsch;
    init_texte_englisch();
    Spiegel englisch(400);
    init_texte_deutsch();
    for (const Fall& f : faelle) {
        Programm prog(f.argumente, f.ressourcen);
        ASSERT_NE(prog.fenster(), 0u) << f.ressourcen;
        EXPECT_TRUE(prog.zeigt(f.englisch ? englisch.fenster() : deutsch.fenster()))
            << f.ressourcen << " " << (f.argumente.empty() ? "" : f.argumente[0]);
        EXPECT_NE(pixel(prog.fenster()), pixel(f.englisch ? deutsch.fenster() : englisch.fenster()))
            << f.ressourcen;
        // The title and the icon name read the same in both languages.
        EXPECT_EQ(name(prog.fenster()), "Velmor-I");
        EXPECT_EQ(icon_name(prog.fenster()), "VLM");
    }
}

TEST_F(Start, SchriftDerMenuesAusOption) {
    Spiegel spiegel;
    Programm prog({"-infofont=*helvetica-bold-r-normal--24*"});
    ASSERT_NE(prog.fenster(), 0u);
    Rahmen gross = rahmen(prog.fenster());
    Rahmen normal = rahmen(spiegel.fenster());
    EXPECT_GT(gross.breite, normal.breite * 5 / 4);
    EXPECT_GT(gross.hoehe, normal.hoehe * 5 / 4);
}

TEST_F(Start, OptionOhneWertWirdAbgelehnt) {
    Programm prog({"-editorfont="});
    EXPECT_EQ(prog.status(), 1);
}

TEST_F(Start, DateiDialogeBeginnenImDatenverzeichnis) {
    TempVerzeichnis temp;
    const std::string& anderswo = temp.pfad();
    // Arguments; where the file saved as "x" lands, relative to the
    // program's directory unless absolute.
    struct Fall {
        std::vector<std::string> argumente;
        std::string datei;
    };
    const Fall faelle[] = {
        {{}, "data/x.lv"},
        {{"-dir=" + anderswo + "/"}, anderswo + "/x.lv"},
    };
    Spiegel spiegel;
    for (const Fall& f : faelle) {
        Programm prog(f.argumente);
        mkdir((prog.dir() + "/data").c_str(), 0755);
        std::string datei = f.datei[0] == '/' ? f.datei : prog.dir() + "/" + f.datei;
        ASSERT_NE(prog.fenster(), 0u);
        ASSERT_TRUE(prog.copyright_weg()) << datei;
        ASSERT_TRUE(waehle(prog, spiegel, Speichern, 0, 4));
        ASSERT_TRUE(datei_eingeben(prog, "x"));
        struct stat st;
        EXPECT_TRUE(warte([&] { return stat(datei.c_str(), &st) == 0; })) << datei;
        ASSERT_TRUE(waehle(prog, spiegel, Ende, 0, 1));
        EXPECT_EQ(prog.status(), 0);
    }
}

TEST_F(Start, ProtokollDateiAusOption) {
    // High enough for the dialog centred over it to fit on the screen.
    Spiegel spiegel(400);
    // Where the protocol dialog's file box and "Ende" sit, learnt from one
    // posted here; and the main window's two buttons.
    int datei_x = 0, datei_y = 0, ende_x = 0, ende_y = 0;
    ProtokollEd* dialog = new ProtokollEd(ivWidgetKit::instance()->style(), nullptr, nullptr);
    ivResource::ref(dialog);
    ProtokollEdPruefer pd(dialog);
    gui_test::Treiber t;
    t.bei_fehler([dialog] { dialog->dismiss(0); });
    t.dann([&] {
        if (!versatz(pd.datei(), datei_x, datei_y) || !versatz(pd.knopf(2), ende_x, ende_y)) {
            return std::string();
        }
        return pd.abbruch();
    });
    t.starten();
    dialog->einblenden(spiegel.window(), nullptr);
    ASSERT_TRUE(t.fertig()) << t.fehler();
    ivResource::unref(dialog);
    int prot_x, prot_y, ob_x, ob_y;
    VlmEditorPruefer pe(spiegel.editor());
    ASSERT_TRUE(versatz(pe.protokoll(), prot_x, prot_y));
    ASSERT_TRUE(versatz(pe.oberflaeche(), ob_x, ob_y));

    Programm prog({"-p=run7.txt"});
    ASSERT_NE(prog.fenster(), 0u);
    ASSERT_TRUE(prog.copyright_weg());
    ASSERT_TRUE(waehle(prog, spiegel, Laden, 0, 4));
    ASSERT_TRUE(datei_eingeben(prog, std::string(VLM_DATA_DIR) + "/wagenpendel.lv"));
    // The protocol file chosen; the controller window opened with it.
    ASSERT_TRUE(klicke_in(prog.fenster(), prot_x, prot_y));
    XWindow optionen = prog.neues_fenster();
    ASSERT_TRUE(klicke_in(optionen, datei_x, datei_y));
    ASSERT_TRUE(klicke_in(optionen, ende_x, ende_y));
    ASSERT_TRUE(warte([optionen] { return !sichtbare_fenster().count(optionen); }));
    ASSERT_TRUE(klicke_in(prog.fenster(), ob_x, ob_y));
    std::string datei = prog.dir() + "/run7.txt";
    struct stat st;
    EXPECT_TRUE(warte([&] { return stat(datei.c_str(), &st) == 0; })) << datei;
    EXPECT_NE(stat((prog.dir() + "/protocol.vlm").c_str(), &st), 0);
    ASSERT_TRUE(waehle(prog, spiegel, Ende, 0, 1));
    EXPECT_EQ(prog.status(), 0);
}

// The program itself, started as a child process on the test's X server
// and driven by real input: its options and resources, its language, and
// quitting. Where its widgets are is learnt from a main window built here
// in the same language, which the program's window must match pixel for
// pixel.
#include "tests/gui_test.h"
#include "gui/anwend_ed.h"
#include "gui/control_ed.h"
#include "gui/protokoll_ed.h"
#include "gui/vlm_ed.h"
#include "model/datei.h"
#include "runtime/wissensbank.h"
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

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct VlmEditorPruefer {
    explicit VlmEditorPruefer(VlmEditor* e) : e(e) {}
    ivMenu* menue() { return e->_menue; }
    ivButton* definieren() { return e->_strukt[4].button; }
    ivButton* starten() { return e->_strukt[5].button; }
    ivButton* protokoll() { return e->_strukt[6].button; }
    ivButton* oberflaeche() { return e->_strukt[7].button; }
    void ohne_copyright() { e->copyright_angezeigt = 1; }
    VlmEditor* e;
};

struct ProtokollEdPruefer : gui_test::DialogKnoepfe<ProtokollEd> {
    using DialogKnoepfe::DialogKnoepfe;
    ivButton* datei() { return d->_dat_bt; }
};

struct AnwendungsEdPruefer {
    explicit AnwendungsEdPruefer(AnwendungsEd* e) : e(e) {}
    ivInputHandler* name() { return e->_namens_ed->input_handler(); }
    ivMenu* menue() { return e->_menue; }
    AnwendungsEd* e;
};

struct ControllerEdPruefer {
    explicit ControllerEdPruefer(ControllerEd* e) : e(e) {}
    // The fifth button of the control column.
    ivButton* start() {
        return gui_test::knoepfe(e->_lernphase1_ed->input_handler()->parent()).at(4);
    }
    ControllerEd* e;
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
bool warte(F bedingung, int runden = 500) {
    for (int i = 0; i < runden; ++i) {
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

    // A window the program showed after the ones known, once it is shown;
    // given the windows shown before, a window not among them (a pulldown
    // shown again keeps its window).
    XWindow neues_fenster(const std::set<XWindow>* vorher = nullptr) {
        XWindow neu = 0;
        std::set<XWindow> bekannt = vorher != nullptr ? *vorher : _vorher;
        if (vorher == nullptr) {
            bekannt.insert(_fenster);
            bekannt.insert(_bekannt.begin(), _bekannt.end());
        }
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

// Where the middle of the bar item nr of a menu shown here lies, in pixels
// from its window's top-left corner.
void menue_punkt(ivMenu* m, int nr, int& x, int& y) {
    const ivAllocation& a = dynamic_cast<ivPatch*>(m->item(nr)->body())->allocation();
    ivDisplay* d = gui_test::sitzung()->default_display();
    x = d->to_pixels((a.left() + a.right()) / 2);
    y = rahmen(gui_test::x_id(m->canvas()->window())).hoehe -
        d->to_pixels((a.bottom() + a.top()) / 2);
}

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
        ::menue_punkt(VlmEditorPruefer(_editor).menue(), nr, x, y);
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

// Clicks the menu-bar item at x, y of a window of the program, then the
// entry nr of anzahl in the pulldown that opens.
bool waehle_bei(Programm& prog, XWindow w, int x, int y, int nr, int anzahl) {
    std::set<XWindow> vorher = sichtbare_fenster();
    if (!klicke_in(w, x, y)) {
        return false;
    }
    XWindow pulldown = prog.neues_fenster(&vorher);
    Rahmen p = rahmen(pulldown);
    return pulldown != 0 && klicke(p.x + p.breite / 2, p.y + (int)(p.hoehe * (nr + 0.5f) / anzahl));
}

// Opens the pulldown of a menu-bar item of the main window and clicks its
// entry nr of anzahl.
bool waehle(Programm& prog, Spiegel& spiegel, int menue, int nr, int anzahl) {
    int x, y;
    spiegel.menue_punkt(menue, x, y);
    return waehle_bei(prog, prog.fenster(), x, y, nr, anzahl);
}

struct Punkt {
    int x = 0, y = 0;
};

// versatz, once the widget is on screen.
bool versatz(ivInputHandler* h, Punkt& p) {
    return warte([&] {
        gui_test::abarbeiten();
        return versatz(h, p.x, p.y);
    });
}

template <class T>
bool lade(const std::string& datei, T* ziel) {
    std::ifstream f(datei.c_str());
    f >> ziel;
    return !f.fail();
}

// Where the program's widgets sit, in pixels from their windows' top-left
// corners: learnt from windows of the same kind shown here, which are
// closed again before the program's windows come up.
class Lage {
public:
    // The main window's buttons and the protocol dialog's; with lauf also
    // the application editor's and the controller window's, built over the
    // cart-pole knowledge base as the program will build them.
    bool lernen(Spiegel& spiegel, bool lauf) {
        VlmEditorPruefer pe(spiegel.editor());
        if (!versatz(pe.protokoll(), protokoll) || !versatz(pe.oberflaeche(), oberflaeche) ||
            !versatz(pe.definieren(), definieren) || !versatz(pe.starten(), starten)) {
            return false;
        }
        ProtokollEd* dialog = new ProtokollEd(ivWidgetKit::instance()->style(), nullptr, nullptr);
        ivResource::ref(dialog);
        ProtokollEdPruefer pd(dialog);
        gui_test::Treiber t;
        t.bei_fehler([dialog] { dialog->dismiss(0); });
        t.dann([&] {
            if (!versatz(pd.datei(), datei.x, datei.y) || !versatz(pd.knopf(2), ende.x, ende.y)) {
                return std::string();
            }
            return pd.abbruch();
        });
        t.starten();
        dialog->einblenden(spiegel.window(), nullptr);
        bool ok = t.fertig();
        EXPECT_TRUE(ok) << t.fehler();
        ivResource::unref(dialog);
        if (!ok || !lauf) {
            return ok;
        }
        const std::string daten = VLM_DATA_DIR;
        Wissensbank wb;
        if (!lade(daten + "/wagenpendel.lv", wb.steuer_var_ref()) ||
            !lade(daten + "/wagenpendel_fehler.lv", wb.fehler_var_ref()) ||
            !lade(daten + "/wagenpendel.rg", wb.steuer_regeln_ref()) ||
            !lade(daten + "/wagenpendel_fehler.rg", wb.fehler_regeln_ref())) {
            return false;
        }
        AnwendungsEd* an = new AnwendungsEd(nullptr, wb.steuer_var(), nullptr, nullptr);
        an->einblenden(spiegel.window(), Txt(103), Txt(104), 0, 0);
        ok = versatz(AnwendungsEdPruefer(an).name(), name);
        if (ok) {
            menue_punkt(AnwendungsEdPruefer(an).menue(), 0, fertig.x, fertig.y);
        }
        delete an;
        ProtokollStruktur ps;
        ControllerEd* regler = new ControllerEd(&wb, &ps, nullptr);
        regler->einblenden(spiegel.window(), Txt(132), Txt(133), 0, 0);
        ok = ok && versatz(ControllerEdPruefer(regler).start(), start);
        delete regler;
        gui_test::abarbeiten();
        return ok;
    }

    // Chooses the protocol file in the program's protocol dialog.
    bool protokoll_datei(Programm& prog) {
        if (!klicke_in(prog.fenster(), protokoll.x, protokoll.y)) {
            return false;
        }
        XWindow optionen = prog.neues_fenster();
        return klicke_in(optionen, datei.x, datei.y) && klicke_in(optionen, ende.x, ende.y) &&
               warte([optionen] { return !sichtbare_fenster().count(optionen); });
    }

    // Names the program in the application editor and ends the editor
    // with "beenden".
    bool anwendung_definieren(Programm& prog, const std::string& programm) {
        if (!klicke_in(prog.fenster(), definieren.x, definieren.y)) {
            return false;
        }
        XWindow ed = prog.neues_fenster();
        return klicke_in(ed, name.x, name.y) && befehl("xdotool type '" + programm + "'") &&
               waehle_bei(prog, ed, fertig.x, fertig.y, 0, 2) &&
               warte([ed] { return !sichtbare_fenster().count(ed); });
    }

    // The main window's buttons.
    Punkt protokoll, oberflaeche, definieren, starten;
    // The protocol dialog's file box and "Ende".
    Punkt datei, ende;
    // The application editor's name field and its menu-bar item "fertig".
    Punkt name, fertig;
    // The controller window's Start.
    Punkt start;
};

class Start : public testing::Test {
protected:
    void SetUp() override {
        // The pointer off every window: no event reaches one unasked.
        ASSERT_TRUE(befehl("xdotool mousemove 1270 1010"));
    }
    void TearDown() override {
        init_texte_deutsch();
        unsetenv("WAGENPENDEL");
    }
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
    Lage lage;
    ASSERT_TRUE(lage.lernen(spiegel, false));

    Programm prog({"-p=run7.txt"});
    ASSERT_NE(prog.fenster(), 0u);
    ASSERT_TRUE(prog.copyright_weg());
    ASSERT_TRUE(waehle(prog, spiegel, Laden, 0, 4));
    ASSERT_TRUE(datei_eingeben(prog, std::string(VLM_DATA_DIR) + "/wagenpendel.lv"));
    // The protocol file chosen; the controller window opened with it.
    ASSERT_TRUE(lage.protokoll_datei(prog));
    ASSERT_TRUE(klicke_in(prog.fenster(), lage.oberflaeche.x, lage.oberflaeche.y));
    std::string datei = prog.dir() + "/run7.txt";
    struct stat st;
    EXPECT_TRUE(warte([&] { return stat(datei.c_str(), &st) == 0; })) << datei;
    EXPECT_NE(stat((prog.dir() + "/protocol.vlm").c_str(), &st), 0);
    ASSERT_TRUE(waehle(prog, spiegel, Ende, 0, 1));
    EXPECT_EQ(prog.status(), 0);
}

TEST_F(Start, EinLaufEndetMitDemProgrammGanz) {
    Spiegel spiegel(400);
    Lage lage;
    ASSERT_TRUE(lage.lernen(spiegel, true));
    wagenpendel_auf_pfad();
    // It balances the pole for this many steps, then ends; the run goes on
    // without it.
    const long schritte = 2000;
    setenv("WAGENPENDEL", ("-schritte " + std::to_string(schritte) + " -mitschrift m").c_str(),
           1);
    // How the program is ended while the run is active.
    enum Weg { MenueEnde, HauptfensterZu, ReglerfensterZu };
    const Weg wege[] = {MenueEnde, HauptfensterZu, ReglerfensterZu};
    for (Weg weg : wege) {
        SCOPED_TRACE(weg);
        Programm prog({});
        ASSERT_NE(prog.fenster(), 0u);
        ASSERT_TRUE(prog.copyright_weg());
        const char* dateien[] = {"wagenpendel.lv", "wagenpendel_fehler.lv", "wagenpendel.rg",
                                 "wagenpendel_fehler.rg"};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(waehle(prog, spiegel, Laden, i, 4));
            ASSERT_TRUE(datei_eingeben(prog, std::string(VLM_DATA_DIR) + "/" + dateien[i]));
        }
        ASSERT_TRUE(lage.anwendung_definieren(prog, "wagenpendel"));
        ASSERT_TRUE(lage.protokoll_datei(prog));
        ASSERT_TRUE(klicke_in(prog.fenster(), lage.oberflaeche.x, lage.oberflaeche.y));
        XWindow regler = prog.neues_fenster();
        ASSERT_TRUE(klicke_in(regler, lage.start.x, lage.start.y));
        ASSERT_TRUE(klicke_in(prog.fenster(), lage.starten.x, lage.starten.y));
        // Every step answered: the plant ends after the last answer.
        const std::string empfangen = prog.dir() + "/m.empfangen";
        ASSERT_TRUE(warte([&] { return (long)zeilen(lies_datei(empfangen)).size() == schritte; },
                          6000));
        switch (weg) {
        case MenueEnde:
            ASSERT_TRUE(waehle(prog, spiegel, Ende, 0, 1));
            break;
        case HauptfensterZu:
            ASSERT_TRUE(befehl(std::string(VLM_WM_SCHLIESSEN) + " " +
                               std::to_string(prog.fenster())));
            break;
        case ReglerfensterZu:
            ASSERT_TRUE(befehl(std::string(VLM_WM_SCHLIESSEN) + " " + std::to_string(regler)));
            break;
        }
        EXPECT_EQ(prog.status(), 0);

        // A value line per answered step, the end line with their count,
        // then the tuned sets, each line whole.
        const std::string text = lies_datei(prog.dir() + "/protocol.vlm");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::vector<std::string> z = zeilen(text);
        long werte = 0;
        for (const std::string& zeile : z) {
            werte += !zeile.empty() && (isdigit((unsigned char)zeile[0]) || zeile[0] == '-');
        }
        EXPECT_EQ(werte, schritte);
        const std::string fuss = Txt(219) + std::to_string(schritte) + Txt(220);
        size_t ende = std::find(z.begin(), z.end(), fuss) - z.begin();
        ASSERT_LT(ende, z.size());
        // The sets before the run stand between the start block's text 218
        // and the column line.
        size_t vorher = std::find(z.begin(), z.end(), Txt(218)) - z.begin();
        size_t spalten = vorher + 1;
        while (spalten < z.size() && z[spalten][0] == '\t') {
            ++spalten;
        }
        ASSERT_LT(ende + 1, z.size());
        EXPECT_EQ(z[ende + 1], Txt(218));
        EXPECT_EQ(z.size() - (ende + 2), spalten - vorher - 1);
    }
}

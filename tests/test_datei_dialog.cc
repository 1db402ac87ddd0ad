// The file dialogs: real file choosers over a real window, a name typed
// into them, real files written and read.
#include "tests/gui_test.h"
#include "gui/datei_dialog.h"
#include "gui/vlmlook.h"
#include "model/datei.h"
#include "model/texte.h"
#include "tests/hilfe.h"

#include <IV-X11/xdisplay.h>
// Xlib's macros that collide with names in GoogleTest.
#undef None
#undef Bool
#undef Status

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using gui_test::Treiber;

// Reaches DateiArbeit::_parse, which turns a chooser selection and an extension into the name
// used. A DateiArbeit built from two null arguments is enough to call it.
struct DateiArbeitPruefer {
    static std::string name(const char* auswahl, const char* extension) {
        DateiArbeit a(nullptr, nullptr);
        return text(a._parse(auswahl, extension));
    }
};

namespace {

const std::string daten = VLM_DATA_DIR;

// The topmost mapped top-level window at a point of the screen.
unsigned long fenster_bei(int x, int y) {
    XDisplay* d = ivSession::instance()->default_display()->rep()->display_;
    XWindow wurzel, eltern, *kinder = nullptr;
    unsigned int anzahl = 0;
    unsigned long gefunden = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &wurzel, &eltern, &kinder, &anzahl)) {
        return 0;
    }
    // The i-- > 0 test keeps the unsigned index from wrapping and handles a list of zero children.
    for (unsigned int i = anzahl; i-- > 0 && gefunden == 0;) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, kinder[i], &a) && a.map_state == IsViewable &&
            x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) {
            gefunden = kinder[i];
        }
    }
    XFree(kinder);
    return gefunden;
}

template <class T>
std::string geschrieben(const T* element) {
    TempVerzeichnis temp;
    std::string datei = temp.datei("x");
    {
        std::ofstream s(datei.c_str());
        s << element;
    }
    return lies_datei(datei);
}

template <class T>
void lies(const std::string& datei, T* element) {
    std::ifstream s(datei.c_str());
    s >> element;
    ASSERT_FALSE(s.fail()) << datei;
}

// Returns the permission bits together with the setuid, setgid and sticky bits, or 0 if stat
// fails.
mode_t modus(const std::string& datei) {
    struct stat st;
    return stat(datei.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void schreibe_datei(const std::string& datei, const std::string& inhalt) {
    std::ofstream s(datei.c_str(), std::ios::binary);
    s << inhalt;
}

// Names are sorted and exclude . and .., so comparisons do not depend on directory order. A
// directory that cannot be opened gives an empty list.
std::vector<std::string> dateien(const std::string& verzeichnis) {
    std::vector<std::string> namen;
    DIR* d = opendir(verzeichnis.c_str());
    while (struct dirent* e = d != nullptr ? readdir(d) : nullptr) {
        std::string name = e->d_name;
        if (name != "." && name != "..") {
            namen.push_back(name);
        }
    }
    if (d != nullptr) {
        closedir(d);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

// lstat describes a symbolic link itself, not its target. If the call fails, every field stays
// zero.
struct stat status(const std::string& pfad) {
    struct stat st = {};
    lstat(pfad.c_str(), &st);
    return st;
}

bool hat(const std::vector<std::string>& z, const std::string& s) {
    return std::find(z.begin(), z.end(), s) != z.end();
}

// While it lives, a test run as root acts as the user nobody: root writes
// where the permission bits forbid it, and the case would not show.
class AlsBenutzer {
public:
    static const uid_t nobody = 65534;
    // Switches only when asked and when running as root. Otherwise the object does nothing, and
    // the destructor restores only what was changed.
    explicit AlsBenutzer(bool wechseln) : _gewechselt(wechseln && geteuid() == 0) {
        if (_gewechselt) {
            // The group goes first because, once the effective user is no longer root, setegid
            // would be refused.
            EXPECT_EQ(setegid(nobody), 0);
            EXPECT_EQ(seteuid(nobody), 0);
        }
    }
    ~AlsBenutzer() {
        if (_gewechselt) {
            // The user is restored first so that the process is root again before it changes its
            // group back.
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }

private:
    bool _gewechselt;
};

// While it lives, no file may grow beyond a few bytes: writes beyond fail
// as on a full disk (the signal for it is ignored).
class Dateigrenze {
public:
    Dateigrenze() {
        // Only the soft limit is lowered, to 64 bytes. Ignoring SIGXFSZ turns a write beyond the
        // limit into a failed call instead of a signal that ends the process.
        getrlimit(RLIMIT_FSIZE, &_vorher);
        struct rlimit klein = _vorher;
        klein.rlim_cur = 64;
        _signal = signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    }
    ~Dateigrenze() {
        // Restores the limit and then the previous signal handler, so later tests can write files
        // of any size.
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &_vorher), 0);
        signal(SIGXFSZ, _signal);
    }

private:
    struct rlimit _vorher;
    void (*_signal)(int);
};

}  // namespace

class DateiDialogTest : public testing::Test {
protected:
    void SetUp() override {
        verzeichnis = temp_verzeichnis();
        // The trailing slash makes the temporary directory the chooser's start directory, which
        // SpeichertUndLiestZurueck relies on when it types a bare name.
        ivWidgetKit::instance()->style()->attribute("DataDirectory",
                                                    (verzeichnis + "/").c_str(), 0);
        feld = new AusgabeFeld(35, 6);
        VlmAusgabe* ausgabe = new VlmAusgabe(feld);
        flaeche = new ivInputHandler(
            ivLayoutKit::instance()->fixed(
                VlmKit::instance()->text_drauf(Txt(40), ausgabe, 1), 500, 400),
            ivWidgetKit::instance()->style());
        haupt = gui_test::zeige_fenster(flaeche, "Velmor");
        // The DateiArbeit gets the main window and the output, so its messages land in feld, where
        // neue_zeilen reads them.
        arbeit = new DateiArbeit(haupt, ausgabe);
    }
    void TearDown() override {
        // arbeit is deleted before the window it was built with.
        delete arbeit;
        delete haupt;
        loesche_verzeichnis(verzeichnis);
    }

    // The messages shown since the last call, one string per line.
    std::vector<std::string> neue_zeilen() {
        std::vector<std::string> z;
        // gelesen remembers how many lines earlier calls returned, so each call gives only the
        // lines added since the last one.
        for (long i = gelesen; i < feld->anzahl(); ++i) {
            z.push_back(text(feld->zeile(i)));
        }
        gelesen = feld->anzahl();
        return z;
    }

    // The chooser is posted centred on the main window: a step waits until
    // a window other than the main one lies over its centre, then moves the
    // pointer there (keys go to the window under the pointer) and runs the
    // command made for that window.
    std::string ueber_dem_chooser(const std::function<std::string(unsigned long)>& befehl) {
        int x, y;
        if (!gui_test::bildschirm_punkt(flaeche, 0.5f, 0.5f, x, y)) {
            return "";
        }
        // The chooser counts as posted only once some window other than the main one covers the
        // centre of the main area.
        unsigned long fenster = fenster_bei(x, y);
        if (fenster == 0 || fenster == gui_test::x_id(haupt)) {
            return "";
        }
        // The window is remembered so that schliesse_chooser can close it if the step fails.
        chooser_fenster = fenster;
        return "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
               " && " + befehl(fenster);
    }
    // Runs a file operation whose chooser gets the answer made for it.
    bool mit_chooser(const std::function<void()>& operation,
                     const std::function<std::string(unsigned long)>& antwort) {
        // The driver is started before the operation because the operation returns only once the
        // chooser has been closed by the command the driver runs.
        Treiber t;
        t.bei_fehler([this] { schliesse_chooser(); });
        t.dann([this, antwort] { return ueber_dem_chooser(antwort); });
        t.starten();
        operation();
        bool ok = t.fertig();
        EXPECT_TRUE(ok) << t.fehler();
        return ok;
    }
    // The name typed into the chooser's field and accepted.
    bool mit_chooser(const std::function<void()>& operation, const std::string& name) {
        return mit_chooser(operation, [name](unsigned long) {
            // ctrl+u first clears whatever the field holds. The -- stops a name that begins with
            // "-" from being taken as an option, and the name sits inside single quotes for the
            // shell.
            return "xdotool key ctrl+u && xdotool type --delay 10 -- '" + name +
                   "' && xdotool key Return";
        });
    }
    void schliesse_chooser() {
        // Closes the remembered chooser through the window-manager command, so a failed step
        // cannot leave the operation waiting.
        if (chooser_fenster != 0) {
            std::string befehl =
                std::string(VLM_WM_SCHLIESSEN) + " " + std::to_string(chooser_fenster);
            EXPECT_EQ(system(befehl.c_str()), 0);
        }
    }
    // Escape and the window manager's close are the two ways these tests cancel a chooser.
    static std::string escape(unsigned long) { return "xdotool key Escape"; }
    static std::string wm_schliessen(unsigned long fenster) {
        return std::string(VLM_WM_SCHLIESSEN) + " " + std::to_string(fenster);
    }

    std::string verzeichnis;
    AusgabeFeld* feld;
    ivApplicationWindow* haupt;
    DateiArbeit* arbeit;
    ivInputHandler* flaeche;
    unsigned long chooser_fenster = 0;
    long gelesen = 0;
};

TEST(DateiArbeit, HaengtDieEndungAnWoSieFehlt) {
    const struct {
        const char* auswahl;
        const char* extension;
        const char* name;
    } faelle[] = {
        {"/d/regler", ".lv", "/d/regler.lv"},
        {"/d/regler.lv", ".lv", "/d/regler.lv"},
        {".lv", ".lv", ".lv.lv"},
        {"/d/regler.LV", ".lv", "/d/regler.LV.lv"},
        {"/d/regler.rg", ".lv", "/d/regler.rg.lv"},
        {"/d/regeln.rg", ".rg", "/d/regeln.rg"},
        {"", ".rg", ".rg"},
    };
    for (const auto& f : faelle) {
        // The extension is appended unless the name already ends with it exactly: ".LV" still gets
        // ".lv", a bare ".lv" gets a second one, and an empty selection becomes just the
        // extension.
        EXPECT_EQ(DateiArbeitPruefer::name(f.auswahl, f.extension), f.name) << f.auswahl;
    }
}

TEST_F(DateiDialogTest, SpeichertUndLiestZurueck) {
    LingVarSatz vars;
    lies(daten + "/wagenpendel.lv", &vars);
    RegelBasis regeln;
    lies(daten + "/wagenpendel.rg", &regeln);
    // The chooser opens on the start directory: a name typed after it
    // saves there.
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); }, [](unsigned long) {
        return std::string("xdotool type --delay 10 regler && xdotool key Return");
    }));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{"", Txt(97), ""}));
    EXPECT_EQ(lies_datei(verzeichnis + "/regler.lv"), geschrieben(&vars));
    // umask can only be read by setting it, so it is set to 0 and then immediately restored.
    mode_t maske = umask(0);
    umask(maske);
    // A new file gets mode 0664 minus the process's mask, for example 0644 with a mask of 022.
    EXPECT_EQ(modus(verzeichnis + "/regler.lv"), 0664 & ~maske);

    // With a first argument of 0 the message is a single line; with 1 it is framed by empty lines.
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(0, &vars); }, verzeichnis + "/fehler.lv"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{Txt(181)}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &regeln); }, verzeichnis + "/regeln.rg"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{"", Txt(101), ""}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(0, &regeln); }, verzeichnis + "/f_regeln"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{Txt(182)}));

    // What was saved loads back as it was.
    RegelBasis zurueck;
    lies(verzeichnis + "/regeln.rg", &zurueck);
    EXPECT_EQ(geschrieben(&zurueck), geschrieben(&regeln));
    // f_regeln was saved as f_regeln.rg; no other file was created beside the four.
    EXPECT_EQ(dateien(verzeichnis), (std::vector<std::string>{"f_regeln.rg", "fehler.lv",
                                                               "regeln.rg", "regler.lv"}));
}

TEST_F(DateiDialogTest, LaedtVariablenUndRegeln) {
    LingVarSatz steuer;
    lies(daten + "/beispiel.lv", &steuer);
    LingVarSatz fehler;
    RegelBasis steuer_regeln;
    RegelBasis fehler_regeln;
    lies(daten + "/beispiel.rg", &fehler_regeln);
    // steuer already held beispiel.lv and fehler_regeln held beispiel.rg. The final comparisons
    // show that both now hold only the loaded file.
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &steuer); }, daten + "/wagenpendel"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{"", Txt(98), ""}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(0, &fehler); },
                            daten + "/wagenpendel_fehler.lv"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{Txt(183)}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &steuer_regeln); },
                            daten + "/wagenpendel.rg"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{"", Txt(102), ""}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(0, &fehler_regeln); },
                            daten + "/wagenpendel_fehler"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{Txt(184)}));

    // Each target holds exactly its file: a load replaces, it never merges.
    EXPECT_EQ(geschrieben(&steuer), lies_datei(daten + "/wagenpendel.lv"));
    EXPECT_EQ(geschrieben(&fehler), lies_datei(daten + "/wagenpendel_fehler.lv"));
    EXPECT_EQ(geschrieben(&steuer_regeln), lies_datei(daten + "/wagenpendel.rg"));
    EXPECT_EQ(geschrieben(&fehler_regeln), lies_datei(daten + "/wagenpendel_fehler.rg"));
}

TEST_F(DateiDialogTest, EineKaputteDateiLaedtNichts) {
    LingVarSatz vars;
    lies(daten + "/beispiel.lv", &vars);
    RegelBasis regeln;
    lies(daten + "/beispiel.rg", &regeln);
    const std::string vorher_vars = geschrieben(&vars);
    const std::string vorher_regeln = geschrieben(&regeln);
    std::string lv = lies_datei(daten + "/wagenpendel.lv");
    std::string rg = lies_datei(daten + "/wagenpendel.rg");
    // The halves are cut at half the byte count, so the reader runs out in the middle of the data.
    schreibe_datei(verzeichnis + "/halb.lv", lv.substr(0, lv.size() / 2));
    schreibe_datei(verzeichnis + "/halb.rg", rg.substr(0, rg.size() / 2));

    // The name typed has no extension, so ".lv" is appended and the message names halb.lv.
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &vars); }, verzeichnis + "/halb"));
    EXPECT_EQ(neue_zeilen(),
              (std::vector<std::string>{"", Txt(190),
                                        Txt(99) + verzeichnis + "/halb.lv" + Txt(100), ""}));
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &regeln); }, verzeichnis + "/halb.rg"));
    EXPECT_EQ(neue_zeilen(),
              (std::vector<std::string>{Txt(190), Txt(99) + verzeichnis + "/halb.rg" + Txt(100)}));
    // fehlt.lv does not exist, which gives the Txt(95) message framing that path instead of the
    // Txt(99) one.
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(0, &vars); }, verzeichnis + "/fehlt"));
    EXPECT_EQ(neue_zeilen(),
              (std::vector<std::string>{"", Txt(190),
                                        Txt(95) + verzeichnis + "/fehlt.lv" + Txt(96), ""}));
    // None of the failed loads changed the models, compared through their written form.
    EXPECT_EQ(geschrieben(&vars), vorher_vars);
    EXPECT_EQ(geschrieben(&regeln), vorher_regeln);
}

TEST_F(DateiDialogTest, AbbrechenAendertNichts) {
    LingVarSatz vars;
    lies(daten + "/beispiel.lv", &vars);
    const std::string vorher = geschrieben(&vars);
    schreibe_datei(verzeichnis + "/anders.lv", lies_datei(daten + "/wagenpendel.lv"));
    // The save is cancelled before anything is written, so anders.lv stays the only file.
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); }, escape));
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &vars); }, escape));
    // Closed through the window manager: cancelled as well.
    ASSERT_TRUE(mit_chooser([&] { arbeit->laden(1, &vars); }, wm_schliessen));
    EXPECT_EQ(neue_zeilen(), std::vector<std::string>{});
    EXPECT_EQ(geschrieben(&vars), vorher);
    // No file was created or removed by any of the three cancelled operations.
    EXPECT_EQ(dateien(verzeichnis), std::vector<std::string>{"anders.lv"});
}

TEST_F(DateiDialogTest, EinGescheitertesSpeichernLaesstDieAlteDatei) {
    const std::string alt = lies_datei(daten + "/wagenpendel.lv");
    schreibe_datei(verzeichnis + "/alt.lv", alt);
    // Mode 0600 lets the later checks see whether a save keeps the old file's mode.
    ASSERT_EQ(chmod((verzeichnis + "/alt.lv").c_str(), 0600), 0);
    // A name no file can carry: the writer refuses the whole set.
    LingVarSatz vars;
    lies(daten + "/beispiel.lv", &vars);
    // This name is longer than the 29 characters the reader accepts, so the writer refuses the
    // set. alt.lv must then keep its old content.
    vars.hol_lingvar(0)->name("ein_name_der_laenger_ist_als_eine_datei_erlaubt");
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); }, verzeichnis + "/alt"));
    EXPECT_EQ(neue_zeilen(),
              (std::vector<std::string>{"", Txt(190),
                                        Txt(99) + verzeichnis + "/alt.lv" + Txt(100), ""}));
    EXPECT_EQ(lies_datei(verzeichnis + "/alt.lv"), alt);

    // The directory fehlt does not exist, which gives the Txt(95) message with the full path, and
    // nothing is created.
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); },
                            verzeichnis + "/fehlt/regler"));
    EXPECT_EQ(neue_zeilen(),
              (std::vector<std::string>{Txt(190),
                                        Txt(95) + verzeichnis + "/fehlt/regler.lv" + Txt(96)}));
    EXPECT_EQ(dateien(verzeichnis), std::vector<std::string>{"alt.lv"});

    // A save that succeeds replaces the file's content, keeps its mode and
    // writes through a link to it.
    LingVarSatz gut;
    lies(daten + "/beispiel.lv", &gut);
    // The link is relative, so it points to alt.lv in the same directory.
    ASSERT_EQ(symlink("alt.lv", (verzeichnis + "/verweis.lv").c_str()), 0);
    ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &gut); }, verzeichnis + "/verweis"));
    EXPECT_EQ(neue_zeilen(), (std::vector<std::string>{"", Txt(97), ""}));
    EXPECT_EQ(lies_datei(verzeichnis + "/alt.lv"), geschrieben(&gut));
    // The save wrote through the link: alt.lv has the new content and keeps mode 0600, and
    // verweis.lv is still a link.
    EXPECT_EQ(modus(verzeichnis + "/alt.lv"), 0600u);
    struct stat st;
    ASSERT_EQ(lstat((verzeichnis + "/verweis.lv").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dateien(verzeichnis), (std::vector<std::string>{"alt.lv", "verweis.lv"}));
}

TEST_F(DateiDialogTest, SpeichertWoDerBenutzerDieDateiSchreibenDarf) {
    LingVarSatz vars;
    lies(daten + "/wagenpendel.lv", &vars);
    const std::string neu = geschrieben(&vars);
    const std::string alt = lies_datei(daten + "/beispiel.lv");
    // Run as root, the user nobody must reach the directories.
    ASSERT_EQ(chmod(verzeichnis.c_str(), 0755), 0);
    // The name typed (".lv" is appended), the names the old file has there
    // (0: none), whether its directory and the file itself may not be
    // written, and the message.
    struct Fall {
        const char* was;
        std::string name;
        int links;
        bool verzeichnis_zu;
        bool datei_zu;
        int text;
    };
    const Fall faelle[] = {
        {"249 Zeichen", std::string(246, 'n'), 0, false, false, 97},
        {"255 Zeichen", std::string(252, 'n'), 0, false, false, 97},
        {"255 Zeichen ueber alt", std::string(252, 'a'), 1, false, false, 97},
        {"zwei Links", "zwei", 2, false, false, 97},
        {"Verzeichnis zu", "offen", 1, true, false, 97},
        {"Verzeichnis und Datei zu", "zu", 1, true, true, 95},
        {"Verzeichnis zu, keine Datei", "fehlt", 0, true, false, 95},
    };
    for (size_t i = 0; i < sizeof faelle / sizeof faelle[0]; ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.was);
        // Each case gets its own numbered directory, so dateien(ort) sees only that case's names.
        const std::string ort = verzeichnis + "/" + std::to_string(i);
        ASSERT_EQ(mkdir(ort.c_str(), 0755), 0);
        const std::string ziel = ort + "/" + f.name + ".lv";
        std::vector<std::string> namen;
        if (f.links > 0) {
            schreibe_datei(ziel, alt);
            namen.push_back(f.name + ".lv");
        }
        // Extra hard links get the names link1.lv, link2.lv and so on, each one another name for
        // the same old file.
        for (int k = 1; k < f.links; ++k) {
            namen.push_back("link" + std::to_string(k) + ".lv");
            ASSERT_EQ(link(ziel.c_str(), (ort + "/" + namen.back()).c_str()), 0);
        }
        // When the directory is closed and the test runs as root, the file is given to the lowered
        // user, so that only the directory's bits, or the file's own 0444, stop the save.
        if (f.links > 0 && geteuid() == 0 && f.verzeichnis_zu) {
            ASSERT_EQ(chown(ziel.c_str(), AlsBenutzer::nobody, AlsBenutzer::nobody), 0);
        }
        if (f.datei_zu) {
            ASSERT_EQ(chmod(ziel.c_str(), 0444), 0);
        }
        // Taken before the directory is closed, so the mode and link count checked afterwards are
        // those of the old file.
        const struct stat vorher = status(ziel);
        if (f.verzeichnis_zu) {
            ASSERT_EQ(chmod(ort.c_str(), 0555), 0);
        }
        ASSERT_TRUE(mit_chooser(
            [&] {
                // The user is switched only for the duration of the save, and only in the cases
                // with a closed directory.
                AlsBenutzer als(f.verzeichnis_zu);
                arbeit->speichern(1, &vars);
            },
            ziel));
        std::vector<std::string> z = neue_zeilen();
        // A text of 97 expects the Txt(97) line. Any other value expects Txt(95) framing the
        // target path, and then the old content must remain.
        EXPECT_TRUE(hat(z, f.text == 97 ? std::string(Txt(97)) : Txt(95) + ziel + Txt(96)));
        // A successful save with no old file adds the new name to the list of files expected.
        if (f.text == 97 && f.links == 0) {
            namen.push_back(f.name + ".lv");
        }
        std::sort(namen.begin(), namen.end());
        // Nothing else was left beside it; every name of the file shows
        // the same content.
        EXPECT_EQ(dateien(ort), namen);
        for (const std::string& n : namen) {
            EXPECT_EQ(lies_datei(ort + "/" + n), f.text == 97 ? neu : alt) << n;
        }
        if (f.links > 0) {
            // The link count and mode unchanged show that the save wrote into the existing file
            // rather than putting a new one in its place.
            EXPECT_EQ(status(ziel).st_nlink, (nlink_t)f.links);
            EXPECT_EQ(status(ziel).st_mode, vorher.st_mode);
        }
    }
}

TEST_F(DateiDialogTest, SpeichertInWasKeineGewoehnlicheDateiIst) {
    LingVarSatz vars;
    lies(daten + "/wagenpendel.lv", &vars);
    const std::string neu = geschrieben(&vars);
    // What stands at the name, and the message.
    enum Art { Ordner, RohrMitLeser, RohrOhneLeser, Geraet };
    struct Fall {
        const char* was;
        Art art;
        int text;
    };
    const Fall faelle[] = {
        {"ordner", Ordner, 95},
        {"rohr_mit_leser", RohrMitLeser, 97},
        {"rohr_ohne_leser", RohrOhneLeser, 95},
        {"null", Geraet, 97},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string ziel = verzeichnis + "/" + f.was + ".lv";
        int leser = -1;
        switch (f.art) {
        case Ordner:
            ASSERT_EQ(mkdir(ziel.c_str(), 0755), 0);
            break;
        case RohrMitLeser:
        case RohrOhneLeser:
            ASSERT_EQ(mkfifo(ziel.c_str(), 0644), 0);
            if (f.art == RohrMitLeser) {
                // O_NONBLOCK lets this open return at once instead of waiting for a writer, and it
                // keeps the read end open so the save can open the FIFO for writing.
                leser = open(ziel.c_str(), O_RDONLY | O_NONBLOCK);
                ASSERT_GE(leser, 0);
            }
            break;
        case Geraet:
            ASSERT_EQ(symlink("/dev/null", ziel.c_str()), 0);
            break;
        }
        const struct stat vorher = status(ziel);
        // Typed without ".lv": a directory's own name would open it in the
        // chooser. A pipe nobody reads refuses at once: the save does not
        // wait.
        ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); },
                                verzeichnis + "/" + f.was));
        std::vector<std::string> z = neue_zeilen();
        EXPECT_TRUE(hat(z, f.text == 97 ? std::string(Txt(97)) : Txt(95) + ziel + Txt(96)));
        if (leser >= 0) {
            std::string gelesen;
            char puffer[4096];
            ssize_t n;
            // After the save has closed its end, read returns the data and then 0, which ends the
            // loop.
            while ((n = read(leser, puffer, sizeof puffer)) > 0) {
                gelesen.append(puffer, (size_t)n);
            }
            close(leser);
            EXPECT_EQ(gelesen, neu);
        }
        // It is still what it was.
        const struct stat danach = status(ziel);
        // The same inode and mode show that the object at the name was used as it stood, not
        // replaced.
        EXPECT_EQ(danach.st_ino, vorher.st_ino);
        EXPECT_EQ(danach.st_mode, vorher.st_mode);
    }
    // The directory case created nothing inside the directory.
    EXPECT_EQ(dateien(verzeichnis + "/ordner.lv"), std::vector<std::string>{});
}

TEST_F(DateiDialogTest, SpeichernBehaeltEigentuemerUndGruppe) {
    // Giving a file to another user or group requires root, so this test skips otherwise.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user or group";
    }
    LingVarSatz vars;
    lies(daten + "/wagenpendel.lv", &vars);
    const std::string neu = geschrieben(&vars);
    // The owner, group and mode of the old file.
    struct Fall {
        const char* was;
        uid_t besitzer;
        gid_t gruppe;
        mode_t modus;
    };
    const Fall faelle[] = {
        {"fremd", AlsBenutzer::nobody, AlsBenutzer::nobody, 0644},
        {"fremde_gruppe", 0, AlsBenutzer::nobody, 0640},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string ziel = verzeichnis + "/" + f.was + ".lv";
        schreibe_datei(ziel, "alt");
        // The owner, group and mode are set before the save so that the save must keep them.
        ASSERT_EQ(chown(ziel.c_str(), f.besitzer, f.gruppe), 0);
        ASSERT_EQ(chmod(ziel.c_str(), f.modus), 0);
        ASSERT_TRUE(mit_chooser([&] { arbeit->speichern(1, &vars); }, ziel));
        EXPECT_TRUE(hat(neue_zeilen(), Txt(97)));
        EXPECT_EQ(lies_datei(ziel), neu);
        const struct stat st = status(ziel);
        // After the new content is written, the owner, the group and all permission bits are still
        // those set before.
        EXPECT_EQ(st.st_uid, f.besitzer);
        EXPECT_EQ(st.st_gid, f.gruppe);
        EXPECT_EQ(st.st_mode & 07777, f.modus);
    }
}

TEST_F(DateiDialogTest, EinSchreibfehlerWirdGemeldetDieAlteDateiBleibt) {
    LingVarSatz vars;
    lies(daten + "/wagenpendel.lv", &vars);
    // unlesbar is a copy of vars renamed to a name over 29 characters, so the writer refuses it
    // before any size limit matters.
    LingVarSatz unlesbar = vars;
    unlesbar.hol_lingvar(0)->name("ein_name_der_laenger_ist_als_eine_datei_erlaubt");
    const std::string alt = "alt";
    // The names the old file has, and the set saved over it: one that
    // cannot be written whole, or one that no file can carry.
    struct Fall {
        const char* was;
        int links;
        const LingVarSatz* lvs;
    };
    const Fall faelle[] = {
        {"ein_link", 1, &vars},
        {"zwei_links", 2, &vars},
        {"zwei_links_unlesbar", 2, &unlesbar},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string ort = verzeichnis + "/" + f.was;
        ASSERT_EQ(mkdir(ort.c_str(), 0755), 0);
        const std::string ziel = ort + "/x.lv";
        // The three-byte content "alt" fits under the 64-byte limit, so it was written in full
        // before the limit applies.
        schreibe_datei(ziel, alt);
        std::vector<std::string> namen = {"x.lv"};
        if (f.links == 2) {
            namen.push_back("y.lv");
            ASSERT_EQ(link(ziel.c_str(), (ort + "/y.lv").c_str()), 0);
        }
        ASSERT_TRUE(mit_chooser(
            [&] {
                // The limit is active only during the save, so the reads and checks afterwards are
                // not affected by it.
                Dateigrenze grenze;
                arbeit->speichern(1, f.lvs);
            },
            ziel));
        // Every case, whether the limit or the refused name stopped it, gives the Txt(99) message
        // framing the target.
        EXPECT_TRUE(hat(neue_zeilen(), Txt(99) + ziel + Txt(100)));
        EXPECT_EQ(dateien(ort), namen);
        for (const std::string& n : namen) {
            EXPECT_EQ(lies_datei(ort + "/" + n), alt) << n;
        }
        // The old file keeps all its names and its link count, so no name was moved to a new,
        // partial file.
        EXPECT_EQ(status(ziel).st_nlink, (nlink_t)f.links);
    }
}

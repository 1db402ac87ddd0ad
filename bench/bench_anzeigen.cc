// Steps per second against the cart-pole plant with the controller window
// and its run displays on screen, beside the headless run of the same
// controller: the displays live and frozen, with the rule table and the
// rule list, the values as numbers and as a plot, with the plant's rules
// and with the many rules of a learning run. The window's event loop runs
// as the program's does: the session reads an event, repairs what was
// damaged and handles it. Prints each case's rate as a share of the
// headless rate with the same rules, from the medians and from the best
// repetitions (the machine may be shared: the best are the least
// disturbed).
//
// It needs an X server: without DISPLAY it starts an Xvfb of its own. It
// keeps itself, the plants and that Xvfb on one core: the lock-step
// exchange then waits for no wake-up across cores, which on a shared
// machine costs more than a step, and the X server's drawing counts
// against the window's rate.
#include "gui/control_ed.h"
#include "gui/protokoll_ed.h"
#include "model/texte.h"
#include "runtime/anwendung.h"
#include "runtime/wissensbank.h"
#include "tests/fahrer.h"
#include "tests/hilfe.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/ausfuehren.h"

// Reaches the window's step counter and its buttons' handlers.
struct ControllerEdPruefer {
    explicit ControllerEdPruefer(ControllerEd* e) : e(e) {}
    long zaehler() { return e->_zaehler; }
    bool lernt() { return e->_merk_anzahl1 >= 0 || e->_merk_anzahl2 >= 0; }
    RgLernStruktur& lern_strukt() { return e->_lern_strukt; }
    // Learned rules, with the step counts of lern_strukt in the fields.
    void lernen() {
        e->_regeln_lernen = 1;
        e->_lernphase1_ed->setz_wert((float)e->_lern_strukt.schritte_phase1);
        e->_lernphase2_ed->setz_wert((float)e->_lern_strukt.schritte_phase2);
    }
    void start() { e->_start(); }
    void stop() { e->_stop(); }
    void einfrieren() { e->_stop_prot(); }
    ControllerEd* e;
};

namespace {

ivSession* sitzung = nullptr;
ivApplicationWindow* haupt = nullptr;

// An Xvfb of this process's own, on the first free display; it dies with
// the process.
void xvfb_starten() {
    int p[2];
    if (pipe(p) != 0) {
        return;
    }
    pid_t eltern = getpid();
    if (fork() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != eltern) {
            _exit(1);
        }
        close(p[0]);
        std::string kanal = std::to_string(p[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", kanal.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", (char*)nullptr);
        _exit(127);
    }
    close(p[1]);
    // Xvfb writes the display number once it accepts connections.
    std::string nummer;
    char c;
    while (read(p[0], &c, 1) == 1 && c != '\n') {
        nummer += c;
    }
    close(p[0]);
    if (!nummer.empty()) {
        setenv("DISPLAY", (":" + nummer).c_str(), 1);
    }
}

// The program's default resources.
ivPropertyData eigenschaften[] = {
    {"*FieldEditor*background", "#90ffa0"},
    {"*Markierung", "#000000"},
    {"*cursorFlashRate", "0"},
    {"*double_buffered", "on"},
    {"*PushButton*font", "*times-bold-r-normal--12*"},
    {"*VlmEditorFont*font", "*helvetica-medium-r-normal--12*"},
    {"*VlmInfoFont*font", "*helvetica-bold-r-normal--12*"},
    {nullptr, nullptr}};

// The learning run of the cases with learned rules: only nodes that
// contradict the error go, so that many rules are learned.
void lern_optionen(RgLernStruktur& l) {
    l.schritte_phase1 = 300;
    l.schritte_phase2 = 300;
    l.nach_prozent = 0;
    l.nach_dauer = 0;
}

// The headless run: the same controller answers every step, nothing is
// shown. Argument: learned rules (0 or 1).
void BM_Kopflos(benchmark::State& state) {
    Wissensbank wb;
    Fahrer fahrer(&wb, nullptr, nullptr, nullptr);
    fahrer.mitschreiben = false;
    if (!lade_wagenpendel(&wb)) {
        state.SkipWithError("knowledge base not found");
        return;
    }
    fahrer.regeln_lernen = (int)state.range(0);
    lern_optionen(fahrer.lern_strukt);
    fahrer.start();
    wb.anwendung()->starten(nullptr);
    while (fahrer.merk_anzahl1 >= 0 || fahrer.merk_anzahl2 >= 0) {
        Dispatcher::instance().dispatch();
    }
    for (auto _ : state) {
        long vorher = fahrer.zaehler;
        while (fahrer.zaehler == vorher) {
            Dispatcher::instance().dispatch();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["regeln"] = (double)wb.steuer_regeln()->anzahl_regeln();
    fahrer.stop();
}

// What the session's loop runs until.
ControllerEdPruefer* laufend = nullptr;
bool bis_gelernt = false;
long gezaehlt = 0;

osboolean weiter() {
    return (bis_gelernt ? !laufend->lernt() : laufend->zaehler() != gezaehlt) ? 1 : 0;
}

// Runs the session's loop until the window has counted another step or,
// with gelernt, until its learning run has ended.
void session_bis(ControllerEdPruefer& p, bool gelernt) {
    laufend = &p;
    bis_gelernt = gelernt;
    gezaehlt = p.zaehler();
    while (!weiter()) {
        ivEvent e;
        sitzung->read(e, weiter);
        if (e.window() != nullptr) {
            e.handle();
        }
    }
}

// Arguments: rule display (alsTabelle or alsTafel), value display
// (Numerisch or Grafisch), frozen (0 or 1), learned rules (0 or 1). The
// variable display is always shown.
void BM_Fenster(benchmark::State& state) {
    Wissensbank wb;
    if (!lade_wagenpendel(&wb)) {
        state.SkipWithError("knowledge base not found");
        return;
    }
    ProtokollStruktur ps;
    ps.regel_rep = (int)state.range(0);
    ps.lingvar_rep = alsGrafik;
    ps.werte_rep = (int)state.range(1);
    ControllerEd* ed = new ControllerEd(&wb, &ps, nullptr);
    ed->einblenden(haupt, Txt(132), Txt(133), 10, 10);
    ControllerEdPruefer p(ed);
    if (state.range(3)) {
        lern_optionen(p.lern_strukt());
        p.lernen();
    }
    p.start();
    wb.anwendung()->starten(nullptr);
    if (state.range(3)) {
        session_bis(p, true);
    }
    if (state.range(2)) {
        p.einfrieren();
    }
    for (auto _ : state) {
        session_bis(p, false);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["regeln"] = (double)wb.steuer_regeln()->anzahl_regeln();
    p.stop();
    delete ed;
}

double beste_zeit(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

struct Raten {
    double median = 0;
    double beste = 0;
};
std::map<std::string, Raten> raten;

// Keeps the median and the best rate of each benchmark.
class Berichter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            double ns = r.GetAdjustedRealTime();
            if (ns <= 0) continue;
            if (r.aggregate_name == "median") {
                raten[r.run_name.str()].median = 1e9 / ns;
            } else if (r.aggregate_name == "beste") {
                raten[r.run_name.str()].beste = 1e9 / ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Repeated and interleaved, since the machine may be shared.
BENCHMARK(BM_Kopflos)
    ->ArgName("gelernt")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(9)
    ->ComputeStatistics("beste", beste_zeit)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Fenster)
    ->ArgNames({"regeln", "werte", "eingefroren", "gelernt"})
    ->ArgsProduct({{alsTabelle, alsTafel}, {Numerisch, Grafisch}, {0, 1}, {0}})
    ->ArgsProduct({{alsTabelle, alsTafel}, {Numerisch}, {0, 1}, {1}})
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(9)
    ->ComputeStatistics("beste", beste_zeit)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    cpu_set_t kern;
    CPU_ZERO(&kern);
    CPU_SET(sched_getcpu(), &kern);
    sched_setaffinity(0, sizeof kern, &kern);
    const char* anzeige = getenv("DISPLAY");
    if (anzeige == nullptr || *anzeige == '\0') {
        xvfb_starten();
    }
    wagenpendel_auf_pfad();
    unsetenv("WAGENPENDEL");
    int sargc = 1;
    static char name[] = "vlm";
    static char* sargv[] = {name, nullptr};
    sitzung = new ivSession("vlm", sargc, sargv, nullptr, eigenschaften);
    ivWidgetKit* kit = ivWidgetKit::instance();
    haupt = new ivApplicationWindow(new ivBackground(
        ivLayoutKit::instance()->fixed(kit->label("Velmor"), 200, 50), kit->background()));
    haupt->place(100, 300);
    haupt->map();

    Berichter berichter;
    benchmarks_ausfuehren(argc, argv, &berichter);

    Raten kopflos[2];
    for (const auto& r : raten) {
        if (r.first.find("BM_Kopflos") == 0) {
            kopflos[r.first.find("gelernt:1") != std::string::npos] = r.second;
        }
    }
    std::printf("headless: %.0f steps/s (best %.0f); with learned rules %.0f (best %.0f)\n",
                kopflos[0].median, kopflos[0].beste, kopflos[1].median, kopflos[1].beste);
    std::printf("%-56s %9s %7s %9s %7s\n", "case", "median", "share", "best", "share");
    for (const auto& r : raten) {
        const Raten& bezug = kopflos[r.first.find("gelernt:1") != std::string::npos];
        if (r.first.find("BM_Fenster") != 0 || bezug.median <= 0 || bezug.beste <= 0) {
            continue;
        }
        std::printf("%-56s %9.0f %6.1f%% %9.0f %6.1f%%\n", r.first.c_str() + 11,
                    r.second.median, 100.0 * r.second.median / bezug.median, r.second.beste,
                    100.0 * r.second.beste / bezug.beste);
    }
    return 0;
}

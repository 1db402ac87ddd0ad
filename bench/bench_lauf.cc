// Lock-step steps per second against the cart-pole plant: the headless
// run (dispatcher, read handler, tuning controller on data/wagenpendel,
// answer) beside a bare loop that exchanges lines with the same plant over
// a socket pair and computes nothing. Prints both rates and their ratio,
// and the rate of the link alone (the run with a constant answer instead
// of the controller), which shows what the controller's step costs.
#include "tests/hilfe.h"
#include "tests/fahrer.h"
#include "model/datei.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/ausfuehren.h"

namespace {

double rate_lauf = 0;
double rate_bar = 0;
double rate_link = 0;

void BM_LaufGegenAnlage(benchmark::State& state) {
    wagenpendel_auf_pfad();
    unsetenv("WAGENPENDEL");
    Wissensbank wb;
    Fahrer fahrer(&wb, nullptr, nullptr, nullptr);
    fahrer.mitschreiben = false;
    if (!lade_wagenpendel(&wb)) {
        state.SkipWithError("knowledge base not found");
        return;
    }
    fahrer.start();
    wb.anwendung()->starten(nullptr);
    if (!fahrer.aktiv || !wb.anwendung()->aktiv()) {
        state.SkipWithError("run not started");
        return;
    }
    for (auto _ : state) {
        long vorher = fahrer.zaehler;
        // As the session's event loop: wait without a timeout.
        while (fahrer.zaehler == vorher) {
            Dispatcher::instance().dispatch();
        }
    }
    state.SetItemsProcessed(state.iterations());
    fahrer.stop();
}

// The link alone: dispatcher, read handler and answer, with the constant
// answer of the bare loop instead of a controller.
class Nullregler {
public:
    explicit Nullregler(Anwendung* a) : _a(a) {}
    void antworte() {
        if (_a->messwerte() != nullptr) {
            float null = 0;
            _a->steuerwerte(&null);
            ++schritte;
        }
    }
    long schritte = 0;

private:
    Anwendung* _a;
};

}  // namespace

declareActionCallback(Nullregler)
implementActionCallback(Nullregler)

namespace {

void BM_NurVerbindung(benchmark::State& state) {
    wagenpendel_auf_pfad();
    unsetenv("WAGENPENDEL");
    Wissensbank wb;
    if (!lade_wagenpendel(&wb)) {
        state.SkipWithError("knowledge base not found");
        return;
    }
    Anwendung a(*wb.anwendung());
    Nullregler regler(&a);
    a.link(new ActionCallback(Nullregler)(&regler, &Nullregler::antworte), nullptr);
    a.starten(nullptr);
    for (auto _ : state) {
        long vorher = regler.schritte;
        while (regler.schritte == vorher) {
            Dispatcher::instance().dispatch();
        }
    }
    state.SetItemsProcessed(state.iterations());
    a.unlink();
}

// The plant on a socket pair, answered "0" at once for every line.
void BM_BlankerAustausch(benchmark::State& state) {
    int kanal[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, kanal) < 0) {
        state.SkipWithError("socketpair");
        return;
    }
    unsetenv("WAGENPENDEL");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(kanal[1], 0);
        dup2(kanal[1], 1);
        execl(VLM_WAGENPENDEL, VLM_WAGENPENDEL, (char*)nullptr);
        _exit(1);
    }
    close(kanal[1]);
    char puffer[4096];
    size_t gefuellt = 0;
    for (auto _ : state) {
        for (;;) {
            char* nl = (char*)memchr(puffer, '\n', gefuellt);
            if (nl != nullptr) {
                bool neustart = puffer[0] == 'r';
                size_t laenge = (size_t)(nl - puffer) + 1;
                memmove(puffer, nl + 1, gefuellt - laenge);
                gefuellt -= laenge;
                if (!neustart) {
                    break;
                }
                continue;
            }
            ssize_t n = read(kanal[0], puffer + gefuellt, sizeof puffer - gefuellt);
            if (n <= 0) {
                state.SkipWithError("plant ended");
                break;
            }
            gefuellt += (size_t)n;
        }
        if (send(kanal[0], "0\n", 2, MSG_NOSIGNAL) != 2) {
            state.SkipWithError("plant ended");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    close(kanal[0]);
    waitpid(pid, nullptr, 0);
}

// Keeps the median rate of each benchmark for the ratio.
class Berichter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            double ns = r.GetAdjustedRealTime();
            if (r.aggregate_name != "median" || ns <= 0) continue;
            if (r.run_name.function_name.find("LaufGegenAnlage") != std::string::npos) {
                rate_lauf = 1e9 / ns;
            } else if (r.run_name.function_name.find("BlankerAustausch") != std::string::npos) {
                rate_bar = 1e9 / ns;
            } else if (r.run_name.function_name.find("NurVerbindung") != std::string::npos) {
                rate_link = 1e9 / ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A rate beside the bare exchange's; a benchmark the filter left out shows
// nothing, and a ratio needs both sides.
void vergleiche(const char* name, double rate) {
    if (rate <= 0) {
        return;
    }
    std::printf("%s: %.0f steps/s", name, rate);
    if (rate_bar > 0) {
        std::printf(", bare exchange: %.0f steps/s, ratio %.1f%%", rate_bar,
                    100.0 * rate / rate_bar);
    }
    std::printf("\n");
}

}  // namespace

// Both share the machine with whatever else runs: repeated and interleaved,
// the medians are compared.
BENCHMARK(BM_LaufGegenAnlage)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BlankerAustausch)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_NurVerbindung)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    Berichter berichter;
    benchmarks_ausfuehren(argc, argv, &berichter);
    vergleiche("headless run", rate_lauf);
    vergleiche("link alone (no controller)", rate_link);
    if (rate_bar > 0 && rate_lauf <= 0 && rate_link <= 0) {
        std::printf("bare exchange: %.0f steps/s\n", rate_bar);
    }
    return 0;
}

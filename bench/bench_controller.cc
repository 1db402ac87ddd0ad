// One inference step and one tuning step on the measuring rule base (two
// inputs and one output of 7 sets, all 49 rules) beside the same base in
// fuzzylite, and on the complete network over 4 variables of 7 sets; the
// rule learner's phase steps on complete networks of 2401 and 16807 nodes,
// and the end of phase 2 on those and on 117649 nodes.
#include "runtime/controller.h"
#include "tests/netz_bau.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/fuzzylite_regler.h"

namespace {

const int anz_sets = 7;

struct Messbasis {
    LingVarSatz steuer, fehler_var;
    RegelBasis regeln, fehler_regeln, leer;

    // With anz_eingaben inputs; the 49-rule table over two inputs.
    explicit Messbasis(int anz_eingaben) {
        mess_satz(steuer, anz_eingaben, anz_sets);
        mess_regeln(regeln, anz_sets);
        mess_fehler(fehler_var, fehler_regeln, anz_eingaben, anz_sets);
    }
};

// Measured values that sweep the inputs' range, one set per call.
struct Messwerte {
    float werte[8];
    int n = 0;
    float* naechste(int anz_eingaben) {
        n++;
        for (int i = 0; i < anz_eingaben; i++)
            werte[i] = -1 + (float)((n * (2 * i + 3)) % 97) / 48;
        return werte;
    }
};

void BM_Inferenz49(benchmark::State& state) {
    Messbasis wb(2);
    FuzController ctrl(&wb.steuer, &wb.regeln);
    Messwerte m;
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl.berechne_steuerwerte(m.naechste(2))[0]);
}

void BM_Fuzzylite49(benchmark::State& state) {
    FuzzyliteRegler fl(anz_sets);
    Messwerte m;
    for (auto _ : state) {
        float* x = m.naechste(2);
        benchmark::DoNotOptimize(fl.steuerwert(x[0], x[1]));
    }
}

// Error controller, tuning of the 49 rules, inference.
void BM_Abstimmschritt49(benchmark::State& state) {
    Messbasis wb(2);
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, &wb.regeln, &wb.fehler_regeln);
    ctrl.lern_faktor(0.001f);
    Messwerte m;
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl.berechne_steuerwerte(m.naechste(2))[0]);
}

// The complete network over three inputs and one output: 2401 nodes.
void BM_Inferenz2401(benchmark::State& state) {
    Messbasis wb(3);
    FuzController ctrl(&wb.steuer, nullptr);
    Messwerte m;
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl.berechne_steuerwerte(m.naechste(3))[0]);
}

void BM_Abstimmschritt2401(benchmark::State& state) {
    Messbasis wb(3);
    NeuroFuzController ctrl(&wb.steuer, &wb.fehler_var, nullptr, &wb.fehler_regeln);
    ctrl.lern_faktor(0.001f);
    Messwerte m;
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl.berechne_steuerwerte(m.naechste(3))[0]);
}

// The rule learner over the complete network of range(0) nodes: 3 inputs
// and one output give 2401, 4 inputs 16807, 5 inputs 117649. The error is
// 0 (no error rules) and the deletion criteria are off, so every node
// stays.
// The network has anz_sets to the power of the inputs plus its one output.
int eingaben_fuer(long knoten) {
    int n = 0;
    for (long k = knoten; k > anz_sets; k /= anz_sets)
        n++;
    return n;
}

// It learns into ziel, by default the base's 49 rules.
RgLrnNeuroFuzCtrl* lerner(Messbasis& wb, int phase1, int phase2, RegelBasis* ziel = 0) {
    RgLernStruktur optionen;
    optionen.schritte_phase1 = phase1;
    optionen.schritte_phase2 = phase2;
    optionen.nach_prozent = 0;
    optionen.nach_dauer = 0;
    return new RgLrnNeuroFuzCtrl(&wb.steuer, &wb.fehler_var, &wb.leer,
                                 ziel != 0 ? ziel : &wb.regeln, &optionen);
}

void BM_Phase1Schritt(benchmark::State& state) {
    int anz_ein = eingaben_fuer(state.range(0));
    Messbasis wb(anz_ein);
    std::unique_ptr<RgLrnNeuroFuzCtrl> ctrl(lerner(wb, 1 << 30, 1));
    Messwerte m;
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl->berechne_steuerwerte(m.naechste(anz_ein))[0]);
    state.SetComplexityN(state.range(0));
}

void BM_Phase2Schritt(benchmark::State& state) {
    int anz_ein = eingaben_fuer(state.range(0));
    Messbasis wb(anz_ein);
    std::unique_ptr<RgLrnNeuroFuzCtrl> ctrl(lerner(wb, 1, 1 << 30));
    Messwerte m;
    ctrl->berechne_steuerwerte(m.naechste(anz_ein));
    for (auto _ : state)
        benchmark::DoNotOptimize(ctrl->berechne_steuerwerte(m.naechste(anz_ein))[0]);
    state.SetComplexityN(state.range(0));
}

// The last step of phase 2: mean errors, the learned rule base written
// into the target, the network rebuilt from it, the random firing. Every
// run starts, as a learning run does, from the knowledge base's rules.
void BM_EndePhase2(benchmark::State& state) {
    int anz_ein = eingaben_fuer(state.range(0));
    Messbasis wb(anz_ein);
    Messwerte m;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RegelBasis> ziel(new RegelBasis(wb.regeln));
        std::unique_ptr<RgLrnNeuroFuzCtrl> ctrl(lerner(wb, 1, 3, ziel.get()));
        ctrl->berechne_steuerwerte(m.naechste(anz_ein));
        ctrl->berechne_steuerwerte(m.naechste(anz_ein));
        ctrl->berechne_steuerwerte(m.naechste(anz_ein));
        state.ResumeTiming();
        benchmark::DoNotOptimize(ctrl->berechne_steuerwerte(m.naechste(anz_ein))[0]);
        state.PauseTiming();
        ctrl.reset();
        ziel.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// What the end of phase 2 spends in the rule base itself: adding the
// learned rules one by one, as many as the network of range(0) nodes has
// premise groups, each with a term for every input.
void BM_RegelnEintragen(benchmark::State& state) {
    int anz_ein = eingaben_fuer(state.range(0));
    RegelBasis regeln;
    for (long nr = 0; nr < state.range(0) / anz_sets; nr++) {
        Regel regel(anz_ein, 1);
        for (int i = 0, f = 1; i < anz_ein; i++, f *= anz_sets)
            regel.bedingung(0, i, ("x" + std::to_string(i)).c_str(),
                            ("s" + std::to_string(nr / f % anz_sets)).c_str());
        regel.bedingung(1, 0, "u", "s0");
        regeln.add_regel(&regel);
    }
    for (auto _ : state) {
        RegelBasis ziel;
        for (int r = 0; r < regeln.anzahl_regeln(); r++)
            ziel.add_regel(regeln.hol_regel(r));
        benchmark::DoNotOptimize(ziel.anzahl_regeln());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Inferenz49);
BENCHMARK(BM_Fuzzylite49);
BENCHMARK(BM_Abstimmschritt49);
BENCHMARK(BM_Inferenz2401)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Abstimmschritt2401)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Phase1Schritt)->Arg(2401)->Arg(16807)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_Phase2Schritt)->Arg(2401)->Arg(16807)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_EndePhase2)->Arg(2401)->Arg(16807)->Arg(117649)->Unit(benchmark::kMillisecond)->MinTime(3)->Complexity();
BENCHMARK(BM_RegelnEintragen)->Arg(2401)->Arg(16807)->Arg(117649)->Unit(benchmark::kMillisecond)->MinTime(3)->Complexity();

// Both controllers compute the same function: compared over a grid.
int vergleich() {
    Messbasis wb(2);
    FuzController ctrl(&wb.steuer, &wb.regeln);
    FuzzyliteRegler fl(anz_sets);
    double groesste = 0;
    for (int a = 0; a <= 40; a++)
        for (int b = 0; b <= 40; b++) {
            float x[2] = {-1 + a / 20.0f, -1 + b / 20.0f};
            double d = std::fabs(ctrl.berechne_steuerwerte(x)[0] - fl.steuerwert(x[0], x[1]));
            if (d > groesste)
                groesste = d;
        }
    std::printf("largest difference to fuzzylite over 41 x 41 inputs: %g (allowed 1e-05)\n",
                groesste);
    return groesste <= 1e-5 ? 0 : 1;
}

// Keeps the time per iteration of each run, for the ratios at the end:
// the real time, and the CPU time, which other work on the machine does
// not stretch.
class Zeiten : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                std::string name = run.benchmark_name();
                name = name.substr(0, name.find("/min_time"));
                zeit[name] = run.GetAdjustedRealTime();
                cpu_zeit[name] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeit, cpu_zeit;
};

}  // namespace

int main(int argc, char** argv) {
    if (vergleich() != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    double unser = zeiten.zeit["BM_Inferenz49"], fremd = zeiten.zeit["BM_Fuzzylite49"];
    if (unser > 0 && fremd > 0)
        std::printf("49 rules, one step: ours %.0f ns, fuzzylite %.0f ns: %.1f times faster "
                    "(target 5)\n",
                    unser, fremd, fremd / unser);
    // The learned rule base is built once per run, but for up to 2^20 nodes.
    const long knoten[] = {2401, 16807, 117649};
    for (int i = 1; i < 3; i++) {
        double klein = zeiten.cpu_zeit["BM_EndePhase2/" + std::to_string(knoten[i - 1])];
        double gross = zeiten.cpu_zeit["BM_EndePhase2/" + std::to_string(knoten[i])];
        if (klein > 0 && gross > 0)
            std::printf("end of phase 2: %ld nodes take %.1f times the CPU time of %ld "
                        "(target at most 10)\n",
                        knoten[i], gross / klein, knoten[i - 1]);
    }
    benchmark::Shutdown();
    return 0;
}

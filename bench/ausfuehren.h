// How the benchmark programs that run the plant are run.
#ifndef vlm_bench_ausfuehren_h
#define vlm_bench_ausfuehren_h

#include <sys/wait.h>
#include <vector>

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line selects through berichter, in random
// interleaving, so that a machine whose speed drifts slows all of them
// alike; then collects the plants, which end at their end of file.
inline void benchmarks_ausfuehren(int argc, char** argv, benchmark::BenchmarkReporter* berichter) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = (int)args.size();
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks(berichter);
    benchmark::Shutdown();
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

#endif

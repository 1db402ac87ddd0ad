// The measuring rule base in fuzzylite: a Tsukamoto engine (minimum
// conjunction, triangle inputs, ramp outputs, weighted average).
#ifndef vlm_fuzzylite_regler_h
#define vlm_fuzzylite_regler_h

#include <memory>

class FuzzyliteRegler {
public:
    explicit FuzzyliteRegler(int anz_sets);
    ~FuzzyliteRegler();
    double steuerwert(double x0, double x1);

private:
    struct Engine;
    std::unique_ptr<Engine> _engine;
};

#endif

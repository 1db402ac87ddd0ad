/*
 * Builds a fuzzylite rule engine for two inputs and one output, each variable with n fuzzy sets
 * spaced tafel_abstand(n) apart across [-1, 1], widened by one step at each end. The n·n rules map
 * every pair of input sets to the output set that tafel_set picks, and steuerwert feeds both
 * inputs, runs the engine and reads the output.
 */
#include "bench/fuzzylite_regler.h"

#include <fl/Headers.h>

#include <string>

#include "tests/tafel.h"

// Keeps the variable pointers so each step sets and reads them directly instead of looking them up
// by name.
struct FuzzyliteRegler::Engine {
    fl::Engine engine;
    fl::InputVariable* x0;
    fl::InputVariable* x1;
    fl::OutputVariable* u;
};

static std::string set_name(int j) { return "s" + std::to_string(j); }

FuzzyliteRegler::FuzzyliteRegler(int n) : _engine(new Engine) {
    float schritt = tafel_abstand(n);
    fl::Engine& e = _engine->engine;
    fl::InputVariable* x[2];
    for (int i = 0; i < 2; i++) {
        x[i] = new fl::InputVariable("x" + std::to_string(i), -1 - schritt, 1 + schritt);
        for (int j = 0; j < n; j++) {
            // Set j peaks at -1 + j·schritt; with schritt 0.5, set 4 peaks at 1.
            float mitte = -1 + j * schritt;
            x[i]->addTerm(new fl::Triangle(set_name(j), mitte - schritt, mitte, mitte + schritt));
        }
        e.addInputVariable(x[i]);
    }
    fl::OutputVariable* u = new fl::OutputVariable("u", -1 - schritt, 1 + schritt);
    for (int j = 0; j < n; j++) {
        float oben = -1 + j * schritt;
        // Tsukamoto defuzzification needs monotonic output sets; each ramp rises from oben -
        // schritt to oben.
        u->addTerm(new fl::Ramp(set_name(j), oben - schritt, oben));
    }
    u->setDefuzzifier(new fl::WeightedAverage(fl::WeightedDefuzzifier::Tsukamoto));
    u->setAggregation(fl::null);  // every rule counts on its own
    // Returned when no rule fires.
    u->setDefaultValue(0);
    e.addOutputVariable(u);
    fl::RuleBlock* regeln = new fl::RuleBlock;
    regeln->setConjunction(new fl::Minimum);
    regeln->setImplication(new fl::Minimum);
    regeln->setActivation(new fl::General);
    // One rule per pair of input sets, n·n rules in all.
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            regeln->addRule(fl::Rule::parse("if x0 is " + set_name(i) + " and x1 is " +
                                                set_name(j) + " then u is " +
                                                set_name(tafel_set(i, j, n)),
                                            &e));
    e.addRuleBlock(regeln);
    _engine->x0 = x[0];
    _engine->x1 = x[1];
    _engine->u = u;
}

FuzzyliteRegler::~FuzzyliteRegler() {}

double FuzzyliteRegler::steuerwert(double x0, double x1) {
    _engine->x0->setValue(x0);
    _engine->x1->setValue(x1);
    _engine->engine.process();
    return _engine->u->getValue();
}

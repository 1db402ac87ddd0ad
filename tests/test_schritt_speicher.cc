// A controller step allocates nothing: every operator new of this program
// is counted.
#include "runtime/controller.h"
#include "runtime/protokoll.h"
#include "tests/netz_bau.h"
#include "tests/steuer_test.h"
#include "tests/temp_verzeichnis.h"

#include <InterViews/style.h>
#undef true
#undef false
#undef Message

#include <cstdlib>
#include <memory>
#include <new>

#include <gtest/gtest.h>

// Counts each call of the replacement operator new, and operator new[] goes through it as well.
// Tests read the counter before and after a run of steps and compare the two values.
static long anz_new = 0;

// The replacements hand out and take back malloc's memory; the compiler
// cannot see that new and delete pair up here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++anz_new;
    // For a request of zero bytes this asks malloc for one byte, so that new returns a usable
    // non-null pointer.
    void* p = std::malloc(n ? n : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
// These memory blocks came from malloc, so every delete form hands them back to free. The sized
// forms ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Allocations during n steps over a grid of measured values.
long neue_in_schritten(FuzController* ctrl, int anz_eingaben, int n) {
    // The inputs live in a stack array, which limits anz_eingaben to at most 8.
    float messwerte[8];
    long vorher = anz_new;
    for (int s = 0; s < n; s++) {
        for (int i = 0; i < anz_eingaben; i++)
            messwerte[i] = -1 + (float)((s * (i + 3)) % 41) / 20;
        ctrl->berechne_steuerwerte(messwerte);
    }
    // Only allocations made inside berechne_steuerwerte during these n steps are counted.
    return anz_new - vorher;
}

TEST(Schritt, InferenzUndAbstimmungOhneSpeicher) {
    LingVarSatz steuer, fehler_var;
    RegelBasis regeln, fehler_regeln;
    mess_satz(steuer, 2, 7);
    mess_regeln(regeln, 7);
    mess_fehler(fehler_var, fehler_regeln, 2, 7);

    FuzController inferenz(&steuer, &regeln);
    EXPECT_EQ(0, neue_in_schritten(&inferenz, 2, 200));

    TempVerzeichnis dir;
    std::string pfad = dir.datei("protocol");
    // The style, the file and the protocol are set up here, before the measured steps, so their
    // allocations are not part of the count.
    ivStyle* stil = new ivStyle();
    ivResource::ref(stil);
    stil->attribute("protocol", pfad.c_str());
    DateiProtokoll datei(&steuer, stil);
    ivResource::unref(stil);
    datei.start(0.1f, &steuer);
    DateiWeiterleitung prot(&datei);
    NeuroFuzController abstimmung(&steuer, &fehler_var, &regeln, &fehler_regeln);
    abstimmung.protokoll(&prot);
    abstimmung.lern_faktor(0.1f);
    EXPECT_EQ(0, neue_in_schritten(&abstimmung, 2, 200));
    abstimmung.protokoll(nullptr);
}

TEST(Schritt, KomplettesNetzOhneSpeicher) {
    LingVarSatz steuer, fehler_var;
    RegelBasis fehler_regeln;
    mess_satz(steuer, 3, 7);
    mess_fehler(fehler_var, fehler_regeln, 3, 7);
    // This controller gets no control rule base. It steps with only the error rules.
    NeuroFuzController ctrl(&steuer, &fehler_var, nullptr, &fehler_regeln);
    ctrl.lern_faktor(0.1f);
    EXPECT_EQ(0, neue_in_schritten(&ctrl, 3, 20));
}

// The learning phases allocate nothing either, up to the end of phase 2,
// which builds the learned network.
TEST(Schritt, LernphasenOhneSpeicher) {
    LingVarSatz steuer, fehler_var;
    RegelBasis steuer_regeln, fehler_regeln;
    mess_satz(steuer, 3, 7);
    mess_fehler(fehler_var, fehler_regeln, 3, 7);
    RgLernStruktur optionen;
    optionen.schritte_phase1 = 30;
    optionen.schritte_phase2 = 30;
    optionen.fuz_trainieren = 1;
    RgLrnNeuroFuzCtrl ctrl(&steuer, &fehler_var, &fehler_regeln, &steuer_regeln, &optionen);
    ctrl.lern_faktor(0.1f);
    // Phase 1 and phase 2 together take 60 steps, so after 59 steps the learned rule base is still
    // empty. The 60th step builds the network, and its allocations are not checked.
    EXPECT_EQ(0, neue_in_schritten(&ctrl, 3, 59));
    EXPECT_EQ(0, steuer_regeln.anzahl_regeln());
    neue_in_schritten(&ctrl, 3, 1);
    EXPECT_GT(steuer_regeln.anzahl_regeln(), 0);
    // Once the network has been built, the steps that follow must not allocate again.
    EXPECT_EQ(0, neue_in_schritten(&ctrl, 3, 20));
}

}  // namespace

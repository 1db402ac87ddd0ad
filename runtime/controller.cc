#include "runtime/controller.h"

RgLernStruktur::RgLernStruktur()
    : schritte_phase1(100), schritte_phase2(100), nach_prozent(1), prozent(97),
      nach_dauer(1), dauer(80), min_treffergrad(0.2f), fuz_trainieren(0) {}

// The controller family: the fuzzy inference network, the fuzzy-set tuning
// controller and the rule-learning controller.
#ifndef vlm_controller_h
#define vlm_controller_h

#include "model/lingvar.h"
#include "model/regel.h"

class Protokoll;

// The options of rule learning; the controller keeps its own copy.
class RgLernStruktur {
public:
    RgLernStruktur();

    int schritte_phase1;
    int schritte_phase2;
    unsigned nach_prozent;    // delete nodes unused in too many steps in total
    int prozent;
    unsigned nach_dauer;      // delete nodes unused in too many steps in a row
    int dauer;
    float min_treffergrad;    // activation up to this counts as not used
    unsigned fuz_trainieren;  // tune the fuzzy sets during phase 2
};

#endif

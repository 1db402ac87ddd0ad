// The toolkit's action, the type of the callbacks the application runs.
// Its header brings the toolkit's scope macros back; they are undone again
// as in model/toolkit.h.
#ifndef vlm_aktion_h
#define vlm_aktion_h

#include "model/toolkit.h"
#include <InterViews/action.h>

#undef true
#undef false
#undef Message

#endif

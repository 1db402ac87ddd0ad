// The run-protocol interface and the protocol-file writer.
#ifndef vlm_protokoll_h
#define vlm_protokoll_h

#include "model/lingvar.h"
#include "model/regel.h"

#endif

#include "runtime/protokoll.h"

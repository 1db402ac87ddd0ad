// The one place that pulls in the toolkit's OS layer (strings, lists, the
// dispatcher). Its headers turn true/false into unsigned constants; they are
// undone here so that standard and test headers included later keep theirs.
#ifndef vlm_toolkit_h
#define vlm_toolkit_h

#include <OS/string.h>
#include <OS/list.h>
#include <Dispatch/dispatcher.h>
#include <Dispatch/iohandler.h>

#undef true
#undef false
#undef Message

#endif

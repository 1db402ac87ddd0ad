// The one place that pulls in the toolkit's GUI headers. The toolkit #defines
// true, false and Message; they are undone here so that standard and test
// headers included afterwards keep their own meaning. Include this before
// any standard header.
#ifndef vlm_toolkit_gui_h
#define vlm_toolkit_gui_h

#include "model/toolkit.h"

#include <InterViews/action.h>
#include <InterViews/background.h>
#include <InterViews/border.h>
#include <InterViews/canvas.h>
#include <InterViews/color.h>
#include <InterViews/deck.h>
#include <InterViews/dialog.h>
#include <InterViews/display.h>
#include <InterViews/event.h>
#include <InterViews/font.h>
#include <InterViews/handler.h>
#include <InterViews/hit.h>
#include <InterViews/input.h>
#include <InterViews/layout.h>
#include <InterViews/monoglyph.h>
#include <InterViews/observe.h>
#include <InterViews/page.h>
#include <InterViews/patch.h>
#include <InterViews/polyglyph.h>
#include <InterViews/rule.h>
#include <InterViews/scrbox.h>
#include <InterViews/session.h>
#include <InterViews/style.h>
#include <InterViews/target.h>
#include <InterViews/telltale.h>
#include <InterViews/window.h>
#include <IV-look/button.h>
#include <IV-look/choice.h>
#include <IV-look/dialogs.h>
#include <IV-look/fbrowser.h>
#include <IV-look/field.h>
#include <IV-look/kit.h>
#include <IV-look/menu.h>

#undef true
#undef false
#undef Message

#endif

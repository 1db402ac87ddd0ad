// What an entry field shows of its text on screen.
#ifndef vlm_tests_feld_pruefer_h
#define vlm_tests_feld_pruefer_h

#include "gui/vlmlook.h"

#include <string>

// Whether a field on screen shows its whole text: the text, in the editor
// font, fits the field's allocation beside the frame the field editor
// draws around it.
inline bool zeigt_ganz(EingabeFeld* feld) {
    ivWidgetKit* kit = ivWidgetKit::instance();
    kit->begin_style("VlmEditorStyle", "VlmEditorFont");
    const ivFont* font = kit->font();
    // A field of one blank is as wide as the blank and the frame.
    EingabeFeld probe(1, osString(""), nullptr, nullptr);
    kit->end_style();
    ivRequisition r;
    probe.request(r);
    float rahmen = r.x_requirement().natural() - font->width(" ", 1);
    osString text = feld->text();
    float breite = font->width(text.string(), text.length());
    const ivAllocation& a = feld->input_handler()->allocation();
    return feld->input_handler()->canvas() != nullptr &&
           breite + rahmen <= a.right() - a.left() + 0.01f;
}

#endif

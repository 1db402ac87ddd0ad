// The workbench's start-up: the session with the workbench's own options
// and default resources, the language of the texts, and the main window
// run until the user quits.
#include "gui/vlm_ed.h"

#include "model/texte.h"

namespace {

ivOptionDesc options[] = {
    {"-editorfont=", "*VlmEditorFont*font", OptionValueAfter, nullptr},
    {"-infofont=", "*VlmInfoFont*font", OptionValueAfter, nullptr},
    {"-dir=", "*DataDirectory", OptionValueAfter, nullptr},
    {"-p=", "*protocol", OptionValueAfter, nullptr},
    {"-e", "*english", OptionValueImplicit, "on"},
    {nullptr, nullptr, OptionPropertyNext, nullptr}};

ivPropertyData props[] = {
    {"*FieldEditor*background", "#90ffa0"},
    {"*Markierung", "#000000"},
    {"*cursorFlashRate", "0"},
    // Windows are drawn off screen and shown whole: the run displays redraw
    // many times a second and would flicker otherwise.
    {"*double_buffered", "on"},
    {"*PushButton*font", "*times-bold-r-normal--12*"},
    {"*VlmEditorFont*font", "*helvetica-medium-r-normal--12*"},
    {"*VlmInfoFont*font", "*helvetica-bold-r-normal--12*"},
    {"*DataDirectory", "data/"},
    {"*protocol", "protocol.vlm"},
    {"*english", "off"},
    {nullptr, nullptr}};

}  // namespace

int main(int argc, char** argv) {
    ivSession* sitzung = new ivSession("vlm", argc, argv, options, props);
    ivWidgetKit* kit = ivWidgetKit::instance();
    ivStyle* stil = kit->style();
    // Chosen once: every text from here on, the main window's included,
    // comes from this table.
    if (stil->value_is_on("english")) {
        init_texte_englisch();
    } else {
        init_texte_deutsch();
    }
    stil->attribute("name", Txt(0), 0);
    stil->attribute("iconName", Txt(75), 0);
    VlmEditor* editor = new VlmEditor();
    ivApplicationWindow* fenster =
        new ivApplicationWindow(new ivBackground(editor, kit->background()));
    // Ends through "Ende" or a window closed by the window manager; either
    // way, what must be whole on disk is finished here.
    sitzung->run_window(fenster);
    editor->abschliessen();
    return 0;
}

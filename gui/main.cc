// The workbench's start-up.
#include <cstdio>

#include "model/texte.h"

int main() {
    std::printf("%s: the main window is not built yet.\n", Txt(0));
    return 0;
}

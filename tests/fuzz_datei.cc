// Feeds arbitrary bytes to the two file readers. Whatever reads intact and
// writes must read back and write again byte for byte.
#include "model/datei.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// The PID in the name keeps fuzzing processes that run at once from sharing one file.
std::string datei_pfad() {
    return "/tmp/vlm_fuzz_datei_" + std::to_string(getpid());
}

template <class T>
bool schreib(const T* quelle, std::string& inhalt) {
    // Writes quelle to a file and reads the bytes back into inhalt, even when the write failed;
    // the file is removed either way.
    const std::string pfad = datei_pfad();
    bool ok;
    {
        std::ofstream f(pfad, std::ios::binary);
        f << quelle;
        ok = !f.fail();
    }
    std::ifstream f(pfad, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    inhalt = s.str();
    std::remove(pfad.c_str());
    return ok;
}

template <class T>
void pruef(const std::string& text) {
    std::istringstream s(text);
    T gelesen;
    s >> &gelesen;
    std::string erste;
    // Input that does not read, or whose result does not write, is not a finding and is skipped.
    if (s.fail() || !schreib(&gelesen, erste)) {
        return;
    }
    std::istringstream wieder(erste);
    T zweites;
    wieder >> &zweites;
    std::string zweite;
    // A second read or write that fails or differs traps, so the fuzzer records the input as a
    // crash.
    if (wieder.fail() || !schreib(&zweites, zweite) || zweite != erste) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text((const char*)data, size);
    // The same bytes are tried as both file kinds.
    pruef<LingVarSatz>(text);
    pruef<RegelBasis>(text);
    return 0;
}

// A fresh directory for the files of one test, removed with everything in
// it when the test ends, also when a check fails.
#ifndef vlm_tests_verzeichnis_h
#define vlm_tests_verzeichnis_h

#include <cstdlib>
#include <filesystem>
#include <string>

struct Verzeichnis {
    std::filesystem::path pfad;  // empty if none could be made

    Verzeichnis() {
        std::string muster =
            (std::filesystem::temp_directory_path() / "vlm_test_XXXXXX").string();
        if (mkdtemp(&muster[0]) != nullptr) {
            pfad = muster;
        }
    }
    ~Verzeichnis() {
        if (!pfad.empty()) {
            std::filesystem::remove_all(pfad);
        }
    }
    Verzeichnis(const Verzeichnis&) = delete;
    Verzeichnis& operator=(const Verzeichnis&) = delete;

    std::string datei(const char* name) const { return (pfad / name).string(); }
};

#endif

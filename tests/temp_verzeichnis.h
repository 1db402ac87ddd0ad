// A private directory for the files of one test. It is removed with
// everything in it when the object goes, also when the test fails, so a
// test run leaves nothing behind in the temporary directory.
#ifndef vlm_tests_temp_verzeichnis_h
#define vlm_tests_temp_verzeichnis_h

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

// Removes a directory with everything below it (links are removed, never
// followed).
inline void loesche_verzeichnis(const std::string& dir) {
    struct Weg {
        static int eintrag(const char* pfad, const struct stat*, int, struct FTW*) {
            std::remove(pfad);
            return 0;
        }
    };
    nftw(dir.c_str(), Weg::eintrag, 16, FTW_DEPTH | FTW_PHYS);
}

// A fresh directory under $TMPDIR (or /tmp). A test that cannot have one
// cannot run: it stops the test program rather than work in a shared place.
inline std::string temp_verzeichnis() {
    const char* basis = std::getenv("TMPDIR");
    std::string muster = std::string(basis && *basis ? basis : "/tmp") + "/vlm_test_XXXXXX";
    if (mkdtemp(&muster[0]) == nullptr) {
        std::perror(muster.c_str());
        std::abort();
    }
    return muster;
}

class TempVerzeichnis {
public:
    TempVerzeichnis() : _pfad(temp_verzeichnis()) {}
    ~TempVerzeichnis() { loesche_verzeichnis(_pfad); }
    TempVerzeichnis(const TempVerzeichnis&) = delete;
    TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

    const std::string& pfad() const { return _pfad; }
    std::string datei(const std::string& name) const { return _pfad + "/" + name; }

private:
    std::string _pfad;
};

#endif

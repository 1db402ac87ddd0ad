// A private directory for the files of one test. It is removed with
// everything in it when the object goes, also when the test fails, so a
// test run leaves nothing behind in the temporary directory.
#ifndef vlm_tests_temp_verzeichnis_h
#define vlm_tests_temp_verzeichnis_h

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Removes a directory with everything below it, also what a test made
// unwritable (links are removed, never followed).
inline void loesche_verzeichnis(const std::string& dir) {
    chmod(dir.c_str(), 0700);
    DIR* d = opendir(dir.c_str());
    while (struct dirent* e = d != nullptr ? readdir(d) : nullptr) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::string pfad = dir + "/" + name;
        struct stat st;
        if (lstat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            loesche_verzeichnis(pfad);
        } else {
            unlink(pfad.c_str());
        }
    }
    if (d != nullptr) {
        closedir(d);
    }
    rmdir(dir.c_str());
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

// What the tests of the application link share: a recording message sink,
// the event loop driven as the window's would be, the plant on PATH and
// small file helpers.
#ifndef vlm_tests_hilfe_h
#define vlm_tests_hilfe_h

#include "runtime/aktion.h"
#include "model/global.h"
#include "model/texte.h"
#include "tests/temp_verzeichnis.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <sys/param.h>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

// Every message as its kind and its joined strings.
class MerkAusgabe : public Ausgabe {
public:
    struct Nachricht {
        AusgabeTyp typ;
        std::string text;
    };
    virtual void ausgeben(AusgabeTyp typ, osString s1) { merke(typ, text(s1)); }
    virtual void ausgeben(AusgabeTyp typ, osString s1, osString s2) {
        merke(typ, text(s1) + text(s2));
    }
    virtual void ausgeben(AusgabeTyp typ, osString s1, osString s2, osString s3) {
        merke(typ, text(s1) + text(s2) + text(s3));
    }
    std::vector<Nachricht> nachrichten;

private:
    static std::string text(osString s) {
        return std::string(s.string(), (size_t)s.length());
    }
    void merke(AusgabeTyp typ, const std::string& t) {
        nachrichten.push_back(Nachricht{typ, t});
    }
};

// Runs the toolkit's dispatcher as the window's event loop would, until
// fertig() holds; 0 if it does not before the loop has waited in vain
// `runden` times. The longest single dispatch goes to *laengste (seconds).
inline unsigned pumpe(const std::function<bool()>& fertig, int runden = 3000,
                      double* laengste = nullptr) {
    int leer = 0;
    while (!fertig()) {
        if (leer >= runden) {
            return 0;
        }
        long sec = 0;
        long usec = 10000;
        auto anfang = std::chrono::steady_clock::now();
        bool etwas = Dispatcher::instance().dispatch(sec, usec);
        std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
        if (laengste != nullptr && dauer.count() > *laengste) {
            *laengste = dauer.count();
        }
        if (!etwas) {
            ++leer;
        }
    }
    return 1;
}

#ifdef VLM_WAGENPENDEL
// The plant's directory goes in front of PATH, so that the search finds it by
// name as it would find any installed program. Only tests given the plant
// have it.
inline void wagenpendel_auf_pfad() {
    std::string programm = VLM_WAGENPENDEL;
    std::string dir = programm.substr(0, programm.rfind('/'));
    const char* alt = std::getenv("PATH");
    std::string pfad = alt ? std::string(alt) : std::string();
    if (pfad.compare(0, dir.size() + 1, dir + ":") != 0) {
        setenv("PATH", (dir + ":" + pfad).c_str(), 1);
    }
}
#endif

inline std::string lies_datei(const std::string& name) {
    std::ifstream f(name.c_str(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Descriptors on which a read handler is registered (the dispatcher
// refuses to look beyond NOFILE).
inline int registrierte_leser() {
    int n = 0;
    for (int fd = 0; fd < NOFILE; ++fd) {
        if (Dispatcher::instance().handler(fd, Dispatcher::ReadMask) != nil) {
            ++n;
        }
    }
    return n;
}

inline int offene_descriptoren() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (d != nullptr && readdir(d) != nullptr) {
        ++n;
    }
    if (d != nullptr) {
        closedir(d);
    }
    return n;
}

// Children of this process that have ended but were not collected, and
// the ones still running.
inline std::vector<int> kinder(bool nur_zombies) {
    std::vector<int> k;
    DIR* d = opendir("/proc");
    struct dirent* e;
    while (d != nullptr && (e = readdir(d)) != nullptr) {
        int pid = std::atoi(e->d_name);
        if (pid <= 0) {
            continue;
        }
        std::string stat = lies_datei("/proc/" + std::string(e->d_name) + "/stat");
        size_t klammer = stat.rfind(')');
        if (klammer == std::string::npos || klammer + 4 > stat.size()) {
            continue;
        }
        char zustand = stat[klammer + 2];
        int ppid = std::atoi(stat.c_str() + klammer + 4);
        if (ppid == getpid() && (!nur_zombies || zustand == 'Z')) {
            k.push_back(pid);
        }
    }
    if (d != nullptr) {
        closedir(d);
    }
    return k;
}

inline std::string text(osString s) {
    return std::string(s.string(), (size_t)s.length());
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::string zeile;
    std::istringstream s(text);
    while (std::getline(s, zeile)) {
        z.push_back(zeile);
    }
    return z;
}

#endif

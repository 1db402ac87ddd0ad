#include "runtime/protokoll.h"

#include <InterViews/style.h>
#undef true
#undef false
#undef Message

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <utility>

#include "model/texte.h"

DateiProtokoll::DateiProtokoll(const LingVarSatz* lingvars, const ivStyle* stil)
    : _datei(0), _lingvarsatz(lingvars), _name("nicht_gefunden"),
      _fehler_gemeldet(0) {
    osString wert;
    if (stil != 0 && stil->find_attribute("protocol", wert))
        _name = wert;
    // Created with 0664 (less the umask); the stream itself only truncates.
    int fd = ::open(_name.string(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
    if (fd >= 0) {
        ::close(fd);
        _datei = new std::ofstream(_name.string(), std::ios::out | std::ios::trunc);
        if (!_datei->is_open()) {
            delete _datei;
            _datei = 0;
        }
    }
    if (_datei == 0)
        std::perror(Txt(216));
}

DateiProtokoll::~DateiProtokoll() {
    if (_datei != 0) {
        errno = 0;
        _datei->close();
        _pruefe();
    }
    delete _datei;
}

// A write error shows only when the buffer goes out; it is told once, with
// the file's name, and the run goes on.
void DateiProtokoll::_pruefe() {
    if (_datei->fail() && !_fehler_gemeldet) {
        _fehler_gemeldet = 1;
        if (errno == 0)
            errno = EIO;
        std::perror(_name.string());
    }
}

// The set the caller passes; the one of construction if it passes none.
const LingVarSatz* DateiProtokoll::_satz(const LingVarSatz* lingvars) const {
    return lingvars != 0 ? lingvars : _lingvarsatz;
}

void DateiProtokoll::start(float lern_faktor, const LingVarSatz* lingvars) {
    if (_datei == 0)
        return;
    const LingVarSatz* lvs = _satz(lingvars);
    *_datei << Txt(217) << lern_faktor << '\n' << Txt(218) << '\n';
    _schreib_lingvarsatz(lvs);
    // The column names come from the set just dumped, so they always match.
    if (lvs != 0)
        for (int typ = 0; typ <= 1; typ++)
            for (int nr = 0; nr < lvs->anz_lingvars(typ); nr++)
                *_datei << lvs->hol_lingvar(typ, nr)->name() << '\t';
    *_datei << "fehler\n";
}

void DateiProtokoll::messwert(int, float mess) {
    if (_datei != 0)
        *_datei << mess << '\t';
}

void DateiProtokoll::steuerwert(int, float steuer) {
    if (_datei != 0)
        *_datei << steuer << '\t';
}

void DateiProtokoll::fehlerwert(float fehler) {
    if (_datei != 0)
        *_datei << fehler << '\n';
}

void DateiProtokoll::fehlschlag() {
    if (_datei != 0)
        *_datei << Txt(215) << "\n\n";
}

// The end of a run is flushed, so the file is complete on disk even if the
// program ends without closing the controller window.
void DateiProtokoll::ende(long schritte, const LingVarSatz* lingvars) {
    if (_datei == 0)
        return;
    *_datei << Txt(219) << schritte << Txt(220) << '\n' << Txt(218) << '\n';
    _schreib_lingvarsatz(_satz(lingvars));
    errno = 0;
    _datei->flush();
    _pruefe();
}

void DateiProtokoll::_schreib_lingvarsatz(const LingVarSatz* lvs) {
    if (lvs == 0)
        return;
    std::ofstream& s = *_datei;
    for (int typ = 0; typ <= 1; typ++) {
        for (int nr = 0; nr < lvs->anz_lingvars(typ); nr++) {
            const LingVar* lv = lvs->hol_lingvar(typ, nr);
            s << '\t' << lv->name() << " :\n";
            for (int f = 0; f < lv->anz_fuzzysets(); f++) {
                const FuzzySet* fs = lv->hol_fuzzyset(f);
                s << "\t\t" << fs->name() << " : ";
                for (int i = 0; i < fs->anz_intervalle(); i++) {
                    float x1, y1, x2, y2;
                    fs->hol_intervall(i)->links(x1, y1);
                    fs->hol_intervall(i)->rechts(x2, y2);
                    // a is the end with the lower membership, the right
                    // end when both are equal.
                    if (!(y1 < y2)) {
                        std::swap(x1, x2);
                        std::swap(y1, y2);
                    }
                    if (i > 0)
                        s << " + ";
                    s << " a = (" << x1 << ", " << y1 << "), b = (" << x2
                      << ", " << y2 << ")";
                }
                s << '\n';
            }
        }
    }
}

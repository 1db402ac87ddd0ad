#include "runtime/anwendung.h"
#include "runtime/aktion.h"
#include "model/texte.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Control values that the child has not taken beyond this are taken as a
// child that stopped reading.
const size_t max_ausstehend = 1 << 16;

unsigned leerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

unsigned ziffer(char c) { return c >= '0' && c <= '9'; }

// The extent of a number as the stream library reads a float, from
// position i: optional sign, digits with an optional point, optional
// exponent. 1: a number ending at ende; 0: no number here; 2: the buffer
// ends before the number does.
int zahl_ende(const std::string& s, size_t i, unsigned eof, size_t& ende) {
    size_t n = s.size();
    size_t j = i;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
        ++j;
    }
    size_t ziffern = 0;
    while (j < n && ziffer(s[j])) {
        ++j;
        ++ziffern;
    }
    if (j < n && s[j] == '.') {
        ++j;
        while (j < n && ziffer(s[j])) {
            ++j;
            ++ziffern;
        }
    }
    if (j == n && !eof) {
        return 2;
    }
    if (ziffern == 0) {
        return 0;
    }
    if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) {
            ++k;
        }
        size_t anfang = k;
        while (k < n && ziffer(s[k])) {
            ++k;
        }
        if (k == n && !eof) {
            return 2;
        }
        if (k > anfang) {
            j = k;
        }
    }
    ende = j;
    return 1;
}

// The number s[i..ende) as a float; 0 when it lies beyond the float range.
unsigned zahl_wert(const std::string& s, size_t i, size_t ende, float& wert) {
    // A copy, so that strtof sees exactly the scanned text (it would read
    // "0x1p3" as hexadecimal).
    std::string text(s, i, ende - i);
    wert = std::strtof(text.c_str(), nullptr);
    return std::isfinite(wert);
}

void melde(Ausgabe* ausgabe_feld, AusgabeTyp typ, int text) {
    if (ausgabe_feld != nil) {
        ausgabe_feld->ausgeben(typ, Txt(text));
    }
}

}  // namespace

Anwendung_IOCallback::Anwendung_IOCallback(Anwendung* anwendung)
    : _anwendung(anwendung) {}

int Anwendung_IOCallback::inputReady(int fd) {
    return _anwendung->_lies_eingaben(fd);
}

Anwendung::Anwendung(const LingVarSatz* satz)
    : _lingvarsatz(satz), _ok_callback(nil), _nook_callback(nil),
      _eingabe_var(nil), _ausgabe_var(nil), _mess_werte(nil),
      _eingabe_werte(nil), _eingabe_folge(nil), _ausgabe_folge(nil),
      _anz_eingabe(0), _anz_ausgabe(0), _merk_pid(-1), _eingang_ende(0),
      _ausgang_zu(0), _verbindung(0), _leser(this) {
    _kanal[0] = -1;
    _kanal[1] = -1;
    _init();
}

Anwendung::Anwendung(const Anwendung& a) : Anwendung(a._lingvarsatz) {
    *this = a;
}

Anwendung& Anwendung::operator=(const Anwendung& a) {
    if (this == &a) {
        return *this;
    }
    _lingvarsatz = a._lingvarsatz;
    _init();
    _name = a._name;
    for (long i = 0; i < a._eingabe_var->count(); ++i) {
        var(0, a._eingabe_var->item_ref(i));
    }
    for (long i = 0; i < a._ausgabe_var->count(); ++i) {
        var(1, a._ausgabe_var->item_ref(i));
    }
    return *this;
}

Anwendung::~Anwendung() {
    delete _eingabe_var;
    delete _ausgabe_var;
    _eingabe_var = nil;
    _ausgabe_var = nil;
    // A linked controller window learns that the connection is gone.
    if (_nook_callback != nil) {
        _nook_callback->execute();
    }
    unlink();
    // No reader may stay registered on a descriptor that is closed and
    // later reused.
    _schliessen();
    _freigeben();
    delete[] _eingabe_werte;
    delete[] _eingabe_folge;
    delete[] _ausgabe_folge;
}

void Anwendung::_init() {
    link(nil, nil);
    _schliessen();
    delete[] _eingabe_werte;
    delete[] _eingabe_folge;
    delete[] _ausgabe_folge;
    _anz_eingabe = anzahl(0);
    _anz_ausgabe = anzahl(1);
    _eingabe_werte = new float[_anz_eingabe];
    _eingabe_folge = new int[_anz_eingabe];
    _ausgabe_folge = new int[_anz_ausgabe];
    for (int i = 0; i < _anz_eingabe; ++i) {
        _eingabe_werte[i] = 0;
        _eingabe_folge[i] = 0;
    }
    for (int i = 0; i < _anz_ausgabe; ++i) {
        _ausgabe_folge[i] = 0;
    }
    _mess_werte = nil;
    _name = "";
    delete _eingabe_var;
    delete _ausgabe_var;
    _eingabe_var = new StringList;
    _ausgabe_var = new StringList;
    // A child that still runs keeps its id, so that it is collected once
    // it ends and is not started a second time meanwhile.
}

void Anwendung::var(int typ, osString name) {
    if (_lingvarsatz == nil || _lingvarsatz->hol_lingvar(name) == nil) {
        return;
    }
    typ = typ == 0 ? 0 : 1;
    StringList* liste = typ == 0 ? _eingabe_var : _ausgabe_var;
    int* folge = typ == 0 ? _eingabe_folge : _ausgabe_folge;
    int groesse = typ == 0 ? _anz_eingabe : _anz_ausgabe;
    int k = (int)liste->count();
    // The map was sized at the last reset; the set may have grown since.
    if (k < anzahl(typ) && k < groesse) {
        folge[k] = _lingvarsatz->var_nr(typ, name);
    }
    liste->append(KopierString(name));
}

osString Anwendung::var(int typ, int nr) const {
    StringList* liste = typ == 0 ? _eingabe_var : _ausgabe_var;
    if (nr < 0 || nr >= (int)liste->count()) {
        return osString("");
    }
    return liste->item_ref(nr);
}

void Anwendung::loesch_var(int typ) {
    StringList* liste = typ == 0 ? _eingabe_var : _ausgabe_var;
    liste->remove_all();
}

int Anwendung::anzahl(int typ) const {
    if (_lingvarsatz == nil) {
        return 0;
    }
    return _lingvarsatz->anz_lingvars(typ == 0 ? 0 : 1);
}

unsigned Anwendung::definiert() const {
    for (int typ = 0; typ <= 1; ++typ) {
        StringList* liste = typ == 0 ? _eingabe_var : _ausgabe_var;
        const int* folge = typ == 0 ? _eingabe_folge : _ausgabe_folge;
        int n = anzahl(typ);
        if (n != (typ == 0 ? _anz_eingabe : _anz_ausgabe) ||
            (int)liste->count() < n) {
            return 0;
        }
        for (int j = 0; j < n; ++j) {
            int nr = _lingvarsatz->var_nr(typ, liste->item_ref(j));
            if (nr < 0 || folge[j] != nr) {
                return 0;
            }
            for (int i = 0; i < j; ++i) {
                if (folge[i] == nr) {
                    return 0;
                }
            }
        }
    }
    return 1;
}

unsigned Anwendung::_passt() const {
    if (anzahl(0) != _anz_eingabe || anzahl(1) != _anz_ausgabe) {
        return 0;
    }
    for (int k = 0; k < _anz_eingabe; ++k) {
        if (_eingabe_folge[k] < 0 || _eingabe_folge[k] >= _anz_eingabe) {
            return 0;
        }
    }
    for (int k = 0; k < _anz_ausgabe; ++k) {
        if (_ausgabe_folge[k] < 0 || _ausgabe_folge[k] >= _anz_ausgabe) {
            return 0;
        }
    }
    return 1;
}

void Anwendung::starten(Ausgabe* ausgabe_feld) {
    if (aktiv()) {
        melde(ausgabe_feld, Meldung, 130);
        return;
    }
    _schliessen();

    // Close-on-exec everywhere: the child keeps only its standard input
    // and output, and the status pipe closes by itself when exec succeeds.
    int kanal[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, kanal) < 0) {
        melde(ausgabe_feld, Meldung, 131);
        return;
    }
    int status[2];
    if (pipe2(status, O_CLOEXEC) < 0) {
        close(kanal[0]);
        close(kanal[1]);
        melde(ausgabe_feld, Meldung, 131);
        return;
    }
    std::string programm(_name.string(), (size_t)_name.length());
    // Where close_range is missing the child marks each descriptor up to
    // this bound; it is taken here, since the child may not ask for it.
    struct rlimit grenze;
    int letzter = getrlimit(RLIMIT_NOFILE, &grenze) == 0 && grenze.rlim_cur < (1u << 20)
                      ? (int)grenze.rlim_cur - 1
                      : (1 << 20) - 1;

    pid_t pid = fork();
    if (pid < 0) {
        close(kanal[0]);
        close(kanal[1]);
        close(status[0]);
        close(status[1]);
        melde(ausgabe_feld, Fehler, 128);
        return;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on; the child never
        // returns into the workbench's code and never runs its exit
        // handlers or flushes its streams.
        dup2(kanal[1], 0);
        dup2(kanal[1], 1);
        fcntl(0, F_SETFD, 0);
        fcntl(1, F_SETFD, 0);
        // Descriptors the workbench opened without close-on-exec (the X
        // connection, the protocol file) do not reach the program.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) < 0) {
            for (int fd = 3; fd <= letzter; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        execlp(programm.c_str(), programm.c_str(), (char*)nullptr);
        int fehler = errno;
        ssize_t geschrieben = write(status[1], &fehler, sizeof fehler);
        (void)geschrieben;
        _exit(1);
    }

    close(kanal[1]);
    close(status[1]);
    int fehler = 0;
    ssize_t n;
    do {
        n = read(status[0], &fehler, sizeof fehler);
    } while (n < 0 && errno == EINTR);
    close(status[0]);
    if (n == (ssize_t)sizeof fehler) {
        // The child is at _exit: collecting it cannot wait long.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        close(kanal[0]);
        melde(ausgabe_feld, Fehler, 129);
        return;
    }

    _merk_pid = pid;
    _kanal[0] = kanal[0];
    ++_verbindung;
    Dispatcher::instance().link(_kanal[0], Dispatcher::ReadMask, &_leser);
}

unsigned Anwendung::aktiv() {
    if (_merk_pid == -1) {
        return 0;
    }
    int status;
    pid_t r;
    do {
        r = waitpid(_merk_pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        return 1;
    }
    // Collected (or no longer ours): the id may be reused by the system.
    _merk_pid = -1;
    return 0;
}

void Anwendung::link(ivAction* ok_cb, ivAction* nook_cb) {
    Resource::ref(ok_cb);
    Resource::ref(nook_cb);
    if (_ok_callback != nil) {
        _freizugeben.push_back(_ok_callback);
    }
    if (_nook_callback != nil) {
        _freizugeben.push_back(_nook_callback);
    }
    _ok_callback = ok_cb;
    _nook_callback = nook_cb;
}

void Anwendung::unlink() { link(nil, nil); }

void Anwendung::_freigeben() {
    for (size_t i = 0; i < _freizugeben.size(); ++i) {
        Resource::unref(_freizugeben[i]);
    }
    _freizugeben.clear();
}

void Anwendung::steuerwerte(float* steuer_array) {
    if (_kanal[0] == -1 || steuer_array == nil || !_passt()) {
        return;
    }
    int n = anzahl(1);
    char zeile[32];
    for (int k = 0; k < n; ++k) {
        int laenge = snprintf(zeile, sizeof zeile, "%g\n",
                              (double)steuer_array[_ausgabe_folge[k]]);
        _ausgang.append(zeile, (size_t)laenge);
    }
    _senden();
}

void Anwendung::_senden() {
    if (_ausgang_zu) {
        // The child's reading end is gone; what it would get is dropped,
        // and its end of file closes the link.
        _ausgang.clear();
        return;
    }
    while (!_ausgang.empty()) {
        // MSG_NOSIGNAL: a child that has gone must not take the
        // workbench with it (SIGPIPE).
        ssize_t n = send(_kanal[0], _ausgang.data(), _ausgang.size(),
                         MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            _ausgang.erase(0, (size_t)n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            _ausgang_zu = 1;
            _ausgang.clear();
            return;
        }
    }
    if (_ausgang.size() > max_ausstehend) {
        // The child keeps writing but no longer reads: the link is as
        // broken as after an unreadable value.
        ivAction* nook = _nook_callback;
        _schliessen();
        if (nook != nil) {
            nook->execute();
        }
    }
}

void Anwendung::_schliessen() {
    if (_kanal[0] != -1) {
        Dispatcher::instance().unlink(_kanal[0]);
        close(_kanal[0]);
        _kanal[0] = -1;
        ++_verbindung;
    }
    _eingang.clear();
    _ausgang.clear();
    _eingang_ende = 0;
    _ausgang_zu = 0;
    // A child that has ended with its end of file is collected now.
    aktiv();
}

void Anwendung::_empfange() {
    char puffer[65536];
    ssize_t n;
    do {
        n = recv(_kanal[0], puffer, sizeof puffer, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        _eingang.append(puffer, (size_t)n);
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        _eingang_ende = 1;
    }
}

Anwendung::Schritt Anwendung::_zerlege(size_t& verbraucht) {
    const std::string& s = _eingang;
    size_t n = s.size();
    size_t i = 0;
    while (i < n && s[i] == '\n') {
        ++i;
    }
    verbraucht = i;
    if (i == n) {
        return _eingang_ende ? Ende : Unvollstaendig;
    }
    if (s[i] == 'r') {
        verbraucht = i + 1;
        return Neustart;
    }
    int anz = anzahl(0);
    if (anz <= 0) {
        verbraucht = i + 1;
        return Unlesbar;
    }
    _werte.clear();
    size_t p = i;
    for (int k = 0; k < anz; ++k) {
        while (p < n && leerzeichen(s[p])) {
            ++p;
        }
        if (p == n) {
            if (!_eingang_ende) {
                return Unvollstaendig;
            }
            verbraucht = n;
            return Unlesbar;
        }
        size_t ende = p;
        int z = zahl_ende(s, p, _eingang_ende, ende);
        if (z == 2) {
            return Unvollstaendig;
        }
        float wert = 0;
        if (z == 0 || !zahl_wert(s, p, ende, wert)) {
            // As the stream library does: one character goes, the rest of
            // the bad input stays.
            verbraucht = p + 1;
            return Unlesbar;
        }
        _werte.push_back(wert);
        p = ende;
    }
    verbraucht = p;
    return Werte;
}

int Anwendung::_lies_eingaben(int fd) {
    // No callback of this object runs now: replaced ones can go.
    _freigeben();
    if (_kanal[0] == -1 || fd != _kanal[0]) {
        return 0;
    }
    unsigned long verbindung = _verbindung;
    _empfange();
    _senden();
    // Every complete step that has arrived is taken; an incomplete one
    // stays buffered until the rest comes.
    while (verbindung == _verbindung) {
        size_t verbraucht = 0;
        Schritt schritt = _zerlege(verbraucht);
        _eingang.erase(0, verbraucht);
        ivAction* cb = nil;
        switch (schritt) {
        case Unvollstaendig:
            return 0;
        case Ende:
            _schliessen();
            return 0;
        case Neustart:
            _mess_werte = nil;
            cb = _ok_callback;
            break;
        case Werte:
        case Unlesbar:
            for (size_t k = 0; k < _werte.size(); ++k) {
                if ((int)k < _anz_eingabe && _eingabe_folge[k] >= 0 &&
                    _eingabe_folge[k] < _anz_eingabe) {
                    _eingabe_werte[_eingabe_folge[k]] = _werte[k];
                }
            }
            _mess_werte = _eingabe_werte;
            // A definition that no longer fits the set cannot be answered.
            cb = schritt == Werte && _passt() ? _ok_callback : _nook_callback;
            break;
        }
        if (cb != nil) {
            cb->execute();
        }
    }
    return 0;
}

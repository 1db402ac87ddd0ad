#include "runtime/anwendung.h"
#include "runtime/aktion.h"
#include "model/texte.h"

#include <algorithm>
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
// No number is written with more characters than this; a longer value is
// refused as soon as it is seen.
const size_t max_zahl = 4096;
// A message that has grown beyond this without being whole is no step.
const size_t max_nachricht = 1 << 20;
// A child the link no longer reads from is looked at soon, then ever less
// often (microseconds).
const long erste_pause = 1000;
const long laengste_pause = 500000;

unsigned leerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

unsigned ziffern(const char* s, size_t n, size_t& i) {
    size_t anfang = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    return i > anfang;
}

// Whether the n characters at s are wholly one number as the stream library
// reads a float (optional sign, digits with an optional point, optional
// exponent), within the float range; its value goes to wert.
unsigned zahl(const char* s, size_t n, float& wert) {
    size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    unsigned mantisse = ziffern(s, n, i);
    if (i < n && s[i] == '.') {
        ++i;
        mantisse |= ziffern(s, n, i);
    }
    if (!mantisse) {
        return 0;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (!ziffern(s, n, i)) {
            return 0;
        }
    }
    if (i != n) {
        return 0;
    }
    // The text ends in white space or at the end of the buffer's string,
    // so strtof reads no further than the number.
    char* ende = nullptr;
    wert = std::strtof(s, &ende);
    return ende == s + n && std::isfinite(wert);
}

// The files a program name stands for, in the order they are tried: the
// name itself when it holds a slash, else the name in each directory of
// the search path.
std::vector<std::string> programm_dateien(const std::string& name) {
    std::vector<std::string> dateien;
    if (name.empty()) {
        return dateien;
    }
    if (name.find('/') != std::string::npos) {
        dateien.push_back(name);
        return dateien;
    }
    std::string pfad;
    if (const char* p = std::getenv("PATH")) {
        pfad = p;
    } else {
        size_t n = confstr(_CS_PATH, nullptr, 0);
        std::vector<char> standard(n > 0 ? n : 1, '\0');
        if (n > 0) {
            confstr(_CS_PATH, standard.data(), n);
        }
        pfad = standard.data();
    }
    size_t anfang = 0;
    for (;;) {
        size_t ende = pfad.find(':', anfang);
        std::string dir = pfad.substr(anfang, ende == std::string::npos ? ende : ende - anfang);
        // An empty entry is the current directory.
        dateien.push_back(dir.empty() ? name : dir + "/" + name);
        if (ende == std::string::npos) {
            break;
        }
        anfang = ende + 1;
    }
    return dateien;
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

int Anwendung_IOCallback::outputReady(int fd) {
    if (fd == _anwendung->_kanal[0]) {
        _anwendung->_senden();
    }
    return 0;
}

void Anwendung_IOCallback::timerExpired(long, long) {
    _anwendung->_freigeben();
    _anwendung->_verarbeite();
}

Anwendung_KindWaechter::Anwendung_KindWaechter(Anwendung* anwendung)
    : _anwendung(anwendung), _pause(erste_pause) {}

void Anwendung_KindWaechter::beobachten() {
    aufhoeren();
    if (_anwendung->aktiv()) {
        _pause = erste_pause;
        Dispatcher::instance().startTimer(0, _pause, this);
    }
}

void Anwendung_KindWaechter::aufhoeren() { Dispatcher::instance().stopTimer(this); }

void Anwendung_KindWaechter::timerExpired(long, long) {
    if (_anwendung->aktiv()) {
        _pause = std::min(2 * _pause, laengste_pause);
        Dispatcher::instance().startTimer(_pause / 1000000, _pause % 1000000, this);
    }
}

SchrittLeser::SchrittLeser()
    : _anfang(0), _pos(0), _wort(std::string::npos), _ende(0), _ueberspringen(0) {}

void SchrittLeser::leeren() {
    _puffer.clear();
    _anfang = 0;
    _pos = 0;
    _wort = std::string::npos;
    _ende = 0;
    _ueberspringen = 0;
    _werte.clear();
}

void SchrittLeser::dazu(const char* daten, size_t n) {
    // What earlier messages took goes before the buffer grows.
    if (_anfang > 0) {
        _puffer.erase(0, _anfang);
        _pos -= _anfang;
        if (_wort != std::string::npos) {
            _wort -= _anfang;
        }
        _anfang = 0;
    }
    _puffer.append(daten, n);
}

SchrittLeser::Art SchrittLeser::_nimm(Art art) {
    _anfang = _pos;
    _wort = std::string::npos;
    if (art != Werte) {
        _werte.clear();
    }
    return art;
}

SchrittLeser::Art SchrittLeser::naechste(int anzahl, std::vector<float>& werte) {
    const char* s = _puffer.c_str();
    const size_t n = _puffer.size();
    for (;;) {
        if (_pos - _anfang > max_nachricht) {
            _ueberspringen = 0;
            return _nimm(Zulang);
        }
        if (_pos == n && !_ende) {
            return Unvollstaendig;
        }
        if (_pos == n && _wort == std::string::npos) {
            // The program ended: white space ends cleanly, a step cut
            // short is unreadable.
            if (_werte.empty()) {
                _anfang = _pos;
                return Ende;
            }
            return _nimm(Unlesbar);
        }
        if (_ueberspringen) {
            _ueberspringen = !leerzeichen(s[_pos]);
            _pos += _ueberspringen;
            continue;
        }
        if (_wort == std::string::npos) {
            if (leerzeichen(s[_pos])) {
                ++_pos;
            } else if (s[_pos] == 'r' && _werte.empty()) {
                ++_pos;
                return _nimm(Neustart);
            } else {
                _wort = _pos++;
            }
            continue;
        }
        if (_pos < n && !leerzeichen(s[_pos])) {
            if (++_pos - _wort > max_zahl) {
                _ueberspringen = 1;
                return _nimm(Unlesbar);
            }
            continue;
        }
        // A value ends here.
        float wert = 0;
        if (anzahl <= 0 || !zahl(s + _wort, _pos - _wort, wert)) {
            return _nimm(Unlesbar);
        }
        _werte.push_back(wert);
        _wort = std::string::npos;
        if ((int)_werte.size() >= anzahl) {
            werte.swap(_werte);
            _werte.clear();
            return _nimm(Werte);
        }
    }
}

Anwendung::Anwendung(const LingVarSatz* satz)
    : _lingvarsatz(satz), _ok_callback(nil), _nook_callback(nil),
      _eingabe_var(nil), _ausgabe_var(nil), _mess_werte(nil),
      _eingabe_werte(nil), _eingabe_folge(nil), _ausgabe_folge(nil),
      _anz_eingabe(0), _anz_ausgabe(0), _merk_pid(-1),
      _wartet(SchrittLeser::Unvollstaendig), _ausgang_zu(0), _verbindung(0),
      _leser(this), _waechter(this) {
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
    // later reused, and no timer on an object that is gone.
    _schliessen();
    _waechter.aufhoeren();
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
    // Everything the child needs is made before the fork: afterwards it
    // may only make async-signal-safe calls.
    std::string programm(_name.string(), (size_t)_name.length());
    std::vector<std::string> dateien = programm_dateien(programm);
    std::vector<const char*> versuche;
    for (const std::string& d : dateien) {
        versuche.push_back(d.c_str());
    }
    char* argumente[2] = {&programm[0], nullptr};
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
        // The search of the shell's path without its fallback: a file the
        // system cannot execute is not run by /bin/sh.
        int fehler = ENOENT;
        for (const char* datei : versuche) {
            execv(datei, argumente);
            fehler = errno;
            if (fehler != ENOENT && fehler != ENOTDIR && fehler != EACCES) {
                break;
            }
        }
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

    _waechter.aufhoeren();
    _merk_pid = pid;
    _kanal[0] = kanal[0];
    ++_verbindung;
    _anmelden();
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
    if (_kanal[0] == -1) {
        return;
    }
    _anmelden();
    // A message that waited for a controller is taken at the next turn of
    // the event loop, once the caller has finished its start.
    Dispatcher::instance().stopTimer(&_leser);
    if (_ok_callback != nil && _wartet != SchrittLeser::Unvollstaendig) {
        Dispatcher::instance().startTimer(0, 0, &_leser);
    }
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
    if (_kanal[0] == -1) {
        return;
    }
    if (_ausgang_zu) {
        // The child's reading end is gone; what it would get is dropped,
        // and its end of file closes the link.
        _ausgang.clear();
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
        return;
    }
    // What the socket did not take goes as soon as it takes more.
    _anmelden();
}

void Anwendung::_anmelden() {
    if (_kanal[0] == -1) {
        return;
    }
    // A message that waits for a controller holds the program back: its
    // further output stays in the socket until one is linked.
    unsigned lesen = _wartet == SchrittLeser::Unvollstaendig || _ok_callback != nil;
    unsigned schreiben = !_ausgang.empty();
    Dispatcher& d = Dispatcher::instance();
    if ((d.handler(_kanal[0], Dispatcher::ReadMask) != nil) == (lesen != 0) &&
        (d.handler(_kanal[0], Dispatcher::WriteMask) != nil) == (schreiben != 0)) {
        return;
    }
    d.unlink(_kanal[0]);
    if (lesen) {
        d.link(_kanal[0], Dispatcher::ReadMask, &_leser);
    } else {
        // It may end meanwhile, unread.
        _waechter.beobachten();
    }
    if (schreiben) {
        d.link(_kanal[0], Dispatcher::WriteMask, &_leser);
    }
}

void Anwendung::_schliessen() {
    if (_kanal[0] != -1) {
        Dispatcher::instance().unlink(_kanal[0]);
        close(_kanal[0]);
        _kanal[0] = -1;
        ++_verbindung;
    }
    Dispatcher::instance().stopTimer(&_leser);
    _eingang.leeren();
    _wartet = SchrittLeser::Unvollstaendig;
    _ausgang.clear();
    _ausgang_zu = 0;
    // A child that has ended with its end of file is collected now, one
    // that ends later when it does.
    _waechter.beobachten();
}

void Anwendung::_empfange() {
    char puffer[65536];
    ssize_t n;
    do {
        n = recv(_kanal[0], puffer, sizeof puffer, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        _eingang.dazu(puffer, (size_t)n);
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        _eingang.ende();
    }
}

int Anwendung::_lies_eingaben(int fd) {
    // No callback of this object runs now: replaced ones can go.
    _freigeben();
    if (_kanal[0] == -1 || fd != _kanal[0]) {
        return 0;
    }
    _empfange();
    _verarbeite();
    return 0;
}

void Anwendung::_verarbeite() {
    if (_kanal[0] == -1) {
        return;
    }
    // Every whole message that has arrived is taken; an incomplete one
    // stays until the rest comes. A callback may close the link.
    unsigned long verbindung = _verbindung;
    while (verbindung == _verbindung) {
        if (_wartet == SchrittLeser::Unvollstaendig) {
            _wartet = _eingang.naechste(anzahl(0), _werte);
        }
        if (_wartet == SchrittLeser::Unvollstaendig) {
            break;
        }
        if (_wartet == SchrittLeser::Ende) {
            _schliessen();
            return;
        }
        if (_ok_callback == nil) {
            // Nobody would answer: the message waits for a controller.
            break;
        }
        SchrittLeser::Art art = _wartet;
        _wartet = SchrittLeser::Unvollstaendig;
        _zustellen(art);
    }
    _anmelden();
}

void Anwendung::_zustellen(SchrittLeser::Art art) {
    ivAction* cb = _nook_callback;
    switch (art) {
    case SchrittLeser::Neustart:
        _mess_werte = nil;
        cb = _ok_callback;
        break;
    case SchrittLeser::Werte:
        for (size_t k = 0; k < _werte.size(); ++k) {
            if ((int)k < _anz_eingabe && _eingabe_folge[k] >= 0 &&
                _eingabe_folge[k] < _anz_eingabe) {
                _eingabe_werte[_eingabe_folge[k]] = _werte[k];
            }
        }
        _mess_werte = _eingabe_werte;
        // A definition that no longer fits the set cannot be answered.
        if (_passt()) {
            cb = _ok_callback;
        }
        break;
    case SchrittLeser::Zulang:
        // No step is that long: the program is not speaking the exchange.
        _schliessen();
        break;
    default:
        break;
    }
    if (cb != nil) {
        cb->execute();
    }
}

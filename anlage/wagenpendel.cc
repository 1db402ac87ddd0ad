// wagenpendel: the classic cart-pole balancing task as an application
// program for the workbench.
//
// Each step it writes its measured values as one text line on standard
// output,
//     position velocity angle angular-velocity      (m, m/s, rad, rad/s)
// and reads one control value per line on standard input: u in -1..1, the
// force on the cart is 10 N * u. When the pole tilts beyond 12 degrees or
// the cart leaves the track (2.4 m) it writes the line "r" and starts a new
// trial at once, without waiting for an answer. It ends at end of file.
//
// Physics: g 9.8 m/s^2, cart 1.0 kg, pole 0.1 kg, half length 0.5 m, Euler
// steps of 0.02 s. Start states come from a seeded generator, so every run
// with the same seed is the same.
//
// Run it from the workbench: the build puts it in BUILD/anlage; put that
// directory on PATH (PATH=$PWD/build/anlage:$PATH), load the control
// variables and rules data/wagenpendel.lv and .rg and the error variables
// and rules data/wagenpendel_fehler.lv and .rg, define the application
// "wagenpendel" with the inputs position, geschwindigkeit, winkel,
// winkelgeschw (in this order) and the output kraft, open the controller
// window, press Start, then "starten". By hand:
//     wagenpendel -schritte 5
// The workbench starts the program without arguments; options can then be
// given in the environment variable WAGENPENDEL, e.g.
//     WAGENPENDEL="-fehler stirbt -nach 10" vlm
//
// Options:
//   -seed N         start states from seed N (default 1)
//   -schritte N     end after N steps (default: until end of file)
//   -gegen          push the wrong way, so that the pole falls soon
//   -zeilen         every measured value on a line of its own
//   -mitschrift P   copy every byte sent to P.gesendet, every byte
//                   received to P.empfangen
//   -zeilenende E   end every line it writes with E before the line feed:
//                   crlf (a carriage return), blank or tab
//   -fehler ART     after -nach K steps (default 0), misbehave:
//       stirbt       end instead of sending the next step
//       halb_stirbt  send half a step, then end
//       schliesst    close standard input and output, wait -warte MS
//                    milliseconds (default 200), then end
//       liest_nicht  keep sending steps without reading any answer
//       muell        send "abc" instead of a step, then wait as usual
//       stueckweise  send every further step in two pieces, 5 ms apart
//       halb         send half a step, then wait for end of file
//       r_mitten     send a step with an "r" in place of its second value
//       leer_r       send two empty lines and an "r", then a new trial
//       blank_r      send " r" instead of a step, then wait as usual
//       buendel      send -menge N steps (default 2000) without reading,
//                    wait -warte MS milliseconds, then read their N
//                    answers and go on as usual
//       flut         send -menge N steps while a second thread reads
//                    their N answers, then end
//       lange_zahl   send a line of -menge N digits, then wait for end
//                    of file
//       leerzeichen  send -menge N blanks, then wait for end of file
//       wert         send a step whose last value is the text -wert T,
//                    then wait as usual
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Optionen {
    unsigned long seed = 1;
    long schritte = -1;
    bool gegen = false;
    bool zeilen = false;
    std::string mitschrift;
    std::string fehler;
    long nach = 0;
    long warte = 200;
    long menge = 2000;
    std::string wert;
    std::string zeilenende;
};

struct Zustand {
    double x, v, theta, omega;
};

const double g = 9.8;
const double masse_wagen = 1.0;
const double masse_stab = 0.1;
const double halbe_laenge = 0.5;
const double kraft_max = 10.0;
const double tau = 0.02;
const double winkel_grenze = 12.0 * M_PI / 180.0;
const double weg_grenze = 2.4;

// A small generator of its own: the same start states on every system.
class Zufall {
public:
    explicit Zufall(unsigned long seed) : _z(seed * 2654435761ul + 1) {}
    double gleich(double grenze) {
        _z = _z * 6364136223846793005ull + 1442695040888963407ull;
        double u = (double)(_z >> 11) / 9007199254740992.0;
        return (2.0 * u - 1.0) * grenze;
    }

private:
    unsigned long long _z;
};

Zustand start(Zufall& zufall) {
    Zustand s;
    s.x = zufall.gleich(0.2);
    s.v = zufall.gleich(0.1);
    s.theta = zufall.gleich(0.05);
    s.omega = zufall.gleich(0.05);
    return s;
}

Zustand schritt(const Zustand& s, double kraft) {
    double m = masse_wagen + masse_stab;
    double c = std::cos(s.theta);
    double sn = std::sin(s.theta);
    double temp = (kraft + masse_stab * halbe_laenge * s.omega * s.omega * sn) / m;
    double alpha = (g * sn - c * temp) /
                   (halbe_laenge * (4.0 / 3.0 - masse_stab * c * c / m));
    double a = temp - masse_stab * halbe_laenge * alpha * c / m;
    Zustand n;
    n.x = s.x + tau * s.v;
    n.v = s.v + tau * a;
    n.theta = s.theta + tau * s.omega;
    n.omega = s.omega + tau * alpha;
    return n;
}

bool gefallen(const Zustand& s) {
    return std::fabs(s.theta) > winkel_grenze || std::fabs(s.x) > weg_grenze;
}

class Verbindung {
public:
    explicit Verbindung(const std::string& mitschrift) {
        if (!mitschrift.empty()) {
            _gesendet = std::fopen((mitschrift + ".gesendet").c_str(), "w");
            _empfangen = std::fopen((mitschrift + ".empfangen").c_str(), "w");
        }
    }
    ~Verbindung() {
        if (_gesendet) std::fclose(_gesendet);
        if (_empfangen) std::fclose(_empfangen);
    }

    // false when the workbench has gone.
    bool sende(const std::string& text) {
        size_t weg = 0;
        while (weg < text.size()) {
            ssize_t n = write(1, text.data() + weg, text.size() - weg);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            if (_gesendet) {
                std::fwrite(text.data() + weg, 1, (size_t)n, _gesendet);
                std::fflush(_gesendet);
            }
            weg += (size_t)n;
        }
        return true;
    }

    // One line without its line feed; false at end of file.
    bool lies_zeile(std::string& zeile) {
        for (;;) {
            size_t nl = _puffer.find('\n');
            if (nl != std::string::npos) {
                zeile.assign(_puffer, 0, nl);
                _puffer.erase(0, nl + 1);
                return true;
            }
            char buf[4096];
            ssize_t n = read(0, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            if (_empfangen) {
                std::fwrite(buf, 1, (size_t)n, _empfangen);
                std::fflush(_empfangen);
            }
            _puffer.append(buf, (size_t)n);
        }
    }

    void warte_auf_ende() {
        std::string zeile;
        while (lies_zeile(zeile)) {
        }
    }

    void schliessen() {
        close(0);
        close(1);
    }

private:
    std::string _puffer;
    FILE* _gesendet = nullptr;
    FILE* _empfangen = nullptr;
};

// Every line feed of text preceded by the chosen line end.
std::string mit_zeilenende(const std::string& text, const std::string& ende) {
    std::string t;
    for (char c : text) {
        if (c == '\n') t += ende;
        t += c;
    }
    return t;
}

std::string messzeile(const Zustand& s, const Optionen& o) {
    char buf[128];
    const char* f = o.zeilen ? "%.6g\n%.6g\n%.6g\n%.6g\n" : "%.6g %.6g %.6g %.6g\n";
    std::snprintf(buf, sizeof buf, f, s.x, s.v, s.theta, s.omega);
    return mit_zeilenende(buf, o.zeilenende);
}

// The same step with its last value replaced by text.
std::string mit_letztem_wert(const std::string& werte, const std::string& text) {
    size_t ende = werte.find_last_not_of(" \t\r\n") + 1;
    size_t anfang = werte.find_last_of(" \t\r\n", ende - 1) + 1;
    return werte.substr(0, anfang) + text + werte.substr(ende);
}

// Sends n times the character c, in pieces; false when the workbench has
// gone.
bool sende_zeichen(Verbindung& verbindung, long n, char c) {
    const std::string stueck(65536, c);
    for (long weg = 0; weg < n; weg += (long)stueck.size()) {
        if (!verbindung.sende(stueck.substr(0, (size_t)std::min<long>(n - weg, (long)stueck.size())))) {
            return false;
        }
    }
    return true;
}

bool lies_zahl(const char* text, long& wert) {
    char* ende;
    errno = 0;
    wert = std::strtol(text, &ende, 10);
    return errno == 0 && ende != text && *ende == '\0';
}

bool optionen(const std::vector<std::string>& args, Optionen& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hat_wert = i + 1 < args.size();
        long zahl = 0;
        if (a == "-gegen") {
            o.gegen = true;
        } else if (a == "-zeilen") {
            o.zeilen = true;
        } else if (a == "-mitschrift" && hat_wert) {
            o.mitschrift = args[++i];
        } else if (a == "-fehler" && hat_wert) {
            o.fehler = args[++i];
        } else if (a == "-wert" && hat_wert) {
            o.wert = args[++i];
        } else if (a == "-zeilenende" && hat_wert &&
                   (args[i + 1] == "crlf" || args[i + 1] == "blank" || args[i + 1] == "tab")) {
            const std::string& e = args[++i];
            o.zeilenende = e == "crlf" ? "\r" : e == "blank" ? " " : "\t";
        } else if ((a == "-seed" || a == "-schritte" || a == "-nach" ||
                    a == "-warte" || a == "-menge") &&
                   hat_wert && lies_zahl(args[i + 1].c_str(), zahl)) {
            ++i;
            if (a == "-seed") o.seed = (unsigned long)zahl;
            if (a == "-schritte") o.schritte = zahl;
            if (a == "-nach") o.nach = zahl;
            if (a == "-warte") o.warte = zahl;
            if (a == "-menge") o.menge = zahl;
        } else {
            std::fprintf(stderr, "wagenpendel: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

std::vector<std::string> woerter(const char* text) {
    std::vector<std::string> w;
    std::string wort;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!wort.empty()) w.push_back(wort);
            wort.clear();
        } else {
            wort += *p;
        }
    }
    if (!wort.empty()) w.push_back(wort);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* umgebung = std::getenv("WAGENPENDEL");
    if (args.empty() && umgebung != nullptr) {
        args = woerter(umgebung);
    }
    Optionen o;
    if (!optionen(args, o)) {
        return 2;
    }
    // A workbench that has gone shows as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);

    Verbindung verbindung(o.mitschrift);
    Zufall zufall(o.seed);
    Zustand s = start(zufall);
    std::string zeile;
    for (long n = 0; o.schritte < 0 || n < o.schritte; ++n) {
        if (gefallen(s)) {
            if (!verbindung.sende(mit_zeilenende("r\n", o.zeilenende))) return 0;
            s = start(zufall);
        }
        std::string werte = messzeile(s, o);
        if (!o.fehler.empty() && n >= o.nach) {
            size_t haelfte = werte.size() / 2;
            if (o.fehler == "stirbt") {
                return 0;
            } else if (o.fehler == "halb_stirbt") {
                verbindung.sende(werte.substr(0, haelfte));
                return 0;
            } else if (o.fehler == "schliesst") {
                verbindung.schliessen();
                usleep((useconds_t)(o.warte * 1000));
                return 0;
            } else if (o.fehler == "liest_nicht") {
                if (!verbindung.sende(werte)) return 0;
                s = schritt(s, 0.0);
                if (gefallen(s)) s = start(zufall);
                continue;
            } else if (o.fehler == "muell") {
                werte = "abc\n";
                o.fehler.clear();
            } else if (o.fehler == "stueckweise") {
                if (!verbindung.sende(werte.substr(0, haelfte))) return 0;
                usleep(5000);
                werte.erase(0, haelfte);
            } else if (o.fehler == "halb") {
                verbindung.sende(werte.substr(0, haelfte));
                verbindung.warte_auf_ende();
                return 0;
            } else if (o.fehler == "leer_r") {
                if (!verbindung.sende("\n\nr\n")) return 0;
                s = start(zufall);
                werte = messzeile(s, o);
                o.fehler.clear();
            } else if (o.fehler == "blank_r") {
                werte = " r\n";
                o.fehler.clear();
            } else if (o.fehler == "r_mitten") {
                size_t blank = werte.find(' ');
                size_t zweites = werte.find(' ', blank + 1);
                werte = werte.substr(0, blank) + " r" + werte.substr(zweites);
                o.fehler.clear();
            } else if (o.fehler == "wert") {
                werte = mit_letztem_wert(werte, o.wert);
                o.fehler.clear();
            } else if (o.fehler == "buendel" || o.fehler == "flut") {
                // Steps driven without force, since no answer is waited for.
                std::thread leser;
                if (o.fehler == "flut") {
                    leser = std::thread([&verbindung, &o] {
                        std::string antwort;
                        for (long k = 0; k < o.menge && verbindung.lies_zeile(antwort); ++k) {
                        }
                    });
                }
                for (long k = 0; k < o.menge; ++k) {
                    if (!verbindung.sende(messzeile(s, o))) break;
                    s = schritt(s, 0.0);
                    if (gefallen(s)) s = start(zufall);
                }
                if (o.fehler == "flut") {
                    leser.join();
                    return 0;
                }
                usleep((useconds_t)(o.warte * 1000));
                for (long k = 0; k < o.menge; ++k) {
                    if (!verbindung.lies_zeile(zeile)) return 0;
                }
                o.fehler.clear();
                continue;
            } else if (o.fehler == "lange_zahl" || o.fehler == "leerzeichen") {
                if (sende_zeichen(verbindung, o.menge, o.fehler == "lange_zahl" ? '1' : ' ') &&
                    verbindung.sende("\n")) {
                    verbindung.warte_auf_ende();
                }
                return 0;
            }
        }
        if (!verbindung.sende(werte)) return 0;
        if (!verbindung.lies_zeile(zeile)) return 0;
        double u = std::strtod(zeile.c_str(), nullptr);
        if (std::isnan(u)) u = 0.0;
        u = std::fmax(-1.0, std::fmin(1.0, u));
        s = schritt(s, (o.gegen ? -1.0 : 1.0) * kraft_max * u);
    }
    return 0;
}

#include "gui/datei_dialog.h"

#include "gui/vlmlook.h"
#include "model/datei.h"
#include "model/texte.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

declareFileChooserCallback(DateiArbeit)
implementFileChooserCallback(DateiArbeit)

namespace {

std::string als_std(const osString& s) {
    return s.string() ? std::string(s.string(), (size_t)s.length())
                      : std::string();
}

// How a save ended: written, the file could not be opened (texts 95, 96),
// or writing it failed (texts 99, 100).
enum Ausgang { Gespeichert, NichtOffen, Schreibfehler };

// The file a save writes: through a symbolic link, the file it names.
std::string ziel_pfad(const std::string& name) {
    char* echt = realpath(name.c_str(), nullptr);
    if (echt == nullptr) {
        return name;
    }
    std::string pfad(echt);
    free(echt);
    return pfad;
}

bool schreibe_alles(int fd, const std::string& text) {
    size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        ssize_t n = write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        geschrieben += (size_t)n;
    }
    return true;
}

// Grows a regular file from laenge_alt to laenge, its blocks reserved
// where the file system can; refused, the file keeps its old length.
bool wachse(int fd, off_t laenge_alt, off_t laenge) {
    int r = fallocate(fd, 0, laenge_alt, laenge - laenge_alt);
    if (r != 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) {
        r = ftruncate(fd, laenge);
    }
    if (r == 0) {
        return true;
    }
    // A reservation cut short may have grown the file.
    int zurueck = ftruncate(fd, laenge_alt);
    (void)zurueck;
    return false;
}

// A new file may take the place of ziel only where that changes nothing
// but the content: the directory may be written, and ziel is absent or a
// regular file of the user's own, writable, with no other name.
bool ersetzbar(const std::string& ziel, const std::string& verzeichnis) {
    if (faccessat(AT_FDCWD, verzeichnis.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }
    struct stat st;
    if (lstat(ziel.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == geteuid() &&
           faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes text into a new file beside ziel and renames it into ziel's place:
// a write that fails leaves the old file whole. The new file gets the old
// one's mode and group, or 0664 under the umask. False, with nothing left
// behind, when the new file could not be made as the old one was; the
// outcome goes to ausgang when the new file was made.
bool ersetze(const std::string& ziel, const std::string& verzeichnis,
             const std::string& text, Ausgang& ausgang) {
    // The name of the new file is cut so that it fits where ziel's fits.
    long name_max = pathconf(verzeichnis.c_str(), _PC_NAME_MAX);
    if (name_max <= 14) {
        name_max = NAME_MAX;
    }
    std::string stamm = ziel.substr(ziel.rfind('/') + 1);
    stamm.resize(std::min(stamm.size(), (size_t)name_max - 7));
    std::string muster = verzeichnis + "/" + stamm + ".XXXXXX";
    std::vector<char> temp(muster.begin(), muster.end());
    temp.push_back('\0');
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat alt;
    bool gleich;
    if (stat(ziel.c_str(), &alt) == 0) {
        gleich = fchmod(fd, alt.st_mode & 07777) == 0 && fchown(fd, (uid_t)-1, alt.st_gid) == 0;
    } else {
        mode_t maske = umask(0);
        umask(maske);
        gleich = fchmod(fd, 0664 & ~maske) == 0;
    }
    if (!gleich) {
        close(fd);
        unlink(temp.data());
        return false;
    }
    bool ok = schreibe_alles(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.data(), ziel.c_str()) != 0) {
        unlink(temp.data());
        ausgang = Schreibfehler;
        return true;
    }
    ausgang = Gespeichert;
    return true;
}

// Writes text over ziel itself, keeping its inode, owner, group, mode and
// other names. A regular file is first grown to the new length, so that a
// full disk or a size limit refuses before any old byte is overwritten.
// Whatever else may be opened for writing (a pipe with a reader, a
// device) gets the text as it is; a pipe nobody reads refuses at once.
Ausgang ueberschreibe(const std::string& ziel, const std::string& text) {
    int fd = open(ziel.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0664);
    if (fd < 0) {
        return NichtOffen;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && fcntl(fd, F_SETFL, 0) == 0;
    if (ok && S_ISREG(st.st_mode)) {
        const off_t laenge = (off_t)text.size();
        ok = (laenge <= st.st_size || wachse(fd, st.st_size, laenge)) &&
             schreibe_alles(fd, text) && ftruncate(fd, laenge) == 0;
    } else {
        ok = ok && schreibe_alles(fd, text);
    }
    ok = close(fd) == 0 && ok;
    return ok ? Gespeichert : Schreibfehler;
}

std::string verzeichnis_von(const std::string& ziel) {
    size_t strich = ziel.rfind('/');
    return strich == std::string::npos ? "." : strich == 0 ? "/" : ziel.substr(0, strich);
}

// Whether a save under name could open its file, asked without touching
// anything: a refused save reports what the open would have reported.
bool oeffenbar(const std::string& name) {
    std::string ziel = ziel_pfad(name);
    struct stat st;
    if (stat(ziel.c_str(), &st) == 0) {
        return !S_ISDIR(st.st_mode) && faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) == 0;
    }
    return faccessat(AT_FDCWD, verzeichnis_von(ziel).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Saves text, whole, under name: in a new file that takes the old one's
// place where that keeps all but the content, else over the old file.
Ausgang speichere(const std::string& name, const std::string& text) {
    std::string ziel = ziel_pfad(name);
    std::string verzeichnis = verzeichnis_von(ziel);
    Ausgang ausgang;
    if (ersetzbar(ziel, verzeichnis) && ersetze(ziel, verzeichnis, text, ausgang)) {
        return ausgang;
    }
    return ueberschreibe(ziel, text);
}

}  // namespace

DateiArbeit::DateiArbeit(ivWindow* fenster, VlmAusgabe* ausgabe)
    : _modus(LvSpeichern), _lv_extension(".lv"), _rg_extension(".rg"),
      _lv_filter("*.lv"), _rg_filter("*.rg"), _quell_vars(nullptr),
      _ziel_vars(nullptr), _quell_regeln(nullptr), _ziel_regeln(nullptr),
      _steuer_daten(1), _basis_fenster(fenster), _ausgabe_feld(ausgabe) {
    ivStyle* stil = ivWidgetKit::instance()->style();
    stil->attribute("*FileChooser*subcaption", Txt(88), 0);
    stil->attribute("*FileChooser*open", Txt(89), 0);
    stil->attribute("*FileChooser*cancel", Txt(90), 0);
    stil->attribute("*FileChooser*filter", "on", 0);
}

void DateiArbeit::speichern(unsigned steuer_var, const LingVarSatz* lv) {
    _steuer_daten = steuer_var;
    _quell_vars = lv;
    _ausfuehren(LvSpeichern);
}

void DateiArbeit::speichern(unsigned steuer_regeln, const RegelBasis* rb) {
    _steuer_daten = steuer_regeln;
    _quell_regeln = rb;
    _ausfuehren(RgSpeichern);
}

void DateiArbeit::laden(unsigned steuer_var, LingVarSatz* lv) {
    _steuer_daten = steuer_var;
    _ziel_vars = lv;
    _ausfuehren(LvLaden);
}

void DateiArbeit::laden(unsigned steuer_regeln, RegelBasis* rb) {
    _steuer_daten = steuer_regeln;
    _ziel_regeln = rb;
    _ausfuehren(RgLaden);
}

void DateiArbeit::_ausfuehren(Modus modus) {
    static const int titel[] = {91, 92, 93, 94};
    _modus = modus;
    ivStyle* stil = ivWidgetKit::instance()->style();
    osString gefunden;
    KopierString verzeichnis;
    if (stil->find_attribute("DataDirectory", gefunden)) {
        verzeichnis = gefunden;
    }
    unsigned variablen = modus == LvSpeichern || modus == LvLaden;
    stil->attribute(osString("*FileChooser*filterPattern"),
                    variablen ? _lv_filter : _rg_filter, 0);
    stil->attribute("*FileChooser*caption", Txt(titel[modus]), 0);
    ivFileChooser* chooser = ivDialogKit::instance()->file_chooser(
        verzeichnis, stil,
        new DateiArbeit_FileChooserCallback(this, &DateiArbeit::_callback));
    ivResource::ref(chooser);
    // The callback reads or writes the file inside this nested loop.
    chooser->post_for(_basis_fenster);
    ivResource::unref(chooser);
}

void DateiArbeit::_callback(ivFileChooser* fchooser, unsigned ok) {
    const osString* auswahl = fchooser->selected();
    if (!ok || auswahl == nullptr) {
        return;
    }
    unsigned variablen = _modus == LvSpeichern || _modus == LvLaden;
    KopierString name = _parse(*auswahl, variablen ? _lv_extension : _rg_extension);
    if (_modus == LvSpeichern || _modus == RgSpeichern) {
        _schreiben(name);
    } else {
        _lesen(name);
    }
}

// The whole text is made in memory first: a set the file cannot carry is
// refused before any file is touched.
void DateiArbeit::_schreiben(const KopierString& name) {
    std::ostringstream s;
    if (_modus == LvSpeichern) {
        s << _quell_vars;
    } else {
        s << _quell_regeln;
    }
    Ausgang ausgang;
    if (!s.fail()) {
        ausgang = speichere(als_std(name), s.str());
    } else {
        ausgang = oeffenbar(als_std(name)) ? Schreibfehler : NichtOffen;
    }
    if (ausgang == NichtOffen) {
        _ausgabe_feld->ausgeben(Fehler, Txt(95), name, Txt(96));
    } else if (ausgang == Schreibfehler) {
        _ausgabe_feld->ausgeben(Fehler, Txt(99), name, Txt(100));
    } else if (_modus == LvSpeichern) {
        _melde_erfolg(97, 181);
    } else {
        _melde_erfolg(101, 182);
    }
}

// Reads into a temporary, so that a file that fails part way loads nothing.
void DateiArbeit::_lesen(const KopierString& name) {
    std::ifstream s(name.string());
    if (!s.is_open()) {
        _ausgabe_feld->ausgeben(Fehler, Txt(95), name, Txt(96));
        return;
    }
    if (_modus == LvLaden) {
        LingVarSatz neu;
        s >> &neu;
        if (!s.fail()) {
            *_ziel_vars = neu;
        }
    } else {
        RegelBasis neu;
        s >> &neu;
        if (!s.fail()) {
            *_ziel_regeln = neu;
        }
    }
    if (s.fail()) {
        _ausgabe_feld->ausgeben(Fehler, Txt(99), name, Txt(100));
    } else if (_modus == LvLaden) {
        _melde_erfolg(98, 183);
    } else {
        _melde_erfolg(102, 184);
    }
}

void DateiArbeit::_melde_erfolg(int steuer_text, int fehler_text) {
    _ausgabe_feld->ausgeben(Meldung, Txt(_steuer_daten ? steuer_text : fehler_text));
}

KopierString DateiArbeit::_parse(osString auswahl, osString extension) {
    std::string name = als_std(auswahl);
    std::string ext = als_std(extension);
    if (ext.size() < name.size() &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        return KopierString(name.c_str());
    }
    return KopierString((name + ext).c_str());
}

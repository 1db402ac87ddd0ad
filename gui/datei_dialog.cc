#include "gui/datei_dialog.h"

#include "gui/vlmlook.h"
#include "model/datei.h"
#include "model/texte.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// The file a save replaces: through a symbolic link, the file it names.
std::string ziel_pfad(const std::string& name) {
    char* echt = realpath(name.c_str(), nullptr);
    if (echt == nullptr) {
        return name;
    }
    std::string pfad(echt);
    free(echt);
    return pfad;
}

// A new, empty file beside ziel with the mode the saved file is to have:
// an existing file's own, else 0664 under the umask. Its name goes into
// temp; false when ziel may not be written or nothing can be created there.
bool neben_datei(const std::string& ziel, std::string& temp) {
    struct stat st;
    mode_t modus;
    if (stat(ziel.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || access(ziel.c_str(), W_OK) != 0) {
            return false;
        }
        modus = st.st_mode & 07777;
    } else {
        mode_t maske = umask(0);
        umask(maske);
        modus = 0664 & ~maske;
    }
    std::string muster = ziel + ".XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    int fd = mkstemp(puffer.data());
    if (fd < 0) {
        return false;
    }
    temp = puffer.data();
    bool ok = fchmod(fd, modus) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(temp.c_str());
    }
    return ok;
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

// Writes into a new file beside the target and puts it in the target's
// place only once all of it is written: a save that fails leaves the old
// file as it was.
void DateiArbeit::_schreiben(const KopierString& name) {
    std::string ziel = ziel_pfad(als_std(name));
    std::string temp;
    if (!neben_datei(ziel, temp)) {
        _ausgabe_feld->ausgeben(Fehler, Txt(95), name, Txt(96));
        return;
    }
    std::ofstream s(temp.c_str(), std::ios::out | std::ios::trunc);
    if (_modus == LvSpeichern) {
        s << _quell_vars;
    } else {
        s << _quell_regeln;
    }
    // Buffered data reaches the file at the latest on close.
    s.close();
    if (s.fail() || rename(temp.c_str(), ziel.c_str()) != 0) {
        unlink(temp.c_str());
        _ausgabe_feld->ausgeben(Fehler, Txt(99), name, Txt(100));
        return;
    }
    if (_modus == LvSpeichern) {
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

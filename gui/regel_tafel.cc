#include "gui/regel_tafel.h"

#include "gui/vlmlook.h"
#include "model/texte.h"

#include <string>

declareActionCallback(RegelTafel)
implementActionCallback(RegelTafel)

namespace {

std::string als_std(const osString& s) {
    return s.string() ? std::string(s.string(), (size_t)s.length())
                      : std::string();
}

// The terms of one side joined by " AND ".
void terme(const Regel& regel, int ausdruck, std::string& zeile) {
    for (int i = 0; i < regel.groesse(ausdruck); ++i) {
        const Bedingung* b = regel.bedingung(ausdruck, i);
        if (i > 0) {
            zeile += Txt(42);
        }
        zeile += als_std(b->lingvar()) + " = " + als_std(b->fuzzyset());
    }
}

// "IF x = klein AND y = gross THEN u = null"; the line grows with the
// names, so long rules are shown whole.
std::string zeile(const Regel& regel) {
    std::string z = Txt(41);
    terme(regel, 0, z);
    z += Txt(43);
    terme(regel, 1, z);
    return z;
}

}  // namespace

RegelTafel::RegelTafel(const RegelBasis*, const LingVarSatz* lingvars) {
    int vars = lingvars != nullptr ? lingvars->anz_lingvars() : 0;
    int spalten = 10 * vars + (int)(std::string(Txt(41)).size() +
                                    std::string(Txt(42)).size() +
                                    std::string(Txt(43)).size());
    _regel_tafel = new VlmStrBrowser(
        spalten, 10, new RegelTafel_ActionCallback(this, &RegelTafel::_callback),
        nullptr);
    // Held here as well: the list lives as long as the browser, whether or
    // not its glyph was ever placed.
    ivResource::ref(_regel_tafel);
}

RegelTafel::~RegelTafel() {
    ivResource::unref(_regel_tafel);
}

void RegelTafel::zeig_regeln(const RegelBasis* regeln) {
    while (_regel_tafel->anzahl() > 0) {
        _regel_tafel->loeschen(0);
    }
    int n = regeln != nullptr ? regeln->anzahl_regeln() : 0;
    for (int i = 0; i < n; ++i) {
        _regel_tafel->zur_auswahl(zeile(*regeln->hol_regel(i)).c_str());
    }
    _regel_tafel->aktualisiere();
}

void RegelTafel::markiere(int nr) {
    if (nr != _regel_tafel->auswahl_nr()) {
        _regel_tafel->markieren(nr);
    }
}

int RegelTafel::markiert() {
    return _regel_tafel->auswahl_nr();
}

ivGlyph* RegelTafel::glyph() {
    return VlmKit::instance()->text_drauf(Txt(44), _regel_tafel, 1);
}

void RegelTafel::_callback() {
    int nr = markiert();
    markiere(nr);
    if (angebunden() != nullptr) {
        angebunden()->markiere(nr);
    }
}

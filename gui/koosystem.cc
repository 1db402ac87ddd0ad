/*
 * Gives the toolkit a plot glyph in two layers: KooKreuz keeps its canvas bounds, the number of
 * units on each axis and the unit index where the other axis crosses, and turns unit positions
 * into canvas coordinates. KooSystem sits on top and maps value ranges onto those units.
 * neue_skala picks a unit from the larger end of a range, widens the ends to multiples of it, then
 * passes the unit count and zero index down through skaliere. Axis lengths come from the
 * allocation, so conversions and drawing give the right positions only after allocate has run;
 * until then, and whenever an axis has no units, every point sits at the margin.
 */
#include "gui/koosystem.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/global.h"

// --------------------------------------------------------------- KooKreuz

KooKreuz::KooKreuz()
    : _anz_einh_abz(0), _anz_einh_ord(0), _laenge_abz(0), _laenge_ord(0),
      _x0(0), _y0(0), _laenge_pfeil(12), _links(0), _rechts(0), _oben(0),
      _unten(0), _rand_x(6), _strich(3), _canvas(nullptr), _max_str(5),
      _kit(ivWidgetKit::instance()) {
    // Each label character is advanced by the width of the font's bounding box rather than by its
    // own glyph width. _rand_y leaves room for half an arrow head plus one line of text under the
    // abscissa.
    ivFontBoundingBox box;
    _kit->font()->font_bbox(box);
    _chr_b = box.left_bearing() + box.right_bearing();
    _chr_h = box.ascent() + box.descent();
    _rand_y = _laenge_pfeil / 2 + _chr_h;
}

// The natural size is 600 by 200, and the glyph may stretch more vertically (700) than
// horizontally (300).
void KooKreuz::request(ivRequisition& req) const {
    ivRequirement& rx = req.x_requirement();
    rx.natural(600);
    rx.stretch(300);
    rx.shrink(550);
    rx.alignment(0);
    ivRequirement& ry = req.y_requirement();
    ry.natural(200);
    ry.stretch(700);
    ry.shrink(150);
    ry.alignment(0);
}

void KooKreuz::allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e) {
    _canvas = c;
    _links = a.left();
    _rechts = a.right();
    _unten = a.bottom();
    _oben = a.top();
    _init();
    e.set(c, a);
}

void KooKreuz::_init() {
    // Each axis runs from the margin to the allocation's edge, less one arrow length so the arrow
    // head stays inside. An axis with no units gets length zero, which collapses every unit onto
    // the margin.
    _laenge_abz = _anz_einh_abz == 0 ? 0 : _rechts - _links - _rand_x - _laenge_pfeil;
    _laenge_ord = _anz_einh_ord == 0 ? 0 : _oben - _unten - _rand_y - _laenge_pfeil;
}

// Unit einheit lies einheit/_anz_einh_abz of the way along the axis. For example, a 400-long axis
// of 16 units puts unit 6 150 past the margin.
float KooKreuz::_x_koo(float einheit) const {
    float x = _links + _rand_x;
    if (_anz_einh_abz > 0) {
        x += einheit * _laenge_abz / _anz_einh_abz;
    }
    return x;
}

float KooKreuz::_y_koo(float einheit) const {
    float y = _unten + _rand_y;
    if (_anz_einh_ord > 0) {
        y += einheit * _laenge_ord / _anz_einh_ord;
    }
    return y;
}

namespace {

// Canvas coordinate to units on an axis of the given length, clamped to
// the axis; an axis of no length has only unit 0.
float einheiten(float abstand, float laenge, float anzahl) {
    // Points before the origin, or on a degenerate axis, read as unit 0; points past the end read
    // as the last unit.
    if (laenge <= 0 || anzahl <= 0 || abstand <= 0) {
        return 0;
    }
    if (abstand >= laenge) {
        return anzahl;
    }
    return abstand * anzahl / laenge;
}

}  // namespace

float KooKreuz::x_einh(float x) const {
    return einheiten(x - _x_koo(0), _laenge_abz, _anz_einh_abz);
}

float KooKreuz::y_einh(float y) const {
    return einheiten(y - _y_koo(0), _laenge_ord, _anz_einh_ord);
}

void KooKreuz::skaliere(unsigned dim, int anzahl_einheiten, int null_pos) {
    if (dim == 0) {
        _anz_einh_abz = (float)anzahl_einheiten;
        _x0 = (float)null_pos;
        // The left margin must hold the ordinate's labels. With the ordinate at unit 0, a full
        // label of _max_str characters sits left of the axis. Otherwise half a label is reserved,
        // and never less than half an arrow. For example, a character width of 8 gives 40 or 20.
        float halber_pfeil = _laenge_pfeil / 2;
        float label = null_pos == 0 ? _max_str * _chr_b : _max_str * _chr_b / 2;
        _rand_x = label > halber_pfeil ? label : halber_pfeil;
    } else {
        _anz_einh_ord = (float)anzahl_einheiten;
        _y0 = (float)null_pos;
    }
    _init();
}

// Fills the quadrilateral tip, back corner, notch, back corner; with the notch inside, the head
// has a swallowtail shape.
void KooKreuz::_pfeil(float x1, float y1, float x2, float y2, float x3,
                      float y3, float x4, float y4) const {
    _canvas->new_path();
    _canvas->move_to(x1, y1);
    _canvas->line_to(x2, y2);
    _canvas->line_to(x3, y3);
    _canvas->line_to(x4, y4);
    _canvas->close_path();
    _canvas->fill(_kit->foreground());
}

void KooKreuz::draw(ivCanvas* c, const ivAllocation&) const {
    if (_canvas == nullptr || c != _canvas) {
        return;
    }
    const ivColor* farbe = _kit->foreground();
    // The abscissa is drawn at the ordinate's zero index _y0 and the ordinate at _x0, so the axes
    // cross at value 0 when the range holds it.
    float b = _y_koo(_y0);
    float x = _x_koo(_x0);
    float halb = _laenge_pfeil / 2;

    c->new_path();
    c->move_to(_x_koo(0), b);
    c->line_to(_rechts, b);
    c->stroke(farbe, nullptr);
    _pfeil(_rechts, b, _rechts - _laenge_pfeil, b + halb, _rechts - halb, b,
           _rechts - _laenge_pfeil, b - halb);
    if (_anz_einh_abz > 0) {
        // Ticks go at every whole unit from 0 to the unit count inclusive, hanging _strich below
        // the axis; the ordinate's ticks point left.
        for (int i = 0; i <= _anz_einh_abz; ++i) {
            c->new_path();
            c->move_to(_x_koo(i), b - _strich);
            c->line_to(_x_koo(i), b);
            c->stroke(farbe, nullptr);
        }
    }

    c->new_path();
    c->move_to(x, _y_koo(0));
    c->line_to(x, _oben);
    c->stroke(farbe, nullptr);
    _pfeil(x, _oben, x + halb, _oben - _laenge_pfeil, x, _oben - halb,
           x - halb, _oben - _laenge_pfeil);
    if (_anz_einh_ord > 0) {
        for (int i = 0; i <= _anz_einh_ord; ++i) {
            c->new_path();
            c->move_to(x - _strich, _y_koo(i));
            c->line_to(x, _y_koo(i));
            c->stroke(farbe, nullptr);
        }
    }
}

void KooKreuz::beschriften(unsigned dim, float einheit, const char* str,
                           int max) const {
    // Caller text is limited to _max_str characters here; KooSystem's end labels call _schreiben
    // directly and are not cut.
    _schreiben(dim, einheit, str, max < _max_str ? max : _max_str);
}

void KooKreuz::_schreiben(unsigned dim, float einheit, const char* str,
                          int n) const {
    if (_canvas == nullptr) {
        return;
    }
    int laenge = (int)strlen(str);
    if (n > laenge) {
        n = laenge;
    }
    float x, y;
    if (dim == 0) {
        // Abscissa labels are centred under their tick and placed one text line plus one tick
        // length below the axis.
        x = _x_koo(einheit) - n * _chr_b / 2;
        y = _y_koo(_y0) - _chr_h - _strich;
    } else {
        // Ordinate labels end one tick length left of the axis and are centred vertically on their
        // tick.
        x = _x_koo(_x0) - n * _chr_b - _strich;
        y = _y_koo(einheit) - _chr_h / 2;
    }
    const ivFont* f = _kit->font();
    const ivColor* farbe = _kit->foreground();
    for (int i = 0; i < n; ++i) {
        _canvas->character(f, (unsigned char)str[i], _chr_b, farbe,
                           x + i * _chr_b, y);
    }
}

void KooKreuz::_markierung(float x, float y) const {
    if (_canvas == nullptr) {
        return;
    }
    // The mark is a filled curved shape kept within r = 5 of the point on each axis.
    const float r = 5;
    _canvas->new_path();
    _canvas->move_to(x - r, y);
    _canvas->curve_to(x + r, y, x - r, y - r, x + r, y - r);
    _canvas->curve_to(x - r, y, x + r, y + r, x - r, y + r);
    _canvas->close_path();
    _canvas->fill(_kit->foreground());
}

void KooKreuz::linie(float x1, float y1, float x2, float y2) const {
    if (_canvas == nullptr) {
        return;
    }
    _canvas->new_path();
    _canvas->move_to(_x_koo(x1), _y_koo(y1));
    _canvas->line_to(_x_koo(x2), _y_koo(y2));
    _canvas->stroke(_kit->foreground(), nullptr);
}

void KooKreuz::zeig_linie(float x1, float y1, float x2, float y2) const {
    _markierung(_x_koo(x1), _y_koo(y1));
    _markierung(_x_koo(x2), _y_koo(y2));
}

void KooKreuz::aktualisiere() {
    if (_canvas != nullptr) {
        // Damages the whole allocation, so the next redraw repaints axes and contents.
        _canvas->damage(_links, _unten, _rechts, _oben);
    }
}

// -------------------------------------------------------------- KooSystem

KooSystem::KooSystem(float von_x, float bis_x, float von_y, float bis_y)
    : _einheit_x(0), _einheit_y(0), _min_wert_x(0), _max_wert_x(0),
      _min_wert_y(0), _max_wert_y(0), _min_anz_einh(4) {
    // The x scale is set before the y scale, and each calls skaliere; the x margin depends on the
    // x zero index.
    neue_skala(0, von_x, bis_x);
    neue_skala(1, von_y, bis_y);
}

namespace {

// Halves away from zero, in double so that no quotient overflows an int.
double runde(double x) {
    return x > 0 ? std::floor(x + 0.5) : -std::floor(0.5 - x);
}

}  // namespace

float KooSystem::_such_einheit(float bereich) const {
    double b = std::fabs((double)bereich);
    if (b == 0) {
        return 0;
    }
    double e = 1;
    // Ranges above 1 step the unit up by tens until at most 11 units remain. For example, 37 goes
    // from 1 to 10, giving 3.7 units. Smaller ranges step down until more than 8 remain: 0.3
    // reaches 0.01.
    if (b > 1) {
        while (runde(b / e) > 11) {
            e *= 10;
        }
    } else {
        while (runde(b / e) <= 8) {
            e /= 10;
        }
    }
    // Halving until at least _min_anz_einh (4) units fit turns 10 into 5 or 2.5, so 37 ends with
    // unit 5 (7.4 units).
    while (b / e < _min_anz_einh) {
        e /= 2;
    }
    float einheit = (float)e;
    // A range so tiny that its unit is no normal float: one unit spans it.
    if (einheit < FLT_MIN) {
        einheit = (float)b;
    }
    return einheit;
}

unsigned KooSystem::_darstellbar(float wert, float einheit, float& rund) const {
    rund = wert;
    if (wert == 0) {
        return 1;
    }
    double w = std::fabs((double)wert);
    double u = std::fabs((double)einheit);
    if (u == 0) {
        return 0;
    }
    // A value counts as a multiple when it lies within 2% of one. i climbs to the first multiple
    // not more than the tolerance below w. For example, 37 with unit 5 stops at 40, which is 3
    // away against a tolerance of 0.74, so the result is 0. A value of 40 gives 1 with rund 40.
    double toleranz = w / 50;
    // The loop below ends after about w / u steps, which the unit's choice
    // keeps small; the bound only guards against a unit out of proportion.
    double i = 0;
    double grenze = std::ceil(w / u) + 1;
    while (w - i * u > toleranz && i < grenze) {
        ++i;
    }
    double r = wert > 0 ? i * (double)einheit : -i * (double)einheit;
    if (std::fabs(r) > FLT_MAX) {
        return 0;
    }
    rund = (float)r;
    return w - i * u > -toleranz ? 1 : 0;
}

unsigned KooSystem::_runden(unsigned dim, float wert, int& erg) const {
    erg = 0;
    float min = dim == 0 ? _min_wert_x : _min_wert_y;
    float max = dim == 0 ? _max_wert_x : _max_wert_y;
    float e = dim == 0 ? _einheit_x : _einheit_y;
    if (wert > max || wert < min) {
        return 0;
    }
    if (e <= 0) {
        return 1;
    }
    double grenze = std::ceil(((double)max - min) / e) + 1;
    // erg becomes the nearest unit index above min, with halves rounding down. For example, min
    // -40 with unit 5 and value 0 gives 8.
    while (wert - e / 2 > min + erg * e && erg < grenze) {
        ++erg;
    }
    return 1;
}

float KooSystem::_einheit(unsigned dim, float w) const {
    float e = dim == 0 ? _einheit_x : _einheit_y;
    float min = dim == 0 ? _min_wert_x : _min_wert_y;
    return e > 0 ? (w - min) / e : 0;
}

void KooSystem::_skaliere(unsigned dim, float von, float bis, int& null_pos) {
    float b = std::fabs(von) > std::fabs(bis) ? std::fabs(von) : std::fabs(bis);
    float e = _such_einheit(b);
    float min, max;
    if (!_darstellbar(von, e, min)) {
        // An end that is off the grid moves outward. A low end takes one unit below its truncated
        // multiple: -37 with unit 5 gives -40, and 12 gives 5. A high end takes one above: 37
        // gives 40.
        double m = (std::trunc((double)von / e) - 1) * e;
        min = std::fabs(m) > FLT_MAX ? von : (float)m;
    }
    if (!_darstellbar(bis, e, max)) {
        double m = (std::trunc((double)bis / e) + 1) * e;
        max = std::fabs(m) > FLT_MAX ? bis : (float)m;
    }
    if (dim == 0) {
        _einheit_x = e;
        _min_wert_x = min;
        _max_wert_x = max;
    } else {
        _einheit_y = e;
        _min_wert_y = min;
        _max_wert_y = max;
    }
    // When 0 lies outside the range, the other axis is drawn at unit 0, the low end.
    if (!_runden(dim, 0, null_pos)) {
        null_pos = 0;
    }
}

void KooSystem::neue_skala(unsigned dim, float von, float bis) {
    // No usable scale comes from a range that is not finite: keep the old.
    if (!std::isfinite(von) || !std::isfinite(bis)) {
        return;
    }
    if (von > bis) {
        float t = von;
        von = bis;
        bis = t;
    }
    int null_pos = 0;
    _skaliere(dim, von, bis, null_pos);
    int anzahl = 0;
    // The unit count is the index of the high end. For example, -37..37 gives unit 5, range
    // -40..40, zero index 8 and 16 units.
    _runden(dim, dim == 0 ? _max_wert_x : _max_wert_y, anzahl);
    skaliere(dim, anzahl, null_pos);
}

namespace {

// Whether text reads back as wert to float precision.
bool trifft(const std::string& text, float wert) {
    double v = strtod(text.c_str(), nullptr);
    // The relative tolerance means a value of 0 is matched only by a text reading exactly 0.
    return std::fabs(v - (double)wert) <= 1e-6 * std::fabs((double)wert);
}

// The same with a whole mantissa ("1.5e5" becomes "15e4").
std::string ganze_mantisse(const std::string& s) {
    size_t e = s.find('e');
    size_t punkt = s.find('.');
    if (e == std::string::npos || punkt == std::string::npos) {
        return s;
    }
    std::string bruch = s.substr(punkt + 1, e - punkt - 1);
    // The exponent drops by one for each fraction digit moved into the mantissa. For example,
    // 1.25e-3 becomes 125e-5, and no exponent is written when it reaches 0.
    int exponent = atoi(s.c_str() + e + 1) - (int)bruch.size();
    std::string mantisse = s.substr(0, punkt) + bruch;
    return exponent == 0 ? mantisse : mantisse + "e" + std::to_string(exponent);
}

// "%.*f" without a leading zero ("-0.025" becomes "-.025").
std::string ohne_null(float wert) {
    for (int stellen = 0; stellen <= 9; ++stellen) {
        char puffer[64];
        snprintf(puffer, sizeof puffer, "%.*f", stellen, (double)wert);
        std::string s(puffer);
        if (trifft(s, wert)) {
            // The loop takes the fewest decimals that read back. For example, 0.025 needs three,
            // giving "0.025" and then ".025". The result is empty when nine decimals are not
            // enough.
            size_t null = s.find("0.");
            if (null == 0 || (null == 1 && s[0] == '-')) {
                s.erase(null, 1);
            }
            return s;
        }
    }
    return std::string();
}

}  // namespace

void KooSystem::end_text(float wert, char* str, int groesse) {
    if (groesse <= 0) {
        return;
    }
    const size_t max_str = 5;
    char puffer[hol_str_groesse];
    hol_str(wert, puffer);
    std::string fest(puffer);
    std::string wahl = fest;
    if (!trifft(fest, wert) || fest.size() > max_str) {
        // The shortest mantissa that still gives the value.
        std::string exp;
        for (int stellen = 0; stellen <= 9; ++stellen) {
            exp = exponent_str(wert, stellen);
            if (trifft(exp, wert)) {
                break;
            }
        }
        // In order of preference; when none fits five characters, the
        // shortest exact text is drawn whole rather than cut.
        std::string kandidaten[] = {exp, ohne_null(wert), ganze_mantisse(exp)};
        // The fallback is the fixed text when it is exact; a candidate then replaces it only if it
        // is exact and shorter. The first exact candidate of at most five characters wins
        // outright.
        wahl = trifft(fest, wert) ? fest : exp;
        for (const std::string& k : kandidaten) {
            if (k.empty() || !trifft(k, wert)) {
                continue;
            }
            if (k.size() <= max_str) {
                wahl = k;
                break;
            }
            if (k.size() < wahl.size()) {
                wahl = k;
            }
        }
    }
    // The chosen text is cut only by the caller's buffer size groesse.
    snprintf(str, (size_t)groesse, "%s", wahl.c_str());
}

void KooSystem::_beschriften(unsigned dim) const {
    float werte[2] = {min_wert(dim), max_wert(dim)};
    for (float w : werte) {
        int pos;
        // Only the two ends of each axis are labelled, at their unit index. Ends at 0 are skipped.
        if (w == 0 || !_runden(dim, w, pos)) {
            continue;
        }
        char text[hol_str_groesse];
        end_text(w, text, (int)sizeof text);
        _schreiben(dim, (float)pos, text, (int)strlen(text));
    }
}

void KooSystem::draw(ivCanvas* c, const ivAllocation& a) const {
    KooKreuz::draw(c, a);
    _beschriften(0);
    _beschriften(1);
}

unsigned KooSystem::drin(float x, float y) const {
    float tx = std::fabs(x) / 100;
    float ty = std::fabs(y) / 100;
    // The bounds are widened by 1% of the coordinate's magnitude, to admit values that the rounded
    // ends placed just outside; a coordinate of 0 gets no slack.
    return x >= _min_wert_x - tx && x <= _max_wert_x + tx &&
                   y >= _min_wert_y - ty && y <= _max_wert_y + ty
               ? 1
               : 0;
}

void KooSystem::linie(float x1, float y1, float x2, float y2) const {
    if (drin(x1, y1) && drin(x2, y2)) {
        // A line is drawn only when both ends pass drin. Values become units as (w - min) / unit,
        // so with min -40 and unit 5 a value of 10 lies at unit 10.
        KooKreuz::linie(_einheit(0, x1), _einheit(1, y1), _einheit(0, x2),
                        _einheit(1, y2));
    }
}

void KooSystem::zeig_linie(float x1, float y1, float x2, float y2) const {
    if (drin(x1, y1) && drin(x2, y2)) {
        KooKreuz::zeig_linie(_einheit(0, x1), _einheit(1, y1), _einheit(0, x2),
                             _einheit(1, y2));
    }
}

float KooSystem::xkoo2wert(float x) const {
    // Inverse of the unit mapping, clamped by x_einh. For example, 150 past the origin on a
    // 400-long, 16-unit axis gives 6 units, and 6 × 5 - 40 = -10.
    return x_einh(x) * _einheit_x + _min_wert_x;
}

float KooSystem::ykoo2wert(float y) const {
    return y_einh(y) * _einheit_y + _min_wert_y;
}

float KooSystem::einheit(unsigned dim) const {
    return dim == 0 ? _einheit_x : _einheit_y;
}

float KooSystem::min_wert(unsigned dim) const {
    return dim == 0 ? _min_wert_x : _min_wert_y;
}

float KooSystem::max_wert(unsigned dim) const {
    return dim == 0 ? _max_wert_x : _max_wert_y;
}

float KooSystem::anz_einheiten(unsigned dim) const {
    return dim == 0 ? _anz_einh_abz : _anz_einh_ord;
}

float KooSystem::null_pos(unsigned dim) const {
    return dim == 0 ? _x0 : _y0;
}

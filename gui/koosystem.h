// The small line plots: an axis cross drawn in units, and a coordinate
// system that maps value ranges onto a grid of 1, 2.5 or 5 times a power
// of ten.
#ifndef vlm_koosystem_h
#define vlm_koosystem_h

#include "gui/toolkit_gui.h"

// Axes with arrow heads, ticks at whole units, labels and markers; all
// positions in units.
class KooKreuz : public ivGlyph {
public:
    KooKreuz();

    virtual void request(ivRequisition& req) const;
    virtual void allocate(ivCanvas* c, const ivAllocation& a, ivExtension& e);
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;

    float x_einh(float x) const;
    float y_einh(float y) const;
    void skaliere(unsigned dim, int anzahl_einheiten, int null_pos);
    void beschriften(unsigned dim, float einheit, const char* str, int max) const;
    void linie(float x1, float y1, float x2, float y2) const;
    void zeig_linie(float x1, float y1, float x2, float y2) const;
    void aktualisiere();

protected:
    friend struct KooPruefer;  // the tests find the plot on screen

    // Draws the first n characters of str as a label at unit einheit.
    void _schreiben(unsigned dim, float einheit, const char* str, int n) const;

    float _anz_einh_abz;
    float _anz_einh_ord;
    float _laenge_abz;
    float _laenge_ord;
    float _x0;
    float _y0;
    float _laenge_pfeil;
    float _links, _rechts, _oben, _unten;
    float _rand_x;
    float _rand_y;
    float _strich;
    float _chr_b;
    float _chr_h;
    ivCanvas* _canvas;
    int _max_str;
    ivWidgetKit* _kit;

private:
    void _init();
    void _markierung(float x, float y) const;
    float _x_koo(float einheit) const;
    float _y_koo(float einheit) const;
    void _pfeil(float x1, float y1, float x2, float y2, float x3, float y3,
                float x4, float y4) const;
};

// An axis cross over two value ranges.
class KooSystem : public KooKreuz {
public:
    KooSystem(float von_x, float bis_x, float von_y, float bis_y);

    void neue_skala(unsigned dim, float von, float bis);
    virtual void draw(ivCanvas* c, const ivAllocation& a) const;
    void linie(float x1, float y1, float x2, float y2) const;
    void zeig_linie(float x1, float y1, float x2, float y2) const;
    unsigned drin(float x, float y) const;
    float xkoo2wert(float x) const;
    float ykoo2wert(float y) const;

    // The scale of one axis, as neue_skala chose it.
    float einheit(unsigned dim) const;
    float min_wert(unsigned dim) const;
    float max_wert(unsigned dim) const;
    float anz_einheiten(unsigned dim) const;
    float null_pos(unsigned dim) const;

    // The text of an end label: the value itself in at most five
    // characters where it can be written so, never a cut-off number.
    static void end_text(float wert, char* str, int groesse);

private:
    void _skaliere(unsigned dim, float von, float bis, int& null_pos);
    float _such_einheit(float bereich) const;
    float _einheit(unsigned dim, float w) const;
    unsigned _runden(unsigned dim, float wert, int& erg) const;
    unsigned _darstellbar(float wert, float einheit, float& rund) const;
    void _beschriften(unsigned dim) const;

    float _einheit_x, _einheit_y;
    float _min_wert_x, _max_wert_x;
    float _min_wert_y, _max_wert_y;
    int _min_anz_einh;
};

#endif

// Small helpers shared by every subsystem: a string that copies safely, the
// string list, the message-sink interface, the random source of rule
// learning and the number format of the plot labels.
#ifndef vlm_global_h
#define vlm_global_h

#include "model/toolkit.h"

#include <string>

// The toolkit's copied string has no copy assignment of its own: assigning
// one to another shares the buffer and frees it twice. This one copies.
class KopierString : public osCopyString {
public:
    KopierString();
    KopierString(const char* s);
    KopierString(const osString& s);
    KopierString(const KopierString& s);
    KopierString& operator=(const KopierString& s);
    KopierString& operator=(const osString& s);
    KopierString& operator=(const char* s);
};

declareList(StringList, KopierString)

// Deletes every element of a toolkit pointer list that owns its elements,
// then empties the list.
template <class Liste>
void loesche_alle(Liste& liste) {
    for (long i = 0; i < liste.count(); ++i) {
        delete liste.item(i);
    }
    liste.remove_all();
}

// The kind of a message.
enum AusgabeTyp { Fehler = 0, Warnung = 1, Meldung = 2, Info = 3 };

// Where the knowledge base and the application link report to the user.
// The strings of one message are shown joined in the order given.
class Ausgabe {
public:
    Ausgabe() {}
    virtual void ausgeben(AusgabeTyp typ, osString str1) = 0;
    virtual void ausgeben(AusgabeTyp typ, osString str1, osString str2) = 0;
    virtual void ausgeben(AusgabeTyp typ, osString str1, osString str2,
                          osString str3) = 0;
};

// A pseudo-random number of hundredths in -0.99..0.99 from the C library's
// unseeded generator; every call draws two values.
float rnd();

// A buffer of this size holds every float that hol_str formats, even the
// largest; hol_str never writes more.
const int hol_str_groesse = 48;

// Writes zahl as "%.3f" less trailing zeros (and a trailing point) into str,
// a buffer of hol_str_groesse characters; laenge receives the length.
void hol_str(float zahl, char* str, int& laenge);
void hol_str(float zahl, char* str);

// zahl as "%.*e" with stellen places, written short: no '+', no leading
// zeros in the exponent, no trailing zeros in the mantissa ("1.500000e+05"
// becomes "1.5e5", "1e+00" becomes "1").
std::string exponent_str(float zahl, int stellen);

#endif

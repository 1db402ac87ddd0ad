/*
 * Holds the copying string type, whose assignments skip copying a string onto itself, the string
 * list built on it, a random fraction, and two ways to turn a float into short text with its
 * trailing zeros cut.
 */
#include "model/global.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

KopierString::KopierString() : osCopyString() {}
KopierString::KopierString(const char* s) : osCopyString(s) {}
KopierString::KopierString(const osString& s) : osCopyString(s) {}
KopierString::KopierString(const KopierString& s)
    : osCopyString((const osString&)s) {}

KopierString& KopierString::operator=(const KopierString& s) {
    if (this != &s) {
        osCopyString::operator=((const osString&)s);
    }
    return *this;
}

KopierString& KopierString::operator=(const osString& s) {
    // The argument may view this string's own buffer: copy it first.
    if (s.string() != string()) {
        osCopyString::operator=(s);
    }
    return *this;
}

KopierString& KopierString::operator=(const char* s) {
    if (s != string()) {
        osCopyString::operator=(s);
    }
    return *this;
}

implementList(StringList, KopierString)

float rnd() {
    // The sign of a picks the sign of b, and the last two digits of the result become a fraction
    // from -0.99 to 0.99; for example, b=12345 with a>0 gives 0.45.
    long a = random();
    long b = random();
    float w = (float)(a > 0 ? b : -b);
    // The float may have rounded up to 2^31, which no int holds.
    long long i = (long long)w;
    return (float)(i % 100) / 100.0f;
}

void hol_str(float zahl, char* str, int& laenge) {
    snprintf(str, hol_str_groesse, "%.3f", (double)zahl);
    int n = (int)strlen(str);
    // Cuts trailing zeros and then a bare point: 2.5 prints as "2.500" and becomes "2.5", and 3
    // becomes "3".
    while (n > 1 && str[n - 1] == '0') {
        --n;
    }
    if (n > 1 && str[n - 1] == '.') {
        --n;
    }
    str[n] = '\0';
    laenge = n;
}

void hol_str(float zahl, char* str) {
    int laenge;
    hol_str(zahl, str, laenge);
}

std::string exponent_str(float zahl, int stellen) {
    char puffer[64];
    snprintf(puffer, sizeof puffer, "%.*e", stellen, (double)zahl);
    std::string s(puffer);
    size_t e = s.find('e');
    std::string mantisse = s.substr(0, e);
    // For example, 1500 with three digits prints as "1.500e+03" and becomes "1.5e3"; an exponent
    // of 0 drops the suffix.
    int exponent = atoi(s.c_str() + e + 1);
    if (mantisse.find('.') != std::string::npos) {
        mantisse.erase(mantisse.find_last_not_of('0') + 1);
        if (mantisse.back() == '.') {
            mantisse.pop_back();
        }
    }
    return exponent == 0 ? mantisse : mantisse + "e" + std::to_string(exponent);
}

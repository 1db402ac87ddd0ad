// The text formats of variable-set (".lv") and rule-base (".rg") files.
// Success or failure is the stream's state: a reader has failed when the
// stream's fail state is set; a writer sets it, before writing anything
// of its element, for a name or number that could not be read back.
#ifndef vlm_datei_h
#define vlm_datei_h

#include "model/lingvar.h"
#include "model/regel.h"

#include <fstream>
#include <istream>
#include <ostream>

// The longest name a file can carry.
const int max_name_laenge = 29;

// Whether a file can carry the name, so that the reader gives it back
// unchanged: not empty, at most max_name_laenge characters, no line end or
// NUL inside, no white space at its start. The writers refuse any other.
unsigned name_lesbar(osString name);

// The writers take any output stream: a save makes its whole text in memory
// before it touches a file.
std::ostream& operator<<(std::ostream& s, const LingVarSatz* lvs);
std::ostream& operator<<(std::ostream& s, const RegelBasis* rb);
std::ostream& operator<<(std::ostream& s, LingVar* lv);
std::ostream& operator<<(std::ostream& s, FuzzySet* fs);
std::ostream& operator<<(std::ostream& s, FsIntervall* iv);
std::ostream& operator<<(std::ostream& s, Regel* regel);

std::istream& operator>>(std::istream& s, LingVarSatz* lvs);
std::istream& operator>>(std::istream& s, RegelBasis* rb);
std::istream& operator>>(std::istream& s, LingVar* lv);
std::istream& operator>>(std::istream& s, FuzzySet* fs);
std::istream& operator>>(std::istream& s, FsIntervall* iv);
std::istream& operator>>(std::istream& s, Regel* regel);

// Skips white space and leaves the stream at the next other character.
std::istream& del_trenn(std::istream& s);

#endif

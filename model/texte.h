// The user texts, German and English, fetched by number.
#ifndef vlm_texte_h
#define vlm_texte_h

const int anz_texte = 233;

extern const char* const deutsch[anz_texte];
extern const char* const english[anz_texte];

// The current table; German from program load on.
extern const char* const* text_array;

// Text number nr (0..232) of the current table.
inline const char* Txt(int nr) { return text_array[nr]; }

void init_texte_deutsch();
void init_texte_englisch();

// Texts the two tables lack: de or en, in the language of the current table.
const char* eigener_text(const char* de, const char* en);
// A name that a variable-set or rule-base file cannot hold.
const char* txt_name_unspeicherbar();

#endif

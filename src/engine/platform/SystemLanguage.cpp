/*
 * Maps a locale name to a language by cutting it down to its lower-case language code and looking
 * that up in a fixed table. Region, encoding and variant play no part, and a code not in the table
 * gives Unknown.
 */
#include "engine/platform/SystemLanguage.h"

#include <string>

namespace Engine {

namespace {

// The view points at a string literal, which lives as long as the program, so the table needs no
// allocation.
struct CodeLanguage {
    std::string_view code;
    SystemLanguage language;
};

// Codes must be in lower case, as the lookup lowers only its input. Several may share a language:
// "iw" and "in" are former codes for "he" and "id", and "nb", "nn" and "no" all give Norwegian.
constexpr CodeLanguage codes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque}, {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// Handles ASCII only and, unlike tolower, does not depend on the C locale in force.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        // Any of these ends the language code: "nl_BE" gives "nl", "pt-BR" gives "pt" and
        // "sr@latin" gives "sr". "C.UTF-8" gives "c", which the table lacks.
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code.push_back(Lower(c));
    }
    for (const CodeLanguage& entry : codes) {
        // The whole code has to match, so the three-letter "eng" is not taken for "en".
        if (entry.code == code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace Engine

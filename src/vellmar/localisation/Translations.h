#pragma once

#include "vellmar/state/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace Vellmar {

// Interface texts by key: line i of a language's file translates line i of the keys file.
class Translations {
public:
    Translations() = delete;

    static inline std::vector<std::string> valuesTxt;
    static inline std::vector<std::string> keysTxt;
    // The loaded texts; none while a file is missing.
    static inline std::optional<std::string> keysAsset;
    static inline std::optional<std::string> valuesAsset;

    // The keys, then the language of the settings.
    static void Init();
    // Only the texts change; the stored setting is the caller's business.
    static void SetLanguage(Vellmar::Language language);
    // Never fails the caller: an unknown key gives a fixed text and one log line.
    static std::string GetStringValue(const std::string& _key);
    // A key's text in one language, whatever the game speaks now, read from the files anew;
    // the key itself where a file or the key is missing.
    static std::string GetStringValueIn(Vellmar::Language language, const std::string& _key);

    // Forgets every loaded file. For tests.
    static void Reset();

    static constexpr const char* notFoundText = "This is not the string you are looking for!";

private:
    static void Load(const std::string& name, std::optional<std::string>& asset, std::vector<std::string>& lines);
};

} // namespace Vellmar

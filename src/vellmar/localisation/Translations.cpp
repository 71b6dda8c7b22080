/*
 * Finds interface texts by position: the index of a key among the key lines picks the value line
 * with the same index. Init fills both tables, SetLanguage replaces the values alone, and
 * GetStringValue reads both from static members that every caller shares. GetStringValueIn splits
 * its own copies of the files and leaves the shared tables as they are.
 */
#include "vellmar/localisation/Translations.h"

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

namespace {

const std::string keysName = "Translations/keys";

std::string ValuesName(Vellmar::Language language) {
    return "Translations/" + std::string(LanguageName(language));
}

// Carriage returns go first, so files saved with either line ending read the same; every
// line feed ends an entry, so an empty line is an entry of its own.
std::vector<std::string> SplitLines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // What follows the last line feed is an entry too: "a\nb\n" gives "a", "b" and an
            // empty one. Even an empty text gives one entry, so a table is empty only when its
            // file was not loaded.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// An entry cannot hold a real line feed, so the files write a backslash and an n instead. A
// backslash before another character, or at the very end, stays as it is.
std::string WithLineBreaks(const std::string& value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
            continue;
        }
        result.push_back(value[i]);
    }
    return result;
}

} // namespace

void Translations::Init() {
    Load(keysName, keysAsset, keysTxt);
    Load(ValuesName(GameManager::Language()), valuesAsset, valuesTxt);
}

void Translations::SetLanguage(Vellmar::Language language) {
    valuesTxt.clear();
    Load(ValuesName(language), valuesAsset, valuesTxt);
}

std::string Translations::GetStringValue(const std::string& _key) {
    // A lookup that comes before Init still finds texts: it loads the keys and the English values
    // itself.
    if (keysTxt.empty()) {
        Load(keysName, keysAsset, keysTxt);
        Load(ValuesName(Vellmar::Language::English), valuesAsset, valuesTxt);
    }
    // The first match wins if a key stands in the file twice.
    const auto found = std::find(keysTxt.begin(), keysTxt.end(), _key);
    std::string error;
    if (found == keysTxt.end()) {
        error = "there is no such key";
    } else if (valuesTxt.empty()) {
        error = "no values file is loaded";
    } else if (const auto index = static_cast<std::size_t>(found - keysTxt.begin()); index >= valuesTxt.size()) {
        error = "the values file has no line " + std::to_string(index + 1);
    } else {
        return WithLineBreaks(valuesTxt[index]);
    }
    Engine::Log::Error("Error => Key '" + _key + "' not found! => " + error);
    return notFoundText;
}

std::string Translations::GetStringValueIn(Vellmar::Language language, const std::string& _key) {
    const std::optional<std::string> keys = Engine::TextResources::Load(keysName);
    const std::optional<std::string> values = Engine::TextResources::Load(ValuesName(language));
    if (!keys || !values) {
        return _key;
    }
    const std::vector<std::string> keyLines = SplitLines(*keys);
    const std::vector<std::string> valueLines = SplitLines(*values);
    const auto found = std::find(keyLines.begin(), keyLines.end(), _key);
    const auto index = static_cast<std::size_t>(found - keyLines.begin());
    // For an unknown key the index equals the number of keys, so the search result has to be
    // tested as well as the range.
    return found != keyLines.end() && index < valueLines.size() ? WithLineBreaks(valueLines[index]) : _key;
}

void Translations::Reset() {
    valuesTxt.clear();
    keysTxt.clear();
    keysAsset.reset();
    valuesAsset.reset();
}

void Translations::Load(const std::string& name, std::optional<std::string>& asset, std::vector<std::string>& lines) {
    // Cleared before the read, so a missing file leaves an empty table instead of the previous
    // language's lines.
    lines.clear();
    asset = Engine::TextResources::Load(name);
    if (!asset) {
        Engine::Log::Warning("the text resource " + name + " is missing");
        return;
    }
    lines = SplitLines(*asset);
}

} // namespace Vellmar

// Translation files are plain text that translators edit in any editor. Whatever they hold,
// splitting must give one entry per line feed plus one, carriage returns dropped and nothing
// else lost, and a lookup must give the value of its line with each backslash-n turned into a
// line break, or the fixed not-found text, and never crash.
//
// The line splitting is private to Translations, so the texts go through files on disk, the
// way the game reads them: the input is the keys file, a NUL byte, then the English file.
#include "FuzzCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Vellmar::Translations;

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

void Write(const std::string& name, std::string_view text) {
    std::ofstream out(Folder() / "Translations" / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Fuzz::Check(static_cast<bool>(out), "the fuzzer can write its translation files");
}

void CheckSplit(const std::vector<std::string>& lines, std::string_view text) {
    std::string expected(text);
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
    Fuzz::Check(lines.size() == static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n')) + 1,
                "a file of n line feeds splits into n + 1 lines");
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Fuzz::Check(lines[i].find_first_of("\r\n") == std::string::npos, "no line holds a line break");
        joined += (i == 0 ? "" : "\n") + lines[i];
    }
    Fuzz::Check(joined == expected, "the lines joined give the file without carriage returns");
}

// The inverse of the lookup's escape: every line break back to backslash-n. Lines hold no line
// break of their own, so this gives back the stored line exactly when the lookup is right.
std::string Escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        result += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return result;
}

void CheckLookups() {
    const std::vector<std::string> keys = Translations::keysTxt;
    const std::vector<std::string> values = Translations::valuesTxt;
    std::set<std::string> asked;
    // The first few distinct keys: a lookup is a linear search, and thousands of them per
    // input would only slow the fuzzer down without reaching new code.
    for (std::size_t i = 0; i < keys.size() && asked.size() < 32; ++i) {
        if (!asked.insert(keys[i]).second) {
            continue;
        }
        const std::string value = Translations::GetStringValue(keys[i]);
        if (i >= values.size()) {
            Fuzz::Check(value == Translations::notFoundText, "a key past the last value is not found");
            continue;
        }
        Fuzz::Check(value.find("\\n") == std::string::npos, "no backslash-n is left in a looked-up text");
        Fuzz::Check(Escaped(value) == values[i], "a key gives the value of its first line");
    }
    // A line never holds a line feed, so this is never a key.
    Fuzz::Check(Translations::GetStringValue("\n") == Translations::notFoundText, "an unknown key is not found");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetMuted(true);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brenvik-fuzz-XXXXXX";
    Fuzz::Check(mkdtemp(pattern.data()) != nullptr, "the fuzzer can make its folder");
    Folder() = pattern;
    std::filesystem::create_directories(Folder() / "Translations");
    std::atexit(RemoveFolder);
    Engine::TextResources::SetRoots({Folder().string()});
    Vellmar::GameManager::saveslots.language = Vellmar::Language::English;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view keys = input.substr(0, nul);
    const std::string_view values = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    Write("keys", keys);
    Write("English", values);

    Translations::Reset();
    Translations::Init();
    CheckSplit(Translations::keysTxt, keys);
    CheckSplit(Translations::valuesTxt, values);
    CheckLookups();

    // A language whose file is missing leaves every lookup not found, the first included.
    Translations::SetLanguage(Vellmar::Language::Spanish);
    Fuzz::Check(Translations::valuesTxt.empty(), "a missing values file gives no lines");
    Fuzz::Check(Translations::GetStringValue(Translations::keysTxt.front()) == Translations::notFoundText,
                "with no values file nothing is found");
    return 0;
}

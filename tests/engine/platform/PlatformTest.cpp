/*
 * Checks how locale names become languages, how the device language is picked, and what the SDL
 * backend reports about folders and locales. Platform holds one backend and one language override
 * for the whole process, so the test that sets them also clears them. Locales supplies a fixed
 * preference list, while Environment pins the variables that the SDL backend is asked under and
 * puts them back afterwards.
 */
#include "engine/platform/Platform.h"

#include "TempFolder.h"
#include "engine/platform/NullPlatform.h"
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Engine::Platform;
using Engine::SystemLanguage;

// Region, encoding and modifier do not matter, nor does upper or lower case. The language part
// must match as a whole, though: "english" is not taken for "en", and "d" is not enough for
// German.
TEST(SystemLanguage, FromLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } const cases[] = {
        {"nl", SystemLanguage::Dutch},       {"nl_BE", SystemLanguage::Dutch},
        {"en_US.UTF-8", SystemLanguage::English}, {"FR", SystemLanguage::French},
        {"fr-CA", SystemLanguage::French},   {"de_AT@euro", SystemLanguage::German},
        {"es_419", SystemLanguage::Spanish}, {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian}, {"vi", SystemLanguage::Vietnamese},
        {"C", SystemLanguage::Unknown},      {"", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown}, {"d", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

class Locales final : public Engine::PlatformBackend {
public:
    explicit Locales(std::vector<std::string> list) : locales(std::move(list)) {}
    std::string PreferencePath() override { return {}; }
    std::vector<std::string> PreferredLocales() override { return locales; }

private:
    std::vector<std::string> locales;
};

TEST(Platform, DeviceLanguageIsTheFirstKnownPreferredOne) {
    // "C" and "xx_YY" name no known language and are skipped. Spanish comes next and wins over the
    // German behind it.
    Platform::SetBackend(std::make_unique<Locales>(std::vector<std::string>{"C", "xx_YY", "es_ES", "de_DE"}));
    EXPECT_EQ(Platform::DeviceLanguage(), SystemLanguage::Spanish);

    Platform::SetDeviceLanguageOverride(SystemLanguage::Italian);
    EXPECT_EQ(Platform::DeviceLanguage(), SystemLanguage::Italian);
    // The override outranks the backend, so the checks below would still see Italian if it stayed.
    Platform::SetDeviceLanguageOverride(std::nullopt);

    Platform::SetBackend(std::make_unique<Locales>(std::vector<std::string>{"C"}));
    EXPECT_EQ(Platform::DeviceLanguage(), SystemLanguage::Unknown);
    Platform::SetBackend(nullptr);
    EXPECT_EQ(Platform::DeviceLanguage(), SystemLanguage::Unknown);
}

// Environment variables of one test, restored afterwards.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the variable changes, since the pointer
        // from getenv may not survive that. An empty optional marks a variable that was not set,
        // as opposed to one set to nothing.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        // Goes backwards so that a name set twice ends with the value it had before the first Set.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(SdlPlatform, AnswersWithoutVideo) {
    const TestSupport::TempFolder folder;
    Environment environment;
    // The variables are set before the backend is built. Data then goes into the temporary folder
    // and not into the user's own.
    environment.Set("XDG_DATA_HOME", folder.Path().c_str());
    // These variables take precedence over LANG, so they are removed to let the value below
    // decide.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANGUAGE", nullptr);
    environment.Set("LANG", "fr_CA.UTF-8");
    Engine::SdlPlatform sdl("Vellmar", "Brenvik");

    const std::string path = sdl.PreferencePath();
    const std::vector<std::string> locales = sdl.PreferredLocales();

    // Paths compare element by element, and a trailing slash counts as an empty last element, so
    // the answer must end in one.
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(folder.File("Vellmar/Brenvik/")));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    ASSERT_FALSE(locales.empty());
    // The encoding after the dot is dropped.
    EXPECT_EQ(locales.front(), "fr_CA");
}

// The folder the game's data is found from: this very program's, whatever the working folder.
TEST(SdlPlatform, KnowsTheFolderOfTheRunningProgram) {
    Engine::SdlPlatform sdl("Vellmar", "Brenvik");
    const std::string folder = sdl.ExecutableFolder();
    // Fatal, because back() must not be called on an empty string.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // On Linux this link points to the running program. Appending an empty element adds the
    // trailing slash that the comparison needs.
    EXPECT_EQ(std::filesystem::path(folder), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "");
    EXPECT_EQ(Engine::NullPlatform().ExecutableFolder(), "") << "a device that cannot tell says nothing";
}

} // namespace

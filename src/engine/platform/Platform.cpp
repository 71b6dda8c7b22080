/*
 * Keeps the installed back end and an optional language override in one process-wide state shared
 * by the static methods. Development mode is not part of it: the log holds that flag.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/NullPlatform.h"

#include <utility>

namespace Engine {

namespace {

struct PlatformState {
    // Never null, because SetBackend turns a null argument into a new NullPlatform; Backend relies
    // on this when it dereferences.
    std::unique_ptr<PlatformBackend> backend = std::make_unique<NullPlatform>();
    std::optional<SystemLanguage> languageOverride;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

} // namespace

// The previous back end is destroyed here, so a reference obtained from Backend must not be kept
// across this call.
void Platform::SetBackend(std::unique_ptr<PlatformBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<NullPlatform>();
}

PlatformBackend& Platform::Backend() { return *State().backend; }

SystemLanguage Platform::DeviceLanguage() {
    // An override of Unknown is still an override and is returned without asking the device.
    if (State().languageOverride) {
        return *State().languageOverride;
    }
    for (const std::string& locale : Backend().PreferredLocales()) {
        const SystemLanguage language = SystemLanguageFromLocale(locale);
        if (language != SystemLanguage::Unknown) {
            return language;
        }
    }
    return SystemLanguage::Unknown;
}

void Platform::SetDeviceLanguageOverride(std::optional<SystemLanguage> language) {
    State().languageOverride = language;
}

// One flag for the whole engine: the log decides by it which lines to write.
bool Platform::DevelopmentMode() { return Log::DevelopmentMode(); }
void Platform::SetDevelopmentMode(bool on) { Log::SetDevelopmentMode(on); }

} // namespace Engine

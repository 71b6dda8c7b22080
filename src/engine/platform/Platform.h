#pragma once

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/SystemLanguage.h"

#include <memory>
#include <optional>

namespace Engine {

// Facts about the device and the run that the game asks for.
class Platform {
public:
    // Installs the back end that answers for the device (the null one until then).
    static void SetBackend(std::unique_ptr<PlatformBackend> backend);
    static PlatformBackend& Backend();

    // The first of the user's preferred locales that names a known language; Unknown when
    // none does. An override, when set, wins: tests play a device of any language.
    static SystemLanguage DeviceLanguage();
    static void SetDeviceLanguageOverride(std::optional<SystemLanguage> language);

    // Development mode (the game run with --dev): extra diagnostics in the log.
    static bool DevelopmentMode();
    static void SetDevelopmentMode(bool on);
};

} // namespace Engine

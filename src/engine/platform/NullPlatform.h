#pragma once

#include "engine/platform/PlatformBackend.h"

namespace Engine {

// A device without a preference folder or locale: the default until the program installs a
// real back end, so nothing is written anywhere by accident.
class NullPlatform final : public PlatformBackend {
public:
    std::string PreferencePath() override;
    std::vector<std::string> PreferredLocales() override;
};

} // namespace Engine

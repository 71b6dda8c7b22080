#pragma once

#include "engine/assets/AssetReference.h"

#include <string>
#include <vector>

namespace Vellmar {

// The title scene's scenery: the background of the whole menu and one environment per
// difficulty (index = difficulty 0 to 4).
struct BackgroundsLevelselect {
    std::string game;
    Engine::AssetReference m_background;
    std::vector<Engine::AssetReference> m_environments;
};

} // namespace Vellmar

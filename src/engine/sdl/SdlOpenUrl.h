#pragma once

#include <string>

namespace Engine {

// Hands an address to the desktop's browser (or the phone's), outside the game.
class SdlOpenUrl {
public:
    SdlOpenUrl() = delete;

    // True when the platform took the address; a refusal is logged with SDL's reason.
    static bool Open(const std::string& url);
};

} // namespace Engine

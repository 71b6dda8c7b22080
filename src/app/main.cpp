#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>

// Until the engine has a window the game runs headless and says so.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("brenvik %s\n", BRENVIK_VERSION);
            return 0;
        }
    }
    Engine::Log::Info("no window yet: running headless");
    return 0;
}

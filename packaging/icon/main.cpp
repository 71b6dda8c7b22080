// Draws the game's icon into a hicolor theme folder: brenvik-icon FOLDER NAME.
#include "app/AppIcon.h"
#include "engine/core/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    Engine::Log::SetProgramName("brenvik-icon");
    if (argc != 3) {
        std::fputs("usage: brenvik-icon FOLDER NAME\n", stderr);
        return 2;
    }
    return AppIcon::WriteTheme(argv[1], argv[2]) ? 0 : 1;
}

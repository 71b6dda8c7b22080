// Writes the manual page from the game's own --help text: brenvik-manual VERSION FILE.
#include "app/GameHelp.h"
#include "app/ManualPage.h"
#include "engine/platform/Files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: brenvik-manual VERSION FILE\n", stderr);
        return 2;
    }
    // The name, summary, description and help come from GameHelp; the version is the one fact
    // taken from the command line.
    const ManualPage::Page page{GameHelp::program, 6, argv[1], GameHelp::summary, GameHelp::Description(),
                                GameHelp::Text()};
    // The page is rendered whole in memory before the file is touched. Exit code 1 means a failed
    // write, 2 a wrong call.
    const Engine::Files::Outcome written = Engine::Files::WriteAtomic(argv[2], ManualPage::Render(page));
    if (!written.ok) {
        std::fprintf(stderr, "brenvik-manual: %s\n", written.error.c_str());
        return 1;
    }
    return 0;
}

#pragma once

#ifdef __EMSCRIPTEN__

#include "content/ContentRegistry.h"
#include "engine/app/Application.h"

#include <functional>
#include <memory>
#include <string>

// The game in a browser. The page owns the loop there: it calls one frame each time the
// browser is about to paint, and main returns at once. The save folder lives in the browser's
// own storage, read back before the first frame and written back after every save; when the
// run ends the page's title tells how, so a test driving the browser can read it.
class WebHost {
public:
    // Where the page's preloaded data appears in the program's file system.
    static std::string DataRoot();
    // The log to the browser's console at its levels (information, warnings, errors), from the
    // first line on; the last error is what the page's title tells when the run fails.
    static void RouteLog();
    // Tells the page how a run ended that never reached the browser's loop: the error given,
    // else the last one logged.
    static void ReportEnd(int status, const std::string& error);

    // What the game starts with: its content, registered once the window is open, and the
    // scene it opens first.
    struct Starter {
        std::function<std::unique_ptr<Content::ContentRegistry>(Engine::Application&)> content;
        std::function<std::string(const Engine::Application&)> firstScene;
    };

    // Takes over the run and returns at once; the browser then calls it frame by frame. The
    // start comes in steps, one a frame (the window and its renderer, the content, the first
    // scene), so that a slow device never stalls in one long task after the program arrives.
    static int Run(std::unique_ptr<Engine::Application> app, Starter starter);
};

#endif

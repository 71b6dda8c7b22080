/*
 * Drives the engine's static log and compares its output, once through an installed sink and once
 * as text captured from standard error. Sink, muting, development mode and program name are state
 * shared by the whole process, so the tests set them back at their end for whatever runs next.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, DevelopmentLinesOnlyInDevelopmentMode) {
    std::vector<std::string> lines;
    Engine::Log::SetMuted(true);
    // Muting does not stop the sink. The view is copied into a string, which stays valid after the
    // call.
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Engine::Log::SetDevelopmentMode(false);
    Engine::Log::Dev("hidden");
    Engine::Log::Info("always");
    Engine::Log::SetDevelopmentMode(true);
    Engine::Log::Dev("shown");
    Engine::Log::SetDevelopmentMode(false);
    // The sink holds a reference to lines, so it has to go before the vector does.
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"always", "shown"}));
}

TEST(Log, StandardErrorLinesStartWithTheProgramsName) {
    struct Case {
        const char* program;
        Engine::Log::Level level;
        const char* expected;
    };
    // An empty program name drops its colon too, and Info adds no level word.
    const Case cases[] = {
        {"", Engine::Log::Level::Info, "plain\n"},
        {"game", Engine::Log::Level::Info, "game: plain\n"},
        {"game", Engine::Log::Level::Warning, "game: warning: plain\n"},
        {"other", Engine::Log::Level::Error, "other: error: plain\n"},
    };
    for (const Case& c : cases) {
        Engine::Log::SetProgramName(c.program);
        testing::internal::CaptureStderr();
        switch (c.level) {
        case Engine::Log::Level::Info:
            Engine::Log::Info("plain");
            break;
        case Engine::Log::Level::Warning:
            Engine::Log::Warning("plain");
            break;
        case Engine::Log::Level::Error:
            Engine::Log::Error("plain");
            break;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.program;
    }
    Engine::Log::SetProgramName("");
}

} // namespace

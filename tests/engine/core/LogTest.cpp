#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, DevelopmentLinesOnlyInDevelopmentMode) {
    std::vector<std::string> lines;
    Engine::Log::SetMuted(true);
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Engine::Log::SetDevelopmentMode(false);
    Engine::Log::Dev("hidden");
    Engine::Log::Info("always");
    Engine::Log::SetDevelopmentMode(true);
    Engine::Log::Dev("shown");
    Engine::Log::SetDevelopmentMode(false);
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"always", "shown"}));
}

} // namespace

#include "PondStage.h"

#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptQueries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The solver's shortest solution of a level of each difficulty, played as scripted pointer
// input through the real scene: the taps and turns find their tiles on screen, the moves go
// through the controller, and the last line expects the level won. One test a level, so a
// parallel run can spread them.
class SolutionPlay : public testing::TestWithParam<int> {};

TEST_P(SolutionPlay, TheSolversScriptWinsTheLevelOnScreen) {
    const int level = GetParam();
    const std::string path = std::string(BRENVIK_SOURCE_DIR) + "/tests/content/scripts/level" + (level < 10 ? "0" : "") + std::to_string(level) + ".txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    const Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse(text.str());
    ASSERT_TRUE(parsed.Ok());

    PondTest::PondStage stage(800, 450);
    ASSERT_TRUE(stage.Open(level));
    stage.Frames(5);
    Engine::ScriptQueries queries;
    Content::ContentRegistry::AnswerScripts(queries);
    Engine::ScriptPlayer player(parsed.commands, stage.input.Devices(), queries, path);
    int frames = 0;
    while (player.Advance() == Engine::ScriptPlayer::Status::Running && frames < 60 * 60) {
        stage.Frames(1);
        ++frames;
    }
    EXPECT_EQ(player.CurrentStatus(), Engine::ScriptPlayer::Status::Finished) << player.Failure();
    EXPECT_EQ(Content::ContentRegistry::PuzzleState(), std::optional<std::string>("won"));
    stage.Frames(30);
    stage.Keep(stage.Frame(), "solved" + std::to_string(level));
}

INSTANTIATE_TEST_SUITE_P(ALevelOfEachDifficulty, SolutionPlay, testing::Values(5, 17, 29, 41, 53),
    [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

} // namespace

#include "content/menus/TitleStage.h"

#include "brenvik/levelio/LevelJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace TitleTest {
namespace {

// One player with one device from the first boot to the end: a slot, the level select, the
// first level, Next level through the twelve levels of the first difficulty (the hint showing
// each move, after a move of the player's own and its undo), the next difficulty's story
// skipped, its first level, the pause pop-up, the menu and the level select again. At every
// arrival (first open, Next level, the undo of a loss, a closed pop-up, a scene change) the
// device's own controls must act on what is shown.
enum class Device { Keys, Pad, Mouse, Touch };

struct Hand {
    const char* name;
    // Presses what has the focus, or (for a pointer) clicks the named button.
    std::string (*press)(const std::string& button);
    // A move at the board's cursor, one way and the other; empty for a pointer.
    std::string turn;
    std::string turnBack;
    // What moves the cursor a tile that way ("left", "up"); empty for a pointer.
    std::string step;
    std::string undo;
    std::string redo;
    std::string hint;
    std::string pause;
    // Down from the pause pop-up's first button to its Menu; empty for a pointer.
    std::string downToMenu;
    // One of the two taps or presses that skip a story, and the prompt line that names it.
    std::string skip;
    std::string skipPrompt;
    // What puts away the card that shows a new piece.
    std::string dismiss;
};

std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line + "\n";
    }
    return lines;
}

Hand HandFor(Device device) {
    const auto click = [](const std::string& button) { return "click " + button; };
    switch (device) {
    case Device::Keys:
        return {"keys", [](const std::string&) { return std::string("key enter"); }, "key e", "key q", "key ", "key ctrl+z",
                "key ctrl+shift+z", "key h", "key escape", Repeat("key down", 6), "key enter", "SkipKeys", "key space"};
    case Device::Pad:
        return {"pad", [](const std::string&) { return std::string("pad a"); }, "pad rightshoulder", "pad leftshoulder",
                "pad dp", "pad x", "", "pad y", "pad start", Repeat("pad dpdown", 6), "pad a", "SkipPad", "pad a"};
    case Device::Mouse:
        return {"mouse", click, "", "", "", "click Undo", "click Redo", "click Hint", "click HandleSettingsPopupShow", "",
                "click AddSkipClick", "SkipTap", "tap 640 360"};
    case Device::Touch:
        return {"touch", click, "", "", "", "click Undo", "click Redo", "click Hint", "click HandleSettingsPopupShow", "",
                "click AddSkipClick", "SkipTap", "tap 640 360"};
    }
    return {};
}

class Journey : public testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        Engine::DeviceFacts facts;
        facts.operatingSystem = "Linux 6.1";
        facts.mobilePlatform = GetParam() == Device::Touch;
        facts.touchSupported = GetParam() == Device::Touch;
        facts.mousePresent = GetParam() != Device::Touch;
        facts.keyboardPresent = GetParam() != Device::Touch;
        stage.input.Devices().SetFacts(facts);
        stage.Boot();
    }

    // Plays the lines; the test stops at the first that fails, naming where the journey was.
    void Do(const std::string& lines) {
        if (HasFailure()) {
            return;
        }
        const std::string failure = stage.Play(lines);
        ASSERT_EQ(failure, "") << "at " << where << " with " << hand.name;
    }

    std::string Moves() const { return stage.queries.findText("MovesInPlay").value_or("?"); }
    std::string State() const { return stage.queries.puzzleState ? stage.queries.puzzleState().value_or("none") : "none"; }

    static int Fewest(int level) {
        const std::string path = std::string(BRENVIK_DATA_DIR) + "/levels/level" + (level < 10 ? "0" : "") +
                                 std::to_string(level) + ".json";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        const Brenvik::LevelReadResult read = Brenvik::LevelJson::Read(text.str(), path);
        return read.level ? read.level->MaxMoves : -1;
    }

    // The board has the device: a move of its own shows on the counter and goes back again
    // (from the lose pop-up too); a pointer makes the hint's move, undoes and redoes it. Then,
    // to win, the hint shows the rest, each move played as a finger or the mouse would.
    void PlayLevel(int level, bool win = true) {
        where = "level " + std::to_string(level + 1);
        const int fewest = Fewest(level);
        ASSERT_GT(fewest, 0) << where;
        const std::string of = " / " + std::to_string(fewest) + "\"";
        Do("expect shown HandleSettingsPopupShow\nexpect text MovesInPlay \"0" + of + "\n");
        if (!hand.turn.empty()) {
            // Where nothing turns (a locked pad, a ring off the board): the other way, then from
            // a neighbouring tile.
            const std::string none = "0" + of.substr(0, of.size() - 1);
            const char* ways[] = {"", "left", "up", "down"};
            for (int tries = 0; tries < 8 && Moves() == none && !HasFailure(); ++tries) {
                const std::string way = ways[tries / 2];
                const std::string step = tries % 2 == 0 && !way.empty() ? hand.step + way + "\n" : std::string();
                Do(step + (tries % 2 == 0 ? hand.turn : hand.turnBack) + "\nframes 20\n");
            }
            Do("expect text MovesInPlay \"1" + of + "\n");
            if (State() == "won") {
                return;
            }
            Do(hand.undo + "\nexpect text MovesInPlay \"0" + of + "\nexpect state playing\nframes 40\n");
        } else {
            Do(hand.hint + "\nplayhint\nexpect text MovesInPlay \"1" + of + "\n");
            if (State() == "won") {
                return;
            }
            Do(hand.undo + "\nexpect text MovesInPlay \"0" + of + "\nframes 40\n" + hand.redo +
               "\nexpect text MovesInPlay \"1" + of + "\nframes 40\n");
        }
        if (!win) {
            return;
        }
        for (int move = 0; move < 2 * fewest && State() == "playing"; ++move) {
            Do(hand.hint + "\nplayhint\nframes 40\n");
        }
        Do("expect state won\n");
    }

    TitleStage stage;
    Hand hand = HandFor(GetParam());
    std::string where = "the title";
};

TEST_P(Journey, EveryControlKeepsWorkingFromBootToTheNextDifficultyAndBack) {
    // Play, the first slot, the first level: each once it is shown ready.
    Do("expect scene Titlescreen\nexpect shown GoToLevelSelect\n" + hand.press("GoToLevelSelect") +
       "\nexpect shown SelectSaveslot0\n" + hand.press("SelectSaveslot0") + "\nexpect shown GoToLevel0\n" +
       hand.press("GoToLevel0") + "\n");
    where = "the first story";
    Do("expect shown " + hand.skipPrompt + "\n" + hand.skip + "\n" + hand.skip + "\nexpect scene Brenvik\n");
    for (int level = 0; level < 12; ++level) {
        PlayLevel(level);
        where = "the win of level " + std::to_string(level + 1);
        Do("expect shown NextLevel\n" + hand.press("NextLevel") + "\n");
    }
    // The story of the next difficulty, over the finished level and taking the device at once.
    where = "the second story";
    Do("expect hidden NextLevel\nexpect shown " + hand.skipPrompt + "\n" + hand.skip + "\n" + hand.skip +
       "\nexpect hidden " + hand.skipPrompt + "\n");
    // Its first level brings locks: their card first, put away by the same device.
    where = "the new piece's card";
    Do("expect shown PieceTitle\n" + hand.dismiss + "\nexpect hidden PieceTitle\n");
    PlayLevel(12, false);
    where = "the pause pop-up";
    Do(hand.pause + "\nexpect shown HandleSettingsPopupHide\n" + hand.downToMenu + hand.press("GoToMenu") +
       "\nexpect scene Titlescreen\n");
    where = "the title again";
    Do("expect shown GoToLevelSelect\n" + hand.press("GoToLevelSelect") + "\nexpect shown GoToLevel1\n" +
       hand.press("GoToLevel1") + "\nexpect scene Brenvik\nexpect shown HandleSettingsPopupShow\n");
}

INSTANTIATE_TEST_SUITE_P(OneDeviceEach, Journey, testing::Values(Device::Keys, Device::Pad, Device::Mouse, Device::Touch),
                         [](const testing::TestParamInfo<Device>& info) { return std::string(HandFor(info.param).name); });

} // namespace
} // namespace TitleTest

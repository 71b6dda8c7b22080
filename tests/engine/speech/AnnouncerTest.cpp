/*
 * Checks what an Announcer keeps in its history and what it passes to its outputs, and how
 * SdlSpeech behaves when its library cannot be loaded. Say and Focus add to the history whether or
 * not output is on; outputs are called only while the announcer is enabled or assisted.
 */
#include "engine/sdl/SdlSpeech.h"
#include "engine/speech/Announcer.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Announcer;

struct Heard {
    std::vector<std::string> lines;
    // The output holds a pointer to this object, so a Heard must stay at its address for as long
    // as the announcer may call it.
    void Listen(Announcer& announcer) {
        announcer.AddOutput([this](const Announcer::Announcement& said) {
            lines.push_back((said.kind == Announcer::Kind::Focus ? "focus " + said.role + " " : "news ") + said.text);
        });
    }
};

TEST(Announcer, KeepsEverythingButTellsItsOutputsOnlyWhileSwitchedOn) {
    Announcer announcer;
    Heard heard;
    heard.Listen(announcer);
    announcer.Say("Level 1");
    announcer.Focus("Play", "button");
    EXPECT_TRUE(heard.lines.empty());

    // Switched on, an output hears at once where the focus is.
    announcer.SetEnabled(true);
    // Naming the focused control again adds nothing, neither to the outputs nor to the history.
    announcer.Focus("Play", "button");
    announcer.Say("Turned clockwise");
    announcer.Focus("Play", "button");
    announcer.Focus("Music, 70 %", "slider");
    // Switching on sends an empty news line and then the current focus; the empty line does not
    // enter the history.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"news ", "focus button Play", "news Turned clockwise",
                                                     "focus slider Music, 70 %"}));
    EXPECT_EQ(announcer.Since(0), (std::vector<std::string>{"Level 1", "Play", "Turned clockwise", "Music, 70 %"}));
    EXPECT_EQ(announcer.Since(3), (std::vector<std::string>{"Music, 70 %"}));
    EXPECT_EQ(Announcer::Current(), &announcer);

    // Off again, then on by the platform's word alone (a browser that found a screen reader).
    heard.lines.clear();
    announcer.SetEnabled(false);
    announcer.Say("unheard");
    announcer.SetAssisted(true);
    announcer.Say("You won!");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"news ", "focus slider Music, 70 %", "news You won!"}));
}

TEST(Announcer, ForgetsTheOldestPastItsLimitButCountsOn) {
    Announcer announcer;
    for (std::size_t i = 0; i < Announcer::KeptAnnouncements + 2; ++i) {
        announcer.Say("line " + std::to_string(i));
    }
    EXPECT_EQ(announcer.Count(), Announcer::KeptAnnouncements + 2);
    const std::vector<std::string> kept = announcer.Since(0);
    ASSERT_EQ(kept.size(), Announcer::KeptAnnouncements);
    EXPECT_EQ(kept.front(), "line 2");
}

TEST(SdlSpeech, WithoutTheLibraryItSaysSoOnceAndStaysQuiet) {
    // Made before speech so that messages from its constructor are caught too.
    TestSupport::LogCapture log;
    Engine::SdlSpeech speech("libbrenvik-no-such-speech.so.0");
    Announcer::Announcement said;
    speech.Speak(said);
    said.text = "Level 1";
    speech.Speak(said);
    speech.Speak(said);
    EXPECT_FALSE(speech.Available());
    int told = 0;
    for (const std::string& line : log.lines) {
        told += line.find("speech unavailable") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
}

} // namespace

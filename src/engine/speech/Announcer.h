#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The one place where the game says what happens, for players who cannot see the screen. Every
// announcement is kept for scripted checks; while the screen-reader setting is on, each also goes
// to the outputs (speech on the desktop, the page's mirror in a browser). One at a time,
// reachable through Current() while it lives, as the audio system is.
//
// Two kinds: what the focus lands on (a name, a role and a state, which replaces whatever was
// still being said about the previous focus) and plain news, polite (waits its turn) or
// assertive (interrupts: a loss, a refusal).
class Announcer {
public:
    enum class Urgency { Polite, Assertive };
    enum class Kind { News, Focus };
    struct Announcement {
        std::string text;
        Kind kind = Kind::News;
        Urgency urgency = Urgency::Polite;
        // For focus: what the element is ("button", "slider", "switch"), in the words of the web's
        // roles, so a page can mirror it; empty for news.
        std::string role;
        // A slider's value from 0 to 100, a switch's 1 (on) or 0 (off); -1 for anything else.
        int value = -1;
        // The language the text is in, as a two-letter code ("en").
        std::string language;
    };
    using Output = std::function<void(const Announcement&)>;

    // Kept for scripts; older ones are forgotten.
    static constexpr std::size_t KeptAnnouncements = 512;

    Announcer();
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    static Announcer* Current();

    void Say(const std::string& text, Urgency urgency = Urgency::Polite);
    // The same focus told twice over is told once, news between them or not.
    void Focus(const std::string& text, const std::string& role, int value = -1);

    // The screen-reader setting, and the platform's word that a screen reader runs (a browser
    // that can tell): outputs hear announcements while either is on.
    void SetEnabled(bool on);
    void SetAssisted(bool on);
    bool Enabled() const { return enabled; }
    bool Active() const { return enabled || assisted; }
    void SetLanguage(std::string code) { language = std::move(code); }
    // Hears every announcement while enabled; also told (with an empty text) when the setting
    // turns on, so an output can open what it needs only then, and told the focus again.
    void AddOutput(Output output);

    // Announcements made since the run began.
    std::uint64_t Count() const { return first + kept.size(); }
    // The texts of those numbered from `from` on that are still kept.
    std::vector<std::string> Since(std::uint64_t from) const;

private:
    void Tell(Announcement announcement);
    // Tells the outputs that they hear from now on, when they did not before.
    void Woken(bool wasActive);

    std::vector<Output> outputs;
    std::deque<std::string> kept;
    std::uint64_t first = 0;
    std::string lastFocus;
    Announcement focus;
    std::string language = "en";
    bool enabled = false;
    bool assisted = false;
};

} // namespace Engine

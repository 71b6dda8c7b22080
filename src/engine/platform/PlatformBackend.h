#pragma once

#include <string>
#include <vector>

namespace Engine {

// What the engine asks of the operating system about the device. The SDL back end answers
// for the real game; the null back end answers for tests, which never open a window.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // The per-user folder for saved data, created if needed; empty when there is none.
    virtual std::string PreferencePath() = 0;
    // The user's preferred locales, most preferred first ("nl_BE", "en").
    virtual std::vector<std::string> PreferredLocales() = 0;
    // The folder the running program was started from, ending in a slash; empty when unknown.
    virtual std::string ExecutableFolder() { return {}; }
    // Tells a person who started the program from a desktop menu, with no terminal to read,
    // why it cannot go on. Waits until they close it; nothing where there is no display.
    virtual void ShowError(const std::string& /*title*/, const std::string& /*message*/) {}
    // Shows a web page in the system's browser (in a browser: a new tab); false when it cannot.
    // A device that knows no browser opens nothing.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    // Whether the program can end itself: a page in a browser is closed by the person, not by
    // the game, so it shows no Quit.
    virtual bool CanQuit() const { return true; }
    // A short buzz where the device has a vibrator it lets the game use.
    virtual bool CanVibrate() const { return false; }
    virtual void Vibrate(int /*milliseconds*/) {}
    // Where the game's files come over the network as it needs them (a web page): keeps them
    // all on the device now, for play without a connection.
    virtual bool CanKeepOffline() const { return false; }
    virtual void KeepOffline() {}
    // Seconds the program had been starting before it could run its first frame: where a
    // launch includes a download (a web page), the time since the page was opened; else 0.
    virtual double SecondsBeforeStart() const { return 0.0; }
    // The system's clipboard, as text; where there is none (no display, a test), one kept in
    // the program, so copying and pasting within a run still meet.
    virtual std::string ClipboardText() { return clipboard; }
    virtual bool SetClipboardText(const std::string& text) {
        clipboard = text;
        return true;
    }
    // Where the device offers its own sheet for sharing a text (a phone's browser); Share is
    // false when it does not, or the text could not be handed over.
    virtual bool CanShare() const { return false; }
    // The address of the web page the program runs in, without its query or fragment; empty
    // where it is not a page.
    virtual std::string PageAddress() const { return {}; }
    virtual bool Share(const std::string& /*text*/) { return false; }
    // Typed text is wanted (a text field has the focus): where the keyboard is on the screen,
    // it comes up.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}

protected:
    std::string clipboard;
};

} // namespace Engine

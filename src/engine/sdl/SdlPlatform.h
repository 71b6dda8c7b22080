#pragma once

#include "engine/platform/PlatformBackend.h"

#include <string>

namespace Engine {

// The device as SDL sees it. Neither call needs SDL's video or audio to be started.
class SdlPlatform final : public PlatformBackend {
public:
    // Names the preference folder: <user data>/<organisation>/<application>.
    SdlPlatform(std::string organisation, std::string application);

    std::string PreferencePath() override;
    std::string ExecutableFolder() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::vector<std::string> PreferredLocales() override;
    bool OpenUrl(const std::string& url) override;
    bool CanQuit() const override;
    bool CanVibrate() const override;
    void Vibrate(int milliseconds) override;
    bool CanKeepOffline() const override;
    void KeepOffline() override;
    double SecondsBeforeStart() const override;
    std::string ClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    bool CanShare() const override;
    std::string PageAddress() const override;
    bool Share(const std::string& text) override;
    void StartTextInput() override;
    void StopTextInput() override;

private:
    std::string organisation;
    std::string application;
};

} // namespace Engine

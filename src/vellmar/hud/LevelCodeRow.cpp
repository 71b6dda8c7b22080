/*
 * Works out the shareable code of the level in play and fits the pause row to it. Refresh stores
 * the code at the start and again whenever the board is built, and lays out the text and buttons
 * by whether there is one. Copy hands out that stored code, and Update watches the button's
 * visibility to take back the Copied mark.
 */
#include "vellmar/hud/LevelCodeRow.h"

#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/LevelLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/hud/PondResult.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

// A pond in play answers first, even with an empty code; the level loader is asked when there is
// no pond.
std::string LevelCodeRow::CodeInPlay() {
    if (const PlayedPond* pond = PondResult::InPlay()) {
        return pond->code;
    }
    const Brenvik::LevelLoader* loader = Brenvik::LevelLoader::Instance();
    if (loader == nullptr || !loader->LastLoaded()) {
        return {};
    }
    return PlayedPond::CodeOf(*loader->LastLoaded());
}

void LevelCodeRow::Start() {
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        master->BoardBuilt.AddListener(*this, [this] { Refresh(); });
    }
    // Also run at once, since without a master no event would come to fill the row.
    Refresh();
}

// The Copied mark lasts while the pop-up is open: the next opening offers Copy again.
void LevelCodeRow::Update() {
    const bool shown = copyButton && copyButton->GameObject().ActiveInHierarchy();
    // Acts on the frame the button goes from hidden to shown, so the mark stays put while the
    // pop-up is open.
    if (shown && !wasShown && copied) {
        copied = false;
        if (copyLabel) {
            copyLabel->text = Translations::GetStringValue("Copy");
        }
    }
    wasShown = shown;
}

void LevelCodeRow::Refresh() {
    code = CodeInPlay();
    const bool has = !code.empty();
    if (codeText) {
        codeText->text = has ? PondResult::Filled(Translations::GetStringValue("Puzzle code of level"), {code}) : std::string();
        codeText->GameObject().SetActive(has);
    }
    if (copyButton) {
        copyButton->GameObject().SetActive(has);
    }
    if (copyLabel) {
        copyLabel->text = Translations::GetStringValue("Copy");
    }
    copied = false;
    if (menuButton) {
        menuButton->anchoredPosition.x = has ? sharedX : 0.0f;
        menuButton->sizeDelta.x = has ? sharedWidth : aloneWidth;
    }
}

void LevelCodeRow::Copy() {
    if (code.empty()) {
        return;
    }
    Engine::PlatformBackend& platform = Engine::Platform::Backend();
    // The share sheet gets the link, the clipboard the bare code. A Share that returns false falls
    // through to the clipboard.
    if (!(platform.CanShare() && platform.Share(PlayedPond::ShareLink(code)))) {
        platform.SetClipboardText(code);
    }
    copied = true;
    if (copyLabel) {
        copyLabel->text = Translations::GetStringValue("Copied");
    }
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
    }
}

} // namespace Vellmar

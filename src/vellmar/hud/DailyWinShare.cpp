/*
 * Dresses the win pop-up for a daily pond. The win event only sets a flag, and LateUpdate then
 * calls Apply, which builds the share line and lays out card, texts and buttons. Share later hands
 * out the line Apply stored, so an empty line means there is nothing to share.
 */
#include "vellmar/hud/DailyWinShare.h"

#include "brenvik/game/BrenvikMaster.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/hud/PondResult.h"
#include "vellmar/localisation/Translations.h"

namespace Vellmar {

void DailyWinShare::Start() {
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        master->ShowWinPopup.AddListener(*this, [this] { pending = true; });
    }
    // Puts the pop-up into its plain layout before a win can come.
    Apply(false);
}

// After the frame's routines, so the win's own texts are written first.
void DailyWinShare::LateUpdate() {
    if (pending) {
        pending = false;
        Apply(true);
    }
}

// Sizes and positions are worked out from the stored base values, not from the current ones, so
// repeated calls do not add up: with cardHeight 600 and grownBy 80 the card is 680 or 600 high.
// Without ui a daily win counts as a plain one.
void DailyWinShare::Apply(bool won) {
    const PlayedPond* pond = PondResult::InPlay();
    const bool daily = won && pond != nullptr && pond->kind == PlayedPond::Kind::Daily && ui;
    line = daily ? PondResult::ShareLine(*pond, ui->amountOfMoves, ui->fewestMoves, ui->secondsPlayed, ui->starsWon) : std::string();
    if (card) {
        card->sizeDelta.y = cardHeight + (daily ? grownBy : 0.0f);
    }
    // Up, for the streak's line under it.
    if (completed) {
        completed->anchoredPosition.y = completedY + (daily ? completedRise : 0.0f);
    }
    if (shareText) {
        shareText->text = line;
        shareText->GameObject().SetActive(daily);
    }
    if (shareButton) {
        shareButton->GameObject().SetActive(daily);
    }
    if (shareLabel) {
        shareLabel->text = Translations::GetStringValue("Share");
    }
    // The buttons go down by half the card's growth: buttonsY -200 and grownBy 80 give -240.
    const float y = buttonsY - (daily ? grownBy * 0.5f : 0.0f);
    if (menuButton) {
        menuButton->anchoredPosition = {daily ? -sharedX : 0.0f, y};
        menuButton->sizeDelta.x = daily ? sharedWidth : aloneWidth;
    }
    if (shareButton) {
        auto& rect = Engine::UI::RectTransform::Of(shareButton->GameObject());
        rect.anchoredPosition = {sharedX, y};
        rect.sizeDelta.x = sharedWidth;
    }
    if (!daily || !ui) {
        return;
    }
    // The share line says the moves against the fewest; the day's streak goes under the win's.
    if (ui->txtCompleted) {
        // Appended to what is there, so the win's own text must already be written.
        ui->txtCompleted->text += "\n" + PondResult::StreakText();
    }
    // Keys and the pad start on Share, as they start on Next level after a level.
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(); events != nullptr && shareButton) {
        events->SetSelectedGameObject(&shareButton->GameObject());
    }
    if (ui->txtStarTimes) {
        ui->txtStarTimes->GameObject().SetActive(false);
    }
    for (const auto& fewest : {ui->fewestMovesMatched, ui->fewestMovesSlower}) {
        if (fewest) {
            fewest->SetActive(false);
        }
    }
}

void DailyWinShare::Share() {
    if (line.empty()) {
        return;
    }
    Engine::PlatformBackend& platform = Engine::Platform::Backend();
    // Share is tried only where the platform can share; if it cannot, or the attempt fails, the
    // line goes to the clipboard.
    if (!(platform.CanShare() && platform.Share(line))) {
        platform.SetClipboardText(line);
    }
    if (shareLabel) {
        shareLabel->text = Translations::GetStringValue("Copied");
    }
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
    }
}

} // namespace Vellmar

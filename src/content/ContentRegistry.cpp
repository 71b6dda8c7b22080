/*
 * Connects the puzzle's content to the engine: asset templates, the scene builder and the answers
 * for scripted input. RegisterAll constructs the registry first, then registers the scene, then
 * fills the query callbacks. The scene builder keeps a raw pointer to this object's templates,
 * while the queries hold nothing and look up the live master, board, camera and audio on each
 * call. They can therefore be asked before a puzzle exists. OpenLevel stands apart and only
 * prepares the GameManager state that a level starts from.
 */
#include "content/ContentRegistry.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/presentation/GameDisplayLink.h"
#include "content/audio/AudioContent.h"
#include "content/flow/HudLayout.h"
#include "content/scene/BrenvikScene.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptQueries.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Content {

ContentRegistry::ContentRegistry(Engine::Runtime& runtime) {
    assets = Engine::AssetRegistry::Current();
    if (assets == nullptr) {
        // Declared before templates in the class, an owned registry is destroyed after them. A
        // registry that was already current is only borrowed.
        ownedAssets = std::make_unique<Engine::AssetRegistry>(runtime);
        assets = ownedAssets.get();
    }
    templates.Register(*assets);
}

// Defined here because the header only forward-declares AssetRegistry, and destroying ownedAssets
// needs the complete type.
ContentRegistry::~ContentRegistry() = default;

std::unique_ptr<ContentRegistry> ContentRegistry::RegisterAll(Engine::Application& app) {
    auto registry = std::make_unique<ContentRegistry>(app.GetRuntime());
    registry->RegisterScenes(app.Scenes(), &app.Fonts());
    AnswerScripts(app.Queries());
    return registry;
}

std::unique_ptr<ContentRegistry> RegisterAll(Engine::Application& app) { return ContentRegistry::RegisterAll(app); }

void ContentRegistry::RegisterScenes(Engine::SceneManager& scenes, Engine::FontLibrary* hudFonts) const {
    // The builder captures this pointer and hudFonts, not copies, and runs whenever the scene is
    // built, so both objects must outlive the registration.
    const PuzzleTemplates* kept = &templates;
    scenes.Register(BrenvikScene::Name(), [kept, hudFonts] {
        BrenvikScene::Build(*kept);
        if (hudFonts == nullptr) {
            return;
        }
        AudioContent::AddGameAudio(Engine::GameObject::Create("Game Audio"));
        HudLayout::Build(*hudFonts);
    });
}

void ContentRegistry::AnswerScripts(Engine::ScriptQueries& queries) {
    queries.tileToScreen = [](int q, int r) { return TileToScreen(q, r); };
    queries.hasTile = [](int q, int r) { return HasTile(q, r); };
    queries.puzzleState = [] { return PuzzleState(); };
    queries.shownHint = []() -> std::optional<Engine::ScriptQueries::Hint> {
        const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
        const Brenvik::PlayerMove* hint = master != nullptr ? master->ShownHint() : nullptr;
        if (hint == nullptr) {
            return std::nullopt;
        }
        // The hint is copied out by value, so the caller keeps no pointer into the master.
        return Engine::ScriptQueries::Hint{hint->centre.x, hint->centre.y, hint->clockwise};
    };
    queries.musicPlaying = []() -> std::optional<bool> {
        Engine::AudioSystem* audio = Engine::AudioSystem::Current();
        Engine::AudioMixerGroup* music =
            audio != nullptr ? audio->GetMixer().FindGroup(AudioContent::MusicGroup) : nullptr;
        // Without an audio system or a music group the answer is none, which a script can tell
        // apart from false, a group that is not audible.
        if (music == nullptr) {
            return std::nullopt;
        }
        return audio->GetMixer().AudibleWithin(*music, 1.0);
    };
    queries.levelStars = [](int level) -> std::optional<int> {
        // Valid levels run from 0 to totalLevels - 1. Without a chosen save slot there are no
        // stars to report, so that gives none as well, not 0.
        if (Vellmar::GameManager::CurrentSaveSlot() < 0 || level < 0 || level >= Vellmar::GameManager::totalLevels) {
            return std::nullopt;
        }
        return Vellmar::GameManager::GetStars(level);
    };
    // Taps and turns wait while the controller would ignore them: while pads travel, and while
    // the display refuses interaction (a cover still up, a pop-up open).
    queries.boardReady = [] {
        const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
        // Without a master this check is passed over and the display link alone decides.
        if (master != nullptr && !master->AllowsInput()) {
            return false;
        }
        return !Brenvik::GameDisplayLink::BlocksInput();
    };
}

std::string ContentRegistry::OpenLevel(int level) {
    // Out-of-range requests land on the nearest level: -3 opens level 0.
    const int clamped = std::clamp(level, 0, Vellmar::GameManager::totalLevels - 1);
    Vellmar::GameManager::level = clamped;
    // Integer division groups the levels by twelve: level 11 gives difficulty 0, level 12 gives 1
    // and level 30 gives 2.
    Vellmar::GameManager::difficulty = clamped / 12;
    // Straight into a level, the boot scene has not read the save file yet.
    if (Vellmar::GameManager::SaveSlots().empty()) {
        Vellmar::GameManager::LoadGame();
    }
    // Tested after the load, so slot 0 is only the fallback when no slot is chosen by then.
    if (Vellmar::GameManager::CurrentSaveSlot() < 0) {
        Vellmar::GameManager::SetCurrentSaveSlot(0);
    }
    return BrenvikScene::Name();
}

namespace {

// A board without tiles counts as no board, so the answers built on this stay empty until the
// tiles are there.
Brenvik::Board* LiveBoard() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    Brenvik::Board* board = master != nullptr ? master->GetBoard() : nullptr;
    return board != nullptr && !board->Tiles().Empty() ? board : nullptr;
}

} // namespace

std::optional<Engine::Vector2> ContentRegistry::TileToScreen(int q, int r) {
    Engine::SceneCamera* camera = Engine::SceneCamera::Main();
    // Only a live board and a main camera are required. The coordinate itself is not looked up, so
    // a place without a tile is projected too; HasTile answers that question.
    if (LiveBoard() == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector3 screen = camera->Camera().WorldToScreenPoint(Brenvik::Board::GridToWorld(Brenvik::GridCoord{q, r}));
    return Engine::Vector2{screen.x, screen.y};
}

bool ContentRegistry::HasTile(int q, int r) {
    const Brenvik::Board* board = LiveBoard();
    return board != nullptr && board->Tiles().Contains(Brenvik::GridCoord{q, r});
}

std::optional<std::string> ContentRegistry::PuzzleState() {
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (LiveBoard() == nullptr || master == nullptr) {
        return std::nullopt;
    }
    switch (master->Session().CurrentStatus()) {
    case Brenvik::PuzzleSession::Status::Lost:
        return "lost";
    case Brenvik::PuzzleSession::Status::Won:
        return "won";
    // Every status other than Lost and Won reads as playing.
    default:
        return "playing";
    }
}

} // namespace Content

#pragma once

#include "engine/math/Color.h"

#include <string>

namespace Content {

// The colours of one difficulty's hour on the pond: one day from morning light to a moonlit
// night. Every picture of the puzzle scene takes its colours from here, so the look of a
// difficulty is tuned in this one place.
struct Palette {
    std::string hour;

    // Water: the gradient from the light top of the screen to the deep bottom, the soft light
    // patches drifting on it, and the rings of the ripples.
    Engine::Color waterTop;
    Engine::Color waterDeep;
    Engine::Color waterShine;
    Engine::Color ripple;

    // Lily pads, layered from the shadow beneath to the light centre.
    Engine::Color padShadow;
    Engine::Color padDark;
    Engine::Color padLight;
    Engine::Color padRim;
    Engine::Color padVein;

    // Tiles: pale and barely showing until selected; the finish glows.
    Engine::Color tilePlain;
    Engine::Color tileSelected;
    Engine::Color tileFinish;
    Engine::Color tileBlocked;
    Engine::Color finishGlow;

    // The difficulty's own colour: highlight rings, finish petals, victory sparkles.
    Engine::Color accent;
    // Multiplied into everything standing on the water: the light of the hour.
    Engine::Color skyLight;

    // Scenery.
    Engine::Color reed;
    Engine::Color reedHead;
    Engine::Color stone;
    Engine::Color stoneDark;
    Engine::Color wood;
    Engine::Color woodDark;
    Engine::Color petal;
    Engine::Color petalHeart;
    Engine::Color bank;

    // The difficulty's creature and the dragonfly.
    Engine::Color creature;
    Engine::Color creatureBelly;
    Engine::Color creatureMark;
    Engine::Color eye;
    Engine::Color dragonfly;
    Engine::Color dragonflyTail;
    Engine::Color wing;

    // Special pads: told apart by shape, these colours only help.
    Engine::Color lockStone;
    Engine::Color lockDark;
    Engine::Color linkGold;
    Engine::Color chainIron;
    Engine::Color nestTwig;
    Engine::Color nestDark;
    Engine::Color egg;

    static constexpr int Count = 5;

    // Difficulty 0 ("Starter", morning) to 4 ("Wizard", night); others are clamped.
    static const Palette& ForDifficulty(int difficulty);
    static int Clamp(int difficulty);
};

} // namespace Content

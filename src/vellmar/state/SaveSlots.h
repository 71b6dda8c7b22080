#pragma once

#include "vellmar/state/Language.h"
#include "vellmar/state/LevelData.h"

#include <cstdint>
#include <vector>

namespace Vellmar {

// Everything the game keeps between runs: the save file's record.
struct SaveSlots {
    std::vector<LevelData> slots;
    std::int32_t currentSaveSlot = -1;  // -1 while no slot is chosen
    float soundVolume = 1.0f;           // 1 on, 0 off
    float musicVolume = 1.0f;           // 1 on, 0 off
    Vellmar::Language language = Vellmar::Language::English;

    bool operator==(const SaveSlots&) const = default;
};

} // namespace Vellmar

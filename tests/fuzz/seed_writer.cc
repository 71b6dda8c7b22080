// Writes the seeds that only the game's own encoder can make: save files as the game writes
// them (fresh, played, and cut short), gzip streams, and the puzzle codes of level files, bare
// and in a link. Committing them would let them drift from the encoder; writing them at run
// time keeps them honest.
//   fuzz_seed_writer SAVE_FOLDER GZIP_FOLDER [CODE_FOLDER LEVEL_FILE...]
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"
#include "engine/platform/Gzip.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/SaveFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Vellmar::SaveSlots Fresh() {
    Vellmar::SaveSlots record;
    for (int i = 0; i < 3; ++i) {
        record.slots.push_back(Vellmar::GameManager::CreateNewSaveSlot());
    }
    return record;
}

Vellmar::SaveSlots Played() {
    Vellmar::SaveSlots record = Fresh();
    Vellmar::LevelData& slot = record.slots[1];
    slot.isEmpty = false;
    slot.lastLevelPlayed = 13;
    slot.levelsPlayed = 21;
    for (int level = 0; level < 14; ++level) {
        slot.starsCollected[static_cast<std::size_t>(level)] = 1 + level % 3;
        slot.timePlayed[static_cast<std::size_t>(level)] = 30 + level;
        slot.movesMade[static_cast<std::size_t>(level)] = 2 + level / 4;
    }
    record.currentSaveSlot = 1;
    record.soundVolume = 0.0f;
    record.language = Vellmar::Language::Dutch;
    return record;
}

bool WriteCodes(const std::string& folder, char** files, int count) {
    for (int i = 0; i < count; ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto read = Brenvik::LevelJson::Read(text.str(), files[i]);
        const std::string code = read.level ? Brenvik::PuzzleCode::Encode(*read.level) : std::string();
        const std::string name = folder + "/" + std::to_string(i);
        if (code.empty() || !Write(name + ".code", code) ||
            !Write(name + ".link", " https://example.org/?lang=en&puzzle=" + code + "#play\n")) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer SAVE_FOLDER GZIP_FOLDER [CODE_FOLDER LEVEL_FILE...]\n");
        return 2;
    }
    const std::string saves = argv[1];
    const std::string gzips = argv[2];
    using Vellmar::SaveFile;
    const std::string fresh = SaveFile::Encode(Fresh());
    const std::string played = SaveFile::Encode(Played());
    const std::string small = Engine::Gzip::Compress("{\"slots\":[]}");
    const bool written = Write(saves + "/fresh.sav", fresh) && Write(saves + "/played.sav", played) &&
                         Write(saves + "/cut-short.sav", played.substr(0, played.size() / 2)) &&
                         Write(saves + "/played.json", SaveFile::ToJson(Played())) &&
                         // Two bytes of bound first, then the stream; see fuzz_gzip.
                         Write(gzips + "/save.gz", std::string("\x10\x00", 2) + played) &&
                         Write(gzips + "/tight.gz", std::string("\x00\x0c", 2) + small) &&
                         Write(gzips + "/two-members.gz", std::string("\x01\x00", 2) + small + small) &&
                         (argc < 4 || WriteCodes(argv[3], argv + 4, argc - 4));
    if (!written) {
        std::fprintf(stderr, "fuzz_seed_writer: cannot write the seeds\n");
        return 1;
    }
    return 0;
}

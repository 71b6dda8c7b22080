/*
 * Joins the page's late downloads of sound files to the asset registry. Register marks a clip as
 * awaited and gives the registry a callback that asks the page to fetch it. Collect later takes
 * the arrivals from the page one by one and settles the same keys, as a usable file or as
 * unavailable.
 */
#ifdef __EMSCRIPTEN__

#include "app/WebLateFiles.h"

#include "content/audio/AudioContent.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"

#include <emscripten.h>

// EM_ASM blocks name their arguments $0, $1, which pedantic mode warns about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {

bool SiteOffers(const std::string& key) {
    return EM_ASM_INT({ return Module.brenvikLate && Module.brenvikLate[UTF8ToString($0)] ? 1 : 0; }, key.c_str()) != 0;
}

// The next arrival as "key\terror", empty when nothing is waiting.
std::string NextArrival() {
    // The line is parked on Module so that the second call copies the very text whose size was
    // measured here.
    const int size = EM_ASM_INT({
        Module.brenvikArrivalLine = Module.brenvikNextArrival ? Module.brenvikNextArrival() : "";
        return lengthBytesUTF8(Module.brenvikArrivalLine);
    });
    if (size <= 0) {
        return {};
    }
    // stringToUTF8 ends the text with a zero byte, so 5 bytes need a buffer of 6; the resize then
    // drops that byte.
    std::string line(static_cast<size_t>(size) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.brenvikArrivalLine, $0, $1); }, line.data(), size + 1);
    line.resize(static_cast<size_t>(size));
    return line;
}

} // namespace

void WebLateFiles::Register(Engine::AssetRegistry& registry, const std::string& dataRoot) {
    for (const Engine::AssetReference& reference : Content::AudioContent::AllClips()) {
        if (Content::AudioContent::FindFile(reference.key) || !SiteOffers(reference.key)) {
            continue;
        }
        const std::string path = dataRoot + "/" + reference.key;
        registry.RegisterAwaited<const Engine::AudioClip>(reference.key, [key = reference.key, path] {
            EM_ASM({ Module.brenvikFetchLate(UTF8ToString($0), UTF8ToString($1)); }, key.c_str(), path.c_str());
        });
    }
}

void WebLateFiles::Collect(Engine::AssetRegistry& registry, const std::string& dataRoot) {
    for (std::string line = NextArrival(); !line.empty(); line = NextArrival()) {
        // A key a.ogg, a tab and 404 mean that a.ogg failed with 404; with no tab, or nothing
        // after it, the file counts as arrived.
        const size_t tab = line.find('\t');
        const std::string key = line.substr(0, tab);
        const std::string error = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (error.empty()) {
            registry.RegisterAudioFile(key, dataRoot + "/" + key);
        } else {
            registry.Unavailable(key, "it could not be fetched: " + error);
        }
    }
}

#endif

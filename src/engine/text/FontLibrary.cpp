/*
 * Turns a style into a font made of an ordered chain of faces. Get lists the files a style wants,
 * LoadFace loads each of them, and Find locates a file in the search folders, where the first
 * match wins. Fonts are cached by style and faces by file name, so two styles that use the same
 * file share one face in memory.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// The user's own folders come ahead of the system's, so a personal copy of a file is preferred.
// Without HOME only the system folders are listed.
std::vector<std::string> StandardFolders() {
    std::vector<std::string> folders;
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/usr/share/fonts");
    return folders;
}

} // namespace

FontLibrary::FontLibrary() : folders(StandardFolders()) {}

FontLibrary::FontLibrary(std::vector<std::string> searchFolders, bool onlyThese) : folders(std::move(searchFolders)) {
    if (onlyThese) {
        return;
    }
    // Appended after the given folders, which keeps those first in the search.
    for (std::string& folder : StandardFolders()) {
        folders.push_back(std::move(folder));
    }
}

std::string FontLibrary::Find(const std::string& fileName) const {
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        // With an error code these calls report trouble instead of throwing, so a missing or
        // unreadable folder is just passed over.
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        // The usual places first, so a search rarely walks the whole tree.
        for (const char* sub : {"", "truetype/comfortaa/", "truetype/dejavu/"}) {
            // For Comfortaa-Bold.ttf under /usr/share/fonts, the second try is
            // /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf.
            const fs::path direct = fs::path(folder) / (std::string(sub) + fileName);
            if (fs::is_regular_file(direct, error)) {
                return direct.string();
            }
        }
        // The slow way, when the direct tries fail. An error ends the walk of this folder only,
        // and the search goes on with the next.
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            if (it->path().filename() == fileName) {
                return it->path().string();
            }
        }
    }
    return {};
}

std::shared_ptr<FontFace> FontLibrary::LoadFace(const FaceFile& file) {
    for (const auto& [name, face] : faces) {
        if (name == file.fileName) {
            return face;
        }
    }
    const std::string path = Find(file.fileName);
    std::shared_ptr<FontFace> face = path.empty() ? nullptr : FontFace::Load(path);
    if (!face) {
        Log::Error(std::string("Font ") + file.fileName + " not found; install the Debian package " + file.package);
    }
    // A null face is stored as well, so a file that failed is neither searched for nor logged
    // again.
    faces.emplace_back(file.fileName, face);
    return face;
}

std::shared_ptr<Font> FontLibrary::Get(Style style) {
    // Holds at most one entry per style, so a plain scan is enough.
    for (const auto& [known, font] : fonts) {
        if (known == style) {
            return font;
        }
    }
    const FaceFile comfortaaBold{"Comfortaa-Bold.ttf", "fonts-comfortaa"};
    const FaceFile comfortaa{"Comfortaa-Regular.ttf", "fonts-comfortaa"};
    const FaceFile dejavu{"DejaVuSans.ttf", "fonts-dejavu-core"};
    const FaceFile dejavuBold{"DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
    std::vector<FaceFile> files;
    switch (style) {
    case Style::Display:
        // Order is preference, as Font takes a glyph from the earliest face that has it: the bold
        // fallback goes before the regular one to keep the weight where it can.
        files = {comfortaaBold, dejavuBold, dejavu};
        break;
    case Style::DisplayRegular:
        files = {comfortaa, dejavu};
        break;
    case Style::Body:
        files = {dejavu};
        break;
    case Style::BodyBold:
        files = {dejavuBold, dejavu};
        break;
    }
    std::vector<std::shared_ptr<FontFace>> chain;
    for (const FaceFile& file : files) {
        // Null faces are left out, because Font calls its faces without checking them.
        if (auto face = LoadFace(file)) {
            chain.push_back(std::move(face));
        }
    }
    auto font = std::make_shared<Font>(std::move(chain));
    fonts.emplace_back(style, font);
    return font;
}

} // namespace Engine

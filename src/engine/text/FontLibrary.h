#pragma once

#include "engine/text/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Finds the game's fonts where Debian's packages put them, at run time. The rounded display
// face is Comfortaa (fonts-comfortaa); the body face, and the fallback for characters a face
// lacks, is DejaVu Sans (fonts-dejavu-core). A missing file is logged once, naming the package.
class FontLibrary {
public:
    enum class Style { Display, DisplayRegular, Body, BodyBold };

    FontLibrary();
    // Folders searched first (a game installed with its own fonts); the usual folders follow
    // unless onlyThese.
    explicit FontLibrary(std::vector<std::string> searchFolders, bool onlyThese = false);

    // Never empty as an object; it has no faces when none of its files were found.
    std::shared_ptr<Font> Get(Style style);

    // The full path of a font file, searching the folders and below; empty when not found.
    std::string Find(const std::string& fileName) const;

private:
    struct FaceFile {
        const char* fileName;
        const char* package;
    };
    std::shared_ptr<FontFace> LoadFace(const FaceFile& file);

    std::vector<std::string> folders;
    std::vector<std::pair<Style, std::shared_ptr<Font>>> fonts;
    std::vector<std::pair<std::string, std::shared_ptr<FontFace>>> faces;
};

} // namespace Engine

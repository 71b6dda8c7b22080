/*
 * Paints the icon with the software renderer and saves it as PNG files in a theme folder tree.
 * WriteTheme goes through the sizes, makes the folder for one, calls Draw for a fresh picture and
 * writes it before going on to the next. Draw takes its measures as shares of the side, so the
 * proportions hold at 16 pixels as at 512.
 */
#include "app/AppIcon.h"

#include "app/SoftwareCanvas.h"
#include "content/look/Palette.h"
#include "content/menus/MenuPictures.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The water disc leaves a thin margin, as desktop icon grids expect; the emblem fills most of it.
constexpr float discShare = 0.47f;
// A share of the disc's diameter, not of the icon's side.
constexpr float emblemShare = 0.8f;

} // namespace

const std::vector<int>& AppIcon::Sizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Engine::Image AppIcon::Draw(int size) {
    SoftwareCanvas canvas(size, size);
    Engine::Renderer renderer(canvas);
    renderer.BeginScreen(nullptr, Engine::Color::Clear());
    const float side = static_cast<float>(size);
    const Engine::Vector2 centre{side * 0.5f, side * 0.5f};
    const Content::Palette& dusk = Content::Palette::ForDifficulty(Content::Palette::Count - 1);
    const float radius = side * discShare;
    // At size 256 the radius is 256 * 0.47 = 120.3, which leaves about 7.7 pixels free on each
    // side. The gradient's centre is shifted by 0.35 of the radius and its reach is 1.3 radii, so
    // the shading is off centre.
    const Engine::Paint water = Engine::Paint::Radial(centre + Engine::Vector2{0.0f, radius * 0.35f}, radius * 1.3f,
                                                      dusk.waterTop, dusk.waterDeep);
    renderer.DrawShape(Engine::Shape::Circle(centre, radius, water));
    // At size 256 this is 2 * 120.3 * 0.8, a square of about 192.5 pixels.
    const float emblem = 2.0f * radius * emblemShare;
    const Engine::UI::Rect rect(centre.x - emblem * 0.5f, centre.y - emblem * 0.5f, emblem, emblem);
    Content::MenuPictures::Emblem(std::make_shared<const float>(0.0f))(renderer, rect, Engine::DrawSettings{});
    renderer.End();
    return canvas.ReadPixels();
}

bool AppIcon::WriteTheme(const std::string& folder, const std::string& name) {
    // The first failure ends the run; icons already written for smaller sizes stay on disk.
    for (const int size : Sizes()) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = std::filesystem::path(folder) / sized / "apps";
        std::error_code error;
        // A folder that already exists is no error, so the tool can run again over its own output.
        std::filesystem::create_directories(apps, error);
        if (error) {
            Engine::Log::Error("cannot make the folder " + apps.string() + ": " + error.message());
            return false;
        }
        if (!Draw(size).WritePng((apps / (name + ".png")).string())) {
            return false;
        }
    }
    return true;
}

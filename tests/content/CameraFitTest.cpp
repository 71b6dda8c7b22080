/*
 * Loads level files, frames each board with PondCameraFit for several screen sizes and checks
 * where the pads land on the screen. The bounds are gathered once per level from the pad centres,
 * then Fit turns them and the camera's aspect into a size and a centre for an orthographic camera
 * looking straight down. The corners of the pads, which reach beyond those bounds, are projected
 * back to pixels and held against the margins.
 */
#include "brenvik/board/Board.h"
#include "brenvik/levelio/LevelJson.h"
#include "content/look/PondCameraFit.h"
#include "engine/platform/TextResources.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Content::PondCameraFit;

// Every shipped board, on a landscape phone, a tablet, a desktop window and a tall portrait
// window, lies whole between the display's bars and the side margins.
TEST(PondCameraFit, EveryLevelFitsTheFreeBandOfEveryScreenShape) {
    // The root has to be set before the first Load, which is given names relative to it.
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    const struct {
        int width;
        int height;
    } screens[] = {{2340, 1080}, {1280, 720}, {1024, 768}, {720, 1280}, {1080, 2340}};
    for (int level = 0; level < 60; ++level) {
        // One-digit numbers get a leading zero, so level 7 is read from levels/level07.json.
        const std::string name = std::string("levels/level") + (level < 10 ? "0" : "") + std::to_string(level) + ".json";
        const auto text = Engine::TextResources::Load(name);
        ASSERT_TRUE(text) << name;
        const auto read = Brenvik::LevelJson::Read(*text, name);
        ASSERT_TRUE(read.level) << read.error;
        // The limits start inverted, so the first pawn replaces all four and no made-up origin
        // widens the box.
        PondCameraFit::Bounds bounds{1e9f, -1e9f, 1e9f, -1e9f};
        for (const auto& pawn : read.level->Pawns) {
            const Engine::Vector3 p = Brenvik::Board::GridToWorld(pawn.GridPosition);
            bounds = {std::min(bounds.minX, p.x), std::max(bounds.maxX, p.x), std::min(bounds.minZ, p.z), std::max(bounds.maxZ, p.z)};
        }
        for (const auto& screen : screens) {
            Engine::Camera camera;
            camera.orthographic = true;
            // The size comes first because Fit is given this camera's aspect.
            camera.SetPixelSize(screen.width, screen.height);
            const PondCameraFit::Framing framing = PondCameraFit::Fit(bounds, camera.Aspect());
            camera.orthographicSize = framing.orthographicSize;
            camera.position = {framing.centreX, PondCameraFit::height, framing.centreZ};
            camera.rotation = Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);
            bool touchesAnEdge = false;
            for (const auto& pawn : read.level->Pawns) {
                const Engine::Vector3 centre = Brenvik::Board::GridToWorld(pawn.GridPosition);
                for (int k = 0; k < 6; ++k) {
                    // The six corners lie at 30, 90, 150, 210, 270 and 330 degrees; the factor
                    // turns degrees into radians.
                    const float a = (30.0f + 60.0f * static_cast<float>(k)) * 0.017453292f;
                    const Engine::Vector3 corner = centre + Engine::Vector3{std::cos(a), 0.0f, std::sin(a)} * Brenvik::Board::tileSize;
                    const Engine::Vector3 s = camera.WorldToScreenPoint(corner);
                    // Half a pixel of slack absorbs float rounding for a board that fits a margin
                    // exactly.
                    ASSERT_GE(s.x, w * PondCameraFit::sideMargin - 0.5f) << name << " on " << screen.width << "x" << screen.height;
                    ASSERT_LE(s.x, w * (1.0f - PondCameraFit::sideMargin) + 0.5f) << name << " on " << screen.width << "x" << screen.height;
                    // Screen y grows upwards here: low values are held against the bottom margin
                    // and high ones against the top.
                    ASSERT_GE(s.y, h * PondCameraFit::bottomMargin - 0.5f) << name << " on " << screen.width << "x" << screen.height;
                    ASSERT_LE(s.y, h * (1.0f - PondCameraFit::topMargin) + 0.5f) << name << " on " << screen.width << "x" << screen.height;
                    // One corner in the left fifth or the lowest 30 percent is enough: on 1280x720
                    // that is x below 256 or y below 216.
                    touchesAnEdge = touchesAnEdge || s.x < w * 0.2f || s.y < h * 0.3f;
                }
            }
            // Not lost in the middle either: the board reaches towards the free band's edge.
            EXPECT_TRUE(touchesAnEdge) << name << " on " << screen.width << "x" << screen.height;
        }
    }
}

} // namespace

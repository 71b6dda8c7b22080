/*
 * Checks components that set up how things look: sprite pictures, ripple offsets, water direction,
 * the metaball texture and text outlines. The tests attach a component to objects made by hand,
 * let one frame pass where the component does its work at the start, and then read the material,
 * camera or text it should have changed. Materials begin shared between sprites, so a component
 * that writes to one must first give its sprite a copy of its own.
 */
#include "brenvik/presentation/MetaBallManager.h"
#include "brenvik/presentation/RandomSpritePicker.h"
#include "brenvik/presentation/RippleController.h"
#include "brenvik/presentation/TextOutlineColor.h"
#include "brenvik/presentation/TitleScreenWater.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class PondLooks : public ::testing::Test {
protected:
    // A new runtime for each test, created before the test body, so the objects made there have
    // one to live in.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
};

TEST_F(PondLooks, ASpritePickerChoosesFromItsListOrLeavesTheEditorsSprite) {
    const auto kept = Engine::Texture::Create(Engine::Image(4, 4));
    const std::vector<std::shared_ptr<Engine::Texture>> looks{Engine::Texture::Create(Engine::Image(2, 2)),
                                                              Engine::Texture::Create(Engine::Image(3, 3))};
    const auto shared = std::make_shared<Engine::Material>();
    shared->SetMainTexture(kept);
    std::vector<Engine::SpriteRenderer*> picked;
    // Both pads begin with the same material. The first gets an empty list and must keep its
    // picture; the second gets the two looks.
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& pad = Engine::GameObject::Create("Pad");
        auto& sprite = pad.AddComponent<Engine::SpriteRenderer>();
        sprite.material = shared;
        pad.AddComponent<Brenvik::RandomSpritePicker>(i == 0 ? std::vector<std::shared_ptr<Engine::Texture>>{} : looks);
        picked.push_back(&sprite);
    }
    runtime.RunFrame();
    EXPECT_EQ(picked[0]->material->MainTexture(), kept);
    const auto chosen = picked[1]->material->MainTexture();
    EXPECT_TRUE(chosen == looks[0] || chosen == looks[1]);
    // If the picker wrote to the shared material, the pad with the empty list would change its
    // picture too.
    EXPECT_EQ(shared->MainTexture(), kept) << "the shared material keeps its picture";
}

TEST_F(PondLooks, EveryRippleBelowTheControllerGetsAnOffsetOfItsOwn) {
    Engine::GameObject& pond = Engine::GameObject::Create("Ripples");
    const auto shared = std::make_shared<Engine::Material>();
    std::vector<Engine::SpriteRenderer*> ripples;
    for (int i = 0; i < 3; ++i) {
        // The ripples are children of the pond, and the controller sits on the pond itself, so it
        // has to find them through the hierarchy.
        auto& ripple = Engine::GameObject::Create("Ripple", &pond.Transform()).AddComponent<Engine::SpriteRenderer>();
        ripple.material = shared;
        ripples.push_back(&ripple);
    }
    pond.AddComponent<Brenvik::RippleController>();
    runtime.RunFrame();
    for (const auto* ripple : ripples) {
        ASSERT_TRUE(ripple->material->HasFloat("_Offset"));
        const float offset = ripple->material->GetFloat("_Offset");
        EXPECT_GE(offset, 0.0f);
        EXPECT_LE(offset, 10.0f);
        // The offset must go into a copy of the material. Written to the shared one, each ripple
        // would overwrite the last and all three would move alike.
        EXPECT_NE(ripple->material, shared);
    }
    EXPECT_NE(ripples[0]->material->GetFloat("_Offset"), ripples[1]->material->GetFloat("_Offset"));
}

TEST_F(PondLooks, TheTitleWaterDriftsInAUnitDirectionAndSaysWhich) {
    std::vector<std::string> lines;
    // The view is copied into a string, since it need not stay valid after the sink returns.
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Engine::GameObject& water = Engine::GameObject::Create("Water");
    auto& mesh = water.AddComponent<Engine::SpriteRenderer>();
    water.AddComponent<Brenvik::TitleScreenWater>(&mesh);
    runtime.RunFrame();
    // The sink refers to the local list, so it is removed before the first ASSERT, which may leave
    // the function early.
    Engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Water direction: (", 0), 0u);
    const float x = mesh.material->GetFloat("_RandomX");
    const float y = mesh.material->GetFloat("_RandomY");
    // The direction has length 1 whatever the angle: (0.6, 0.8), for instance, gives the root of
    // 0.36 + 0.64. The water thus drifts at one speed in all directions.
    EXPECT_NEAR(std::sqrt(x * x + y * y), 1.0f, 1e-5f);
}

TEST_F(PondLooks, TheMetaBallTextureJoinsCameraAndSurfaceUntilDisabled) {
    Engine::GameObject& object = Engine::GameObject::Create("MetaBalls");
    auto& camera = object.AddComponent<Engine::SceneCamera>();
    auto& surface = Engine::GameObject::Create("Surface").AddComponent<Engine::SpriteRenderer>();
    auto& manager = object.AddComponent<MetaBallManager>(&camera, &surface);
    // Read without running a frame: the texture already exists once the component has been added
    // with its camera and surface.
    const auto texture = manager.Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_EQ(camera.Camera().targetTexture, texture);
    EXPECT_EQ(surface.material->MainTexture(), texture);
    // Disabling must unhook both ends as well as the manager's own reference, or the camera would
    // go on drawing into a texture that is no longer in use.
    manager.SetEnabled(false);
    EXPECT_EQ(camera.Camera().targetTexture, nullptr);
    EXPECT_EQ(surface.material->MainTexture(), nullptr);
    EXPECT_EQ(manager.Texture(), nullptr);
}

TEST_F(PondLooks, TheOutlineColourReachesTheTextOnItsObject) {
    Engine::GameObject& label = Engine::GameObject::Create("Label");
    auto& text = label.AddComponent<Engine::UI::Text>();
    // The component is given a colour and no text, so it has to find the text on the object it
    // shares.
    label.AddComponent<TextOutlineColor>(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    runtime.RunFrame();
    EXPECT_EQ(text.outlineColor, Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

} // namespace

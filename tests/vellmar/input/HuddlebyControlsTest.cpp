/*
 * Checks a wrapper around an input action asset whose definition is embedded in the code: what the
 * parsed definition holds, how receivers are added, replaced and removed, and how parsing and
 * lookup fail. Raise takes the place of a device by handing a phase straight to the action, which
 * passes it on to the receivers only after the map has been enabled.
 */
#include "vellmar/input/HuddlebyControls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Vellmar::HuddlebyControls;
using Vellmar::InputActionAsset;
using Phase = InputActionAsset::Phase;

// Notes the phase of each call in order, so the length of seen is also the number of calls
// received.
class Receiver final : public HuddlebyControls::IHuddlebyActions {
public:
    std::vector<Phase> seen;
    void OnChromebookTouchPadTap(const HuddlebyControls::CallbackContext& context) override { seen.push_back(context.phase); }
};

TEST(HuddlebyControls, TheEmbeddedDefinitionHoldsTheTapActionItsBindingAndScheme) {
    HuddlebyControls controls;
    EXPECT_EQ(controls.asset->Name(), "Huddleby Controls");
    HuddlebyControls::Action& tap = controls.Huddleby().ChromebookTouchPadTap();
    // The id is more than a label: FindAction accepts it in place of the name, as the lookup
    // further down does.
    EXPECT_EQ(tap.id, "c4413a0b-8a42-4e6a-bad6-c316bbf63cc4");
    EXPECT_EQ(tap.type, "Value");
    EXPECT_EQ(tap.expectedControlType, "Vector2");
    EXPECT_TRUE(tap.initialStateCheck);
    EXPECT_EQ(controls.Huddleby().Get().id, "3e07f07d-9548-4a3c-956b-b865e9494b91");
    ASSERT_EQ(controls.bindings().size(), 1u);
    EXPECT_EQ(controls.bindings()[0].path, "<Pointer>/primaryTouch");
    EXPECT_EQ(controls.ChromebookScheme().bindingGroup, "Chromebook");
    HuddlebyControls::Action* bound = nullptr;
    // The result is the index of the binding, here the first, and the action it belongs to comes
    // back through the second argument.
    EXPECT_EQ(controls.FindBinding("Chromebook", bound), 0);
    EXPECT_EQ(bound, &tap);
    // Lookups by map and action name or by id lead to the very same object, hence the comparison
    // of addresses.
    EXPECT_EQ(controls.FindAction("Huddleby/ChromebookTouchPadTap"), &tap);
    EXPECT_EQ(controls.FindAction("c4413a0b-8a42-4e6a-bad6-c316bbf63cc4"), &tap);
    EXPECT_TRUE(controls.Contains(&tap));
    // An unknown name gives null by default; passing true asks for an exception instead.
    EXPECT_EQ(controls.FindAction("Jump"), nullptr);
    EXPECT_THROW(controls.FindAction("Jump", true), std::out_of_range);
}

TEST(HuddlebyControls, ReceiversAreListedOnceAndHearEveryPhaseWhileEnabled) {
    HuddlebyControls controls;
    auto huddleby = controls.Huddleby();
    Receiver first;
    Receiver second;
    huddleby.AddCallbacks(&first);
    // A second registration must not count: if it did, the three phases below would leave six
    // entries instead of three. Adding null is accepted and changes nothing.
    huddleby.AddCallbacks(&first);
    huddleby.AddCallbacks(nullptr);
    HuddlebyControls::Action& tap = huddleby.ChromebookTouchPadTap();

    tap.Raise(Phase::Performed, {});
    EXPECT_TRUE(first.seen.empty()) << "a disabled action raises nothing";
    huddleby.Enable();
    EXPECT_TRUE(huddleby.enabled());
    tap.Raise(Phase::Started, {});
    tap.Raise(Phase::Performed, {});
    tap.Raise(Phase::Canceled, {});
    EXPECT_EQ(first.seen, (std::vector<Phase>{Phase::Started, Phase::Performed, Phase::Canceled}));

    // Setting replaces the whole list, so the first receiver stays at its three calls while the
    // second hears the next one.
    huddleby.SetCallbacks(&second);
    tap.Raise(Phase::Performed, {});
    EXPECT_EQ(first.seen.size(), 3u);
    EXPECT_EQ(second.seen.size(), 1u);
    huddleby.RemoveCallbacks(&second);
    tap.Raise(Phase::Performed, {});
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST(HuddlebyControls, ADefinitionWithoutTheMapFailsLoudly) {
    // Broken text, here without its closing brace, fails while it is parsed. A well-formed
    // definition without maps is accepted, and the failure comes only when the map is asked for.
    EXPECT_THROW(InputActionAsset::FromJson("{\"name\":\"x\""), std::runtime_error);
    auto asset = InputActionAsset::FromJson("{\"name\":\"x\",\"maps\":[]}");
    EXPECT_THROW(asset->FindActionMap("Huddleby", true), std::out_of_range);
}

} // namespace

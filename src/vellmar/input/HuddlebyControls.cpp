/*
 * Builds an action asset from embedded JSON and connects receiver objects to its tap action. The
 * constructor parses the text and keeps pointers to the map and the action, which the asset owns.
 * Adding a receiver stores it in a list and files its subscriptions under its pointer; removing it
 * erases both, so the two containers must change together. Dispose lets go of subscriptions and
 * pointers before it destroys the asset.
 */
#include "vellmar/input/HuddlebyControls.h"

#include <algorithm>
#include <stdexcept>

namespace Vellmar {

// The map, action and scheme names here are looked up as literal strings by the constructor and
// ChromebookScheme, so a rename has to be made in both places or the lookup throws.
const char* const HuddlebyControls::definition = R"json({
    "name": "Huddleby Controls",
    "maps": [
        {
            "name": "Huddleby",
            "id": "3e07f07d-9548-4a3c-956b-b865e9494b91",
            "actions": [
                {
                    "name": "ChromebookTouchPadTap",
                    "type": "Value",
                    "id": "c4413a0b-8a42-4e6a-bad6-c316bbf63cc4",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "d8abc50e-5daf-4bb3-9f5e-5f93ba8a7abc",
                    "path": "<Pointer>/primaryTouch",
                    "interactions": "",
                    "processors": "",
                    "groups": "Chromebook",
                    "action": "ChromebookTouchPadTap",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Chromebook",
            "bindingGroup": "Chromebook",
            "devices": []
        }
    ]
})json";

HuddlebyControls::HuddlebyControls() : asset(InputActionAsset::FromJson(definition)) {
    // The true makes a missing map throw, so the pointer can be used on the next line without a
    // check.
    m_Huddleby = asset->FindActionMap("Huddleby", true);
    m_Huddleby_ChromebookTouchPadTap = m_Huddleby->FindAction("ChromebookTouchPadTap");
    // The map's own FindAction returns null instead of throwing, hence the explicit test.
    if (m_Huddleby_ChromebookTouchPadTap == nullptr) {
        throw std::out_of_range("input actions: no action \"ChromebookTouchPadTap\" in \"Huddleby\"");
    }
}

HuddlebyControls::~HuddlebyControls() = default;

void HuddlebyControls::Dispose() {
    // Subscriptions go first, while the events they were made on still exist; the asset that owns
    // those events goes last.
    m_HuddlebyCallbackSubscriptions.clear();
    m_HuddlebyActionsCallbackInterfaces.clear();
    m_Huddleby = nullptr;
    m_Huddleby_ChromebookTouchPadTap = nullptr;
    asset.reset();
}

const InputActionAsset::ControlScheme& HuddlebyControls::ChromebookScheme() {
    // -1 means not looked up yet. The first call searches by name and keeps the position, 0 with
    // the embedded definition, so later calls skip the search. The returned reference points into
    // the asset.
    if (m_ChromebookSchemeIndex == -1) {
        const auto& schemes = asset->ControlSchemes();
        const auto found = std::find_if(schemes.begin(), schemes.end(),
                                        [](const InputActionAsset::ControlScheme& s) { return s.name == "Chromebook"; });
        if (found == schemes.end()) {
            throw std::out_of_range("input actions: no control scheme \"Chromebook\"");
        }
        m_ChromebookSchemeIndex = static_cast<int>(found - schemes.begin());
    }
    return asset->ControlSchemes()[static_cast<std::size_t>(m_ChromebookSchemeIndex)];
}

void HuddlebyControls::HuddlebyActions::AddCallbacks(IHuddlebyActions* instance) const {
    auto& receivers = m_Wrapper->m_HuddlebyActionsCallbackInterfaces;
    // Null and already registered receivers are ignored, so adding the same one twice does not
    // double its calls.
    if (instance == nullptr || std::find(receivers.begin(), receivers.end(), instance) != receivers.end()) {
        return;
    }
    receivers.push_back(instance);
    Action& tap = ChromebookTouchPadTap();
    // One listener serves all three phases, and the receiver tells them apart by context.phase. It
    // captures the bare pointer, so a receiver must be removed before it is destroyed.
    auto listener = [instance](const CallbackContext& context) { instance->OnChromebookTouchPadTap(context); };
    auto& subscriptions = m_Wrapper->m_HuddlebyCallbackSubscriptions[instance];
    subscriptions.push_back(tap.started.AddListener(listener));
    subscriptions.push_back(tap.performed.AddListener(listener));
    subscriptions.push_back(tap.canceled.AddListener(listener));
}

void HuddlebyControls::HuddlebyActions::RemoveCallbacks(IHuddlebyActions* instance) const {
    auto& receivers = m_Wrapper->m_HuddlebyActionsCallbackInterfaces;
    const auto found = std::find(receivers.begin(), receivers.end(), instance);
    if (found == receivers.end()) {
        return;
    }
    receivers.erase(found);
    // Erasing the entry destroys the receiver's three subscriptions together. An unknown receiver
    // has already returned above.
    m_Wrapper->m_HuddlebyCallbackSubscriptions.erase(instance);
}

// Replaces all receivers with this one. Passing null leaves none, because AddCallbacks ignores it.
void HuddlebyControls::HuddlebyActions::SetCallbacks(IHuddlebyActions* instance) const {
    m_Wrapper->m_HuddlebyActionsCallbackInterfaces.clear();
    m_Wrapper->m_HuddlebyCallbackSubscriptions.clear();
    AddCallbacks(instance);
}

} // namespace Vellmar

/*
 * Wraps an InputActionAsset with typed access to one map and its tap action. Most wrapper methods
 * forward straight to the asset, while HuddlebyActions is a light view that reaches back into the
 * wrapper for the map, the action and the receiver lists. Actions start disabled, so Enable has to
 * be called before a raised tap reaches a receiver.
 */
#pragma once

#include "engine/events/Subscription.h"
#include "vellmar/input/InputActionAsset.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vellmar {

// The game's input-action set, built from its embedded definition: one map "Huddleby" with
// the Chromebook touch-pad tap. Nothing in the game listens to it; it is kept for the
// platforms that report the tap only as an action.
class HuddlebyControls {
public:
    using CallbackContext = InputActionAsset::CallbackContext;
    using Action = InputActionAsset::Action;

    // Implemented by whoever wants the tap. The one method is called for started, performed and
    // canceled alike, and the wrapper does not own the receiver.
    class IHuddlebyActions {
    public:
        virtual ~IHuddlebyActions() = default;
        virtual void OnChromebookTouchPadTap(const CallbackContext& context) = 0;
    };

    // A view over the "Huddleby" map.
    class HuddlebyActions {
    public:
        // Holds only a pointer to the wrapper, so copies of a view act on the same state and none
        // may outlive the wrapper.
        explicit HuddlebyActions(HuddlebyControls& wrapper) : m_Wrapper(&wrapper) {}
        // Dereferences the pointer found by the constructor, which Dispose sets to null.
        Action& ChromebookTouchPadTap() const { return *m_Wrapper->m_Huddleby_ChromebookTouchPadTap; }
        InputActionAsset::ActionMap& Get() const { return *m_Wrapper->m_Huddleby; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().Enabled(); }
        operator InputActionAsset::ActionMap&() const { return Get(); }
        void AddCallbacks(IHuddlebyActions* instance) const;
        void RemoveCallbacks(IHuddlebyActions* instance) const;
        void SetCallbacks(IHuddlebyActions* instance) const;

    private:
        HuddlebyControls* m_Wrapper;
    };

    static const char* const definition;

    HuddlebyControls();
    ~HuddlebyControls();
    // A copy would share pointers into an asset that only one wrapper owns. Deleting the copy
    // operations also leaves the class without a move.
    HuddlebyControls(const HuddlebyControls&) = delete;
    HuddlebyControls& operator=(const HuddlebyControls&) = delete;

    std::optional<std::string> bindingMask() const { return asset->bindingMask; }
    void setBindingMask(std::optional<std::string> mask) { asset->bindingMask = std::move(mask); }
    std::optional<std::vector<std::string>> devices() const { return asset->devices; }
    void setDevices(std::optional<std::vector<std::string>> list) { asset->devices = std::move(list); }
    const std::vector<InputActionAsset::ControlScheme>& controlSchemes() const { return asset->ControlSchemes(); }
    bool Contains(const Action* action) const { return asset->Contains(action); }
    std::vector<Action*> Actions() const { return asset->Actions(); }
    // Switches every map in the asset. With the single embedded map this has the same effect as
    // Enable on the view.
    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    std::vector<InputActionAsset::Binding> bindings() const { return asset->Bindings(); }
    Action* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const {
        return asset->FindAction(nameOrId, throwIfNotFound);
    }
    // The action parameter is an output: it is overwritten even when nothing is found, with null
    // and a result of -1.
    int FindBinding(const std::string& maskGroup, Action*& action) const { return asset->FindBinding(maskGroup, action); }
    // Drops the action set; the wrapper is unusable afterwards.
    void Dispose();

    const InputActionAsset::ControlScheme& ChromebookScheme();
    HuddlebyActions Huddleby() { return HuddlebyActions(*this); }

    // Declared before the subscriptions, so it is destroyed after them: members are destroyed in
    // reverse order of declaration.
    std::unique_ptr<InputActionAsset> asset;

private:
    friend class HuddlebyActions;

    // Points into the asset and owns nothing, like the action pointer below.
    InputActionAsset::ActionMap* m_Huddleby = nullptr;
    std::vector<IHuddlebyActions*> m_HuddlebyActionsCallbackInterfaces;
    // Keyed by receiver, so one receiver can be detached without touching the others.
    std::map<IHuddlebyActions*, std::vector<Engine::Subscription>> m_HuddlebyCallbackSubscriptions;
    Action* m_Huddleby_ChromebookTouchPadTap = nullptr;
    int m_ChromebookSchemeIndex = -1;
};

} // namespace Vellmar

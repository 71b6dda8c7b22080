#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vellmar {

// A set of input actions read from the engine's action-definition JSON: maps of actions with
// their bindings, and control schemes. Only what the game's one action set needs: lookups,
// enabling, binding masks, and the started / performed / cancelled notifications.
class InputActionAsset {
public:
    enum class Phase { Started, Performed, Canceled };

    struct CallbackContext {
        Phase phase = Phase::Performed;
        Engine::Vector2 value;
    };

    struct Binding {
        std::string name;
        std::string id;
        std::string path;
        std::string groups;
        std::string action;
        bool isComposite = false;
        bool isPartOfComposite = false;
    };

    struct ControlScheme {
        std::string name;
        std::string bindingGroup;
    };

    class Action {
    public:
        std::string name;
        std::string type;
        std::string id;
        std::string expectedControlType;
        bool initialStateCheck = false;

        Engine::Event<const CallbackContext&> started;
        Engine::Event<const CallbackContext&> performed;
        Engine::Event<const CallbackContext&> canceled;

        bool Enabled() const { return enabled; }
        // What the device layer calls when a binding of this action actuates; nothing while
        // the action is disabled.
        void Raise(Phase phase, Engine::Vector2 value);

    private:
        friend class InputActionAsset;
        bool enabled = false;
    };

    struct ActionMap {
        std::string name;
        std::string id;
        std::vector<std::unique_ptr<Action>> actions;
        std::vector<Binding> bindings;

        Action* FindAction(const std::string& nameOrId) const;
        void Enable();
        void Disable();
        bool Enabled() const;
    };

    // Throws std::runtime_error naming the fault when the text is not such a definition.
    static std::unique_ptr<InputActionAsset> FromJson(const std::string& json);

    const std::string& Name() const { return name; }
    const std::vector<ActionMap>& Maps() const { return maps; }
    const std::vector<ControlScheme>& ControlSchemes() const { return controlSchemes; }
    std::vector<Binding> Bindings() const;
    std::vector<Action*> Actions() const;

    // Throws std::out_of_range when missing and asked to.
    ActionMap* FindActionMap(const std::string& nameOrId, bool throwIfNotFound = false);
    // "Map/Action", or an action name or id searched in every map.
    Action* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    // The first binding whose groups contain the mask's group; -1 when none.
    int FindBinding(const std::string& maskGroup, Action*& action) const;
    bool Contains(const Action* action) const;

    void Enable();
    void Disable();

    std::optional<std::string> bindingMask;
    std::optional<std::vector<std::string>> devices;

private:
    std::string name;
    std::vector<ActionMap> maps;
    std::vector<ControlScheme> controlSchemes;
};

} // namespace Vellmar

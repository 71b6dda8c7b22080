/*
 * Parses a JSON definition into a tree of maps, actions and bindings, then answers lookups in it
 * and switches its actions on and off. The asset owns the actions through the maps, and the
 * lookups hand out plain pointers that are good only while the asset lives. Actions start
 * disabled, and Raise drops notifications until Enable has run. A binding names its action as
 * text, which FindBinding resolves when asked.
 */
#include "vellmar/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace Vellmar {

namespace {

using Json = nlohmann::json;

// A missing member or one of another type reads as an empty string, so a number under "name" does
// not stop the load.
std::string Text(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON boolean counts: the string "true" or the number 1 reads as false.
bool Flag(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Compares whole names, so "Key" does not match "Pad;Keys". For "Keys" in that list the first
// piece is characters 0 to 2, the next starts at 4, and the missing ';' makes it run to the end,
// where it matches.
bool HasGroup(const std::string& groups, const std::string& group) {
    // A list of names, each ended by ';' but the last, as the asset files write it.
    const std::string_view list(groups);
    std::size_t start = 0;
    while (start < list.size()) {
        // find gives npos for the last name; min turns that into the list's length, so that end +
        // 1 cannot wrap round to 0 and restart the loop.
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (list.substr(start, end - start) == group) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

void InputActionAsset::Action::Raise(Phase phase, Engine::Vector2 value) {
    if (!enabled) {
        return;
    }
    // The context lives on this stack frame and is passed by reference, so a listener that needs
    // it later must copy it.
    const CallbackContext context{phase, value};
    switch (phase) {
    case Phase::Started:
        started.Invoke(context);
        break;
    case Phase::Performed:
        performed.Invoke(context);
        break;
    case Phase::Canceled:
        canceled.Invoke(context);
        break;
    }
}

InputActionAsset::Action* InputActionAsset::ActionMap::FindAction(const std::string& nameOrId) const {
    for (const auto& action : actions) {
        if (action->name == nameOrId || action->id == nameOrId) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionAsset::ActionMap::Enable() {
    for (const auto& action : actions) {
        action->enabled = true;
    }
}

void InputActionAsset::ActionMap::Disable() {
    for (const auto& action : actions) {
        action->enabled = false;
    }
}

// The first action stands for the whole map, which works because Enable and Disable set every
// action alike. A map with no actions reports false even after Enable.
bool InputActionAsset::ActionMap::Enabled() const {
    return !actions.empty() && actions.front()->enabled;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& json) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the check below turns into this class's own error. Valid JSON such as [1, 2] is
    // refused there too, as it is not an object.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw std::runtime_error("input actions: the definition is not a JSON object");
    }
    auto asset = std::make_unique<InputActionAsset>();
    asset->name = Text(root, "name");
    // A missing list reads as an empty one, so a definition without maps, actions or bindings
    // still loads.
    for (const Json& mapJson : root.value("maps", Json::array())) {
        ActionMap map;
        map.name = Text(mapJson, "name");
        map.id = Text(mapJson, "id");
        for (const Json& actionJson : mapJson.value("actions", Json::array())) {
            auto action = std::make_unique<Action>();
            action->name = Text(actionJson, "name");
            action->type = Text(actionJson, "type");
            action->id = Text(actionJson, "id");
            action->expectedControlType = Text(actionJson, "expectedControlType");
            action->initialStateCheck = Flag(actionJson, "initialStateCheck");
            map.actions.push_back(std::move(action));
        }
        for (const Json& bindingJson : mapJson.value("bindings", Json::array())) {
            map.bindings.push_back({Text(bindingJson, "name"), Text(bindingJson, "id"), Text(bindingJson, "path"),
                                    Text(bindingJson, "groups"), Text(bindingJson, "action"),
                                    Flag(bindingJson, "isComposite"), Flag(bindingJson, "isPartOfComposite")});
        }
        // The move hands over the vectors while the actions stay where they were allocated, so
        // their addresses do not change.
        asset->maps.push_back(std::move(map));
    }
    for (const Json& schemeJson : root.value("controlSchemes", Json::array())) {
        asset->controlSchemes.push_back({Text(schemeJson, "name"), Text(schemeJson, "bindingGroup")});
    }
    return asset;
}

// Returns copies in map order, the same order FindBinding counts in, so its index fits this list.
std::vector<InputActionAsset::Binding> InputActionAsset::Bindings() const {
    std::vector<Binding> all;
    for (const ActionMap& map : maps) {
        all.insert(all.end(), map.bindings.begin(), map.bindings.end());
    }
    return all;
}

std::vector<InputActionAsset::Action*> InputActionAsset::Actions() const {
    std::vector<Action*> all;
    for (const ActionMap& map : maps) {
        for (const auto& action : map.actions) {
            all.push_back(action.get());
        }
    }
    return all;
}

InputActionAsset::ActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId, bool throwIfNotFound) {
    for (ActionMap& map : maps) {
        if (map.name == nameOrId || map.id == nameOrId) {
            return &map;
        }
    }
    if (throwIfNotFound) {
        throw std::out_of_range("input actions: no action map \"" + nameOrId + "\" in \"" + name + "\"");
    }
    return nullptr;
}

// "Board/Undo" is cut at the first slash and looks for "Undo" in maps named "Board"; the map part
// is matched by name, not by id. Without a slash the first map holding the name or id wins, so
// duplicates are settled by map order.
InputActionAsset::Action* InputActionAsset::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    const auto slash = nameOrId.find('/');
    for (const ActionMap& map : maps) {
        if (slash != std::string::npos) {
            if (map.name == nameOrId.substr(0, slash)) {
                if (Action* action = map.FindAction(nameOrId.substr(slash + 1))) {
                    return action;
                }
            }
        } else if (Action* action = map.FindAction(nameOrId)) {
            return action;
        }
    }
    if (throwIfNotFound) {
        throw std::out_of_range("input actions: no action \"" + nameOrId + "\" in \"" + name + "\"");
    }
    return nullptr;
}

// The index runs on across maps: with three bindings in the first map, a match on the second
// binding of the next gives 4. The action can be null beside a valid index, when the binding names
// one its own map does not have.
int InputActionAsset::FindBinding(const std::string& maskGroup, Action*& action) const {
    int index = 0;
    for (const ActionMap& map : maps) {
        for (const Binding& binding : map.bindings) {
            if (HasGroup(binding.groups, maskGroup)) {
                action = map.FindAction(binding.action);
                return index;
            }
            ++index;
        }
    }
    action = nullptr;
    return -1;
}

// Compares addresses, so an action of the same name in another asset does not count.
bool InputActionAsset::Contains(const Action* action) const {
    const auto all = Actions();
    return std::find(all.begin(), all.end(), action) != all.end();
}

void InputActionAsset::Enable() {
    for (ActionMap& map : maps) {
        map.Enable();
    }
}

void InputActionAsset::Disable() {
    for (ActionMap& map : maps) {
        map.Disable();
    }
}

} // namespace Vellmar

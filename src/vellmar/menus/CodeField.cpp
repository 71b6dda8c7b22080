/*
 * Keeps a puzzle code and the text that displays it in step. Typed letters, Backspace and pasted
 * text all end in SetValue, which filters them through CodeLetters, stores the result, redraws and
 * reports a real change. Update reads the keyboard only between Listen(true) and Listen(false).
 */
#include "vellmar/menus/CodeField.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/localisation/Translations.h"

namespace Vellmar {

namespace {

bool CodeLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

std::string CodeField::CodeLetters(std::string_view text) {
    // The 7 is the length of "puzzle=". The code ends at the next & or #, or at the end of the
    // text: "?puzzle=Ab-1&x=2" gives "Ab-1".
    if (const std::size_t at = text.find("puzzle="); at != std::string_view::npos) {
        text = text.substr(at + 7);
        text = text.substr(0, text.find_first_of("&#"));
    }
    std::string letters;
    for (const char c : text) {
        if (CodeLetter(c) && letters.size() < maxLength) {
            letters += c;
        }
    }
    return letters;
}

void CodeField::SetValue(std::string_view code) {
    const std::string letters = CodeLetters(code);
    // An unchanged code is redrawn without onChange, for example after typing a character that the
    // filter drops.
    if (letters == value) {
        Show();
        return;
    }
    value = letters;
    Show();
    if (onChange) {
        onChange();
    }
}

void CodeField::Paste() { SetValue(Engine::Platform::Backend().ClipboardText()); }

void CodeField::Listen(bool on) {
    // Keeps the platform's start and stop calls paired, as OnDisable also calls this on a field
    // that is not listening.
    if (on == listening) {
        return;
    }
    listening = on;
    if (on) {
        Engine::Platform::Backend().StartTextInput();
    } else {
        Engine::Platform::Backend().StopTextInput();
    }
    Show();
}

void CodeField::Show() {
    if (!text) {
        return;
    }
    const bool empty = value.empty();
    text->text = empty ? Translations::GetStringValue(placeholderKey) : value;
    text->color = empty ? placeholderColor : inkColor;
}

void CodeField::Update() {
    if (!listening) {
        return;
    }
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const Engine::Keyboard* keyboard = input != nullptr ? input->Devices().CurrentKeyboard() : nullptr;
    if (keyboard == nullptr) {
        return;
    }
    // With Ctrl held nothing else is read, so the V of Ctrl+V is not typed as well.
    if (keyboard->CtrlHeld()) {
        if (keyboard->WasPressedThisFrame(Engine::Key::V)) {
            Paste();
        }
        return;
    }
    // Works on a copy, with Backspace applied before this frame's letters, so both together
    // replace the last letter and cause one change.
    std::string next = value;
    if (keyboard->WasPressedThisFrame(Engine::Key::Backspace) && !next.empty()) {
        next.pop_back();
    }
    next += keyboard->Typed();
    if (next != value) {
        SetValue(next);
    }
    // Enter on another control (Play, Paste) is that control's own press.
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    const bool focused = events != nullptr && events->CurrentSelectedGameObject() == &GameObject();
    if (focused && keyboard->WasPressedThisFrame(Engine::Key::Enter) && onSubmit) {
        onSubmit();
    }
}

} // namespace Vellmar

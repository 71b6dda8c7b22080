#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Vellmar {

// A one-line field for a puzzle code: it takes what is typed (letters, digits, '-' and '_',
// the letters of a code in a link) and what is pasted (Ctrl+V, or its Paste button), Backspace
// takes the last letter back, and Enter hands the code on. It listens while its panel is shown;
// where the keyboard is on the screen it asks for it then.
class CodeField : public Engine::Behaviour {
public:
    // A code of the largest board stays far below this.
    static constexpr std::size_t maxLength = 2048;

    Engine::Handle<Engine::UI::Text> text;
    // Shown in the field while it is empty, translated.
    std::string placeholderKey;
    Engine::Color inkColor = Engine::Color::Black();
    Engine::Color placeholderColor = Engine::Color::Black();
    std::function<void()> onSubmit;
    // Whenever the code changes (to clear an error shown under it).
    std::function<void()> onChange;

    const std::string& Value() const { return value; }
    void SetValue(std::string_view code);
    // The clipboard's text, taken as a code or a link that holds one.
    void Paste();
    void Listen(bool on);
    bool Listening() const { return listening; }

    // What of a typed or pasted text can be part of a code: the letters after "puzzle=" of a
    // link, or else those of the text itself, up to maxLength.
    static std::string CodeLetters(std::string_view text);

protected:
    void Update() override;
    void OnDisable() override { Listen(false); }

private:
    void Show();

    std::string value;
    bool listening = false;
};

} // namespace Vellmar

/*
 * Looks up the text component once, then writes the key's translation into it; Translate does
 * nothing while disabled or without a text.
 */
#include "vellmar/menus/Translatable.h"

#include "engine/ui/Text.h"
#include "vellmar/localisation/Translations.h"

namespace Vellmar {

void Translatable::OnEnable() {
    if (!txt) {
        txt = GetComponent<Engine::UI::Text>();
    }
    Translate();
}

void Translatable::Translate() {
    if (!Enabled() || !txt) {
        return;
    }
    txt->text = Translations::GetStringValue(key);
}

} // namespace Vellmar

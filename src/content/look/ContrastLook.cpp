/*
 * Polls the comfort setting instead of waiting for a notice, and switches the object only on a
 * difference.
 */
#include "content/look/ContrastLook.h"

#include "vellmar/state/ComfortSettings.h"

namespace Content {

void ContrastLook::Apply() {
    const bool shown = Vellmar::ComfortSettings::Current().highContrast;
    if (_look && _look->ActiveSelf() != shown) {
        _look->SetActive(shown);
    }
}

} // namespace Content

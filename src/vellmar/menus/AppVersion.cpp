/*
 * Writes the version caption once, into the assigned text or else the one on its own object.
 */
#include "vellmar/menus/AppVersion.h"

#include "engine/ui/Text.h"

namespace Vellmar {

void AppVersion::Start() {
    if (!versionText) {
        versionText = GetComponent<Engine::UI::Text>();
    }
    if (versionText) {
        versionText->text = applicationVersion.empty() ? std::string() : Caption(applicationVersion);
    }
}

} // namespace Vellmar

/*
 * Answers with an empty folder and no locales.
 */
#include "engine/platform/NullPlatform.h"

namespace Engine {

std::string NullPlatform::PreferencePath() { return {}; }

std::vector<std::string> NullPlatform::PreferredLocales() { return {}; }

} // namespace Engine

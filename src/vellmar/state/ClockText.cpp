/*
 * Splits seconds into minutes and a remainder: 65 gives "01:05" and 6000 gives "100:00".
 */
#include "vellmar/state/ClockText.h"

namespace Vellmar {

std::string ClockText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::string(minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

} // namespace Vellmar

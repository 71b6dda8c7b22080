/*
 * Holds the registration slot for the pointer source, empty at first.
 */
#include "brenvik/game/PointerLink.h"

namespace Brenvik {

PointerLink* PointerLink::current = nullptr;

} // namespace Brenvik

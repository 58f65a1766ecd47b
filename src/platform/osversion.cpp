/*
 * Reports a constant colour depth without asking the system.
 */
#include "platform/osversion.h"

namespace platform {

uint32_t StartDisplayBitsPerPixel() { return 16; }

}  // namespace platform

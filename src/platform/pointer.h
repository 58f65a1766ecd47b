// Whether the system mouse pointer shows over the window (games that draw
// their own pointer hide it while they run).
#pragma once

namespace platform {

// Hides or shows the pointer; repeating either does nothing more.
void SetPointerHidden(bool hidden);
bool PointerHidden();

}  // namespace platform

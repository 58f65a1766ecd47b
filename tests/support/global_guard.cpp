/*
 * Puts kept globals back newest first, so one kept twice ends with its oldest value.
 */
#include "support/global_guard.h"

namespace test_support {

void SavedGlobals::MakeRoom() {
  // Full at 8, it reserves 24.
  if (kept_.size() == kept_.capacity()) kept_.reserve(kept_.size() * 2 + 8);
}

void SavedGlobals::Restore() {
  while (!kept_.empty()) {
    const Kept last = kept_.back();
    kept_.pop_back();
    last.putBack(last.global, last.saved);
  }
}

}  // namespace test_support

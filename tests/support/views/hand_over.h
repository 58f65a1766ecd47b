// What the views' arrangements share: a module's slot takes an object a
// test made.
#pragma once

#include <memory>

namespace test_views {

// The slot takes what was made (freeing what it held); the made object is answered.
template <class Slot, class Made>
Made& HandOver(Slot& slot, std::unique_ptr<Made> made) {
  Made& placed = *made;
  slot.reset(made.release());
  return placed;
}

}  // namespace test_views

// The own role's records from the server: the enter-game message and the
// records of codes 29 and 159. Any bytes either load or end with the
// record's error; the containers' counters always agree with their slots.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/qm_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Tqm_Role role;
  try {
    switch (data[0] % 3) {
      case 0: role.LoadEnterRecord(bytes); break;
      case 1: role.LoadRecord29(bytes); break;
      default: role.LoadRecord159(bytes); break;
    }
  } catch (const TRoleRecordError&) {
  }
  int32_t total = 0;
  for (int c = 0; c < Tqm_Role::kContainerCount; ++c) {
    const int32_t used = role.UsedSlots[static_cast<size_t>(c)];
    const int32_t count = role.ItemCounts[static_cast<size_t>(c)];
    if (used < 0 || used > Tqm_Role::kContainerSlots || count < 0 || count > used) std::abort();
    int32_t occupied = 0;
    for (int i = 0; i < used; ++i) occupied += role.Slot(c + 1, i).ItemId != 0;
    if (occupied != count) std::abort();
    total += count;
  }
  if (total != role.ItemTotal || total > Tqm_Role::kMaxCarried) std::abort();
  return 0;
}

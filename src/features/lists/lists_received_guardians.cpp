// The lists' received codes of the guardian gods: code 169, sub-code 186,
// the own player's two guardian gods, which the deity slots show.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "features/lists/lists_module.h"
#include "features/lists/lists_received.h"
#include "features/lists/lists_state.h"

// 186: two 24-byte records; a pair cut short changes nothing.
void OnGuardianGods(const std::string& rest) {
  FieldReader r(rest, "guardian gods (169/186)");
  const std::string_view first = r.NextBytes(24, "guardian god 1");
  const std::string_view second = r.NextBytes(24, "guardian god 2");
  ListsState& state = ListsState::Of(ListsModule::Get());
  std::copy(first.begin(), first.end(), state.GuardianGods[0].begin());
  std::copy(second.begin(), second.end(), state.GuardianGods[1].begin());
  ListsModule::Get().SetDeitySlots(DeitySlotRec::FromRecord(first), DeitySlotRec::FromRecord(second));
}

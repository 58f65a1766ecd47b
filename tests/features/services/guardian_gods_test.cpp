// The own guardian gods as the server sends them (code 169 sub-code 186):
// the deity slots read the records, and a god counts as held (the recall
// list opens) while its record names a god and its entrustment time is
// above 0.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "features/lists/lists_module.h"
#include "shell/qm_stagectrl.h"
#include "support/views/lists_view.h"

namespace guardian_gods_test {

// A 24-byte record: the kind at offset 0, the experience at offset 8 (set,
// so that it is not read as the kind), the entrustment end time (a double)
// at offset 12.
std::string GodRecord(double until, uint8_t kind) {
  std::string r(24, '\0');
  r[0] = static_cast<char>(kind);
  r[8] = 50;
  std::memcpy(r.data() + 12, &until, sizeof until);
  return r;
}

TEST(GuardianGods, AGodIsHeldWhileItIsEntrusted) {
  Tqm_StageCtrl stage;
  const struct {
    double until;
    uint8_t kind;
    bool held;
  } cases[] = {{46000.5, 3, true}, {46000.5, 0, false}, {0, 3, false}, {-1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.until);
    stage.Dispatch(0xA9, std::string(1, '\xBA') + GodRecord(0, 0) + GodRecord(c.until, c.kind));
    EXPECT_FALSE(ListsModule::Get().GuardianDeityHeld(1));
    EXPECT_EQ(ListsModule::Get().GuardianDeityHeld(2), c.held);
  }
  EXPECT_FALSE(ListsModule::Get().GuardianDeityHeld(3));
}

}  // namespace guardian_gods_test

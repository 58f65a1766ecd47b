// The own guardian gods as the server sends them (code 169 sub-code 186):
// the deity slots read the records, and a god counts as held while its
// record's value is above 0 and its flag byte is set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "features/lists/lists_module.h"
#include "shell/qm_stagectrl.h"
#include "support/views/lists_view.h"

namespace guardian_gods_test {

// A 24-byte record: the value (a double), the flag byte, then zeros.
std::string GodRecord(double value, uint8_t flag) {
  std::string r(24, '\0');
  std::memcpy(r.data(), &value, sizeof value);
  r[sizeof value] = static_cast<char>(flag);
  return r;
}

TEST(GuardianGods, AGodIsHeldWhileItsValueAndItsFlagAreSet) {
  Tqm_StageCtrl stage;
  const struct {
    double value;
    uint8_t flag;
    bool held;
  } cases[] = {{2.5, 1, true}, {2.5, 0, false}, {0, 1, false}, {-1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    stage.Dispatch(0xA9, std::string(1, '\xBA') + GodRecord(0, 0) + GodRecord(c.value, c.flag));
    EXPECT_FALSE(ListsModule::Get().GuardianDeityHeld(1));
    EXPECT_EQ(ListsModule::Get().GuardianDeityHeld(2), c.held);
  }
  EXPECT_FALSE(ListsModule::Get().GuardianDeityHeld(3));
}

}  // namespace guardian_gods_test

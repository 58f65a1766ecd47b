// The real program, headless, in the demo town: the server shows the own
// character casting the teleport item (185/33); when the cast's effect has
// played, the program asks for the teleport once (0x99 0x21) and empties the
// quick-use bar entry the item was used from.
#include <string>

#include "base/qm_bytes.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class TeleportProgramTest : public ProgramLoopbackTest {};

TEST_F(TeleportProgramTest, TheOwnCastOfTheTeleportItemAsksOnceAndEmptiesItsQuickBarEntry) {
  ASSERT_TRUE(EnterTownQuietly());
  // The bar's entry 3 holds the item, and its use left the entry with the
  // cursor, as the quick-use bar does.
  constexpr int kEntry = 3;
  qm_Role1->Shortcuts[kEntry].ItemId = loopback::LoopbackServer::kDroppedItem;
  qm_Cursor->ShortcutSlot = kEntry;
  const size_t mark = server.Received.size();
  const auto own = static_cast<uint32_t>(ManManager->OwnMan->Id);
  server.SendShort(0xB9, std::string(1, '\x21') + PackLong(own) + std::string(1, '\x02'));
  ASSERT_TRUE(RunUntil([] { return ManManager->OwnMan->Casting != 0; }));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x99, mark).empty(); }, 400));
  EXPECT_EQ(ReceivedOf(0x99, mark), std::vector<std::string>{"99 21 00"});
  EXPECT_EQ(qm_Role1->Shortcuts[kEntry].ItemId, 0);
  Step(100);
  EXPECT_EQ(ReceivedOf(0x99, mark).size(), 1u);
}

}  // namespace
}  // namespace shelltest

// The real program, headless, in the demo town: a jail list that arrives
// while the list window is in its escape mode shows no list; it either
// refuses (the own release time lies more than a day beyond the tick time)
// or asks the server for the battle against the NPC under the mouse.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/pets/rf_purelistform.h"
#include "gendata/events_objects.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "support/views/pets_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace {

class JailEscapeProgramTest : public ProgramLoopbackTest {};

TEST_F(JailEscapeProgramTest, TheEscapeModeFightsTheNpcUnderTheMouseOrRefuses) {
  ASSERT_TRUE(EnterTownQuietly());
  // "显示人名" (the names take the pointer), "人物置中" off (the view stays
  // where it is put).
  ASSERT_TRUE(SwitchOptions({5, Tqm_SpecialForm::kCentredRole}));
  Tqm_NPC* wheel = NPCManager->FindByMapId(10);
  ASSERT_NE(wheel, nullptr);
  ASSERT_GE(wheel->Number, 10000);
  ManManager->OwnMan->PlaceAt(wheel->X - 48, wheel->Y + 24, 4);
  qm_MapCtrl->CenterOn(wheel->X, wheel->Y);
  Step(5);
  const TPoint at = NpcNamePoint(*wheel);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(3);
  ASSERT_EQ(qm_MenuHandler->Hover, wheel);
  // No service of the running program opens the list in this mode.
  PetsView().EnsurePureListForm().ListMode = 3;
  const uint32_t own = static_cast<uint32_t>(ManManager->OwnMan->Id);
  const std::string refusal = "玩家监禁时间大于三天不能逃狱";
  const auto lastNote = [] { return qm_NoteForm->Notices.empty() ? std::string() : qm_NoteForm->Notices.back().text; };
  struct Case {
    const char* what;
    int64_t ownTimeAhead;
    bool fought;
  } cases[] = {
      {"a release more than a day ahead", 200000, false},
      {"a release passed", -1000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm_NoteForm->Notices.clear();
    const size_t mark = server.Received.size();
    const uint32_t ownTime = static_cast<uint32_t>(static_cast<int64_t>(qm_NowTime) + c.ownTimeAhead);
    server.SendShort(0xAF, std::string("\x01\x00\x00", 3) + PackLong(777) + PackLong(qm_NowTime + 500000) +
                               PackLong(own) + PackLong(ownTime));
    Step(10);
    EXPECT_FALSE(PetsView().PureListForm()->Visible);
    EXPECT_EQ(lastNote() == refusal, !c.fought);
    const auto fights = ReceivedOf(0x30, mark);
    if (!c.fought) {
      EXPECT_TRUE(fights.empty());
      continue;
    }
    ASSERT_EQ(fights.size(), 1u);
    // The request names the wheel as a clicked NPC is named: by his number
    // on the map (10) in its first word, the target field then 0.
    EXPECT_EQ(fights[0].substr(0, 14), "30 00 00 00 00") << fights[0];
    EXPECT_EQ(fights[0].substr(57, 5), "0A 00") << fights[0];
  }
}

}  // namespace
}  // namespace shelltest

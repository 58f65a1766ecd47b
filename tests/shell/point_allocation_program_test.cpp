// The real program, headless, against the loopback server: a right press on
// a proficiency pill (28285) among the inventory's potions opens the point
// window, which
// asks the server for its caps (0x31 0x10); the caps arrive (0x32/23); the
// thumb dragged to the end of its way shows the last rows, a row clicked
// takes its points through the number prompt, and the confirm button asks
// about the budget left before the distribution goes out (0x31 0x9E).
#include <SDL.h>

#include "base/qm_bytes.h"
#include "features/items/qm_itemform.h"
#include "features/skills/zor_drillwugon.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

constexpr uint16_t kPill = 28285;  // 50,000 points of proficiency

using PointAllocationProgramTest = ProgramLoopbackTest;

TEST_F(PointAllocationProgramTest, APillsPointsAreBookedOnARowBelowTheThumbAndSent) {
  ASSERT_TRUE(EnterQuietGame());
  // Twelve martial skills: three more than the window shows.
  for (size_t i = 0; i < 12; ++i) qm_Role1->FSkills[i] = RoleSkillRec{0, 100, 0, static_cast<uint16_t>(1001 + i)};
  // The pill among the potions (the third container).
  RoleItemRec& held = qm_Role1->Bags[2][qm_Role1->UsedSlots[2]];
  held = RoleItemRec{};
  held.ItemId = kPill;
  held.Known = 1;
  ++qm_Role1->UsedSlots[2];
  ++qm_Role1->ItemCounts[2];
  ++qm_Role1->ItemTotal;
  CtrlKey(SDLK_3);
  ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
  Click(Centre(ItemsView().Inventory()->Tabs[3]));
  Tqm_ItemImage* pill = nullptr;
  RunUntil(
      [&] {
        for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
          if (!pill && slot->ShownId == kPill) pill = slot;
        return pill != nullptr;
      },
      20);
  ASSERT_NE(pill, nullptr);
  const size_t mark = server.Received.size();
  RightClick(Centre(pill));
  ASSERT_TRUE(RunUntil([] { return SkillsView().DrillWugon() != nullptr; }, 20));
  Tzor_DrillWugon& w = *SkillsView().DrillWugon();
  EXPECT_EQ(w.ItemKind, 3);
  EXPECT_EQ(w.Remaining, 50000);
  ASSERT_EQ(w.Skills.size(), 12u);
  ASSERT_TRUE(RunUntil([&] { return ReceivedOf(0x31, mark) == std::vector<std::string>{"31 10"}; }, 20));
  // The caps of the last skill.
  server.SendShort(0x32, std::string(1, 23) + PackWord(1012) + PackWord(150) + PackLong(900000));
  ASSERT_TRUE(RunUntil([&] { return w.Caps[0].SkillId == 1012; }, 20));

  // The thumb dragged to the bottom of its way: the last nine rows.
  ASSERT_NE(w.Thumb, nullptr);
  const TPoint thumb = Centre(w.Thumb);
  Drag(thumb, TPoint{thumb.X, thumb.Y + 300});
  EXPECT_EQ(w.TopRow, 3);
  EXPECT_EQ(w.Thumb->Top, w.Height - 50);
  // The last row (skill 1012) takes 500 points.
  Click(TPoint{w.Left + 40, w.Top + Tzor_DrillWugon::kRowsTop + Tzor_DrillWugon::kRowStep * 8 + 5});
  ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 20));
  EXPECT_EQ(w.OfferedMaximum, 50000);
  program->Input().InjectText("500");
  Step(2);
  program->Input().InjectKey(SDLK_RETURN, true);
  Step();
  program->Input().InjectKey(SDLK_RETURN, false);
  Step(2);
  EXPECT_EQ(w.Allocations[11].SkillId, 1012);
  EXPECT_EQ(w.Allocations[11].Points, 500);
  EXPECT_EQ(w.Remaining, 49500);
  ASSERT_TRUE(w.Visible);

  // Confirmed with budget left: asked first, then sent.
  Click(Centre(w.Buttons[2]));
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 20));
  qm_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] { return ReceivedOf(0x31, mark).size() == 2; }, 20));
  EXPECT_EQ(ReceivedOf(0x31, mark)[1], "31 9E " + test_support::Hex(PackWord(1012) + PackLong(500)));
  Step(2);
  EXPECT_EQ(SkillsView().DrillWugon(), nullptr);
}

}  // namespace
}  // namespace shelltest

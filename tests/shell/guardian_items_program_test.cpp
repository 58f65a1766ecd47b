// The real program, headless, against the loopback server: the guardian
// records the server sends (169/186) are what the bag's guardian items
// read. A send-away token used while a guardian is kept opens the send-away
// list; a guardian's token describes the end of its custody.
#include <SDL.h>

#include <cstring>
#include <string>

#include "base/qm_textutil.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/lists/list_pages_rows.h"
#include "graphics/widgets/qm_label.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

constexpr uint16_t kSendAwayToken = 37163;
constexpr uint16_t kFirstGuardianToken = 37186;  // guardian number 1

class GuardianItemsProgramTest : public ProgramLoopbackTest {
 protected:
  // 169/186: the two guardian records of 24 bytes; a guardian number and
  // the end of its custody (0.0: not in custody) each.
  void SendGuardians(uint8_t first, uint8_t second, double secondCustodyEnd) {
    std::string gods(48, '\0');
    gods[0] = static_cast<char>(first);
    gods[24] = static_cast<char>(second);
    std::memcpy(&gods[24 + 12], &secondCustodyEnd, sizeof secondCustodyEnd);
    server.SendShort(0xA9, JoinText({std::string(1, static_cast<char>(186)), gods}));
    ASSERT_TRUE(RunUntil([&] { return ListsView().DeitySlotToFill(1).Kind == second; }, 50));
  }

  // The item put on the inventory's third page; the window opened there.
  Tqm_ItemImage* ShowOnThirdPage(uint16_t id) {
    RoleItemRec& rec = qm_Role1->Bags[2][static_cast<size_t>(qm_Role1->UsedSlots[2])];
    rec = RoleItemRec{};
    rec.ItemId = id;
    rec.Known = 1;
    ++qm_Role1->UsedSlots[2];
    ++qm_Role1->ItemCounts[2];
    ++qm_Role1->ItemTotal;
    return OpenAtThirdPage(id);
  }

  // The inventory window opened (again) on its third page; the slot that
  // shows the item.
  Tqm_ItemImage* OpenAtThirdPage(uint16_t id) {
    Tqm_ItemForm* form = ItemsView().Inventory();
    if (!form->Visible) {
      CtrlKey(SDLK_3);
      if (!RunUntil([form] { return form->Visible; }, 20)) return nullptr;
    }
    Click(Centre(form->Tabs[3]));
    Tqm_ItemImage* found = nullptr;
    RunUntil(
        [&] {
          for (Tqm_ItemImage* s : form->ItemSlots)
            if (s->ShownId == id) found = s;
          return found != nullptr;
        },
        20);
    return found;
  }

  void RightPress(TPoint at) {
    program->Input().InjectMouseMove(at.X, at.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
  }

  static bool SendAwayListShown() {
    const TDrel_Form* list = NpcTalkView().TextWindow();
    return list && list->Visible && list->ListKind() == list_pages::ChoiceListKind(36);
  }
};

// With both records empty the token does not open the send-away list; with
// a guardian kept in the second record it does, and is not sent as a use.
TEST_F(GuardianItemsProgramTest, TheSendAwayTokenOpensTheListOnlyWhileAGuardianIsKept) {
  ASSERT_TRUE(EnterQuietGame());
  SendGuardians(0, 0, 0.0);
  Tqm_ItemImage* token = ShowOnThirdPage(kSendAwayToken);
  ASSERT_NE(token, nullptr);
  RightPress(Centre(token));
  Step(10);
  EXPECT_FALSE(SendAwayListShown());

  SendGuardians(0, 3, 0.0);
  const size_t mark = server.Received.size();
  token = ShowOnThirdPage(kSendAwayToken);
  ASSERT_NE(token, nullptr);
  RightPress(Centre(token));
  ASSERT_TRUE(RunUntil(SendAwayListShown, 20));
  EXPECT_EQ(UseRequestsOf(kSendAwayToken, mark), 0);
}

// Resting the mouse on a guardian's token describes the end of that
// guardian's custody; a guardian of another number, or one not in custody,
// adds no such line.
TEST_F(GuardianItemsProgramTest, AGuardiansTokenTellsWhenItsCustodyEnds) {
  ASSERT_TRUE(EnterQuietGame());
  const double end = 46000.5;  // a day in 2025, noon
  SendGuardians(2, 1, end);
  Tqm_ItemImage* token = ShowOnThirdPage(kFirstGuardianToken);
  ASSERT_NE(token, nullptr);
  const TPoint at = Centre(token);
  program->Input().InjectMouseMove(at.X, at.Y);
  Tqm_ItemInfoForm* info = ItemsView().ItemInfoPopup();
  ASSERT_TRUE(RunUntil([&] { return info->Visible && info->ItemId == kFirstGuardianToken; }, 200));
  EXPECT_EQ(info->WarnLabel1->Caption, "托管结束时间" + DateTimeToText(end));

  // Out of custody: the line goes with the next description.
  SendGuardians(2, 1, 0.0);
  program->Input().InjectMouseMove(5, 5);
  ASSERT_TRUE(RunUntil([&] { return !info->Visible; }, 200));
  program->Input().InjectMouseMove(at.X, at.Y);
  ASSERT_TRUE(RunUntil([&] { return info->Visible && info->ItemId == kFirstGuardianToken; }, 200));
  EXPECT_EQ(info->WarnLabel1->Caption.find("托管结束时间"), std::string::npos);
}

}  // namespace
}  // namespace shelltest

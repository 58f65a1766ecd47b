// The real program, headless, against the loopback server: the modal
// windows that items, NPC services and server messages open beside the
// other exit tests' (the offline practice, the barbecue rack, a master's
// offer, the elixir buttons, the battle options and special-skill point
// questions, the repair box and the strong box's code window) let the
// player out by their button and by Esc; a question over a window gives the
// modal state back to the window below.
#include <SDL.h>

#include <string>

#include "base/qm_bytes.h"
#include "features/bank/drel_superpili.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/items/tzor_repairbox.h"
#include "features/npcservices/npc_service.h"
#include "features/services/pya_normalform.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/zor_exchangepoint.h"
#include "graphics/qm_menuhandler.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/services_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace item_exits {

class ItemExitsTest;

using namespace modal_exits;
using ItemCase = ExitCase<ItemExitsTest>;

class ItemExitsTest : public ModalExitTest<ItemExitsTest> {
 public:
  // A message of the server.
  void Send(uint8_t code, const std::string& payload) { server.SendShort(code, payload); }
  // 185/17 names player 20001 the teaching partner, then 185/15 brings his
  // rules: the master's offer with its answer buttons.
  void MasterOffer() {
    Send(0xB9, std::string(1, '\x11') + PackLong(20001));
    Send(0xB9, std::string(1, '\x0F') + "Learn well");
  }
  // 184/20: a camp fire with its rack beside the own character; a click
  // on it asks for the rack, and the server's answer (184/26, nothing on
  // the grill yet) opens the barbecue.
  void BarbecueRack() {
    const Tqm_Man* own = OwnMan();
    ASSERT_NE(own, nullptr);
    const int32_t x = own->X + 60, y = own->Y;
    Send(0xB8, std::string(1, '\x14') + PackLong(77) + PackWord(static_cast<uint16_t>(x)) +
                   PackWord(static_cast<uint16_t>(y)) + std::string{'\x01', '\x01'});
    ASSERT_TRUE(RunUntil([] { return SkillsView().ItemNpcManager() &&
                                     SkillsView().ItemNpcManager()->FindItemNpc(77, TDrel_ItemNpc::kCampFire) >= 0; },
                         100));
    Step(5);
    // The fire's picture takes the click where it is not transparent.
    const auto asked = [] {
      return SkillsView().HighLevelSkill() && SkillsView().HighLevelSkill()->ClickedTargetId == 77;
    };
    const int32_t sx = x - 52 - qm_MapCtrl->OriginX, sy = y - 76 - qm_MapCtrl->OriginY;
    for (int32_t dy = 56; dy < 96 && !asked(); dy += 8)
      for (int32_t dx = 8; dx < 96 && !asked(); dx += 8) {
        Click(TPoint{sx + dx, sy + dy});
        Step(2);
      }
    ASSERT_TRUE(asked());
    Send(0xB8, std::string(1, '\x1A'));
  }
  // Row `row` of the shared list window, once it shows.
  void ListRow(int32_t row) {
    TDrel_Form* list = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (list = NpcTalkView().TextWindow()) && list->Visible; }, 100));
    Step(40);
    const TRect r = list->DrawnRowRect(row - 1);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  // The belt bag used, its menu's first row (store): the server sends what
  // the bag holds and its window opens.
  void BeltBag() {
    UseItem(58276);
    ListRow(1);
  }
  // The special-skill window (service 130) with points enough, then the
  // first skill's plus: its question.
  void SkillPointQuestion() {
    qm_Role1->FLearnPoints = 65000;
    NpcService(130, nullptr);
    Tzor_ExchangePoint* points = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (points = SkillsView().ExchangePoint()) && points->Visible; }, 100));
    Step(40);
    Click(Centre(points->AddButtons[0]));
  }
};

const ItemCase kCases[] = {
    // The offline-practice keeper's service 206.
    {"offline practice", [](ItemExitsTest&) { NpcService(206, nullptr); },
     [] { return Shown(SkillsView().LogoutStudy()); },
     [] { return SkillsView().LogoutStudy()->CloseButton; }},
    {"barbecue rack", [](ItemExitsTest& t) { t.BarbecueRack(); },
     [] { return Shown(SkillsView().Barbecue()); }, [] { return SkillsView().Barbecue()->CloseButton; }},
    {"master offer", [](ItemExitsTest& t) { t.MasterOffer(); },
     [] { return Shown(SkillsView().WuGonTrainInfo()); },
     [] { return SkillsView().WuGonTrainInfo()->RefuseButton; }},
    // An elixir of the button grid (37309).
    {"elixir buttons", [](ItemExitsTest& t) { t.UseItem(37309); },
     [] { return Shown(ServicesView().PyaNormalForm()); },
     [] { return ServicesView().PyaNormalForm()->CloseButton; }},
    // The battle options item (63026).
    {"battle options question", [](ItemExitsTest& t) { t.UseItem(63026); },
     [] { return Shown(SkillsView().OkCancelForm()); },
     [] { return CloseBoxOf(SkillsView().OkCancelForm()); }},
    // The question's close box gives the modal state back to the special
    // skills, which close by their close box.
    {"skill point question", [](ItemExitsTest& t) { t.SkillPointQuestion(); },
     [] { return Shown(SkillsView().OkCancelForm()); },
     [] { return CloseBoxOf(SkillsView().OkCancelForm()); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(SkillsView().ExchangePoint()); },
     [] { return CloseBoxOf(SkillsView().ExchangePoint()); }},
    {"repair box", [](ItemExitsTest& t) { t.UseItem(48030); }, [] { return Shown(ItemsView().RepairBox()); },
     [] { return CloseBoxOf(ItemsView().RepairBox()); }},
    {"belt bag", [](ItemExitsTest& t) { t.BeltBag(); }, [] { return Shown(BankView().DrelSuperPiLi()); },
     [] { return BankView().DrelSuperPiLi()->CloseButton; }},
    // A click on a suit statue (figures 41379..41381) opens its suit page.
    {"statue suits", [](ItemExitsTest&) { NpcHooks.OpenStatueWindow(1); },
     [] { return Shown(ServicesView().PyaNormalForm()); },
     [] { return ServicesView().PyaNormalForm()->CloseButton; }},
    // The strong-box keeper's service 152: the code to stop renting.
    {"strong box code", [](ItemExitsTest&) { NpcService(152, nullptr); },
     [] { return Shown(BankView().PelkApplyStrongBox()); },
     [] { return BankView().PelkApplyStrongBox()->CancelButton; }},
};

TEST_P(ItemExitsTest, TheWindowClosesAndGivesTheModalStateBack) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ItemExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace item_exits
}  // namespace shelltest

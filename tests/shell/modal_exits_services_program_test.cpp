// The real program, headless, against the loopback server: the modal
// windows of the player services (the notice and top-ten boards, the
// treasure map, the check-in code, the jewel box, the wishing lights, the
// rebirth points, the lottery words and the king card, the music choice,
// the daily reward, the exchange, the skill removal, the furnace's
// explanation, the greeting card and the guardian god) let the player out by
// their button and by Esc; afterwards no window holds the game.
#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_bytes.h"
#include "features/bank/bank_module.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/drel_billboard.h"
#include "features/items/items_module.h"
#include "features/items/qm_itemform.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/wex_transmigration.h"
#include "features/lists/lists_module.h"
#include "features/lottery/b_lottery.h"
#include "features/lottery/lottery_module.h"
#include "features/map/drel_treasure.h"
#include "features/map/map_module.h"
#include "features/music/b_setbackmusicform.h"
#include "features/music/music_module.h"
#include "features/npcservices/npc_service.h"
#include "features/pets/pets_module.h"
#include "features/pets/zor_godangel.h"
#include "features/rewards/day_login.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/item_exchange.h"
#include "features/rewards/rewards_module.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_module.h"
#include "features/skills/wex_delskillform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_button.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace service_exits {

class ServiceExitsTest;

// One modal window: how the program opens it, the window while it is open
// and its way out (a button, or the window itself for one any click closes).
struct ExitCase {
  const char* name;
  std::function<void(ServiceExitsTest&)> open;
  std::function<Tqm_GrBasic*()> window;
  std::function<Tqm_GrBasic*()> wayOut;
  // What the player does before the button, when the button needs it.
  std::function<void(ServiceExitsTest&)> beforeButton = [](ServiceExitsTest&) {};
};

using namespace modal_exits;

// The window's way out: its close box, else the button tagged as the close
// buttons are (9).
Tqm_GrBasic* ExitOf(Tqm_GrBasic* form) {
  if (Tqm_GrBasic* close = CloseBoxOf(form)) return close;
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(form->Child(i)); b && b->Tag == 9) return b;
  return nullptr;
}

// The window's first picture button (the only one of a window with one).
Tqm_GrBasic* FirstButtonOf(Tqm_GrBasic* form) {
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(form->Child(i))) return b;
  return nullptr;
}

class ServiceExitsTest : public ProgramLoopbackTest, public ::testing::WithParamInterface<std::tuple<size_t, WayOut>> {
 public:
  ~ServiceExitsTest() override {
    for (const auto& [record, kind] : kinds_) record->SetKind(kind);
  }
  // A message of the server.
  void Send(uint8_t code, const std::string& payload) { server.SendShort(code, payload); }
  // One piece of the item in the bag, pressed with the right button in the
  // inventory window.
  void UseItem(uint16_t id) {
    // The sample table draws the id's kind among its series; in the game it
    // is carried in the third bag (kind 18, with the potions).
    gamedata::ItemDataRec& record = gamedata::ItemRecords[gamedata::ItemIndexOfId(id)];
    kinds_.push_back({&record, record.Kind()});
    record.SetKind(18);
    server.GiveItems(id, 1);
    ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(id) >= 1; }, 200));
    CtrlKey(SDLK_3);
    Tqm_ItemForm* form = ItemsModule::Get().ItemForm;
    ASSERT_TRUE(RunUntil([&] { return form->Visible; }, 20));
    Tqm_ItemImage* shown = nullptr;
    for (int page = 1; page <= Tqm_ItemForm::kPages && !shown; ++page) {
      Click(Centre(form->Tabs[static_cast<size_t>(page)]));
      Step(2);
      for (Tqm_ItemImage* slot : form->ItemSlots)
        if (slot->ShownId == id) shown = slot;
    }
    ASSERT_NE(shown, nullptr);
    RightClick(Centre(shown));
  }
  // 169/186: the first guardian god (kind 1, piety 90, not entrusted), then
  // its token used.
  void GuardianGod() {
    std::string gods(48, '\0');
    gods[0] = 1;   // kind
    gods[1] = 3;   // level
    gods[9] = 90;  // piety
    server.SendShort(0xA9, std::string(1, '\xBA') + gods);
    ASSERT_TRUE(RunUntil([] { return ListsModule::Get().DeitySlots[0].Kind == 1; }, 100));
    UseItem(37186);
  }
  // A character who has learnt alchemy passes the explanation: the furnace.
  void Furnace() {
    qm_Role1->AlchemyKind = 1;
    UseItem(58256);
    ASSERT_TRUE(RunUntil([] { return Shown(SkillsModule::Get().ExplainForm) != nullptr; }, 300));
    Step(40);
    Click(Centre(FirstButtonOf(SkillsModule::Get().ExplainForm)));
  }
  // The wish typed into the editor.
  void TypeWish() {
    program->Input().InjectText(reinterpret_cast<const char*>(u8"平安"));  // UTF-8, as the platform gives it
    Step(3);
  }

 private:
  std::vector<std::pair<gamedata::ItemDataRec*, uint8_t>> kinds_;
};

const ExitCase kCases[] = {
    {"notice board", [](ServiceExitsTest&) { NpcService(14, nullptr); },
     [] { return Shown(CompetitionsModule::Get().DrelBillboard); },
     [] { return ExitOf(CompetitionsModule::Get().DrelBillboard); }},
    {"top ten board", [](ServiceExitsTest& t) { t.Send(0x39, std::string(1, '\x01')); },
     [] { return Shown(CompetitionsModule::Get().DrelTenBoard); },
     [] { return ExitOf(CompetitionsModule::Get().DrelTenBoard); }},
    {"treasure map",
     [](ServiceExitsTest& t) {
       t.Send(0xB8, std::string(1, '\x0B') + PackWord(9806) + PackWord(8736) + PackWord(2304));
     },
     [] { return Shown(MapModule::Get().DrelTreasure); }, [] { return ExitOf(MapModule::Get().DrelTreasure); }},
    {"check in code",
     [](ServiceExitsTest& t) { t.Send(0xB8, std::string(1, '\x0D') + "AB12345678" + std::string(20, 'x')); },
     [] { return Shown(RewardsModule::Get().DrelBonus); }, [] { return ExitOf(RewardsModule::Get().DrelBonus); }},
    {"jewel box",
     [](ServiceExitsTest& t) { t.Send(0xBC, std::string(1, '\x4F') + PackWord(59201) + '\x02'); },
     [] { return Shown(BankModule::Get().PelkJewelBox); }, [] { return ExitOf(BankModule::Get().PelkJewelBox); }},
    // The wish button leaves only with a wish typed; Esc gives the wish up.
    {"wish editor", [](ServiceExitsTest& t) { t.Send(0xBC, std::string{'\x4C', '\x01'}); },
     [] { return Shown(SkillsModule::Get().EditWishMsg); },
     [] { return FirstButtonOf(SkillsModule::Get().EditWishMsg); }, [](ServiceExitsTest& t) { t.TypeWish(); }},
    {"rebirth points",
     [](ServiceExitsTest& t) { t.Send(0xB0, std::string{'\x01', 20, 20, 20, 20, 20, 20, 20}); },
     [] { return Shown(ItemsModule::Get().WexTransmigration); },
     [] { return ExitOf(ItemsModule::Get().WexTransmigration); }},
    {"lottery words", [](ServiceExitsTest& t) { t.Send(0x97, std::string(1, '\x0B')); },
     [] { return Shown(LotteryModule::Get().B_ChangeGiftForm); },
     [] { return ExitOf(LotteryModule::Get().B_ChangeGiftForm); }},
    {"king card", [](ServiceExitsTest& t) { t.Send(0x97, std::string{'\x0C', '\x01', '\x12'}); },
     [] { return Shown(LotteryModule::Get().B_ChooseWordForm); },
     [] { return ExitOf(LotteryModule::Get().B_ChooseWordForm); }},
    {"music choice", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8013); },
     [] { return Shown(MusicModule::Get().B_SetBackMusicForm); },
     [] { return ExitOf(MusicModule::Get().B_SetBackMusicForm); }},
    {"daily reward", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8016); },
     [] { return Shown(RewardsModule::Get().DayLoginForm); }, [] { return ExitOf(RewardsModule::Get().DayLoginForm); }},
    {"item exchange", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8017); },
     [] { return Shown(RewardsModule::Get().ItemExchange); }, [] { return ExitOf(RewardsModule::Get().ItemExchange); }},
    {"skill removal", [](ServiceExitsTest&) { NpcService(17, nullptr); },
     [] { return Shown(SkillsModule::Get().WexDelSkillForm); },
     [] { return ExitOf(SkillsModule::Get().WexDelSkillForm); }},
    // Without alchemy the explanation's one button only closes it.
    {"furnace explanation", [](ServiceExitsTest& t) { t.UseItem(58256); },
     [] { return Shown(SkillsModule::Get().ExplainForm); },
     [] { return FirstButtonOf(SkillsModule::Get().ExplainForm); }},
    {"alchemy furnace", [](ServiceExitsTest& t) { t.Furnace(); },
     [] { return Shown(SkillsModule::Get().GoldStoveForm); }, [] { return ExitOf(SkillsModule::Get().GoldStoveForm); }},
    // Any click closes the greeting card.
    {"greeting card", [](ServiceExitsTest& t) { t.UseItem(37125); },
     [] { return Shown(ItemsModule::Get().ReadBeatifyCard); },
     [] { return static_cast<Tqm_GrBasic*>(ItemsModule::Get().ReadBeatifyCard); }},
    {"guardian god", [](ServiceExitsTest& t) { t.GuardianGod(); },
     [] { return Shown(PetsModule::Get().GodAngelForm); }, [] { return ExitOf(PetsModule::Get().GodAngelForm); }},
};

TEST_P(ServiceExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const ExitCase& c = kCases[std::get<0>(GetParam())];
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(EnterTownQuietly());
  c.open(*this);
  ASSERT_TRUE(
      RunUntil([&] { return c.window() && qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == c.window(); }, 300));
  Step(40);  // buttons take presses once their first look has ended
  if (std::get<1>(GetParam()) == WayOut::Button) {
    c.beforeButton(*this);
    Tqm_GrBasic* out = c.wayOut();
    ASSERT_NE(out, nullptr);
    Click(Centre(out));
    clock->Advance(300);  // the pressed look ends
    Step(3);
  } else {
    program->Input().InjectKey(SDLK_ESCAPE, true);
    Step();
    program->Input().InjectKey(SDLK_ESCAPE, false);
    Step();
  }
  ASSERT_TRUE(RunUntil([&] { return !c.window(); }, 100));
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

INSTANTIATE_TEST_SUITE_P(Windows, ServiceExitsTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kCases)),
                                            ::testing::Values(WayOut::Button, WayOut::Escape)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, WayOut>>& info) {
                           return CaseName(kCases[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

}  // namespace service_exits
}  // namespace shelltest

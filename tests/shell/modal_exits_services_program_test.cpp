// The real program, headless, against the loopback server: the modal
// windows of the player services (the notice and top-ten boards, the
// treasure map, the check-in code, the jewel box, the wishing lights, the
// rebirth points, the lottery words and the king card, the music choice,
// the daily reward, the exchange, the skill removal with its level picker
// and its question, the self-made arts, the point allocation of the point
// items, the card collection, the furnace's
// explanation, the greeting card and the guardian god) let the player out by
// their button and by Esc; afterwards no window holds the game.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/competitions/drel_billboard.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/wex_transmigration.h"
#include "features/lottery/b_lottery.h"
#include "features/lottery/zor_lotto2.h"
#include "features/map/drel_treasure.h"
#include "features/music/b_setbackmusicform.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/pets/zor_godangel.h"
#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/drel_bonus.h"
#include "features/rewards/item_exchange.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_recordwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/wex_delskillform.h"
#include "features/skills/zor_drillwugon.h"
#include "features/skills/zor_exchangepoint.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "support/views/bank_view.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/lottery_view.h"
#include "support/views/map_view.h"
#include "support/views/music_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "support/views/rewards_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace service_exits {

class ServiceExitsTest;

using namespace modal_exits;
// One modal window and what the player does before its button, when the
// button needs it.
using ServiceCase = ExitCase<ServiceExitsTest>;

class ServiceExitsTest : public ModalExitTest<ServiceExitsTest> {
 public:
  // A message of the server.
  void Send(uint8_t code, const std::string& payload) { server.SendShort(code, payload); }
  // Three martial skills learnt, then a pill of proficiency points used:
  // the point allocation.
  void PointAllocation() {
    for (size_t i = 0; i < 3; ++i) qm_Role1->FSkills[i] = RoleSkillRec{0, 100, 0, static_cast<uint16_t>(1001 + i)};
    UseItem(28285);
  }
  // 169/186: the first guardian god (kind 1, piety 90, not entrusted), then
  // its token used.
  void GuardianGod() {
    std::string gods(48, '\0');
    gods[0] = 1;   // kind
    gods[1] = 3;   // level
    gods[9] = 90;  // piety
    server.SendShort(0xA9, JoinText({std::string(1, '\xBA'), gods}));
    ASSERT_TRUE(RunUntil([] { return ListsView().DeitySlotToFill(0).Kind == 1; }, 100));
    UseItem(37186);
  }
  // A character who has learnt alchemy passes the explanation: the furnace.
  void Furnace() {
    qm_Role1->AlchemyKind = 1;
    UseItem(58256);
    ASSERT_TRUE(RunUntil([] { return Shown(SkillsView().ExplainForm()) != nullptr; }, 300));
    Settle();
    Click(Centre(FirstButtonOf(SkillsView().ExplainForm())));
  }
  // NPC service 17: the skill removal window.
  void RemovalWindow() {
    NpcService(17, nullptr);
    ASSERT_TRUE(RunUntil([] { return Shown(SkillsView().DelSkillForm()) != nullptr; }, 100));
    Settle();
  }
  // The removal window's first life skill marked: the level picker.
  void PickLevels() {
    ASSERT_NO_FATAL_FAILURE(RemovalWindow());
    const TRect list = SkillsView().DelSkillForm()->List->ScreenRect();
    Click(TPoint{list.Left + 40, list.Top + 14});
  }
  // The removal window's delete button: the question for the codes.
  void RemovalQuestion() {
    ASSERT_NO_FATAL_FAILURE(RemovalWindow());
    Click(Centre(SkillsView().DelSkillForm()->DeleteButton));
  }
  // 182/18 with no art made yet, for a character who has what the first
  // self-made art asks: the creation window's first step.
  void SelfArtStart() {
    qm_Role1->FCombatExp = 5000000;
    qm_Role1->FSecondSkills[5].Level = 60;
    qm_Role1->FFame = 2000;
    qm_Role1->FWorldExp = 2000;
    qm_Role1->FComprehension = 45;
    qm_Role1->FLearnPoints = 65200;
    Send(0xB6, std::string{'\x12', '\x00'});
  }
  // 182/7, phase 2 won: the joint art's setting, the own character its
  // creator with player 20001.
  void JointSetting() {
    const auto own = static_cast<int32_t>(OwnManOrRoleId());
    Send(0xB6, std::string{'\x07', '\x02', '\x01'} + PackLong(own) + PackLong(20001));
  }
  // The wish typed into the editor.
  void TypeWish() {
    program->Input().InjectText(reinterpret_cast<const char*>(u8"平安"));  // UTF-8, as the platform gives it
    Step(3);
  }
};

const ServiceCase kCases[] = {
    {"notice board", [](ServiceExitsTest&) { NpcService(14, nullptr); },
     [] { return Shown(CompetitionsView().DrelBillboard()); },
     [] { return ExitOf(CompetitionsView().DrelBillboard()); }},
    {"top ten board", [](ServiceExitsTest& t) { t.Send(0x39, std::string(1, '\x01')); },
     [] { return Shown(CompetitionsView().DrelTenBoard()); },
     [] { return ExitOf(CompetitionsView().DrelTenBoard()); }},
    {"treasure map",
     [](ServiceExitsTest& t) {
       t.Send(0xB8, std::string(1, '\x0B') + PackWord(9806) + PackWord(8736) + PackWord(2304));
     },
     [] { return Shown(MapView().TreasureWindow()); }, [] { return ExitOf(MapView().TreasureWindow()); }},
    {"check in code",
     [](ServiceExitsTest& t) { t.Send(0xB8, JoinText({std::string(1, '\x0D'), "AB12345678", std::string(20, 'x')})); },
     [] { return Shown(RewardsView().BonusPopup()); }, [] { return ExitOf(RewardsView().BonusPopup()); }},
    {"jewel box",
     [](ServiceExitsTest& t) { t.Send(0xBC, std::string(1, '\x4F') + PackWord(59201) + '\x02'); },
     [] { return Shown(BankView().PelkJewelBox()); }, [] { return ExitOf(BankView().PelkJewelBox()); }},
    // The wish button leaves only with a wish typed; Esc gives the wish up.
    {"wish editor", [](ServiceExitsTest& t) { t.Send(0xBC, std::string{'\x4C', '\x01'}); },
     [] { return Shown(SkillsView().EditWishMsg()); },
     [] { return FirstButtonOf(SkillsView().EditWishMsg()); }, nullptr, nullptr,
     [](ServiceExitsTest& t) { t.TypeWish(); }},
    {"rebirth points",
     [](ServiceExitsTest& t) { t.Send(0xB0, std::string{'\x01', 20, 20, 20, 20, 20, 20, 20}); },
     [] { return Shown(ItemsView().PillWindow()); },
     [] { return ExitOf(ItemsView().PillWindow()); }},
    {"lottery words", [](ServiceExitsTest& t) { t.Send(0x97, std::string(1, '\x0B')); },
     [] { return Shown(LotteryView().GiftWindow()); },
     [] { return ExitOf(LotteryView().GiftWindow()); }},
    {"king card", [](ServiceExitsTest& t) { t.Send(0x97, std::string{'\x0C', '\x01', '\x12'}); },
     [] { return Shown(LotteryView().WordChoiceWindow()); },
     [] { return ExitOf(LotteryView().WordChoiceWindow()); }},
    // The partner's money offer opens the word trade; its close box cancels.
    {"lottery word trade", [](ServiceExitsTest& t) { t.Send(0x97, std::string(1, '\x16') + PackLong(500)); },
     [] { return Shown(LotteryView().WordTradeWindow()); },
     [] { return ExitOf(LotteryView().WordTradeWindow()); }},
    // 151/42: the exchange quantities, and the lotto exchange opens.
    {"lotto exchange",
     [](ServiceExitsTest& t) {
       std::string quantities(1, '\x2A');
       for (int i = 0; i < 4; ++i) quantities += PackLong(1);
       t.Send(0x97, quantities);
     },
     [] { return Shown(LotteryView().ExchangeMenu()); }, [] { return ExitOf(LotteryView().ExchangeMenu()); }},
    {"music choice", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8013); },
     [] { return Shown(MusicView().MusicChoiceWindow()); },
     [] { return ExitOf(MusicView().MusicChoiceWindow()); }},
    {"daily reward", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8016); },
     [] { return Shown(RewardsView().DailyLoginWindow()); }, [] { return ExitOf(RewardsView().DailyLoginWindow()); }},
    {"item exchange", [](ServiceExitsTest&) { qm_CommandForm->RunCommand(8017); },
     [] { return Shown(RewardsView().ItemExchangeWindow()); }, [] { return ExitOf(RewardsView().ItemExchangeWindow()); }},
    {"skill removal", [](ServiceExitsTest&) { NpcService(17, nullptr); },
     [] { return Shown(SkillsView().DelSkillForm()); },
     [] { return ExitOf(SkillsView().DelSkillForm()); }},
    // Marking a life skill asks for the levels; OK without a choice (and
    // Esc) unmarks it and gives the removal window back.
    {"skill level picker", [](ServiceExitsTest& t) { t.PickLevels(); },
     [] { return Shown(SkillsView().PickSkillPointForm()); },
     [] { return SkillsView().PickSkillPointForm()->OkButton; },
     [](WayOut) -> Tqm_GrBasic* { return SkillsView().DelSkillForm(); },
     [] { return ExitOf(SkillsView().DelSkillForm()); }},
    // The question for the codes: its cancel (and Esc) ends the removal.
    {"skill removal question", [](ServiceExitsTest& t) { t.RemovalQuestion(); },
     [] { return Shown(NpcTalkView().DeleteRoleWindow()); },
     [] { return NpcTalkView().DeleteRoleWindow()->CancelButton; }},
    {"skill point exchange", [](ServiceExitsTest&) { NpcService(130, nullptr); },
     [] { return Shown(SkillsView().ExchangePoint()); },
     [] { return ExitOf(SkillsView().ExchangePoint()); }},
    // A character of the third turn practises in its own window.
    {"third turn practice",
     [](ServiceExitsTest&) {
       qm_Role1->ThirdTransformMark = 1;
       qm_CommandForm->RunCommand(3001);
     },
     [] { return Shown(SkillsView().ThreeTurnRoleWugon()); },
     [] { return ExitOf(SkillsView().ThreeTurnRoleWugon()); }},
    // Inner power used with an internal art in its place.
    {"inner power",
     [](ServiceExitsTest&) {
       qm_Role1->FForce = 20;
       qm_Role1->FSpecialSkills[5] = 1;
       qm_CommandForm->RunCommand(3003);
     },
     [] { return Shown(SkillsView().UseForce()); }, [] { return ExitOf(SkillsView().UseForce()); }},
    // 184/5: the martial arts on record (art 101 at level 10).
    {"art records", [](ServiceExitsTest& t) { t.Send(0xB8, std::string(1, '\x05') + PackWord(101) + PackWord(10)); },
     [] { return Shown(SkillsView().RecordWugon()); }, [] { return ExitOf(SkillsView().RecordWugon()); }},
    // 190/1: the copy book of the recorded arts (art 101) in the study window.
    {"art copy book", [](ServiceExitsTest& t) { t.Send(0xBE, std::string(1, '\x01') + PackWord(101)); },
     [] { return Shown(StudyWugon); }, [] { return ExitOf(StudyWugon); }},
    // The self-made art's first step: its cancel (and Esc) gives it up.
    {"self art start", [](ServiceExitsTest& t) { t.SelfArtStart(); },
     [] { return Shown(SkillsView().MainWugon()); }, [] { return SkillsView().MainWugon()->CancelButton; }},
    // The creator's joint art setting: its close box (and Esc) cancels.
    {"joint art setting", [](ServiceExitsTest& t) { t.JointSetting(); },
     [] { return Shown(SkillsView().MainWugon()); }, [] { return ExitOf(SkillsView().MainWugon()); }},
    // A card used opens the card collection.
    {"point allocation", [](ServiceExitsTest& t) { t.PointAllocation(); },
     [] { return Shown(SkillsView().DrillWugon()); },
     [] { return CloseBoxOf(SkillsView().DrillWugon()); }},
    {"card collection", [](ServiceExitsTest& t) { t.UseItem(16101, 44); },
     [] { return Shown(RewardsView().CardWindow()); }, [] { return ExitOf(RewardsView().CardWindow()); }},
    // Without alchemy the explanation's one button only closes it.
    {"furnace explanation", [](ServiceExitsTest& t) { t.UseItem(58256); },
     [] { return Shown(SkillsView().ExplainForm()); },
     [] { return FirstButtonOf(SkillsView().ExplainForm()); }},
    {"alchemy furnace", [](ServiceExitsTest& t) { t.Furnace(); },
     [] { return Shown(SkillsView().GoldStoveForm()); }, [] { return ExitOf(SkillsView().GoldStoveForm()); }},
    // Any click closes the greeting card.
    {"greeting card", [](ServiceExitsTest& t) { t.UseItem(37125); },
     [] { return Shown(ItemsView().CardViewer()); },
     [] { return static_cast<Tqm_GrBasic*>(ItemsView().CardViewer()); }},
    {"guardian god", [](ServiceExitsTest& t) { t.GuardianGod(); },
     [] { return Shown(PetsView().GodAngelForm()); }, [] { return ExitOf(PetsView().GodAngelForm()); }},
};

TEST_P(ServiceExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ServiceExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace service_exits
}  // namespace shelltest

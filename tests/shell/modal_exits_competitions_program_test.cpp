// The real program, headless, against the loopback server: the modal
// windows of the competitions (the clan battle's slots, camp, hire and prize
// shop, the tournament menus, the eminent fight, the team contest queries,
// the sign-up result and the battle shop) let the player out by their close
// (or cancel, or OK) button and by Esc; afterwards no window holds the game.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_textutil.h"
#include "features/competitions/competitions_input.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/teminentfight_selectnpc.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_pop5.h"
#include "features/trade/zor_dotastore.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_launcher.h"
#include "support/views/competitions_view.h"
#include "support/views/trade_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace competitions_exits {

class CompetitionsExitsTest;

using namespace modal_exits;
using CompetitionsExitCase = ExitCase<CompetitionsExitsTest>;

class CompetitionsExitsTest : public ModalExitTest<CompetitionsExitsTest> {
 public:
  // The server offers the clan battle's slots (the own battle on slot 3).
  void ClanSlots() { server.OfferClanSlots(); }
  // The slot window's first line: the server opens the own battle's camp.
  void ClanCamp() {
    server.OfferClanSlots();
    ASSERT_TRUE(RunUntil([] { return CompetitionsView().SelFamousFightNum() != nullptr; }, 100));
    Settle();
    const TRect r = CompetitionsView().SelFamousFightNum()->LineRect(0);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  // The query menu's third line: the server's page of the next opponent.
  void NextOpponent() {
    CrossServerNpcClick(*qm_MenuHandler, 41247);
    ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
    Settle();
    const auto lines = Tzor_Pop_5::LinesOf(255);
    const TRect r = CompetitionsView().Pop_5()->LineRect(3, static_cast<int32_t>(lines[2].size()));
    Click(TPoint{r.Left + 4, r.Top + 4});
    ASSERT_TRUE(RunUntil(
        [] { return CompetitionsView().Pop_5() && CompetitionsView().Pop_5()->Mode == 252; }, 100));
  }
  // The answer to a race sign-up: the match account and password.
  void SignedUp() { server.SendShort(0xA9, JoinText({std::string(1, '\x01'), "acct000001", "pass000001"})); }
  // The team contest's NPC, which serves the traditional script only.
  static void TeamContest() {
    ChineseType = 1;
    SceneHooks.RunNpcServiceCode(88, nullptr);
    ChineseType = 0;
  }
  // The shop keeper of the waiting room (map 17011).
  static void BattleShop() {
    OwnMan()->MapNo = 17011;
    SceneHooks.RunNpcServiceCode(156, nullptr);
  }
};

Tqm_GrBasic* Pop() { return Shown(CompetitionsView().Pop_5()); }
Tqm_GrBasic* PopClose() {
  return CompetitionsView().Pop_5() ? CompetitionsView().Pop_5()->CloseButton : nullptr;
}

const CompetitionsExitCase kCases[] = {
    {"clan battle slots", [](CompetitionsExitsTest& t) { t.ClanSlots(); },
     [] { return Shown(CompetitionsView().SelFamousFightNum()); },
     [] { return CloseBoxOf(CompetitionsView().SelFamousFightNum()); }},
    {"clan battle camp", [](CompetitionsExitsTest& t) { t.ClanCamp(); },
     [] { return Shown(CompetitionsView().FamousFight()); },
     [] { return CloseBoxOf(CompetitionsView().FamousFight()); }},
    {"fighter hire", [](CompetitionsExitsTest&) { CompetitionsExitsTest::Service27(37, 3); },
     [] { return Shown(CompetitionsView().FamousSelNpc()); },
     [] { return static_cast<Tqm_GrBasic*>(CompetitionsView().FamousSelNpc()->CancelButton); }},
    {"clan prize shop", [](CompetitionsExitsTest&) { CompetitionsExitsTest::Service27(37, 2); },
     [] { return Shown(CompetitionsView().FamousBuyItem()); },
     [] { return static_cast<Tqm_GrBasic*>(CompetitionsView().FamousBuyItem()->CancelButton); }},
    {"eminent side battle", [](CompetitionsExitsTest&) { CompetitionsExitsTest::Service27(38, 1); },
     [] { return Shown(CompetitionsView().EminentFightSelectNpc()); },
     [] { return static_cast<Tqm_GrBasic*>(CompetitionsView().EminentFightSelectNpc()->CancelButton); }},
    {"eminent duel", [](CompetitionsExitsTest&) { SceneHooks.RunNpcServiceCode(123, nullptr); },
     [] { return Shown(CompetitionsView().EminentFightSelectNpc()); },
     [] { return static_cast<Tqm_GrBasic*>(CompetitionsView().EminentFightSelectNpc()->CancelButton); }},
    {"tournament schedule menu", [](CompetitionsExitsTest&) { SceneHooks.RunNpcServiceCode(51, nullptr); }, Pop, PopClose},
    {"tournament query menu", [](CompetitionsExitsTest&) { CrossServerNpcClick(*qm_MenuHandler, 41247); }, Pop,
     PopClose},
    {"next opponent page", [](CompetitionsExitsTest& t) { t.NextOpponent(); }, Pop, PopClose},
    {"team contest queries", [](CompetitionsExitsTest&) { CompetitionsExitsTest::TeamContest(); },
     [] { return Shown(CompetitionsView().NpcRaceForm()); },
     [] { return CloseBoxOf(CompetitionsView().NpcRaceForm()); }},
    {"sign up result", [](CompetitionsExitsTest& t) { t.SignedUp(); },
     [] { return Shown(CompetitionsView().JoinRaceForm()); },
     [] { return static_cast<Tqm_GrBasic*>(CompetitionsView().JoinRaceForm()->OkButton); }},
    {"battle shop", [](CompetitionsExitsTest&) { CompetitionsExitsTest::BattleShop(); },
     [] { return Shown(TradeView().DotaShopWindow()); }, [] { return CloseBoxOf(TradeView().DotaShopWindow()); }},
};

TEST_P(CompetitionsExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::QuietScene, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, CompetitionsExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

}  // namespace competitions_exits
}  // namespace shelltest

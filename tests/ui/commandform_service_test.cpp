// The sixth page of the command panel: the school, the nickname, auctions,
// the role, safe trade, the remains, the guides, mail, the mall and the
// prize exchange, the text mode and the lists, each with its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "graphics/qm_tpu_chin.h"
#include "world/qm_factionmanager.h"

namespace commandform_service_test {

using commandform_test::CommandRow;

// Rows puts a fixed starting state in front of the change each table row makes, so a row names
// only what differs from a player in a school, with the trade switch on and 10000 in money. School
// 12 from SetUp is the one that this state joins player 7 to.
class ServiceCommandsTest : public commandform_test::CommandTableTest {
 protected:
  void SetUp() override {
    CommandTableTest::SetUp();
    globals.Keep(SceneHooks);
    FactionManager = &sects;
    sects.AddFaction(12, 31, "x");
  }
  void Rows(std::vector<CommandRow> rows) {
    for (CommandRow& row : rows) {
      // The row's own change is copied out before row.state is replaced. The new function calls
      // that copy last, so a row can override the defaults, as the one with 9999 in money does.
      // Calling through row.state instead would make the function call itself without end.
      auto state = row.state;
      row.state = [this, state] {
        players.Find(7)->Sect = 12;
        settings.Options[7] = 1;
        role.FMoney = 10000;
        // Lists, hooks and the ship check are cleared here because earlier rows fill them: a
        // contest hook left in place would refuse the next auction, and a list already read would
        // open the mall at once.
        lists.Clear();
        form->Hooks = {};
        SceneHooks.ShipAtSea = nullptr;
        state();
      };
    }
    RunRows(rows);
  }
  Tqm_FactionManager sects;
};

TEST_F(ServiceCommandsTest, AccountAndServiceCommands) {
  auto* own = men.OwnMan;
  auto jail = [this] { panel->Hooks.IsJailScene = [](uint16_t) { return true; }; };
  // The order of the checks shows in the results. A pending trade is looked at before the contest,
  // so with both hooks true safe trade gives neither note nor pick, while the contest alone gives
  // its note. The auction search is let through at 10000 and refused at 9999.
  Rows({
      {"leave the school", [] {}, 8000, "", {}, "confirm:2", 0},
      {"leave no school", [this] { players.Find(7)->Sect = 0; }, 8000, "你不属于任何门派", {}, "", 0},
      {"leave the school one heads", [this] { sects.FindSect(12)->Head = 7; }, 8000, "掌门人不能叛派", {}, "", 0},
      {"leave the school for an id of 71 to 400", [own] { own->Id = 88; }, 8000, "", {}, "", 0},
      {"nickname", [] {}, 8001, "", {}, "ask:请输入新的外号", 0},
      {"auction", [] {}, 8002, "", {"34"}, "auction", 0},
      {"auction in a contest", [this] { form->Hooks.ContestRunning = [] { return true; }; }, 8002,
       "比赛中无法使用本指令", {}, "", 0},
      {"auction on map 7110", [this] { scene.MapId = 7110; }, 8002, "此地无法拍卖", {}, "", 0},
      {"auction at sea", [] { SceneHooks.ShipAtSea = [] { return true; }; }, 8002, "出海无法使用此指令", {}, "", 0},
      {"auction in a jail", jail, 8002, "被关在监狱内的玩家，不可使用拍卖指令", {}, "", 0},
      {"delete the role", [] {}, 8003, "", {}, "confirm:1", 0},
      {"safe trade", [] {}, 8004, "", {}, "", 6},
      {"safe trade with the switch off", [this] { settings.Options[7] = 0; }, 8004, "请先打开安全交易开关", {}, "",
       0},
      {"safe trade in a contest", [this] { form->Hooks.ContestRunning = [] { return true; }; }, 8004,
       "比赛中无法使用本指令", {}, "", 0},
      {"safe trade pending in a contest", [this] {
         form->Hooks.TradePending = [] { return true; };
         form->Hooks.ContestRunning = [] { return true; };
       }, 8004, "", {}, "", 0},
      {"remains", [] {}, 8005, "", {}, "ask:请输入授权捡自己遗物的人姓名(取消授权请输入自己名字)", 0},
      {"the newcomer guide", [] {}, 8006, "", {}, "news", 0},
      {"invitations without a card", [] {}, 8009, "身上没有喜帖", {}, "", 0},
      {"death notices: the menu of the two lists", [] {}, 8010, "", {}, "list:", 0},
      {"auction search", [] {}, 8011, "", {},
       "lookup:请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0取消上次查询，不收费)",
       0},
      {"auction search short of money", [this] { role.FMoney = 9999; }, 8011, "钱不够", {}, "", 0},
      {"mail to the service desk", [] {}, 8012, "", {}, "service mail", 0},
      {"music: missing", [] {}, 8013, "", {}, "missing", 0},
  });
}

TEST_F(ServiceCommandsTest, MallExchangeAndListCommands) {
  // The mall and the prize exchange work in two steps: without its list the command only sends C1
  // 06 and the list's number, and the window opens on a run after the list was read. One zero byte
  // for ReadList2, or two for ReadList1, already count as a list that came. On the alternate
  // server both stay silent.
  Rows({
      {"the mall before its list asks for it", [] {}, 8014, "", {"C1 06 02"}, "", 0},
      {"the mall once its list came", [this] { lists.ReadList2(std::string(1, '\0')); }, 8014, "", {"31 77"}, "mall",
       0},
      {"the mall on the alternate server", [this] { link.AlternateServer = 1; }, 8014, "", {}, "", 0},
      {"the prize exchange before its list asks for it", [] {}, 8015, "", {"C1 06 01"}, "", 0},
      {"the prize exchange once its list came", [this] { lists.ReadList1(std::string(2, '\0')); }, 8015, "", {},
       "list:娱乐币兑换", 0},
      {"the prize exchange on the alternate server", [this] { link.AlternateServer = 1; }, 8015, "", {}, "", 0},
      {"daily login: missing", [] {}, 8016, "", {}, "missing", 0},
      {"exchange: missing", [] {}, 8017, "", {}, "missing", 0},
      {"reminders: the tip list", [] {}, 8018, "", {}, "list:小精灵的游戏小秘诀", 0},
      {"the score inquiry asks for the scores", [] {}, 8019, "", {"31 0A"}, "score inquiry", 0},
      {"prize points on the alternate server", [this] { link.AlternateServer = 1; }, 8019, "", {}, "", 0},
      {"light effects", [] {}, 8021, "", {}, "list:显示光影信息", 0},
      {"the system bag: its first opening asks for a refresh", [] {}, 8022, "", {"C1 01 03 32"}, "backpack", 0},
      {"the assistant without its window", [] {}, 8023, "", {}, "", 0},
      {"pill effects", [] {}, 8024, "", {}, "list:效果", 0},
  });
}

// The music, daily login and exchange windows open through the openers
// the game stage gives the panel, one each.
TEST_F(ServiceCommandsTest, TheGameStagesOpenersOpenTheirWindows) {
  std::vector<std::string> opened;
  // The openers are set once before the loop, so they have to outlast each ResetTable. Without
  // them the same three commands give the missing warning.
  form->Hooks.OpenMusicChoice = [&] { opened.push_back("music"); };
  form->Hooks.ShowDailyLogin = [&] { opened.push_back("daily login"); };
  form->Hooks.OpenItemExchange = [&] { opened.push_back("exchange"); };
  for (const int32_t id : {8013, 8016, 8017}) {
    ResetTable();
    Run(id);
    EXPECT_EQ(WindowOpened(), "") << id;  // no warning line
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"music", "daily login", "exchange"}));
  // The openers hold references to the local opened, which ends with this test, while form belongs
  // to the fixture.
  form->Hooks = {};
}

TEST_F(ServiceCommandsTest, SwitchingTheTextModeTwiceRestoresItAndWritesBothLines) {
  ResetTable();
  // Starting from 1, the first run goes to 0 and the second back to 1. Each line written names the
  // mode just switched to, and the switch is local, so no message goes out.
  FontSet = 1;
  Run(8020);
  EXPECT_EQ(FontSet, 0);
  EXPECT_EQ(LastTalkLine(), "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！");
  Run(8020);
  EXPECT_EQ(FontSet, 1);
  EXPECT_EQ(LastTalkLine(), "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！");
  EXPECT_TRUE(sent.empty());
}

}  // namespace commandform_service_test

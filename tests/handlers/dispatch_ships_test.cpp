// Code 186 beside the sailing: the captain's invitation, the repair, sale
// and consignment results, the at-sea flags of the characters on the map
// and the server's ship check.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "platform/paths.h"
#include "shell/qm_launcher.h"
#include "support/players.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_ships_test {

class ShipMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    guards.Set(qm_Role1, &role);
    guards.Set(qm_OKCancelForm, &question);
    guards.Set(ManManager, &men);
    guards.Set(ChildManager, &children);
    guards.Keep(ServerCheckReply, ServerShipCheckValue, ServerShipCheckSet);
    test_support::AddPlayers(players, {{7, "Lin"}});
  }
  void TearDown() override {
    guards.Restore();
    DispatchTest::TearDown();
  }

  Tqm_Role role;
  Tqm_OKCancelForm question;
  Tqm_ManManager men;
  TDrel_ChildManager children;
  test_support::SavedGlobals guards;
};

// The invitation is asked and answered with the captain's id; in a battle it
// is refused at once without a question.
TEST_F(ShipMessages, TheCaptainsInvitationIsAskedOrRefusedInABattle) {
  const struct {
    bool inBattle;
    int32_t captain;
    bool yes;
    std::string prompt;  // "" when nothing is asked
    std::vector<std::string> sent;
  } cases[] = {
      {false, 7, true, "Lin邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 07 00 00 00 01"}},
      {false, 7, false, "Lin邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 07 00 00 00 02"}},
      {false, 9, true, "邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？", {"9C 0E 09 00 00 00 01"}},
      {true, 7, true, "", {"9C 0E 07 00 00 00 02"}},
  };
  TQo_Fight fight;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.captain) + (c.inBattle ? " in a battle" : ""));
    test_support::ScopedGlobal fightGuard(QoFight, c.inBattle ? &fight : nullptr);
    question.Prompt.clear();
    stage.Dispatch(0xBA, Bytes({17}) + PackLong(static_cast<uint32_t>(c.captain)) + "Wave");
    EXPECT_EQ(question.Asking(), !c.prompt.empty());
    if (question.Asking()) {
      EXPECT_EQ(question.Prompt, c.prompt);
      c.yes ? question.Confirm() : question.Cancel();
    }
    EXPECT_EQ(SentHex(), c.sent);
  }
  // A negative captain id ends the message at that field.
  EXPECT_THROW(stage.Dispatch(0xBA, Bytes({17}) + PackLong(0xFFFFFFFF) + "Wave"), TFieldError);
  EXPECT_FALSE(question.Asking());
  EXPECT_TRUE(sent.empty());
}

// The repair note shows what the repair cost; the sale and the consignment
// have their own lines. A negative or short money field changes nothing.
TEST_F(ShipMessages, RepairSaleAndConsignmentResults) {
  const struct {
    int sub;
    std::string rest;
    uint32_t moneyAfter;
    std::string note;  // "" none
  } cases[] = {
      {42, PackLong(120), 120, "整艘船已修复好380"},
      {48, PackLong(900), 900, "卖船成功"},
      {103, Bytes({1}), 500, "寄卖成功"},
      {103, Bytes({2}), 500, "寄卖失败"},
      {42, PackLong(0xFFFFFF00), 500, ""},
      {48, Bytes({1, 2}), 500, ""},
      {103, "", 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + test_support::Hex(c.rest));
    role.FMoney = 500;
    notes.Notices.clear();
    if (c.note.empty()) {
      EXPECT_THROW(stage.Dispatch(0xBA, Bytes({c.sub}) + c.rest), TFieldError);
    } else {
      stage.Dispatch(0xBA, Bytes({c.sub}) + c.rest);
    }
    EXPECT_EQ(role.FMoney, c.moneyAfter);
    EXPECT_EQ(LastNote(), c.note);
  }
}

// Each record puts a character on the map to sea or ashore, with the child
// that walks beside it; characters not on the map are passed over.
TEST_F(ShipMessages, AtSeaFlagsTakeTheChildAlong) {
  Tqm_Man* a = men.Items(men.AddMan(21));
  Tqm_Man* b = men.Items(men.AddMan(22));
  a->HasChild = 1;
  ASSERT_GE(children.CreateChild(21 + TDrel_ChildMan::kIdOffset), 0);
  ASSERT_GE(children.CreateChild(22 + TDrel_ChildMan::kIdOffset), 0);
  TDrel_ChildMan* childA = children.FindChild(21 + TDrel_ChildMan::kIdOffset);
  TDrel_ChildMan* childB = children.FindChild(22 + TDrel_ChildMan::kIdOffset);
  const struct {
    std::string records;
    uint8_t a, b, childA;
  } cases[] = {
      {PackLong(21) + Bytes({1}) + PackLong(99) + Bytes({1}) + PackLong(22) + Bytes({1}), 1, 1, 1},
      {PackLong(21) + Bytes({2}), 0, 1, 0},
      {PackLong(22) + Bytes({0}), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.records));
    stage.Dispatch(0xBA, Bytes({82}) + c.records);
    EXPECT_EQ(a->AboardShip, c.a);
    EXPECT_EQ(b->AboardShip, c.b);
    EXPECT_EQ(childA->AtSea, c.childA);
    EXPECT_EQ(childB->AtSea, 0);  // its parent shows no child
  }
  // A cut record ends the message after the whole ones.
  EXPECT_THROW(stage.Dispatch(0xBA, Bytes({82}) + PackLong(21) + Bytes({1}) + PackLong(22)), TFieldError);
  EXPECT_EQ(a->AboardShip, 1);
  EXPECT_EQ(b->AboardShip, 0);
}

// The ship check is answered with the value the setting agrees with the
// server; without the setting it is not answered.
TEST_F(ShipMessages, TheShipCheckIsAnsweredWithTheAgreedSetting) {
  const std::string savedFolder = platform::ProgramFolder();
  const std::string root = ::testing::TempDir() + "ship_check_" + std::to_string(::getpid());
  std::filesystem::create_directories(root + "/setting");
  platform::SetProgramFolder(root);
  const struct {
    const char* ini;
    std::vector<std::string> sent;
  } cases[] = {
      {"[Server]\r\nShipCheckReply=464c5201\r\n", {"66 01 52 4C 46"}},
      {"[Server]\r\nShipCheckReply=FFFFFFFE\r\n", {"66 FE FF FF FF"}},
      {"[Server]\r\nShipCheckReply=464C520\r\n", {}},   // too short
      {"[Server]\r\nShipCheckReply=464C52G1\r\n", {}},  // not hex
      {"[Server]\r\nCheckReply=46414C52454E01\r\n", {}},
  };
  for (const auto& c : cases) {
    std::ofstream(root + "/setting/Setting.ini", std::ios::binary) << c.ini;
    ReadServerCheckReply();
    stage.Dispatch(0xBA, Bytes({108}));
    EXPECT_EQ(SentHex(), c.sent) << c.ini;
  }
  platform::SetProgramFolder(savedFolder);
  std::filesystem::remove_all(root);
}

}  // namespace dispatch_ships_test

// Battle mode 19's minimap clicks (zones, the pending option, nothing sent
// outside the minimap) and the war-skill target checks; the entries to the
// headquarters war and the campaign battle (the scene change before the
// fight request, the tabled values, the tournament pop-up for the war
// tokens).
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"
#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_warkind19form.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "support/hex.h"
#include "support/views/competitions_view.h"

namespace war_minimap_test {

class WarMinimapTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Set(qm_MenuHandler, &menu_);
    seed_ = platform::GlobalRandom().State();
  }
  void TearDown() override {
    platform::GlobalRandom().SetState(seed_);
    BattleTest::TearDown();
  }

  // A battle of mode 19 whose own fighter stands on (30, 40) using art
  // 408901.
  TQo_Fight& WarBattle() {
    TQo_Fight& f = StartOwnBattle(60);
    f.BattleMode = 19;
    Me().Row = 30;
    Me().Col = 40;
    Me().EffectId = 408901;
    return f;
  }

  static std::string Bytes(const std::string& m) { return test_support::Hex(m); }

  Tqm_MenuHandler menu_;
  Tzor_Warkind_19_Form& war_ = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  uint32_t seed_ = 0;
};

TEST_F(WarMinimapTest, ZonesByBandAndHalf) {
  struct Case {
    int32_t x, y, zone;
  } cases[] = {
      {0, 1, 23},   {0, 13, 23},  {30, 13, 23}, {31, 13, 24}, {0, 14, 21}, {60, 25, 22}, {10, 50, 17},
      {10, 51, 15}, {45, 100, 10}, {10, 137, 3}, {10, 138, 1}, {31, 150, 2}, {10, 190, 1}, {10, 0, 0},   {10, 191, 0},
      {61, 60, 0},  {-1, 60, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TQo_Fight::MinimapZone(c.x, c.y), c.zone) << c.x << "," << c.y;
}

// A click on the minimap sends the pending option first (and clears it),
// then the action report and the zone (4 z - 3 .. 4 z); a click elsewhere,
// or in another battle mode, sends nothing.
TEST_F(WarMinimapTest, MinimapClicksWithAndWithoutTheOption) {
  TQo_Fight& f = WarBattle();
  war_.ShownHero = 4;
  CompetitionsView().ArrangeWarkind19SlotTable()[4].SetBagEntry(2, 0x1234, 1);
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t x, y;
    uint8_t option;
    std::vector<std::string> heads;
  } cases[] = {
      {"no option", 19, 40, 5, 0, {"D1 07 88 13 00 00 F9 0F 1E 00 28 00 1E 00 28 00", "D1 0E"}},
      {"option 2", 19, 10, 140, 2,
       {"D1 06 02 34 12 88 13 00 00", "D1 07 88 13 00 00 F9 0F 1E 00 28 00 1E 00 28 00", "D1 0E"}},
      {"below the minimap", 19, 10, 191, 2, {}},
      {"mode 1", 1, 10, 140, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    war_.PendingMapSlot = c.option;
    sent.clear();
    f.SendMinimapClick(c.x, c.y);
    ASSERT_EQ(sent.size(), c.heads.size());
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(Bytes(sent[i]).substr(0, c.heads[i].size()), c.heads[i]);
    if (!c.heads.empty()) {
      const int32_t zone = TQo_Fight::MinimapZone(c.x, c.y);
      const auto value = static_cast<uint8_t>(sent.back()[2]);
      EXPECT_GE(value, 4 * zone - 3);
      EXPECT_LE(value, 4 * zone);
      EXPECT_EQ(war_.PendingMapSlot, 0);
    } else {
      EXPECT_EQ(war_.PendingMapSlot, c.option);
    }
  }
  // The click on the screen: the minimap's corner is at (729, 19).
  f.BattleMode = 19;
  war_.PendingMapSlot = 0;
  sent.clear();
  f.SendMinimapClick(789 - 729, 169 - 19);
  EXPECT_EQ(sent.size(), 2u);
}

// A left click on the minimap of the battle screen reports the action and
// the zone whatever art is in hand, with a bag entry waiting for it first;
// a click beside the minimap sends nothing; the right button drops that
// entry, sends the war panel back to watching (clearing the field's marks
// when it was not watching) and shows the own hero again.
TEST_F(WarMinimapTest, TheScreensMinimapClickReportsAnyArtAndAWaitingEntry) {
  TQo_Fight& f = WarBattle();
  CompetitionsView().ArrangeWarkind19SlotTable()[1].PlayerId = static_cast<int32_t>(own.Id);
  CompetitionsView().ArrangeWarkind19SlotTable()[4].SetBagEntry(2, 0x1234, 1);
  struct Case {
    const char* what;
    int32_t effect;
    uint8_t option;
    size_t messages;
  } cases[] = {
      {"an ordinary art", 100601, 0, 2},
      {"no art", 0, 0, 2},
      {"art 408901", 408901, 0, 2},
      {"art 409101", 409101, 0, 2},
      {"a waiting bag entry", 100601, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    war_.ShownHero = 4;
    war_.PendingMapSlot = c.option;
    Me().EffectId = c.effect;
    sent.clear();
    f.CommandAtCell(729 + 40, 19 + 5, 0);
    EXPECT_EQ(sent.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(Bytes(sent.back()).substr(0, 5), "D1 0E");
    }
  }
  // The right button: a walk (0), attack (1) or skill (3) in choice goes
  // back to watching (2) and its marks leave the field; while watching
  // the marks stay.
  struct Cancel {
    uint8_t state;
    int32_t marksLeft;
  } cancels[] = {{0, 0}, {1, 0}, {3, 0}, {2, 3}};
  for (const Cancel& c : cancels) {
    SCOPED_TRACE(testing::Message() << "panel state " << int(c.state));
    war_.ShownHero = 4;
    war_.PendingMapSlot = 2;
    war_.CommandState = c.state;
    f.CellAt(31, 40).MoveMark = f.CellAt(32, 40).AttackMark = f.CellAt(33, 40).AreaMark = 1;
    f.CommandAtCell(400, 300, 1);
    EXPECT_EQ(war_.PendingMapSlot, 0);
    EXPECT_EQ(war_.ShownHero, 1);
    EXPECT_EQ(war_.CommandState, 2);
    EXPECT_EQ(f.CellAt(31, 40).MoveMark + f.CellAt(32, 40).AttackMark + f.CellAt(33, 40).AreaMark, c.marksLeft);
  }
  sent.clear();
  Me().EffectId = 100601;
  f.CommandAtCell(729 - 40, 19 + 5, 0);
  EXPECT_TRUE(sent.empty()) << "beside the minimap";
}

TEST_F(WarMinimapTest, WarSkillTargetChecks) {
  TQo_Fight& f = WarBattle();
  struct Case {
    const char* what;
    uint8_t hero, slot;  // the shown slot's hero number decides the aim
    int32_t skill;
    uint8_t row, col;
    bool allowed;
    bool note;
  } cases[] = {
      {"hero 1, slot 2, own cell", 1, 2, 408901, 30, 40, false, true},
      {"hero 1, slot 3, own cell", 1, 3, 408901, 30, 40, true, false},
      {"hero 1, slot 2, other cell", 1, 2, 408901, 31, 40, true, false},
      {"hero 3, own cell", 3, 1, 408901, 30, 40, false, true},
      {"hero 3, other art", 3, 1, 409101, 30, 40, true, false},
      {"hero 4, own cell", 4, 1, 409101, 30, 40, false, true},
      {"hero 13", 13, 1, 413301, 30, 40, false, false},
      {"hero 14", 14, 1, 413601, 30, 40, false, false},
      {"hero 15", 15, 1, 413901, 30, 40, false, false},
      {"hero 15, other cell", 15, 1, 413901, 30, 41, true, false},
      {"hero 7", 7, 2, 408901, 30, 40, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    war_.ShownHero = 6;
    CompetitionsView().ArrangeWarkind19SlotTable()[6].Hero[1] = c.hero;
    war_.ChosenSkill = c.slot;
    Me().EffectId = c.skill;
    notes.Notices.clear();
    EXPECT_EQ(f.CheckWarSkillTarget(c.row, c.col), c.allowed);
    EXPECT_EQ(!notes.Notices.empty(), c.note);
  }
  // A cast slot cooling down refuses silently until its seconds are over.
  CompetitionsView().ArrangeWarkind19SlotTable()[6].Hero[1] = 7;
  war_.ChosenSkill = 3;
  war_.SkillSlots[3].Kind = 2;
  war_.SkillSlots[3].Cooldown = 8;
  war_.SkillSlots[3].LastUse = 0;
  for (const auto& [since, allowed] : {std::pair{7999u, false}, std::pair{8000u, true}}) {
    war_.SkillSlots[3].LastUse = qm_NowTime - since;
    EXPECT_EQ(f.CheckWarSkillTarget(10, 10), allowed) << since;
  }
  war_.SkillSlots[3].Kind = 1;
  war_.SkillSlots[3].LastUse = qm_NowTime;
  EXPECT_TRUE(f.CheckWarSkillTarget(10, 10));
}

// The entry point of a side on the headquarters maps and elsewhere: two
// draws of the program's random numbers, scaled to the map's pixels.
TEST_F(WarMinimapTest, EntryPointsBySideAndMap) {
  struct Case {
    uint16_t map;
    uint8_t kind;
  } cases[] = {{9603, 0}, {9603, 1}, {9606, 2}, {9610, 0}, {9610, 1}, {9610, 2}};
  for (const Case& c : cases) {
    menu_.CurrentMapNumber = c.map;
    platform::GlobalRandom().SetState(12345);
    platform::DelphiRandom r(12345);
    int32_t a = 0, b = 777;
    if (c.map <= 9606) {
      a = c.kind == 0 ? 700 + r.Next(500) : c.kind == 1 ? 1200 + r.Next(550) : 150 + r.Next(550);
      b = r.Next(80) + (a - 150) / 3 + 1185;
    } else if (c.kind == 0) {
      a = 700 + r.Next(500);
    } else if (c.kind == 1) {
      a = 3800 + r.Next(350);
      b = 1250 + r.Next(80);
    } else {
      a = 90 + r.Next(350);
      b = r.Next(80) + (a - 150) / 3 + 2700;
    }
    uint16_t x = 0, y = 777;
    qo.PickEntryPoint(c.kind, x, y);
    EXPECT_EQ(x, (a / 20) * 48) << c.map << " kind " << int(c.kind);
    EXPECT_EQ(y, static_cast<uint16_t>((b / 20) * 48)) << c.map << " kind " << int(c.kind);
  }
}

// Each entry sends the scene change (mode 7) and then the fight request
// with its side's values; the war entries only on the war maps; an attacker
// carrying the war tokens gets the tournament pop-up instead.
TEST_F(WarMinimapTest, EntriesSendTheSceneChangeThenTheFightRequest) {
  struct Case {
    const char* what;
    uint16_t map;
    void (TQo::*entry)();
    std::string request;  // the fight request's bytes after the leading 0x30 and target
    bool sends;
  } cases[] = {
      {"attackers", 9603, &TQo::JoinWarAttackers, "01 02 01 05 00 05 83 25 00 00", true},
      {"defenders", 9612, &TQo::JoinWarDefenders, "01 01 01 05 00 05 8C 25 00 00", true},
      {"watchers", 9601, &TQo::WatchWar, "01 01 01 05 00 06 81 25 00 00", true},
      {"defenders off the war maps", 9614, &TQo::JoinWarDefenders, "", false},
      {"campaign", 9000, &TQo::JoinCampaign6111, "01 01 01 07 00 08 1C 53 09 00", true},
      {"campaign watchers", 9000, &TQo::WatchCampaign6111, "01 01 01 07 00 06 1C 53 09 00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu_.CurrentMapNumber = c.map;
    sent.clear();
    (qo.*c.entry)();
    if (!c.sends) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x08);
    EXPECT_EQ(Bytes(sent[1]).substr(0, 14), "30 00 00 00 00");
    EXPECT_EQ(Bytes(sent[1]).substr(15, c.request.size()), c.request);
  }
}

TEST_F(WarMinimapTest, WarTokensOpenTheTournamentPopUp) {
  struct Case {
    bool token38, token39;
    uint8_t page, mode;
  } cases[] = {{true, true, 3, 11}, {true, false, 2, 12}, {false, true, 2, 13}};
  menu_.CurrentMapNumber = 9603;
  for (const Case& c : cases) {
    role.Bags = {};
    if (c.token38) role.StoreListedItem(48038, 0, 0);
    if (c.token39) role.StoreListedItem(48039, 0, 0);
    sent.clear();
    qo.JoinWarAttackers();
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
    EXPECT_EQ(CompetitionsView().Pop_5()->Page, c.page);
    EXPECT_EQ(CompetitionsView().Pop_5()->Mode, c.mode);
  }
}

}  // namespace war_minimap_test

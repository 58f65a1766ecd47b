#include <gtest/gtest.h>

#include <memory>

#include "base/qm_textutil.h"
#include "features/items/inventory_fixture.h"
#include "features/items/item_rules.h"
#include "features/lottery/yv_online_laba.h"
#include "features/trade/pya_store.h"
#include "support/views/lottery_view.h"
#include "support/views/trade_view.h"
#include "world/qm_playermanager.h"

namespace iteminfopanelstest {

using inventorytest::InventoryTest;

class ItemInfoPanelsTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Keep(ItemRuleHooks, qm_PlayerManager);
    ItemRuleHooks.WeaponAttr = [this](bool slotTable, int number) -> const WeaponRecord* {
      if (slotTable) return number >= 1 && number <= 4 ? &slots[static_cast<size_t>(number - 1)] : nullptr;
      return number >= 1 && number <= 40 ? &gear[static_cast<size_t>(number - 1)] : nullptr;
    };
    ItemRuleHooks.Custody = [this](int number) -> const TCustodyRec* {
      return number >= 1 && number <= 2 ? &custody[static_cast<size_t>(number - 1)] : nullptr;
    };
    AddRecord(15903, 3, 12);
    AddRecord(13105, 7, 9);
    AddRecord(38001, 28, 1);
    AddRecord(38005, 28, 1);
    AddRecord(40840, 29, 1);
    AddRecord(23045, 12, 1);
    AddRecord(37188, 30, 1);
    AddRecord(11186, 3, 1);
  }
  void AddRecord(uint16_t id, uint8_t kind, uint8_t weight) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetName("item" + std::to_string(id));
    r.SetDescription("about " + std::to_string(id));
    r.SetWeight(weight);
    gamedata::ItemIdIndex[id] = position;
  }
  void Build(uint16_t id, uint16_t word = 0, uint8_t itemByte = 0) {
    BuildItemInfo(&info, id, word, itemByte, 400, 300, -1);
  }
  const Tqm_FixedLabel& Panel(int k) const { return *info.PanelLabels[static_cast<size_t>(k)]; }

  std::array<WeaponRecord, 4> slots{};
  std::array<WeaponRecord, 40> gear{};
  std::array<TCustodyRec, 2> custody{};
};

TEST_F(ItemInfoPanelsTest, TheSpecialWeaponPanel) {
  struct Case {
    uint8_t kind1, value1, kind2, value2;
    uint16_t durability, maxDurability;
    uint8_t flags;
    std::string strength, armour;
    int32_t weightTop, rowTop, durabilityLeft, maxLeft;
    std::string powder;
  } cases[] = {
      {15, 3, 15, 5, 999, 1000, 0, "武器强度   +650", "", 149, 168, 219, 258, ""},
      {1, 3, 15, 5, 1000, 999, 2, "武器强度   +750", "", 149, 168, 215, 262, "已使用过还原粉"},
      {16, 2, 0, 0, 10, 20, 1, "武器强度   +500", "防具强度   +100", 168, 187, 219, 262, ""},
      {0, 0, 16, 4, 10, 20, 0, "武器强度   +500", "防具强度   +200", 168, 187, 219, 262, ""},
  };
  for (const Case& c : cases) {
    slots = {};
    slots[1] = WeaponRecord{.Word = 77, .Form = 4, .Flags = c.flags, .Kind1 = c.kind1, .Value1 = c.value1,
                            .Kind2 = c.kind2, .Value2 = c.value2, .Durability = c.durability,
                            .MaxDurability = c.maxDurability, .BaseStrength = 500};
    Build(15903, 77, 1);
    const std::string at = std::to_string(c.kind1) + "/" + std::to_string(c.kind2);
    EXPECT_EQ(info.NameLabel->Caption, "青霜剑") << at;
    EXPECT_EQ(Panel(4).Caption, c.strength) << at;
    EXPECT_EQ(Panel(4).Left, 154);
    EXPECT_EQ(Panel(4).Top, 130);
    EXPECT_EQ(Panel(6).Caption, c.armour) << at;
    EXPECT_EQ(Panel(5).Caption, "重量 12");
    EXPECT_EQ(Panel(5).Top, c.weightTop) << at;
    EXPECT_EQ(Panel(1).Caption, "耐久度：    /");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Panel(k).Top, c.rowTop) << at << " " << k;
    EXPECT_EQ(Panel(2).Caption, std::to_string(c.durability));
    EXPECT_EQ(Panel(2).Left, c.durabilityLeft) << at;
    EXPECT_EQ(Panel(3).Caption, std::to_string(c.maxDurability));
    EXPECT_EQ(Panel(3).Left, c.maxLeft) << at;
    EXPECT_EQ(Panel(7).Caption, c.powder) << at;
    EXPECT_EQ(info.Height, 288);
    // The attribute lines stand where the usage warning would.
    EXPECT_EQ(info.WarnLabel1->Top, 208);
    EXPECT_EQ(info.WarnLabel2->Top, 228);
    EXPECT_EQ(info.WeightLabel->Caption, "");
    EXPECT_EQ(info.ConditionLabel->Caption, "");
    EXPECT_EQ(info.Description, "about 15903");
  }
  // The attribute lines are the record's own.
  slots[1].Kind1 = 13;
  slots[1].Value1 = 7;
  slots[1].Kind2 = 5;
  Build(15903, 77, 1);
  EXPECT_EQ(info.WarnLabel1->Caption, "属性:吸 +7");
  EXPECT_EQ(info.WarnLabel2->Caption, "尚未设定武器属性");
}

TEST_F(ItemInfoPanelsTest, RecordsAreFoundByTheDataWordAndTheFirstWins) {
  slots[0] = WeaponRecord{.Word = 5, .Form = 1, .Durability = 1, .MaxDurability = 2, .BaseStrength = 100};
  slots[2] = WeaponRecord{.Word = 77, .Form = 2, .Durability = 1, .MaxDurability = 2, .BaseStrength = 300};
  slots[3] = WeaponRecord{.Word = 77, .Form = 3, .Durability = 1, .MaxDurability = 2, .BaseStrength = 400};
  Build(15903, 77, 1);
  EXPECT_EQ(info.NameLabel->Caption, "破军刀");
  EXPECT_EQ(Panel(4).Caption, "武器强度   +300");
  // A name index the table does not hold names nothing.
  slots[2].Form = 200;
  Build(15903, 77, 1);
  EXPECT_EQ(info.NameLabel->Caption, "");
  // No record for the word (the empty records do not describe word 0): the
  // common lines only, in the places of creation.
  for (uint16_t word : {uint16_t{78}, uint16_t{0}}) {
    Build(15903, word, 1);
    EXPECT_EQ(info.NameLabel->Caption, "item15903") << word;
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(Panel(k).Caption, "") << word << " " << k;
      EXPECT_EQ(Panel(k).Left, 12) << k;
      EXPECT_EQ(Panel(k).Top, 210) << k;
    }
    EXPECT_EQ(info.WarnLabel1->Caption, "");
    EXPECT_EQ(info.SkillReqLabel->Caption, "");
    EXPECT_EQ(info.Height, 288);
  }
}

TEST_F(ItemInfoPanelsTest, TheAncientGearPanel) {
  gear[12] = WeaponRecord{
      .Word = 9, .Flags = 1, .Kind1 = 15, .Value1 = 2, .Durability = 80, .MaxDurability = 100, .BaseStrength = 200};
  Build(13105, 9, 1);
  EXPECT_EQ(info.NameLabel->Caption, "item13105");
  EXPECT_EQ(Panel(4).Caption, "武器强度   +300");
  EXPECT_EQ(Panel(7).Caption, "无毁水晶效果存在");
  EXPECT_EQ(Panel(7).Left, 90);
  EXPECT_EQ(Panel(7).Top, 250);
  gear[12].Flags = 2;
  Build(13105, 9, 1);
  EXPECT_EQ(Panel(7).Caption, "");
  // The slot machine shows its prizes with fixed values, record or not.
  LotteryView().PlaceOnlineDraw(std::make_unique<TYv_Online_Laba>());
  for (uint16_t word : {uint16_t{9}, uint16_t{10}}) {
    Build(13105, word, 1);
    EXPECT_EQ(Panel(4).Caption, "武器强度   +610") << word;
    EXPECT_EQ(Panel(2).Caption, "1000") << word;
    EXPECT_EQ(Panel(3).Caption, "1000") << word;
  }
}

TEST_F(ItemInfoPanelsTest, AMovedPanelLabelGoesBackForTheNextItem) {
  slots[0] = WeaponRecord{.Word = 77, .Form = 1, .Flags = 2, .Kind1 = 16, .Value1 = 1, .Durability = 1,
                          .MaxDurability = 2, .BaseStrength = 100};
  Build(15903, 77, 1);
  Build(1001, 0, 200);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(Panel(k).Caption, "") << k;
    EXPECT_EQ(Panel(k).Left, 12) << k;
    EXPECT_EQ(Panel(k).TextColor, 0xFFE0) << k;
  }
  EXPECT_EQ(info.WarnLabel1->Top, 240);
}

TEST_F(ItemInfoPanelsTest, TicketStations) {
  struct Case {
    uint16_t id, word;
    std::string from, to;
    int32_t toTop, ridersTop;
  } cases[] = {
      // route 1, start 1, end 2, three riders: the 15-byte start line takes two rows
      {38001, static_cast<uint16_t>((2 << 11) | (3 << 8) | (1 << 3)), "起站： 洛阳城门", "讫站： 洛阳", 176, 194},
      // route 5, start 1: a 13-byte line takes one row
      {38005, static_cast<uint16_t>((2 << 11) | (1 << 3)), "起站： 泉州港", "讫站： 福州", 158, 176},
      // stations outside the route's list name nothing
      {38005, static_cast<uint16_t>((31 << 11) | (0 << 3)), "起站： ", "讫站： ", 158, 176},
  };
  for (const Case& c : cases) {
    Build(c.id, c.word, 1);
    EXPECT_EQ(info.EffectLabel1->Caption, c.from) << c.word;
    EXPECT_EQ(info.EffectLabel1->Top, 140);
    EXPECT_EQ(info.EffectLabel2->Caption, c.to) << c.word;
    EXPECT_EQ(info.EffectLabel2->Top, c.toTop) << c.word;
    EXPECT_EQ(info.EffectLabel3->Caption, "搭乘人数： " + std::to_string((c.word >> 8) & 7));
    EXPECT_EQ(info.EffectLabel3->Top, c.ridersTop) << c.word;
  }
}

TEST_F(ItemInfoPanelsTest, HouseDeedsAndSummoningTokens) {
  struct Deed {
    uint8_t itemByte;
    std::string size;
  } deeds[] = {{2, "村庄小房子"}, {5, "城镇大房子"}, {1, ""}, {6, ""}, {255, ""}};
  for (const Deed& d : deeds) {
    Build(40840, 23001, d.itemByte);
    EXPECT_EQ(info.EffectLabel3->Caption, d.size) << int(d.itemByte);
    EXPECT_EQ(info.ConditionLabel->Caption, "");
  }
  Tqm_PlayerManager players;
  qm_PlayerManager = &players;
  players.Ensure(65541)->Name = "somebody";
  Build(23045, 5, 3);  // (3 >> 1) * 65536 + 5
  EXPECT_EQ(info.EffectLabel2->Caption, "召唤:");
  EXPECT_EQ(info.EffectLabel3->Caption, "  somebody");
  Build(23045, 6, 3);
  EXPECT_EQ(info.EffectLabel3->Caption, "被召唤人不在线上");
  Build(23045, 0, 200);
  EXPECT_EQ(info.EffectLabel2->Caption, "尚未指定召唤对象");
  EXPECT_EQ(info.EffectLabel3->Caption, "");
  Build(23045, 0, 1);  // id 0
  EXPECT_EQ(info.EffectLabel3->Caption, "被召唤人不在线上");
  qm_PlayerManager = nullptr;
}

TEST_F(ItemInfoPanelsTest, ABeastInCustodyShowsTheEndOfItsCustody) {
  custody[0] = {3, 0.0};
  custody[1] = {3, 45000.5};
  Build(37188);  // beast 3
  EXPECT_EQ(info.WarnLabel1->Caption, "托管结束时间" + DateTimeToText(45000.5));
  EXPECT_EQ(info.Height, 288);
  custody[1].Beast = 4;
  Build(37188);
  EXPECT_EQ(info.WarnLabel1->Caption, "");
}

TEST_F(ItemInfoPanelsTest, TheRequiredSkillIsNamed) {
  Record(1001).SetU16(158, 3001);
  Record(1001).SetU16(160, 20);
  RoleHooks.SkillName = [](uint16_t id) { return id == 3001 ? std::string("skill") : std::string(); };
  Build(1001, 0, 200);
  EXPECT_EQ(info.SkillReqLabel->Caption, "使用条件 skill 20级");
  EXPECT_EQ(info.WarnLabel1->Caption, "无法使用此道具");
}

// Training items show their bonus by the data byte (200 the first step);
// the item mall shows every one at its shop bonus.
TEST_F(ItemInfoPanelsTest, TrainingItemsShowTheirBonusAndTheMallItsOwn) {
  struct Case {
    uint8_t itemByte;
    bool mallShown;
    const char* line;
  } cases[] = {
      {2, false, "自修熟练度 +8%"},   {200, false, "自修熟练度 +4%"}, {0, false, ""},
      {11, false, ""},                {2, true, "自修熟练度 +12%"}, {0, true, "自修熟练度 +12%"},
  };
  TPya_store& mall = TradeView().PlaceMallWindow(std::make_unique<TPya_store>());
  for (const Case& c : cases) {
    mall.SetVisible(c.mallShown);
    Build(11186, 0, c.itemByte);
    EXPECT_EQ(info.TrainingLabel->Caption, c.line) << int{c.itemByte} << " mall " << c.mallShown;
  }
  TradeView().FreeMallWindow();
  Build(11186, 0, 0);
  EXPECT_EQ(info.TrainingLabel->Caption, "") << "no mall window";
}

}  // namespace iteminfopanelstest

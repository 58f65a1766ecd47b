#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"

namespace iteminfotest {

using inventorytest::InventoryTest;

class ItemInfoTest : public InventoryTest {
 protected:
  void Build(uint16_t id, uint16_t word = 0, uint8_t itemByte = 0, int32_t price = -1, int32_t x = 400,
             int32_t y = 300) {
    BuildItemInfo(&info, id, word, itemByte, x, y, price);
  }
  static constexpr uint16_t kPlain = 1001;  // kind 2, 200 uses
};

TEST_F(ItemInfoTest, ThePopUpIsCentredOnThePointAndKeptInsideTheScreen) {
  struct Case {
    int32_t x, y, left, top;
  } cases[] = {{25, 25, 20, 20}, {740, 310, 464, 166}, {400, 590, 242, 292}, {400, 300, 242, 156}, {-9999, 9999, 20, 292}};
  for (const Case& c : cases) {
    info.SetHeight(40);  // whatever a caller left
    Build(kPlain, 0, 0, -1, c.x, c.y);
    EXPECT_EQ(info.Left, c.left) << c.x;
    EXPECT_EQ(info.Top, c.top) << c.y;
    EXPECT_EQ(info.Height, 288);
    EXPECT_EQ(handler.Popup, &info);
  }
}

TEST_F(ItemInfoTest, APlainItemShowsItsNameDescriptionWeightAndConditionInTheRightColumn) {
  Build(kPlain, 0, 200);
  EXPECT_EQ(info.NameLabel->Caption, "item1001");
  EXPECT_EQ(info.Description, "about 1001");
  EXPECT_EQ(info.WeightLabel->Caption, "重量 3");
  EXPECT_EQ(info.WeightLabel->Top, 140);
  EXPECT_EQ(info.ConditionLabel->Caption, "状况：极佳");
  EXPECT_EQ(info.ConditionLabel->Top, 158);
  EXPECT_EQ(info.PriceLabel->Caption, "");
  EXPECT_EQ(info.WarnLabel1->Caption, "");
}

TEST_F(ItemInfoTest, AnUnknownIdGivesAnEmptyPopUpNotTheFirstRecord) {
  gamedata::ItemRecords[0].SetName("ITEM");
  Build(4242, 7, 9);
  EXPECT_EQ(info.NameLabel->Caption, "");
  EXPECT_EQ(info.Description, "");
  EXPECT_EQ(info.ConditionLabel->Caption, "");
  EXPECT_EQ(info.ItemId, 4242);
  EXPECT_EQ(info.DataWord, 7);
  EXPECT_EQ(info.DataByte, 9);
}

TEST_F(ItemInfoTest, PriceAndSellPriceLines) {
  struct Case {
    uint8_t kind;
    int32_t tablePrice;
    uint8_t maxUses, itemByte;
    int32_t shopPrice;
    std::string line;
  } cases[] = {
      {2, 0, 200, 1, 1000, "价格 1000 两"},
      {51, 1000, 100, 50, -1, "卖价 350 两"},
      {51, 1000, 100, 199, -1, "卖价 700 两"},
      {51, 1000, 100, 0, -1, "价格 1000 两"},
      {51, 1000, 100, 150, -1, "价格 1000 两"},
      // Near the 32-bit limit the products must not wrap.
      {51, 2147483647, 100, 50, -1, "卖价 751619276 两"},
      {51, 2147483647, 100, 199, -1, "卖价 1503238552 两"},
      {32, 0, 0, 0, -1, "用毒物"},
      {33, 0, 0, 0, -1, "施毒物"},
      {36, 0, 0, 0, -1, "抹毒物"},
  };
  for (const Case& c : cases) {
    gamedata::ItemDataRec& r = Record(kPlain);
    r.SetKind(c.kind);
    r.SetU32(179, static_cast<uint32_t>(c.tablePrice));
    r.SetU8(173, c.maxUses);
    Build(kPlain, 0, c.itemByte, c.shopPrice);
    EXPECT_EQ(info.PriceLabel->Caption, c.line) << int(c.kind) << " " << int(c.itemByte);
  }
}

TEST_F(ItemInfoTest, EffectLinesArePlacedInTheRightColumn) {
  gamedata::ItemDataRec& r = Record(kPlain);
  struct Case {
    uint32_t code;
    int32_t value;
    std::string line;
    uint16_t colour;
  } cases[] = {
      {22, -5, "精  -5", 0x07E0}, {22, 0, "精 +0", 0xFFE0}, {6205, 0, "中毒 0", 0xFFE0},
      {6205, 3, "解毒 3", 0xFFE0}, {41, 30, "武器强度 +30", 0xFFE0},
  };
  for (const Case& c : cases) {
    r.SetEffect(0, c.code, static_cast<uint32_t>(c.value));
    Build(kPlain);
    EXPECT_EQ(info.EffectLabel1->Caption, c.line);
    EXPECT_EQ(info.EffectLabel1->TextColor, c.colour);
    EXPECT_EQ(info.EffectLabel1->Top, 140);
    EXPECT_EQ(info.WeightLabel->Top, 158);
  }
  // A code without a word leaves its own label empty and takes no row: the
  // next effect keeps its label and takes the first row.
  r.SetEffect(0, 9999, 1);
  r.SetEffect(1, 24, 7);
  Build(kPlain);
  EXPECT_EQ(info.EffectLabel1->Caption, "");
  EXPECT_EQ(info.EffectLabel2->Caption, "气 +7");
  EXPECT_EQ(info.EffectLabel2->Top, 140);
  EXPECT_EQ(info.WeightLabel->Top, 158);
  EXPECT_EQ(ItemEffectName(6205), "");
  EXPECT_EQ(ItemEffectName(0), "");
  EXPECT_EQ(ItemEffectName(47), ItemEffectName(41));
}

// The first effect's own line (the poison value, the beast feed) comes from
// the special lines into the first label: the second effect's line stays in
// the second label, above it.
TEST_F(ItemInfoTest, ASecondEffectKeepsItsLineBesideAFirstEffectOfTheSpecialLines) {
  gamedata::ItemDataRec& r = Record(kPlain);
  struct Case {
    uint32_t firstCode;
    int32_t firstValue;
    std::string firstLine;
  } cases[] = {
      {6214, 5, "解毒值 5"},
      {8001, 3, "喂养单位值:  +3"},
  };
  for (const Case& c : cases) {
    r.SetEffect(0, c.firstCode, static_cast<uint32_t>(c.firstValue));
    r.SetEffect(1, 24, 7);
    Build(kPlain);
    EXPECT_EQ(info.EffectLabel2->Caption, "气 +7") << c.firstCode;
    EXPECT_EQ(info.EffectLabel2->Top, 140) << c.firstCode;
    EXPECT_EQ(info.EffectLabel1->Caption, c.firstLine) << c.firstCode;
    EXPECT_EQ(info.EffectLabel1->Top, 158) << c.firstCode;
    EXPECT_EQ(info.WeightLabel->Top, 176) << c.firstCode;
  }
}

TEST_F(ItemInfoTest, TheConditionLadder) {
  struct Case {
    uint8_t maxUses, itemByte;
    std::string line;
    uint16_t colour;
  } cases[] = {
      {200, 200, "状况：极佳", 0x07FF}, {200, 170, "状况：佳", 0x07FF},     {200, 160, "状况：佳", 0x07FF},
      {200, 159, "状况：良好", 0x07E0}, {200, 80, "状况：普通", 0xFFFF},   {200, 40, "状况：不佳", 0xFFE0},
      {200, 39, "状况：快坏了", 0xF800}, {200, 1, "状况：快坏了", 0xF800}, {0, 0, "", 0},
      {255, 255, "状况：极佳", 0x07FF},  {10, 255, "状况：佳", 0x07FF},
  };
  for (const Case& c : cases) {
    Record(kPlain).SetU8(173, c.maxUses);
    Build(kPlain, 0, c.itemByte);
    EXPECT_EQ(info.ConditionLabel->Caption, c.line) << int(c.itemByte) << "/" << int(c.maxUses);
    if (!c.line.empty()) { EXPECT_EQ(info.ConditionLabel->TextColor, c.colour); }
  }
}

TEST_F(ItemInfoTest, ValuesOutsideTheTextTablesShowTheEmptyText) {
  // The match-day ticket's hour: remainder 1..12 names a branch; 0 and 99 none.
  gamedata::ItemDataRec& ticket = gamedata::ItemRecords[20];
  ticket.SetItemId(40916);
  ticket.SetDescription("ticket");
  gamedata::ItemIdIndex[40916] = 20;
  Build(40916, 1203);
  EXPECT_EQ(info.Description, "ticket          场次：12日 寅时");
  Build(40916, 1200);
  EXPECT_EQ(info.Description, "ticket          场次：12日 时");
  Build(40916, 65535);
  EXPECT_EQ(info.Description, "ticket          场次：655日 时");
  // Gem sockets: every index of the data word's four-bit fields.
  Record(13001).SetU8(176, 11);
  Build(13001, 0xFFFC);
  EXPECT_EQ(info.ExtraLabel1->Caption, "人: ");
  EXPECT_EQ(info.ExtraLabel2->Caption, "地: ");
  EXPECT_EQ(info.ExtraLabel3->Caption, "天: 攻加100");
  // Attribute prefixes of a group-1 item: 8..15 have no name.
  gamedata::ItemDataRec& bonus = gamedata::ItemRecords[21];
  bonus.SetItemId(11178);
  bonus.SetU8(173, 30);
  gamedata::ItemIdIndex[11178] = 21;
  Build(11178, 0xF3E0, 0);
  EXPECT_EQ(info.ExtraLabel1->Caption, "+1");
  EXPECT_EQ(info.ExtraLabel2->Caption, "-0");
  Build(11178, 0x1200, 0);
  EXPECT_EQ(info.ExtraLabel1->Caption, "臂力:+1");
  EXPECT_EQ(info.ExtraLabel2->Caption, "");
  EXPECT_EQ(info.ExtraLabel3->Caption, "效果已启用");
}

TEST_F(ItemInfoTest, PoisonOnAWeaponShowsOnlyToThoseWhoKnowPoisonOrMedicine) {
  gamedata::ItemDataRec& saber = Record(11001);
  saber.SetU32(456, 12);  // needs basic skill 8 or 9 at level 100
  const uint16_t word = (1 << 12) | (3 << 8) | (5 << 2);
  Build(11001, word, 50);
  EXPECT_EQ(info.PoisonLabel1->Caption, "");
  role->FSecondSkills[9].Level = 100;
  Build(11001, word, 50);
  EXPECT_EQ(info.PoisonLabel1->Caption, "抹了物品毒");
  EXPECT_EQ(info.PoisonLabel2->Caption, "剩余毒 3 次");
  EXPECT_EQ(info.PoisonLabel3->Caption, "毒等级 5");
  EXPECT_EQ(info.PoisonLabel1->Top, 166);
  // A poison number past the names shows no name.
  Build(11001, static_cast<uint16_t>((15 << 12) | (1 << 8)), 50);
  EXPECT_EQ(info.PoisonLabel1->Caption, "抹了");
  EXPECT_EQ(info.PoisonLabel3->Caption, "");
}

TEST_F(ItemInfoTest, UsageConditions) {
  gamedata::ItemDataRec& r = Record(kPlain);
  role->FSkillCount = 2;
  role->FSkills[0] = RoleSkillRec{0, 60, 0, 3616};
  role->FSkills[1] = RoleSkillRec{0, 10, 0, 2001};
  role->FTradeLevel = 5;
  struct Case {
    uint16_t skill, level;
    uint32_t code;
    uint16_t value;
    std::string attrLine, warning;
  } cases[] = {
      {0, 0, 0, 0, "", ""},
      {2001, 10, 0, 0, "", ""},
      {2001, 11, 0, 0, "", "无法使用此道具"},
      {3005, 1, 0, 0, "", "无法使用此道具"},
      // 3607 above level 60 is met by 3616 at 60.
      {3607, 80, 0, 0, "", ""},
      {0, 0, 172, 5, "使用条件 交易之道 5 级", ""},
      {0, 0, 172, 6, "使用条件 交易之道 6 级", "无法使用此道具"},
      {0, 0, 81, 1, "使用条件 基本毒术 1 级", "无法使用此道具"},
      {0, 0, 92, 0, "使用条件 基本医术 0 点", ""},
      // A basic-skill index above 14 asks nothing.
      {0, 0, 151, 9, "", ""},
      {0, 0, 9991, 9, "", ""},
  };
  for (const Case& c : cases) {
    r.SetU16(158, c.skill);
    r.SetU16(160, c.level);
    r.SetU32(166, c.code);
    r.SetU16(170, c.value);
    Build(kPlain);
    EXPECT_EQ(info.AttrReqLabel->Caption, c.attrLine) << c.skill << " " << c.code;
    EXPECT_EQ(info.WarnLabel1->Caption, c.warning) << c.skill << " " << c.code;
    EXPECT_EQ(info.Height, 288);
  }
  // Beast feed shows its own line instead of the warning.
  r.SetU16(158, 3005);
  r.SetEffect(0, 8001, 5);
  Build(kPlain);
  EXPECT_EQ(info.WarnLabel1->Caption, "『日系』圣兽专用");
}

TEST_F(ItemInfoTest, ThePopUpNeverTakesTheHover) {
  Build(kPlain);
  info.SetVisible(true);
  handler.AddForm(&info);
  handler.MouseX = info.Left + 50;
  handler.MouseY = info.Top + 50;
  Frame();
  EXPECT_EQ(handler.Hover, nullptr);
}

}  // namespace iteminfotest

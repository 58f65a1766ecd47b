// The choice of one of the role's pieces of equipment: which pieces each
// opening kind lists, and what the picked row checks and sends; the mouse on
// a row describes its piece.
#include "features/items/equip_choice.h"
#include "features/items/qm_iteminfoform.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/suit_stone_table.h"
#include "list_answers_fixture.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"

namespace equip_choice_test {

using list_answers_test::ListAnswersTest;

class EquipChoiceTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    for (auto [id, name] : {std::pair<uint16_t, const char*>{25086, "护手"}, {26103, "战靴"}}) {
      const auto at = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[at].SetItemId(id);
      gamedata::ItemRecords[at].SetName(name);
      gamedata::ItemIdIndex[id] = at;
    }
    gamedata::ItemRecords[gamedata::ItemIdIndex[11001]].SetU8(173, 9);  // the sword's full quality
    savedSockets = gamedata::SocketRecords;
    savedSocketCount = gamedata::SocketCount;
  }
  void TearDown() override {
    gamedata::SocketRecords = savedSockets;
    gamedata::SocketCount = savedSocketCount;
    ListAnswersTest::TearDown();
  }
  // The bags: a sword of quality 9 and one of 5 (container 1), the gloves
  // with word 17 (container 2), the boots with word 18 (container 4).
  void FillBags() {
    role.Bags = {};
    role.UsedSlots = {};
    role.Bags[0][0] = RoleItemRec{11001, 0x0102, 9, 1, 0, 0};
    role.Bags[0][1] = RoleItemRec{11001, 0x0304, 5, 1, 0, 0};
    role.Bags[1][0] = RoleItemRec{25086, 17, 7, 1, 0, 0};
    role.Bags[3][0] = RoleItemRec{26103, 18, 7, 1, 0, 0};
    role.UsedSlots[0] = 2;
    role.UsedSlots[1] = 1;
    role.UsedSlots[3] = 1;
  }
  // One piece in the window behind row 1, for the kinds whose lists the
  // set-stone query keeps empty.
  TDrel_Form& OnePiece(int32_t kind, const TDrel_RowItem& piece) {
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    f.SetUserValue3(kind);
    f.ClearLines();
    f.AddLine("piece");
    f.SetEquipRow(0, piece);
    return f;
  }

  std::array<gamedata::SocketRec, gamedata::kSocketCapacity + 1> savedSockets{};
  uint16_t savedSocketCount = 0;
};

TEST_F(EquipChoiceTest, EachKindListsItsPieces) {
  struct Case {
    int32_t kind;
    int32_t userCount;
    std::vector<std::string> lines;
    std::vector<int32_t> words;
  };
  const Case cases[] = {
      {37512, 0, {"护手"}, {17}},
      {37513, 0, {"战靴"}, {18}},
      {2, 11001, {"长剑"}, {0x0102}},  // only the whole sword goes into crafting
      // The set-stone query names no group: these lists stay empty.
      {1, 0, {}, {}},
      {37419, 0, {}, {}},
      {37407, 0, {}, {}},
      {37416, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetAnswers();
    FillBags();
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    f.SetUserCount(c.userCount);
    ShowEquipmentChoice(f, c.kind);
    EXPECT_EQ(WindowOpened(), "list:请选择武器装备");
    EXPECT_EQ(f.Lines(), c.lines);
    EXPECT_EQ(f.RowValues2(), c.words);
    EXPECT_EQ(f.UserValue3(), c.kind);
  }
  // A kind outside the table leaves the window as it was.
  ResetAnswers();
  ShowEquipmentChoice(NpcTalkModule::Get().TextWindow(), 3);
  EXPECT_EQ(WindowOpened(), "");
  EXPECT_EQ(NpcTalkView().TextWindow()->UserValue3(), 0);
}

TEST_F(EquipChoiceTest, ThePickedPieceIsCheckedAndSent) {
  struct Case {
    const char* what;
    int32_t kind;
    TDrel_RowItem piece;
    void (*select)(TDrel_Form&, int32_t);
    std::string note;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"repair by the NPC", 1, {11001, 0x0304, 5}, EquipRepairSelect, "", {"9F 39 F9 2A 04 03 05 01"}},
      {"repair by the item", 37419, {11001, 0x0304, 5}, EquipRepairSelect, "", {"9F 39 F9 2A 04 03 05 02"}},
      {"nothing to repair", 37419, {11001, 0x0304, 9}, EquipRepairSelect, "此物品良率完整,无须修复", {}},
      {"upgrade at 17", 37512, {25086, 17, 7}, EquipUpgradeSelect, "", {"31 BF 88 92 FE 61 11 00 07"}},
      {"upgrade at 18", 37512, {25086, 18, 7}, EquipUpgradeSelect, "已达上限", {}},
      // The query allows no hole; a record's stone flag decides the removal.
      {"drill", 37408, {11001, 0x0304, 5}, EquipDrillSelect, "已经到该物品最大上限无法使用", {}},
      {"no stone record", 37415, {11001, 0x0009, 5}, EquipStoneRemoveSelect, "无法敲除，没有相对应的镶嵌石", {}},
      {"a stone in the third slot only", 37415, {11001, 0x0304, 5}, EquipStoneRemoveSelect,
       "无法敲除，没有相对应的镶嵌石", {}},
      {"the third slot's stone", 37417, {11001, 0x0304, 5}, EquipStoneRemoveSelect, "",
       {"31 BB 02 F9 2A 04 03 05 29 92"}},
  };
  // The record of key 0x0304: a stone flag at byte 10 only.
  std::array<uint8_t, gamedata::kSocketRecordSize> record{};
  record[0] = 0x04;
  record[1] = 0x03;
  record[10] = 1;
  gamedata::StoreSocketRecord(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    sent.clear();
    log.Notices.clear();
    c.select(OnePiece(c.kind, c.piece), 1);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
  }
}

TEST_F(EquipChoiceTest, CraftingComposesWithThePickedPiece) {
  FillBags();
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.SetUserCount(11001);
  NpcTalkView::SetRecipeValue(f, 0x0A0B);
  ShowEquipmentChoice(f, 2);
  ASSERT_EQ(f.Lines().size(), 1u);
  Choose(1);
  ASSERT_EQ(SentHex().size(), 1u);
  const std::string hex = SentHex()[0];
  EXPECT_EQ(hex.substr(0, 8), "1B 0B 0A");
  EXPECT_EQ(hex.substr(hex.size() - 14), "F9 2A 02 01 09");  // after the serial: the piece, not 0, 0, 0
}


// Outside the drilling lists, the first frame with the mouse on a row shows
// the description of its piece, centred on (210, 80), not a delayed pop-up
// at the mouse.
TEST_F(EquipChoiceTest, TheMouseOnARowDescribesItsPieceAtOnceAtTheListsPlace) {
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  FillBags();
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  ShowEquipmentChoice(f, 37512);
  ASSERT_EQ(f.Lines(), std::vector<std::string>{"护手"});
  const TRect r = f.DrawnRowRect(0);
  handler.SetMousePos(r.Left + 4, (r.Top + r.Bottom) / 2);
  f.Draw(handler);
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 25086);
  EXPECT_EQ(info.DataWord, 17);
  EXPECT_EQ(info.DataByte, 7);
  EXPECT_EQ(std::make_pair(info.Left, info.Top), std::make_pair(210 - info.Width / 2, 20));
}

}  // namespace equip_choice_test

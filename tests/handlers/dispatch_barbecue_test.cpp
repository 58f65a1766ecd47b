// Code 184's barbecue messages through the dispatcher: the grill list opens
// or refills the window, items come and go on the grill, the own food goes
// on the grill and comes back roasted, and a placed fire or rack uses up
// its item.
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace dispatch_barbecue_test {

class BarbecueMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Role1, &role);
    SkillsView().SetHighLevelSkill(&skill);
    qm_CommandForm = new Tqm_CommandForm();
    SetItem(44051, 34, "烤鱼");
    SetItem(30101, 20, "熟肉");
    SetItem(45028, 35, "营火");
    SetItem(45029, 35, "烤肉架");
    SetItem(44060, 34, std::string(80, 'x'));
  }
  void TearDown() override {
    // The advanced-skill object is the fixture's own: the state lets go of it.
    SkillsView().SetHighLevelSkill(nullptr);
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    DispatchTest::TearDown();
  }
  static void SetItem(uint16_t id, uint8_t kind, const std::string& name) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(kind);
    gamedata::ItemIdIndex[id] = position;
  }
  void Msg184(int sub, const std::string& rest) { stage.Dispatch(0xB8, Bytes({sub}) + rest); }
  static std::string Food(uint16_t id, uint16_t word, uint8_t itemByte) {
    return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte));
  }
  int Count(uint16_t id, uint8_t state) const {
    int n = 0;
    for (const auto& bag : role.Bags)
      for (const RoleItemRec& s : bag) n += s.ItemId == id && (s.State & 0x7F) == state;
    return n;
  }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  TPelk_HighLevelSkill skill;
  test_support::SavedGlobals globals;
};

TEST_F(BarbecueMessages, TheGrillListOpensTheWindowAndItsItemsComeAndGo) {
  SkillsView skillsView;
  // Items added or taken before any window change nothing.
  Msg184(27, PackWord(44051));
  Msg184(28, PackWord(44051));
  EXPECT_EQ(skillsView.Barbecue(), nullptr);
  skillsView.PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  skillsView.ItemNpcManager()->AddItemNpc(9, TDrel_ItemNpc::kCampFire, 300, 300, 2, 0);
  skill.ClickedTargetId = 9;
  Msg184(26, PackWord(44051));
  ASSERT_NE(skillsView.Barbecue(), nullptr);
  EXPECT_EQ(skillsView.Barbecue()->FireId, 9u);
  EXPECT_EQ(menu.ModalRoot, skillsView.Barbecue());
  Msg184(27, PackWord(30101));
  EXPECT_EQ(skillsView.Barbecue()->GrillNames, (std::vector<std::string>{"烤鱼", "熟肉"}));
  Msg184(28, PackWord(44051));
  EXPECT_EQ(skillsView.Barbecue()->GrillIds, std::vector<uint16_t>{30101});
  TDrel_Barbecue* open = skillsView.Barbecue();
  Msg184(26, "");
  EXPECT_EQ(skillsView.Barbecue(), open);
  EXPECT_TRUE(skillsView.Barbecue()->GrillIds.empty());
  // A cut item id is an error of the message.
  EXPECT_THROW(Msg184(27, Bytes({1})), std::exception);
}

TEST_F(BarbecueMessages, FoodPutOnTheGrillLeavesTheBag) {
  ASSERT_TRUE(role.AddItem(44051, 3, 4, 0));
  ASSERT_TRUE(role.AddItem(44051, 3, 4, 20));
  Msg184(29, Food(44051, 3, 4));
  EXPECT_EQ(LastNote(), "烤鱼已经置入烤肉架");
  EXPECT_EQ(Count(44051, 0), 0) << "the free one goes first";
  EXPECT_EQ(Count(44051, 20), 1);
  Msg184(29, Food(44051, 3, 4));
  EXPECT_EQ(Count(44051, 20), 0) << "then the one on the quick-use bar";
  // The longest name (64 bytes) fills the line; an unknown item logs nothing.
  Msg184(29, Food(44060, 0, 0));
  EXPECT_EQ(LastNote(), std::string(64, 'x') + "已经置入烤肉架");
  const size_t lines = notes.Notices.size();
  Msg184(29, Food(12345, 0, 0));
  EXPECT_EQ(notes.Notices.size(), lines);
}

TEST_F(BarbecueMessages, RoastedFoodComesBackWithItsLineOnce) {
  Msg184(30, Food(30101, 1, 2));
  Msg184(30, Food(30101, 1, 2));
  EXPECT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "香喷喷，热腾腾的熟肉，好烫哦！趁热吃吧！");
  EXPECT_EQ(qm_CommandForm->UseItemId, 30101);
  EXPECT_EQ(Count(30101, 0), 2);
}

TEST_F(BarbecueMessages, APlacedFireOrRackUsesUpItsItem) {
  struct Case {
    int kind, result;
    int fires, racks;  // left of one each
    const char* note;   // nullptr: none
  };
  const Case cases[] = {
      {1, 1, 0, 1, nullptr},
      {2, 1, 1, 0, nullptr},
      {1, 0, 1, 1, "造营火数量客满，请稍待..."},
      {2, 3, 1, 1, "放置烤肉架失败"},
      {3, 1, 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.result);
    role.Bags = {};
    role.ItemCounts = {};
    role.ItemTotal = 0;
    ASSERT_TRUE(role.AddItem(45028, 0, 200, 0));
    ASSERT_TRUE(role.AddItem(45029, 0, 200, 20));
    notes.Notices.clear();
    Msg184(31, Bytes({c.kind, c.result}));
    EXPECT_EQ(Count(45028, 0), c.fires);
    EXPECT_EQ(Count(45029, 20), c.racks);
    EXPECT_EQ(LastNote(), c.note ? c.note : "");
  }
}

}  // namespace dispatch_barbecue_test

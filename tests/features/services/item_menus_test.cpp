// The small menus of the advanced skills and of item use: the prospecting
// resources, the restore choice, binding books and loading a gun; and the
// hole panels of the drilling lists. Each: (role, window, pick) -> (bytes,
// log lines, window).
#include "features/items/item_menus.h"
#include "features/npctalk/npctalk_module.h"

#include "features/crafting/mib_compos.h"
#include "features/items/equip_choice.h"
#include "features/items/item_list_answers.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/skills/pelk_highlevelskill.h"
#include "list_answers_fixture.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"

namespace item_menus_test {

using list_answers_test::ListAnswersTest;

class ItemMenusTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    SkillsView().SetHighLevelSkill(&skills);
    ResetAnswers();
  }
  void TearDown() override {
    ItemsView().FreeGunLoadingWindow();
    ListAnswersTest::TearDown();
  }
  // An item record named `name` whose book value (offset 130) is its id.
  void Item(uint16_t id, const std::string& name) {
    const auto at = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[at].SetItemId(id);
    gamedata::ItemRecords[at].SetName(name);
    gamedata::ItemIdIndex[id] = at;
  }
  void Slots(int container, std::initializer_list<RoleItemRec> items) {
    int n = 0;
    for (const RoleItemRec& s : items) role.Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(n++)] = s;
    role.UsedSlots[static_cast<size_t>(container - 1)] = n;
    role.ItemCounts[static_cast<size_t>(container - 1)] = n;
  }
  // n pieces of the item in container 3 after what is there.
  void CarryBag(uint16_t id, int n) {
    int& used = role.UsedSlots[2];
    for (int i = 0; i < n; ++i) role.Bags[2][static_cast<size_t>(used++)] = RoleItemRec{id, 0, 0, 1, 0, 0};
    role.ItemCounts[2] = used;
  }
  void Pending(uint16_t id, uint16_t word, uint8_t itemByte) {
    form->UseItemId = id;
    form->UseItemWord = word;
    form->UseItemByte = itemByte;
  }
  std::vector<std::string> Lines() const {
    return NpcTalkView().TextWindow() ? NpcTalkView().TextWindow()->Lines() : std::vector<std::string>{};
  }

  TPelk_HighLevelSkill skills;
  // The recipe table in use, the crafting module's.
  TMib_ComPos& recipes = CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
};

TEST_F(ItemMenusTest, AProspectingToolListsItsSeriesUpToTheGradeAndSendsThePickedResource) {
  Item(59034, "月烁石一");
  Item(59035, "月烁石二");
  Item(59036, "月烁石三");
  struct Case {
    const char* what;
    uint16_t points;  // the moon stones (kind 6, group 2); 0 no skill
    std::vector<std::string> rows;
    const char* note;
  };
  const Case cases[] = {
      {"no skill", 0, {}, "此进阶技能等级不足 无法探勘"},
      {"grade 1", 1, {"月烁石一"}, ""},
      {"grade 3", 12, {"月烁石一", "月烁石二", "月烁石三"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    role.FAdvancedSkills[0] = AdvancedSkillRec{2, 6, c.points};
    skills.ChooseProspectResource(6, 2);
    EXPECT_EQ(LastNote(), c.note);
    if (c.rows.empty()) {
      EXPECT_EQ(WindowOpened(), "");
      continue;
    }
    ASSERT_EQ(WindowOpened(), "list:请选择欲探勘的资源");
    EXPECT_EQ(Lines(), c.rows);
  }
  // Row 3 of the moon series with the tool of the second block.
  Pending(45257, 0x0102, 9);
  Choose(3);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A0 01 C9 B0 02 01 09 9C E6"}));
  // The fish have one series; a kind without resources opens an empty list.
  EXPECT_EQ(TPelk_HighLevelSkill::ProspectResourceBase(10, 0), 59500);
  EXPECT_EQ(TPelk_HighLevelSkill::ProspectBaseOfTool(45330), 59666);
  ResetAnswers();
  role.FAdvancedSkills[0] = AdvancedSkillRec{1, 7, 50};
  skills.ChooseProspectResource(7, 1);
  ASSERT_EQ(WindowOpened(), "list:请选择欲探勘的资源");
  EXPECT_TRUE(Lines().empty());
  // A pending item that is no prospecting tool: the request without payload.
  Pending(1001, 0, 0);
  NpcTalkView().TextWindow()->AddLine("x");
  Choose(1);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A0 01"}));
}

TEST_F(ItemMenusTest, RestoringListsThePiecesOfTheToolsSeriesThatTheSkillReaches) {
  Item(11601, "月剑");
  Item(20630, "月袍");
  Item(12615, "月刀");
  ComPosRecipe sword, robe, blade;
  sword.ProductId = 11601, sword.NeedSkillLevel = 40;
  robe.ProductId = 20630, robe.NeedSkillLevel = 40;
  blade.ProductId = 12615, blade.NeedSkillLevel = 60;
  ASSERT_EQ(recipes.Add(sword), 1);
  recipes.Add(robe);
  recipes.Add(blade);
  struct Case {
    const char* what;
    uint16_t tool;
    AdvancedSkillRec smith, weave;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"moon smithing and weaving at 50", 45228, {2, 7, 50}, {2, 3, 50}, {"月剑", "月袍"}},
      {"weaving too low", 45283, {2, 7, 50}, {2, 3, 39}, {"月剑"}},
      {"the sun series' tool", 45227, {1, 7, 100}, {1, 3, 100}, {}},
      {"a skill of another series", 45335, {1, 7, 100}, {3, 3, 10}, {}},
      {"another tool", 45230, {2, 7, 100}, {2, 3, 100}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    Slots(1, {{11601, 5, 90, 1, 0, 0}, {11501, 5, 90, 1, 0, 0}, {12615, 6, 80, 1, 0, 0}});
    Slots(2, {{20630, 7, 70, 1, 0, 0}, {20530, 7, 70, 1, 0, 0}});
    role.FAdvancedSkills = {};
    role.FAdvancedSkills[0] = c.smith;
    role.FAdvancedSkills[1] = c.weave;
    skills.ChooseRestoreItem(c.tool, 0x0304, 6);
    EXPECT_EQ(form->UseItemId, c.tool);
    if (c.rows.empty()) {
      EXPECT_EQ(LastNote(), "根据你的等级目前无适合物品可还原");
      EXPECT_EQ(WindowOpened(), "");
      continue;
    }
    ASSERT_EQ(WindowOpened(), "list:请选择要还原的物品");
    EXPECT_EQ(Lines(), c.rows);
  }
  ResetAnswers();
  Slots(1, {{11601, 5, 90, 1, 0, 0}});
  role.FAdvancedSkills = {};
  role.FAdvancedSkills[0] = {2, 7, 40};
  skills.ChooseRestoreItem(45334 + 1, 0, 0);
  ASSERT_EQ(Lines(), (std::vector<std::string>{"月剑"}));
  Choose(1);
  EXPECT_EQ(skills.RestoreChoice, 0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A0 08 51 2D 05 00 5A 01 00"}));
}

TEST_F(ItemMenusTest, BindingABookChecksFragmentsAndSourceBooksBeforeItIsSent) {
  Item(57001, "秘本甲");
  Item(57003, "秘本乙");
  Item(57701, "宝典甲");
  Item(57857, "宝典乙");
  struct Case {
    const char* what;
    int kindRow;    // 1 secret books, 2 treasured books
    int bookRow;
    int fragments;  // pieces of 56001 carried
    int sources;    // pieces of 57001 carried
    const char* note;
    std::vector<std::string> bytes;
  };
  const Case cases[] = {
      {"a secret book", 1, 1, 20, 0, "", {"A3 13 01 A9 DE 00 00"}},
      {"a secret book with 19 fragments", 1, 1, 19, 0, "你身上要有20本以上的残章才能换秘本", {}},
      {"a secret book that is never bound", 1, 3, 20, 0, "", {}},
      {"a row without an item", 1, 2, 20, 0, "", {}},
      {"a treasured book", 2, 1, 15, 5, "", {"A3 13 02 65 E1 00 00"}},
      {"a treasured book with 14 fragments", 2, 1, 14, 5, "你身上要有15本以上的残章加相关秘本5本", {}},
      {"a treasured book with 4 sources", 2, 1, 15, 4, "需要5本以上的[秘本甲],才可以制作!", {}},
      {"a treasured book without a source", 2, 157, 20, 5, "无法合成此宝典", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    Slots(3, {});
    CarryBag(56001, c.fragments);
    CarryBag(57001, c.sources);
    TDrel_Form& window = NpcTalkModule::Get().TextWindow();
    window.SetOnSelect([&window](int32_t row) { BookKindSelect(window, row); });
    Choose(c.kindRow);
    EXPECT_EQ(skills.BookKind, c.kindRow);
    ASSERT_EQ(WindowOpened(), c.kindRow == 1 ? "list:选 择 欲 合 定 的 秘 本" : "list:选 择 欲 合 定 的 宝 典");
    EXPECT_EQ(Lines().size(), c.kindRow == 1 ? 245u : 243u);
    Choose(c.bookRow);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
  // A third row clears the list and opens nothing.
  ResetAnswers();
  skills.BookValues[0] = 57001;
  BookKindSelect(NpcTalkModule::Get().TextWindow(), 3);
  EXPECT_EQ(skills.BookKind, 3);
  EXPECT_EQ(skills.BookValues[0], 0);
  EXPECT_EQ(WindowOpened(), "");
}

TEST_F(ItemMenusTest, ATreasuredBookIsBoundByTheItemInHand) {
  skills.BookValues[0] = 57701;
  skills.BookValues[1] = 57857;
  Pending(58520, 0x0102, 3);
  TreasureBookSelect(NpcTalkModule::Get().TextWindow(), 1);
  TreasureBookSelect(NpcTalkModule::Get().TextWindow(), 2);
  TreasureBookSelect(NpcTalkModule::Get().TextWindow(), 3);  // no value
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 53 65 E1 98 E4 02 01 03"}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"无法合成此宝典"}));
}

TEST_F(ItemMenusTest, TheGunMenuOpensTheLoadingWindowWhenBulletsCanMove) {
  ItemsView().SetGuns({RPelk_GunInfo{"gun", "3", 0x0102, 3, 4, 0, 0, 5}});
  GunBulletsSelect(NpcTalkModule::Get().TextWindow(), 1);
  EXPECT_EQ(LastNote(), "你身上没有子弹可装填, 这把枪也没有子弹可取出");
  EXPECT_EQ(ItemsView().GunLoadingWindow(), nullptr);
  ItemsView().SetGunLoaded(0, 2);  // bullets to take out
  GunBulletsSelect(NpcTalkModule::Get().TextWindow(), 1);
  ASSERT_NE(ItemsView().GunLoadingWindow(), nullptr);
  EXPECT_TRUE(ItemsView().GunLoadingWindow()->Visible);
  EXPECT_EQ(ItemsView().CurrentGun(), 1);
}

// The gun command lists the guns of the bags; a row opens the loading
// window for that gun, with the bullets in it and the room it has left (its
// uses less the bullets loaded over its life), and a bullet clicked there
// goes into the gun by the keys of the bag's item.
TEST_F(ItemMenusTest, TheGunCommandListsTheCarriedGunsAndLoadsThePickedOne) {
  CommandFormTest::Run(1013);
  EXPECT_EQ(LastNote(), "你身上没有可装填的枪枝");
  EXPECT_EQ(WindowOpened(), "");
  Item(14902, "火铳");
  Item(14905, "鸟枪");
  gamedata::ItemRecords[gamedata::ItemIdIndex[14902]].SetU8(173, 20);
  gamedata::ItemRecords[gamedata::ItemIdIndex[14905]].SetU8(173, 6);
  // 2 bullets in the first gun, 5 loaded over its life; the second has
  // taken its 6 and holds none.
  Slots(1, {RoleItemRec{14909, 0, 0, 1, 0, 0}, RoleItemRec{14902, 0x1408, 3, 1, 0, 0}});
  Slots(2, {RoleItemRec{14905, 0x1800, 9, 1, 0, 0}});
  CarryBag(TPelk_GunBulletLoaded::kBullet, 2);
  CommandFormTest::Run(1013);
  EXPECT_EQ(WindowOpened(), "list:请选择欲装填枪枝");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"火铳  已装填:2发", "鸟枪  已装填:0发"}));
  Choose(1);
  TPelk_GunBulletLoaded* window = ItemsView().GunLoadingWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible);
  const RPelk_GunInfo* gun = TPelk_GunBulletLoaded::Gun();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->Name, "火铳");
  EXPECT_EQ(gun->Range, "5");
  EXPECT_EQ(gun->Loaded, 2);
  EXPECT_EQ(gun->Free, 15);
  EXPECT_EQ(window->MagazineSize, 17);
  qm_NowTime += 1000;
  window->BagCellClick(TPelk_GunBulletLoaded::kBullet, 0, 0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A3 07 36 3A 08 14 03"}));
  ItemsView().FreeGunLoadingWindow();
  // The spent gun has no room left: its bullets can only come out.
  sent.clear();
  CommandFormTest::Run(1013);
  Choose(2);
  window = ItemsView().GunLoadingWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TPelk_GunBulletLoaded::Gun()->Free, 0);
  qm_NowTime += 1000;
  window->BagCellClick(TPelk_GunBulletLoaded::kBullet, 0, 0);
  EXPECT_EQ(LastNote(), "你的枪枝已无法再装填子弹了");
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemMenusTest, TheHolePanelShowsTheHolesAndTheMostOrThatTheyAreFull) {
  gamedata::ItemRecords[gamedata::ItemIdIndex[11001]].SetU32(456, 3);
  TDrel_Form& window = NpcTalkModule::Get().TextWindow();
  window.SetBounds(280, 140, 295, 326);
  window.SetUserValue(44);
  struct Case {
    const char* what;
    uint16_t id;
    uint16_t word;  // holes in bits 2 and 3
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> texts;
  };
  const Case cases[] = {
      {"two of three", 11001, 0x0008, {{"目前该装备打洞数: 2", {592, 170}}, {"该装备洞数上限: 3", {592, 200}}}},
      {"three of three", 11001, 0x000C, {{"已经到该物品最大上限无法使用", {595, 170}}}},
      {"a grouped piece takes its group's most", 34481, 0x0000,
       {{"目前该装备打洞数: 0", {592, 170}}, {"该装备洞数上限: 1", {592, 200}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.calls.clear();
    window.AddLine("长剑");
    window.SetItemRow(0, TDrel_RowItem{c.id, c.word, 9});
    ItemHoleInfoHover(window, 0);
    const auto pictures = canvas.Of("pic");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].index, 44);
    EXPECT_EQ(pictures[0].x, 578);
    EXPECT_EQ(pictures[0].y, 140);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), c.texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.texts[i].first);
      EXPECT_EQ(texts[i].x, c.texts[i].second.first);
      EXPECT_EQ(texts[i].y, c.texts[i].second.second);
      EXPECT_EQ(texts[i].textColor, 0x001F);
    }
    window.ClearLines();
  }
  // The equipment drilling list knows no maximum: its panel says full.
  canvas.calls.clear();
  window.AddLine("长剑");
  window.SetEquipRow(0, TDrel_RowItem{11001, 0, 9});
  EquipHoleInfoHover(window, 0);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "已经到该物品最大上限无法使用");
}

}  // namespace item_menus_test

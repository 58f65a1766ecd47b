// The pet's errand window and skill windows: prices rounded halves to even,
// the item clicks' refusals and sums, the errand requests of each mode, and
// a pet away from the map (no skills, no flags).
#include "features/org/org_fixture.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/zor_petlifeskillform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/pets_view.h"
#include "ui/pelk_searchfripop.h"
#include "world/rf_pet.h"

namespace petlifeskill_test {

using test_support::Hex;

// Shared ground for the errand and skill window tests: four item records, one pet with room for a
// load of 10, and that pet walking beside the player. A test fills the bag and the pet's money
// first, then calls Open, so that the window starts from that state. The walking pet and the
// role's pet record each hold their own LifeSkillExp, and the tests rely on them differing.
class PetErrandTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // id, class byte, price, weight: two shop items, an item any pet may
    // sell and one it may not.
    struct Item {
      uint16_t id;
      uint8_t itemClass;
      uint32_t price;
      uint8_t weight;
    };
    // Records are filled from index 1, since position is raised before use; 0 is what the cleared
    // index holds for an id without a record. Item 11001 therefore sits in record 1.
    uint16_t position = 0;
    for (const Item& it : {Item{11001, 1, 10, 2}, Item{11002, 2, 25, 3}, Item{1001, 1, 10, 2}, Item{1002, 4, 50, 1}}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(it.id);
      r.SetName("item" + std::to_string(it.id));
      r.SetU8(176, it.itemClass);
      r.SetU32(179, it.price);
      r.SetWeight(it.weight);
      gamedata::ItemIdIndex[it.id] = position;
    }
    gamedata::ItemCount = position;
    RolePetRec& p = role.FPets[0];
    p.Kind = 52003;
    p.State = 1;
    p.Name = "Qbo";
    p.Strength = 30, p.Stamina = 30;  // carries 10
    role.FPetIndex = 1;
    // The pet has to exist before the next line, because pet() dereferences it unchecked.
    // Experience above 0 in all six skills lets a test open any errand.
    men.OwnMan->SetPet(52003, "Qbo");
    pet().LifeSkillExp = {5, 5, 5, 5, 5, 5};
  }
  // The item tables are global, so they are emptied here; otherwise these records would still be
  // there for the next test.
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  Trf_Pet& pet() { return *men.OwnMan->Pet; }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  // The window opened on the errand of a life skill.
  Tzor_PetLifeSkillForm& Open(int skill) {
    // The window picks its mode from the one flag set here, so the flags must be written before
    // ShowForm. Skill and mode numbers differ for the first two: skill 1 (buying) opens mode 0 and
    // skill 0 (selling) opens mode 1, while 2, 4 and 5 keep their number.
    pet().TripSkill = {};
    pet().TripSkill[static_cast<size_t>(skill)] = 1;
    Tzor_PetLifeSkillForm& form = PetsView().EnsurePetLifeSkillForm();
    form.ShowForm(bag);
    return form;
  }

  Tqm_PetBag bag;
};

TEST_F(PetErrandTest, PricesRoundHalvesToTheEvenNumber) {
  struct Case {
    int32_t price;
    int64_t buy, sell;
  };
  // Buying costs 1.1 times the price and selling brings 0.7 times. Price 25 gives 27.5 and 17.5,
  // which go up to 28 and 18; price 15 gives 16.5 and 10.5, which go down to 16 and 10. The last
  // case costs 2,200,000,000, more than a signed 32-bit number holds, hence the 64-bit results.
  for (const Case& c : {Case{10, 11, 7}, Case{25, 28, 18}, Case{15, 16, 10}, Case{5, 6, 4}, Case{0, 0, 0},
                        Case{2000000000, 2200000000LL, 1400000000}}) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(Tzor_PetLifeSkillForm::BuyCost(c.price), c.buy);
    EXPECT_EQ(Tzor_PetLifeSkillForm::SellValue(c.price), c.sell);
  }
}

TEST_F(PetErrandTest, BuyingSpendsThePetsMoneyAndLoadUpToTheirLimits) {
  settings.Options.fill(1);
  role.FPets[0].Money = 39;  // 11 + 28 exactly
  Tzor_PetLifeSkillForm& form = Open(1);
  ASSERT_EQ(form.Mode, 0);
  ASSERT_EQ(form.ShopList[1].ItemId, 11002);
  form.ItemClick(0, 0, 0);
  form.ItemClick(0, 1, 0);
  EXPECT_EQ(form.Money, 0);
  EXPECT_EQ(form.Total, 39);
  EXPECT_EQ(form.PetLoad, 5);
  // The load would still fit (5 + 2 = 7 of 10), so only the missing money can refuse this click.
  form.ItemClick(0, 0, 0);
  EXPECT_EQ(Notes().back(), "宠物身上无足够的金额");
  // Giving one back; then the load limit (10) refuses a second heavy item.
  form.ItemClick(1, 0, 0);
  EXPECT_EQ(form.Money, 11);
  EXPECT_EQ(form.PetLoad, 3);
  // Money is raised well above the 28 needed, so that the load alone decides: 8 + 3 = 11 is over
  // 10.
  form.Money = 100;
  form.PetLoad = 8;
  form.ItemClick(0, 1, 0);
  EXPECT_EQ(Notes().back(), "欲购买物已超过宠物负重");
  form.PetLoad = 3;
  form.Confirm();
  // The chosen item 11002 (row 0, column 1).
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 1E 02 FA 2A 00 00 00"});
  EXPECT_EQ(Notes().back(), "Q宝帮忙购买物品中....");
  // Confirming hides the window but leaves the errand's flag set, whereas CloseForm without an
  // errand sent clears all six.
  EXPECT_EQ(pet().TripSkill[1], 1);
  EXPECT_FALSE(form.Visible);
}

// While the errand window is open the walking pet's backpack flag raises
// the load limit (10 here) by 20.
TEST_F(PetErrandTest, TheBackpackFlagRaisesTheErrandsLoadLimit) {
  settings.Options.fill(1);
  role.FPets[0].Money = 5000;
  for (const uint8_t flag : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(flag));
    pet().Backpack = flag;
    Tzor_PetLifeSkillForm& form = Open(1);
    form.PetLoad = 8;
    log->Notices.clear();
    // 8 + 3 = 11 is over the plain limit of 10 but under 30 with the backpack, so the number of
    // items chosen equals the flag.
    form.ItemClick(0, 1, 0);  // item 11002, weight 3
    EXPECT_EQ(form.ChosenCount, flag);
    EXPECT_EQ(Notes(), flag ? std::vector<std::string>{} : std::vector<std::string>{"欲购买物已超过宠物负重"});
    form.CloseForm();
  }
}

TEST_F(PetErrandTest, TheHundredAndFirstItemIsRefused) {
  settings.Options.fill(1);
  // Without weight the load can never refuse, and 101 items at 11 each cost 1,111 of the 5,000,
  // which leaves the count as the only limit.
  gamedata::ItemRecords[1].SetWeight(0);
  role.FPets[0].Money = 5000;
  Tzor_PetLifeSkillForm& form = Open(1);
  for (int i = 0; i < 101; ++i) form.ItemClick(0, 0, 0);
  EXPECT_EQ(form.ChosenCount, 100);
  EXPECT_EQ(Notes().back(), "已超过物品上限");
}

TEST_F(PetErrandTest, SellingMovesThePetsItemsAndStaysUnderTheMoneyLimit) {
  // The first index of View is the column in the window and the second is the row, so
  // Entries[1][0] is reached by ItemClick(0, 1, 0) and Entries[0][1] by ItemClick(0, 0, 1).
  bag.View.Entries[0][0] = PetBagEntry{1001, 4, 1};
  bag.View.Entries[1][0] = PetBagEntry{1002, 0, 0};
  bag.View.Entries[0][1] = PetBagEntry{1001, 5, 2};
  role.FPets[0].Money = 999993;
  Tzor_PetLifeSkillForm& form = Open(0);
  ASSERT_EQ(form.Mode, 1);
  EXPECT_EQ(form.PetCount, 3);
  form.ItemClick(0, 1, 0);
  EXPECT_EQ(Notes().back(), "此物品不能贩卖");
  form.ItemClick(0, 0, 0);  // 999,993 + 7 is the limit
  EXPECT_EQ(form.Total, 7);
  EXPECT_EQ(form.PetCount, 2);
  // This item is worth 7 as well; with the 7 already chosen the pet would hold 1,000,007, so the
  // click is refused and the total stays.
  form.ItemClick(0, 0, 1);
  EXPECT_EQ(Notes().back(), "宠物金额上限已满,请先提领出宠物身上金额");
  EXPECT_EQ(form.Total, 7);
  // Taken back and chosen again: the item returns to the first free place.
  form.ItemClick(1, 0, 0);
  EXPECT_EQ(form.Total, 0);
  EXPECT_EQ(form.PetList[0].ItemId, 1001);
  form.ItemClick(0, 0, 0);
  form.Confirm();
  // After errand byte 01 come the id (E9 03 is 1001), the word 4 in two bytes and the byte 1, so
  // the variant chosen is named exactly.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 1E 01 E9 03 04 00 01"});
}

TEST_F(PetErrandTest, DeliveringAndFindingNameAnOnlinePlayer) {
  bag.View.Entries[2][0] = PetBagEntry{1001, 4, 1};
  struct Case {
    const char* name;
    int skill;
    bool chooseItem;
    std::string target;
    std::vector<std::string> sent;
    const char* note;
  };
  // Finding sends only the player, F5 01 00 00 being 501 with the low byte first; delivering adds
  // the item after it. An unknown name or a missing item sends nothing.
  const Case cases[] = {
      {"find a player", 5, false, "Pal", {"97 1E 06 F5 01 00 00"}, "Q宝帮忙寻人中...."},
      {"find nobody", 5, false, "Nobody", {}, "名称输入错误，或此人不在线上，请重新输入！"},
      {"deliver nothing", 4, false, "Pal", {}, "你没点选物品"},
      {"deliver an item", 4, true, "Pal", {"97 1E 05 F5 01 00 00 E9 03 04 00 01"}, "Q宝帮忙送东西中...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Tzor_PetLifeSkillForm& form = Open(c.skill);
    EXPECT_TRUE(form.FriendButtonShown);
    if (c.chooseItem) form.ItemClick(0, 2, 0);
    form.Editor->SetText(c.target);
    form.Confirm();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes().back(), c.note);
  }
}

TEST_F(PetErrandTest, SwitchingTheErrandEmptiesTheChoiceAndClosingClearsTheFlags) {
  settings.Options.fill(1);
  role.FPets[0].Money = 100;
  Tzor_PetLifeSkillForm& form = Open(1);
  form.ItemClick(0, 0, 0);
  EXPECT_EQ(form.ChosenCount, 1);
  form.NextMode();
  EXPECT_EQ(form.Mode, 1);
  EXPECT_EQ(form.ChosenCount, 0);
  EXPECT_EQ(form.Total, 0);
  // The modes form a ring: two steps back from 1 pass 0 and arrive at 5.
  form.PrevMode();
  form.PrevMode();
  EXPECT_EQ(form.Mode, 5);
  form.CloseForm();
  EXPECT_EQ(pet().TripSkill, (std::array<uint8_t, 6>{}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(PetErrandTest, DraggedCellsActOnTheirScrolledRows) {
  bag.View.Entries[1][7] = PetBagEntry{1001, 4, 1};
  bag.View.Entries[0][0] = PetBagEntry{1001, 5, 2};
  Tzor_PetLifeSkillForm& form = Open(2);  // depositing: the pet's items on the left
  ASSERT_EQ(form.Mode, 2);
  EXPECT_EQ(form.HighLeftRow, 28);
  // Painting comes first in each drag because it decides from the cell's present item whether the
  // cell can be dragged.
  const auto drag = [](Trf_PetItemImage& cell) {
    cell.Paint();
    cell.MouseDown({}, 0, 0);
    cell.MouseUp({}, 0, 0);
  };
  // With the bar at 5, grid row 2 shows list row 5 + 2 = 7. Column 1 is the first index of View,
  // so the cell shows Entries[1][7].
  form.LeftBar->SetPosition(5);
  form.LeftBar->OnChange();
  // Row 2, column 1 of the left grid is list row 7.
  Trf_PetItemImage& left = *form.LeftCells[2 * 3 + 1];
  EXPECT_EQ(left.ShownEntry().Word, 4);
  drag(left);
  EXPECT_EQ(form.ChosenCount, 1);
  EXPECT_EQ(form.Chosen[0].Word, 4);
  EXPECT_EQ(left.ShownEntry().ItemId, 0);
  drag(left);  // now empty: cannot be dragged
  EXPECT_EQ(form.ChosenCount, 1);
  // The chosen item, dragged back, takes the pet list's first free place.
  drag(*form.RightCells[0]);
  EXPECT_EQ(form.ChosenCount, 0);
  // The item does not return to row 7, index 7 x 3 + 1 = 22. Index 0 is still taken by the other
  // item, so index 1 is the first free one.
  EXPECT_EQ(form.PetList[1].Word, 4);
  // Finding a person has no lists: its cells show nothing.
  form.NextMode();
  form.NextMode();
  form.NextMode();
  ASSERT_EQ(form.Mode, 5);
  EXPECT_EQ(form.LeftCells[1]->ShownEntry().ItemId, 0);
  EXPECT_EQ(form.HighLeftRow, 1);
}

TEST_F(PetErrandTest, TheFriendListFillsTheNameEditor) {
  settings.FriendNames = {"Far", "Pal"};
  Tzor_PetLifeSkillForm& form = Open(5);
  EXPECT_TRUE(form.Editor->Visible);
  EXPECT_TRUE(form.FriendListButton->Visible);
  form.FriendButton();
  ASSERT_NE(form.FriendPop, nullptr);
  EXPECT_EQ(handler.Popup2, form.FriendPop);
  EXPECT_EQ(form.FriendPop->Left, 405);
  // Picks count from 0, so 1 is the second name, "Pal".
  form.FriendPop->OnPick(1);
  EXPECT_EQ(form.Editor->Text, "Pal");
  form.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 1E 06 F5 01 00 00"});
  EXPECT_EQ(form.FriendPop, nullptr);
  Tick();
  // Buying has neither the editor nor the friend button.
  Tzor_PetLifeSkillForm& again = Open(4);
  EXPECT_EQ(again.Mode, 4);
  again.Editor->SetText("Pal");
  // Changing the mode also drops the typed name, so it cannot carry over from delivering to
  // finding.
  again.NextMode();
  EXPECT_TRUE(again.Editor->Text.empty());
  again.NextMode();
  EXPECT_EQ(again.Mode, 0);
  EXPECT_FALSE(again.Editor->Visible);
  EXPECT_FALSE(again.FriendListButton->Visible);
  EXPECT_FALSE(again.FriendListButton->Enabled);
}

TEST_F(PetErrandTest, APetAwayHasNoSkills) {
  settings.Options.fill(1);
  role.FPets[0].Money = 100;
  men.OwnMan->FreePet();
  // The window is fetched directly here, since Open would write its flags through the pet that has
  // just been freed.
  Tzor_PetLifeSkillForm& form = PetsView().EnsurePetLifeSkillForm();
  form.ShowForm(bag);
  EXPECT_EQ(form.HasSkill, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(form.ShopList[0].ItemId, 0);
  form.ItemClick(0, 0, 0);
  form.Confirm();
  EXPECT_TRUE(sent.empty());
}

TEST_F(PetErrandTest, TheSkillWindowSendsThePetOnlyOnASkillItHas) {
  // The two records disagree on purpose. The levels shown come from the role's record, but a click
  // is judged by the walking pet's: skill 1 has 14 in the first and 0 in the second, and is
  // refused.
  pet().LifeSkillExp = {0, 0, 0, 0, 0, 9};
  role.FPets[0].LifeSkillExp = {0, 14, 15, 1050, 6, 9};
  TPelk_PetSkillForm& skills = PetsView().EnsurePetSkillForm();
  skills.ShowForm();
  EXPECT_EQ(skills.LifeSkillLevel, (std::array<uint8_t, 6>{0, 9, 10, 100, 5, 7}));
  // Rows are 21 high and start 120 below the window's top, so this point lies 3 into row 1.
  skills.RowClick(skills.RowAt(skills.Left + 20, skills.Top + 120 + 21 * 1 + 3));
  EXPECT_EQ(Notes().back(), "Qbo没有购买物品的生活技能");
  EXPECT_EQ(PetsView().PetSkillForm(), &skills);
  // Skill 5 (finding people): the skill window goes, the errand window opens.
  PetsView().SetPetBag(bag);
  skills.RowClick(5);
  EXPECT_EQ(PetsView().PetSkillForm(), nullptr);
  ASSERT_NE(PetsView().PetLifeSkillForm(), nullptr);
  EXPECT_EQ(PetsView().PetLifeSkillForm()->Mode, 5);
  EXPECT_TRUE(PetsView().PetLifeSkillForm()->FriendButtonShown);
  Tick();
}

TEST_F(PetErrandTest, TheChoiceWindowRefusesASkillThePetHas) {
  // Here the role's record decides: the walking pet has experience in all six skills, yet skill 4
  // can still be chosen below because it is 0 in this record.
  role.FPets[0].LifeSkillExp = {0, 3, 0, 0, 0, 0};
  TPelk_SelSkillForm& choice = PetsView().EnsureSelSkillForm();
  choice.ShowForm();
  choice.Choose(1);
  EXPECT_EQ(Notes().back(), "你的Q宝已开发过此生活技能");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PetsView().SelSkillForm(), &choice);
  // Rows of 23 starting at 45 put this point in row 4, and the request carries the skill plus one,
  // 05. Only the accepted choice closes the window.
  choice.Choose(choice.SkillAt(choice.Left + 30, choice.Top + 45 + 23 * 4 + 2));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 1B 05"});
  EXPECT_EQ(PetsView().SelSkillForm(), nullptr);
  Tick();
}

}  // namespace petlifeskill_test

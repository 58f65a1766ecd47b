// The pet bag window: moves change the role's bag at once, OK sends what is
// left after pairing the moves that cancel out, cancel undoes them; the money
// window's caps hold for any trade level.
#include "features/org/org_fixture.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/zor_petbankform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_scroll.h"
#include "support/hex.h"
#include "support/views/pets_view.h"
#include "world/rf_pet.h"

namespace petbankform_test {

using test_support::Hex;

class PetBankTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    uint16_t position = 0;
    for (uint16_t id : {1001, 1002}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetKind(2);
      r.SetName("item" + std::to_string(id));
      r.SetWeight(2);
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
    RolePetRec& p = role.FPets[0];
    p.Kind = 52003;
    p.State = 1;
    p.Strength = 60, p.Stamina = 60;
    role.FPetIndex = 1;
    role.FArmStrength = 20;
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  // The role's slot of the item in container 1.
  int SlotOf(uint16_t id, uint16_t word) const {
    for (int i = 0; i < Tqm_Role::kContainerSlots; ++i)
      if (role.Slot(1, i).ItemId == id && role.Slot(1, i).Word == word) return i;
    return -1;
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }

  Tqm_PetBag petBag;
  Tzor_PetBankForm form;
};

TEST_F(PetBankTest, MovesThatCancelOutPairOnIdWordAndByte) {
  struct Case {
    const char* name;
    uint16_t petWord;  // the word of the item 1001 already on the pet
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      // The item goes to the pet and the same item comes back: nothing to tell.
      {"back and forth", 1, {}},
      // The pet's own item of another word comes back: both moves are real.
      {"another word", 2, {"97 1D E9 03 02 00 00", "97 1C E9 03 01 00 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.AddItem(1001, 1, 0, 0);
    petBag.Clear();
    if (c.petWord != 1) petBag.Bag.Entries[0][0] = PetBagEntry{1001, c.petWord, 0};
    form.ShowForm(petBag);
    form.PutItem(1, SlotOf(1001, 1));
    EXPECT_EQ(role.CountItem(1001), 0);
    // Place 0 holds the pet's own item, else the one just given.
    form.TakeItem(0, 0);
    form.Confirm();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_FALSE(form.Visible);
  }
}

// OK tells the walking pet that its backpack went on or came off, so that
// its load limit follows at once.
TEST_F(PetBankTest, GivingOrTakingTheBackpackSetsTheWalkingPetsFlag) {
  gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
  r.SetItemId(Tzor_PetBankForm::kPetBackpack);
  r.SetKind(20);
  r.SetName("backpack");
  gamedata::ItemIdIndex[Tzor_PetBankForm::kPetBackpack] = gamedata::ItemCount;
  ASSERT_NE(men.OwnMan, nullptr);
  men.OwnMan->SetPet(52003, "pet");
  Trf_Pet& pet = *men.OwnMan->Pet;
  role.AddItem(Tzor_PetBankForm::kPetBackpack, 0, 0, 0);
  ASSERT_EQ(role.CountItem(Tzor_PetBankForm::kPetBackpack), 1);
  int slot = -1;
  for (int i = 0; i < Tqm_Role::kContainerSlots && slot < 0; ++i)
    if (role.Slot(3, i).ItemId == Tzor_PetBankForm::kPetBackpack) slot = i;
  ASSERT_GE(slot, 0);
  form.ShowForm(petBag);
  form.PutItem(3, slot);
  form.Confirm();
  EXPECT_EQ(pet.Backpack, 1);
  petBag.Clear();
  petBag.Bag.Entries[0][0] = PetBagEntry{Tzor_PetBankForm::kPetBackpack, 0, 0};
  form.ShowForm(petBag);
  form.TakeItem(0, 0);
  form.Confirm();
  EXPECT_EQ(pet.Backpack, 0);
  EXPECT_EQ(SentHex().size(), 2u);
}

TEST_F(PetBankTest, UndoLeavesTheBagAsItWas) {
  role.AddItem(1001, 1, 0, 0);
  role.AddItem(1002, 5, 3, 0);
  petBag.Bag.Entries[0][0] = PetBagEntry{1001, 2, 0};
  form.ShowForm(petBag);
  EXPECT_EQ(form.ItemCount, 1);
  EXPECT_EQ(form.PetLoad, 2);
  form.PutItem(1, SlotOf(1001, 1));  // goes to place 1 (row 0, column 1)
  form.PutItem(1, SlotOf(1002, 5));
  form.TakeItem(0, 0);               // the pet's 1001 of word 2
  EXPECT_EQ(role.CountItemVariant(1001, 2, 0), 1);
  EXPECT_EQ(form.Items[25].ItemId, 1001);
  form.UndoMoves();
  form.CloseForm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role.CountItemVariant(1001, 1, 0), 1);
  EXPECT_EQ(role.CountItemVariant(1002, 5, 3), 1);
  EXPECT_EQ(role.CountItemVariant(1001, 2, 0), 0);
}

TEST_F(PetBankTest, EmptyPlacesAreIgnored) {
  form.ShowForm(petBag);
  form.PutItem(1, 0);
  form.TakeItem(2, 7);
  EXPECT_TRUE(form.PutList.empty());
  EXPECT_TRUE(form.TakeList.empty());
  EXPECT_TRUE(Notes().empty());
  form.Confirm();
  EXPECT_TRUE(sent.empty());
}

TEST_F(PetBankTest, ThePetsReadinessComesFirst) {
  role.AddItem(1001, 1, 0, 0);
  form.ShowForm(petBag);
  role.FPets[0].Fatigue = 201;
  form.PutItem(1, SlotOf(1001, 1));
  role.FPets[0].Fatigue = 0;
  role.FPets[0].Strength = role.FPets[0].Stamina = 0;
  form.PutItem(1, SlotOf(1001, 1));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"宠物太累了无法帮你背负物品！", "宠物无足够负重！"}));
  EXPECT_EQ(role.CountItem(1001), 1);
}

// In the bag window the backpack among the pet's places raises the load
// limit by 20; the walking pet's flag alone does not (the errand window reads it).
TEST_F(PetBankTest, TheBackpackInThePlacesRaisesTheLoadLimit) {
  ASSERT_NE(men.OwnMan, nullptr);
  men.OwnMan->SetPet(52003, "pet");
  role.FPets[0].Strength = role.FPets[0].Stamina = 0;
  role.AddItem(1001, 1, 0, 0);
  struct Case {
    const char* what;
    uint8_t flag;
    bool inPlaces;
    bool taken;
  };
  const Case cases[] = {
      {"neither", 0, false, false},
      {"the flag only", 1, false, false},
      {"in the places", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    men.OwnMan->Pet->Backpack = c.flag;
    petBag.Clear();
    if (c.inPlaces) petBag.Bag.Entries[0][0] = PetBagEntry{Tzor_PetBankForm::kPetBackpack, 0, 0};
    form.ShowForm(petBag);
    form.PutItem(1, SlotOf(1001, 1));
    EXPECT_EQ(role.CountItem(1001), c.taken ? 0 : 1);
    EXPECT_EQ(Notes(), c.taken ? std::vector<std::string>{} : std::vector<std::string>{"宠物无足够负重！"});
    form.UndoMoves();
    form.CloseForm();
    log->Notices.clear();
  }
}

TEST_F(PetBankTest, ThePetRefusesItemsItNeverTakes) {
  struct Case {
    const char* name;
    uint16_t id;
    uint8_t itemClass;
    const char* note;
  };
  const Case cases[] = {
      {"class 10", 1002, 10, "此物品不可储存"},
      {"not storable", 1002, 4, "此物品不可存放"},
      {"other class", 1002, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gamedata::ItemRecords[gamedata::ItemIdIndex[c.id]].SetU8(176, c.itemClass);
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    log->Notices.clear();
    role.AddItem(c.id, 1, 0, 0);
    form.ShowForm(petBag);
    form.PutItem(1, 0);
    EXPECT_EQ(Notes().empty() ? std::string() : Notes().back(), c.note);
    EXPECT_EQ(role.CountItem(c.id), c.note[0] ? 1 : 0);
  }
}

TEST(PetMoney, ThePlayersCapFitsEveryTradeLevel) {
  struct Case {
    uint8_t figure;
    uint16_t level;
    int64_t cap;
  };
  for (const Case& c : {Case{1, 500, 6000000}, Case{11, 9, 6000000}, Case{11, 10, 100000000},
                        Case{145, 220, 2200000000LL}, Case{138, 65535, 655300000000LL}, Case{146, 500, 6000000}}) {
    SCOPED_TRACE(testing::Message() << int{c.figure} << " " << c.level);
    EXPECT_EQ(PlayerMoneyCap(c.figure, c.level), c.cap);
  }
}

TEST_F(PetBankTest, MoneyMovesUpToTheCapsWithoutWrapping) {
  struct Case {
    const char* text;
    bool withdraw;
    uint32_t player, pet;
    int64_t cap;
    const char* note;
    const char* sent;  // empty: nothing sent
    bool closes;
  };
  const Case cases[] = {
      {"", false, 10, 0, 6000000, "请输入正确数字", "", false},
      {"12a", false, 10, 0, 6000000, "", "", false},
      {"0", false, 10, 0, 6000000, "", "", true},
      {"1000000", false, 2000000, 0, 6000000, "", "97 1F 40 42 0F 00", true},
      {"1", false, 2000000, 1000000, 6000000, "宠物金额上限已满", "", false},
      {"5", false, 4, 0, 6000000, "玩家身上无足够金额！", "", false},
      {"6", true, 5999994, 6, 6000000, "", "97 20 06 00 00 00", true},
      {"1", true, 4294967295u, 6, 6000000, "玩家金额上限已满", "", false},
      {"9999999", true, 4294967000u, 9999999, 655300000000LL, "", "97 20 7F 96 98 00", true},
      {"7", true, 0, 6, 6000000, "宠物身上无那么多金额！", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sent.clear();
    const PetMoneyOutcome out = ConfirmPetMoney(c.text, c.withdraw, c.player, c.pet, c.cap);
    EXPECT_EQ(out.Note, c.note);
    EXPECT_EQ(out.Closes, c.closes);
    EXPECT_EQ(sent.empty() ? std::string() : Hex(sent.back()), c.sent);
  }
}

// A drag of a cell, as the mouse does it: the cell paints (an item makes it
// draggable), is pressed and let go.
void DragCell(Trf_PetItemImage& cell) {
  cell.Paint();
  cell.MouseDown({}, 0, 0);
  cell.MouseUp({}, 0, 0);
}

TEST_F(PetBankTest, ACellsDragMovesTheItemOfItsScrolledPlace) {
  for (uint16_t word = 1; word <= 7; ++word) role.AddItem(1001, word, 0, 0);
  petBag.Bag.Entries[2][3] = PetBagEntry{1002, 9, 4};
  form.ShowForm(petBag);
  form.UpdateRoleScroll();
  EXPECT_EQ(form.HighRow[0], 1);
  // The role's side scrolled one row down: the second cell of the first
  // row shows slot 6 (word 7).
  form.RoleBar->SetPosition(1);
  form.RoleBar->OnChange();
  DragCell(*form.RoleCells[1]);
  ASSERT_EQ(form.PutList.size(), 1u);
  EXPECT_EQ(form.PutList[0].Word, 7);
  EXPECT_EQ(role.CountItemVariant(1001, 7, 0), 0);
  // The pet's side scrolled two rows down: column 2, row 1 is place 2 x 25 + 3.
  form.PetBar->SetPosition(2);
  form.PetBar->OnChange();
  DragCell(*form.PetCells[1 * 4 + 2]);
  ASSERT_EQ(form.TakeList.size(), 1u);
  EXPECT_EQ(form.TakeList[0].ItemId, 1002);
  EXPECT_EQ(role.CountItemVariant(1002, 9, 4), 1);
  // The emptied place cannot be dragged and moves nothing.
  Trf_PetItemImage& empty = *form.PetCells[1 * 4 + 2];
  DragCell(empty);
  EXPECT_EQ(empty.Dragging, 0);
  EXPECT_EQ(form.TakeList.size(), 1u);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(PetBankTest, TheBagButtonOpensTheWindowAndTheMoneyWindowMovesMoney) {
  men.OwnMan->SetPet(52003, "Qbo");
  role.FPets[0].Money = 400;
  role.FMoney = 1000;
  Trf_PetForm& pet = PetsView().EnsurePetForm();
  pet.ShowForm();
  pet.BankClick();
  ASSERT_NE(PetsView().PetBankForm(), nullptr);
  Tzor_PetBankForm* bank = PetsView().PetBankForm();
  EXPECT_TRUE(bank->Visible);
  EXPECT_EQ(bank->Withdraw, 0);
  pet.BankClick();  // one window at a time
  EXPECT_EQ(PetsView().PetBankForm(), bank);
  EXPECT_EQ(PetsView().PetForm(), nullptr);  // handed over
  Tick();

  bank->MouseDown({}, 420, 80);  // the money icon
  ASSERT_NE(PetsView().PetMoneyForm(), nullptr);
  Tzor_InputEditForm& money = *PetsView().PetMoneyForm();
  // Its border of 8 moves the controls in: the editor at (18, 45) from there.
  EXPECT_EQ(money.Editor->ScreenRect().Left, 300 + 8 + 18);
  EXPECT_EQ(money.Editor->ScreenRect().Top, 200 + 8 + 45);
  money.MouseDown({}, 335, 295);  // the withdraw spot
  EXPECT_EQ(bank->Withdraw, 1);
  EXPECT_EQ(money.Mark8X, 330);
  EXPECT_EQ(money.Mark7X, 420);
  money.Editor->SetText("500");
  money.Confirm();
  EXPECT_EQ(Notes().back(), "宠物身上无那么多金额！");
  EXPECT_TRUE(money.Editor->Text.empty());
  EXPECT_EQ(PetsView().PetMoneyForm(), &money);
  EXPECT_TRUE(sent.empty());
  money.Editor->SetText("400");
  money.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 20 90 01 00 00"});
  EXPECT_EQ(PetsView().PetMoneyForm(), nullptr);
  EXPECT_EQ(handler.Active, bank);
  Tick();

  // Cancel closes and frees the bag window; nothing more is sent.
  bank->CancelClick();
  EXPECT_EQ(PetsView().PetBankForm(), nullptr);
  Tick();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PetBankTest, ThePaintShowsMoneyAndLoad) {
  petBag.Bag.Entries[0][0] = PetBagEntry{1002, 0, 0};
  role.FPets[0].Money = 12345;
  form.ShowForm(petBag);
  canvas.calls.clear();
  form.Paint();
  std::vector<std::pair<int32_t, std::string>> texts;
  for (const auto& c : canvas.Of("text")) texts.emplace_back(c.x, c.text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], std::make_pair(538 - 8 * 5, std::string("12345")));
  EXPECT_EQ(texts[2].second, "宠物负重：2/" + std::to_string(role.GetPetMaxLoad(false)));
}

}  // namespace petbankform_test

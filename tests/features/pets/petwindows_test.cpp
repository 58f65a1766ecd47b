// The pet window, its point window and item cells, the pet shop, the pet
// care list and the horse windows: what each shows, what each refuses, and
// the exact bytes of every request they send.
#include "base/game_events.h"
#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/org/org_fixture.h"
#include "features/pets/qm_horseform.h"
#include "features/pets/qm_horsenameform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_petpointform.h"
#include "features/pets/rf_petstoreform.h"
#include "gamedata/drel_menu.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/pets_view.h"
#include "world/qm_man.h"
#include "world/rf_pet.h"

namespace petwindows_test {

using org_test::OrgTest;
using test_support::Hex;

class PetWindowTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(GameQuarterClock);
    globals.Set(qm_SceneCtrl, &scene);
    RolePetRec& p = role.FPets[0];
    p.Name = "Mimi";
    p.Kind = 52003;
    p.State = 1;
    p.Tameness = 60, p.Satiety = 70, p.Learning = 10, p.Strength = 20, p.Stamina = 30, p.Speed = 40;
    p.Mood = 80, p.Emotion = 2, p.GrowthPoints = 5;
    role.FPetIndex = 1;
    role.FMoney = 1000;
    OwnMan()->SetPet(52003, "Mimi");
  }
  void TearDown() override {
    handler.Hover = nullptr;
    Tick();
    PetsView().FreePetForm();
    PetsView().FreePetStoreForm();
    PetsView().FreePetListForm();
    PetsView().FreeHorseForm();
    PetsView().FreeHorseNameForm();
    PetsView().FreePetStore();
    OwnMan()->FreePet();
    OrgTest::TearDown();
  }
  // Puts items into the role's third container, one slot each.
  void CarryInThirdBag(std::initializer_list<uint16_t> ids) {
    int32_t& used = role.UsedSlots[2];
    for (uint16_t id : ids) {
      RoleItemRec& s = role.Bags[2][static_cast<size_t>(used++)];
      s.ItemId = id, s.Word = 1, s.ItemByte = 0;
    }
  }
  Trf_PetForm& OpenPet() {
    OpenPetForm();
    EXPECT_NE(PetsView().PetForm(), nullptr);
    sent.clear();
    return *PetsView().PetForm();
  }
  void Type(const std::string& text) {
    ASSERT_TRUE(question.Asking());
    question.Editor->SetText(text);
    question.Confirm();
  }
  std::string LastSent() const { return sent.empty() ? std::string() : Hex(sent.back()); }

  Tqm_SceneCtrl scene;
};

TEST_F(PetWindowTest, ThePetCommandRefusesWithoutAPetOrWhileItIsOut) {
  OwnMan()->Pet->Away = 1;
  OpenPetForm();
  EXPECT_EQ(Notes().back(), "Q宝外出或修行去,无法使用此指令");
  OwnMan()->Pet->Away = 0;
  role.FPetIndex = 0;
  OpenPetForm();
  EXPECT_EQ(Notes().back(), "目前无Q宝跟随,无法使用此指令");
  EXPECT_EQ(PetsView().PetForm(), nullptr);
  EXPECT_TRUE(sent.empty());

  // With the pet: the info request, the window shown modal with the pet.
  role.FPetIndex = 1;
  OpenPetForm();
  ASSERT_NE(PetsView().PetForm(), nullptr);
  EXPECT_EQ(LastSent(), "97 19");
  EXPECT_TRUE(PetsView().PetForm()->Visible);
  EXPECT_TRUE(handler.Modal);
  EXPECT_EQ(PetsView().PetForm()->Name, "Mimi");
  EXPECT_EQ(PetsView().PetForm()->PictureId, 20500);
  EXPECT_EQ(PetsView().PetForm()->Learning, 10);
  // The shown values follow the role on every frame.
  role.FPets[0].Satiety = 33;
  PetsView().PetForm()->Draw(handler);
  EXPECT_EQ(PetsView().PetForm()->Satiety, 33);
  bool satietyShown = false;
  for (const auto& c : canvas.Of("text"))
    satietyShown =
        satietyShown || (c.text == "33" && c.x == PetsView().PetForm()->Left + 340 && c.textColor == 0xFFE0);
  EXPECT_TRUE(satietyShown);
}

// The game ends with the pet's and the horses' windows open: they go with
// it, and the next game's pet command makes a window that lists its own
// foods.
TEST_F(PetWindowTest, ThePetAndHorseWindowsLeftOpenGoWithTheGame) {
  OpenPet();
  role.FPetIndex = 0;
  OpenPetStoreForm();
  OpenHorseNameForm();
  ASSERT_NE(PetsView().PetStoreForm(), nullptr);
  ASSERT_NE(PetsView().HorseNameForm(), nullptr);
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(PetsView().PetForm(), nullptr);
  EXPECT_EQ(PetsView().PetStoreForm(), nullptr);
  EXPECT_EQ(PetsView().HorseNameForm(), nullptr);
  role.FPetIndex = 1;
  CarryInThirdBag({54001});
  EXPECT_EQ(OpenPet().FeedCount, 1);
}

TEST_F(PetWindowTest, FeedingChecksTheFoodAgainstThePetsKind) {
  CarryInThirdBag({54001, 20001, 54002, 54003, 54009, 54010});
  Trf_PetForm& form = OpenPet();
  ASSERT_EQ(form.FeedCount, 5);
  struct Case {
    int32_t index;
    const char* bytes;
  } cases[] = {{0, "97 0D F1 D2"}, {2, "97 0D F3 D2"}, {3, "97 0F F9 D2"}, {4, "97 0E"}};
  for (const Case& c : cases) {
    sent.clear();
    form.UseItem(c.index);
    EXPECT_EQ(LastSent(), c.bytes) << c.index;
  }
  // 54002 does not suit kind 52003; an index past the list does nothing.
  sent.clear();
  form.UseItem(1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "你喂错饲料啦....");
  form.UseItem(5);
  form.UseItem(-1);
  EXPECT_TRUE(sent.empty());

  // A right click on a feed cell feeds its entry and ends the modal state.
  Trf_PetItemImage& cell = *form.Grid.Cells[0];
  EXPECT_TRUE(handler.Modal);
  cell.RightMouseDown({}, 0, 0);
  EXPECT_EQ(LastSent(), "97 0D F1 D2");
  EXPECT_FALSE(handler.Modal);
  // A cell past the list shows nothing.
  canvas.calls.clear();
  form.Grid.Cells[11]->Paint();
  EXPECT_TRUE(canvas.Of("item").empty());
  form.Grid.Cells[1]->Paint();
  ASSERT_EQ(canvas.Of("item").size(), 1u);
  EXPECT_EQ(canvas.Of("item")[0].index, 54002);
}

TEST_F(PetWindowTest, TheFeedListScrollsUntilItsLastRowIsOnTop) {
  struct Case {
    int items, rows, lastTop;
  } cases[] = {{0, 2, 0}, {4, 3, 0}, {13, 6, 3}};
  for (const Case& c : cases) {
    role.UsedSlots[2] = 0;
    role.Bags[2] = {};
    for (int i = 0; i < c.items; ++i) CarryInThirdBag({54001});
    Trf_PetForm& form = OpenPet();
    form.Grid.TopRow = 0;
    form.RefreshItems();
    EXPECT_EQ(form.Grid.Rows, c.rows) << c.items;
    for (int i = 0; i < 10; ++i) form.Grid.DownClick();
    EXPECT_EQ(form.Grid.TopRow, c.lastTop) << c.items;
    for (int i = 0; i < 10; ++i) form.Grid.UpClick();
    EXPECT_EQ(form.Grid.TopRow, 0);
    // The page buttons keep the only page.
    form.NextPageClick();
    form.PrevPageClick();
    EXPECT_EQ(form.Page, 1);
  }
  // Only the first 350 pet items are listed.
  role.UsedSlots[2] = 0;
  for (int i = 0; i < 360; ++i) CarryInThirdBag({54001});
  OpenPet();
  EXPECT_EQ(PetsView().PetForm()->FeedCount, Trf_PetForm::kFeedCapacity);
}

TEST_F(PetWindowTest, ScoldPunishAndWorkSendTheirRequests) {
  Trf_PetForm& form = OpenPet();
  form.ScoldClick();
  EXPECT_EQ(LastSent(), "97 11");
  form.PunishClick();
  EXPECT_EQ(LastSent(), "97 10");
  role.FPets[0].Sick = 1;
  form.LoadPet();
  sent.clear();
  form.ScoldClick();
  EXPECT_EQ(Notes().back(), "生病的Q宝,对你的责骂毫无反应");
  form.PunishClick();
  EXPECT_EQ(Notes().back(), "生病的Q宝,对你的处罚毫无反应");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(form.AnimationDelay(), 400);

  // Work: the trip starts now, the window hands over and is freed.
  qm_NowTime = 123456;
  form.WorkClick();
  EXPECT_EQ(LastSent(), "97 23");
  EXPECT_EQ(scene.PetTripStart, 123456u);
  EXPECT_EQ(OwnMan()->Pet->Away, 1);
  EXPECT_EQ(PetsView().PetForm(), nullptr);
  EXPECT_FALSE(handler.Modal);
  Tick();
}

// The skill and pet-bag buttons hand the window over as work does: it is
// forgotten, so the next pet command makes a fresh window.
TEST_F(PetWindowTest, TheSkillAndBagButtonsForgetThePetWindow) {
  role.FPets[0].ProfessionExp = 5;
  for (const bool bag : {false, true}) {
    SCOPED_TRACE(bag ? "pet bag" : "skills");
    Trf_PetForm& form = OpenPet();
    Tqm_Button* button = bag ? form.BankButton : form.SkillButton;
    button->MouseDown({}, 0, 0);
    EXPECT_EQ(PetsView().PetForm(), nullptr);
    EXPECT_FALSE(handler.Modal && handler.ModalRoot == &form);
    Tick();  // the old window is freed here
    PetsView().FreePetBankForm();
    PetsView().FreePetSkillForm();
    EXPECT_TRUE(OpenPet().Visible);
    PetsView().FreePetForm();
  }
}

TEST_F(PetWindowTest, RenameAsksAgainUntilTheNameFits) {
  Trf_PetForm& form = OpenPet();
  form.RenameClick();
  EXPECT_EQ(question.Prompt, "请输入新的名字");
  Type("");
  EXPECT_EQ(question.Prompt, "名字不可为空白!请输入新的名字");
  Type("abcdefghijk");
  EXPECT_EQ(question.Prompt, "名称最长五个中文字(十个英文字)!请输入新的名字");
  EXPECT_TRUE(sent.empty());
  Type("五个中文字");
  EXPECT_EQ(LastSent(), "97 08 " + Hex(std::string("五个中文字")));
  EXPECT_NE(PetsView().PetForm(), nullptr);
}

TEST_F(PetWindowTest, AbandonNeedsAnEmptyPetAndAYes) {
  Trf_PetForm& form = OpenPet();
  role.FPets[0].Money = 5;
  form.AbandonClick();
  EXPECT_EQ(Notes().back(), "目前Q宝还有金钱或物品,无法抛弃");
  EXPECT_FALSE(yesNo.Asking());
  role.FPets[0].Money = 0;
  form.AbandonClick();
  ASSERT_TRUE(yesNo.Asking());
  yesNo.CancelPressed();
  EXPECT_TRUE(sent.empty());
  form.AbandonClick();
  yesNo.Confirm();
  EXPECT_EQ(LastSent(), "97 0C 01");
  EXPECT_FALSE(handler.Modal);
}

TEST_F(PetWindowTest, ThePointWindowSendsOnlyTheRaisedAttributes) {
  Trf_PetForm& form = OpenPet();
  form.PointClick();
  ASSERT_NE(form.PointForm, nullptr);
  Trf_PetPointForm& points = *form.PointForm;
  EXPECT_EQ(points.Remaining, 5);
  for (int i = 0; i < 3; ++i) points.PlusClick(0);
  points.PlusClick(3);
  points.MinusClick(1);  // never below the pet's value
  EXPECT_EQ(points.Now[1], 20);
  EXPECT_EQ(points.Remaining, 1);
  points.OkClick();
  EXPECT_EQ(LastSent(), "97 12 01 03 04 01");

  // OK without a change sends nothing; cancel leaves the role's points.
  sent.clear();
  role.FPets[0].GrowthPoints = 2;
  form.PointClick();
  points.OkClick();
  EXPECT_TRUE(sent.empty());
  form.PointClick();
  points.PlusClick(2);
  points.PlusClick(2);
  points.PlusClick(2);
  EXPECT_EQ(points.Now[2], 32);
  points.CancelClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role.FPets[0].GrowthPoints, 2);

  // With no points left nothing rises; 200 is the ceiling.
  role.FPets[0].GrowthPoints = 0;
  form.PointClick();
  points.PlusClick(0);
  EXPECT_EQ(points.Now[0], 10);
  role.FPets[0].GrowthPoints = 9;
  role.FPets[0].Speed = 200;
  form.PointClick();
  points.PlusClick(3);
  EXPECT_EQ(points.Now[3], 200);
  EXPECT_EQ(points.Remaining, 9);
}

TEST_F(PetWindowTest, TheShopSellsByPetNumber) {
  role.FPetIndex = 1;
  OpenPetStoreForm();
  EXPECT_EQ(Notes().back(), "身上已有一只Q宝,无法再购买,请先寄养");
  for (RolePetRec& p : role.FPets) p.State = 1;
  OpenPetStoreForm();
  EXPECT_EQ(Notes().back(), "你目前拥有的Q宝已达最大数量,无法再雇用!");
  EXPECT_EQ(PetsView().PetStoreForm(), nullptr);
  for (RolePetRec& p : role.FPets) p.State = 0;
  role.FPetIndex = 0;
  OpenPetStoreForm();
  ASSERT_NE(PetsView().PetStoreForm(), nullptr);
  Trf_PetStoreForm& shop = *PetsView().PetStoreForm();
  ASSERT_EQ(PetsView().PetStore()->Count, 14);
  EXPECT_EQ(shop.Grid.Rows, 6);
  EXPECT_EQ(shop.MoneyLabel->Caption, "1000");

  // Buying with nothing selected only closes.
  shop.BuyClick();
  EXPECT_TRUE(sent.empty());
  struct Case {
    int32_t index;
    uint32_t kind;
    const char* bytes;
  } cases[] = {{0, 52001, "97 07 01 01"}, {4, 52006, "97 07 01 06"}, {6, 52011, "97 07 01 0B"},
               {11, 52017, "97 07 01 11"}, {13, 52019, "97 07 01 13"}};
  for (const Case& c : cases) {
    OpenPetStoreForm();
    // The cell of the offer selects it.
    shop.Grid.Cells[static_cast<size_t>(c.index)]->MouseDown({}, 0, 0);
    EXPECT_EQ(shop.Selected, c.index + 1);
    EXPECT_EQ(shop.PictureId, Tqm_Role::PetPictureOfKind(c.kind));
    shop.BuyClick();
    EXPECT_EQ(LastSent(), c.bytes) << c.index;
  }
  // A cell without an offer changes nothing; clear forgets the choice.
  OpenPetStoreForm();
  shop.SelectOffer(3);
  shop.SelectOffer(14);
  EXPECT_EQ(shop.Selected, 4);
  shop.ClearClick();
  EXPECT_EQ(shop.Selected, 0);
  EXPECT_EQ(shop.PriceLabel->Caption, "");
}

TEST_F(PetWindowTest, TheCareListChargesTenADayAndShowsRecoveredValues) {
  // Days from the care date to now.
  constexpr uint32_t kDay = 96, kMonth = 2880;
  EXPECT_EQ(Trf_PetListForm::DaysInCare(5 * kDay, 5 * kDay + 40), 0);
  EXPECT_EQ(Trf_PetListForm::DaysInCare(5 * kDay, 8 * kDay), 3);
  EXPECT_EQ(Trf_PetListForm::DaysInCare(29 * kDay, kMonth), 1);  // the 30th to the 1st
  EXPECT_EQ(Trf_PetListForm::DaysInCare(8 * kDay, 5 * kDay), -1);
  EXPECT_EQ(Trf_PetListForm::DaysInCare(kMonth * 11 + 29 * kDay, 34560), 1);  // over the year's end
  EXPECT_EQ(Trf_PetListForm::CollectionFee(3), 30);
  EXPECT_EQ(Trf_PetListForm::TamenessInCare(48, 10), 50);
  EXPECT_EQ(Trf_PetListForm::TamenessInCare(55, 10), 55);
  EXPECT_EQ(Trf_PetListForm::MoodInCare(60, 10), 65);
  EXPECT_EQ(GameCalendar::GameDateText(kMonth * 2 + 4 * kDay, 1), " 3月 5日");

  // One pet in care: the arrows keep position 1.
  role.FPets[0].FosterTime = 0;
  role.FPetIndex = 0;
  GameQuarterClock = 3 * kDay;
  PetsView().EnsurePetListForm();
  Trf_PetListForm& care = *PetsView().PetListForm();
  care.ShowForm();
  EXPECT_EQ(care.Count, 1);
  EXPECT_EQ(care.PictureId, 20500);
  care.NextClick();
  care.PrevClick();
  EXPECT_EQ(care.Position, 1);
  care.Draw(handler);
  bool feeShown = false;
  for (const auto& c : canvas.Of("text")) feeShown = feeShown || (c.text == "30" && c.x == care.Left + 360);
  EXPECT_TRUE(feeShown);

  // Too little money refuses; enough collects the pet at the position.
  role.FMoney = 29;
  care.CollectClick();
  EXPECT_EQ(Notes().back(), "银两不足,无法领取Q宝");
  EXPECT_TRUE(sent.empty());
  role.FPets[1] = role.FPets[0];
  role.FPets[1].Kind = 52001;
  role.FMoney = 30;
  care.ShowForm();
  EXPECT_EQ(care.Count, 2);
  care.NextClick();
  EXPECT_EQ(care.PictureId, 20504);
  care.CollectClick();
  EXPECT_EQ(LastSent(), "97 0B 02");
  EXPECT_FALSE(handler.Modal);
}

// A stable record: number, kind, name (length byte and 14 bytes), stamina,
// maximum stamina, tameness.
std::string HorseRecord(uint8_t number, uint8_t kind, const std::string& name, uint16_t stamina) {
  return std::string{static_cast<char>(number), static_cast<char>(kind)} + org_test::Field(name, 14) +
         PackWord(stamina) + PackWord(300) + std::string(1, '\x07');
}

TEST_F(PetWindowTest, TheStableCollectsTheShownHorseForItsFee) {
  // The stable list comes as code 172 sub-code 8.
  Tqm_StageCtrl stage{&sender};
  auto stableList = [&stage](const std::string& records) { stage.Dispatch(0xAC, std::string(1, '\x08') + records); };
  stableList(HorseRecord(9, 2, "Bai", 150));
  ASSERT_NE(PetsView().HorseForm(), nullptr);
  Tqm_HorseForm& stable = *PetsView().HorseForm();
  EXPECT_TRUE(stable.Visible);
  ASSERT_EQ(stable.Horses.size(), 1u);
  EXPECT_EQ(stable.Horses[0].Number, 9);
  EXPECT_EQ(stable.Horses[0].Stamina, 150);
  EXPECT_EQ(stable.Horses[0].MaxStamina, 300);
  EXPECT_EQ(stable.Horses[0].Tameness, 7);
  EXPECT_EQ(stable.Horses[0].Name, "Bai");
  EXPECT_EQ(stable.Horses[0].Fee, 1000u);
  stable.NextClick();
  stable.PrevClick();
  EXPECT_EQ(stable.Shown, 0);
  stable.Draw(handler);
  bool page = false;
  for (const auto& c : canvas.Of("text")) page = page || (c.text == "1/1" && c.x == stable.Left + 515 - 24);
  EXPECT_TRUE(page);

  // A fee equal to the money is accepted, one more is refused.
  role.FMoney = 999;
  stable.Collect();
  EXPECT_EQ(Notes().back(), "钱不够");
  EXPECT_TRUE(sent.empty());
  role.FMoney = 1000;
  stable.Collect();
  EXPECT_EQ(LastSent(), "9F 06 09");

  // Records past the fourth are not stored; a short one or an unknown kind
  // is an error, the records before it listed.
  std::string five;
  for (uint8_t i = 1; i <= 5; ++i) five += HorseRecord(i, 1, "h", 1);
  stableList(five);
  EXPECT_EQ(stable.Horses.size(), 4u);
  EXPECT_EQ(stable.Highest, 3);
  EXPECT_THROW(stableList(HorseRecord(1, 1, "a", 1) + "xx"), std::out_of_range);
  EXPECT_EQ(stable.Horses.size(), 1u);
  EXPECT_EQ(stable.Highest, 0);
  EXPECT_THROW(stableList(HorseRecord(2, 1, "b", 1) + HorseRecord(1, 7, "a", 1)), TFieldError);
  ASSERT_EQ(stable.Horses.size(), 1u);
  EXPECT_EQ(stable.Horses[0].Name, "b");
  // The window takes the horses it is given, the first one shown.
  stable.SetHorses({Tqm_HorseForm::Horse{3, 1, "c", 5, 9, 1, 800}, Tqm_HorseForm::Horse{4, 2, "d", 5, 9, 1, 1000}});
  EXPECT_EQ(stable.Shown, 0);
  EXPECT_EQ(stable.Highest, 1);
  stable.SetHorses({});
  EXPECT_EQ(stable.Highest, 0);
}

TEST_F(PetWindowTest, TheHorseMenuRenamesOrAbandons) {
  OpenHorseNameForm();
  ASSERT_NE(PetsView().HorseNameForm(), nullptr);
  Tqm_HorseNameForm& menu = *PetsView().HorseNameForm();
  EXPECT_EQ(menu.Selected, 0);
  menu.Confirm();
  EXPECT_EQ(question.Prompt, "请输入新名字");
  question.CancelPressed();
  EXPECT_TRUE(sent.empty());
  menu.Confirm();
  Type("Red Hare");
  EXPECT_EQ(LastSent(), "9F 01 " + Hex(std::string("Red Hare")));

  // A press on the second entry selects it; elsewhere changes nothing.
  handler.MouseX = menu.Left + 45, handler.MouseY = menu.Top + 70;
  menu.MouseDown({}, 0, 0);
  EXPECT_EQ(menu.Selected, 1);
  handler.MouseX = menu.Left + 200, handler.MouseY = menu.Top + 150;
  menu.MouseDown({}, 0, 0);
  EXPECT_EQ(menu.Selected, 1);
  sent.clear();
  menu.Confirm();
  ASSERT_TRUE(yesNo.Asking());
  yesNo.CancelPressed();
  EXPECT_TRUE(sent.empty());
  menu.Confirm();
  yesNo.Confirm();
  EXPECT_EQ(LastSent(), "9F 05");
}

}  // namespace petwindows_test

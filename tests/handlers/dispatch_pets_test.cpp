// The Q-pet family of code 183 and the mounts of code 172 through the
// dispatcher, with scripted payloads: the pet list and its window,
// abandoning, the Q-pet trade, the pet bag and money, the errands, the
// little ghost and the battle mines, the mounts, the stable and the pet
// shark; short payloads end at their missing field.
#include <algorithm>
#include <stdexcept>

#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/minigames/minigames_module.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/qm_horseform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "features/trade/pya_store.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "support/views/pets_view.h"
#include "support/views/trade_view.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace dispatch_pets_test {

constexpr uint32_t kOwnId = 77;

class PetMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    // Plain items of container 1 weighing 2 each; item 1009 weighs 5.
    uint16_t position = 0;
    for (uint16_t id : {1001, 1002, 1003, 1004, 1009, 58205}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetKind(2);
      r.SetName(JoinText({"item", std::to_string(id)}));
      r.SetWeight(id == 1009 ? 5 : 2);
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
    settings.Options.fill(1);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(QoFight);
    PetsView().SetPetBag(Tqm_PetBag{});
    role.SetCharacterId(kOwnId);
    men.OwnMan = men.Items(men.AddMan(kOwnId));
    men.Items(men.AddMan(21))->PlaceAt(100, 100, 4);
    players.Items(players.AddPlayer(7))->Name = "seven";
  }
  void TearDown() override {
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    DispatchTest::TearDown();
  }

  void Pet183(int sub, const std::string& rest) { stage.Dispatch(0xB7, Bytes({sub}) + rest); }
  void Mount172(int sub, const std::string& rest) { stage.Dispatch(0xAC, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "<none>" : notes.Notices.back().text; }
  Tqm_Man* Own() { return men.OwnMan; }

  // One record of the pet list.
  static std::string ListRecord(uint16_t kind, const std::string& name, uint8_t mood, uint32_t foster) {
    return Bytes({0}) + PackWord(kind) + Bytes({static_cast<int>(name.size())}) + name + Bytes({9}) +
           PackLong(500) + Bytes({80, 20, 1, 2, 3, 4, mood, 0, 5}) + PackLong(foster) + PackLong(7) +
           std::string(24, '\0');
  }
  static std::string Item(uint16_t id, uint16_t word, uint8_t byte) { return PackWord(id) + PackWord(word) + Bytes({byte}); }

  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_GameSet settings;

 private:
  test_support::SavedGlobals globals;
};

TEST_F(PetMessages, TheListFillsItsSlotsAndOpensTheWindowUnlessEmpty) {
  role.FPets[2].Name = "kept";
  Pet183(12, Bytes({0}));
  EXPECT_EQ(PetsView().PetListForm(), nullptr);
  Pet183(12, Bytes({2}) + ListRecord(52003, "Bao", 80, 3600) + ListRecord(52005, "Mo", 10, 60));
  EXPECT_EQ(role.FPets[0].Name, "Bao");
  EXPECT_EQ(role.FPets[0].FosterTime, 3600u);
  EXPECT_EQ(role.FPets[0].Emotion, 2);
  EXPECT_EQ(role.FPets[1].Kind, 52005u);
  EXPECT_EQ(role.FPets[1].Emotion, 3);
  EXPECT_EQ(role.FPets[2].Name, "kept");
  EXPECT_EQ(role.FPets[2].State, 0);
  ASSERT_NE(PetsView().PetListForm(), nullptr);
  EXPECT_TRUE(PetsView().PetListForm()->Visible);
  // The care list pages through the two listed pets from the first.
  EXPECT_EQ(PetsView().PetListForm()->Count, 2);
  EXPECT_EQ(PetsView().PetListForm()->Position, 1);
  EXPECT_EQ(PetsView().PetListForm()->PictureId, Tqm_Role::PetPictureOfKind(52003));
}

TEST_F(PetMessages, ASixthListRecordStopsBeforeTheWindow) {
  std::string list = Bytes({6});
  for (int i = 0; i < 6; ++i) list += ListRecord(static_cast<uint16_t>(52001 + i), JoinText({"P", std::to_string(i)}), 50, 0);
  EXPECT_THROW(Pet183(12, list), std::out_of_range);
  EXPECT_EQ(role.FPets[4].Name, "P4");
  EXPECT_EQ(PetsView().PetListForm(), nullptr);
}

TEST_F(PetMessages, AbandoningMovesTheLaterPetsDownWhole) {
  for (int i = 0; i < 4; ++i) {
    RolePetRec& p = role.FPets[static_cast<size_t>(i)];
    p.Name = JoinText({"P", std::to_string(i + 1)});
    p.Kind = 52001u + static_cast<uint32_t>(i);
    p.Money = 100u * static_cast<uint32_t>(i + 1);
    p.GrowthPoints = static_cast<uint8_t>(10 + i);
    p.FosterTime = 1000u + static_cast<uint32_t>(i);
    p.LifeSkillExp[2] = 7u * static_cast<uint32_t>(i + 1);
    p.State = 1;
  }
  role.FPetIndex = 2;
  PetsView().ArrangePetBag().Add(1001, 1, 1);
  PetsView().ArrangePetBag().Load = 9;
  sender.PetText28 = Item(1002, 0, 0);
  sender.PetText29 = Item(1003, 0, 0);
  Pet183(15, Bytes({1}));
  for (int slot : {2, 3}) {
    SCOPED_TRACE(slot);
    const RolePetRec& p = role.FPets[static_cast<size_t>(slot - 1)];
    EXPECT_EQ(p.Name, JoinText({"P", std::to_string(slot + 1)}));
    EXPECT_EQ(p.Money, 100u * static_cast<uint32_t>(slot + 1));
    EXPECT_EQ(p.GrowthPoints, 10 + slot);
    EXPECT_EQ(p.FosterTime, 1000u + static_cast<uint32_t>(slot));
    EXPECT_EQ(p.LifeSkillExp[2], 7u * static_cast<uint32_t>(slot + 1));
    EXPECT_EQ(p.State, 1);
  }
  EXPECT_EQ(role.FPets[3].State, 0);
  EXPECT_EQ(role.FPets[3].Money, 0u);
  EXPECT_EQ(role.FPetIndex, 0);
  EXPECT_EQ(PetsView().ArrangePetBag().Bag.FirstEmpty(), &PetsView().PetBag().Bag.Entries[0][0]);
  EXPECT_EQ(PetsView().PetBag().Load, 0);
  EXPECT_TRUE(sender.PetText28.empty());
  EXPECT_TRUE(sender.PetText29.empty());
  EXPECT_EQ(Boxes(), std::deque<std::string>{"抛弃Q宝成功!"});
  // A failure changes no slot; other results show nothing.
  Pet183(15, Bytes({2}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"抛弃Q宝失败!"});
  Pet183(15, Bytes({3}));
  Pet183(15, "");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(role.FPets[1].Name, "P3");
}

TEST_F(PetMessages, PurchaseAndRenameResults) {
  role.FPets[0].State = 1;
  role.FMoney = 5;
  struct Case {
    int result;
    uint32_t money;
    const char* line;
    uint8_t colour;
  };
  const Case cases[] = {{1, 900, "购买Q宝成功!", 2}, {2, 800, "购买Q宝失败!", 1}, {3, 800, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Pet183(10, Bytes({0, c.result}) + PackLong(c.result == 3 ? 1 : c.money));
    EXPECT_EQ(role.FMoney, c.money);
    EXPECT_EQ(LastNote(), c.line);
    EXPECT_EQ(notes.Notices.back().colour, c.colour);
  }
  // The success took the first free slot and made it current.
  EXPECT_EQ(role.FPets[1].State, 1);
  EXPECT_EQ(role.FPetIndex, 2);
  Pet183(11, Bytes({1}) + "Xiaobai12345");
  EXPECT_EQ(role.FPets[1].Name, "Xiaobai123");
  EXPECT_EQ(LastNote(), "更改Q宝名称成功!");
  Pet183(11, Bytes({2}));
  EXPECT_EQ(LastNote(), "更改Q宝名称失败!");
}

// A removed item leaves its cell empty, the items after it keep theirs, and
// the next item listed fills the first empty cell.
TEST_F(PetMessages, ARemovedTradeItemLeavesAGapTheNextOneFills) {
  Pet183(27, PackLong(7) + PackLong(kOwnId) + Bytes({40}) + PackLong(1234) + Bytes({1, 2, 3, 4, 5, 6, 80, 1, 9}) +
                 PackWord(52004) + "Bao");
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  const auto listed = [&] {
    std::vector<int> words;
    for (const Trf_PetTradeForm::ListedItem& e : trade.ItemList) words.push_back(e.ItemId ? e.Word : 0);
    while (!words.empty() && words.back() == 0) words.pop_back();
    return words;
  };
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 1, 0) + Bytes({0}) + Item(1001, 2, 0) + Bytes({0}) +
                 Item(1001, 3, 0) + Bytes({0}));
  Pet183(28, PackLong(kOwnId) + Bytes({2}) + Item(1001, 1, 0) + Bytes({0}));
  EXPECT_EQ(listed(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Trf_PetTradeForm::ListedCount(trade.ItemList), 2);
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 4, 0) + Bytes({0}) + Item(1001, 5, 0) + Bytes({0}));
  EXPECT_EQ(listed(), (std::vector<int>{4, 2, 3, 5}));
}

TEST_F(PetMessages, TheBuyersTradeScript) {
  role.AddItem(1001, 3, 4, 0);
  role.FMoney = 2000;
  role.FPets[0].State = 1;
  // The seller (7) offers its pet to the own role (77).
  Pet183(27, PackLong(7) + PackLong(kOwnId) + Bytes({40}) + PackLong(1234) + Bytes({1, 2, 3, 4, 5, 6, 80, 1, 9}) +
                 PackWord(52004) + "Bao");
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  EXPECT_TRUE(trade.Visible);
  EXPECT_EQ(trade.Side, 2);
  EXPECT_EQ(trade.TradePending, 1);
  EXPECT_EQ(trade.OwnConfirmation, 1);
  EXPECT_EQ(trade.Offered.Kind, 52004u);
  EXPECT_EQ(trade.Offered.Growth, 1234u);
  EXPECT_EQ(trade.Offered.FirstTrader, "seven");
  EXPECT_EQ(trade.Offered.Emotion, 2);
  // The buyer lists an item (it leaves the bag) and the offered pet, then
  // takes the item back.
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(52004, 0, 0) + Bytes({0}) + Item(1001, 3, 4) + Bytes({0}));
  EXPECT_EQ(trade.PetList.size(), 1u);
  ASSERT_EQ(trade.ItemList.size(), 1u);
  EXPECT_EQ(role.CountItem(1001), 0);
  Pet183(28, PackLong(kOwnId) + Bytes({2}) + Item(1001, 3, 4) + Bytes({0}));
  EXPECT_EQ(Trf_PetTradeForm::ListedCount(trade.ItemList), 0);
  EXPECT_EQ(role.CountItem(1001), 1);
  Pet183(29, PackLong(7) + PackLong(600));
  EXPECT_EQ(trade.Price, 600);
  // The seller confirms, then takes it back; the own confirmation is not told.
  Pet183(31, Bytes({1}) + PackLong(7));
  EXPECT_EQ(LastNote(), "seven已经确认交易");
  EXPECT_EQ(trade.OwnConfirmation, 0);
  EXPECT_EQ(trade.PartnerConfirmed, 1);
  Pet183(31, Bytes({3}) + PackLong(7));
  EXPECT_EQ(LastNote(), "seven已经取消交易");
  EXPECT_EQ(trade.OwnConfirmation, 1);
  EXPECT_EQ(trade.PartnerConfirmed, 0);
  const size_t lines = notes.Notices.size();
  Pet183(31, Bytes({1}) + PackLong(kOwnId));
  EXPECT_EQ(notes.Notices.size(), lines);
  EXPECT_EQ(trade.PartnerConfirmed, 0);
  // Done: the buyer pays, the window closes, the pet's arrival ends the trade.
  Pet183(30, "");
  EXPECT_EQ(role.FMoney, 1400u);
  EXPECT_FALSE(trade.Visible);
  EXPECT_EQ(LastNote(), "完成Q宝交易!");
  Pet183(10, Bytes({0, 1}) + PackLong(1400));
  EXPECT_EQ(LastNote(), "完成Q宝交易!");
  EXPECT_EQ(notes.Notices.back().colour, 2);
  EXPECT_EQ(trade.TradePending, 0);
  EXPECT_EQ(role.FPets[1].State, 1);
  Pet183(10, Bytes({0, 1}) + PackLong(1400));
  EXPECT_EQ(LastNote(), "购买Q宝成功!");
}

TEST_F(PetMessages, TheSellersTradeScriptEndsWithTheAbandonResult) {
  role.FPets[0].Name = "Bao";
  role.FPets[0].Kind = 52004;
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  role.FMoney = 100;
  Pet183(27, PackLong(kOwnId) + PackLong(7) + Bytes({5}) + PackLong(100) + Bytes({1, 2, 3, 4, 5, 6, 50, 0, 0}) +
                 PackWord(52004));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  EXPECT_EQ(PetsView().PetTradeForm()->Side, 1);
  EXPECT_EQ(PetsView().PetTradeForm()->Offered.SecondTrader, "seven");
  Pet183(28, PackLong(7) + Bytes({1}) + Item(1002, 0, 1) + Bytes({0}));
  Pet183(29, PackLong(7) + PackLong(250));
  Pet183(30, "");
  EXPECT_EQ(role.FMoney, 350u);
  EXPECT_EQ(role.CountItem(1002), 1);
  Pet183(15, Bytes({1}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"完成Q宝交易!"});
  EXPECT_EQ(role.FPets[0].State, 0);
  Pet183(15, Bytes({2}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"抛弃Q宝失败!"});
}

TEST_F(PetMessages, TradeStatesAndTheTradeOption) {
  settings.Options[14] = 0;
  Pet183(27, PackLong(kOwnId) + PackLong(7) + std::string(16, '\0'));
  EXPECT_EQ(PetsView().PetTradeForm(), nullptr);
  // Without a window: 1 and 3 show nothing, the others their lines.
  struct Case {
    int status;
    const char* line;
  };
  for (const Case& c : {Case{0, "交易取消"}, Case{1, ""}, Case{2, "Server取消交易"}, Case{3, ""},
                        Case{4, "对方可拥有的Q宝数量已满,无法进行Q宝交易"}, Case{7, ""}}) {
    SCOPED_TRACE(c.status);
    notes.Notices.clear();
    Pet183(31, Bytes({c.status}) + PackLong(7));
    if (*c.line) {
      EXPECT_EQ(LastNote(), c.line);
    } else {
      EXPECT_TRUE(notes.Notices.empty());
    }
  }
  settings.Options[14] = 1;
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  PetsView().PetTradeForm()->SetPrice(5);
  // The server's cancel leaves the window open as it was.
  Pet183(31, Bytes({2}) + PackLong(7));
  EXPECT_TRUE(PetsView().PetTradeForm()->Visible);
  EXPECT_EQ(PetsView().PetTradeForm()->Price, 5);
  Pet183(31, Bytes({0}) + PackLong(7));
  EXPECT_FALSE(PetsView().PetTradeForm()->Visible);
}

TEST_F(PetMessages, TheServersCancelGivesTheListedItemsBackAndEndsItsPending) {
  role.AddItem(1001, 3, 4, 0);
  role.FMoney = 2000;
  // The seller (7) offers its pet; the buyer lists the pet and an item and a price.
  Pet183(27, PackLong(7) + PackLong(kOwnId) + Bytes({40}) + PackLong(1234) + Bytes({1, 2, 3, 4, 5, 6, 80, 1, 9}) +
                 PackWord(52004) + "Bao");
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(52004, 0, 0) + Bytes({0}) + Item(1001, 3, 4) + Bytes({0}));
  Pet183(29, PackLong(7) + PackLong(600));
  Pet183(31, Bytes({1}) + PackLong(7));
  ASSERT_NE(trade.PictureId, 0);
  ASSERT_EQ(role.CountItem(1001), 0);
  const auto kind = trade.Offered.Kind;
  ASSERT_NE(kind, 0u);
  Pet183(31, Bytes({2}) + PackLong(7));
  EXPECT_EQ(LastNote(), "Server取消交易");
  // Open as it was, but the listed item is back in the bag: the pet, its
  // picture, the price and the partner's confirmation stay.
  EXPECT_TRUE(trade.Visible);
  EXPECT_EQ(role.CountItem(1001), 1);
  EXPECT_EQ(Trf_PetTradeForm::ListedCount(trade.ItemList), 0);
  EXPECT_EQ(Trf_PetTradeForm::ListedCount(trade.PetList), 1);
  EXPECT_NE(trade.PictureId, 0);
  EXPECT_EQ(trade.Offered.Kind, kind);
  EXPECT_EQ(trade.Price, 600);
  EXPECT_EQ(trade.PartnerConfirmed, 1);
  // The next purchase is a purchase, not the end of a trade.
  Pet183(10, Bytes({0, 1}) + PackLong(1400));
  EXPECT_EQ(LastNote(), "购买Q宝成功!");
  Pet183(10, Bytes({0, 2}) + PackLong(1400));
  EXPECT_EQ(LastNote(), "购买Q宝失败!");
}

TEST_F(PetMessages, TheSellerOffersItsPetTheBuyerOffersNothing) {
  gamedata::ItemRecords[1].SetU8(173, 4);
  gamedata::ItemRecords[1].SetItemId(52004);
  gamedata::ItemIdIndex[52004] = 1;
  role.FPets[0].Kind = 52004;
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  EXPECT_TRUE(sent.empty());
  Pet183(27, PackLong(kOwnId) + PackLong(7) + std::string(16, '\0'));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "97 17 01 24 CB 00 00 04 01");
}

TEST_F(PetMessages, TheTradeButtonsAndTheSellersRefusal) {
  Pet183(27, PackLong(kOwnId) + PackLong(7) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  sent.clear();
  trade.MoneyClick();
  EXPECT_EQ(LastNote(), "拥有Q宝的交易方,无法使用此按钮!");
  trade.ItemsClick();
  EXPECT_EQ(notes.Notices.size(), 2u);
  // A seller's right click on an item cell sends nothing.
  Pet183(28, PackLong(7) + Bytes({1}) + Item(1001, 3, 4) + Bytes({0}));
  trade.WithdrawItem(0);
  EXPECT_TRUE(sent.empty());
  trade.ConfirmClick();
  EXPECT_EQ(trade.OwnConfirmation, 0);
  trade.UnconfirmClick();
  EXPECT_EQ(trade.OwnConfirmation, 0);  // only the server's state 3 gives it back
  trade.CloseClick();
  EXPECT_TRUE(trade.Visible);  // the state notice closes it
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(test_support::Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"97 16 01", "97 16 02", "97 16 00"}));
}

TEST_F(PetMessages, TheBuyerWithdrawsItemsAndGetsThemBackWhenTheTradeEnds) {
  role.AddItem(1001, 3, 4, 0);
  role.AddItem(1002, 0, 1, 0);
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 3, 4) + Bytes({0}) + Item(1002, 0, 1) + Bytes({0}));
  EXPECT_EQ(role.CountItem(1001) + role.CountItem(1002), 0);
  // Withdrawing: a request for a listed index, nothing beyond the list.
  trade.WithdrawItem(1);
  trade.WithdrawItem(2);
  trade.WithdrawItem(-1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "97 17 02 EA 03 00 00 01 01");
  // The server's cancel (state 2) returns both items, the window stays.
  Pet183(31, Bytes({2}) + PackLong(7));
  EXPECT_TRUE(trade.Visible);
  EXPECT_TRUE(trade.ItemList.empty());
  EXPECT_EQ(role.CountItemVariant(1001, 3, 4), 1);
  EXPECT_EQ(role.CountItemVariant(1002, 0, 1), 1);
  // A cancelled trade (state 0) returns what was listed again.
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 3, 4) + Bytes({0}));
  EXPECT_EQ(role.CountItem(1001), 0);
  Pet183(31, Bytes({0}) + PackLong(7));
  EXPECT_FALSE(trade.Visible);
  EXPECT_EQ(role.CountItemVariant(1001, 3, 4), 1);
}

TEST_F(PetMessages, ACellPastTheNumberOfListedItemsIsNotWithdrawn) {
  role.AddItem(1001, 3, 4, 0);
  role.AddItem(1002, 0, 1, 0);
  role.AddItem(1003, 0, 2, 0);
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 3, 4) + Bytes({0}) + Item(1002, 0, 1) + Bytes({0}) +
                 Item(1003, 0, 2) + Bytes({0}));
  // The first two are taken out again: one item is left, in the third cell.
  Pet183(28, PackLong(kOwnId) + Bytes({2}) + Item(1001, 3, 4) + Bytes({0}) + Item(1002, 0, 1) + Bytes({0}));
  sent.clear();
  trade.WithdrawItem(2);
  EXPECT_TRUE(sent.empty());
  // With a second item listed again the third cell is within the count.
  Pet183(28, PackLong(kOwnId) + Bytes({1}) + Item(1001, 3, 4) + Bytes({0}));
  trade.WithdrawItem(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "97 17 02 EB 03 00 00 02 01");
}

TEST_F(PetMessages, TheBuyerTakesThePetAndItsMoneyStopsAtZero) {
  gamedata::ItemRecords[6].SetItemId(52004);
  gamedata::ItemIdIndex[52004] = 6;
  role.FMoney = 100;
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Pet183(28, PackLong(7) + Bytes({1}) + Item(52004, 0, 0) + Bytes({0}));
  Pet183(29, PackLong(7) + PackLong(600));
  Pet183(30, "");
  EXPECT_EQ(role.FMoney, 0u);
  EXPECT_EQ(role.CountItem(52004), 1);
  EXPECT_TRUE(PetsView().PetTradeForm()->PetList.empty());
}

TEST_F(PetMessages, TheItemGridsRowsLetTheLastRowScrollToTheTop) {
  Pet183(27, PackLong(7) + PackLong(kOwnId) + std::string(16, '\0'));
  ASSERT_NE(PetsView().PetTradeForm(), nullptr);
  Trf_PetTradeForm& trade = *PetsView().PetTradeForm();
  struct Case {
    int items, rows;
  };
  for (const Case& c : {Case{0, 5}, Case{1, 6}, Case{2, 6}, Case{7, 9}, Case{350, 180}}) {
    SCOPED_TRACE(c.items);
    trade.ItemList.assign(static_cast<size_t>(c.items), Trf_PetTradeForm::ListedItem{1001, 0, 0});
    trade.UpdateRows();
    EXPECT_EQ(trade.Grid.Rows, c.rows);
  }
}

TEST_F(PetMessages, TheBagListFillsPlaceByPlaceAcrossThePages) {
  std::string list;
  for (int i = 0; i < 30; ++i) list += Item(static_cast<uint16_t>(1001 + i % 4), static_cast<uint16_t>(i), 0);
  Pet183(35, list);
  // Record k (from 0) lands on page k mod 4, place k div 4: the 26th on page 1, place 6.
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[1][6].Word, 25);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[3][0].Word, 3);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][1].Word, 4);
  // The view's three pages in the same order.
  EXPECT_EQ(PetsView().PetBag().View.Entries[1][8].Word, 25);
  EXPECT_EQ(PetsView().PetBag().View.Entries[2][0].Word, 2);
  EXPECT_EQ(PetsView().PetBag().Load, 60);
  // A list with the backpack flags the walking pet; a later one without it keeps the flag.
  Own()->SetPet(52001, "Bao");
  Pet183(35, Item(58205, 0, 0));
  EXPECT_EQ(Own()->Pet->Backpack, 1);
  EXPECT_EQ(PetsView().PetBag().Load, 2);
  Pet183(35, Item(1009, 0, 0));
  EXPECT_EQ(Own()->Pet->Backpack, 1);
  EXPECT_EQ(PetsView().PetBag().Load, 5);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][1].ItemId, 0);
}

TEST_F(PetMessages, PuttingItemsOnThePetAndTakingThemBack) {
  role.AddItem(1002, 0, 0, 0);
  role.AddItem(1003, 0, 0, 0);
  // The last request put 1001 on the pet (it left the bag then); the server
  // confirms 1002 instead.
  sender.PetText28 = Item(1001, 0, 0);
  Pet183(36, Item(1002, 0, 0));
  EXPECT_EQ(role.CountItem(1001), 1);
  EXPECT_EQ(role.CountItem(1002), 0);
  EXPECT_EQ(PetsView().PetBag().Load, 2);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][0].ItemId, 1002);
  EXPECT_EQ(PetsView().PetBag().View.Entries[0][0].ItemId, 1002);
  EXPECT_TRUE(sender.PetText28.empty());
  EXPECT_EQ(std::count_if(notes.Notices.begin(), notes.Notices.end(),
                          [](const auto& n) { return n.text == "已成功将物品放于宠物身上"; }),
            1);
  // Taking back an item the grids do not hold still brings it and lowers the load.
  sender.PetText29 = Item(1003, 0, 0);
  Pet183(37, Item(1009, 0, 0));
  EXPECT_EQ(role.CountItem(1003), 0);
  EXPECT_EQ(role.CountItem(1009), 1);
  EXPECT_EQ(PetsView().PetBag().Load, -3);
  EXPECT_EQ(LastNote(), "已成功从宠物身上取回物品");
  Pet183(37, Item(1002, 0, 0));
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][0].ItemId, 0);
  // An empty answer is a refusal: the pending list stays.
  sender.PetText28 = Item(1004, 0, 0);
  Pet183(36, "");
  EXPECT_EQ(LastNote(), "将物品放于宠物身上失败");
  EXPECT_EQ(sender.PetText28, Item(1004, 0, 0));
  Pet183(37, "");
  EXPECT_EQ(LastNote(), "将宠物身上物品取回失败");
}

TEST_F(PetMessages, MoneyAfterATransfer) {
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  Pet183(39, PackLong(300) + PackLong(40));
  EXPECT_EQ(role.FMoney, 300u);
  EXPECT_EQ(role.FPets[0].Money, 40u);
  EXPECT_TRUE(notes.Notices.empty());
  PetsView().PlacePetBankForm(std::make_unique<Tzor_PetBankForm>());
  Pet183(39, PackLong(310) + PackLong(30));
  EXPECT_EQ(LastNote(), "宠物金额存取成功");
  EXPECT_THROW(Pet183(39, PackLong(1) + PackLong(0x80000000u)), std::out_of_range);
  EXPECT_EQ(role.FMoney, 310u);
}

TEST_F(PetMessages, ErrandResultLines) {
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  role.FPets[0].Name = "Bao";
  Own()->SetPet(52001, "Bao");
  Trf_Pet& pet = *Own()->Pet;
  PetsView().ArrangePetBag().Add(1001, 1, 1);
  PetsView().ArrangePetBag().Add(1002, 2, 2);
  struct Case {
    const char* what;
    uint32_t moneyBefore;
    std::string rest;
    const char* line;
    uint8_t wentWell;
  };
  const Case cases[] = {
      {"sell up", 500, Bytes({1, 1}) + PackLong(800), "Q宝卖掉物品带回来300元。", 1},
      {"sell down", 800, Bytes({1, 1}) + PackLong(500) + Item(1001, 1, 1), "Q宝卖掉物品带回来-300元。", 1},
      {"sell failed", 0, Bytes({1, 2}), "Q宝没将物品卖掉！", 0},
      {"buy", 0, Bytes({2, 1}) + PackLong(50) + Item(1003, 3, 3), "Q宝购买物品回来了。", 1},
      {"deposit failed", 0, Bytes({3, 2}), "Q宝没帮你寄放物品！", 0},
      {"repair", 0, Bytes({4, 1}) + PackLong(40) + Item(1002, 2, 9), "Q宝帮你把物品修好了。", 1},
      {"deliver", 0, Bytes({5, 1}) + Item(1003, 3, 3), "Q宝帮你把物品送出去了。", 1},
      {"find overseas", 0, Bytes({6, 1}) + PackLong(7) + PackWord(9810) + PackLong(30) + PackLong(40),
       "你的宠物已成功找到seven行踪  但此人正在海外 位置将不会显示于地图", 1},
      {"find village", 0, Bytes({6, 1}) + PackLong(7) + PackWord(9519) + PackLong(30) + PackLong(40),
       "你的宠物已成功找到seven行踪  此人正在梅村的耕种区", 1},
      {"find shown", 0, Bytes({6, 1}) + PackLong(8) + PackWord(1000) + PackLong(30) + PackLong(40),
       "你的宠物已成功找到行踪  位置将显示于地图(用绿点表示)", 1},
      {"not found", 0, Bytes({6, 2}), "Q宝找不到你想找的人！", 0},
      {"same scene", 0, Bytes({6, 3}), "你要找的人跟你同场景", 1},
  };
  qm_SceneCtrl = new Tqm_SceneCtrl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.moneyBefore) role.FPets[0].Money = c.moneyBefore;
    pet.TripSkill = {1, 0, 0, 0, 0, 0};
    pet.FixedTrip = 1;
    pet.GoodReturn = static_cast<uint8_t>(1 - c.wentWell);
    Pet183(38, c.rest);
    EXPECT_EQ(LastNote(), c.line);
    EXPECT_EQ(notes.Notices.back().colour, 2);
    EXPECT_EQ(pet.GoodReturn, c.wentWell);
    EXPECT_EQ(pet.TripSkill, (std::array<uint8_t, 6>{}));
    EXPECT_EQ(pet.FixedTrip, 0);
    if (std::string(c.what) == "find overseas") {
      EXPECT_EQ(qm_SceneCtrl->LocatedX, -2000);
      EXPECT_EQ(qm_SceneCtrl->LocatedMap, 9810);
    }
  }
  EXPECT_EQ(qm_SceneCtrl->LocatedX, 30);
  // The sold item left the bag, the bought one came, the repaired one has its byte.
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][0].ItemId, 0);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[1][0].Byte, 9);
  EXPECT_EQ(role.FPets[0].Money, 40u);
  // A negative money stops the result before the flags are cleared.
  pet.TripSkill[0] = 1;
  EXPECT_THROW(Pet183(38, Bytes({2, 1}) + PackLong(0xFFFFFFFFu)), std::out_of_range);
  EXPECT_EQ(pet.TripSkill[0], 1);
}

TEST_F(PetMessages, ErrandsTripsAndCultivationStart) {
  role.FPets[0] = RolePetRec{};
  role.FPets[0].Name = "Bao";
  role.FPets[0].Kind = 52012;
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  Own()->SetPet(52012, "Bao");
  Trf_Pet& pet = *Own()->Pet;
  Pet183(33, PackLong(1500) + Bytes({99}));
  EXPECT_EQ(LastNote(), "你的宠物正在游玩");
  EXPECT_EQ(pet.FixedTripKind, 1);
  EXPECT_EQ(pet.FixedTrip, 1);
  EXPECT_EQ(pet.TripTimeSpent, 1500u);
  notes.Notices.clear();
  Pet183(33, PackLong(0) + Bytes({120}));
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "你的宠物正在修行");
  EXPECT_EQ(pet.Resting, 1);
  Pet183(34, Bytes({1, 0}));
  EXPECT_EQ(LastNote(), "Bao已成功修练到伐木的职业技能");
  EXPECT_EQ(pet.Resting, 0);
  Pet183(34, Bytes({1, 6}));
  EXPECT_EQ(LastNote(), "Bao已成功修练到寻人技能");
  Pet183(34, Bytes({2, 1}));
  EXPECT_EQ(LastNote(), "Q宝修行失败");
  Pet183(33, PackLong(0) + Bytes({1}));
  EXPECT_EQ(LastNote(), "你的宠物正在贩卖物品");
  EXPECT_EQ(pet.TripSkill[0], 1);
  // A trip of its own is not told while an errand runs.
  notes.Notices.clear();
  Pet183(40, PackLong(21) + PackWord(1));
  EXPECT_TRUE(notes.Notices.empty());
  pet.TripSkill = {};
  pet.FixedTripKind = 0;
  pet.FixedTrip = 0;
  Pet183(40, PackLong(kOwnId) + PackWord(1));
  EXPECT_EQ(LastNote(), "Q宝出去游玩了.......");
  EXPECT_EQ(pet.FixedTrip, 1);
  EXPECT_EQ(pet.Away, 1);
  Pet183(41, PackLong(kOwnId) + PackWord(1));
  EXPECT_EQ(pet.Away, 0);
  EXPECT_EQ(pet.Returning, 1);
}

// An errand sent after an earlier one lasts its whole trip: the time the
// earlier errand had spent no longer counts. Depositing starts from nothing,
// finding a person 1 ms in. The pet's skills are at level 20, its speed 0:
// 2500 / 20 = 125, a trip of 127,000 ms.
TEST_F(PetMessages, AnErrandSentAfterAnotherLastsItsWholeTrip) {
  test_support::SavedGlobals clock;
  clock.Set(qm_NowTime, 1000u);  // a trip start of 0 would be no trip
  role.FPets[0] = RolePetRec{};
  role.FPets[0].Name = "Bao";
  role.FPets[0].Kind = 52001;
  role.FPets[0].State = 1;
  role.FPets[0].LifeSkillExp = {50, 50, 50, 50, 50, 50};
  role.FPetIndex = 1;
  Own()->SetPet(52001, "Bao");
  Trf_Pet& pet = *Own()->Pet;
  pet.LifeSkillExp = {50, 50, 50, 50, 50, 50};
  PetsView().ArrangePetBag().Add(1001, 1, 1);
  qm_SceneCtrl = new Tqm_SceneCtrl();
  Tqm_StageCtrl::InstallSceneHooks();
  constexpr uint32_t kTrip = 127000;
  struct Case {
    const char* what;
    int skill;
    const char* target;
    uint32_t firstAsk;  // ms after sending
  };
  const Case cases[] = {
      {"deposit", 2, "", kTrip + 1 + 3000},
      {"find a person", 5, "seven", kTrip + 3000},
  };
  Tqm_MemSur screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The earlier errand had spent 600,000 ms when it started, and is over.
    Pet183(33, PackLong(600000) + Bytes({3}));
    Pet183(38, Bytes({3, 2}));
    ASSERT_EQ(pet.TripSkill, (std::array<uint8_t, 6>{}));
    TPelk_PetSkillForm& skills = PetsView().EnsurePetSkillForm();
    skills.ShowForm();
    skills.RowClick(c.skill);
    ASSERT_NE(PetsView().PetLifeSkillForm(), nullptr);
    Tzor_PetLifeSkillForm& form = *PetsView().PetLifeSkillForm();
    if (c.skill == 2) form.ItemClick(0, 0, 0);
    form.Editor->SetText(c.target);
    form.Confirm();
    ASSERT_EQ(SentCodes(), std::vector<int>{0x97});
    sent.clear();
    const uint32_t start = qm_NowTime;
    Pet183(40, PackLong(kOwnId) + PackWord(1));  // the pet leaves
    // Frames every 20 ms, every 1 ms from 100 ms before the trip's end.
    uint32_t firstAsk = 0;
    for (uint32_t t = 0; t <= kTrip + 3100 && firstAsk == 0; t += (t + 100 < kTrip) ? 20 : 1) {
      qm_NowTime = start + t;
      pet.Draw(pet.X - 400, pet.Y - 300, screen);
      if (!sent.empty()) firstAsk = t;
    }
    EXPECT_EQ(firstAsk, c.firstAsk);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"97 22"});
    Pet183(41, PackLong(kOwnId) + PackWord(1));  // and is back
  }
}

TEST_F(PetMessages, WorkLinesMessengersAndOtherPets) {
  role.FPets[0].Name = "Bao";
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  struct Case {
    int kind, line;
    std::string text;
  };
  const Case cases[] = {
      {2, 7, "Bao"},
      {0, 7, "Bao不知道什么时候爬上你的背，好重-_-\"…."},
      {3, 10, "Bao很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
      {9, 0, "Bao丢了一些奇怪的东西到灶里"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Pet183(32, Bytes({c.kind, c.line}));
    EXPECT_EQ(LastNote(), c.text);
  }
  const size_t lines = notes.Notices.size();
  EXPECT_THROW(Pet183(32, Bytes({10, 0})), std::out_of_range);
  EXPECT_THROW(Pet183(32, Bytes({0, 11})), std::out_of_range);
  EXPECT_EQ(notes.Notices.size(), lines);
  // A messenger's kind 3 adds the player's name alone, twice.
  Pet183(44, PackLong(7) + Bytes({3}));
  ASSERT_EQ(notes.Notices.size(), lines + 2);
  EXPECT_EQ(notes.Notices[lines].text, "seven");
  EXPECT_EQ(LastNote(), "seven");
  EXPECT_EQ(Own()->FaceAnimStart, 1);
  Pet183(44, PackLong(7) + Bytes({2}));
  EXPECT_EQ(LastNote(), "seven的Q宝已找到你的行踪");
  // Another character's pet goes out on an errand and comes back.
  Tqm_Man& other = *men.FindMan(21);
  other.SetPet(52003, "Wu");
  Pet183(42, PackLong(21) + Bytes({1, 4}));
  EXPECT_EQ(other.Pet->Away, 1);
  EXPECT_EQ(other.Pet->TripSkill[3], 1);
  Pet183(42, PackLong(21) + Bytes({2}));
  EXPECT_EQ(other.Pet->Away, 0);
  Pet183(40, PackLong(21) + PackWord(0));
  EXPECT_EQ(other.Pet, nullptr);
}

TEST_F(PetMessages, CareGrowthAndFostering) {
  role.FPets[0].Name = "Bao";
  role.FPets[0].State = 1;
  role.FPetIndex = 1;
  Pet183(17, Bytes({1}));
  EXPECT_EQ(LastNote(), "Bao吃完食物后,一脸满足的样子");
  EXPECT_EQ(notes.Notices.back().colour, 2);
  Pet183(26, Bytes({0}));
  EXPECT_EQ(LastNote(), "");
  EXPECT_EQ(notes.Notices.back().colour, 0);
  Pet183(16, Bytes({2, 1, 30, 9, 99, 4, 31}));
  EXPECT_EQ(role.FPets[0].Learning, 30);
  EXPECT_EQ(role.FPets[0].Speed, 31);
  EXPECT_EQ(Boxes(), std::deque<std::string>{"Q宝成长失败!"});
  // A code without its value ends the handler: no box.
  EXPECT_THROW(Pet183(16, Bytes({2, 2, 40, 3})), std::out_of_range);
  EXPECT_EQ(role.FPets[0].Strength, 40);
  EXPECT_TRUE(Boxes().empty());
  Pet183(13, Bytes({3}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{""});
  EXPECT_EQ(role.FPetIndex, 1);
  Pet183(13, Bytes({1}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"寄养Q宝成功!"});
  EXPECT_EQ(role.FPetIndex, 0);
}

TEST_F(PetMessages, TheLittleGhost) {
  Pet183(50, Bytes({9}));
  ASSERT_NE(PetsView().B_DevilForm(), nullptr);
  EXPECT_EQ(PetsView().B_DevilForm()->Stage, 0);
  Pet183(50, Bytes({1}) + PackWord(150));
  EXPECT_EQ(PetsView().B_DevilForm()->Stage, 1);
  EXPECT_EQ(PetsView().B_DevilForm()->StageText, "成长期");
  Pet183(50, Bytes({5}) + PackLong(42));
  EXPECT_EQ(PetsView().B_DevilForm()->ExpText, "经验值:42");
  Pet183(51, "LittleGhost");
  EXPECT_EQ(PetsView().B_DevilForm()->GhostName, "LittleGhos");
  Pet183(50, Bytes({3, 0}));
  EXPECT_EQ(LastNote(), "饥饿度已达零，小鬼死亡");
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x97, 41})});
  EXPECT_EQ(PetsView().B_DevilForm(), nullptr) << "a dead ghost's window is freed";
}

TEST_F(PetMessages, MinesOnTheBattleField) {
  TQo_Fight fight;
  QoFight = &fight;
  fight.PlayerCount = 2;
  fight.Players[0].Present = 1;
  fight.Players[0].Camp = 2;
  fight.Players[1].Present = 1;
  fight.Players[1].CharId = 7;
  Pet183(53, PackWord(41001) + Bytes({10, 20}) + PackWord(41002) + Bytes({30, 40}));
  ASSERT_EQ(fight.PlacedItems.size(), 2u);
  EXPECT_EQ(fight.PlacedItems[1].Row, 30);
  EXPECT_EQ(fight.PlacedItems[1].Col, 40);
  EXPECT_EQ(fight.CellAt(10, 20).GroundItemId, 41001);
  EXPECT_EQ(fight.CellAt(10, 20).CellItemCamp, 2);
  EXPECT_EQ(fight.ItemsPlaced, 1) << "the field draws its cells' items";
  // Removing the first mine clears its cell and zeroes its entry; the count stays.
  Pet183(54, PackWord(0) + Bytes({10, 20}));
  ASSERT_EQ(fight.PlacedItems.size(), 2u);
  EXPECT_EQ(fight.PlacedItems[0].Row, 0);
  EXPECT_EQ(fight.PlacedItems[0].Col, 0);
  EXPECT_EQ(fight.PlacedItems[1].Row, 30);
  EXPECT_EQ(fight.CellAt(10, 20).GroundItemId, 0);
  EXPECT_EQ(fight.CellAt(10, 20).CellItemCamp, 0);
  // A mine the list does not hold still clears its cell.
  Pet183(52, PackWord(9) + Bytes({5, 6}));
  fight.PlacedItems.pop_back();
  Pet183(54, PackWord(0) + Bytes({5, 6}));
  EXPECT_EQ(fight.CellAt(5, 6).GroundItemId, 0);
  EXPECT_EQ(fight.PlacedItems.size(), 2u);
  // An empty placement places nothing, and still tells the field.
  fight.ItemsPlaced = 0;
  Pet183(52, "");
  EXPECT_EQ(fight.PlacedItems.size(), 2u);
  EXPECT_EQ(fight.ItemsPlaced, 1);
  // An index past the field stops at that record; the one before stays.
  fight.ItemsPlaced = 0;
  EXPECT_THROW(Pet183(52, PackWord(41003) + Bytes({1, 1}) + PackWord(41004) + Bytes({251, 0})), std::out_of_range);
  EXPECT_EQ(fight.PlacedItems.size(), 3u);
  EXPECT_EQ(fight.CellAt(1, 1).GroundItemId, 41003);
  EXPECT_EQ(fight.ItemsPlaced, 0) << "a message cut short does not tell the field";
  Pet183(55, PackLong(7));
  EXPECT_EQ(LastNote(), "seven踩到蛊毒地雷");
  EXPECT_EQ(notes.Notices.back().colour, 2);
  EXPECT_EQ(fight.Players[1].SteppedOnMine, 1);
  // A known player whom no fighter record holds is still told.
  players.Items(players.AddPlayer(8))->Name = "eight";
  Pet183(55, PackLong(8));
  EXPECT_EQ(LastNote(), "eight踩到蛊毒地雷");
}

TEST_F(PetMessages, MountAndStableLines) {
  struct Case {
    uint8_t kindByte;
    uint16_t stamina;
    const char* line;
  };
  for (const Case& c : {Case{5, 0, "马儿回马厩"}, Case{3, 0, "马儿死亡"}, Case{3, 9, "马儿快饿死了"}, Case{3, 10, ""}}) {
    SCOPED_TRACE(c.stamina);
    notes.Notices.clear();
    Own()->Mount(1);
    Own()->Horse->HealthMax = 100;
    role.FMountKind = c.kindByte;
    Mount172(4, PackWord(c.stamina));
    EXPECT_EQ(role.FMountB, c.stamina);
    if (*c.line) {
      EXPECT_EQ(LastNote(), c.line);
    } else {
      EXPECT_TRUE(notes.Notices.empty());
    }
    if (c.stamina == 0) {
      EXPECT_EQ(Own()->Horse, nullptr);
    } else {
      EXPECT_EQ(Own()->Horse->Health, c.stamina);
    }
  }
  Mount172(10, "Red");
  EXPECT_EQ(LastNote(), "马厩中的马儿 Red 老死");
  Mount172(12, Bytes({30}));
  EXPECT_EQ(LastNote(), "马儿正在休息，需30秒才能领");
  Mount172(8, "");
  EXPECT_EQ(LastNote(), "没有马匹可领");
  EXPECT_EQ(PetsView().HorseForm(), nullptr);
  const auto horse = [](uint8_t kind, const std::string& name, uint16_t stamina) {
    return Bytes({0, kind, static_cast<int>(name.size())}) + name + std::string(10 - name.size(), '\0') +
           PackLong(99) + PackWord(stamina) + PackWord(200) + Bytes({7});
  };
  // A stable record: number, kind, name (length byte and 14 bytes), stamina,
  // maximum stamina, tameness.
  const auto stableHorse = [](uint8_t kind, const std::string& name, uint16_t stamina) {
    return Bytes({0, kind, static_cast<int>(name.size())}) + name + std::string(14 - name.size(), '\0') +
           PackWord(stamina) + PackWord(200) + Bytes({7});
  };
  Mount172(8, stableHorse(2, "Bai", 150) + stableHorse(5, "Hei", 20));
  ASSERT_NE(PetsView().HorseForm(), nullptr);
  EXPECT_TRUE(PetsView().HorseForm()->Visible);
  ASSERT_EQ(PetsView().HorseForm()->Horses.size(), 2u);
  EXPECT_EQ(PetsView().HorseForm()->Horses[1].Name, "Hei");
  EXPECT_EQ(PetsView().HorseForm()->Horses[0].Stamina, 150);
  // Records past the fourth are not stored; a short record is an error.
  Mount172(8, stableHorse(1, "a", 1) + stableHorse(1, "b", 1) + stableHorse(1, "c", 1) + stableHorse(1, "d", 1) +
                  stableHorse(1, "e", 1));
  EXPECT_EQ(PetsView().HorseForm()->Horses.size(), 4u);
  EXPECT_THROW(Mount172(8, stableHorse(1, "a", 1) + "x"), std::out_of_range);
  // The own horse record mounts the own man with its name and values.
  Mount172(9, horse(3, "Qing", 120));
  EXPECT_EQ(role.FMountKind, 3);
  EXPECT_EQ(role.FMountTameness, 7);
  ASSERT_NE(Own()->Horse, nullptr);
  EXPECT_EQ(Own()->Horse->Kind, 2u);
  EXPECT_EQ(Own()->Horse->Name, "Qing");
  EXPECT_EQ(Own()->Horse->Health, 120u);
  EXPECT_EQ(Own()->Horse->HealthMax, 200u);
  EXPECT_EQ(Own()->Horse->KeptValue, 99u);
  Mount172(13, Bytes({44}));
  EXPECT_EQ(role.FMountTameness, 44);
}

TEST_F(PetMessages, MountsOfCharacters) {
  Tqm_Man& other = *men.FindMan(21);
  // Two records, the first for a character not on the map.
  const auto record = [](uint32_t id, uint8_t action, uint8_t kind, const std::string& name) {
    return PackLong(id) + Bytes({action, kind, static_cast<int>(name.size())}) + name +
           std::string(10 - name.size(), '\0');
  };
  Mount172(7, record(99, 1, 2, "x") + record(21, 1, 3, "Hong"));
  ASSERT_NE(other.Horse, nullptr);
  EXPECT_EQ(other.Horse->Name, "Hong");
  EXPECT_EQ(other.Riding, 1);
  Mount172(2, PackLong(21) + "Lan");
  EXPECT_EQ(other.Horse->Name, "Lan");
  Mount172(3, PackLong(21) + Bytes({2}));
  EXPECT_EQ(other.Riding, 0);
  Mount172(5, PackLong(21));
  EXPECT_EQ(other.Horse, nullptr);
  Mount172(6, PackLong(21) + Bytes({1}) + "Zi");
  ASSERT_NE(other.Horse, nullptr);
  EXPECT_EQ(other.Horse->Kind, 0u);
  EXPECT_EQ(other.Horse->Name, "Zi");
  Mount172(6, PackLong(21) + Bytes({0}));
  EXPECT_EQ(other.Horse, nullptr);
  // Without a horse there is no ride.
  Mount172(3, PackLong(21) + Bytes({1}));
  EXPECT_EQ(other.Riding, 0);
  // A negative id stops before anything changes.
  EXPECT_THROW(Mount172(6, PackLong(0x80000015u) + Bytes({1})), std::out_of_range);
  // The coins and a given item.
  Mount172(50, PackLong(321));
  EXPECT_EQ(role.FPlayCoins, 321u);
  Mount172(53, PackWord(1001) + PackWord(4) + Bytes({6}));
  EXPECT_EQ(role.CountItem(1001), 1);
}

// However the rider gets off, the character walks at the base speed again
// (a horse's speed no longer counts) from where it stands.
TEST_F(PetMessages, GettingOffARiddenHorseWalksAtTheBaseSpeed) {
  Tqm_Man& other = *men.FindMan(21);
  const auto record = [](uint32_t id, uint8_t action, uint8_t kind) {
    return PackLong(id) + Bytes({action, kind, 1}) + "h" + std::string(9, '\0');
  };
  const struct {
    const char* name;
    int sub;
    std::string rest;
  } cases[] = {
      {"stops riding", 3, PackLong(21) + Bytes({2})},
      {"the mount taken away", 6, PackLong(21) + Bytes({0})},
      {"dismounted", 5, PackLong(21)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mount172(7, record(21, 1, 3));
    ASSERT_EQ(other.Riding, 1);
    other.SetSpeed(40);
    ASSERT_NE(other.Speed, 260);
    Mount172(c.sub, c.rest);
    EXPECT_EQ(other.Riding, 0);
    EXPECT_EQ(other.Speed, 260);
  }
}

TEST_F(PetMessages, AFallingTrainingDegreeIsStoredAndTheRestRefused) {
  MiniGamesView games;
  std::string record(74, '\0');
  record[27] = 20;  // training degree 20
  Mount172(14, record);
  EXPECT_EQ(games.PetShark().TrainingDegree(), 20);
  Mount172(15, PackWord(25) + Bytes({3, 4}));
  EXPECT_EQ(LastNote(), "训练度上升5");
  EXPECT_EQ(games.PetShark().ValueA(), 3);
  EXPECT_EQ(games.PetShark().Attribute(5), 4);
  const size_t lines = notes.Notices.size();
  // A fall: the degree is kept, the fatigue and attribute 5 are not taken.
  const uint8_t fatigue = games.PetShark().Fatigue();
  EXPECT_THROW(Mount172(19, PackWord(12) + Bytes({8, 9})), std::out_of_range);
  EXPECT_EQ(notes.Notices.size(), lines);
  EXPECT_EQ(games.PetShark().TrainingDegree(), 12);
  EXPECT_EQ(games.PetShark().Fatigue(), fatigue);
  EXPECT_EQ(games.PetShark().Attribute(5), 4);
  // The same degree again: no line, the other bytes taken.
  Mount172(15, PackWord(12) + Bytes({5, 6}));
  EXPECT_EQ(notes.Notices.size(), lines);
  EXPECT_EQ(games.PetShark().ValueA(), 5);
  EXPECT_EQ(games.PetShark().Attribute(5), 6);
  Mount172(19, PackWord(12) + Bytes({8, 9}));
  EXPECT_EQ(games.PetShark().Fatigue(), 8);
  Mount172(20, "Shark");
  EXPECT_EQ(games.PetShark().Name(), "Shark");
  Mount172(22, Bytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(games.PetShark().Attribute(3), 3);
  Mount172(17, "");
  EXPECT_EQ(games.PetShark().Name(), "");
  EXPECT_EQ(games.PetShark().TrainingDegree(), 0);
  // The three words of 52 are also the mall's featured goods.
  TradeModule::Get().SetFeaturedGoods({});
  Mount172(52, PackWord(1001) + PackWord(0) + PackWord(28007));
  EXPECT_EQ(games.PetShark().ValueD, 28007);
  EXPECT_EQ(TradeView().FeaturedIds(), (std::array<uint16_t, 3>{1001, 0, 28007}));
}

// Without a walking pet, a trip window or a battle only those parts are skipped.
TEST_F(PetMessages, MissingObjectsSkipOnlyTheirPart) {
  ASSERT_EQ(Own()->Pet, nullptr);
  Pet183(14, Bytes({9}));  // a slot outside 1..5: no walking pet for it
  EXPECT_EQ(role.FPetIndex, 9);
  EXPECT_EQ(Own()->Pet, nullptr);
  Pet183(33, PackLong(10) + Bytes({2}));
  EXPECT_EQ(LastNote(), "你的宠物正在购买物品");
  Pet183(38, Bytes({5, 2}));
  EXPECT_EQ(LastNote(), "Q宝送东西失败！");
  Pet183(34, Bytes({2, 0}));
  EXPECT_EQ(LastNote(), "Q宝修行失败");
  Pet183(35, Item(58205, 0, 0));
  EXPECT_EQ(PetsView().PetBag().Load, 2);
  Pet183(28, PackLong(7) + Bytes({1}) + Item(1001, 0, 0) + Bytes({0}));
  Pet183(29, PackLong(7) + PackLong(5));
  Pet183(30, "");
  EXPECT_EQ(LastNote(), "完成Q宝交易!");
  Pet183(52, PackWord(1) + Bytes({1, 1}));
  Pet183(54, PackWord(1) + Bytes({1, 1}));
  Pet183(55, PackLong(7));
  EXPECT_EQ(LastNote(), "seven踩到蛊毒地雷");
  Mount172(4, PackWord(5));  // no mount on the own man
  EXPECT_EQ(role.FMountB, 5);
  Mount172(2, PackLong(21) + "Lan");  // no mount on the character
  Mount172(38, "x");                  // no care window: the answer finds nobody
  EXPECT_TRUE(WarningLines().empty());
}

TEST_F(PetMessages, ShortPayloadsStopAtTheirMissingField) {
  struct Case {
    bool pet;
    int sub;
    std::string rest;
  };
  const Case cases[] = {
      {true, 10, Bytes({0, 1, 5})},       {true, 11, ""},
      {true, 16, ""},                     {true, 17, ""},
      {true, 27, PackLong(7) + PackLong(kOwnId) + Bytes({1})},
      {true, 28, PackLong(7)},            {true, 29, PackLong(7) + Bytes({1, 2})},
      {true, 31, Bytes({1, 7})},          {true, 32, Bytes({1})},
      {true, 33, PackLong(1)},            {true, 34, Bytes({1})},
      {true, 35, Item(1001, 0, 0) + Bytes({1, 2})},
      {true, 38, Bytes({1, 1}) + Bytes({1})},
      {true, 39, PackLong(5)},            {true, 40, PackLong(21)},
      {true, 42, PackLong(21) + Bytes({1})},
      {true, 44, PackLong(7)},            {true, 50, Bytes({2, 1})},
      {true, 55, Bytes({7, 0})},          {false, 3, PackLong(21)},
      {false, 4, Bytes({1})},             {false, 7, PackLong(21) + Bytes({1, 2, 3})},
      {false, 9, std::string(21, '\0')},  {false, 11, PackLong(21) + PackWord(1)},
      {false, 14, std::string(73, '\0')}, {false, 15, PackWord(30) + Bytes({1})},
      {false, 18, Bytes({1}) + std::string(7, '\0')},
      {false, 22, Bytes({1, 2, 3, 4})},   {false, 52, PackWord(1) + PackWord(2)},
  };
  role.FMoney = 123;
  for (const Case& c : cases) {
    SCOPED_TRACE((c.pet ? "183/" : "172/") + std::to_string(c.sub));
    if (c.pet) {
      EXPECT_THROW(Pet183(c.sub, c.rest), std::out_of_range);
    } else {
      EXPECT_THROW(Mount172(c.sub, c.rest), std::out_of_range);
    }
  }
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(role.FMoney, 123u);
  EXPECT_EQ(role.FMountKind, 0);
  EXPECT_EQ(MiniGamesView().PetShark().TrainingDegree(), 0);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][0].ItemId, 1001);
  EXPECT_EQ(PetsView().PetBag().Bag.Entries[1][0].ItemId, 0);
}

}  // namespace dispatch_pets_test

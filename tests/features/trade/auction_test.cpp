// The auction house: the own batch, bids and offers, the channels and the
// results the server sends (marks released or items gone per result), a
// battle that closes the auction house and the results that end that
// close's mark, the rank list kept up to date, and the batch selection
// window's quantities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/auction_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace auction_test {

using test_support::Hex;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// 1001 and 1002 lie in the first container; 1003 may not be auctioned.
constexpr struct {
  uint16_t id;
  uint8_t tradeClass;
  const char* name;
} kItems[] = {{1001, 0, "sword"}, {1002, 0, "shield"}, {1003, 5, "seal"}, {1004, 0, "bow"}, {1005, 0, "axe"}};

class Auction : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t position = 0;
    for (const auto& t : kItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(1);
      r.SetWeight(1);
      r.SetU8(176, t.tradeClass);
      r.SetName(t.name);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    role->FArmStrength = 255;
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(TextInputForm, &input);
    globals.Keep(qm_NowTime, qm_PlayerManager);
    qm_NowTime = 100000;
  }
  void TearDown() override {
    if (AuctionView().AuctionWindow()) {
      delete AuctionView().AuctionWindow()->RankPop;
      AuctionView().AuctionWindow()->RankPop = nullptr;
    }
    menu.ResetForms();
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  // Adds count items to the first container; their first slot.
  int Carry(uint16_t id, int count, uint16_t word = 0, uint8_t state = 0) {
    const int first = role->UsedOf(1);
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(role->AddItem(id, word, 0, 0));
      role->Bags[0][static_cast<size_t>(role->UsedOf(1) - 1)].State = state;
    }
    return first;
  }
  int CountState(uint16_t id, uint8_t state) const {
    int n = 0;
    for (int i = 0; i < role->UsedOf(1); ++i)
      if (role->Slot(1, i).ItemId == id && role->Slot(1, i).State == state) ++n;
    return n;
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // A result of code 0x38: sub-code, channel, item, count and money.
  static std::string Result(uint8_t sub, uint16_t id, uint8_t count, uint32_t money = 0) {
    return std::string{static_cast<char>(sub), 1} + PackWord(id) + PackWord(0) + std::string{0, static_cast<char>(count)} +
           PackLong(money);
  }
  // The auction state and window, opened as the command does.
  void Open() {
    OpenAuction();
    ASSERT_NE(AuctionView().Auction(), nullptr);
    ASSERT_NE(AuctionView().AuctionWindow(), nullptr);
    sent.clear();
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  Tqm_TextInputForm input;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
};

TEST_F(Auction, TheCommandOpensOnceAndClosingEndsTheAuction) {
  OpenAuction();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"34"});
  Wex_SellsHandle* first = AuctionView().Auction();
  OpenAuction();
  EXPECT_EQ(AuctionView().Auction(), first);
  EXPECT_EQ(menu.ModalRoot, AuctionView().AuctionWindow());
  sent.clear();
  CloseAuction();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"24 02"});
  EXPECT_EQ(AuctionView().Auction(), nullptr);
  EXPECT_EQ(AuctionView().AuctionWindow(), nullptr);
}

TEST_F(Auction, ThePoolHoldsOneBatchOfIdenticalItems) {
  Open();
  Wex_SellsHandle& h = *AuctionView().Auction();
  for (int i = 0; i < 25; ++i) h.AddOwnOffer(1001, 0, 0);
  EXPECT_EQ(h.PoolCount, 24);
  EXPECT_EQ(h.Pool[3][5].ItemId, 1001);
  EXPECT_TRUE(h.MatchesBatch(1001, 0, 0));
  EXPECT_FALSE(h.MatchesBatch(1001, 1, 0));  // the second word differs
  h.ClearOwnOffers();
  EXPECT_EQ(h.PoolCount, 0);
  EXPECT_EQ(h.UsedPoolRecords(), 0);
  EXPECT_TRUE(h.MatchesBatch(1002, 7, 3));
}

TEST_F(Auction, APriceIsSentOnlyBetweenOneAnd11999999) {
  const struct {
    bool ok;
    int32_t price;
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {
      {false, 500, {}, ""},
      {true, 0, {}, "数目不能太大或零"},
      {true, -5, {}, "数目不能太大或零"},
      {true, 12000000, {}, "数目不能太大或零"},
      {true, 11999999, {"35 03 E9 03 00 00 00 03 FF 1A B7 00"}, ""},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    const int first = Carry(1001, 3);
    for (int i = 0; i < 3; ++i) {
      AuctionView().Auction()->AddOwnOffer(1001, 0, 0);
      role->Bags[0][static_cast<size_t>(first + i)].State = 21;
    }
    AuctionView().Auction()->Channel = 2;
    sent.clear();
    notes.Notices.clear();
    AuctionView().Auction()->PriceAnswer(c.ok, c.price);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(AuctionView().Auction()->PoolCount, 0);
    // A refused price gives the items back; a sent batch stays marked.
    EXPECT_EQ(CountState(1001, 21), c.sent.empty() ? 0 : 3);
    for (int i = 0; i < role->UsedOf(1); ++i) role->Bags[0][static_cast<size_t>(i)] = {};
    role->UsedSlots.fill(0);
    role->ItemCounts.fill(0);
  }
}

TEST_F(Auction, EachResultReleasesRemovesOrAddsTheBatchAsItSays) {
  const struct {
    uint8_t sub;
    int marked, free, money;  // after the result: items still marked, items free, money
    const char* note;
  } cases[] = {
      {1, 3, 0, 500, "您的sword已经列入第1拍卖频道"},
      {2, 1, 2, 500, "该频道的拍卖物品已满"},
      {3, 1, 2, 500, "您的钱不够喔"},
      {4, 1, 0, 9000, "您的sword已经拍卖成功"},
      {5, 1, 2, 500, "拍卖失败"},
      {6, 1, 0, 500, "拍卖失败您的物品将存放于镖局"},
      {7, 1, 0, 500, "拍卖失败"},
      {8, 3, 0, 500, "您的sword将在第1频道拍卖"},
      {9, 3, 2, 9000, "您已经成功买到sword"},
      {10, 3, 0, 9000, "您已经成功买到sword您的物品将存放于镖局"},
      {11, 3, 0, 9000, "您已经成功买到"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sub));
    role = std::make_unique<Tqm_Role>();
    role->FArmStrength = 255;
    qm_Role1 = role.get();
    role->FMoney = 500;
    Carry(1001, 3, 0, 21);
    OnAuctionResult(Result(c.sub, 1001, 2, 9000));
    EXPECT_EQ(CountState(1001, 21), c.marked);
    EXPECT_EQ(CountState(1001, 0), c.free);
    EXPECT_EQ(static_cast<int>(role->FMoney), c.money);
    EXPECT_EQ(LastNote(), c.note);
  }
}

// A battle start closes the auction house as its close button does (the
// server hears it leave, the state goes) and marks the close: bid floors
// are ignored until a result 4 to 7, which, like every result, reaches the
// batch already offered without the state. The command opens the auction
// again at once.
TEST_F(Auction, ABattleClosesTheAuctionAndResultsFourToSevenEndTheMark) {
  // The battle's world: the scene it starts in and the battle object.
  Tqm_SceneCtrl scene;
  TQo qo;
  globals.Set(qm_SceneCtrl, &scene);
  globals.Set(qm_Qo, &qo);
  globals.Keep(QoFight);
  // A battle start of mode 3 on map 5700.
  const std::string battle = PackWord(31) + PackLong(900) + std::string{0, 0, 0, 3, 0, 1} + PackLong(5700) +
                             PackLong(0) + PackWord(0) + PackWord(0);
  const struct {
    uint8_t sub;
    bool ends;     // the result ends the mark
    bool returns;  // the offered item comes back (else it is gone)
  } cases[] = {{4, true, false}, {5, true, true}, {6, true, false}, {7, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sub));
    for (int i = 0; i < role->UsedOf(1); ++i) role->Bags[0][static_cast<size_t>(i)] = {};
    role->UsedSlots.fill(0);
    role->ItemCounts.fill(0);
    Carry(1001, 1, 0, 21);  // offered before the battle
    Open();
    notes.Notices.clear();
    stage.Dispatch(0xD1, battle);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"24 02"});
    EXPECT_EQ(AuctionView().AuctionWindow(), nullptr);
    EXPECT_EQ(AuctionView().Auction(), nullptr);
    EXPECT_EQ(AuctionView().AuctionInterrupted(), 1);
    ASSERT_FALSE(notes.Notices.empty());
    EXPECT_EQ(notes.Notices[0].text, "PK中..玩家拍卖物品不会遗失..");
    qo.EndBattle();
    // The command opens the auction again; its bid floors wait for the mark.
    sent.clear();
    OpenAuction();
    EXPECT_EQ(SentHex(), std::vector<std::string>{"34"});
    ASSERT_NE(AuctionView().Auction(), nullptr);
    stage.Dispatch(0x3C, Bytes({1, 9}));
    EXPECT_EQ(AuctionView().Auction()->Channels[0].BidFloor, 0);
    stage.Dispatch(0x38, Result(c.sub, 1001, 1, 9000));
    EXPECT_EQ(AuctionView().AuctionInterrupted(), c.ends ? 0 : 1);
    EXPECT_EQ(CountState(1001, 21), 0);
    EXPECT_EQ(CountState(1001, 0), c.returns ? 1 : 0);
    ASSERT_NE(AuctionView().Auction(), nullptr);  // the auction opened again stays
    stage.Dispatch(0x3C, Bytes({1, 9}));
    EXPECT_EQ(AuctionView().Auction()->Channels[0].BidFloor, c.ends ? 9 : 0);
    CloseAuction();
  }
  delete QoFight;
  QoFight = nullptr;
}

TEST_F(Auction, AChannelIsReplacedWholeAndBadChannelsChangeNothing) {
  Open();
  Tqm_PlayerManager players;
  test_support::AddPlayers(players, {{7, "seven"}});
  qm_PlayerManager = &players;
  auto channel = [](uint8_t ch, int32_t bidder, int upcoming) {
    std::string p{static_cast<char>(ch)};
    p += PackWord(1001) + PackWord(2) + std::string{3, 4} + PackLong(static_cast<uint32_t>(bidder)) +
         std::string{9} + PackLong(700);
    for (int k = 0; k < upcoming; ++k) p += PackWord(1002) + PackWord(0) + std::string{0, 1};
    return p;
  };
  OnAuctionChannel(channel(2, 7, 5));
  const TChanelInfo& c = AuctionView().Auction()->Channels[1];
  EXPECT_EQ(c.ItemName, "sword");
  EXPECT_EQ(c.BidderName, "seven");
  EXPECT_EQ(c.BidFloor, 9);
  EXPECT_EQ(c.Price, 700);
  EXPECT_EQ(c.Upcoming[4].Name, "shield");
  // Only the sale item: the five upcoming records are emptied; an unknown
  // bidder leaves the name empty.
  OnAuctionChannel(channel(2, 8, 0));
  EXPECT_EQ(c.BidderName, "");
  for (const TSellsObjType& u : c.Upcoming) EXPECT_EQ(u.ItemId, 0);
  // Channels outside 1..4 and short records change nothing.
  OnAuctionChannel(channel(5, 7, 1));
  OnAuctionBid(PackLong(7) + Bytes({0}) + PackLong(900));
  EXPECT_THROW(OnAuctionChannel(channel(2, 7, 0).substr(0, 10)), std::out_of_range);
  EXPECT_EQ(c.ItemName, "sword");
  OnAuctionBid(PackLong(7) + Bytes({2}) + PackLong(900));
  EXPECT_EQ(c.BidderName, "seven");
  EXPECT_EQ(c.Price, 900);
  EXPECT_EQ(c.BidFloor, 0);
  qm_PlayerManager = nullptr;
}

// A bidder id or a price with its top bit set ends the handling at that
// field: the fields before it are stored, those after it and the upcoming
// items are not; a new highest bid of that kind changes nothing.
TEST_F(Auction, ANegativeBidderIdOrPriceEndsTheHandlingAtThatField) {
  Open();
  Tqm_PlayerManager players;
  test_support::AddPlayers(players, {{7, "seven"}});
  qm_PlayerManager = &players;
  const auto channel = [](uint32_t bidder, uint32_t price) {
    std::string p{2};
    p += PackWord(1001) + PackWord(0) + std::string{0, 1} + PackLong(bidder) + std::string{9} + PackLong(price);
    return p + PackWord(1002) + PackWord(0) + std::string{0, 1};
  };
  const TChanelInfo& c = AuctionView().Auction()->Channels[1];
  stage.Dispatch(0x37, channel(7, 500));
  ASSERT_EQ(c.Upcoming[0].Name, "shield");
  EXPECT_THROW(stage.Dispatch(0x37, channel(0xFFFFFFFFu, 600)), TFieldError);
  EXPECT_EQ(c.ItemName, "sword");
  EXPECT_EQ(c.BidderName, "");
  EXPECT_EQ(c.BidFloor, 0);
  EXPECT_EQ(c.Price, 0);
  EXPECT_EQ(c.Upcoming[0].ItemId, 0);
  EXPECT_THROW(stage.Dispatch(0x37, channel(7, 0x80000005u)), TFieldError);
  EXPECT_EQ(c.BidderName, "seven");
  EXPECT_EQ(c.BidFloor, 9);
  EXPECT_EQ(c.Price, 0);
  EXPECT_EQ(c.Upcoming[0].ItemId, 0);

  stage.Dispatch(0x37, channel(7, 500));
  for (const std::string& bid : {PackLong(0xFFFFFFFEu) + Bytes({2}) + PackLong(900),
                                 PackLong(7) + Bytes({2}) + PackLong(0x80000009u)}) {
    EXPECT_THROW(stage.Dispatch(0x3A, bid), TFieldError);
    EXPECT_EQ(c.Price, 500);
    EXPECT_EQ(c.BidFloor, 9);
  }
  qm_PlayerManager = nullptr;
}

TEST_F(Auction, ABidMustExceedTheFloorByMoreThanAHundred) {
  Open();
  AuctionView().Auction()->AskBid(0);  // no sale item: no prompt
  EXPECT_FALSE(input.Asking());
  AuctionView().Auction()->Channels[0].ItemId = 1001;
  AuctionView().Auction()->Channels[0].BidFloor = 50;
  AuctionView().Auction()->AskBid(0);
  EXPECT_TRUE(input.Asking());
  const struct {
    int32_t amount;
    const char* sent;
  } cases[] = {{-10, nullptr}, {150, nullptr}, {151, "36 01 97 00 00 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    sent.clear();
    notes.Notices.clear();
    AuctionView().Auction()->BidAnswer(true, c.amount);
    EXPECT_EQ(SentHex(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(LastNote(), c.sent ? "" : "您的喊价太低了");
  }
}

TEST_F(Auction, RanksFollowTheChannelsSaleItems) {
  Open();
  TWex_SellsMainForm& form = *AuctionView().AuctionWindow();
  // Channel 2: sword at rank 1, shield at 5, bow at 5, axe at 5.
  OnAuctionWatchList(Bytes({2}) + PackWord(1001) + Bytes({1, 2}) + PackWord(1002) + Bytes({5, 2}) +
                           PackWord(1004) + Bytes({5, 2}) + PackWord(1005) + Bytes({5, 9}) + PackWord(1001) +
                           Bytes({3}));
  ASSERT_EQ(form.ChannelLists[1].size(), 4u);
  EXPECT_EQ(form.HeaderRows[1], 0);
  EXPECT_EQ(form.HeaderRows[0], -1);
  ASSERT_EQ(form.Combined.size(), 5u);
  EXPECT_EQ(form.Combined[0], std::string("第二频道") + std::string(13, ' ') + "顺位");
  EXPECT_EQ(form.Combined[1], "sword" + std::string(17, ' ') + "  1");
  EXPECT_TRUE(form.RankPopVisible());
  // Upcoming: shield only at index 2; bow twice; axe only at index 0.
  auto& upcoming = AuctionView().Auction()->Channels[1].Upcoming;
  const char* names[] = {"axe", "bow", "shield", "bow", ""};
  for (int k = 0; k < 5; ++k) upcoming[static_cast<size_t>(k)].Name = names[k];
  form.UpdateMySellRanks(2, "");
  const struct {
    const char* name;
    int rank;
  } after[] = {{"sword", 0}, {"shield", 2}, {"bow", 4}, {"axe", 4}};
  ASSERT_EQ(form.ChannelLists[1].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(form.ChannelLists[1][i].Name, after[i].name);
    EXPECT_EQ(form.ChannelLists[1][i].Rank, after[i].rank);
  }
  // A queued notice for the line at rank 0 leaves it; another gets rank 1.
  form.UpdateMySellRanks(2, "sword");
  EXPECT_EQ(form.ChannelLists[1][0].Rank, 0);
  form.UpdateMySellRanks(2, "axe");
  EXPECT_EQ(form.ChannelLists[1][3].Rank, 1);
  // The next change removes the line at rank 0; a channel that empties
  // loses its header at the rebuild.
  form.UpdateMySellRanks(2, "");
  EXPECT_EQ(form.ChannelLists[1].size(), 3u);
  form.ChannelLists[1].clear();
  form.ChannelLists[3].push_back({"bow", 2});
  form.RebuildMySellList();
  EXPECT_EQ(form.HeaderRows[1], -1);
  EXPECT_EQ(form.HeaderRows[3], 0);
  // A channel without a header ignores changes.
  form.UpdateMySellRanks(1, "");
  EXPECT_EQ(form.Combined.size(), 2u);
}

TEST_F(Auction, TheRankQueryGoesAtMostOnceInThreeSeconds) {
  Open();
  const struct {
    uint32_t at;
    bool sends;
  } presses[] = {{100000, true}, {102000, false}, {103000, false}, {103001, true}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.at);
    qm_NowTime = p.at;
    sent.clear();
    AuctionView().AuctionWindow()->MouseDown(platform::ssLeft, 120, 465);
    EXPECT_EQ(SentHex(), p.sends ? std::vector<std::string>{"94 13"} : std::vector<std::string>{});
  }
}

TEST_F(Auction, TheBatchWindowAsksNoMoreThanThePoolTakes) {
  Open();
  AuctionView().AuctionWindow()->SellClick(1);
  ASSERT_NE(AuctionView().BatchWindow(), nullptr);
  TWex_SellsSelectObjForm& w = *AuctionView().BatchWindow();
  EXPECT_EQ(AuctionView().Auction()->Channel, 1);
  Carry(1001, 20);
  Carry(1001, 2, 0, 20);  // on the quick bar: never collected
  const int more = Carry(1001, 10);
  Carry(1001, 1, 5);      // another second word
  for (int i = 0; i < 20; ++i) w.AddToBatch(1, i);
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 20);
  EXPECT_EQ(CountState(1001, 21), 20);
  w.AskQuantity(1, more);
  EXPECT_NE(input.Prompt.find("(1..4)"), std::string::npos) << input.Prompt;
  w.QuantityAnswer(true, 9);
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 24);
  EXPECT_EQ(CountState(1001, 20), 2);
  // A full pool asks nothing; 0 or a negative answer adds nothing.
  input.OnNumber = nullptr;
  w.AskQuantity(1, more + 5);
  EXPECT_FALSE(input.Asking());
  // Dragging a pool cell back frees its item's mark.
  Wex_SellsItemImage cell(&w, Wex_SellsItemImage::kPoolCell, 0, 0);
  w.CellDragEnd(cell);
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 23);
  EXPECT_EQ(CountState(1001, 21), 23);
  w.QuantityAnswer(true, 0);
  w.QuantityAnswer(true, -3);
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 23);
  // An item of another second word, and one that may not be auctioned.
  notes.Notices.clear();
  w.AddToBatch(1, more + 10);
  EXPECT_EQ(LastNote(), "同一批之拍卖物品必须完全相同");
  Carry(1003, 1);
  w.AddToBatch(1, role->UsedOf(1) - 1);
  EXPECT_EQ(LastNote(), "此物品不可拍卖");
  // The close button gives every pooled item back.
  w.CloseClick();
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 0);
  EXPECT_EQ(CountState(1001, 21), 0);
  // Scroll ranges: 11 items give a highest top row of 2; none, 0.
  role->UsedSlots.fill(0);
  role->UsedSlots[0] = 11;
  w.UpdateScrollRange();
  EXPECT_EQ(w.MaxFirstRow[0], 2);
  EXPECT_EQ(w.MaxFirstRow[1], 0);
}

}  // namespace auction_test

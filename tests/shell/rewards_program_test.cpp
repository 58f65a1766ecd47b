// The real program, headless, in the game against the loopback server: the
// daily login notice opens the login window and a press on its claim label
// claims; an exchange of five units; a card put into a set and the set's
// reward claimed; a lottery word gift; and word trades with a partner the
// server plays, asked by it and asking it. Every request is checked as the server received it.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "features/lottery/b_lottery.h"
#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/item_exchange.h"
#include "features/screenshot/zor_phcamera.h"
#include "features/screenshot/zor_phcamera_masks.h"
#include "gamedata/item_table.h"
#include "platform/paths.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/stall.h"
#include "support/file_bytes.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "support/views/rewards_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class RewardsProgramTest : public ProgramLoopbackTest {
 protected:
  // The requests of that code the server received, as hex (code first).
  std::vector<std::string> Requests(uint8_t code) const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == code) out.push_back(test_support::Hex(std::string(1, static_cast<char>(code)) + m.payload));
    return out;
  }
  static std::string LastNote() {
    return qm_NoteForm && !qm_NoteForm->Notices.empty() ? qm_NoteForm->Notices.back().text : "";
  }
  bool Asking(const std::string& prompt) {
    return RunUntil([&] { return qm_OKCancelForm && qm_OKCancelForm->Asking() && qm_OKCancelForm->Prompt == prompt; },
                    200);
  }
};

TEST_F(RewardsProgramTest, DailyLoginExchangeAndCardSetsThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  // The notice of an unclaimed day opens the window; a press on the claim
  // label claims; the server's next notice carries the claimed flag.
  const uint16_t today = static_cast<uint16_t>(TDay_Login::Today());
  server.SendDayLoginNotice(3, today);
  ASSERT_TRUE(
      RunUntil([] { return RewardsView().DailyLoginWindow() && RewardsView().DailyLoginWindow()->Visible; }, 200));
  // The free-fight consent asked after the first notice comes first.
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelFormBig && qm_OKCancelFormBig->Asking(); }, 200));
  qm_OKCancelFormBig->Confirm();
  Step(20);
  Click(TPoint{RewardsView().DailyLoginWindow()->Left + 380, RewardsView().DailyLoginWindow()->Top + 410});
  ASSERT_TRUE(RunUntil([] { return qm_Role1->DayState == 0x0103; }, 200));
  EXPECT_EQ(Requests(0xC1), std::vector<std::string>{"C1 04 02"});
  EXPECT_EQ(LastNote(), "领取每日奖励成功");
  CloseDayLogin();

  // The exchange window reads the sample rates; the third entry of tab 1
  // asks one item each: five units send five requests.
  const uint16_t need = 28055;
  const uint8_t matched = gamedata::ItemRecordOfId(need).U8(173);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(qm_Role1->AddItem(need, 0, matched, 0));
  OpenItemExchange();
  ASSERT_NE(RewardsView().ItemExchangeWindow(), nullptr);
  ASSERT_GE(RewardsView().ItemExchangeWindow()->ShownList.size(), 3u);
  ASSERT_EQ(RewardsView().ItemExchangeWindow()->ShownList[2]->Id, 3);
  RewardsView().ItemExchangeWindow()->QuantityEntered(true, 5, 2);
  EXPECT_EQ(LastNote(), "兑换成功");
  ASSERT_TRUE(RunUntil([&] { return server.ExchangeUnits.size() == 5; }, 200));
  EXPECT_EQ(Requests(0x96), std::vector<std::string>(5, "96 0F 03 00"));
  CloseItemExchange();

  // The first sample set has four cards: each is put in with a yes, the
  // server marks it collected, then the set's reward is claimed.
  for (int i = 0; i < 4; ++i) qm_Role1->Bags[2][static_cast<size_t>(i)] = RoleItemRec{static_cast<uint16_t>(16101 + i), 0, 0, 1, 0, 0};
  qm_Role1->UsedSlots[2] = 4;
  qm_Role1->ItemCounts[2] = 4;
  OpenCardSystem();
  ASSERT_NE(RewardsView().CardWindow(), nullptr);
  RewardsView().CardWindow()->FillAlbum();
  RewardsView().CardWindow()->ClaimSetReward();
  EXPECT_EQ(LastNote(), "套卡尚未搜集完成");
  for (int i = 0; i < 4; ++i) {
    RewardsView().CardWindow()->AlbumCardDblClick(i);
    ASSERT_TRUE(qm_OKCancelForm->Asking());
    qm_OKCancelForm->Confirm();
    ASSERT_TRUE(RunUntil([&] { return RewardsView().CardWindow()->CollectedCount(0) == i + 1; }, 200));
  }
  RewardsView().CardWindow()->ClaimSetReward();
  ASSERT_TRUE(RunUntil([&] { return RewardsView().RewardRecords().GetCardSetFlag(1); }, 200));
  EXPECT_EQ(Requests(0x0C),
            (std::vector<std::string>{"0C 05 01 00 01", "0C 05 01 00 02", "0C 05 01 00 03", "0C 05 01 00 04", "0C 04 01 00"}));
  RewardsView().CardWindow()->ClaimSetReward();
  EXPECT_EQ(LastNote(), "奖励已经领过了");
  CloseCardSystem();
}

TEST_F(RewardsProgramTest, AWordGiftAndAWordTradeThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  // The word list shows the gift window; word 15 buys its gift.
  LotteryView().SetWordMode(0);
  SendLotteryWindowOpen(*qm_MsgSender);
  ASSERT_TRUE(RunUntil(
      [] { return LotteryView().GiftWindow() && LotteryView().GiftWindow()->Visible; }, 200));
  EXPECT_EQ(LotteryView().GiftWindow()->Counts[0], 3u);
  LotteryView().GiftWindow()->AddGiftBall(14);
  LotteryView().GiftWindow()->ClickGift(11);
  ASSERT_TRUE(Asking("确定要兑换《游龙刀》"));
  qm_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return LastNote() == "兑奖成功"; }, 200));
  EXPECT_EQ(Requests(0xA2), (std::vector<std::string>{"A2 01", "A2 02 10 0F 01 00"}));
  HideGiftForm();

  // The partner asks; a yes answers and asks for the own words, which go to
  // the trade window with the partner's offer beside them.
  server.AskWordTrade();
  ASSERT_TRUE(Asking("阿青想与你换彩球卡，是否同意？"));
  qm_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil(
      [] { return LotteryView().WordTradeWindow() && LotteryView().WordTradeWindow()->OwnCounts[0] == 3; },
      200));
  ASSERT_TRUE(RunUntil([] { return LotteryView().WordTradeWindow()->Money[1] == "1500"; }, 200));
  EXPECT_EQ(LotteryView().WordTradeWindow()->Rows[1][15], "剑x 2");
  LotteryView().WordTradeWindow()->AskTradeWordAmount(0);
  LotteryView().WordTradeWindow()->TradeWordAmountEntered(true, 2);
  LotteryView().WordTradeWindow()->ConfirmWordTradeSide();
  ASSERT_TRUE(RunUntil(
      [] {
        return LotteryView().WordTradeWindow()->Confirmed[0] &&
               LotteryView().WordTradeWindow()->Confirmed[1];
      },
      200));
  LotteryView().WordTradeWindow()->TradeWordSide();
  ASSERT_TRUE(RunUntil([] { return LotteryView().WordTradeWindow() == nullptr; }, 200));
  EXPECT_EQ(LastNote(), "交易成功");
  EXPECT_EQ(Requests(0xA2), (std::vector<std::string>{"A2 01", "A2 02 10 0F 01 00", "A2 05 5B 77 00 00 01", "A2 01",
                                                      "A2 06 01 02 00", "A2 07", "A2 08"}));

  // Now the own client asks: the partner's yes opens the trade window with
  // its name, and the trade runs as before; afterwards a word list fills the
  // gift window again.
  server.Received.clear();
  InviteWordTrade(loopback::LoopbackServer::kWordPartner);
  ASSERT_TRUE(RunUntil(
      [] { return LotteryView().WordTradeWindow() && LotteryView().WordTradeWindow()->OwnCounts[0] == 3; },
      200));
  ASSERT_TRUE(RunUntil([] { return LotteryView().WordTradeWindow()->Money[1] == "1500"; }, 200));
  EXPECT_EQ(LotteryView().WordTradeWindow()->Names[1], "阿青");
  EXPECT_TRUE(LotteryView().WordTradeWindow()->Visible);
  LotteryView().WordTradeWindow()->AskTradeWordAmount(14);
  LotteryView().WordTradeWindow()->TradeWordAmountEntered(true, 1);
  LotteryView().WordTradeWindow()->ConfirmWordTradeSide();
  ASSERT_TRUE(RunUntil([] { return LotteryView().WordTradeWindow()->Confirmed[1]; }, 200));
  LotteryView().WordTradeWindow()->TradeWordSide();
  ASSERT_TRUE(RunUntil([] { return LotteryView().WordTradeWindow() == nullptr; }, 200));
  EXPECT_EQ(LastNote(), "交易成功");
  OpenLotteryGifts();
  ASSERT_TRUE(RunUntil(
      [] { return LotteryView().GiftWindow() && LotteryView().GiftWindow()->Visible; }, 200));
  EXPECT_EQ(LotteryView().WordTradeWindow(), nullptr);
  EXPECT_EQ(Requests(0xA2), (std::vector<std::string>{"A2 05 5B 77 00 00", "A2 01", "A2 06 0F 01 00", "A2 07", "A2 08",
                                                      "A2 01"}));
}

// Alt+P on the town map, the program in a folder whose name holds a dot:
// the companion lies beside the BMP and decodes to the own character and
// the characters around it.
TEST_F(RewardsProgramTest, AltPWritesTheCompanionBesideTheScreenshot) {
  const std::string dotted = root + "/game.v1.2";
  std::filesystem::create_directories(dotted);
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.path() != dotted)
      std::filesystem::copy(entry.path(), dotted / entry.path().filename(), std::filesystem::copy_options::recursive);
  platform::SetProgramFolder(dotted);
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return server.Crowd && server.Crowd->Settled(); }, 600));
  Step(10);
  program->Input().InjectKey(SDLK_LALT, true);
  program->Input().InjectKey(SDLK_p, true);
  Step();
  program->Input().InjectKey(SDLK_p, false);
  program->Input().InjectKey(SDLK_LALT, false);
  Step();
  const std::filesystem::path bmp = std::filesystem::path(dotted) / "bmp10001.bmp";
  const std::filesystem::path psf = std::filesystem::path(dotted) / "bmp10001.psf";
  ASSERT_TRUE(std::filesystem::exists(bmp));
  ASSERT_TRUE(std::filesystem::exists(psf));
  EXPECT_FALSE(std::filesystem::exists(root + "/game.psf")) << "not cut at the folder's dot";
  const std::string file = test_support::FileText(psf);
  ASSERT_EQ(file.size(), kSnapshotRecordCount * kSnapshotRecordSize);
  const std::vector<SnapshotRec> records = DecodeSnapshotTable(file);
  const uint32_t r = kPhRandomMask.Undo(records[0].First);
  EXPECT_LT(r, kPhRandomBound);
  EXPECT_EQ(kPhModeMask.Undo(records[0].Second), 1u);
  EXPECT_EQ(kPhMapMask.Undo(records[3].First) - r * r, loopback::LoopbackServer::kTownMap);
  EXPECT_EQ(kPhIdMask.Undo(records[4].First) - r * r, static_cast<uint32_t>(ManManager->OwnMan->Id));
  EXPECT_EQ(records[4].Text, SnapshotText(ManManager->OwnMan->Name));
  EXPECT_EQ(records[1].Text, SnapshotText("127.0.0.1"));
  // The server's time as its system message gave it.
  EXPECT_EQ(records[3].Text, SnapshotText("2026/05/07 20:00:00"));
  // Every other record names a character on the map, none of them twice.
  std::set<uint32_t> ids;
  size_t filled = 0;
  for (size_t i = 5; i < records.size(); ++i) {
    if (records[i].First == 0 && records[i].Text.empty()) continue;
    ++filled;
    const uint32_t id = kPhIdMask.Undo(records[i].First) - r * r;
    EXPECT_TRUE(ids.insert(id).second) << id;
    if (id < 100000000) {
      EXPECT_NE(ManManager->FindMan(id), nullptr) << id;
    }
  }
  EXPECT_GT(filled, 0u) << "the crowd stands around the own character";
}

}  // namespace
}  // namespace shelltest

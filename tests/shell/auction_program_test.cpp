// The real program, headless, against the loopback game server: an
// auction batch is listed and a sale item bought through the auction
// window; an escort job runs from the offer at the agency to the delivery
// reward. The requests reach the server byte for byte.
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/qm_talkform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/auction_view.h"
#include "support/views/escort_view.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;
using test_support::Hex;

class AuctionProgramTest : public ProgramLoopbackTest {
 protected:
  // Types the answer into the common input dialog and confirms it.
  void Answer(const std::string& text) {
    ASSERT_TRUE(TextInputForm && TextInputForm->Asking());
    TextInputForm->Editor->SetText(text);
    TextInputForm->Confirm();
    Step(2);
  }
  static int BagSlotOf(uint16_t id) {
    for (int i = 0; i < qm_Role1->UsedOf(1); ++i)
      if (qm_Role1->Slot(1, i).ItemId == id) return i;
    return -1;
  }
};

TEST_F(AuctionProgramTest, ListsABatchAndBuysTheSaleItem) {
  ASSERT_TRUE(EnterTownQuietly());
  OpenAuction();
  ASSERT_TRUE(RunUntil([&] {
    return AuctionView().Auction() &&
           AuctionView().Auction()->Channels[0].ItemId == LoopbackServer::kAuctionSaleItem;
  }));
  EXPECT_EQ(LastReceived(0x34), "34");
  EXPECT_EQ(AuctionView().Auction()->Channels[0].Price,
            static_cast<int32_t>(LoopbackServer::kAuctionSalePrice));
  Step(5);

  // The batch: the saber, offered in channel 1 for 5000.
  Click(Centre(AuctionView().AuctionWindow()->SellButtons[0]));
  ASSERT_NE(AuctionView().BatchWindow(), nullptr)
      << Centre(AuctionView().AuctionWindow()->SellButtons[0]).X << ","
      << Centre(AuctionView().AuctionWindow()->SellButtons[0]).Y << " modal "
      << (qm_MenuHandler->ModalRoot == AuctionView().AuctionWindow());
  const int saber = BagSlotOf(11001);
  ASSERT_GE(saber, 0);
  const RoleItemRec slot = qm_Role1->Slot(1, saber);
  AuctionView().BatchWindow()->AddToBatch(1, saber);
  EXPECT_EQ(qm_Role1->Slot(1, saber).State, 21);
  Click(Centre(AuctionView().BatchWindow()->AuctionButton));
  Answer("5000");
  ASSERT_TRUE(RunUntil([&] { return server.AuctionOffers.size() == 1; }));
  const std::string itemByte = Hex(std::string(1, static_cast<char>(slot.ItemByte)));
  EXPECT_EQ(LastReceived(0x35), "35 01 F9 2A 00 00 " + itemByte + " 01 88 13 00 00");
  EXPECT_EQ(AuctionView().Auction()->PoolCount, 0);
  EXPECT_EQ(qm_Role1->Slot(1, saber).State, 21);  // away until its result
  // Queued behind the helmet and the saber already waiting in channel 1.
  ASSERT_TRUE(RunUntil([&] { return AuctionView().Auction()->Channels[0].Upcoming[1].ItemId == 11001; }));
  EXPECT_EQ(AuctionView().Auction()->Channels[0].ItemId, LoopbackServer::kAuctionSaleItem);

  // The purchase: a bid of 400 on channel 1's helmet.
  const int32_t helmets = qm_Role1->CountItem(LoopbackServer::kAuctionSaleItem);
  Step(5);
  Click(Centre(AuctionView().AuctionWindow()->BidButtons[0]));
  Answer("400");
  // Sold: channel 1 moves on to its next lot, the own saber behind it.
  ASSERT_TRUE(RunUntil(
      [&] { return server.AuctionPurchases == 1 && AuctionView().Auction()->Channels[0].ItemId == 11001; }));
  EXPECT_EQ(AuctionView().Auction()->Channels[0].Upcoming[0].ItemId, 11001);
  EXPECT_EQ(LastReceived(0x36), "36 01 90 01 00 00");
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kAuctionSaleItem), helmets + 1);
  EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);

  // Closing ends the auction house.
  Step(5);
  Click(Centre(AuctionView().AuctionWindow()->CloseButton));
  ASSERT_TRUE(RunUntil([&] { return server.AuctionLeaves == 1; }));
  EXPECT_EQ(AuctionView().Auction(), nullptr);
  EXPECT_EQ(AuctionView().AuctionWindow(), nullptr);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

// A batch offered in an empty channel is on sale there at once, at its
// minimum price, and the window draws its picture on that channel's stage.
TEST_F(AuctionProgramTest, ABatchOfferedInAnEmptyChannelGoesOnSaleThere) {
  ASSERT_TRUE(EnterTownQuietly());
  OpenAuction();
  ASSERT_TRUE(RunUntil([&] { return AuctionView().AuctionWindow() != nullptr; }));
  Step(5);
  Click(Centre(AuctionView().AuctionWindow()->SellButtons[1]));
  ASSERT_NE(AuctionView().BatchWindow(), nullptr);
  const int saber = BagSlotOf(11001);
  ASSERT_GE(saber, 0);
  AuctionView().BatchWindow()->AddToBatch(1, saber);
  Click(Centre(AuctionView().BatchWindow()->AuctionButton));
  Answer("5000");
  const TChanelInfo& second = AuctionView().Auction()->Channels[1];
  ASSERT_TRUE(RunUntil([&] { return second.ItemId == 11001; })) << ::testing::PrintToString(ServerCodes());
  EXPECT_EQ(LastReceived(0x35).substr(0, 5), "35 02");
  EXPECT_EQ(second.Price, 5000);
  EXPECT_EQ(second.ItemName, gamedata::ItemRecordOfId(11001).Name());
  Step(2);  // drawn: the stage's picture holds the saber
  EXPECT_EQ(AuctionView().AuctionWindow()->SaleItems[1]->Picture, 11001);
  EXPECT_EQ(AuctionView().AuctionWindow()->SaleItems[1]->DragLocked, 0);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

// A move of the own character by the server closes an open auction house
// (the server hears it leave) and keeps its close pending at the stage.
TEST_F(AuctionProgramTest, AMapChangeClosesTheAuctionHouse) {
  ASSERT_TRUE(EnterTownQuietly());
  OpenAuction();
  ASSERT_TRUE(RunUntil([&] { return AuctionView().AuctionWindow() != nullptr; }));
  Step(5);
  EXPECT_EQ(AuctionView().AuctionInterrupted(), 0);
  server.MoveOwnTo(LoopbackServer::kCountryMap, 400, 400, 4);
  ASSERT_TRUE(RunUntil([&] { return server.AuctionLeaves == 1; }));
  EXPECT_EQ(AuctionView().AuctionWindow(), nullptr);
  EXPECT_EQ(AuctionView().Auction(), nullptr);
  EXPECT_EQ(AuctionView().AuctionInterrupted(), 1);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

TEST_F(AuctionProgramTest, RunsAnEscortJobFromTheOfferToTheReward) {
  ASSERT_TRUE(EnterTownQuietly());
  const uint32_t money = qm_Role1->FMoney;
  NpcService(6, nullptr);
  ASSERT_TRUE(NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->OnAnswer);
  NpcTalkView().TalkWindow()->OnAnswer(0);  // parcels
  ASSERT_TRUE(RunUntil([&] { return !LastReceived(0x40).empty(); })) << ::testing::PrintToString(ServerCodes());
  ASSERT_TRUE(RunUntil([&] { return EscortView().BodyGaurdListCanSendForm() != nullptr; }))
      << (EscortView().BodyGaurdHandle() != nullptr);
  ASSERT_TRUE(RunUntil([&] {
    return EscortView().BodyGaurdListCanSendForm() &&
           EscortView().BodyGaurdListCanSendForm()->List->LineCount == 2;
  }));
  EXPECT_EQ(LastReceived(0x40), "40 02");
  Step(5);
  // The second offer: a press on its line.
  const Wex_BodyGaurdListBox& list = *EscortView().BodyGaurdListCanSendForm()->List;
  const TPoint o = list.ParentOrigin();
  Click(TPoint{o.X + list.Left + 24, o.Y + list.Top + 12 + list.LineHeight()});
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(LoopbackServer::kEscortWorkItem) == 1; }));
  EXPECT_EQ(LastReceived(0x43).substr(0, 17), "43 02 D0 07 00 00");
  EXPECT_EQ(server.EscortJobsTaken, 1);
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  EXPECT_EQ(EscortView().BodyGaurdListCanSendForm(), nullptr);

  // At the destination: the delivery pays the reward and takes the item.
  NpcService(11, nullptr);
  ASSERT_TRUE(RunUntil([&] { return server.EscortDeliveries == 1 && qm_Role1->FMoney == server.ShopMoney; }))
      << Tqm_Role::ContainerOfItem(LoopbackServer::kEscortWorkItem) << " " << LastReceived(0x41) << " "
      << server.EscortDeliveries << " " << qm_Role1->FMoney << " " << server.ShopMoney;
  EXPECT_EQ(LastReceived(0x41).substr(0, 14), "41 99 B7 00 00");
  EXPECT_EQ(qm_Role1->FMoney, money + LoopbackServer::kEscortReward);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kEscortWorkItem), 0);
  EXPECT_EQ(qm_Role1->FWorldExp, 10u);
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

}  // namespace
}  // namespace shelltest

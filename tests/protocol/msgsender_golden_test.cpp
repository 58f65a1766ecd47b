// Golden bytes of the requests, one table per family: the examples of the
// request layouts and the refusals (range errors, nothing queued).
#include <array>

#include "msgsender_fixture.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/account.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/battle.h"
#include "protocol/requests/c1.h"
#include "protocol/requests/carts.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/children.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/competitions.h"
#include "protocol/requests/contest.h"
#include "protocol/requests/docks.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/holy.h"
#include "protocol/requests/home.h"
#include "protocol/requests/hqtalk.h"
#include "protocol/requests/item.h"
#include "protocol/requests/itemactions.h"
#include "protocol/requests/itemuse.h"
#include "protocol/requests/listpages.h"
#include "protocol/requests/lottery.h"
#include "protocol/requests/mahjong.h"
#include "protocol/requests/mall.h"
#include "protocol/requests/move.h"
#include "protocol/requests/notices.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/org.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/portable_stall.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/prompts.h"
#include "protocol/requests/pyawindows.h"
#include "protocol/requests/rewards.h"
#include "protocol/requests/sailing.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/seasonal.h"
#include "protocol/requests/services.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/slots.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/table.h"
#include "protocol/requests/tables.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"
#include "protocol/requests/work.h"

// The call is written with s as the builder, which is the lambda's own parameter and is supplied
// when CheckTable runs the row. The text of the call becomes the row's name in a failure. The
// lambda captures by reference and lives only until the end of the full expression, so a table
// must be built inside the CheckTable call and not kept in a variable. Commas within the call's
// own parentheses don't split the macro arguments.
#define G(call, hex) Golden{#call, [&](Tqm_MsgSender& s) { call; }, hex}
// A null hex text makes CheckTable expect std::out_of_range and an empty queue, so a builder has
// to check its arguments before it sends.
#define REFUSED(call) Golden{#call, [&](Tqm_MsgSender& s) { call; }, nullptr}

namespace {
// One byte longer than a one-byte length can count, so a builder that writes such a length must
// refuse it.
const std::string k256(256, 'n');
// The longest text that a one-byte length can still count.
const std::string k255(255, 'n');
// The available numbers of a smart wheel: 10..43.
const std::vector<uint8_t> kLottoAvailable = [] {
  std::vector<uint8_t> v;
  // Gives 34 numbers, which the smart wheel row below expects as 0A to 2B.
  for (uint8_t n = 10; n <= 43; ++n) v.push_back(n);
  return v;
}();
}  // namespace

// The login name, the password and the client version each go out behind a two-byte length. "AB
// 12" loses its space, goes to lower case and has its digits padded until the name is ten bytes
// long, ab00000012, so the message starts 01 0A 00. The empty password leaves just its length, 00
// 00, and the version is the one the fixture set.
TEST_F(MsgSenderTest, AccountRequests) {
  // In the confirmations a text has a one-byte length, which is why 256 bytes are refused.
  // SendPasswordCheck gives a length to the first text but not to the second, which runs to the
  // end: "A b" and "Zz" become 03 41 20 62 5A 7A, with the capitals and the space kept. The skill
  // entry takes its raw bytes first but writes them last.
  CheckTable({
      // Account: capitals and a space, letters then digits -> padded number.
      G(SendLogin(s, "AB 12", ""), "01 00 0A 00 61 62 30 30 30 30 30 30 31 32 00 00 07 00 31 2E 30 2E 30 2E 31"),
      // Ten bytes or more: as typed, without spaces, in lower case.
      G(SendLogin(s, "Abcdefghij K", "P a S"), "01 00 0B 00 61 62 63 64 65 66 67 68 69 6A 6B 03 00 70 61 73 07 00 31 2E 30 2E 30 2E 31"),
      G(SendSetPasswords(s, "Ab C", "x"), "58 03 00 61 62 63 01 00 78"),
      G(SendChangePassword(s, "A", "", "c"), "14 01 00 61 00 00 01 00 63"),
      // Password check: text8 without space removal, then the rest.
      G(SendPasswordCheck(s, "A b", "Zz"), "33 01 03 41 20 62 5A 7A"),
      REFUSED(SendPasswordCheck(s, k256, "x")),
      G(SendPasswordConfirm(s, "ab", "C"), "67 SS 02 61 62 01 43"),
      G(SendLeaveMasterConfirm(s, "AB", "C"), "99 13 02 41 42 01 43"),
      G(SendCastrateConfirm(s, "", ""), "98 0D 00 00"),
      G(SendEventCodesConfirm(s, "P", "DD"), "A3 10 01 50 02 44 44"),
      G(SendChildGiveAwayConfirm(s, "PW", "DC"), "A4 05 02 50 57 44 43"),
      G(SendSkillEntryConfirm(s, "\x07\x08", "P", "D"), "A0 05 01 50 01 44 07 08"),
      G(SendMigrate(s, "P", "D", "1.2.3.4"), "31 49 01 50 01 44 31 2E 32 2E 33 2E 34"),
      REFUSED(SendMigrate(s, k256, "D", "x")),
      G(s.SendPacket(0x30, ""), "30"),
      G(s.SendPacket(0xD4, B({0, 1})), "D4 00 01"),
      G(s.SendPrebuilt(B({0x9B, 0x11})), "9B 11"),
      REFUSED(s.SendPrebuilt("")),
  });
}

TEST_F(MsgSenderTest, AccountNameWithDigitsOnlyTakesTheLauncherName) {
  // A name without letters takes its letters from here: "12" becomes qq00000012, again ten bytes.
  sender.AccountPrefix = "qq";
  CheckTable({G(SendLogin(s, "12", "p"), "01 00 0A 00 71 71 30 30 30 30 30 30 31 32 01 00 70 07 00 31 2E 30 2E 30 2E 31")});
}

// A chat text has no length of its own and runs to the end of the message. The 00 in front of it
// is the number of attached items, which is zero while the chat line has none; the whisper carries
// the same byte behind its four-byte id.
TEST_F(MsgSenderTest, ChatAndLoginStepRequests) {
  // Numbers go out low byte first: 384679 is 0x05DEA7 and becomes A7 DE 05 00. Ids that may not be
  // negative are refused, as the whisper to -7 and both SendReferrer rows show. Option on and
  // option off are one message that differs in its state byte, 01 or 02.
  CheckTable({
      G(SendChat(s, "hi"), "04 00 68 69"),
      G(SendChatKind(s, 5, "x"), "02 05 00 78"),
      G(SendWhisper(s, 7, "yo"), "03 07 00 00 00 00 79 6F"),
      REFUSED(SendWhisper(s, -7, "yo")),
      G(SendTableChat(s, 1, "hi"), "31 2E 01 68 69"),
      G(SendTableChat(s, 3, ""), "31 2E 03"),
      G(SendLobbySeatFreed(s, 5), "31 24 02 05"),
      G(SendTableWhisper(s, 0x01020304, "yo"), "31 2F 04 03 02 01 79 6F"),
      G(SendServerAddress(s), "02 FF"),  // not connected: no address
      G(SendLogout(s), "05"),
      G(SendSecondName(s, "ab"), "13 61 62"),
      G(SendPaidRename(s, "ab"), "31 3B 76 93 61 62"),
      G(SendClientState(s, 384679), "18 C9 00 00 00 01 05 00 00 00 A7 DE 05 00"),
      G(SendStepRequest(s, 1, ""), "19 01"),
      G(SendStepRequest(s, 2, "rec"), "19 02 72 65 63"),
      G(SendRoleName(s, 1, "Li"), "20 01 4C 69"),
      G(SendOptions(s, B({3, 1, 4, 2})), "24 03 01 04 02"),
      G(SendOptionOn(s, 7), "24 07 01"),
      G(SendOptionOff(s, 7), "24 07 02"),
      G(SendOption5(s, 9), "24 05 09"),
      G(SendChannels(s, B({1, 0})), "2A 01 00"),
      G(SendMailListRequest(s), "38"),
      G(SendReferrer(s, 1234, 10), "79 D2 04 00 00 0F 00 00 00"),
      REFUSED(SendReferrer(s, -1, 10)),
      REFUSED(SendReferrer(s, 1, -1)),
  });
  sent.clear();
  // This builder accepts its arguments and queues nothing; it doesn't throw either, so it can't be
  // a row of the table, where a row must send or be refused.
  SendTextPairStub(sender, "a", "b", 3);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MsgSenderTest, ChatCarriesTheAttachedItemsOfTheChatLine) {
  // Two attached items of five bytes each. The builders write their count, 02, then the blocks one
  // after the other, then the text; SendChatKind puts its kind byte before the count.
  chatLine.Attached = {B({1, 2, 3, 4, 5}), B({6, 7, 8, 9, 10})};
  CheckTable({
      G(SendChat(s, "a"), "04 02 01 02 03 04 05 06 07 08 09 0A 61"),
      G(SendChatKind(s, 1, ""), "02 01 02 01 02 03 04 05 06 07 08 09 0A"),
  });
  // The block is read each time and not cleared by the builder.
  EXPECT_EQ(chatLine.Attached.size(), 2u);
}

TEST_F(MsgSenderTest, MovementAndSceneRequests) {
  // A member takes eight bytes: a four-byte id and two two-byte coordinates, so {7, 1, 2} is 07 00
  // 00 00 01 00 02 00. The builders take a count next to the list and write that many from its
  // start; no count goes into the message. A count of 3 is more than the two members here and is
  // refused instead of reading past the end.
  const std::array<MemberPos, 2> members{{{7, 1, 2}, {8, 3, 4}}};
  // SS marks the serial. CheckTable fills in the value that the builder holds after the call and
  // checks that it grew by 1 to 5; a row without SS must leave it unchanged. Its place differs:
  // behind the code in the group commands, at the end in the scene change.
  CheckTable({
      G(SendGroupPosition(s, 0x10, 0x20, 3, 0, members), "07 02 10 00 20 00 03"),
      G(SendGroupPosition(s, 0x10, 0x20, 3, 1, members), "07 02 10 00 20 00 03 07 00 00 00 01 00 02 00"),
      REFUSED(SendGroupPosition(s, 1, 1, 1, 3, members)),
      G(SendGroupMoves(s, 2, members), "2E 07 00 00 00 01 00 02 00 08 00 00 00 03 00 04 00"),
      G(SendGroupCommand(s, 0x0102, 9, 1, members), "2F SS 02 01 09 07 00 00 00 01 00 02 00"),
      G(SendGroupCommand2(s, 1, 2, 0, members), "2F SS 01 00 02"),
      G(SendSceneLoaded(s, 3), "12 03"),
      G(SendNoticeBoardRequest(s), "56 01"),
      G(SendPromptClosed(s), "57 01 SS"),
      G(SendRecoveryStepEnd(s), "57 02 SS"),
      G(SendSceneChange(s, 1, 2, 3, 4), "5D 01 00 02 00 03 00 04 SS"),
      G(SendSceneReady(s), "72"),
  });
}

TEST_F(MsgSenderTest, HunterChaseAndGiveUp) {
  // The ids go out bare, two bytes each and without a count: 0x0203 becomes 03 02. Chase and
  // give-up differ in the code alone.
  const std::array<uint16_t, 1> id{0x0203};
  CheckTable({
      G(SendHunterChase(s, id), "82 03 02"),
      G(SendHunterGiveUp(s, id), "83 03 02"),
  });
}

// The argument order is not the byte order in each of these. SendResourceNpcClick writes 60040 (88
// EA) first, while SendResourceNpcGather starts with 1301 (15 05) and puts 60040 at the end.
TEST_F(MsgSenderTest, NpcClickRequests) {
  CheckTable({
      G(SendResourceNpcClick(s, 60040, 0x0102, 0x0304), "31 7B 88 EA 02 01 04 03"),
      G(SendEventGameResult(s, 0x0102, 0x0304, 0x0506, 1), "31 7C 02 01 04 03 06 05 01"),
      G(SendResourceNpcGather(s, 1301, 0x0102, 0x0304, 60040), "31 33 15 05 02 01 04 03 88 EA"),
      G(SendMapGameNpcClick(s, 0x04, 0x2E), "D1 02 04 2E"),
      G(SendMaterialBoxTake(s), "31 69"),
  });
  // The control panel's kept request is the same message's bytes.
  EXPECT_EQ(Hex(SpecialSceneNpcRequest(55002, 0x0102, 0x0304)), "31 BA DA D6 02 01 04 03");
}

// SendNpcRequest31 and SendNpcRequestD1 append just the bytes they are given: 0x15 alone is 31 15,
// and 0x0C with 0x03 is 31 0C 03. An omitted argument leaves no zero behind.
TEST_F(MsgSenderTest, NpcServiceRequests) {
  // The character id 0x81020304 has its top bit set and is still accepted, as 04 03 02 81, unlike
  // in the builders that take a signed id and refuse negative ones. Behind it 600 takes four
  // bytes, 58 02 00 00, and the 1 takes two.
  CheckTable({
      G(SendNpcRequest31(s, 0x15), "31 15"),
      G(SendNpcRequest31(s, 0x0C, 0x03), "31 0C 03"),
      G(SendNpcRequest31(s, 0xB4, 0x03, 0x02), "31 B4 03 02"),
      G(SendNpcRequestWithCharacter(s, 0x81020304, 600, 1), "31 AE 03 04 03 02 81 58 02 00 00 01 00"),
      G(SendNpcRequest31Serial(s, 0x39, 0x1234), "31 39 34 12"),
      G(SendNpcRequest31Id(s, 0xB3, 0x01, 0x01020304), "31 B3 01 04 03 02 01"),
      G(SendNpcRequestD1(s, 0x0F), "D1 0F"),
      G(SendNpcRequestD1(s, 0x01, 0x02), "D1 01 02"),
      G(SendPostOfficeWork(s), "3B"),
      G(SendProposal(s, 0x0A0B0C0D), "8A 06 0D 0C 0B 0A"),
  });
}

// The item requests name an item by its id and its place. In SendUseItem the serial stands in the
// middle, before the last value: 0x1234, 2, 3, 1, 0 gives 34 12, 02 00, 03, 01, the serial and
// four zero bytes. That last value must not be negative.
TEST_F(MsgSenderTest, ItemShopAndMailRequests) {
  // Mail rows to mark, one byte each and without a count. The read request takes just the first,
  // 3A 01, and the delete request takes all three.
  const std::array<uint8_t, 3> rows{1, 2, 3};
  // The bare builders pass on bytes that the caller has packed: SendShopBuy, SendDropList and
  // SendShopSell put their code in front and nothing more. SendMail expects its recipient block to
  // bring its own length byte, as 02 61 62 does, and adds the text behind it.
  CheckTable({
      G(SendOpenShop(s, 0x24), "09 24 00 SS"),
      G(SendShopBuy(s, B({1, 0, 2, 0, 3, 0, 0, 0})), "0A 01 00 02 00 03 00 00 00"),
      G(SendUseItem(s, 0x1234, 2, 3, 1, 0), "0B 34 12 02 00 03 01 SS 00 00 00 00"),
      G(SendUseItem(s, 1, 2, 3, 1, 99), "0B 01 00 02 00 03 01 SS 63 00 00 00"),
      REFUSED(SendUseItem(s, 1, 2, 3, 1, -1)),
      G(SendGuardianCall(s), "31 8C"),
      G(SendDropItem(s, 1, 2, 3, 4, 5), "0D 01 00 02 00 03 04 00 05 00"),
      G(SendDropList(s, B({9, 9})), "0D 09 09"),
      G(SendItemExchangeUnit(s, 0x0102), "96 0F 02 01"),
      G(SendCardSetClaim(s, 3), "0C 04 03 00"),
      G(SendCardInsert(s, 0x0105, 14), "0C 05 05 01 0E"),
      G(SendWordTradeInvite(s, 0x01020304), "A2 05 04 03 02 01"),
      G(SendPickUpItem(s, 1, 2, 0, 3, 4), "0F 01 00 02 00 00 03 00 04 00"),
      G(SendEquip(s, 9, 1, 2, 3), "15 09 01 00 02 00 03"),
      G(SendUnequip(s, 3), "16 03"),
      G(SendShopDone(s), "2B"),
      G(SendShopSell(s, B({1})), "32 01"),
      G(SendWarKind19Buy(s, 0x1234), "D1 03 34 12"),
      G(SendWarKind19Sell(s, 6, 0x1234), "D1 0D 06 34 12"),
      G(SendWarKind19PickUp(s, 0x7D01, 0x0105, 7, 2), "D1 04 01 7D 05 01 07 00 02"),
      G(SendWarKind19Learn(s, 3), "D1 0B 03"),
      G(SendWarKind19Learn(s, 5), "D1 0B 05"),
      G(SendWarKind19Drop(s, 2, 0x1234, 0x0105, 7), "D1 05 02 34 12 05 01 07 00"),
      G(SendMail(s, B({2, 'a', 'b'}), "hi"), "37 FF 02 61 62 68 69"),
      G(SendMailRead(s, std::span<const uint8_t>(rows).first(1)), "3A 01"),
      G(SendMailDelete(s, rows), "42 01 02 03"),
  });
}

TEST_F(MsgSenderTest, CombatPartyAndCommandRequests) {
  // Targets of four bytes each. The count argument says how many are written: 0 ends the message
  // after the action byte, 2 adds both, and 3 is refused because the list has two.
  const std::array<uint32_t, 2> ids{0x11, 0x22};
  // Some builders change or drop fields by their kind. SendSelectWugon was given 7 throughout, yet
  // 5507 sends 00 and 5522 sends 01 before the id. SendPlayerValueQuery sends no value for kind 1,
  // four bytes for kind 2 and two bytes for kind 3, where 300 is 2C 01; kind 5 is refused.
  CheckTable({
      G(SendTargetAction(s, 5, 27, 0, ids), "11 05 00 00 00 1B"),
      G(SendTargetAction(s, 5, 27, 2, ids), "11 05 00 00 00 1B 11 00 00 00 22 00 00 00"),
      REFUSED(SendTargetAction(s, 5, 27, 3, ids)),
      G(SendCreateParty(s, "ab"), "26 61 62"),
      G(SendDisbandParty(s), "27"),
      G(SendExpelPartyMember(s, 9), "28 09 00 00 00"),
      G(SendLeaveTeam(s), "29"),
      G(SendPartyInvite(s, 9), "2C 09 00 00 00"),
      G(SendPartyAnswer(s, 1, 9), "2D 01 09 00 00 00"),
      // word1 not 0: the target goes out as 0; 27 bytes in all.
      G(SendFightRequest(s, 5, 1, 1, 0, 3, 0, 0, 0x100, 0x200, 7, 8),
        "30 00 00 00 00 01 01 00 03 00 00 00 01 00 00 00 02 00 00 07 00 08 00 SS"),
      G(SendFightRequest(s, 5, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0),
        "30 05 00 00 00 01 02 03 04 05 06 07 00 00 00 08 00 00 00 00 00 00 00 SS"),
      REFUSED(SendFightRequest(s, -5, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0)),
      G(SendDuelAnswer(s, 2, 9), "31 02 09 00 00 00"),
      G(SendBattleEndItemNotice(s), "31 0F"),
      G(SendTimedEffectEnded(s), "31 07"),
      G(SendChargeEffectEnded(s), "31 04"),
      G(SendSupplyFieldTransfer(s), "31 1C 05"),
      G(SendInpowerShare(s, 50), "53 32"),
      G(SendSelectWugon(s, 7, 5500), "61 0B 7C 15"),
      G(SendSelectWugon(s, 7, 5506), "61 07 82 15"),
      G(SendSelectWugon(s, 7, 5507), "61 00 83 15"),
      G(SendSelectWugon(s, 7, 5522), "61 01 92 15"),
      G(SendSelectWugon(s, 7, 5526), "61 02 96 15"),
      G(SendSelectWugon(s, 7, 5528), "61 03 98 15"),
      G(SendSelectWugon(s, 7, 5521), "61 04 91 15"),
      G(SendSelectWugon(s, 7, 5532), "61 0B 9C 15"),
      G(SendSelectWugon(s, 7, 5533), "61 07 9D 15"),
      G(SendEvaluateTarget(s, 100000001), "66 01 E1 F5 05"),
      G(SendIntimidateNpc(s, 40000), "68 40 9C 00 00"),
      G(SendPlayerValueQuery(s, 3, 300), "96 03 2C 01"),
      G(SendPlayerValueQuery(s, 1, 77), "96 01"),
      G(SendPlayerValueQuery(s, 2, 77), "96 02 4D 00 00 00"),
      REFUSED(SendPlayerValueQuery(s, 5, 77)),
      G(SendSelfWugonRequest(s, 6, B({9, 0, 0, 0, 1})), "96 06 09 00 00 00 01"),
      G(SendSelfWugonRequest(s, 10, ""), "96 0A"),
  });
}

TEST_F(MsgSenderTest, BattleLoadingReports) {
  // A cell is two single bytes, so {0, 250} is 00 FA. The list has no count: the 07 00 before it
  // is the value 7, and with no cells the message ends there.
  const std::vector<BattleCellRef> cells = {{3, 4}, {0, 250}};
  // A roster entry is a four-byte id and two bytes. Unlike the cells, this list has a count in
  // front: 02 for these two and 00 for an empty list.
  const std::vector<BattleRosterRef> roster = {{100140001, 10, 14}, {100240001, 12, 14}};
  // Ids in these reports are signed and may be negative: -2 goes out as FE FF FF FF in the
  // position report, where the builders for people and money would refuse it.
  CheckTable({
      G(SendBattleGridReport(s, 0x1234, 21), "D2 34 12 00 00 15"),
      G(SendBattleCellReport(s, 7, cells), "D9 07 00 03 04 00 FA"),
      G(SendBattleCellReport(s, 7, {}), "D9 07 00"),
      G(SendBattleRosterReport(s, roster), "DA 02 00 E1 03 F8 05 0A 0E 81 8A F9 05 0C 0E"),
      G(SendBattleRosterReport(s, {}), "DA 00 00"),
      G(SendBattleLoadReport(s, 1), "DB 01"),
      G(SendBattlePositionReport(s, -2, 7, 8, 5), "E3 FE FF FF FF 07 08 05"),
      G(SendBattleFacingReport(s, 4242, 6), "E7 92 10 00 00 06"),
      G(SendBattleReadyReport(s), "EE"),
  });
}

TEST_F(MsgSenderTest, BattleHitLists) {
  const std::vector<uint32_t> targets = {0x01020304, 0xA0B0C0D0};
  struct Case {
    uint8_t kind;
    // The targets are written without a count. The 02 at the end of the fixed part is the argument
    // passed in the call: the case without targets has it as well.
    std::vector<uint32_t> targets;
    std::string head;
  } cases[] = {
      {0xD8, targets, "D8 78 56 34 12 02 04 03 02 01 D0 C0 B0 A0"},
      {0xDF, {}, "DF 78 56 34 12 02"},
  };
  for (const Case& c : cases) {
    sent.clear();
    SendBattleHitList(sender, c.kind, 0x12345678, 2, c.targets);
    ASSERT_EQ(sent.size(), 1u);
    // The serial changes from run to run, so the message is split: all but the last four bytes are
    // compared with the fixed text, and the last four with the builder's serial on the next line.
    EXPECT_EQ(Hex(sent[0].substr(0, sent[0].size() - 4)), c.head);
    EXPECT_EQ(sent[0].substr(sent[0].size() - 4), PackLong(static_cast<uint32_t>(sender.Serial)));
  }
  sent.clear();
  // A kind that isn't a hit list is ignored without an exception, so nothing may be queued.
  SendBattleHitList(sender, 0xD7, 1, 0, {});  // not a hit list
  EXPECT_TRUE(sent.empty());
}

TEST_F(MsgSenderTest, BattleCommands) {
  // One ordinary id and one negative id; both must pass, the second as FE FF FF FF.
  const std::vector<int32_t> members = {4242, -2};
  const std::vector<int32_t> objects = {200300005};
  // Seven entries are more than an area request takes, so this list has to be refused although
  // each id in it is valid.
  const std::vector<int32_t> sevenAreas(7, 200300005);
  // Optional tails: a walk whose last value is 0 ends after the four-byte id, and with 2 it gets
  // one more byte; an object hit adds its four-byte value behind the serial just when it isn't 0,
  // so 5000 shows as 88 13 00 00. Code EC carries two requests that differ in length: a placed
  // array has four bytes, and a formation has a 01 after them. SendBattleResult takes the codes E5
  // and E6 and refuses E7.
  CheckTable({
      G(SendBattleWalk(s, 7, 8, 0x01020304, 0), "D3 07 08 04 03 02 01"),
      G(SendBattleWalk(s, 7, 8, 1, 2), "D3 07 08 01 00 00 00 02"),
      G(SendBattleNpcWalk(s, 100140001, 10, 14, 5, 0), "D4 E1 03 F8 05 0A 0E 05 00 00 00"),
      G(SendBattleNpcWalk(s, 100140001, 10, 14, 5, 1), "D4 E1 03 F8 05 0A 0E 05 00 00 00 01"),
      G(SendWorldBattleStep(s, 4242, 300, 2, 6), "D1 09 92 10 00 00 2C 01 02 00 06"),
      G(SendWorldBattleArrival(s, 300, 2), "D1 0C 2C 01 02 00"),
      G(SendBattleCampReport(s, 4242, 2), "D6 92 10 00 00 02"),
      G(SendBattleActionCode(s, 4242, 9), "DE 92 10 00 00 09 SS"),
      G(SendBattleAutoFightOff(s), "E2"),
      G(SendBattlePickUp(s, 3, 250), "E4 03 FA"),
      G(SendBattleResult(s, 0xE5, 0x5A, 0x1234), "E5 5A SS 34 12"),
      G(SendBattleResult(s, 0xE6, 0x00, 0xFFFE), "E6 00 SS FE FF"),
      REFUSED(SendBattleResult(s, 0xE7, 1, 0)),
      G(SendBattleArrayWorking(s, 0, {}), "E8 00"),
      G(SendBattleArrayWorking(s, 1, members), "E8 01 92 10 00 00 FE FF FF FF"),
      G(SendBattlePlacedArray(s, 513), "EC 01 02 00 00"),
      G(SendBattleFormation(s, 412801), "EC 81 4C 06 00 01"),
      G(SendBattleObjectHit(s, 200300005, 0), "F1 E5 55 F0 0B SS"),
      G(SendBattleObjectHit(s, 200300005, 5000), "F1 E5 55 F0 0B SS 88 13 00 00"),
      G(SendBattleObjectTargets(s, 5000, objects), "F2 88 13 00 00 SS E5 55 F0 0B"),
      G(SendBattleAreaCell(s, 5000, 7, 9), "F2 88 13 00 00 SS 07 00 09 00"),
      G(SendBattleObjectMarks(s, 200300005, 2, 14, 15), "F3 E5 55 F0 0B 02 0E 0F"),
      G(SendBattleObjectMarksBare(s), "F3"),
      G(SendBattleAreaTargets(s, 5000, objects), "F6 88 13 00 00 SS E5 55 F0 0B"),
      REFUSED(SendBattleAreaTargets(s, 5000, sevenAreas)),
      G(SendBattleLagReport(s, 3), "ED 03"),
      G(SendBattleEscape(s), "F9"),
      G(SendZoneArt(s, 31, 64), "9B 23 1F 40"),
      G(SendZoneHiddenWeapon(s), "9B 25"),
      G(SendZoneExit(s), "9B 1B"),
      G(SendBattlePillEffect(s, 2), "31 73 02"),
      G(SendBattleSchoolPillEffect(s, 4), "31 37 04"),
      G(SendBattlePeaceChoice(s, 1), "31 97 01"),
      G(SendBattleGateRequest(s), "31 98"),
  });
}

TEST_F(MsgSenderTest, BattleActionRequests) {
  // The fields hold different values, so two fields swapped in the message would show. The message
  // doesn't follow the order of these assignments.
  BattleActionFields a;
  a.FighterId = 4242;
  a.ActionKind = 3;
  a.ActionLevel = 9;
  a.EffectId = 100601;
  a.EffectKind = 4;
  a.TargetRow = 10, a.TargetCol = 11;
  a.AimRow = 0xA5, a.AimCol = 0x5A;
  a.Direction = 6;
  a.ItemId = 28202, a.ItemWord = 0x0102;
  a.ItemState = 7;
  // 300 needs two bytes, 2C 01, and goes out behind the serial, as the last field of the message.
  a.EffectLevel = 300;
  // Effect 100601 is 0x000188F9 and takes four bytes, F9 88 01 00, while item 28202 is 0x6E2A and
  // takes two, 2A 6E. The same numbers can have different widths in other requests: 10 and 11 are
  // single bytes as the target here but 0A 00 and 0B 00 in SendWorldBattleArt.
  CheckTable({
      // id, kind, level, effect, effect kind, target, aimed cell, facing,
      // item id, word, state, serial, effect level: 27 bytes.
      G(SendBattleAction(s, a), "D7 92 10 00 00 03 09 F9 88 01 00 04 0A 0B A5 5A 06 2A 6E 02 01 07 SS 2C 01"),
      G(SendSiegeStrike(s, 93, 4), "9B 26 5D 04"),
      G(SendWorldBattleWarAction(s, 4242, 300, 2, 5), "D1 0A 92 10 00 00 2C 01 02 00 05"),
      G(SendWorldBattleArt(s, 4242, 1006, 10, 11, 300, 2), "D1 07 92 10 00 00 EE 03 0A 00 0B 00 2C 01 02 00"),
      G(SendWarSkillOption(s, 3, 0x1234, 4242), "D1 06 03 34 12 92 10 00 00"),
      G(SendMinimapZone(s, 95), "D1 0E 5F"),
  });
}

TEST_F(MsgSenderTest, OrganisationRequests) {
  // All fifteen titles are sent, numbered from 1, each with its length and text. "AB" gives 01 02
  // 41 42, and the empty ones keep their number with a zero length, 02 00, 03 00 and so on to 0F
  // 00.
  std::vector<std::string> titles(15);
  titles[0] = "AB";
  // An amount of 100000 is 0x000186A0 and goes out as A0 86 01 00; a negative amount is refused.
  // The rank's text and the title text have no length, since they end their messages.
  // SendExpelGangMember with an empty text leaves just the id.
  CheckTable({
      G(SendOrgNominate(s, 7), "44 07 00 00 00"),
      G(SendFoundOrg(s, "ab"), "45 61 62"),
      G(SendOrgRules(s, titles),
        "46 01 02 41 42 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0A 00 0B 00 0C 00 0D 00 0E 00 0F 00"),
      G(SendOrgHandOver(s, 7), "47 07 00 00 00"),
      G(SendOrgSetRank(s, 0, 3, "abcd"), "48 00 00 00 00 03 61 62 63 64"),
      G(SendOrgMoney(s, 1, 100000), "49 01 A0 86 01 00"),
      G(SendOrgMoney2(s, 2, 5), "49 02 05 00 00 00"),
      REFUSED(SendOrgMoney(s, 1, -5)),
      G(SendOrgSetTitle(s, 7, "t"), "4D 07 00 00 00 74"),
      G(SendOrgRecruit(s, 7), "4E 07 00 00 00"),
      G(SendOrgJoinAnswer(s, 1, 7), "4F 01 07 00 00 00"),
      G(SendExpelGangMember(s, 7, ""), "50 07 00 00 00"),
      G(SendOrgCommand(s, 1), "51 01"),
      G(SendOrgRecall(s, 2), "52 02"),
  });
  // One title too long refuses the whole message. The change is made after the first table because
  // its rows read titles by reference when they run, and would otherwise see the long title as
  // well.
  titles[3] = k256;
  CheckTable({REFUSED(SendOrgRules(s, titles))});
}

TEST_F(MsgSenderTest, OrganisationWindowHolyBeastAndGuardianRequests) {
  // Six point bytes that go out as they are, behind the guardian's number and without a count.
  const std::array<uint8_t, 6> points{2, 0, 0, 0, 0, 1};
  // A feeding unit must lie between 1 and 10000: both ends are sent, 10000 as 10 27 00 00, while 0
  // and 10001 are refused. Code 21 alone is the feeding query; the bank requests use the same code
  // with fields behind it.
  CheckTable({
      G(SendFeedingAmountQuery(s), "21"),
      G(SendHolyBeastFeed(s, 0x1234, 3), "22 34 12 03 00"),
      G(SendHolyBeastFeedingUnit(s, 10000), "20 10 27 00 00"),
      G(SendHolyBeastFeedingUnit(s, 1), "20 01 00 00 00"),
      REFUSED(SendHolyBeastFeedingUnit(s, 10001)),
      REFUSED(SendHolyBeastFeedingUnit(s, 0)),
      G(SendGuardianFollow(s, 1), "31 8F 01"),
      G(SendGuardianDismiss(s, 2), "31 90 02"),
      G(SendGuardianPossession(s, 1), "31 91 01"),
      G(SendGuardianPossessionEnd(s), "31 92"),
      G(SendGuardianPoints(s, 2, points), "31 93 02 02 00 00 00 00 01"),
  });
}

TEST_F(MsgSenderTest, WorkEscortPostAndBankRequests) {
  // Parcel rows of one byte each; 240 becomes F0, so the bytes are unsigned.
  const std::array<uint8_t, 2> marked{1, 240};
  // Whether a negative value is allowed depends on the request: SendJobAccept sends -500 as 0C FE
  // FF FF, and SendBankMoney refuses it. The serial's place differs as well. The work action has
  // it right behind the code, the bank request at the end, and the remittance before the name,
  // because the name has no length and must come last.
  CheckTable({
      G(SendWorkAction(s, 3, 0, 0, 0, 0, 0), "5A SS 03 00 00 00 00 00 00 00"),
      G(SendWorkValue(s, 4, 0x0102), "5B 04 02 01"),
      G(SendWorkSpot(s, 1, 2, 3, 4, 5), "5C SS 01 02 03 00 04 00 05"),
      G(SendConsignParcel(s, "", 1, 2, 3, 4), "3D 00 01 00 02 00 03 04"),
      G(SendConsignParcel(s, "ab", 1, 2, 3, 4), "3D 02 61 62 01 00 02 00 03 04"),
      REFUSED(SendConsignParcel(s, k256, 1, 2, 3, 4)),
      G(SendParcelListRequest(s), "3E"),
      G(SendParcelTake(s, marked), "3F 01 F0"),
      G(SendJobListRequest(s, 6), "40 06"),
      G(SendEscortDelivery(s, 1, 2, 3), "41 01 00 02 00 03 SS"),
      G(SendJobAccept(s, 1, 4), "43 01 04 00 00 00 SS"),
      G(SendJobAccept(s, 3, 2000), "43 03 D0 07 00 00 SS"),
      G(SendJobAccept(s, 3, -1), "43 03 FF FF FF FF SS"),
      G(SendJobAccept(s, 1, -500), "43 01 0C FE FF FF SS"),
      G(SendBankMoney(s, 0, 500), "21 00 F4 01 00 00 SS"),
      REFUSED(SendBankMoney(s, 1, -500)),
      G(SendBankRemit(s, 500, "ab"), "21 02 F4 01 00 00 SS 61 62"),
  });
}

// These messages are checked one by one and not in a table, because their bytes include a constant
// of the program, and a serial that is zero in some cases and real in others.
TEST_F(MsgSenderTest, Code0xC1Requests) {
  // Clears the queue before each call, so the size checks below count one call's messages and
  // sent[0] is the newest.
  auto run = [&](auto&& fn) {
    sent.clear();
    fn();
  };
  run([&] { SendDailyRewardClaim(sender); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "C1 04 02");

  // Taken before the first entry to prove that entry kind 1 uses up no serial: its last four bytes
  // are zero and the builder's serial stays the same. Kind 3 then has to raise it.
  const int32_t serial = sender.Serial;
  run([&] { SendAssistantEntry(sender, 1, 5); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], B({0xC1, 3, 3}) + PackLong(kAssistantEntryValue) + B({5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sender.Serial, serial);
  run([&] { SendAssistantEntry(sender, 3, 5); });
  ASSERT_EQ(sent.size(), 1u);
  // The serial starts at byte 9, behind three code bytes, the four-byte constant and the two-byte
  // value 5.
  EXPECT_EQ(sent[0].substr(9), PackLong(static_cast<uint32_t>(sender.Serial)));
  EXPECT_GT(sender.Serial, serial);

  run([&] { SendMoveTo(sender, 4, 0x1234, -1, 300); });
  ASSERT_EQ(sent.size(), 1u);
  // The fields have different widths: 4 takes four bytes, 0x1234 two, and -1 and 300 four each, so
  // -1 is allowed here and goes out as FF FF FF FF.
  EXPECT_EQ(sent[0], B({0xC1, 3, 2}) + PackLong(kAssistantEntryValue) + B({4, 0, 0, 0, 0x34, 0x12}) +
                         B({0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));

  // Lists 1 and 2 exist; 3 is refused below, and the refusal must leave the queue empty.
  for (uint8_t list : {1, 2}) {
    run([&] { SendSyncListRequest(sender, list); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), list == 1 ? "C1 06 01" : "C1 06 02");
  }
  sent.clear();
  EXPECT_THROW(SendSyncListRequest(sender, 3), std::out_of_range);
  EXPECT_TRUE(sent.empty());

  // Three outcomes by the person's id: 0 means there is nobody to answer and sends nothing, 7 is
  // sent, and -7 throws. The last byte of the sent message is 101, or 65 in hex.
  run([&] { SendSparAnswer(sender, 0, 1); });
  EXPECT_TRUE(sent.empty());
  run([&] { SendSparAnswer(sender, 7, 101); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "C1 07 02 07 00 00 00 65");
  EXPECT_THROW(SendSparAnswer(sender, -7, 1), std::out_of_range);
}

// Requests whose callers decide everything: the contest and checkpoint map
// clicks, the fixed answers to role-list records, the nearby chat and the
// game master's repeat of the last command (which records nothing).
TEST_F(MsgSenderTest, MapClicksRoleListAnswersNearbyChatAndGmRepeat) {
  // Two listeners of four bytes each. SendNearbyChat writes the count, that many ids, the number
  // of attached items and the text. With count 2 and no text that is 02, eight id bytes and 00;
  // counts of 3 and -1 don't fit the list and are refused.
  const std::array<int32_t, 2> near{0x0102, 7};
  // Four different bytes, so the low-byte-first order shows as 44 33 22 11, and a row that
  // replaces the target stands out.
  const uint32_t target = 0x11223344;
  // Known values to compare with after the table: a repeat must leave the stored command alone,
  // whereas the ordinary game master requests overwrite it.
  menu.GmTarget = 5;
  menu.GmKind = 3;
  // In SendGmRepeat the kind decides the rest of the message. Kinds 9, 14 and 16 replace the
  // target with 8, 0 and 15; kind 12 adds 300 and 7 as 2C 01 07, and kinds 8 and 13 add the text.
  // Kinds 18 and 21 go out one lower, as 11 and 14 in hex, while 17 and 19 are refused. A fixed
  // reply is refused when it's empty or, as in the last such row, eight bytes long.
  CheckTable({
      G(SendContestMapNpcClick(s), "31 61"),
      G(SendCheckpointMapClick(s), "9B 2A"),
      G(SendJumpTo(s, 1201, 300, 0x1234), "9B 39 B1 04 2C 01 34 12"),
      G(SendSecondSkillAnswer(s), "2D 03"),
      G(SendSkillRecordAnswer(s), "96 CA"),
      G(SendWorkSkillAnswer(s), "31 0C 06"),
      G(SendInnerPillQuery(s), "31 AF 02"),
      G(SendNearbyChat(s, 0, near, "hi"), "04 00 00 68 69"),
      G(SendHiddenCheckReply(s), "61"),
      G(SendFixedReply(s, std::string_view("FALREN\x01", 7)), "45 46 41 4C 52 45 4E 01"),
      REFUSED(SendFixedReply(s, "")),
      REFUSED(SendFixedReply(s, "EIGHT ch")),
      G(SendNearbyChat(s, 2, near, ""), "04 02 02 01 00 00 07 00 00 00 00"),
      REFUSED(SendNearbyChat(s, 3, near, "")),
      REFUSED(SendNearbyChat(s, -1, near, "")),
      G(SendGmRepeat(s, 1, target, 300, 7, "N"), "73 44 33 22 11 01"),
      G(SendGmRepeat(s, 20, target, 300, 7, "N"), "73 44 33 22 11 14"),
      G(SendGmRepeat(s, 1, 0xFFFFFFFFu, 0, 0, ""), "73 FF FF FF FF 01"),
      G(SendGmRepeat(s, 5, target, 300, 7, "N"), "73 44 33 22 11 05 2C 01 01"),
      G(SendGmRepeat(s, 8, target, 300, 7, "N"), "73 44 33 22 11 08 4E"),
      G(SendGmRepeat(s, 9, target, 300, 7, "N"), "73 08 00 00 00 09"),
      G(SendGmRepeat(s, 12, target, 300, 7, "N"), "73 44 33 22 11 0C 2C 01 07"),
      G(SendGmRepeat(s, 13, target, 300, 7, "N"), "73 44 33 22 11 0D 4E"),
      G(SendGmRepeat(s, 14, target, 300, 7, "N"), "73 00 00 00 00 0E 4E"),
      G(SendGmRepeat(s, 16, target, 300, 7, "N"), "73 0F 00 00 00 10"),
      G(SendGmRepeat(s, 18, target, 300, 7, "N"), "73 44 33 22 11 11"),
      G(SendGmRepeat(s, 21, target, 300, 7, "N"), "73 44 33 22 11 14"),
      REFUSED(SendGmRepeat(s, 10, target, 300, 7, "N")),
      REFUSED(SendGmRepeat(s, 17, target, 300, 7, "N")),
      REFUSED(SendGmRepeat(s, 19, target, 300, 7, "N")),
      REFUSED(SendGmRepeat(s, 0, target, 300, 7, "N")),
      REFUSED(SendGmRepeat(s, 22, target, 300, 7, "N")),
  });
  EXPECT_EQ(menu.GmTarget, 5);
  EXPECT_EQ(menu.GmKind, 3);
}

// SendAuctionBid sends its row plus one: 0 becomes 01 and 254 becomes FF. Row 255 would wrap round
// to 0 in a single byte, so it's refused.
TEST_F(MsgSenderTest, BankAuctionTradePostAndMailRequests) {
  // A flag or kind often picks the sub-code: a card listing is 3B or 41, a purchase 3D or 43, a
  // withdrawal 3C or 42. The two texts of a listing go out without lengths. SendGiveFlowers writes
  // its first argument last, so 0x01020304 ends the message as 04 03 02 01. An answer of yes is 01
  // and of no is 02, not 0. Prices and money must not be negative.
  CheckTable({
      G(SendBankItem(s, 1, 1, 2, 3, 4), "22 01 01 00 02 00 03 04 00 SS"),
      G(SendBackStoreItem(s, 1, 2, 3), "71 01 00 02 00 03"),
      G(SendBankQuery(s), "23"),
      G(SendAuctionEnter(s), "34"),
      G(SendAuctionLeave(s), "24 02"),
      G(SendAuctionRankQuery(s), "94 13"),
      G(SendBackRefresh(s, 20), "C1 01 03 14"),
      G(SendBackCollect(s, 0xFFFFFFFE, 50), "C1 01 02 FE FF FF FF 32"),
      G(SendAuctionSell(s, 1, 2, 3, 4, 5, 1000), "35 01 02 00 03 00 04 05 E8 03 00 00"),
      REFUSED(SendAuctionSell(s, 1, 2, 3, 4, 5, -1)),
      G(SendAuctionBid(s, 0, 300), "36 01 2C 01 00 00"),
      G(SendAuctionBid(s, 254, 300), "36 FF 2C 01 00 00"),
      REFUSED(SendAuctionBid(s, 255, 300)),
      G(SendCardListing(s, false, 0x0102, "AB00000123", "123456789", 5000, 3, 0x1389, 7),
        "9B 3B 02 01 00 00 41 42 30 30 30 30 30 31 32 33 31 32 33 34 35 36 37 38 39 88 13 00 00 03 00 89 13 00 00 07"),
      G(SendCardListing(s, true, 1, "1234567890123456", "abcdefghijklmnop", 0, 0, 0, 0),
        "9B 41 01 00 00 00 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 "
        "00 00 00 00 00 00 00 00 00 00 00"),
      REFUSED(SendCardListing(s, false, 1, "AB00000123", "123456789", -1, 0, 0, 0)),
      G(SendCardBuy(s, 0, 7), "9B 3D 07 00 00 00"),
      G(SendCardBuy(s, 1, 7), "9B 43 07 00 00 00"),
      G(SendCardWithdraw(s, 0), "9B 3C"),
      G(SendCardWithdraw(s, 1), "9B 42"),
      G(SendTradeInvite(s, 9), "1C 01 01 09 00 00 00"),
      G(SendTradeAction(s, 4), "1C 01 02 04"),
      G(SendTradeItem(s, 1, 1234, 5, 2, 7), "1C 01 03 01 04 00 D2 04 05 00 02 07"),
      G(SendTradeMoney(s, 100), "1C 01 04 64 00 00 00"),
      REFUSED(SendTradeMoney(s, -100)),
      G(SendTradeCoins(s, 300), "1C 01 05 2C 01 00 00"),
      G(SendTradePoints(s, 70000), "1C 01 06 70 11 01 00"),
      G(SendCompose(s, 0x10, 0, 0, 0), "1B 10 00 SS 00 00 00 00 00"),
      G(SendCompose(s, 1064, 11525, 7, 200), "1B 28 04 SS 05 2D 07 00 C8"),
      G(SendUseGhostTalisman(s), "39"),
      G(SendPieceUpgrade(s, 11210, 3, 90), "96 C9 CA 2B 03 00 5A"),
      G(SendPostOfficeOpen(s), "3B"),
      G(SendPostDelivery(s, 1, 2, 3), "3C 01 00 02 00 03 SS"),
      G(SendBountyPost(s, "ab", 1000), "64 02 61 62 E8 03 00 00"),
      REFUSED(SendBountyPost(s, k256, 1000)),
      REFUSED(SendBountyPost(s, "ab", -1)),
      G(SendBountyLicence(s), "65"),
      G(SendGiveFlowers(s, 0x01020304, 9, 0, 200), "80 09 00 00 00 C8 04 03 02 01"),
      G(SendOrgMail(s, B({1, 2})), "55 01 02"),
      G(SendConfessionRequest(s, 3), "31 AA 03"),
      G(SendLoveLetterPosted(s, 2), "31 AA 02 02"),
      G(SendConfessionAnswer(s, true, 0x01020304), "31 B3 02 01 04 03 02 01"),
      G(SendConfessionAnswer(s, false, 9), "31 B3 02 02 09 00 00 00"),
      REFUSED(SendConfessionAnswer(s, true, -9)),
      G(SendServiceMail(s, "x"), "C7 03 78"),
      G(SendServiceChat(s, "hi"), "C7 04 68 69"),
  });
  sent.clear();
  SendBountyPost(sender, k255, 1);
  ASSERT_EQ(sent.size(), 1u);
  // The longest name that fits: the code, the length byte FF, 255 letters and the four-byte
  // amount, 261 bytes in all. One letter more is refused in the table above.
  EXPECT_EQ(sent[0].size(), 1u + 1 + 255 + 4);
}

TEST_F(MsgSenderTest, SkillToolRoleAndGameMasterRequests) {
  // The seven points go out first, and the kind decides what follows: nothing for kind 1, and
  // otherwise one byte that isn't simply the kind, such as 01 for kind 2, 02 for 5 and 0B for 12.
  const std::array<uint8_t, 7> points{1, 2, 3, 4, 5, 6, 7};
  // 256 is there to show the width of the values: kind 0 sends it in two bytes, 00 01, and the
  // other accepted kinds in four, 00 01 00 00. The skill ids take two bytes in both forms.
  const std::vector<std::pair<uint16_t, int32_t>> allocation{{1101, 10}, {1102, 256}};
  // 70000 is above 65535, so it doesn't fit the two-byte values of kind 0 and must be refused
  // rather than cut.
  const std::vector<std::pair<uint16_t, int32_t>> tooMuchSkillValue{{1101, 70000}};
  // An empty allocation and the kind 11 are refused too. Other builders leave fields out by value:
  // SendUseForce adds its number for 5 but not for 10, and SendChangeAppearance adds a final byte
  // when its last argument is 3 and none when it's 4. SendDeleteSkills keeps the zero length of an
  // empty second text, so the bytes behind it stay in place.
  CheckTable({
      G(SendReadBook(s, 1, 2, 3), "60 01 00 02 00 03"),
      G(SendUseForce(s, 10, 0), "62 0A SS"),
      G(SendUseForce(s, 5, 7), "62 05 SS 07 00 00 00"),
      REFUSED(SendUseForce(s, 5, -7)),
      G(SendPractice(s, 0x0102, 5), "63 02 01 05 SS 00 00"),
      G(SendUseTool(s, 45003, 0, 60), "5F CB AF 00 00 3C"),
      G(SendRebirthPoints(s, points, 1), "8D 01 02 03 04 05 06 07"),
      G(SendRebirthPoints(s, points, 2), "8D 01 02 03 04 05 06 07 01"),
      G(SendRebirthPoints(s, points, 5), "8D 01 02 03 04 05 06 07 02"),
      G(SendRebirthPoints(s, points, 6), "8D 01 02 03 04 05 06 07 05"),
      G(SendRebirthPoints(s, points, 12), "8D 01 02 03 04 05 06 07 0B"),
      G(SendRebirthPoints(s, points, 3), "8D 01 02 03 04 05 06 07 03"),
      G(SendRebirthPoints(s, points, 13), "8D 01 02 03 04 05 06 07 0D"),
      G(SendResistDeduct(s, 3), "31 1D 03"),
      G(SendCrystalStrike(s, 44080), "31 7D 30 AC"),
      G(SendCrystalFuse(s, 44080, 44083), "31 7E 30 AC 33 AC"),
      G(SendChangeAppearance(s, 1, 2, 3), "91 01 02 SS 03"),
      G(SendChangeAppearance(s, 1, 2, 4), "91 01 02 SS"),
      G(SendStateFlag(s, 5, 1), "24 05 01"),
      G(SendSwitchOrReroll(s, 3), "76 03"),
      G(SendEnterHeadquarters(s), "57 03 SS"),
      G(SendOvernightRest(s), "57 04 SS"),
      G(SendPortableBankOpened(s), "57 05 SS"),
      G(SendCraftingChoiceOpened(s), "57 06 SS"),
      G(SendDeleteSkills(s, "ab", "", 4, B({9})), "6A 04 02 61 62 00 09"),
      REFUSED(SendDeleteSkills(s, k256, "", 4, "")),
      G(SendGmCommand(s, 7, 15), "73 07 00 00 00 0F"),
      REFUSED(SendGmCommand(s, -7, 15)),
      G(SendGmItemCount(s, 7, 3, 0x0102, 9), "73 07 00 00 00 03 02 01 09"),
      G(SendGmItemCommand(s, 7, 10, 0x0102), "73 07 00 00 00 0A 02 01 01"),
      G(SendGmCommandText(s, 7, 4, "go"), "73 07 00 00 00 04 67 6F"),
      G(SendSkillCapsRequest(s), "31 10"),
      G(SendSpecialSkillPoint(s, 3), "31 1E 03"),
      G(SendBattleOptions(s, 1, 0), "9B 3F 01 00"),
      G(SendAutoPracticeArts(s, 5500, 0, 0x0FBA), "31 5B 7C 15 00 00 BA 0F"),
      G(SendPointAllocation(s, 0, allocation), "31 0E 4D 04 0A 00 4E 04 00 01"),
      G(SendPointAllocation(s, 1, allocation), "31 5C 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 2, allocation), "31 5E 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 3, allocation), "31 9E 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 6, allocation), "31 A1 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 7, allocation), "31 A7 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 8, allocation), "31 C4 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 9, allocation), "31 C6 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      G(SendPointAllocation(s, 10, allocation), "31 C7 4D 04 0A 00 00 00 4E 04 00 01 00 00"),
      REFUSED(SendPointAllocation(s, 11, allocation)),
      REFUSED(SendPointAllocation(s, 1, {})),
      REFUSED(SendPointAllocation(s, 0, tooMuchSkillValue)),
  });
  // Besides sending, SendUseTool records the tool in the role, and the game master requests record
  // their target, kind and value in the menu. These lines check what the whole table left there,
  // so a row added or moved in it can change them.
  EXPECT_EQ(role.WorkToolId, 45003);
  EXPECT_EQ(menu.GmTarget, 7);
  // Kind 4 comes from SendGmCommandText, the last of these requests in the table. It records no
  // value, so GmValue still holds the one from the item command before it.
  EXPECT_EQ(menu.GmKind, 4);
  EXPECT_EQ(menu.GmValue, 0x0102);  // the item id of the item command
}

TEST_F(MsgSenderTest, GameTableEventWeddingAndPanelRequests) {
  // The first argument of the two word builders is the count: 1 sends 34 12 and leaves the second
  // word out, and 0 sends the bare code.
  const std::array<uint16_t, 2> words{0x1234, 0x5678};
  // A gift takes five bytes: two words and a byte, so {0x1234, 2, 9} is 34 12 02 00 09. The empty
  // gift in the middle isn't skipped; its five zero bytes keep the third gift in its place. Kinds
  // 3 and 8 are accepted and 2 is refused.
  const std::array<WeddingGift, 3> gifts{{{0x1234, 2, 9}, {}, {1, 0, 0xFF}}};
  // Each name has a one-byte length, and the empty one stays in the list as a single 00: 02 61 62,
  // 00, 01 63.
  const std::array<std::string, 3> names{"ab", "", "c"};
  const std::array<int32_t, 2> list{1, 2};
  // SendFirework mixes its arguments: the first is followed by the sixth, seventh and eighth, and
  // then come the second to fifth, the count, the ids and the text. Its second argument must not
  // be negative. Some ids of the marriage requests may be: SendMarriageAnswer sends -2 as FE FF FF
  // FF. Bare requests such as SendMapRequest are their code byte and nothing else.
  CheckTable({
      G(SendBillboardRequest(s, 9), "56 09"),
      G(SendDiceRequest(s, 2), "7D 02"),
      G(SendDiceBet(s, B({1, 2})), "7E 01 02"),
      G(SendLotteryNumbers(s, 1, 2, 3), "84 01 02 03"),
      G(SendLotteryTicketRequest(s), "85"),
      G(SendPartyDiceStake(s, 5, 100), "87 05 64 00 00 00"),
      G(SendPartyDiceRequest(s, 3), "87 03"),
      G(SendMiniGameResult(s, 11, 40), "6E SS 0B 28"),
      G(SendFirework(s, 1, 2, 3, 4, 5, 6, 7, 8, 0, list, "hi"),
        "8E 01 06 00 07 00 08 02 00 00 00 03 00 00 00 04 05 00 68 69"),
      G(SendFirework(s, 1, 2, 3, 4, 5, 6, 7, 8, 2, list, ""),
        "8E 01 06 00 07 00 08 02 00 00 00 03 00 00 00 04 05 02 01 00 00 00 02 00 00 00"),
      REFUSED(SendFirework(s, 1, -2, 3, 4, 5, 6, 7, 8, 0, list, "")),
      G(SendHunterChaseWords(s, 1, words), "82 34 12"),
      G(SendHunterGiveUpWords(s, 0, words), "83"),
      G(SendIdList(s, 1, std::span<const int32_t>(list).last(1)), "6D 01 02 00 00 00"),
      G(SendIdList(s, 3, {}), "6D 03"),
      G(SendMapRequest(s), "7A"),
      G(SendWeddingRequest(s, B({0x12, 1})), "8A 12 01"),
      G(SendWeddingBooking(s, 0x01020304), "8A 02 04 03 02 01"),
      G(SendWeddingGifts(s, 3, gifts), "8A 03 34 12 02 00 09 00 00 00 00 00 01 00 00 00 FF"),
      G(SendWeddingGifts(s, 8, gifts), "8A 08 34 12 02 00 09 00 00 00 00 00 01 00 00 00 FF"),
      REFUSED(SendWeddingGifts(s, 2, gifts)),
      G(SendWeddingInvitations(s, names), "8A 04 02 61 62 00 01 63"),
      G(SendWeddingInvitations(s, {}), "8A 04"),
      REFUSED(SendWeddingInvitations(s, std::span<const std::string>(&k256, 1))),
      G(SendMarriageAnswer(s, 7, 2), "8A 07 07 00 00 00 02"),
      G(SendMarriageAnswer(s, -2, 1), "8A 07 FE FF FF FF 01"),
      G(SendMarriageProposal(s, 7), "8A 06 07 00 00 00"),
      G(SendMarriageItemUse(s, 1, 2, 3), "8A 0A 01 00 02 00 03"),
      G(SendDivorce(s, 7), "8A 0B 07 00 00 00"),
      G(SendDivorceRequestAnswer(s, 7, 2), "8A 0C 07 00 00 00 02"),
      G(SendWeddingTarget(s, 7), "8A 0E 07 00 00 00"),
      G(SendMarriageRequest(s, 0x12, ""), "8A 12"),
      G(SendRemainsPermission(s, 7), "25 07 00 00 00"),
      G(SendNamedPlayerCommand(s, 7), "75 07 00 00 00"),
      G(SendAlmsToNpc(s, 7), "9A 07 00 00 00"),
      G(SendBegFromNpc(s, 7), "8F 07 00 00 00"),
      G(SendMailAllMembers(s), "54"),
      G(SendPanelBareCommand(s), "77"),
      G(SendOrgNewsRequest(s), "8C"),
      G(SendOrgRelation(s, 1, "ab"), "88 01 61 62"),
      G(SendOrgProposalAnswer(s, 3, 2, "ab"), "89 03 02 61 62"),
      G(SendRapportRequest(s, 3), "90 03"),
      G(SendRapportTarget(s, 4, 7), "90 04 07 00 00 00"),
      G(SendRapportAnswer(s, 5, 7, 1), "90 05 07 00 00 00 01"),
      G(SendJailListRequest(s, 7), "8B 01 07 00"),
      G(SendJailRescue(s, 7, 8), "8B 02 07 00 08 00 00 00"),
      G(SendSectEnemy(s, 8), "8B 03 08 00 00 00"),
  });
}

// For one code the kind selects which of the passed fields go out. SendOrgMerge sends the name for
// kind 4, the id and the name for 5 and the id for 6, and refuses 7. In SendHqRequest kind 1 sends
// no field, 2 the text, 3 the number and a serial, 4 the number and 5 both.
TEST_F(MsgSenderTest, OrganisationHeadquartersSectRequests) {
  // Kinds out of range are treated in two ways. SendHqRequest still sends its bare code 93 for 0
  // and 16, whereas SendActivityRequest refuses 0 and 0x18, and SendFactionRequest refuses 0 and
  // 41, the neighbours of its range 1 to 40. In SendOrgHqRequest the -1 of kind 2 is eight bytes
  // wide, FF eight times, and kind 1 leaves it out.
  CheckTable({
      G(SendDissolveWithPassword(s, B({1})), "4F 02 01"),
      G(SendOrgMerge(s, 4, "ab", 9), "4F 04 61 62"),
      G(SendOrgMerge(s, 5, "ab", 9), "4F 05 09 00 00 00 61 62"),
      G(SendOrgMerge(s, 6, "ab", 9), "4F 06 09 00 00 00"),
      REFUSED(SendOrgMerge(s, 7, "ab", 9)),
      G(SendExpelListRequest(s), "4F 07"),
      G(SendOrgHqRequest(s, 1, 9, -1), "92 01 09"),
      G(SendOrgHqRequest(s, 2, 9, -1), "92 02 09 FF FF FF FF FF FF FF FF"),
      REFUSED(SendOrgHqRequest(s, 3, 9, 0)),
      G(SendHqRequest(s, 1, 7, "x"), "93 01"),
      G(SendHqRequest(s, 2, 7, "x"), "93 02 78"),
      G(SendHqRequest(s, 3, 7, ""), "93 03 07 00 SS"),
      G(SendHqRequest(s, 4, 7, "x"), "93 04 07 00"),
      G(SendHqRequest(s, 5, 7, "x"), "93 05 07 00 78"),
      G(SendHqRequest(s, 0x0B, 7, "x"), "93 0B 01 78"),
      G(SendHqRequest(s, 0, 7, "x"), "93"),
      G(SendHqRequest(s, 16, 7, "x"), "93"),
      G(SendActivityRequest(s, 2, 5, 1, ""), "94 02 05 00 00 00 01"),
      G(SendActivityRequest(s, 0x0E, 5, 1, "abc"), "94 0E 61 62 63"),
      G(SendActivityRequest(s, 0x10, 5, 1, "a"), "94 10 01 61"),
      G(SendActivityRequest(s, 0x0A, 5, 1, "a"), "94 0A 01"),
      G(SendActivityRequest(s, 0x17, 5, 1, "a"), "94 17 05 00 00 00"),
      G(SendAuctionLookUp(s, 0x1389), "94 11 89 13"),
      G(SendAuctionLookUp(s, 0), "94 11 00 00"),
      G(SendHuntRequest(s, 31, 48036, 0x0102, 3), "9E 57 1F 00 00 00 A4 BB 02 01 03"),
      REFUSED(SendHuntRequest(s, -1, 48036, 0, 0)),
      G(SendFindPerson(s, 31, 7), "A3 0E 1F 00 00 00 07"),
      REFUSED(SendFindPerson(s, -1, 7)),
      G(SendEffectPill(s, 28256, 0x0102, 3), "9E 50 60 6E 02 01 03"),
      G(SendActivityRequest(s, 4, 0, 0, ""), "94 04"),
      G(SendActivityRequest(s, 0x13, 5, 1, "a"), "94 13"),
      REFUSED(SendActivityRequest(s, 0, 5, 1, "")),
      REFUSED(SendActivityRequest(s, 0x18, 5, 1, "")),
      G(SendFactionRequest(s, 1, "ab"), "A1 01 61 62"),
      G(SendFactionRequest(s, 40, ""), "A1 28"),
      REFUSED(SendFactionRequest(s, 0, "")),
      REFUSED(SendFactionRequest(s, 41, "")),
      G(SendSectExpelApprentice(s, 0x01020304), "99 2A 04 03 02 01"),
      G(SendSectStoreTake(s, 0x1234, 7, 9, 1), "A1 12 34 12 07 00 09 01 00"),
      G(SendSectStoreList(s), "A1 13"),
      G(SendSectPardon(s, -2), "A1 0F FE FF FF FF"),
      G(SendSectExpelVote(s, 300), "A1 23 2C 01 00 00"),
      G(SendSectPunishConfirm(s), "A1 05"),
      G(SendLifeSkillBook(s, 4, 2, 0, 28300), "31 A2 04 02 00 8C 6E"),
  });
  // Request 0x0C is tested with this window in place and its flag set, which gives the byte 00
  // before the text. The fixture doesn't look after this global, so the test makes the window
  // itself.
  KDraw = new TMib_KDraw;
  KDraw->ChestFlag = 1;
  CheckTable({G(SendHqRequest(s, 0x0C, 7, "x"), "93 0C 00 78")});
  // Reached even when a check above fails, because an ASSERT inside CheckTable returns from
  // CheckTable alone. Setting the pointer to null as well keeps later tests from finding a deleted
  // window.
  delete KDraw;
  KDraw = nullptr;
}

// The pet requests share the code 97 and differ in the byte behind it. SendPetBankRequest writes
// its kind there: 28 and 29 (1C and 1D) carry the text, 31 and 32 carry the number, and 30 is
// refused.
TEST_F(MsgSenderTest, PetRequests) {
  // The fields of SendPetErrand depend on the errand: 5 sends the number and the text, 6 the
  // number alone and 1 the text alone, while 7 is refused. SendPetCommand drops everything for 44
  // but sends the bytes and both numbers for 45, and SendPetBuy keeps the 9 for kind 1 and drops
  // it for kind 2.
  CheckTable({
      G(SendHireMercenary(s, 1, "x"), "97 01 01 78"),
      G(SendMercenaryMode(s, 0, 0x0102, "x", 9), "97 04 02 02 01 78"),
      G(SendMercenaryMode(s, 1, 0x0102, "x", 9), "97 06 09"),
      REFUSED(SendMercenaryMode(s, 2, 0, "", 0)),
      G(SendClaimListQuery(s), "97 03"),
      G(SendClaimMercenary(s, 2), "97 04 02"),
      G(SendDismissMercenary(s, 3), "97 05 03"),
      G(SendHousePurchase(s, 0x0102, 7, 12), "9E 02 02 01 07 0C"),
      G(SendPetBuy(s, 1, 9), "97 07 01 09"),
      G(SendPetBuy(s, 2, 9), "97 07 02"),
      REFUSED(SendPetBuy(s, 3, 9)),
      G(SendPetFeed(s, 0x0102), "97 0D 02 01"),
      G(SendPetRename(s, "Mimi"), "97 08 4D 69 6D 69"),
      G(SendPetCollect(s, 2), "97 0B 02"),
      G(SendPetAbandon(s, 3), "97 0C 03"),
      G(SendPetSpecialItemUse(s), "97 0E"),
      G(SendPetItemUse(s, 54009), "97 0F F9 D2"),
      G(SendPetPunish(s), "97 10"),
      G(SendPetScold(s), "97 11"),
      G(SendPetPoints(s, B({1, 3, 4, 1})), "97 12 01 03 04 01"),
      G(SendPetInfoRequest(s), "97 19"),
      G(SendPetWork(s), "97 23"),
      G(SendPetHeal(s), "97 13"),
      G(SendPetTripOver(s), "97 22"),
      G(SendPetTradeRequest(s, 7), "97 15 07 00 00 00"),
      G(SendPetTradeStep(s, 2), "97 16 02"),
      G(SendPetTradeOffer(s, 1, B({0x23, 0xCB, 0, 0, 4, 1})), "97 17 01 23 CB 00 00 04 01"),
      G(SendPetTradeMoney(s, 600), "97 18 58 02 00 00"),
      G(SendMercenaryListQuery(s), "97 1A"),
      G(SendPetBankRequest(s, 28, "ab", 5), "97 1C 61 62"),
      G(SendPetBankRequest(s, 29, "cd", 5), "97 1D 63 64"),
      G(SendPetBankRequest(s, 31, "ab", 5), "97 1F 05 00 00 00"),
      G(SendPetBankRequest(s, 32, "ab", 5), "97 20 05 00 00 00"),
      REFUSED(SendPetBankRequest(s, 30, "zz", 5)),
      REFUSED(SendPetBankRequest(s, 31, "", -5)),
      G(SendPetErrand(s, 5, 100, "ab"), "97 1E 05 64 00 00 00 61 62"),
      G(SendPetErrand(s, 6, 100, "zz"), "97 1E 06 64 00 00 00"),
      G(SendPetErrand(s, 1, 100, B({1, 2, 3, 4, 5})), "97 1E 01 01 02 03 04 05"),
      REFUSED(SendPetErrand(s, 7, 100, "yy")),
      G(SendLittleGhostText(s, 40, "a"), "97 28 61"),
      G(SendLittleGhostRequest(s, 41), "97 29"),
      G(SendLittleGhostItem(s, 43, 1, 2, 3), "97 2B 01 00 02 00 03"),
      G(SendPetCommand(s, 44, "xyz", 1, 2), "97 2C"),
      G(SendPetCommand(s, 45, B({1, 0}), 1, 2), "97 2D 01 00 01 02"),
      REFUSED(SendPetCommand(s, 47, "", 1, 2)),
  });
  // The builder remembers the text of requests 28 and 29, each in its own field. The texts differ,
  // so mixing them up would show, and the "zz" of the refused request 30 must not get in here.
  EXPECT_EQ(sender.PetText28, "ab");
  EXPECT_EQ(sender.PetText29, "cd");
}

// SendGameAction knows for each action whether the text goes with it: action 2 sends it and 5 and
// 6 drop it. Actions such as 13, 30, 176 and 194 are refused. The lantern text is filled with
// spaces to eight bytes, so "abc" gets five, and a ninth letter is refused, not cut.
TEST_F(MsgSenderTest, GameActionRequests) {
  // In SendMahjongWin the winning tile joins the hand: three tiles and tile 9 give the count 04
  // and 01 02 03 09. A winning tile of 0 isn't added, so the hand 5, 5 stays at 02 05 05. The next
  // list has its own count, which is 00 when it's empty, and the last list has none. In the
  // catching game the three values combine to 0x04E7, which goes out as E7 04.
  CheckTable({
      G(SendGameAction(s, 5, "xy"), "98 05"),
      G(SendGameAction(s, 2, "xy"), "98 02 78 79"),
      G(SendGameAction(s, 6, "xy"), "98 06"),
      G(SendGameAction(s, 162, "a"), "98 A2 61"),
      G(SendGameAction(s, 193, "a"), "98 C1 61"),
      REFUSED(SendGameAction(s, 13, "a")),
      REFUSED(SendGameAction(s, 30, "a")),
      REFUSED(SendGameAction(s, 176, "a")),
      REFUSED(SendGameAction(s, 194, "a")),
      G(SendSkyLantern(s, 7, 2, "abc"), "98 01 07 00 00 00 02 00 61 62 63 20 20 20 20 20"),
      G(SendSkyLantern(s, 7, 2, "abcdefg"), "98 01 07 00 00 00 02 00 61 62 63 64 65 66 67 20"),
      G(SendSkyLantern(s, 7, 2, "abcdefgh"), "98 01 07 00 00 00 02 00 61 62 63 64 65 66 67 68"),
      REFUSED(SendSkyLantern(s, 7, 2, "abcdefghi")),
      G(SendCastrateCodes(s, "a", "bc"), "98 0D 01 61 02 62 63"),
      REFUSED(SendCastrateCodes(s, k256, "")),
      G(SendMahjongAction(s, 0x29, 4, "zz"), "98 29 03 04"),
      G(SendMahjongAction(s, 0x2B, 4, "z"), "98 2B 03 04 7A"),
      REFUSED(SendMahjongAction(s, 0x2A, 4, "")),
      REFUSED(SendMahjongAction(s, 0x36, 4, "")),
      G(SendMahjongStart(s, 7), "98 29 03 07"),
      G(SendMahjongFlowers(s, 7, 2, B({41, 45})), "98 2B 03 07 02 29 2D"),
      G(SendMahjongWin(s, 7, 5, B({1, 2, 3}), 9, B({8}), B({0, 38})), "98 2C 03 07 05 04 01 02 03 09 01 08 00 26"),
      G(SendMahjongWin(s, 7, 2, B({5, 5}), 0, "", B({16})), "98 2C 03 07 02 02 05 05 00 10"),
      G(SendMahjongDiscardKong(s, 7, 25), "98 2D 03 07 19"),
      G(SendMahjongConcealedKong(s, 7, 8), "98 2E 03 07 08"),
      G(SendMahjongPong(s, 7, 31), "98 2F 03 07 1F"),
      G(SendMahjongDiscard(s, 7, 33), "98 31 03 07 21"),
      G(SendMahjongChi(s, 7, 22, 21, 23), "98 32 03 07 16 15 17"),
      G(SendMahjongSeatChoice(s, 7, 1, 3), "98 33 03 07 01 03"),
      G(SendMahjongPass(s, 7, 4), "98 34 03 07 04"),
      G(SendMahjongAddKong(s, 7, 1, 17), "98 35 03 07 01 11"),
      // The chess table.
      G(SendChessMove(s, 7, 26, 20, 83, 8), "98 3C 07 1A 14 53 08"),
      G(SendChessDrawOffer(s, 7), "98 3D 07"),
      G(SendChessDrawAnswer(s, 7, 2), "98 3E 07 02"),
      G(SendChessResign(s, 7, 2), "98 3F 07 02"),
      G(SendChessRematchAnswer(s, 7, 1), "98 41 07 01"),
      G(SendChessCheck(s, 7, 6, 14, 5), "98 42 07 06 0E 05"),
      G(SendQuickSpendStart(s), "98 AA"),
      G(SendItemEvent(s, 5), "98 03 05"),
      G(SendGameAction(s, 3, ""), "98 03"),
      G(SendGameAction(s, 4, ""), "98 04"),
      G(SendItemEventWithItem(s, 8, 37180, 2, 3), "98 08 3C 91 02 00 03"),
      G(SendItemEventWithItem(s, 10, 48009, 0x0102, 9), "98 0A 89 BB 02 01 09"),
      REFUSED(SendItemEventWithItem(s, 3, 48009, 0, 0)),
      G(SendItemExchange(s, 17, 4), "98 96 11 00 04"),
      G(SendRoastItem(s, 0x01020304, 44051, 0x0506, 7), "98 14 04 03 02 01 13 AC 06 05 07"),
      // catch-the-falling game: check (1000 + 7*50 + 0x5B) & 0xFF = 0xA1; 28 ^ 0xA1A1 ^ 0xA55A
      G(SendCatchCount(s, 28, 1000, 50), "98 A3 A1 E7 04"),
  });
}

// SendFurnitureOrgRevoke and SendFurnitureRevokeAll drop the first byte of what they get: 9, 1, 2
// goes out as 9D 09 01 02.
TEST_F(MsgSenderTest, HomeAndServiceRequests) {
  // SendHomeBoxItem moves its third argument to the end: 7, 2, 5, 1000, 3 gives 07 02 E8 03 03 00
  // 05. SendHqWarJoin drops the text for 0x46, sends it for 0x47 and refuses 0x48. Several
  // builders give the same bytes under two names, such as 9D 01 for SendFurnishModeStart(s, 1) and
  // SendHomeArrangeStart, so a change to one message may concern both.
  CheckTable({
      G(SendFurnishModeStart(s, 1), "9D 01"),
      G(SendFurnishModeStart(s, 4), "9D 04"),
      REFUSED(SendFurnishModeStart(s, 2)),
      G(SendFurnishText(s, 2, "x"), "9D 02 78"),
      G(SendFurnishRequest(s, 3), "9D 03"),
      G(SendHomeRequest(s, 5, 1), "9D 05 01"),
      G(SendHomeBoxItem(s, 7, 2, 5, 1000, 3), "9D 07 02 E8 03 03 00 05"),
      G(SendHomeBoxRequest(s, 14, 1), "9D 0E 01"),
      G(SendFurnitureOrgRevoke(s, B({9, 1, 2})), "9D 09 01 02"),
      G(SendFurnitureRevokeAll(s, B({9, 1, 2})), "9D 09 01 02"),
      G(SendBuyPlot(s, B({1, 0, 2})), "9E 01 01 00 02"),
      G(SendRevokeHouseOrg(s), "9E 08 02"),
      G(SendWorkSupplyRequest(s, 3), "9E 27 03"),
      G(SendLogisticsAuthorise(s, 1, "ab"), "9E 2B 01 61 62"),
      G(SendLogisticsAuthorise(s, 2, ""), "9E 2B 02"),
      REFUSED(SendLogisticsAuthorise(s, 3, "")),
      G(SendHqWarJoin(s, 0x46, "x"), "9E 46"),
      G(SendHqWarJoin(s, 0x47, B({2})), "9E 47 02"),
      REFUSED(SendHqWarJoin(s, 0x48, "")),
      G(SendHireBookBoy(s, 2), "9E 37 02"),
      G(SendSkillPractice(s, B({1, 2})), "9E 50 01 02"),
      G(SendEffectItem(s, 2, 58514, 0x0304, 5), "9E 50 02 01 92 E4 04 03 05"),
      G(SendGuardPill(s, 4), "9E 4A 04 01"),
      G(SendEatenItem(s, 3), "A6 09 03"),
      G(SendDefencePillRequest(s, ""), "9E 4A"),
      G(SendServiceItemUse(s), "9E 40"),
      G(SendDollCart(s, B({0x7E, 0xE4, 2, 1, 3})), "9E 52 7E E4 02 01 03"),
      G(SendLearnPointRequest(s, 1, ""), "A5 01"),
      G(SendHomeServiceRequest(s, 0x56, ""), "9E 56"),
      G(SendHomeRest(s), "9E 23"),
      G(SendHomeArrangeStart(s), "9D 01"),
      G(SendHomeLayout(s, B({1, 20, 22, 70, 18, 19, 77, 24, 25})), "9D 02 01 14 16 46 12 13 4D 18 19"),
      G(SendHomeLayout(s, ""), "9D 02"),
      G(SendHomeArrangeEnd(s), "9D 03"),
      G(SendHomeGameUse(s), "9E 24"),
      G(SendSellingStallClose(s), "9E 1C"),
  });
}

TEST_F(MsgSenderTest, TravelTeachingStrongBoxAndMountRequests) {
  // The study window is a global that the fixture neither makes nor restores, so this test creates
  // it before the table and removes it afterwards.
  StudyWugon = new TDrel_StudyWugon;
  // SendInlay takes its sub-code as a character: '4' is the byte 34. Its layout changes with it,
  // and '7' sends ten zero bytes for its zero arguments, so zeros are not left out there; '3' is
  // refused. A mall purchase is a row of pairs without a count, so item 1001 twice is E9 03 02 00.
  // An empty strong box code still sends its length, 00.
  CheckTable({
      G(SendMentorRaw(s, B({0x2A, 1, 0, 0, 0})), "99 2A 01 00 00 00"),
      G(SendMasterInfoRequest(s, B({1, 0, 0, 0})), "99 06 01 00 00 00"),
      G(SendDiscipleCommand(s), "99 0F"),
      G(SendStudyFromMaster(s, 7, 1, 2), "99 12 07 00 00 00 01 00 02 00 SS"),
      G(SendLeaveMasterCodes(s, "a", "b"), "99 13 01 61 01 62"),
      G(SendStrongBoxApply(s, ""), "99 24 00"),
      G(SendStrongBoxStop(s, "ab"), "99 2C 02 61 62"),
      G(SendApprenticeAnswer(s, 0x0A0B0C0D, true), "99 10 0D 0C 0B 0A 01"),
      G(SendApprenticeAnswer(s, 7, false), "99 10 07 00 00 00 02"),
      REFUSED(SendApprenticeAnswer(s, -7, true)),
      REFUSED(SendStrongBoxApply(s, k256)),
      G(SendStoreFeeQuery(s, 1, 2, 3), "99 27 01 00 02 00 03"),
      G(SendHorseRename(s, "x"), "9F 01 78"),
      G(SendRideHorse(s, 2), "9F 02 02"),
      G(SendHorseAbandon(s), "9F 05"),
      G(SendHorseCollect(s, 1), "9F 06 01"),
      G(SendLeapRequest(s, 1, 2, 3, 4), "9F 07 01 00 02 00 03 00 04 00"),
      G(SendMountRequest(s, B({0x16, 1, 0})), "9F 16 01 00"),
      G(SendFlashPicExpired(s, 0x0102), "9F 3A 03 02 01"),
      G(SendMallPurchase(s, {{1001, 2}, {1002, 1}}), "9F 33 E9 03 02 00 EA 03 01 00"),
      G(SendMallPurchase(s, {{65535, 50}}), "9F 33 FF FF 32 00"),
      G(SendMallOpened(s), "31 77"),
      // the inner-pill, inlay and offline-practice windows
      G(SendInnerPillTrain(s, 0x0102), "31 AF 03 02 01"),
      G(SendInnerPillStore(s, 300), "31 AF 04 2C 01"),
      G(SendInnerPillGather(s), "31 AF 05"),
      G(SendInnerPillRelease(s), "31 AF 06"),
      G(SendInnerPillStrengthen(s, 37534), "31 AF 08 9E 92"),
      G(SendInlay(s, '4', 0x0102, 0x3020, 7, 0x0506, 9, 9), "9F 34 02 01 20 30 07 06 05"),
      G(SendInlay(s, '5', 1, 2, 3, 0, 0, 0), "9F 35 01 00 02 00 03 00 00"),
      G(SendInlay(s, '7', 0, 0, 0, 0, 0, 0), "9F 37 00 00 00 00 00 00 00 00 00 00"),
      G(SendInlay(s, '8', 0x0102, 5, 1, 44120, 1, 2), "9F 38 02 01 05 00 01 58 AC 01 00 02"),
      REFUSED(SendInlay(s, '3', 1, 1, 1, 1, 1, 1)),
      G(SendOfflinePractice(s, 1050), "31 A8 1A 04"),
  });
  // The table has no early way out past this point, so the window is freed even after a failed
  // row.
  delete StudyWugon;
  StudyWugon = nullptr;
}

// SendStrongBoxStore and SendPorterStore share 99 25 and differ in the width of the amount: the
// first sends 9 as one byte, and the second sends 300 as 2C 01.
TEST_F(MsgSenderTest, PlayerServiceRequests) {
  // A learn condition is a byte and a four-byte value: {25, 8000000} is 19 00 12 7A 00. Between
  // the skill and the first condition there is a zero word, which stays when the list is empty.
  // Line breaks in the teaching text go out unchanged, as 0D 0A. Choices with two answers are
  // checked beyond both: SendRepairGiven refuses 3 and SendRepairDecision refuses 0.
  CheckTable({
      // The strong box: the code as typed behind its length byte.
      G(SendStrongBoxApply(s, "pw12"), "99 24 04 70 77 31 32"),
      G(SendStrongBoxTake(s, "ab", 0x0102, 0x0304, 5, 255), "99 26 02 61 62 02 01 04 03 05 FF"),
      G(SendStrongBoxTake(s, "", 7, 0, 0, 1), "99 26 00 07 00 00 00 00 01"),
      REFUSED(SendStrongBoxTake(s, k256, 7, 0, 0, 1)),
      G(SendStrongBoxStop(s, ""), "99 2C 00"),
      G(SendStrongBoxStore(s, 0x0102, 3, 4, 9), "99 25 02 01 03 00 04 09"),
      G(SendPorterStore(s, 0x0102, 3, 4, 300), "99 25 02 01 03 00 04 2C 01"),
      // Teaching.
      G(SendTeachLevels(s, {{8001, 12}, {10005, 0x0102}}), "99 0C 41 1F 0C 00 15 27 02 01"),
      G(SendTeachIntro(s, "hi\r\nyo"), "99 0D 68 69 0D 0A 79 6F"),
      G(SendTeachListRequest(s, 0x01020304), "99 14 04 03 02 01"),
      REFUSED(SendTeachListRequest(s, -1)),
      G(SendLearnConditions(s, 3001, {{0, 80}, {25, 8000000}}), "99 0E B9 0B 00 00 00 50 00 00 00 19 00 12 7A 00"),
      G(SendLearnConditions(s, 3001, {}), "99 0E B9 0B 00 00"),
      G(SendMasterOfferAnswer(s, 21, true), "99 11 15 00 00 00 01"),
      G(SendMasterOfferAnswer(s, 21, false), "99 11 15 00 00 00 02"),
      // The alchemy furnace and the repair deal.
      G(SendRefineContinue(s), "A0 1E"),
      G(SendRepairPlace(s, 34525, 2, 40, 0x0102), "A0 0C DD 86 02 00 28 02 01"),
      G(SendRepairCrystalIn(s, 61003, 1, 2), "A0 0D 4B EE 01 00 02"),
      G(SendRepairCrystalOut(s, 61003, 1, 2), "A0 0E 4B EE 01 00 02"),
      G(SendRepairGiven(s, 1, 7, 8, 9), "A0 0F 01 07 00 08 00 09"),
      G(SendRepairGiven(s, 2, 7, 8, 9), "A0 0F 02 07 00 08 00 09"),
      REFUSED(SendRepairGiven(s, 3, 7, 8, 9)),
      G(SendRepairMoney(s, 99999999), "A0 10 FF E0 F5 05"),
      G(SendRepairDecision(s, 1), "A0 11 01"),
      G(SendRepairDecision(s, 2), "A0 11 02"),
      REFUSED(SendRepairDecision(s, 0)),
      // Guns, the crystal refiner, the jewel box and the wishes.
      G(SendGunLoad(s, 0x0102, 3, 4), "A3 07 02 01 03 00 04"),
      G(SendGunUnload(s, 0x0102, 3, 4), "A3 08 02 01 03 00 04"),
      G(SendStoneMakeStart(s), "9E 4D"),
      G(SendStoneMakeFinish(s, 36035, 36055, 0), "9E 4E C3 8C D7 8C 00 00"),
      G(SendJewelBoxStore(s, 59201, 5), "9E 41 41 E7 05"),
      G(SendJewelBoxTake(s, 61666, 1), "9E 42 E2 F0 01"),
      G(SendWish(s, "ab", 36), "9E 3E 61 62 24"),
      G(SendWeaponPowerAdd(s, 0x0102, 44076), "31 72 02 01 2C AC"),
      G(SendSecondStorageStore(s, 3, 0x0102, 4, 5, 300), "31 79 03 02 01 04 00 05 2C 01"),
  });
  // No level to set: nothing goes out.
  sent.clear();
  // An empty list is dropped without an exception, unlike the drop list, which sends its bare
  // code.
  SendTeachLevels(sender, {});
  EXPECT_TRUE(sent.empty());
}

// Texts without a length have fixed limits here. A squad password may have eight bytes, so
// "12345678" is sent and nine digits are refused, both in registering and in joining; an empty one
// is allowed when registering. A room name must not be empty, and seventeen characters are
// refused.
TEST_F(MsgSenderTest, CompetitionQueriesAndChampionSquads) {
  // SendClanFighterHire turns the row into an item number, 57999 plus the row: 1 gives 58000 (90
  // E2) and 20 gives 58019 (A3 E2). Cancelling and starting a clan battle are one request with a
  // final 01 or 02. A query for past results sends its number in two bytes even when it's 0.
  CheckTable({
      G(SendTournamentQuery(s, 2, 1, ""), "9B 03 02 01"),
      G(SendTournamentQuery(s, 3, 4, "ab"), "9B 03 03 04 61 62"),
      G(SendTournamentHistoryQuery(s, 0x0102, 3), "9B 04 02 01 03"),
      G(SendTournamentHistoryQuery(s, 5, 0), "9B 04 05 00"),
      G(SendPrizeChoice(s, 12020, 11025, 0), "9B 06 F4 2E 11 2B 00 00"),
      G(SendSchoolContestQuery(s, 23, 2, "ab"), "9B 07 17 00 02 61 62"),
      G(SendSchoolHonourQuery(s, 23, 4), "9B 08 17 00 04 00"),
      G(SendTeamContestQuery(s, 5, ""), "9B 0D 05"),
      G(SendTeamContestQuery(s, 6, "ab"), "9B 0D 06 61 62"),
      G(SendNpcRoleChoice(s, 12), "9B 0F 0C"),
      G(SendNpcRoleChoiceDone(s), "9B 13"),
      G(SendChampionSquadRegister(s, ""), "31 66"),
      G(SendChampionSquadRegister(s, "pw"), "31 66 70 77"),
      REFUSED(SendChampionSquadRegister(s, "123456789")),
      G(SendChampionSquadJoin(s, 20, "12345678"), "31 67 14 31 32 33 34 35 36 37 38"),
      REFUSED(SendChampionSquadJoin(s, 1, "123456789")),
      G(SendChampionSquadLeave(s, 7), "31 68 07"),
      G(SendChampionPrizeTake(s, 0x1234, 3), "31 6A 01 34 12 03 00"),
      // Clan battles, the tournament menu, the task decision, the eminent
      // fight and the cross-server rooms.
      G(SendClanBattleOpen(s), "31 16"),
      G(SendClanBattleJoinSlot(s, 10), "31 17 0A"),
      G(SendClanBattleJoinCamp(s, 3, 0), "31 18 03 00"),
      G(SendClanBattleLeave(s, 3), "31 19 03"),
      G(SendClanBattleField(s, 3, 1751), "31 1A 03 D7 06"),
      G(SendClanBattleCancel(s, 3), "31 1B 03 01"),
      G(SendClanBattleStart(s, 3), "31 1B 03 02"),
      G(SendClanFighterHire(s, 1), "31 1C 02 90 E2"),
      G(SendClanFighterHire(s, 20), "31 1C 02 A3 E2"),
      G(SendClanPrizeBuy(s, 28055), "31 1C 03 97 6D"),
      G(SendCoinExchange(s), "31 43"),
      G(SendRankingQuery(s, 0x64), "31 2B 64"),
      G(SendTournamentPageQuery(s, 2), "31 5A 02"),
      G(SendPastResultsQuery(s, 0), "31 5A 03 00 00"),
      G(SendPastResultsQuery(s, 7), "31 5A 03 07 00"),
      G(SendTaskDecision(s, 2, 10), "9B 1C 02 0A"),
      G(SendEminentFightChoice(s, 41, 1, 2), "9B 1A 29 01 02"),
      G(SendRoomJoin(s, 0x01020304), "31 21 04 03 02 01"),
      G(SendRoomLeave(s, 4), "31 22 04"),
      G(SendRoomCamp(s, 2, 4), "31 23 02 04"),
      G(SendRoomSlotReopen(s, 9), "31 24 01 09"),
      G(SendRoomExpel(s, 77, 9), "31 25 4D 00 00 00 09"),
      G(SendRoomOptions(s, 12), "31 26 0C"),
      G(SendRoomCreate(s, "ab"), "31 27 61 62"),
      REFUSED(SendRoomCreate(s, "")),
      REFUSED(SendRoomCreate(s, "12345678901234567")),
      G(SendRoomDismiss(s), "31 28"),
      G(SendRoomBattleStart(s), "31 29"),
      G(SendRoomConfirm(s, 4), "31 2C 04"),
      G(SendRoomUnconfirm(s, 4), "31 2D 04"),
  });
}

// SendBoatRequest takes its sub-code from 1 to 70, so 70 is sent as 46 and both 0 and 71 are
// refused. SendShipCheckReply takes any 32-bit value here, even 0xFFFFFFFE, because the value is
// unsigned.
TEST_F(MsgSenderTest, ContestShipAndSeaZoneRequests) {
  // In SendShotLanding the flag picks the sub-code, 20 or 40. The hit ids follow without a count,
  // four bytes each, so a shot that hits nobody ends after the byte 10. The snowball has nearly
  // the same layout but carries exactly one id.
  CheckTable({
      G(SendContestRequest(s, 200, "ab"), "9B C8 61 62"),
      G(SendBoatRequest(s, 70, ""), "9C 46"),
      G(SendBoatRequest(s, 1, B({2})), "9C 01 02"),
      REFUSED(SendBoatRequest(s, 0, "")),
      REFUSED(SendBoatRequest(s, 71, "")),
      G(SendShipCheckReply(s, 0x464C5201), "66 01 52 4C 46"),
      G(SendShipCheckReply(s, 0xFFFFFFFE), "66 FE FF FF FF"),
      G(SendShipCourse(s, 45, 0x0102, 0x0304, 7), "9C 10 2D 00 02 01 04 03 07"),
      G(SendNpcShipCourse(s, 100000013, 90, 10, 20, 6), "9C 3C 0D E1 F5 05 5A 00 0A 00 14 00 06"),
      G(SendNpcShipShot(s, 100000013, 10, 20, 24), "9C 3E 0D E1 F5 05 0A 00 14 00 18 03"),
      G(SendNpcShipChase(s, 100000013, 2), "9C 3F 0D E1 F5 05 02"),
      G(SendShotLanding(s, false, 9, 0x0110, 0x0120, 0x10, {31, 100000013}),
        "9C 20 09 00 10 01 20 01 10 1F 00 00 00 0D E1 F5 05"),
      G(SendShotLanding(s, true, 9, 0x0110, 0x0120, 0x10, {}), "9C 40 09 00 10 01 20 01 10"),
      G(SendStandHere(s, 300, 400), "9C 2E 2C 01 90 01"),
      G(SendShipContact(s, 300, 400), "9E 45 2C 01 90 01"),
      G(SendAttackFortress(s, 3, 21), "9E 43 03 00 15 00 00 00"),
      G(SendSnowballLanding(s, 5, 0x0110, 0x0120, 0x10, 21), "98 A1 05 00 10 01 20 01 10 15 00 00 00"),
      G(SendLearnPointRequest(s, 1, "x"), "A5 01 78"),
      G(SendSeaHqRequest(s, 3, ""), "A6 03"),
  });
}

// The stall builders serve two kinds of stall, and the flag picks the sub-code: putting in is 14
// or 29, taking out 15 or 2A, the price 16 or 2B, buying 1B or 30. The fields behind it are the
// same, with the amount in two bytes, so 1000 is E8 03. In SendWorkRequest the last argument is an
// extra sub-code: 0x20 gives A0 20, and 0 gives the plain code 20.
TEST_F(MsgSenderTest, StallWorkLotteryChildRequests) {
  // The lottery wheels have fixed widths: unused places are filled with zeros, so the picks 8 and
  // 3 go out as 08 03 00 00 00, and a sixth pick is refused. SendWordTradeAnswer maps 0 to 02 and
  // 1 to 01 and adds no byte for 2. Children's items take five bytes each, and just the sale has a
  // count in front, one byte wide, so 256 items are refused.
  CheckTable({
      G(SendToolRecipeSelect(s, B({1, 0})), "A0 01 01 00"),
      G(SendRefineStart(s, 7), "A0 1D 07 00"),
      G(SendCombineInterrupted(s), "A0 1F"),
      G(SendWorkRequest(s, 1, 2, 3, 4, 5, 6, 0), "20 SS 01 02 03 00 04 00 05 00 06"),
      G(SendWorkRequest(s, 1, 2, 3, 4, 5, 6, 0x20), "A0 20 SS 01 02 03 00 04 00 05 00 06"),
      G(SendStallRequest(s, 25, ""), "A0 19"),
      G(SendStallRequest(s, 50, B({1, 0, 0, 0})), "A0 32 01 00 00 00"),
      REFUSED(SendStallRequest(s, 51, "")),
      REFUSED(SendStallRequest(s, 0, "")),
      G(SendStallPutIn(s, false, 1001, 2, 5, 3), "A0 14 E9 03 02 00 05 03 00"),
      G(SendStallPutIn(s, true, 1001, 2, 5, 1000), "A0 29 E9 03 02 00 05 E8 03"),
      G(SendStallTakeOut(s, false, 1001, 2, 1), "A0 15 E9 03 02 00 01 00"),
      G(SendStallTakeOut(s, true, 1001, 2, 7), "A0 2A E9 03 02 00 07 00"),
      G(SendStallPrice(s, false, 1001, 0, 0, 0, 0), "A0 16 E9 03 00 00 00 00 00 00 00 00 00 00"),
      G(SendStallPrice(s, true, 1001, 1, 3001, 2, 0x01020304), "A0 2B E9 03 01 00 B9 0B 02 00 04 03 02 01"),
      G(SendStallSentence(s, false, 2, "hi"), "A0 17 02 68 69"),
      G(SendStallSentence(s, true, 5, ""), "A0 2C 05"),
      G(SendStallSetUp(s), "A0 18"),
      G(SendTimedStallSetUp(s, 1, 3), "A0 2D 01 03"),
      G(SendStallClose(s, false), "A0 19"),
      G(SendStallClose(s, true), "A0 2E"),
      G(SendStallBuy(s, false, 0x20003, 4, 2), "A0 1B 03 00 02 00 04 02 00"),
      G(SendStallBuy(s, true, 0x20003, 1, 300), "A0 30 03 00 02 00 01 2C 01"),
      G(SendStallWithdraw(s, 500), "A0 32 F4 01 00 00"),
      G(SendLotteryWindowOpen(s), "A2 01"),
      G(SendChooseLotteryWord(s, 4), "A2 03 04"),
      G(SendWordTradeAnswer(s, 0, 7), "A2 05 07 00 00 00 02"),
      G(SendWordTradeAnswer(s, 1, 7), "A2 05 07 00 00 00 01"),
      G(SendWordTradeAnswer(s, 2, 7), "A2 05 07 00 00 00"),
      G(SendLotteryRequest(s, 8), "A2 08"),
      G(SendWordTradeMoney(s, 7), "A2 0B 07 00 00 00"),
      G(SendLottoBuyOwn(s, {3, 7, 12, 25, 31, 49}), "A2 15 03 07 0C 19 1F 31"),
      G(SendLottoBuyComputer(s, 300), "A2 16 2C 01"),
      G(SendLottoBuyComputer(s, 65535), "A2 16 FF FF"),
      REFUSED(SendLottoBuyComputer(s, 65536)),
      REFUSED(SendLottoBuyComputer(s, 0)),
      G(SendLottoBuyFullWheel(s, {9, 2, 40, 11, 6, 30, 1}), "A2 17 09 02 28 0B 06 1E 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
      REFUSED(SendLottoBuyFullWheel(s, std::vector<uint8_t>(50, 1))),
      G(SendLottoBuySmartWheel(s, {8, 3}, kLottoAvailable), "A2 18 08 03 00 00 00 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
      REFUSED(SendLottoBuySmartWheel(s, {1, 2, 3, 4, 5, 6}, {})),
      G(SendLottoBuyGroupWheel(s, 3, {5, 1, 9}, {40, 41, 42, 44}), "A2 19 03 05 01 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 28 29 2A 2C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
      REFUSED(SendLottoBuyGroupWheel(s, 0, {5}, {40})),
      REFUSED(SendLottoBuyGroupWheel(s, 6, {5}, {40})),
      G(SendLottoDrawsQuery(s, 1, 2), "A2 1A 01 00 02 00"),
      G(SendLottoPrizeQuery(s, 300), "A2 1D 2C 01"),
      G(SendLottoIssueQuery(s, 300), "A2 1B 2C 01"),
      G(SendCoupleRequest(s, 20, "x"), "A3 14 78"),
      REFUSED(SendCoupleRequest(s, 21, "")),
      REFUSED(SendCoupleRequest(s, 0, "")),
      G(SendChildRequest(s, 30, B({1})), "A4 1E 01"),
      G(SendChildGuardian(s, 2), "A4 04 02"),
      // The child care windows and the children menu.
      G(SendChildStore(s, {{1001, 3, 2}, {58413, 1, 200}}), "A4 08 E9 03 03 00 02 2D E4 01 00 C8"),
      G(SendChildTakeOut(s, {{1001, 3, 2}}), "A4 09 E9 03 03 00 02"),
      G(SendChildEquip(s, {1002, 1, 0}, 6), "A4 0A EA 03 01 00 00 06"),
      G(SendChildUnequip(s, {1002, 1, 0}, 6), "A4 0B EA 03 01 00 00 06"),
      G(SendChildRename(s, "Kid"), "A4 0C 4B 69 64"),
      G(SendChildSkillList(s), "A4 0D"),
      G(SendChildSell(s, 7001, {{1001, 3, 2}}), "A4 0F 59 1B 01 E9 03 03 00 02"),
      G(SendChildSell(s, 7001, {}), "A4 0F 59 1B 00"),
      REFUSED(SendChildSell(s, 7001, std::vector<ChildItemRef>(256))),
      G(SendChildKeptResources(s, {44151, 1, 0, 0, 0, 0, 0, 0, 0, 2}),
        "A4 12 77 AC 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00"),
      G(SendChildPickList(s, {}), "A4 13 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
      G(SendChildNanny(s, 0x01020304), "A4 16 04 03 02 01"),
      G(SendChildKeepMode(s, 2), "A4 19 02"),
      G(SendChildPickMode(s, 1), "A4 1A 01"),
      G(SendCommandPractice(s), "A0 1C"),
      // The advanced-skill practice, the barbecue and the storing and
      // authorising services.
      G(SendBookPractice(s, 2, 7), "A0 06 02 07"),
      G(SendWorkSkillPractice(s, 4, 1), "9E 31 04 01"),
      G(SendWorkSkillPracticeStep(s, 4), "9E 30 04"),
      G(SendSkillItemPractice(s, 63191), "9E 59 D7 F6"),
      G(SendSkillItemPracticeStep(s, 0xD7), "9E 58 D7"),
      G(SendLeaveBarbecue(s), "98 13"),
      G(SendTakeFromGrill(s, 0x01020304, 30101), "98 15 04 03 02 01 95 75"),
      G(SendAuthoriseName(s, 1, "ab"), "9E 2B 01 61 62"),
      G(SendAuthoriseName(s, 2, "ab"), "9E 2B 02 61 62"),
      G(SendStoreItem(s, 0x0A0B0C0D, 50), "9E 29 0D 0C 0B 0A 32 00"),
      G(SendStorePlaceItem(s, 7, 0x0A0B0C0D, 50), "9E 2E 07 00 00 00 0D 0C 0B 0A 32 00"),
      G(SendMakeWish(s, 12), "9E 3F 0C"),
      G(SendProspectResource(s, 45257, 0x0102, 3, 59036), "A0 01 C9 B0 02 01 03 9C E6"),
      G(SendProspectResource(s, 0, 0x0102, 3, 59036), "A0 01"),
      G(SendRestoreItem(s, 11601, 0x0102, 9, 0x0304), "A0 08 51 2D 02 01 09 04 03"),
  });
}

// The requests without arguments have fixed bytes, so a row pins the whole message.
// SendSummonsAnswer refuses 0x80000000, whose top bit would make it negative as a signed id.
TEST_F(MsgSenderTest, RingSummonsAndServerMadeRequests) {
  // Both ring numbers are checked: 23045 is 0x5A05 and goes out as 05 5A, and 23046 as 06 5A. The
  // answer byte stands between the person's id and the ring.
  CheckTable({
      G(SendRingAnswer(s, 7, 1, 23045), "9B 34 07 00 00 00 01 05 5A"),
      G(SendRingAnswer(s, 0x01020304, 2, 23046), "9B 34 04 03 02 01 02 06 5A"),
      G(SendSummonsAnswer(s, 7, 3), "9B 36 07 00 00 00 03"),
      REFUSED(SendSummonsAnswer(s, 0x80000000u, 1)),
      G(SendSummonAsk(s, 23045, 0x0102, 200), "9B 35 05 5A 02 01 C8"),
      G(SendServerRequest53(s), "53 14"),
      G(SendServerRequest12(s), "12 F2"),
      G(SendServerParty(s), "26 51 4E 38 32 52 54 48 56"),
      G(SendServerRequest16(s), "16 00"),
      G(SendBattleFieldReport(s), "31 09 05"),
  });
}

TEST_F(MsgSenderTest, AnswersToListsAndPrompts) {
  // A seat is a four-byte id and a seat byte, so {22, 4} is 16 00 00 00 04. No count is sent, and
  // an empty list ends the message at the leader's own seat.
  const std::array<CartSeat, 2> cartSeats{{{22, 4}, {23, 9}}};
  // For a group ticket the members are bare ids, written behind the leader's id 21, 15 00 00 00.
  const std::array<uint32_t, 2> cartMembers{22, 23};
  // A ticket's goal is left out when it's 0 and added as a last byte otherwise, here 05. The
  // storage box writes its amount in one byte when one piece is taken and in two otherwise: 01
  // against 07 00. A flag can pick the sub-code, as in SendSparWithdrawal with 16 or 19, or an
  // answer byte, as in SendSchoolMergeAnswer with 01 or 02. SendLightShadowDelete takes ids up to
  // 65535 and refuses the next.
  CheckTable({
      G(SendExchangePurchase(s, 45317), "31 3E 05 B1"),
      G(SendCrystalliseWeapon(s, 11521, 0x0203, 7), "9B 3E 01 2D 03 02 07"),
      G(SendToolGroupExchange(s, 3), "A3 12 7F E3 00 00 C8 03"),
      G(SendToolGroupExchange(s, 29), "A3 12 7F E3 00 00 C8 1D"),
      G(SendItemRemoval(s, 0x1234, 4), "31 5D 34 12 04 00"),
      G(SendFeed(s, 40788, 250), "9B 40 54 9F FA 00"),
      G(SendMaterialDeposit(s, 0x0102, 0x0304), "31 6A 00 02 01 04 03"),
      G(SendCartLeave(s, 103, 5, 3), "99 02 67 00 05 03"),
      G(SendCartLeave(s, 501, 14, 21), "99 02 F5 01 0E 15"),
      G(SendGroupCartLeave(s, 103, 5, 21, 2, cartSeats), "99 04 67 00 05 15 00 00 00 02 16 00 00 00 04 17 00 00 00 09"),
      G(SendGroupCartLeave(s, 103, 5, 21, 2, {}), "99 04 67 00 05 15 00 00 00 02"),
      // Tickets: bought, used alone, used by a group (a pass adds the goal).
      G(SendBuyTicket(s, 1, 2, 5, 7), "99 05 01 02 05 07"),
      G(SendUseTicket(s, 103, 10, CartTicketItem{38001, 0x3108, 0}, 0), "99 01 67 00 0A 71 94 08 31 00"),
      G(SendUseTicket(s, 103, 10, CartTicketItem{38104, 0, 2}, 5), "99 01 67 00 0A D8 94 00 00 02 05"),
      G(SendUseGroupTicket(s, 103, 10, CartTicketItem{38001, 0x3108, 0}, 0, 21, cartMembers),
        "99 03 67 00 0A 71 94 08 31 00 15 00 00 00 16 00 00 00 17 00 00 00"),
      G(SendMemoryPointSave(s, 10), "99 1F 0A"),
      G(SendMemoryPointGo(s, 7), "99 20 07"),
      G(SendIslandTravel(s, 3), "31 48 03"),
      G(SendSparInvitation(s, 0x01020304, false), "9B 14 04 03 02 01"),
      G(SendSparInvitation(s, 9, true), "9B 17 09 00 00 00"),
      REFUSED(SendSparInvitation(s, -1, false)),
      G(SendSparWithdrawal(s, false), "9B 16"),
      G(SendSparWithdrawal(s, true), "9B 19"),
      G(SendSchoolMerge(s, 77), "9E 3A 4D 00 00 00"),
      G(SendSchoolMergeAnswer(s, true), "9E 3B 01"),
      G(SendSchoolMergeAnswer(s, false), "9E 3B 02"),
      G(SendTreasureChoice(s, 6), "9B 38 06"),
      G(SendPokePrize(s, 0x0A0B), "31 45 0B 0A"),
      G(SendStorageBoxOpen(s, 2), "31 7A 02"),
      G(SendStorageBoxTakeOne(s, 1, 0x1111, 0x2222, 3), "31 78 01 11 11 22 22 03 01"),
      G(SendStorageBoxTake(s, 0, 0x1111, 0x2222, 3, 7), "31 78 00 11 11 22 22 03 07 00"),
      G(SendRealNameRegistration(s, "AB", "X1"), "01 01 02 00 41 42 02 00 58 31"),
      G(SendPrizeExchange(s, 2, 3), "31 C5 02 00 03 00"),
      G(SendRename(s, 37750, "ab"), "31 3B 76 93 61 62"),
      G(SendDeityOffering(s, 44093, 2), "31 8D 3D AC 02"),
      G(SendDeityFlowers(s, 1), "31 8E 41 91 01"),
      G(SendDeityEntrust(s, 2), "31 94 01 02"),
      G(SendDeityRecall(s, 1), "31 94 02 01"),
      G(SendDeitySendAway(s, 2), "31 95 02"),
      G(SendDeityItem(s, 37338, 1), "31 AC DA 91 01"),
      G(SendEquipmentUpgrade(s, 37159, 11001, 0x0120, 3), "A3 15 27 91 F9 2A 20 01 03"),
      G(SendAncientWeaponAttribute(s, 0x0304, 5), "31 72 04 03 41 AC 05"),
      G(SendGroupItem(s, 11001, 0x0203, 4), "9F 36 F9 2A 03 02 04"),
      G(SendInnerPillTake(s, 3), "31 AF 01 03"),
      G(SendInnerPillConvert(s, 4), "31 AF 07 04"),
      G(SendTokenEffectQuery(s, 2), "31 BD 02"),
      G(SendExchangeItemTarget(s, 40001, 2), "A2 33 41 9C 02"),
      G(SendConfessionCheer(s, 0x01020304), "31 AA 05 04 03 02 01"),
      REFUSED(SendConfessionCheer(s, -5)),
      G(SendPlayTimeQuery(s), "31 85"),
      G(SendStudyTimeQuery(s), "31 B5"),
      G(SendRoleDeletionCancel(s), "31 C3"),
      G(SendLightShadowDelete(s, 65535), "9F 3A 03 FF FF"),
      REFUSED(SendLightShadowDelete(s, 65536)),
      G(SendPrizeExchangeRow(s, 10), "31 32 0A"),
      G(SendSecondPrizeRow(s, 2), "31 34 02"),
      G(SendEquipRepair(s, 0x0102, 0x0304, 5, 2), "9F 39 02 01 04 03 05 02"),
      G(SendEquipDrill(s, 0x0102, 0x0304, 5, 37407), "31 BB 01 02 01 04 03 05 1F 92"),
      G(SendEquipStoneRemove(s, 0x0102, 0x0304, 5, 37417), "31 BB 02 02 01 04 03 05 29 92"),
      G(SendEquipUpgrade(s, 37514, 0x0102, 17, 5), "31 BF 8A 92 02 01 11 00 05"),
      G(SendItemDrill(s, 0x0102, 0x0304, 5), "9E 51 02 01 04 03 05"),
      G(SendGroupItemDrill(s, 0x0102, 0x0304, 5), "31 B8 02 01 04 03 05"),
      G(SendGroupItemSwap(s, 4, 0x0102, 0x0304, 5), "31 B9 04 02 01 04 03 05"),
      G(SendDoubleMaterial(s, 34001), "9E 4F D1 84"),
      G(SendOwlErrand(s, 4), "9E 33 04"),
      G(SendTreasureBookBind(s, 57701, 0x0102, 0x0304, 5), "9E 53 65 E1 02 01 04 03 05"),
      G(SendBookRestore(s, 57001, 0x0102, 0x0304, 5), "9E 54 A9 DE 02 01 04 03 05"),
      G(SendBookBind(s, 2, 57701), "A3 13 02 65 E1 00 00"),
  });
}

TEST_F(MsgSenderTest, GameTableRequests) {
  // The expected text for the longest note, up to the note itself: the empty password shows as six
  // spaces, 20, and is followed by the value 5. It is a named string because a row keeps a bare
  // pointer to its hex text, which must stay valid while the table runs.
  std::string longNote = "98 19 04 03 20 20 20 20 20 20 05";
  // Adds the hundred letters as 6E. A hundred bytes are the limit for a note; the row with 101 is
  // refused rather than cut.
  for (int i = 0; i < 100; ++i) longNote += " 6E";
  // Too long a password is cut to six bytes without an error, unlike too long a note. In
  // SendTableSetup the password takes its six bytes even when it's empty, so the number and the
  // note behind it keep their place. The stake of 6000000 is 0x005B8D80 and goes out in four bytes
  // as 80 8D 5B 00.
  CheckTable({
      G(SendTablePage(s, 1, 2), "98 16 01 02"),
      G(SendTablePage(s, 4, 0), "98 16 04 00"),
      G(SendTableLeaveSeat(s, 3, 17), "98 18 03 11"),
      G(SendTableJoin(s, 1, 9), "98 1A 01 09"),
      // A pass is cut to 6 bytes or padded with spaces to 6.
      G(SendTableJoinPrivate(s, 1, 9, "abc"), "98 1A 01 09 61 62 63 20 20 20"),
      G(SendTableJoinPrivate(s, 1, 9, "abcdefgh"), "98 1A 01 09 61 62 63 64 65 66"),
      G(SendTableJoinPrivate(s, 1, 9, ""), "98 1A 01 09 20 20 20 20 20 20"),
      G(SendTableStart(s, 4, 16), "98 1B 04 10"),
      G(SendTableClose(s, 4, 16), "98 1C 04 10"),
      G(SendTableSetup(s, 1, 3, "pw", 10, "hi"), "98 19 01 03 70 77 20 20 20 20 0A 68 69"),
      G(SendTableSetup(s, 4, 3, "", 60, ""), "98 19 04 03 20 20 20 20 20 20 3C"),
      G(SendTableSetup(s, 4, 3, "", 5, std::string(100, 'n')), longNote.c_str()),
      REFUSED(SendTableSetup(s, 4, 3, "", 5, std::string(101, 'n'))),
      G(SendTableStake(s, 1, 3, 1, 6000000), "98 C1 01 03 01 80 8D 5B 00"),
      G(SendChessMjStake(s, 5, 3, 2), "98 B6 05 03 02"),
      G(SendPokerStake(s, 5, 4, 1), "98 BC 05 04 01"),
      G(SendBoardLeave(s, 7), "98 BE 07 03"),
      G(SendBoardSceneLeave(s), "98 16 05 00"),
      G(SendGoPlace(s, 7, 2, 1, 3, 18), "98 50 07 02 01 03 12"),
      G(SendGoPass(s, 7, 1), "98 51 07 01"),
      G(SendGoRequest(s, 7, 1, 4, 0), "98 52 07 01 04 00"),
      G(SendGoAgain(s, 7, 2), "98 53 07 02"),
      G(SendGoBangPlace(s, 7, 1, 2, 0, 0), "98 6E 07 01 02 00 00"),
      G(SendGoBangRequest(s, 7, 2, 3, 0), "98 6F 07 02 03 00"),
      G(SendGoBangAgain(s, 7, 1), "98 70 07 01"),
      G(SendGoBangFive(s, 7, 1, 1, 4, 5, 3), "98 71 07 01 01 04 05 03"),
  });
}

// The crew posts are pairs of a four-byte id and a post byte without a count. One person may
// appear more than once: 21 is sent with post 1 and again with post 10. An empty list still sends
// 9C 0F.
TEST_F(MsgSenderTest, SailingPanelRequests) {
  // Ids take four bytes, and the coordinates and courses two, so the landing at 2100, 2650 is 34
  // 08 5A 0A and the course 293 is 25 01. SendSetOut adds its choice behind 9C 12; the dock has a
  // request with the same two bytes and nothing behind them.
  CheckTable({
      G(SendInviteAboard(s, 0x01020304), "9C 0D 04 03 02 01"),
      G(SendCrewPosts(s, {{22, 2}, {21, 1}, {21, 10}}), "9C 0F 16 00 00 00 02 15 00 00 00 01 15 00 00 00 0A"),
      G(SendCrewPosts(s, {}), "9C 0F"),
      G(SendPanelCourse(s, 21, 1, 293), "9C 11 15 00 00 00 01 25 01"),
      G(SendSetOut(s, 1), "9C 12 01"),
      G(SendSetOut(s, 2), "9C 12 02"),
      G(SendRepairRoom(s, 21, 3), "9C 17 15 00 00 00 03"),
      G(SendDismissGuest(s, 22), "9C 1D 16 00 00 00"),
      G(SendBroadside(s, 21, 1, 6), "9C 1E 15 00 00 00 01 06"),
      G(SendAimedShot(s, 21, 2, 0x0102, 0x0304, 45, 3), "9C 1F 15 00 00 00 02 02 01 04 03 2D 03"),
      G(SendMeleeTarget(s, 7101), "9C 21 BD 1B 00 00"),
      G(SendAnchor(s, 2), "9C 28 02"),
      G(SendSails(s, 1), "9C 29 01"),
      G(SendRowing(s, 2), "9C 2A 02"),
      G(SendAidTarget(s, 7101), "9C 2B BD 1B 00 00"),
      G(SendLanding(s, 2100, 2650), "9C 34 34 08 5A 0A"),
  });
}

TEST_F(MsgSenderTest, DockAndSeaHeadquartersRequests) {
  // The message for two devices: the count 02 00, then nine bytes each, a byte, two words and a
  // four-byte value. {50, 10000, 20000, 100} is 32, 10 27, 20 4E, 64 00 00 00. Behind them come
  // five blocks of seven bytes, whose last word is the matching value of the second list: 3, 0, 1,
  // 2 and 0xFFFF.
  const std::string layoutHex =
      "A6 01 02 00 32 10 27 20 4E 64 00 00 00 14 E0 14 D0 15 10 27 00 00 "
      "9D BF 00 00 C8 03 00 9E BF 00 00 C8 00 00 9F BF 00 00 C8 01 00 A0 BF 00 00 C8 02 00 A1 BF 00 00 C8 FF FF";
  // The five blocks at the end are sent even for an empty layout, with the count 00 00 before
  // them. A supply entry is a kind byte and a two-byte amount, so {1, 300} is 01 2C 01, and in
  // SendShipAid the ship's id comes behind the list. SendBuyMarketShip gives a length to the first
  // text but not to the last, so the first can't have 256 bytes.
  CheckTable({
      G(SendNewShip(s, 4, "abc"), "9C 01 04 61 62 63"),
      G(SendYardHire(s, 21, 3, 70, 500), "9C 02 15 00 00 00 03 46 F4 01 00 00"),
      G(SendHireAnswer(s, 0x01020304, 5, 3, 9), "9C 03 04 03 02 01 05 03 09"),
      G(SendPartBuilt(s, 3, 2), "9C 04 03 02"),
      G(SendPartDiscard(s, 3, 0, 22, 9), "9C 05 03 00 16 09"),
      G(SendPartInstall(s, 3, 14, 61, 40), "9C 06 03 0E 3D 28"),
      G(SendYardFinish(s, 3), "9C 07 03"),
      G(SendRefitList(s), "9C 09"),
      G(SendRefitShip(s, 2), "9C 0A 02"),
      G(SendShipOutList(s), "9C 0B"),
      G(SendSetSail(s, 7), "9C 0C 07"),
      G(SendDepartureUnsupplied(s), "9C 12"),
      G(SendPartTakeOut(s, 3, 15), "9C 14 03 0F"),
      G(SendOwnShipSupplies(s, {{1, 300}, {3, 10}}), "9C 15 01 2C 01 03 0A 00"),
      G(SendRepairList(s), "9C 16"),
      G(SendSupplyList(s), "9C 18"),
      G(SendSupplyShip(s, 7), "9C 19 07"),
      G(SendChosenShipSupplies(s, {{2, 20}}), "9C 1A 02 14 00"),
      G(SendSellList(s), "9C 1B"),
      G(SendSellShip(s, 7), "9C 1C 07"),
      G(SendShipAid(s, {{3, 30}}, 0x0A0B0C0D), "9C 2C 03 1E 00 0D 0C 0B 0A"),
      G(SendRepairShip(s, 7), "9C 2D 07"),
      G(SendBuyShip(s, "ab"), "9C 33 61 62"),
      G(SendLoadBombs(s, 2), "9C 35 02"),
      G(SendConsignShip(s, 1, 12000000), "9C 41 01 00 1B B7 00"),
      G(SendBuyMarketShip(s, 9, "ab", "xy"), "9C 43 09 02 61 62 78 79"),
      REFUSED(SendBuyMarketShip(s, 9, std::string(256, 'o'), "xy")),
      G(SendMarketShipDetails(s, 9), "9C 44 09"),
      G(SendMarketClosed(s), "9C 45"),
      G(SendSeaZoneLayout(s, {{50, 10000, 20000, 100}, {20, 5344, 5584, 10000}}, {3, 0, 1, 2, 0xFFFF}), layoutHex.c_str()),
      G(SendSeaZoneLayout(s, {}, {0, 0, 0, 0, 0}),
        "A6 01 00 00 9D BF 00 00 C8 00 00 9E BF 00 00 C8 00 00 9F BF 00 00 C8 00 00 A0 BF 00 00 C8 00 00 A1 BF 00 00 C8 00 00"),
      G(SendSeaZoneDeviceRequest(s), "A6 02"),
      G(SendSeaZoneUnchanged(s), "A6 03"),
      G(SendBeastStateRequest(s), "A6 04"),
      G(SendBeastFeedItems(s, 59001, 3), "A6 05 79 E6 03 00"),
      G(SendSeaZoneStockRequest(s), "A6 06"),
      G(SendBeastFeedMoney(s, 10000), "A6 07 10 27 00 00"),
  });
}

// SendBoxPopupFinished maps its kind to a sub-code that doesn't follow the number: 0 is 7F, 1 is
// 99, 2 is 83 and 3 is B1. Kind 1 gives the same bytes as SendBoxOpenNext.
TEST_F(MsgSenderTest, SlotMachineRequests) {
  // The nine prize groups go out as nine words without a count, in the order given.
  // SendLottoExchange sends its issue, 300, as 2C 01, then the 6 and one byte for each entry of
  // the list, where a number may repeat.
  CheckTable({
      G(SendLabaPrizeGroups(s, {34150, 34350, 34330, 28301, 28170, 28205, 45421, 45422, 45425}),
        "31 3F 66 85 2E 86 1A 86 8D 6E 0A 6E 2D 6E 6D B1 6E B1 71 B1"),
      G(SendLabaSpin(s), "31 40"),
      G(SendLabaTakePrize(s), "31 41 03"),
      G(SendLabaChoice(s, 1), "31 41 01"),
      G(SendLabaClose(s), "31 42"),
      G(SendOnlineLabaSpin(s), "31 80"),
      G(SendOnlineLabaPlayAgain(s), "31 81"),
      G(SendOnlineLabaClose(s), "31 82"),
      G(SendBoxPopupFinished(s, 0), "31 7F"),
      G(SendBoxPopupFinished(s, 1), "31 99"),
      G(SendBoxPopupFinished(s, 2), "31 83"),
      G(SendBoxPopupFinished(s, 3), "31 B1"),
      G(SendBoxOpenNext(s), "31 99"),
      G(SendBoxSpinOne(s), "31 A3"),
      G(SendBoxSpinAll(s), "31 9A"),
      G(SendBoxOpenAgain(s), "31 9B"),
      G(SendBoxRaiseStake(s), "31 9D"),
      G(SendBoxFinished(s), "31 9C"),
      G(SendLabaBonusMachinePull(s), "31 88"),
      G(SendLuckyLabaPull(s), "31 B7"),
      G(SendTicketLabaTicketPull(s, 60001), "A2 32 61 EA"),
      G(SendPokeCell(s, 0x0102, 0xA0B0C0D0, 3, 4), "31 46 02 01 D0 C0 B0 A0 03 04"),
      G(SendPokeLeave(s), "31 47"),
      G(SendLottoExchange(s, 300, 6, {1, 2, 3, 1}), "A2 1C 2C 01 06 01 02 03 01"),
  });
  // A box pop-up of another kind finishes without a request.
  sent.clear();
  // Not an error: the builder returns without sending or throwing, so an empty queue is the whole
  // check.
  SendBoxPopupFinished(sender, 4);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MsgSenderTest, SeasonalEventRequests) {
  // SendZodiacSign accepts 0 as well as 12 and sends the byte either way. Quiz answers are sent as
  // one byte, so 11 is 0B, while the prize exchange sends both of its numbers in two bytes, 2C 01
  // and 02 00.
  CheckTable({
      G(SendQuizContestAnswer(s, 3), "31 09 03"),
      G(SendQuizContestAnswer(s, 11), "31 09 0B"),
      G(SendQuizContestQuit(s), "31 20"),
      G(SendQuizScoreInquiry(s), "31 0A"),
      G(SendQuizPrizeExchange(s, 300, 2), "31 0B 2C 01 02 00"),
      G(SendZodiacSign(s, 12), "31 C0 01 0C"),
      G(SendZodiacSign(s, 0), "31 C0 01 00"),
  });
}

TEST_F(MsgSenderTest, HeadquartersTalkRequests) {
  // SendStoryTimeUp adds the fixed byte 02 before its number. For 10 this is the message that
  // SendTaskDecision(s, 2, 10) sends, so the two must stay alike.
  CheckTable({
      G(SendEncounterAnswer(s, 3), "36 03"),
      G(SendStoryTimeUp(s, 1), "9B 1C 02 01"),
      G(SendStoryTimeUp(s, 10), "9B 1C 02 0A"),
  });
}

TEST_F(MsgSenderTest, ItemActionRequests) {
  using Dropped = DroppedItemEntry;
  using Counted = CountedItemEntry;
  using Entry = ItemEntry;
  // A dropped item takes nine bytes, five for the item and four for the two words behind it: the
  // first gives 02 01 03 00 04, 06 05, 07 00. The second has zeros and small numbers in all its
  // fields, to show that none of them is left out.
  const std::vector<Dropped> dropped{{0x0102, 3, 4, 0x0506, 7}, {9, 0, 1, 2, 3}};
  // A recycled item is the five-byte item followed by a two-byte amount, so the first is 02 01 03
  // 00 04 and 02 00.
  const std::vector<Counted> recycled{{{0x0102, 3, 4}, 2}, {{5, 6, 7}, 3}};
  const std::vector<Entry> entries{{0x0102, 3, 4}, {5, 6, 7}};
  // A 20-byte name keeps its first 16 bytes; a two-byte character is not cut.
  const std::string twoByteAtSixteen = std::string(15, 'a') + "\xC4\xE3" + "bcd";
  // The name limit counts bytes: twenty letters are cut to sixteen. In the other name the
  // sixteenth byte is the first half of a two-byte character, so the cut moves back and fifteen
  // bytes go out. An empty drop list still sends its code. SendGiftPackChoice uses the pack number
  // as its sub-code, 100 as 64 and 102 as 66.
  CheckTable({
      G(SendDropItems(s, dropped), "0D 02 01 03 00 04 06 05 07 00 09 00 00 00 01 02 00 03 00"),
      G(SendDropItems(s, {}), "0D"),
      G(SendRecycleItems(s, recycled), "99 23 02 01 03 00 04 02 00 05 00 06 00 07 03 00"),
      G(SendReferrerAccount(s, 12345678), "8A 10 4E 61 BC 00"),
      G(SendBonusExchange(s, 3), "8A 11 03"),
      G(SendReferrerName(s, "abcdefghijklmnopqrst"), "31 3C 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70"),
      G(SendReferrerName(s, twoByteAtSixteen), "31 3C 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61"),
      G(SendGiftPackChoice(s, 100, 4), "98 64 04"),
      G(SendGiftPackChoice(s, 102, 1), "98 66 01"),
      G(SendTreasureDig(s, 58100, 2, 3), "98 09 F4 E2 02 00 03"),
      G(SendBeltBagContentsQuery(s), "98 AF"),
      G(SendBeltBagStore(s, entries), "98 AD 02 01 03 00 04 05 00 06 00 07"),
      G(SendBeltBagTakeOut(s, entries), "98 AE 02 01 03 00 04 05 00 06 00 07"),
      // The box, a zero word, the uses left, then two items: 17 bytes.
      G(SendRepairItems(s, 48030, 2, entries), "9B 1D 9E BB 00 00 02 02 01 03 00 04 05 00 06 00 07"),
      G(SendHolyBeastUpgrade(s), "9B 1F 03"),
      G(SendHolyBeastQuery(s), "9B 21"),
      G(SendNecklaceUpgrade(s, 24034, 1, 2, 44037, 3, 4), "96 C8 E2 5D 01 00 02 05 AC 03 00 04"),
      G(SendWeaponClassChoice(s, 6), "31 35 06"),
      G(SendWeaponAttributeRaise(s, 11, 0x0102), "31 36 0B 02 01"),
      G(SendBurstArt(s, 2708, 0x0102), "31 38 94 0A 02 01"),
      G(SendAttributeWeaponBurstArt(s, 2708, 7), "31 74 94 0A 07 00"),
      G(SendForgetAttribute(s, 0x0102, 15), "31 76 02 01 0F 00"),
  });
  // Empty lists (but the drop's) and packs of other sub-codes send nothing.
  sent.clear();
  // Each of these returns without sending and without throwing, so one check of the queue after
  // the last call covers all five.
  SendRecycleItems(sender, {});
  SendBeltBagStore(sender, {});
  SendBeltBagTakeOut(sender, {});
  SendRepairItems(sender, 48030, 2, {});
  SendGiftPackChoice(sender, 99, 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MsgSenderTest, TargetPickRequests) {
  // The question to 0x01020304 sends the id first and then the ring, 05 5A. A negative id is
  // refused here with an exception, which the caller has to expect.
  CheckTable({
      G(SendRingQuestion(s, 0x01020304, 23045), "33 04 03 02 01 05 5A"),
      REFUSED(SendRingQuestion(s, -2, 23046)),
      G(SendSparCardRequest(s, 31), "C1 07 01 1F 00 00 00"),
  });
  sent.clear();
  // The id 0 stands for no target and is skipped silently, as in SendSparAnswer, while 31 in the
  // table is sent as 1F 00 00 00.
  SendSparCardRequest(sender, 0);
  EXPECT_TRUE(sent.empty());
}

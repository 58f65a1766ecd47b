// The requests of home and services (0x9D, 0x9E) (defined in msgsender_home.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// Builds the messages for furnishing, houses, stalls and related services on the sender the caller
// passes in. Most of the 0x9E builders are one-line inline functions that fix a sub-code and hand
// over to one of three shared functions, chosen by what follows the sub-code: nothing, one byte,
// or a block of bytes. Blocks are forwarded unchanged, so their field order and length are settled
// before the call. No state is kept here, so the order of calls, such as asking before accepting,
// rests with the caller.
void SendFurnishModeStart(Tqm_MsgSender& sender, uint8_t kind);
// The caller supplies both the sub-code and the payload, and the types cannot tie the two
// together: the bytes must be laid out for that sub-code.
void SendFurnishText(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendFurnishRequest(Tqm_MsgSender& sender, uint8_t subCode);
void SendHomeRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
// The three bytes come first and the two 16-bit values last. All are integers, so swapped
// arguments still compile.
void SendHomeBoxItem(Tqm_MsgSender& sender, uint8_t subCode, uint8_t box, uint8_t last, uint16_t first, uint16_t second);
void SendHomeBoxRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
// This builder and the five after it take fields the caller has already packed. The view does not
// own its bytes, so the buffer behind it must stay alive during the call.
void SendFurnitureOrgRevoke(Tqm_MsgSender& sender, std::string_view payload);
void SendFurnitureOrgGrant(Tqm_MsgSender& sender, std::string_view payload);
void SendFurniturePermitList(Tqm_MsgSender& sender, std::string_view payload);
void SendFurnitureGrantNames(Tqm_MsgSender& sender, std::string_view payload);
void SendFurnitureRevokeNames(Tqm_MsgSender& sender, std::string_view payload);
void SendFurnitureRevokeAll(Tqm_MsgSender& sender, std::string_view payload);
// The house services and stalls: rest in the house at the quoted price
// (0x9E 0x23), play at the game board at the quoted price (0x9E 0x24), the
// buyer's sales stall window was closed (0x9E 0x1C), and the overnight rest
// has begun (0x57 with the serial).
void SendHomeRest(Tqm_MsgSender& sender);
void SendHomeGameUse(Tqm_MsgSender& sender);
// Furnishing a house: start (0x9D 0x01), the new layout (0x9D 0x02, then
// kind, a, b per piece), end without a new layout (0x9D 0x03).
void SendHomeArrangeStart(Tqm_MsgSender& sender);
// There is no separate piece count in the signature: the length of records is all that tells how
// many pieces were packed.
void SendHomeLayout(Tqm_MsgSender& sender, std::string_view records);
void SendHomeArrangeEnd(Tqm_MsgSender& sender);
void SendSellingStallClose(Tqm_MsgSender& sender);
// The overnight rest has restored the role: 0x57 0x02 with the serial.
void SendRestEnd(Tqm_MsgSender& sender);
// 0x9E requests without fields, with one byte, or with a payload: the
// named builders below fix their sub-code and call one of these.
void SendHomeServiceBare(Tqm_MsgSender& sender, uint8_t subCode);
// value holds 0..255. A wider integer passed here is reduced modulo 256, so 300 would arrive as
// 44.
void SendHomeServiceByte(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
// The view carries its own length, so zero bytes inside the payload count as data. Build it from a
// std::string or from a pointer and size; a view made from a bare char pointer would end at the
// first zero byte.
void SendHomeServicePayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
// Being inline, this and the other one-line builders can be included by several source files
// without clashing at link time. p is handed on as it is, with no check of length or content here.
inline void SendBuyPlot(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x01, p); }
inline void SendBuildHouse(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x02, p); }
inline void SendSellHouse(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x03); }
inline void SendGrantHouseUse(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x04, p); }
inline void SendRevokeHouseUse(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x05, p); }
// Revoking everyone has its own sub-code without fields, so no list of names has to be packed as
// for 0x05.
inline void SendRevokeAllHouseUse(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x06); }
inline void SendHousePermitList(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x07); }
// Granting and revoking for the organisation share sub-code 0x08; only the byte after it tells
// them apart, 0x01 here and 0x02 in the next builder.
inline void SendGrantHouseOrg(Tqm_MsgSender& sender) { SendHomeServiceByte(sender, 0x08, 0x01); }
inline void SendRevokeHouseOrg(Tqm_MsgSender& sender) { SendHomeServiceByte(sender, 0x08, 0x02); }
inline void SendSetSignboard(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x09, p); }
inline void SendOpenHouseStall(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x0A, p); }
inline void SendRentHouse(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x0B, p); }
inline void SendHouseRentAnswer(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x0C, p); }
inline void SendPayHouseLoan(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x0D); }
// The tax takes a payload while the loan above goes out bare, so the two cannot be swapped by
// changing the sub-code alone.
inline void SendPayHouseTax(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x0F, p); }
// The purchase stall uses 0x10 to 0x13, but its close is 0x1D, placed after the selling stall and
// plot codes.
inline void SendOpenPurchaseStall(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x10); }
inline void SendPurchaseStallWant(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x11, p); }
inline void SendPurchaseStallCancel(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x12, p); }
inline void SendPurchaseStallSell(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x13, p); }
inline void SendOpenSellingStall(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x14); }
inline void SendSellingStallPut(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x15, p); }
inline void SendSellingStallTakeBack(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x16, p); }
inline void SendSellingStallBuy(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x17, p); }
inline void SendOwnPlotsRequest(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x18); }
// The buyer's kind is chosen by sub-code: 0x19 sells to the system, 0x1A to a player. The answer
// to a land sale is a third code, 0x1B.
inline void SendSellPlotToSystem(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x19, p); }
inline void SendSellPlotToPlayer(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x1A, p); }
inline void SendLandSaleAnswer(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x1B, p); }
inline void SendSellingStallWindowClosed(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x1C); }
inline void SendPurchaseStallClose(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x1D); }
inline void SendPayLandTax(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x1E, p); }
// The two price builders differ only in their sub-code, 0x1F and 0x20. The numbers in their names
// are not added to the message here.
inline void SendFurniturePrice22(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x1F, p); }
inline void SendFurniturePrice78(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x20, p); }
// Asking and accepting are separate requests: 0x21 then 0x24 for the game, 0x22 then 0x23 for the
// rest. The accept codes run in the opposite order, so a fixed offset would mix them up: 0x21 + 2
// gives 0x23, which accepts the rest.
inline void SendHomeGameAsk(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x21); }
inline void SendHomeRestAsk(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x22); }
inline void SendHomeRestAccept(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x23); }
inline void SendHomeGameAccept(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x24); }
inline void SendHirePorter(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x25); }
void SendCancelPorter(Tqm_MsgSender& sender);
inline void SendWorkSupplyRequest(Tqm_MsgSender& sender, uint8_t v) { SendHomeServiceByte(sender, 0x27, v); }
inline void SendExpressQueryItems(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x28); }
inline void SendLogisticsStore(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x29, p); }
inline void SendExpressStore(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x2A); }
// Takes a selector byte beside the payload, a shape none of the three shared functions has, so it
// is not a one-line forward like its neighbours.
void SendLogisticsAuthorise(Tqm_MsgSender& sender, uint8_t which, std::string_view payload);
inline void SendExpressCollect(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x2C); }
inline void SendAuthoriserCollect(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x2D, p); }
inline void SendLogisticsStoreForOwner(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x2E, p); }
inline void SendExpressAuthList(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x2F); }
// Takes a view, not a uint8_t, so a lone byte must be wrapped as a view of length 1.
// SendAdvancedPracticeByte2 has the same signature but sends 0x58, not 0x30.
inline void SendAdvancedPracticeByte(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x30, p); }
inline void SendTrainingSlot(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x31, p); }
inline void SendOwlErrandByte(Tqm_MsgSender& sender, uint8_t v) { SendHomeServiceByte(sender, 0x33, v); }
inline void SendHireServant(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x34); }
inline void SendDismissServant(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x35); }
inline void SendNpcTalkChoice(Tqm_MsgSender& sender, uint8_t v) { SendHomeServiceByte(sender, 0x36, v); }
inline void SendHireBookBoy(Tqm_MsgSender& sender, uint8_t v) { SendHomeServiceByte(sender, 0x37, v); }
inline void SendMeridianRelax(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x38); }
inline void SendCraftingItemCheck(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x39); }
inline void SendPromptValue(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x3A, p); }
inline void SendPromptYesNo(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x3B, p); }
// The vote carries a payload; the confirmation after it is a bare 0x3D and so cannot say which
// vote it belongs to.
inline void SendSectMergeVote(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x3C, p); }
inline void SendSectMergeConfirm(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x3D); }
inline void SendWishPayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x3E, p); }
inline void SendWishQuery(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x3F, p); }
inline void SendServiceItemUse(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x40); }
inline void SendJewelBoxStorePayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x41, p); }
inline void SendJewelBoxTakePayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x42, p); }
inline void SendBlockhouseClick(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x43, p); }
inline void SendPanelHomeRequest(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x44, p); }
inline void SendShipContactPayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x45, p); }
void SendHqWarJoin(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendBuyBlastBoat(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x48); }
inline void SendRemoveAuthoriser(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x49, p); }
// Uses the same sub-code 0x4A as SendGuardPill, which takes the pill number as a typed argument
// instead of packed bytes.
inline void SendDefencePillRequest(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x4A, p); }
inline void SendPointsExchange(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x4B, p); }
// Makes the same call as SendStoneMakeStart below, a bare 0x4D, so using both for one refining
// would issue the request twice.
inline void SendStoneMakeBegin(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x4D); }
// The crystal refiner: refining started, and finished with its three
// ingredients (0 for an empty cell).
inline void SendStoneMakeStart(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x4D); }
// The caller packs the cells; an empty one still needs its 0, since nothing here fills a gap and
// leaving it out would shift the ingredients after it.
inline void SendStoneMakeFinishPayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x4E, p); }
inline void SendDoubleMaterialPayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x4F, p); }
// Shares sub-code 0x50 with SendEffectItem below. Here the caller packs the fields, so a change to
// the layout of 0x50 has to be followed in both places.
inline void SendSkillPractice(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x50, p); }
// 0x9e 0x50: a timed-effect item of effect slot `slotNumber` (1..17).
void SendEffectItem(Tqm_MsgSender& sender, uint8_t slotNumber, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0x9e 0x4a: guard pill 1..4 taken.
void SendGuardPill(Tqm_MsgSender& sender, uint8_t pill);
inline void SendItemDrillPayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x51, p); }
inline void SendDollCart(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x52, p); }
inline void SendTreasureBookCombine(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x53, p); }
inline void SendBookRestorePayload(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x54, p); }
inline void SendLogisticsService(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x55, p); }
// The sub-codes jump from 0x55 to 0x58 here, so a builder's place in the list does not give its
// code.
inline void SendAdvancedPracticeByte2(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x58, p); }
inline void SendTrainingItem(Tqm_MsgSender& sender, std::string_view p) { SendHomeServicePayload(sender, 0x59, p); }
// The general form, for a sub-code known only at run time. It is not checked against the builders
// above: 0x03, which SendSellHouse sends bare, could be given a payload here, so the caller must
// know the shape each code needs.
inline void SendHomeServiceRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { SendHomeServicePayload(sender, subCode, payload); }

// The requests of home and services (0x9D, 0x9E); travel, teaching, strong box and mounts (0x99,
// 0x9F); stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) (defined in
// msgsender_services.cpp).
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/requests/sender.h"

// ---- home and services (0x9D, 0x9E) --------------------------------------
void SendStoneMakeFinish(Tqm_MsgSender& sender, uint16_t first, uint16_t second, uint16_t third);  // 0x9E 0x4E
// The jewel box: a count of an item stored (0x9E 0x41) or taken out (0x42).
void SendJewelBoxStore(Tqm_MsgSender& sender, uint16_t itemId, uint8_t count);
void SendJewelBoxTake(Tqm_MsgSender& sender, uint16_t itemId, uint8_t count);
// 0x9E 0x3E: a wish for a wishing light.
void SendWish(Tqm_MsgSender& sender, std::string_view text, uint8_t light);
// 0x31 0x72: an ancient weapon's attribute raised with a crystal.
void SendWeaponPowerAdd(Tqm_MsgSender& sender, uint16_t weaponSerial, uint16_t crystalId);
// 0x31 0x79: an item put in the second storage of a list's context.
void SendSecondStorageStore(Tqm_MsgSender& sender, uint8_t context, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);

// ---- travel, teaching, strong box and mounts (0x99, 0x9F) ----------------
// The strong box: its code travels as typed (length byte first).
void SendStrongBoxApply(Tqm_MsgSender& sender, std::string_view code);  // 0x99 0x24
void SendStrongBoxStop(Tqm_MsgSender& sender, std::string_view code);   // 0x99 0x2C
// 0x99 0x26: a take-out of a quantity of one stored item.
void SendStrongBoxTake(Tqm_MsgSender& sender, std::string_view code, uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity);
// 0x99 0x27: the fee of storing one item.
void SendStoreFeeQuery(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0x99 0x25: an item stored in the strong box (a one-byte quantity) or
// carried there by the porter (a two-byte quantity).
void SendStrongBoxStore(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity);
void SendPorterStore(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);
// Teaching: the levels taught (art id, level pairs), the master's
// introduction, a master's teaching asked for, the learning conditions of
// an art (condition index, value pairs) and the answer to a master's offer.
void SendTeachLevels(Tqm_MsgSender& sender, const std::vector<std::pair<uint16_t, uint16_t>>& levels);  // 0x99 0x0C
void SendTeachIntro(Tqm_MsgSender& sender, std::string_view text);               // 0x99 0x0D
void SendTeachListRequest(Tqm_MsgSender& sender, int32_t playerId);              // 0x99 0x14
void SendLearnConditions(Tqm_MsgSender& sender, int32_t artId, const std::vector<std::pair<uint8_t, int32_t>>& conditions);  // 0x99 0x0E
void SendMasterOfferAnswer(Tqm_MsgSender& sender, int32_t masterId, bool willing);  // 0x99 0x11

// ---- stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) ----
// The alchemy furnace: one portion of a recipe started (0xA0 0x1D) and the
// batch's continuation (0xA0 0x1E).
void SendRefineStart(Tqm_MsgSender& sender, uint16_t recipe);
// The advanced repair deal (0xA0 0x0C..0x11): the item placed with its
// recipe number, a crystal in or out, an item given (1) or taken back (2),
// the money offered and the decision (1 repair, 2 cancel).
void SendRepairPlace(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe);
void SendRepairCrystalIn(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);
void SendRepairCrystalOut(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);
void SendRepairGiven(Tqm_MsgSender& sender, uint8_t what, uint16_t itemId, uint16_t word, uint8_t itemByte);
void SendRepairMoney(Tqm_MsgSender& sender, uint32_t amount);
void SendRepairDecision(Tqm_MsgSender& sender, uint8_t decision);
// Gun loading: a bullet into the gun (0xA3 0x07) or out of it (0xA3 0x08).
void SendGunLoad(Tqm_MsgSender& sender, uint16_t key1, uint16_t key2, uint8_t key3);
void SendGunUnload(Tqm_MsgSender& sender, uint16_t key1, uint16_t key2, uint8_t key3);

// The requests of home and services (0x9D, 0x9E) (defined in msgsender_home.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendMsg9D01or04(Tqm_MsgSender& sender, uint8_t kind);
void SendMsg9DText(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendMsg9D(Tqm_MsgSender& sender, uint8_t subCode);
void SendHomeRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
void SendHomeBoxItem(Tqm_MsgSender& sender, uint8_t subCode, uint8_t box, uint8_t last, uint16_t first, uint16_t second);
void SendHomeBoxRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
void SendMsg9DPayload1(Tqm_MsgSender& sender, std::string_view payload);
void SendMsg9DPayload2(Tqm_MsgSender& sender, std::string_view payload);
void SendMsg9DPayload3(Tqm_MsgSender& sender, std::string_view payload);
void SendMsg9DPayload4(Tqm_MsgSender& sender, std::string_view payload);
void SendMsg9DPayload5(Tqm_MsgSender& sender, std::string_view payload);
void SendMsg9DPayload6(Tqm_MsgSender& sender, std::string_view payload);
// The house services and stalls: rest in the house at the quoted price
// (0x9E 0x23), play at the game board at the quoted price (0x9E 0x24), the
// buyer's sales stall window was closed (0x9E 0x1C), and the overnight rest
// has begun (0x57 with the serial).
void SendHomeRest(Tqm_MsgSender& sender);
void SendHomeGameUse(Tqm_MsgSender& sender);
// Furnishing a house: start (0x9D 0x01), the new layout (0x9D 0x02, then
// kind, a, b per piece), end without a new layout (0x9D 0x03).
void SendHomeArrangeStart(Tqm_MsgSender& sender);
void SendHomeLayout(Tqm_MsgSender& sender, std::string_view records);
void SendHomeArrangeEnd(Tqm_MsgSender& sender);
void SendSellingStallClose(Tqm_MsgSender& sender);
void SendRestStart(Tqm_MsgSender& sender);
// The overnight rest has restored the role: 0x57 0x02 with the serial.
void SendRestEnd(Tqm_MsgSender& sender);
// 0x9E requests without fields, with one byte, or with a payload: the
// named builders below fix their sub-code and call one of these.
void Send9EBare(Tqm_MsgSender& sender, uint8_t subCode);
void Send9EByte(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
void Send9EPayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMsg9E01(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x01, p); }
inline void SendMsg9E02(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x02, p); }
inline void SendMsg9E03(Tqm_MsgSender& sender) { Send9EBare(sender, 0x03); }
inline void SendMsg9E04(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x04, p); }
inline void SendMsg9E05(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x05, p); }
inline void SendMsg9E06(Tqm_MsgSender& sender) { Send9EBare(sender, 0x06); }
inline void SendMsg9E07(Tqm_MsgSender& sender) { Send9EBare(sender, 0x07); }
inline void SendMsg9E0801(Tqm_MsgSender& sender) { Send9EByte(sender, 0x08, 0x01); }
inline void SendMsg9E0802(Tqm_MsgSender& sender) { Send9EByte(sender, 0x08, 0x02); }
inline void SendMsg9E09(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x09, p); }
inline void SendMsg9E0A(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x0A, p); }
inline void SendMsg9E0B(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x0B, p); }
inline void SendMsg9E0C(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x0C, p); }
inline void SendMsg9E0D(Tqm_MsgSender& sender) { Send9EBare(sender, 0x0D); }
inline void SendMsg9E0F(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x0F, p); }
inline void SendMsg9E10(Tqm_MsgSender& sender) { Send9EBare(sender, 0x10); }
inline void SendMsg9E11(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x11, p); }
inline void SendMsg9E12(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x12, p); }
inline void SendMsg9E13(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x13, p); }
inline void SendMsg9E14(Tqm_MsgSender& sender) { Send9EBare(sender, 0x14); }
inline void SendMsg9E15(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x15, p); }
inline void SendMsg9E16(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x16, p); }
inline void SendMsg9E17(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x17, p); }
inline void SendMsg9E18(Tqm_MsgSender& sender) { Send9EBare(sender, 0x18); }
inline void SendMsg9E19(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x19, p); }
inline void SendMsg9E1A(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x1A, p); }
inline void SendMsg9E1B(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x1B, p); }
inline void SendMsg9E1C(Tqm_MsgSender& sender) { Send9EBare(sender, 0x1C); }
inline void SendMsg9E1D(Tqm_MsgSender& sender) { Send9EBare(sender, 0x1D); }
inline void SendMsg9E1E(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x1E, p); }
inline void SendMsg9E1F(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x1F, p); }
inline void SendMsg9E20(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x20, p); }
inline void SendMsg9E21(Tqm_MsgSender& sender) { Send9EBare(sender, 0x21); }
inline void SendMsg9E22(Tqm_MsgSender& sender) { Send9EBare(sender, 0x22); }
inline void SendMsg9E23(Tqm_MsgSender& sender) { Send9EBare(sender, 0x23); }
inline void SendMsg9E24(Tqm_MsgSender& sender) { Send9EBare(sender, 0x24); }
inline void SendMsg9E25(Tqm_MsgSender& sender) { Send9EBare(sender, 0x25); }
void SendCancelPorter(Tqm_MsgSender& sender);
inline void SendMsg9E27(Tqm_MsgSender& sender, uint8_t v) { Send9EByte(sender, 0x27, v); }
inline void SendExpressQueryItems(Tqm_MsgSender& sender) { Send9EBare(sender, 0x28); }
inline void SendMsg9E29(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x29, p); }
inline void SendExpressStore(Tqm_MsgSender& sender) { Send9EBare(sender, 0x2A); }
void SendMsg9E2B(Tqm_MsgSender& sender, uint8_t which, std::string_view payload);
inline void SendExpressCollect(Tqm_MsgSender& sender) { Send9EBare(sender, 0x2C); }
inline void SendMsg9E2D(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x2D, p); }
inline void SendMsg9E2E(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x2E, p); }
inline void SendExpressAuthList(Tqm_MsgSender& sender) { Send9EBare(sender, 0x2F); }
inline void SendMsg9E30(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x30, p); }
inline void SendMsg9E31(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x31, p); }
inline void SendMsg9E32(Tqm_MsgSender& sender) { Send9EBare(sender, 0x32); }
inline void SendMsg9E33(Tqm_MsgSender& sender, uint8_t v) { Send9EByte(sender, 0x33, v); }
inline void SendMsg9E34(Tqm_MsgSender& sender) { Send9EBare(sender, 0x34); }
inline void SendMsg9E35(Tqm_MsgSender& sender) { Send9EBare(sender, 0x35); }
inline void SendMsg9E36(Tqm_MsgSender& sender, uint8_t v) { Send9EByte(sender, 0x36, v); }
inline void SendHireBookBoy(Tqm_MsgSender& sender, uint8_t v) { Send9EByte(sender, 0x37, v); }
inline void SendMsg9E38(Tqm_MsgSender& sender) { Send9EBare(sender, 0x38); }
inline void SendMsg9E39(Tqm_MsgSender& sender) { Send9EBare(sender, 0x39); }
inline void SendMsg9E3A(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x3A, p); }
inline void SendMsg9E3B(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x3B, p); }
inline void SendMsg9E3C(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x3C, p); }
inline void SendMsg9E3D(Tqm_MsgSender& sender) { Send9EBare(sender, 0x3D); }
inline void SendMsg9E3E(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x3E, p); }
inline void SendMsg9E3F(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x3F, p); }
inline void SendMsg9E40(Tqm_MsgSender& sender) { Send9EBare(sender, 0x40); }
inline void SendMsg9E41(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x41, p); }
inline void SendMsg9E42(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x42, p); }
inline void SendMsg9E43(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x43, p); }
inline void SendMsg9E44(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x44, p); }
inline void SendMsg9E45(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x45, p); }
void SendHqWarJoin(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMsg9E48(Tqm_MsgSender& sender) { Send9EBare(sender, 0x48); }
inline void SendMsg9E49(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x49, p); }
inline void SendMsg9E4A(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x4A, p); }
inline void SendMsg9E4B(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x4B, p); }
inline void SendMsg9E4D(Tqm_MsgSender& sender) { Send9EBare(sender, 0x4D); }
// The crystal refiner: refining started, and finished with its three
// ingredients (0 for an empty cell).
inline void SendStoneMakeStart(Tqm_MsgSender& sender) { Send9EBare(sender, 0x4D); }
inline void SendMsg9E4E(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x4E, p); }
inline void SendMsg9E4F(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x4F, p); }
inline void SendSkillPractice(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x50, p); }
// 0x9e 0x50: a timed-effect item of effect slot `slotNumber` (1..17).
void SendEffectItem(Tqm_MsgSender& sender, uint8_t slotNumber, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0x9e 0x4a: guard pill 1..4 taken.
void SendGuardPill(Tqm_MsgSender& sender, uint8_t pill);
inline void SendMsg9E51(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x51, p); }
inline void SendMsg9E52(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x52, p); }
inline void SendMsg9E53(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x53, p); }
inline void SendMsg9E54(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x54, p); }
inline void SendMsg9E55(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x55, p); }
inline void SendMsg9E58(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x58, p); }
inline void SendMsg9E59(Tqm_MsgSender& sender, std::string_view p) { Send9EPayload(sender, 0x59, p); }
inline void SendMsg9E(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { Send9EPayload(sender, subCode, payload); }

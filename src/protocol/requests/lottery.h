// The requests of stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) (defined in
// msgsender_lottery.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "protocol/requests/sender.h"

// The six-number lottery (msgsender_lottery.cpp). Numbers are bytes 1..49;
// a list longer than its field is refused, a shorter one padded with 0.
void SendLottoBuyOwn(Tqm_MsgSender& sender, const std::array<uint8_t, 6>& numbers);  // 0xA2 0x15
void SendLottoBuyComputer(Tqm_MsgSender& sender, uint32_t count);                 // 0xA2 0x16, 1..65535
void SendLottoBuyFullWheel(Tqm_MsgSender& sender, const std::vector<uint8_t>& numbers);  // 0xA2 0x17
void SendLottoBuySmartWheel(Tqm_MsgSender& sender, const std::vector<uint8_t>& preferred, const std::vector<uint8_t>& available);  // 0xA2 0x18
void SendLottoBuyGroupWheel(Tqm_MsgSender& sender, uint8_t pick, const std::vector<uint8_t>& first, const std::vector<uint8_t>& second);  // 0xA2 0x19
void SendLottoDrawsQuery(Tqm_MsgSender& sender, uint16_t first, uint16_t last);   // 0xA2 0x1A
void SendLottoIssueQuery(Tqm_MsgSender& sender, uint16_t issue);                  // 0xA2 0x1B
void SendLottoPrizeQuery(Tqm_MsgSender& sender, uint16_t issue);                  // 0xA2 0x1D

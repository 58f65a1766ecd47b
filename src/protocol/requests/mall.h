// The requests of travel, teaching, strong box and mounts (0x99, 0x9F) (defined in
// msgsender_mall.cpp).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "protocol/requests/sender.h"

// 0x9F "3": the mall's purchase, (item id, count) for each distinct item.
void SendMallPurchase(Tqm_MsgSender& sender, const std::vector<std::pair<uint16_t, uint16_t>>& order);
// 0x31 'w': the mall window was shown.
void SendMallOpened(Tqm_MsgSender& sender);

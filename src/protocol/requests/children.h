// The requests of the child care windows and the children menu: 0xA4 (defined in
// msgsender_children.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/requests/sender.h"

// One item of a child request: id, count and kind byte (5 bytes each).
struct ChildItemRef {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t Kind = 0;
};

void SendChildStore(Tqm_MsgSender& sender, const std::vector<ChildItemRef>& items);        // 0xA4 0x08: onto the child
void SendChildTakeOut(Tqm_MsgSender& sender, const std::vector<ChildItemRef>& items);      // 0xA4 0x09: out of the child
void SendChildEquip(Tqm_MsgSender& sender, const ChildItemRef& item, uint8_t slotKind);    // 0xA4 0x0A
void SendChildUnequip(Tqm_MsgSender& sender, const ChildItemRef& item, uint8_t slotKind);  // 0xA4 0x0B
void SendChildRename(Tqm_MsgSender& sender, std::string_view name);                        // 0xA4 0x0C: raw text
void SendChildSkillList(Tqm_MsgSender& sender);                                            // 0xA4 0x0D
// 0xA4 0x0F: the market scene and the sale list; the count is one byte, a
// longer list is refused.
void SendChildSell(Tqm_MsgSender& sender, uint16_t marketScene, const std::vector<ChildItemRef>& items);
void SendChildKeptResources(Tqm_MsgSender& sender, const std::array<uint16_t, 10>& ids);  // 0xA4 0x12
void SendChildPickList(Tqm_MsgSender& sender, const std::array<uint16_t, 10>& ids);       // 0xA4 0x13
void SendChildNanny(Tqm_MsgSender& sender, uint32_t spouseId);                            // 0xA4 0x16
void SendChildKeepMode(Tqm_MsgSender& sender, uint8_t mode);                              // 0xA4 0x19: 1 all, 2 the list
void SendChildPickMode(Tqm_MsgSender& sender, uint8_t mode);                              // 0xA4 0x1A: 1 all, 2 the list

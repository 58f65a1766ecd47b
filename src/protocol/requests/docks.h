// The requests of docks, the shipyard and the sea headquarters (defined in msgsender_docks.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/requests/sender.h"

// One supply row of an order: the row 1..8 and the amount.
using SupplyRow = std::pair<uint8_t, uint16_t>;

// One facility of a sea-zone layout: type code, anchor x, y, durability.
struct SeaZoneFacility {
  uint8_t Type = 0;
  uint16_t X = 0, Y = 0;
  int32_t Value = 0;
};

void SendNewShip(Tqm_MsgSender& sender, uint8_t kind, std::string_view name);            // 0x9C 0x01
void SendYardHire(Tqm_MsgSender& sender, uint32_t workerId, uint8_t yardNo, uint8_t partId, uint32_t salary);  // 0x9C 0x02
void SendHireAnswer(Tqm_MsgSender& sender, uint32_t captainId, uint8_t yardNo, uint8_t answer, uint8_t offerTag);  // 0x9C 0x03
void SendPartBuilt(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t place);                // 0x9C 0x04
void SendPartDiscard(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability);  // 0x9C 0x05
void SendPartInstall(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability);  // 0x9C 0x06
void SendYardFinish(Tqm_MsgSender& sender, uint8_t yardNo);                              // 0x9C 0x07
void SendRefitList(Tqm_MsgSender& sender);                                               // 0x9C 0x09
void SendRefitShip(Tqm_MsgSender& sender, uint8_t row);                                  // 0x9C 0x0A
void SendShipOutList(Tqm_MsgSender& sender);                                             // 0x9C 0x0B
void SendSetSail(Tqm_MsgSender& sender, uint8_t shipId);                                 // 0x9C 0x0C
void SendDepartureUnsupplied(Tqm_MsgSender& sender);                                     // 0x9C 0x12
void SendPartTakeOut(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot);               // 0x9C 0x14
void SendOwnShipSupplies(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows);     // 0x9C 0x15
void SendRepairList(Tqm_MsgSender& sender);                                              // 0x9C 0x16
void SendSupplyList(Tqm_MsgSender& sender);                                              // 0x9C 0x18
void SendSupplyShip(Tqm_MsgSender& sender, uint8_t shipId);                              // 0x9C 0x19
void SendChosenShipSupplies(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows);  // 0x9C 0x1A
void SendSellList(Tqm_MsgSender& sender);                                                // 0x9C 0x1B
void SendSellShip(Tqm_MsgSender& sender, uint8_t shipId);                                // 0x9C 0x1C
void SendShipAid(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows, uint32_t shipId);  // 0x9C 0x2C
void SendRepairShip(Tqm_MsgSender& sender, uint8_t shipId);                              // 0x9C 0x2D
void SendBuyShip(Tqm_MsgSender& sender, std::string_view name);                          // 0x9C 0x33
void SendLoadBombs(Tqm_MsgSender& sender, uint8_t row);                                  // 0x9C 0x35
void SendConsignShip(Tqm_MsgSender& sender, uint8_t row, uint32_t price);                // 0x9C 0x41
void SendBuyMarketShip(Tqm_MsgSender& sender, uint8_t shipId, std::string_view oldName, std::string_view newName);  // 0x9C 0x43
void SendMarketShipDetails(Tqm_MsgSender& sender, uint8_t shipId);                       // 0x9C 0x44
void SendMarketClosed(Tqm_MsgSender& sender);                                            // 0x9C 0x45
void SendSeaZoneLayout(Tqm_MsgSender& sender, const std::vector<SeaZoneFacility>& facilities,
                       const std::array<uint16_t, 5>& deviceCounts);              // 0xA6 0x01
void SendSeaZoneDeviceRequest(Tqm_MsgSender& sender);                             // 0xA6 0x02
void SendSeaZoneUnchanged(Tqm_MsgSender& sender);                                 // 0xA6 0x03
void SendBeastStateRequest(Tqm_MsgSender& sender);                                // 0xA6 0x04
void SendBeastFeedItems(Tqm_MsgSender& sender, uint16_t itemId, uint16_t count);  // 0xA6 0x05
void SendSeaZoneStockRequest(Tqm_MsgSender& sender);                              // 0xA6 0x06
void SendBeastFeedMoney(Tqm_MsgSender& sender, uint32_t amountPerUnit);           // 0xA6 0x07

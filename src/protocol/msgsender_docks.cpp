// The docks (0x9C): the dock menu, the new ship, the shipyard, the ship
// chooser and the supplies; the sea headquarters' layout and its sacred
// beast (0xA6).
#include "protocol/qm_msgsender.h"
#include "protocol/requests/docks.h"
#include "protocol/requests/sea.h"

namespace {

// The rows of a supply order: u8 row, u16 amount each.
std::string DockSupplyRows(const std::vector<SupplyRow>& rows) {
  Tqm_MsgText t;
  for (const auto& [row, amount] : rows) t.Byte(row).Word(amount);
  return t.Data();
}

}  // namespace

void SendNewShip(Tqm_MsgSender& sender, uint8_t kind, std::string_view name) {
  SendBoatRequest(sender, 0x01, Tqm_MsgText().Byte(kind).Rest(name).Data());
}

void SendYardHire(Tqm_MsgSender& sender, uint32_t workerId, uint8_t yardNo, uint8_t partId, uint32_t salary) {
  SendBoatRequest(sender, 0x02, Tqm_MsgText().Long(workerId).Byte(yardNo).Byte(partId).Long(salary).Data());
}

void SendHireAnswer(Tqm_MsgSender& sender, uint32_t captainId, uint8_t yardNo, uint8_t answer, uint8_t offerTag) {
  SendBoatRequest(sender, 0x03, Tqm_MsgText().Long(captainId).Byte(yardNo).Byte(answer).Byte(offerTag).Data());
}

void SendPartBuilt(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t place) {
  SendBoatRequest(sender, 0x04, Tqm_MsgText().Byte(yardNo).Byte(place).Data());
}

void SendPartDiscard(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability) {
  SendBoatRequest(sender, 0x05, Tqm_MsgText().Byte(yardNo).Byte(slot).Byte(partId).Byte(durability).Data());
}

void SendPartInstall(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability) {
  SendBoatRequest(sender, 0x06, Tqm_MsgText().Byte(yardNo).Byte(slot).Byte(partId).Byte(durability).Data());
}

void SendYardFinish(Tqm_MsgSender& sender, uint8_t yardNo) { SendBoatRequest(sender, 0x07, Tqm_MsgText().Byte(yardNo).Data()); }

void SendRefitList(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x09, ""); }

void SendRefitShip(Tqm_MsgSender& sender, uint8_t row) { SendBoatRequest(sender, 0x0A, Tqm_MsgText().Byte(row).Data()); }

void SendShipOutList(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x0B, ""); }

void SendSetSail(Tqm_MsgSender& sender, uint8_t shipId) { SendBoatRequest(sender, 0x0C, Tqm_MsgText().Byte(shipId).Data()); }

void SendDepartureUnsupplied(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x12, ""); }

void SendPartTakeOut(Tqm_MsgSender& sender, uint8_t yardNo, uint8_t slot) {
  SendBoatRequest(sender, 0x14, Tqm_MsgText().Byte(yardNo).Byte(slot).Data());
}

void SendOwnShipSupplies(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows) {
  SendBoatRequest(sender, 0x15, DockSupplyRows(rows));
}

void SendRepairList(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x16, ""); }

void SendSupplyList(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x18, ""); }

void SendSupplyShip(Tqm_MsgSender& sender, uint8_t shipId) { SendBoatRequest(sender, 0x19, Tqm_MsgText().Byte(shipId).Data()); }

void SendChosenShipSupplies(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows) {
  SendBoatRequest(sender, 0x1A, DockSupplyRows(rows));
}

void SendSellList(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x1B, ""); }

void SendSellShip(Tqm_MsgSender& sender, uint8_t shipId) { SendBoatRequest(sender, 0x1C, Tqm_MsgText().Byte(shipId).Data()); }

void SendShipAid(Tqm_MsgSender& sender, const std::vector<SupplyRow>& rows, uint32_t shipId) {
  SendBoatRequest(sender, 0x2C, DockSupplyRows(rows) + Tqm_MsgText().Long(shipId).Data());
}

void SendRepairShip(Tqm_MsgSender& sender, uint8_t shipId) { SendBoatRequest(sender, 0x2D, Tqm_MsgText().Byte(shipId).Data()); }

void SendBuyShip(Tqm_MsgSender& sender, std::string_view name) { SendBoatRequest(sender, 0x33, name); }

void SendLoadBombs(Tqm_MsgSender& sender, uint8_t row) { SendBoatRequest(sender, 0x35, Tqm_MsgText().Byte(row).Data()); }

void SendConsignShip(Tqm_MsgSender& sender, uint8_t row, uint32_t price) {
  SendBoatRequest(sender, 0x41, Tqm_MsgText().Byte(row).Long(price).Data());
}

// The old name travels with its length byte; the new name is cut to its
// first 16 bytes by the caller's rule (on a character boundary).
void SendBuyMarketShip(Tqm_MsgSender& sender, uint8_t shipId, std::string_view oldName, std::string_view newName) {
  SendBoatRequest(sender, 0x43, Tqm_MsgText().Byte(shipId).Text8(oldName).Rest(newName).Data());
}

void SendMarketShipDetails(Tqm_MsgSender& sender, uint8_t shipId) {
  SendBoatRequest(sender, 0x44, Tqm_MsgText().Byte(shipId).Data());
}

void SendMarketClosed(Tqm_MsgSender& sender) { SendBoatRequest(sender, 0x45, ""); }

// N, the N 9-byte facility records in list order, then one 7-byte record
// per device 49053..49057: item id, 0, 200, count.
void SendSeaZoneLayout(Tqm_MsgSender& sender, const std::vector<SeaZoneFacility>& facilities,
                       const std::array<uint16_t, 5>& deviceCounts) {
  Tqm_MsgText t;
  t.Word(static_cast<int64_t>(facilities.size()));
  for (const SeaZoneFacility& f : facilities) t.Byte(f.Type).Word(f.X).Word(f.Y).Int(f.Value);
  for (size_t i = 0; i < deviceCounts.size(); ++i) t.Word(49053 + static_cast<int64_t>(i)).Word(0).Byte(200).Word(deviceCounts[i]);
  SendSeaHqRequest(sender, 0x01, t.Data());
}

void SendSeaZoneDeviceRequest(Tqm_MsgSender& sender) { SendSeaHqRequest(sender, 0x02, ""); }

void SendSeaZoneUnchanged(Tqm_MsgSender& sender) { SendSeaHqRequest(sender, 0x03, ""); }

void SendBeastStateRequest(Tqm_MsgSender& sender) { SendSeaHqRequest(sender, 0x04, ""); }

void SendBeastFeedItems(Tqm_MsgSender& sender, uint16_t itemId, uint16_t count) {
  SendSeaHqRequest(sender, 0x05, Tqm_MsgText().Word(itemId).Word(count).Data());
}

void SendSeaZoneStockRequest(Tqm_MsgSender& sender) { SendSeaHqRequest(sender, 0x06, ""); }

void SendBeastFeedMoney(Tqm_MsgSender& sender, uint32_t amountPerUnit) {
  SendSeaHqRequest(sender, 0x07, Tqm_MsgText().Long(amountPerUnit).Data());
}

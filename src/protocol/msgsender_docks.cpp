// The docks (0x9C): the dock menu, the new ship, the shipyard, the ship
// chooser and the supplies; the sea headquarters' layout and its sacred
// beast (0xA6).
#include "protocol/qm_msgsender.h"

namespace {

// The rows of a supply order: u8 row, u16 amount each.
std::string DockSupplyRows(const std::vector<Tqm_MsgSender::SupplyRow>& rows) {
  Tqm_MsgText t;
  for (const auto& [row, amount] : rows) t.Byte(row).Word(amount);
  return t.Data();
}

}  // namespace

void Tqm_MsgSender::SendNewShip(uint8_t kind, std::string_view name) {
  SendBoatRequest(0x01, Tqm_MsgText().Byte(kind).Rest(name).Data());
}

void Tqm_MsgSender::SendYardHire(uint32_t workerId, uint8_t yardNo, uint8_t partId, uint32_t salary) {
  SendBoatRequest(0x02, Tqm_MsgText().Long(workerId).Byte(yardNo).Byte(partId).Long(salary).Data());
}

void Tqm_MsgSender::SendHireAnswer(uint32_t captainId, uint8_t yardNo, uint8_t answer, uint8_t offerTag) {
  SendBoatRequest(0x03, Tqm_MsgText().Long(captainId).Byte(yardNo).Byte(answer).Byte(offerTag).Data());
}

void Tqm_MsgSender::SendPartBuilt(uint8_t yardNo, uint8_t place) {
  SendBoatRequest(0x04, Tqm_MsgText().Byte(yardNo).Byte(place).Data());
}

void Tqm_MsgSender::SendPartDiscard(uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability) {
  SendBoatRequest(0x05, Tqm_MsgText().Byte(yardNo).Byte(slot).Byte(partId).Byte(durability).Data());
}

void Tqm_MsgSender::SendPartInstall(uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability) {
  SendBoatRequest(0x06, Tqm_MsgText().Byte(yardNo).Byte(slot).Byte(partId).Byte(durability).Data());
}

void Tqm_MsgSender::SendYardFinish(uint8_t yardNo) { SendBoatRequest(0x07, Tqm_MsgText().Byte(yardNo).Data()); }

void Tqm_MsgSender::SendRefitList() { SendBoatRequest(0x09, ""); }

void Tqm_MsgSender::SendRefitShip(uint8_t row) { SendBoatRequest(0x0A, Tqm_MsgText().Byte(row).Data()); }

void Tqm_MsgSender::SendShipOutList() { SendBoatRequest(0x0B, ""); }

void Tqm_MsgSender::SendSetSail(uint8_t shipId) { SendBoatRequest(0x0C, Tqm_MsgText().Byte(shipId).Data()); }

void Tqm_MsgSender::SendDepartureUnsupplied() { SendBoatRequest(0x12, ""); }

void Tqm_MsgSender::SendPartTakeOut(uint8_t yardNo, uint8_t slot) {
  SendBoatRequest(0x14, Tqm_MsgText().Byte(yardNo).Byte(slot).Data());
}

void Tqm_MsgSender::SendOwnShipSupplies(const std::vector<SupplyRow>& rows) {
  SendBoatRequest(0x15, DockSupplyRows(rows));
}

void Tqm_MsgSender::SendRepairList() { SendBoatRequest(0x16, ""); }

void Tqm_MsgSender::SendSupplyList() { SendBoatRequest(0x18, ""); }

void Tqm_MsgSender::SendSupplyShip(uint8_t shipId) { SendBoatRequest(0x19, Tqm_MsgText().Byte(shipId).Data()); }

void Tqm_MsgSender::SendChosenShipSupplies(const std::vector<SupplyRow>& rows) {
  SendBoatRequest(0x1A, DockSupplyRows(rows));
}

void Tqm_MsgSender::SendSellList() { SendBoatRequest(0x1B, ""); }

void Tqm_MsgSender::SendSellShip(uint8_t shipId) { SendBoatRequest(0x1C, Tqm_MsgText().Byte(shipId).Data()); }

void Tqm_MsgSender::SendShipAid(const std::vector<SupplyRow>& rows, uint32_t shipId) {
  SendBoatRequest(0x2C, DockSupplyRows(rows) + Tqm_MsgText().Long(shipId).Data());
}

void Tqm_MsgSender::SendRepairShip(uint8_t shipId) { SendBoatRequest(0x2D, Tqm_MsgText().Byte(shipId).Data()); }

void Tqm_MsgSender::SendBuyShip(std::string_view name) { SendBoatRequest(0x33, name); }

void Tqm_MsgSender::SendLoadBombs(uint8_t row) { SendBoatRequest(0x35, Tqm_MsgText().Byte(row).Data()); }

void Tqm_MsgSender::SendConsignShip(uint8_t row, uint32_t price) {
  SendBoatRequest(0x41, Tqm_MsgText().Byte(row).Long(price).Data());
}

// The old name travels with its length byte; the new name is cut to its
// first 16 bytes by the caller's rule (on a character boundary).
void Tqm_MsgSender::SendBuyMarketShip(uint8_t shipId, std::string_view oldName, std::string_view newName) {
  SendBoatRequest(0x43, Tqm_MsgText().Byte(shipId).Text8(oldName).Rest(newName).Data());
}

void Tqm_MsgSender::SendMarketShipDetails(uint8_t shipId) {
  SendBoatRequest(0x44, Tqm_MsgText().Byte(shipId).Data());
}

void Tqm_MsgSender::SendMarketClosed() { SendBoatRequest(0x45, ""); }

// N, the N 9-byte facility records in list order, then one 7-byte record
// per device 49053..49057: item id, 0, 200, count.
void Tqm_MsgSender::SendSeaZoneLayout(const std::vector<SeaZoneFacility>& facilities,
                                      const std::array<uint16_t, 5>& deviceCounts) {
  Tqm_MsgText t;
  t.Word(static_cast<int64_t>(facilities.size()));
  for (const SeaZoneFacility& f : facilities) t.Byte(f.Type).Word(f.X).Word(f.Y).Int(f.Value);
  for (size_t i = 0; i < deviceCounts.size(); ++i) t.Word(49053 + static_cast<int64_t>(i)).Word(0).Byte(200).Word(deviceCounts[i]);
  SendMsgA6(0x01, t.Data());
}

void Tqm_MsgSender::SendSeaZoneDeviceRequest() { SendMsgA6(0x02, ""); }

void Tqm_MsgSender::SendSeaZoneUnchanged() { SendMsgA6(0x03, ""); }

void Tqm_MsgSender::SendBeastStateRequest() { SendMsgA6(0x04, ""); }

void Tqm_MsgSender::SendBeastFeedItems(uint16_t itemId, uint16_t count) {
  SendMsgA6(0x05, Tqm_MsgText().Word(itemId).Word(count).Data());
}

void Tqm_MsgSender::SendSeaZoneStockRequest() { SendMsgA6(0x06, ""); }

void Tqm_MsgSender::SendBeastFeedMoney(uint32_t amountPerUnit) {
  SendMsgA6(0x07, Tqm_MsgText().Long(amountPerUnit).Data());
}

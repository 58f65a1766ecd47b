// The docks: a new ship's yard from its grant to its finish, a refit's
// yard, the ship lists of the dock services, the supplies of a ship chosen
// at the harbour and the ship market (code 186 answers to 0x9C).
#include <string>
#include <tuple>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string DocksSub(uint8_t sub, std::initializer_list<int> bytes = {}) {
  std::string s(1, static_cast<char>(sub));
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

void DocksPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void DocksPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The own ships in a chooser list: layout 'A' (kind, name, state), 'B' (id,
// kind, name) or 'C' (id, kind, name, u32 value).
std::string DocksShipList(uint8_t sub, char layout) {
  struct Ship {
    int Id, Kind;
    std::string Name;
    int State;
    uint32_t Value;
  };
  static const Ship kShips[2] = {{LoopbackServer::kDocksShip, 3, "Tiger", 0, 900}, {8, 2, "Gull", 1, 300}};
  std::string s = DocksSub(sub);
  for (const Ship& ship : kShips) {
    if (layout != 'A') s.push_back(static_cast<char>(ship.Id));
    s += std::string{static_cast<char>(ship.Kind), static_cast<char>(ship.Name.size())} + ship.Name;
    if (layout == 'A') s.push_back(static_cast<char>(ship.State));
    if (layout == 'C') DocksPutLong(s, ship.Value);
  }
  return s;
}

}  // namespace

void LoopbackServer::SendDocksMarket() {
  std::string market = DocksSub(104);
  for (const auto& [id, kind, price, name] : {std::tuple<int, int, uint32_t, std::string>{5, 2, 80000, "Swan"},
                                              std::tuple<int, int, uint32_t, std::string>{6, 3, 150000, "Kite"}}) {
    market += std::string{static_cast<char>(id), static_cast<char>(kind)};
    DocksPutLong(market, price);
    market += std::string(1, static_cast<char>(name.size())) + name;
  }
  SendShort(0xBA, market);
}

void LoopbackServer::OpenDocksYard(uint8_t shipClass, const std::string& name) {
  SendShort(0xBA, DocksSub(1, {1}));
  SendShort(0xBA, DocksSub(4, {kDocksYard, shipClass, static_cast<int>(name.size())}) + name);
  std::string workers = DocksSub(5, {1});
  DocksPutLong(workers, 7777);
  workers.push_back(static_cast<char>(61));
  SendShort(0xBA, workers);
  std::string stock = DocksSub(6);
  for (const auto& [id, durability] : DocksStock) stock += std::string{static_cast<char>(id), static_cast<char>(durability)};
  SendShort(0xBA, stock);
}

bool LoopbackServer::AnswerDocks(const Message& m) {
  // A chat line "/yard" opens the yard of a class-5 ship (the demo).
  if ((m.code == 0x02 || m.code == 0x04) && m.payload.find("/yard") != std::string::npos) {
    OpenDocksYard(5, "Demo");
    return true;
  }
  if (m.code != 0x9C || m.payload.empty()) return false;
  const std::string& p = m.payload;
  const uint8_t sub = static_cast<uint8_t>(p[0]);
  const auto at = [&p](size_t i) { return static_cast<uint8_t>(p[i]); };
  switch (sub) {
    case 0x01:
      if (p.size() < 3) return false;
      DocksRequests.push_back(p);
      OpenDocksYard(at(1), p.substr(2));
      return true;
    case 0x06:
      if (p.size() < 5) return false;
      DocksRequests.push_back(p);
      SendShort(0xBA, DocksSub(11, {at(2), at(3), at(4)}));
      return true;
    case 0x14:
      if (p.size() < 3) return false;
      DocksRequests.push_back(p);
      SendShort(0xBA, DocksSub(40, {at(2), 1}));
      return true;
    case 0x05: {
      if (p.size() < 5) return false;
      DocksRequests.push_back(p);
      std::string discarded = DocksSub(10);
      DocksPutLong(discarded, DocksRefund);
      discarded += p.substr(2, 3);
      SendShort(0xBA, discarded);
      return true;
    }
    case 0x07:
      if (p.size() < 2) return false;
      DocksRequests.push_back(p);
      SendShort(0xBA, DocksSub(13, {1}));
      return true;
    case 0x18:
      DocksRequests.push_back(p);
      SendShort(0xBA, DocksShipList(44, 'B'));
      return true;
    // The other ship lists of the dock services.
    case 0x09:
    case 0x0B:
    case 0x16:
    case 0x1B: {
      DocksRequests.push_back(p);
      const uint8_t list = sub == 0x09 ? 14 : sub == 0x0B ? 15 : sub == 0x16 ? 49 : 47;
      SendShort(0xBA, DocksShipList(list, sub == 0x09 ? 'A' : sub == 0x0B ? 'B' : 'C'));
      return true;
    }
    // A refit opens the yard of the chosen ship (its row) with its fitted
    // gun in slot 14 and an empty stock.
    case 0x0A: {
      if (p.size() < 2) return false;
      DocksRequests.push_back(p);
      const std::string name = at(1) == 1 ? "Tiger" : "Gull";
      SendShort(0xBA, DocksSub(4, {kDocksYard, at(1) == 1 ? 3 : 2, static_cast<int>(name.size())}) + name +
                          DocksSub(14, {20, 25}));
      SendShort(0xBA, DocksSub(5));
      SendShort(0xBA, DocksSub(6));
      return true;
    }
    // Requests kept without an answer: set sail, sell, repair, buy, the
    // market's details and its close.
    case 0x0C:
    case 0x1C:
    case 0x2D:
    case 0x33:
    case 0x44:
    case 0x45:
      DocksRequests.push_back(p);
      return true;
    case 0x19: {
      if (p.size() < 2) return false;
      DocksRequests.push_back(p);
      std::string stores = DocksSub(45);
      for (const auto& [row, capacity, amount] : {std::tuple<int, uint16_t, uint16_t>{1, 1000, 100},
                                                 std::tuple<int, uint16_t, uint16_t>{2, 60, 20},
                                                 std::tuple<int, uint16_t, uint16_t>{3, 100, 0}}) {
        stores.push_back(static_cast<char>(row));
        DocksPutWord(stores, capacity);
        DocksPutWord(stores, amount);
      }
      SendShort(0xBA, stores);
      return true;
    }
    case 0x1A: {
      DocksRequests.push_back(p);
      std::string result = DocksSub(46);
      DocksPutLong(result, DocksMoney);
      result.push_back(1);
      SendShort(0xBA, result);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace loopback

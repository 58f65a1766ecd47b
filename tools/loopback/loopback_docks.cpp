// The docks: a new ship's yard from its grant to its finish, and the
// supplies of a ship chosen at the harbour (code 186 answers to 0x9C).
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

}  // namespace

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
    case 0x18: {
      DocksRequests.push_back(p);
      std::string ships = DocksSub(44);
      for (const auto& [id, kind, name] : {std::tuple<int, int, std::string>{kDocksShip, 3, "Tiger"},
                                          std::tuple<int, int, std::string>{8, 2, "Gull"}})
        ships += std::string{static_cast<char>(id), static_cast<char>(kind), static_cast<char>(name.size())} + name;
      SendShort(0xBA, ships);
      return true;
    }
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

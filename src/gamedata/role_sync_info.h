// The two lists the server sends about the own role on request: the exchange
// list (item id and price in exchange points) and the shop catalogue.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct ExchangeEntry {
  std::uint16_t itemId = 0;
  std::uint16_t price = 0;
};

struct ShopEntry {
  std::uint16_t itemId = 0;
  std::uint16_t price = 0;
};
struct ShopSection {
  std::string name;  // at most 30 bytes
  std::vector<ShopEntry> entries;
};
struct ShopGroup {
  std::string name;  // at most 30 bytes
  std::vector<ShopSection> sections;
};

// The server lists, replaced by each received payload.
extern std::vector<ExchangeEntry> ExchangeList;
extern std::vector<ShopGroup> ShopCatalogue;

class TRole_SyncInfo {
 public:
  // Request bytes for the exchange list (193, 6, 1) and the shop catalogue
  // (193, 6, 2).
  static std::string BuildRequest1();
  static std::string BuildRequest2();
  // Replace the exchange list or the shop catalogue from a payload and set
  // the matching flag. An empty payload changes nothing; a short one throws
  // std::out_of_range and changes nothing.
  void ReadList1(std::string_view payload);
  void ReadList2(std::string_view payload);
  // Lowers both flags.
  void Clear();
  std::size_t Count() const { return ExchangeList.size(); }
  bool List1Received() const { return list1Received_; }
  bool List2Received() const { return list2Received_; }

 private:
  bool list1Received_ = false;
  bool list2Received_ = false;
};

// The own role's lists (null outside the game stage): the mall and the
// prize exchange ask for a list that has not arrived yet.
extern TRole_SyncInfo* RoleSyncInfo;

}  // namespace gamedata

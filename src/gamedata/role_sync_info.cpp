#include "gamedata/role_sync_info.h"

#include "gamedata/byte_field.h"

namespace gamedata {

std::vector<ExchangeEntry> ExchangeList;
std::vector<ShopGroup> ShopCatalogue;

namespace {
constexpr std::size_t kNameCap = 30;

std::string ReadName(ByteReader& r) {
  std::string s = r.Bytes(r.U16());
  if (s.size() > kNameCap) s.resize(kNameCap);
  return s;
}
}  // namespace

std::string TRole_SyncInfo::BuildRequest1() { return std::string("\xC1\x06\x01", 3); }
std::string TRole_SyncInfo::BuildRequest2() { return std::string("\xC1\x06\x02", 3); }

void TRole_SyncInfo::ReadList1(std::string_view payload) {
  if (payload.empty()) return;
  ByteReader r(payload);
  std::vector<ExchangeEntry> list(r.U16());
  for (ExchangeEntry& e : list) {
    e.itemId = r.U16();
    e.price = r.U16();
  }
  ExchangeList = std::move(list);
  list1Received_ = true;
}

void TRole_SyncInfo::ReadList2(std::string_view payload) {
  if (payload.empty()) return;
  ByteReader r(payload);
  std::vector<ShopGroup> groups(r.U8());
  for (ShopGroup& g : groups) {
    g.name = ReadName(r);
    g.sections.resize(r.U16());
    for (ShopSection& s : g.sections) {
      s.name = ReadName(r);
      std::uint16_t n = r.U16();
      if (static_cast<std::size_t>(n) * 4 > r.Remaining()) throw std::out_of_range("field out of record");
      s.entries.resize(n);
      for (ShopEntry& e : s.entries) {
        e.itemId = r.U16();
        e.price = r.U16();
      }
    }
  }
  ShopCatalogue = std::move(groups);
  list2Received_ = true;
}

void TRole_SyncInfo::Clear() {
  list1Received_ = false;
  list2Received_ = false;
}

}  // namespace gamedata

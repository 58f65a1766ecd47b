/*
 * Builds the two list requests and parses the replies into the global ExchangeList and
 * ShopCatalogue. Each reader fills a local list, moves it into the global and raises its flag only
 * once the whole payload has parsed, so an exception leaves both the old list and the flag alone.
 * The lists are shared by all TRole_SyncInfo objects, while the flags belong to each object.
 */
#include "gamedata/role_sync_info.h"

#include "base/qm_fieldreader.h"

namespace gamedata {

TRole_SyncInfo* RoleSyncInfo = nullptr;

std::vector<ExchangeEntry> ExchangeList;
std::vector<ShopGroup> ShopCatalogue;

namespace {
constexpr std::size_t kNameCap = 30;

std::string ReadName(FieldReader& r) {
  std::string s(r.NextBytes(r.NextU16("name length"), "name"));
  // Cut only after the full stated length has been read, so the next field starts at the right
  // byte.
  if (s.size() > kNameCap) s.resize(kNameCap);
  return s;
}
}  // namespace

std::string TRole_SyncInfo::BuildRequest1() { return std::string("\xC1\x06\x01", 3); }
std::string TRole_SyncInfo::BuildRequest2() { return std::string("\xC1\x06\x02", 3); }

void TRole_SyncInfo::ReadList1(std::string_view payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "exchange list");
  std::uint16_t n = r.NextU16("count");
  // An entry takes four bytes, so a count of 10 needs 40 bytes left; checking first avoids sizing
  // the list from a false count.
  if (static_cast<std::size_t>(n) * 4 > r.Remaining()) throw std::out_of_range("field out of record");
  std::vector<ExchangeEntry> list(n);
  for (ExchangeEntry& e : list) {
    e.itemId = r.NextU16("item");
    e.price = r.NextU16("price");
  }
  ExchangeList = std::move(list);
  list1Received_ = true;
}

void TRole_SyncInfo::ReadList2(std::string_view payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "shop catalogue");
  // The group count is one byte, so at most 255 groups are allocated before their contents are
  // checked.
  std::vector<ShopGroup> groups(r.NextU8("group count"));
  for (ShopGroup& g : groups) {
    g.name = ReadName(r);
    std::uint16_t sections = r.NextU16("section count");
    // Each section takes at least four bytes: a short payload cannot ask for
    // a large allocation.
    if (static_cast<std::size_t>(sections) * 4 > r.Remaining()) throw std::out_of_range("field out of record");
    g.sections.resize(sections);
    for (ShopSection& s : g.sections) {
      s.name = ReadName(r);
      std::uint16_t n = r.NextU16("entry count");
      if (static_cast<std::size_t>(n) * 4 > r.Remaining()) throw std::out_of_range("field out of record");
      s.entries.resize(n);
      for (ShopEntry& e : s.entries) {
        e.itemId = r.NextU16("item");
        e.price = r.NextU16("price");
      }
    }
  }
  ShopCatalogue = std::move(groups);
  list2Received_ = true;
}

// The lists keep their contents; lowered flags only mark them as not received.
void TRole_SyncInfo::Clear() {
  list1Received_ = false;
  list2Received_ = false;
}

}  // namespace gamedata

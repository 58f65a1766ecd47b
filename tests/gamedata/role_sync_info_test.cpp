/*
 * Feeds hand-built payloads to TRole_SyncInfo and checks the two request packets, the received
 * flags and the global ExchangeList and ShopCatalogue that the readers fill.
 */
#include "gamedata/role_sync_info.h"

#include <gtest/gtest.h>

using namespace gamedata;

namespace {

// Numbers go low byte first, and a name is its 16-bit length followed by its bytes.
std::string W(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Name(const std::string& s) { return W(static_cast<std::uint16_t>(s.size())) + s; }

}  // namespace

TEST(RoleSyncInfo, Requests) {
  EXPECT_EQ(TRole_SyncInfo::BuildRequest1(), std::string("\xC1\x06\x01", 3));
  EXPECT_EQ(TRole_SyncInfo::BuildRequest2(), std::string("\xC1\x06\x02", 3));
}

TEST(RoleSyncInfo, ExchangeListReplacesAndSetsFlag) {
  TRole_SyncInfo info;
  info.ReadList1(W(2) + W(100) + W(5) + W(200) + W(9));
  EXPECT_TRUE(info.List1Received());
  ASSERT_EQ(info.Count(), 2u);
  EXPECT_EQ(ExchangeList[1].itemId, 200);
  EXPECT_EQ(ExchangeList[1].price, 9);
  info.ReadList1("");  // an empty payload changes nothing
  EXPECT_EQ(info.Count(), 2u);
  // The payload announces three entries but holds one; the reader throws and the earlier two
  // entries stay.
  EXPECT_THROW(info.ReadList1(W(3) + W(1) + W(1)), std::out_of_range);
  EXPECT_EQ(info.Count(), 2u);
  // Clear takes back the flag only; the list keeps its entries.
  info.Clear();
  EXPECT_FALSE(info.List1Received());
  EXPECT_EQ(info.Count(), 2u);
}

TEST(RoleSyncInfo, ShopCatalogue) {
  TRole_SyncInfo info;
  // One shop with a 40-byte name, cut to 30 on reading, then one section with two entries of id
  // and price.
  std::string p = std::string(1, '\x01') + Name(std::string(40, 'g')) + W(1) + Name("药品") + W(2) + W(28055) +
                  W(10) + W(28056) + W(20);
  info.ReadList2(p);
  EXPECT_TRUE(info.List2Received());
  ASSERT_EQ(ShopCatalogue.size(), 1u);
  EXPECT_EQ(ShopCatalogue[0].name, std::string(30, 'g'));
  ASSERT_EQ(ShopCatalogue[0].sections.size(), 1u);
  EXPECT_EQ(ShopCatalogue[0].sections[0].name, "药品");
  ASSERT_EQ(ShopCatalogue[0].sections[0].entries.size(), 2u);
  EXPECT_EQ(ShopCatalogue[0].sections[0].entries[1].price, 20);

  // A count of zero is a valid answer: it sets the flag and empties the catalogue filled through
  // the other object.
  TRole_SyncInfo empty;
  empty.ReadList2(std::string(1, '\0'));
  EXPECT_TRUE(empty.List2Received());
  EXPECT_TRUE(ShopCatalogue.empty());
  EXPECT_THROW(empty.ReadList2(std::string(1, '\x05') + Name("x")), std::out_of_range);
}

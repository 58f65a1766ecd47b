// The goods of a stall (189/26 on a character, 189/46 placed): each goods
// record, picture byte first and item id after it, lies on the ground as an
// owned item of the owner, and a click on it asks the owner's stall for that
// picture byte.
#include "dispatch_fixture.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"

namespace stall_goods_test {

class StallGoods : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(GdItemManager, &ground);
    globals.Set(ManManager, &men);
    role.SetCharacterId(5);
    men.Items(men.AddMan(21))->PlaceAt(1000, 800, 4);
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  // Goods records: picture byte, item id.
  static std::string Goods(std::initializer_list<std::pair<int, uint16_t>> records) {
    std::string out;
    for (const auto& [picture, item] : records) out += Bytes({picture}) + PackWord(item);
    return out;
  }

  Tqm_Role role;
  Tqm_GdItemManager ground;
  Tqm_ManManager men;
  test_support::SavedGlobals globals;
};

TEST_F(StallGoods, EachRecordLiesAsTheOwnersItemAndAClickAsksForItsPictureByte) {
  struct Case {
    const char* what;
    std::string payload;
    uint16_t firstX, firstY;  // style group 1, places 1 and 2 from (1000, 800)
  };
  const std::string goods = Goods({{3, 18001}, {7, 0x0B0A}});
  const Case cases[] = {
      {"a stall on a character (189/26)",
       Bytes({26}) + PackLong(21) + Bytes({1, 0, 2}) + goods + Bytes({0}), 1000 + 47 - 115, 800 + 13 + 25},
      {"a placed stall (189/46)",
       Bytes({46}) + PackLong(21) + PackLong(1000) + PackLong(800) + Bytes({1, 1, 2}) + goods + Bytes({0, 0}),
       1000 + 47 - 115, 800 + 13 + 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ground.Clear();
    sent.clear();
    stage.Dispatch(0xBD, c.payload);
    ASSERT_EQ(ground.GetCount(), 2);
    const Tqm_GroundItem& first = *ground.Items(0);
    EXPECT_EQ(first.ItemId, 18001);
    EXPECT_EQ(first.State, 3 + Tqm_GroundItem::kPlacedBase);
    EXPECT_EQ(first.OwnerKey, 21);
    EXPECT_EQ(first.ItemByte, 200);
    EXPECT_EQ(first.X, c.firstX);
    EXPECT_EQ(first.Y, c.firstY);
    EXPECT_EQ(ground.Items(1)->ItemId, 0x0B0A);
    EXPECT_EQ(ground.Items(1)->State, 7 + Tqm_GroundItem::kPlacedBase);
    // A click on the second: the stall query names the owner and picture byte 7.
    sent.clear();
    ground.Items(1)->StartDrag();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(sent[0]), "A0 2F 15 00 00 00 07");
  }
}

}  // namespace stall_goods_test

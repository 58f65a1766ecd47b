// The bodies: labels by owner, the pick-up by dragging onto the own
// character, refusals, removals and the draw list.
#include "map_items_fixture.h"
#include "support/players.h"

namespace bodies_test {

using mapitems::kOwnId;
using mapitems::MapItems;

// The owner number is looked up among the players: 7 is there and gives its name, 8 is not and
// gets the wording for somebody, and a listed body with owner 0 gets the nameless one.
TEST_F(MapItems, ABodyIsLabelledByItsOwner) {
  test_support::AddPlayers(players, {Tqm_Player{7, "seven"}});
  EXPECT_EQ(bodies.AddBody(7, 1, 0, 1, 1)->Label, "seven的遗物");
  EXPECT_EQ(bodies.AddBody(8, 1, 0, 1, 1)->Label, "某人的遗物");
  EXPECT_EQ(bodies.AddListedBody(0, 1, 0, 1, 1)->Label, "无名遗物");
}

TEST_F(MapItems, ABodyDroppedOnTheOwnCharacterIsAskedForAndHidden) {
  Tqm_Body* body = bodies.AddBody(7, 50, 9, 300, 400);
  body->Select(0, 0, 0);
  EXPECT_EQ(body->Dragged, 1);
  EXPECT_EQ(cursor->DraggedObject, body);
  // A drop on another character or on nothing ends the drag without a request, so each pass must
  // begin the drag again before the next drop.
  for (TObject* target : {static_cast<TObject*>(&other), static_cast<TObject*>(nullptr)}) {
    menus.Hover = target;
    body->Drop(0, 0, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(body->State, 0);
    body->BeginDrag();
  }
  menus.Hover = own;
  body->Drop(0, 0, 0);
  EXPECT_EQ(body->Dragged, 0);
  EXPECT_EQ(cursor->Dragging, 0);
  ASSERT_EQ(sent.size(), 1u);
  // After 0F come 300 as 2C 01, 400 as 90 01, a zero byte, 50 as 32 00 and 9 as 09 00, low byte
  // first. The length 10 is spelled out because the string would otherwise end at its first zero
  // byte.
  EXPECT_EQ(sent.back(), std::string("\x0F\x2C\x01\x90\x01\x00\x32\x00\x09\x00", 10));
  EXPECT_EQ(body->State, 1);
  view.ClearDrawList();
  bodies.AddToDrawList(0, 0);
  EXPECT_EQ(view.GetDrawCount(), 0);
  // A pending body cannot be dragged again.
  body->BeginDrag();
  EXPECT_EQ(body->Dragged, 0);
}

TEST_F(MapItems, RefusalsNameTheReasonByWhoseBodyItIs) {
  Tqm_Body* others = bodies.AddBody(7, 50, 9, 300, 400);
  Tqm_Body* mine = bodies.AddBody(static_cast<int32_t>(kOwnId), 51, 9, 310, 400);
  others->State = mine->State = 1;
  bodies.RefusePickUp(50, 9);
  EXPECT_EQ(others->State, 0);
  EXPECT_EQ(notes.back(), "你无权捡取此遗物");
  bodies.RefusePickUpAt(310, 400);
  EXPECT_EQ(mine->State, 0);
  EXPECT_EQ(notes.back(), "负重不足无法捡取");
  notes.clear();
  bodies.RefusePickUp(99, 9);
  EXPECT_TRUE(notes.empty());
}

TEST_F(MapItems, RemovalsTakeTheLyingBodyFirstAndEndADrag) {
  // Both bodies share id, number and spot, so only State tells them apart: slot 0 is pending, slot
  // 1 is not. Emptying slot 1 first also lowers HighWater from 2 to 1.
  bodies.AddBody(7, 50, 9, 300, 400)->State = 1;
  Tqm_Body* lying = bodies.AddBody(7, 50, 9, 300, 400);
  lying->BeginDrag();
  bodies.RemoveBody(50, 9, 300, 400);
  EXPECT_EQ(bodies.Count, 1);
  EXPECT_EQ(bodies.Items(1), nullptr);
  EXPECT_EQ(bodies.HighWater, 1);
  EXPECT_EQ(cursor->DraggedObject, nullptr);
  EXPECT_EQ(notes.back(), "物品已被别人捡走");
  bodies.RemoveBodyFromServer(0, 50, 9, 300, 400);
  EXPECT_EQ(bodies.Count, 0);
  EXPECT_EQ(bodies.HighWater, 0);
}

TEST_F(MapItems, AFullBodyTableIgnoresFurtherBodies) {
  for (int i = 0; i < Tqm_BodyManager::kCapacity; ++i) ASSERT_NE(bodies.AddBody(0, 1, 0, 1, 1), nullptr);
  EXPECT_EQ(bodies.AddBody(0, 2, 0, 1, 1), nullptr);
  EXPECT_EQ(bodies.Count, Tqm_BodyManager::kCapacity);
  // Slot 5 becomes the only gap in the full table, so the next body must land there.
  bodies.Delete(5);
  EXPECT_NE(bodies.AddBody(0, 2, 0, 1, 1), nullptr);
  EXPECT_EQ(bodies.Items(5)->ItemId, 2);
}

TEST_F(MapItems, BodiesInViewEnterTheDrawList) {
  struct Case {
    uint8_t kind;
    uint16_t x, y;
    bool entered;
  };
  // With the view at 1000, 500, kind 0 takes x 961 but not 960, and 1838 but not 1839. Kind 1
  // reaches further, to 947 and 1852; kind 2 draws nothing, even well inside.
  const Case cases[] = {{0, 1000 - 39, 500 - 15, true}, {0, 1000 - 40, 600, false}, {0, 1838, 1054, true},
                        {0, 1839, 600, false},          {1, 1000 - 53, 480, true},  {1, 1852, 1059, true},
                        {1, 1853, 600, false},          {2, 1200, 600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.x << "," << c.y);
    sceneKind = c.kind;
    bodies.AddBody(0, 1, 0, c.x, c.y);
    view.ClearDrawList();
    bodies.AddToDrawList(1000, 500);
    EXPECT_EQ(view.GetDrawCount(), c.entered ? 1 : 0);
    bodies.Clear();
  }
}

}  // namespace bodies_test

// The ground items: slots and high-water mark, the own drop and the server's
// answers, the pick-up by dragging onto the own character, refusals and
// removals, and which items enter the draw list.
#include <string>

#include "map_items_fixture.h"

namespace gditems {

using mapitems::kOwnId;
using mapitems::MapItems;

// Takes ints so that a packet can hold zero bytes, which a string built from a plain literal would
// end at. Each value is narrowed to one char.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// Slots count from 0. Deleting slot 1 of three leaves a hole and the mark stays 3, because slot 2
// is still taken. The next Add fills the hole, and only a freed top slot lowers the mark, here
// from 3 to 2.
TEST_F(MapItems, FreedSlotsAreReusedAndTheMarkFallsPastEmptyTopSlots) {
  for (uint16_t i = 1; i <= 3; ++i) ground.Add(i, 0, 10, 10, 0);
  ground.Delete(1);
  EXPECT_EQ(ground.GetCount(), 2);
  EXPECT_EQ(ground.GetHighWater(), 3);
  ground.Add(4, 0, 10, 10, 0);
  EXPECT_EQ(ground.Items(1)->ItemId, 4);
  ground.Delete(2);
  EXPECT_EQ(ground.GetHighWater(), 2);
  ground.Add(5, 0, 10, 10, 0);
  EXPECT_EQ(ground.Items(2)->ItemId, 5);
  EXPECT_EQ(ground.GetHighWater(), 3);
  // Indexes just outside the table, on either side, are ignored: the count stays 3.
  ground.Delete(-1);
  ground.Delete(Tqm_GdItemManager::kCapacity);
  EXPECT_EQ(ground.GetCount(), 3);
}

TEST_F(MapItems, AFullTableRefusesFurtherItems) {
  // The table does not merge equal items, so one item added again and again fills it.
  for (int i = 0; i < Tqm_GdItemManager::kCapacity; ++i) ASSERT_NE(ground.Add(1, 0, 1, 1, 0), nullptr);
  EXPECT_EQ(ground.Add(2, 0, 1, 1, 0), nullptr);
  EXPECT_EQ(ground.AddOwned(2, 0, 1, 1, 0, -1, 0), nullptr);
  // This call gives no result, so the unchanged count and the failed Find below show that the item
  // was turned away.
  ground.AddFromServer(9, 2, 0, 1, 1, 0);
  EXPECT_EQ(ground.GetCount(), Tqm_GdItemManager::kCapacity);
  EXPECT_EQ(ground.GetHighWater(), Tqm_GdItemManager::kCapacity);
  EXPECT_EQ(ground.Find(2, 0, 1, 1, 0, 0), -1);
}

// Equal items keep separate slots, and both the search and the removal take the lowest one. After
// slot 0 is emptied Find goes on past the hole and gives slot 1.
TEST_F(MapItems, LookupsFindTheLowerOfTwoEqualItems) {
  ground.Add(7, 1, 5, 5, 2);
  ground.Add(7, 1, 5, 5, 2);
  EXPECT_EQ(ground.Find(7, 1, 5, 5, 2, 0), 0);
  ground.RemoveItem(7, 1, 5, 5, 2);
  EXPECT_EQ(ground.Items(0), nullptr);
  EXPECT_EQ(ground.Find(7, 1, 5, 5, 2, 0), 1);
}

TEST_F(MapItems, TheServerConfirmsTheOwnDropInsteadOfAddingASecondItem) {
  // Owner -1 with a last argument of 0 makes an own drop. The -1 is not kept: OwnerKey reads 0.
  Tqm_GroundItem* drop = ground.AddOwned(30, 2, 100, 120, 1, -1, 0);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->State, Tqm_GroundItem::kOwnDrop);
  EXPECT_EQ(drop->OwnerKey, 0);
  // The sender's id and the item's fields must both match the waiting drop. The confirmation
  // changes the state of that same object, so the pointer got from AddOwned still serves.
  ground.AddFromServer(kOwnId, 30, 2, 100, 120, 1);
  EXPECT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(drop->State, Tqm_GroundItem::kLying);
  // The same item from somebody else is a new one.
  ground.AddFromServer(kOwnId + 1, 30, 2, 100, 120, 1);
  EXPECT_EQ(ground.GetCount(), 2);
}

TEST_F(MapItems, TakingBackADraggedOwnDropClearsItsSlotAndEndsTheDrag) {
  ground.Add(1, 0, 1, 1, 0);
  Tqm_GroundItem* drop = ground.AddOwned(30, 2, 100, 120, 1, -1, 0);
  // The drag is set by hand because StartDrag refuses an own drop.
  cursor->Dragging = 1;
  cursor->DraggedObject = drop;
  // The take-back names no position, only the item's other values. The cursor has to let go as
  // well, or it would go on pointing at an item that has left the table.
  ground.RemoveOwnDrop(30, 2, 1);
  EXPECT_EQ(ground.Items(1), nullptr);
  EXPECT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(ground.GetHighWater(), 1);
  EXPECT_EQ(cursor->Dragging, 0);
  EXPECT_EQ(cursor->DraggedObject, nullptr);
  // A second take-back finds nothing.
  ground.RemoveOwnDrop(30, 2, 1);
  EXPECT_EQ(ground.GetCount(), 1);
}

TEST_F(MapItems, DraggingAnItemOntoTheOwnCharacterAsksForIt) {
  Tqm_GroundItem* item = ground.Add(40, 6, 1100, 800, 3);
  item->Select(0, 0, 0);
  EXPECT_EQ(item->Dragging, 1);
  EXPECT_EQ(cursor->DraggedObject, item);
  // Drop decides by what the mouse hovers over, so setting Hover to the own character stands for
  // moving the mouse there.
  menus.Hover = own;
  item->Drop(0, 0, 0);
  EXPECT_EQ(item->Dragging, 0);
  EXPECT_EQ(cursor->Dragging, 0);
  // The numbers go out low byte first: x 1100 is 0x044C, sent as 4C 04, and y 800 is 0x0320, sent
  // as 20 03. Then come the 3, item 40 as 40 0, and 6 0.
  EXPECT_EQ(LastSent(), Bytes({0x0F, 0x4C, 0x04, 0x20, 0x03, 3, 40, 0, 6, 0}));
  EXPECT_EQ(item->State, Tqm_GroundItem::kPickUpAsked);
  // The item is in the bag as soon as it is asked for, before the server has answered.
  EXPECT_EQ(role->CountItem(40), 1);
}

// A drag that ends anywhere but on the own character, or with too heavy an item, must leave the
// item lying, so that it can be dragged again.
TEST_F(MapItems, DroppingAnItemElsewhereOrCarryingTooMuchSendsNothing) {
  Tqm_GroundItem* item = ground.Add(40, 6, 1100, 800, 3);
  item->StartDrag();
  menus.Hover = &other;
  item->EndDrag();
  item->StartDrag();
  menus.Hover = nullptr;
  item->EndDrag();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(item->State, Tqm_GroundItem::kLying);
  // Weight 200 against the 150 that can be carried: the request is refused with a note before
  // anything is sent.
  gamedata::ItemRecords[0].SetWeight(200);
  role->FArmStrength = 30;  // carries 150
  item->StartDrag();
  menus.Hover = own;
  item->EndDrag();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notes.back(), "负重不足");
  EXPECT_EQ(item->State, Tqm_GroundItem::kLying);
}

TEST_F(MapItems, OnlyLyingItemsCanBeDraggedAndOtherPlayersStallsAreAskedFor) {
  Tqm_GroundItem* drop = ground.AddOwned(30, 2, 100, 120, 1, -1, 0);
  drop->StartDrag();
  EXPECT_EQ(drop->Dragging, 0);
  EXPECT_EQ(cursor->Dragging, 0);
  // The owner is the player himself, so the attempt to drag asks the server nothing.
  Tqm_GroundItem* ownStall = ground.AddOwned(31, 0, 10, 10, 0, static_cast<int32_t>(kOwnId), 23);
  ownStall->StartDrag();
  EXPECT_TRUE(sent.empty());
  Tqm_GroundItem* stall = ground.AddOwned(31, 0, 10, 10, 0, 0x01020304, 23);
  stall->StartDrag();
  EXPECT_EQ(stall->Dragging, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The message ends with the owner key, low byte first, and the stall number: state 23 less 20
  // gives 3.
  EXPECT_EQ(sent.back().substr(sent.back().size() - 5), Bytes({4, 3, 2, 1, 3}));
  EXPECT_EQ(role->StallQueryOwner, 0x01020304);
  EXPECT_EQ(role->StallQueryNo, 3);
}

// A window under the resting mouse whose hint counts its draws.
class HintedWindow : public Tqm_Form {
 public:
  void Paint() override {}
  // Claims the hover without looking at the mouse position, so the window is the hovered one
  // whenever it is drawn.
  void Draw(Tqm_MenuHandler& handler) override { handler.Hover = this; }
  void DrawHint() override { ++hints; }
  int hints = 0;
};

// While the player drags an item of the map no hint is drawn; once it is
// let go the resting mouse shows the hint again.
TEST_F(MapItems, NoHintShowsWhileAnItemIsDragged) {
  auto* window = new HintedWindow;
  window->ShowHint = true;
  menus.AddForm(window);
  menus.SetMousePos(10, 10);
  // Lets the mouse rest long enough for a hint, so that only the drag can hold it back in the
  // first draw.
  qm_NowTime += 500;
  Tqm_GroundItem* item = ground.Add(41, 0, 1100, 800, 0);
  item->StartDrag();
  menus.DrawAll();
  EXPECT_EQ(window->hints, 0);
  item->EndDrag();
  menus.DrawAll();
  EXPECT_EQ(window->hints, 1);
  // The window must leave the menus before it is deleted, or they would keep a pointer to freed
  // memory.
  menus.RemoveForm(window);
  delete window;
}

// The server's answers to the own pick-up, scripted from the request on.
TEST_F(MapItems, PickUpRefusedThenGrantedThenTakenByAnother) {
  Tqm_GroundItem* item = ground.Add(40, 6, 1100, 800, 3);
  ground.RequestPickUp(item);
  // A refusal puts the item back to lying, which is what lets the second request go through.
  ground.CancelPickUp(40, 6, 1100, 800, 3);
  EXPECT_EQ(item->State, Tqm_GroundItem::kLying);
  ground.RequestPickUp(item);
  ground.RemovePickedUp(40, 6, 1100, 800, 3);
  EXPECT_EQ(ground.GetCount(), 0);
  // An item somebody else takes while the player drags it.
  Tqm_GroundItem* next = ground.Add(41, 0, 1100, 800, 0);
  next->StartDrag();
  // Removing an item under drag also clears the cursor's pointer to it and tells the player.
  ground.RemoveItem(41, 0, 1100, 800, 0);
  EXPECT_EQ(ground.GetCount(), 0);
  EXPECT_EQ(cursor->DraggedObject, nullptr);
  EXPECT_EQ(notes.back(), "物品已被别人捡走");
}

TEST_F(MapItems, ATakenItemThatWasAskedForLeavesTheBag) {
  Tqm_GroundItem* item = ground.Add(40, 6, 1100, 800, 3);
  ground.RequestPickUp(item);
  ASSERT_EQ(role->CountItem(40), 1);
  // The request had already put one piece in the bag. When the item is taken from the ground by
  // this message, that piece has to go again.
  ground.RemoveItemFromServer(9, 40, 6, 1100, 800, 3);
  EXPECT_EQ(ground.GetCount(), 0);
  EXPECT_EQ(role->CountItem(40), 0);
  // A second request for an item not held changes nothing.
  Tqm_GroundItem stray(40, 6, 1, 1, 3);
  ground.RequestPickUp(&stray);
  EXPECT_EQ(stray.State, Tqm_GroundItem::kLying);
}

TEST_F(MapItems, RemovingByOwnerAndClearingKeepWhatTheyShould) {
  ground.AddOwned(1, 0, 1, 1, 0, 77, 21);
  ground.AddOwned(2, 0, 1, 1, 0, 77, 22);
  ground.Add(3, 0, 1, 1, 0);
  ground.AddOwned(4, 0, 1, 1, 0, 77, 21);
  // The number 1 stands for state 21. Slots 0 and 3 both match, yet one call removes only the
  // first.
  ground.Remove(77, 1);
  EXPECT_EQ(ground.Items(0), nullptr);
  EXPECT_NE(ground.Items(3), nullptr);
  // With -1 the state does not matter, and the rest of owner 77's items go. Only the plain item in
  // slot 2 is left, so the mark is 3.
  ground.Remove(77, -1);
  EXPECT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(ground.GetHighWater(), 3);
  ground.AddOwned(5, 0, 1, 1, 0, 78, 22);
  ground.Clear();
  EXPECT_EQ(ground.GetCount(), 0);
  EXPECT_EQ(ground.GetHighWater(), 0);
}

// While the resource spots keep what they placed, a clear of the list
// leaves their items of states above 20 where they lie (in their slots);
// a spot's item of state 20 and every other item go.
TEST_F(MapItems, AClearKeepsTheSpotsItemsWhileTheSpotsKeepThem) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    GdItemHooks.KeepPlacedItems = [keep] { return keep; };
    ground.Add(1, 0, 1, 1, 0);
    ground.AddOwned(2, 0, 1, 1, 0, 77, 21);
    ground.AddOwned(3, 0, 1, 1, 0, 77, 20);
    ground.AddOwned(4, 0, 1, 1, 0, 78, 23);
    ground.Clear();
    EXPECT_EQ(ground.GetCount(), keep ? 2 : 0);
    // Kept items are not moved up: slots 1 and 3 stay taken, so the mark is 4 although the count
    // is 2.
    EXPECT_EQ(ground.GetHighWater(), keep ? 4 : 0);
    EXPECT_EQ(ground.Items(0), nullptr);
    EXPECT_EQ(ground.Items(2), nullptr);
    if (keep) {
      ASSERT_NE(ground.Items(3), nullptr);
      EXPECT_EQ(ground.Items(1)->ItemId, 2);
      EXPECT_EQ(ground.Items(3)->ItemId, 4);
    }
    // Without this second clear the items kept in the first round would still hold slots 1 and 3
    // in the next one.
    GdItemHooks.KeepPlacedItems = nullptr;
    ground.Clear();
  }
}

TEST_F(MapItems, OnlyItemsInViewAndNotAskedForEnterTheDrawList) {
  struct Case {
    uint8_t kind;
    uint16_t x, y;
    bool entered;
  };
  // The view starts at (1000, 500). Kind 0 has a margin of 14, so x runs from 986 to 1813 and y
  // ends at 1053. Kind 1 has a margin of 18, which lets in x 982 and 1817. Kind 3 enters nothing.
  const Case cases[] = {
      {0, 1000 - 14, 500 - 14, true}, {0, 1000 - 15, 600, false}, {0, 1814 - 1, 1053, true},
      {0, 1814, 800, false},          {0, 1200, 1054, false},     {1, 1000 - 18, 600, true},
      {1, 1817, 1057, true},          {1, 1818, 600, false},      {3, 1200, 600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.x << "," << c.y);
    sceneKind = c.kind;
    ground.Add(1, 0, c.x, c.y, 0);
    view.ClearDrawList();
    ground.AddToDrawList(1000, 500);
    EXPECT_EQ(view.GetDrawCount(), c.entered ? 1 : 0);
    ground.Clear();
  }
  sceneKind = 0;
  // The place (1200, 600) lies well inside the view for kind 0, so only the pending request keeps
  // the item out.
  ground.RequestPickUp(ground.Add(1, 0, 1200, 600, 0));
  view.ClearDrawList();
  ground.AddToDrawList(1000, 500);
  EXPECT_EQ(view.GetDrawCount(), 0);
}

}  // namespace gditems

// The command panel's picks on the map: catching an enemy of the own sect
// and the fight once the server says it is one, putting out to sea, the
// camp fire and the four placed objects; the wedding card the invitation
// command looks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "commandform_fixture.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "scene/mib_draw.h"
#include "support/hex.h"
#include "support/views/skills_view.h"
#include "world/qm_horse.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_walkground.h"

namespace commandform_places_test {

// A place pick turns the mouse into a map point, checks reach and ground, then sends the point or
// gives a reason. ResetPlace and MouseAtPoint set up that path: the first fixes view origin and
// own position, the second works back from a map point to the mouse. Map control, ground and walk
// are members that the panel reaches through globals; the placed objects belong to their module.
class PlacesTest : public commandform_test::CommandTableTest {
 protected:
  void SetUp() override {
    CommandTableTest::SetUp();
    globals.Set(qm_MapCtrl, &map);
    globals.Set(MibDraw, &ground);
    globals.Set(ManWalk, &walk);
    // WalkGround is registered before its SceneKind is replaced on the next line, because the
    // replacement is meant for these tests only.
    globals.Keep(WalkGround);
    WalkGround.SceneKind = [] { return 0; };
    ground.MapWidth = 100;
    ground.MapHeight = 100;
  }
  // The own character stands at (1100, 2100), which is the mouse position (100, 100) in a view
  // starting at (1000, 2000). The ground's block and sea bits are not reset here; the tests that
  // change them put them back themselves.
  void ResetPlace() {
    ResetTable();
    objects.Clear();
    map.OriginX = 1000;
    map.OriginY = 2000;
    men.OwnMan->X = 1100;
    men.OwnMan->Y = 2100;
    // -1 means that the object does not come from the quick-use bar. Entry 2 is filled all the
    // same, so that a wrongly emptied entry would show.
    cursor.ShortcutSlot = -1;
    role.Shortcuts[2].ItemId = 44232;
    // Catching needs a sect; a case sets it to 0, and this brings it back.
    if (Tqm_Player* own = players.Find(7)) own->Sect = 12;
  }
  // The mouse at the map point (x, y).
  void MouseAtPoint(int32_t x, int32_t y) {
    // The inverse of origin plus mouse, so the origin must already be set: the point (1120, 2100)
    // becomes the mouse position (120, 100).
    handler.MouseX = x - map.OriginX;
    handler.MouseY = y - map.OriginY;
  }
  std::string LastNote() const {
    const std::vector<std::string> notes = Notes();
    return notes.empty() ? std::string() : notes.back();
  }

  Tqm_MapCtrl map;
  TMib_Draw ground;
  // Held by the test's module, which frees it.
  TDrel_ItemNpcManager& objects = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  Tqm_ManWalk walk;
};

// The cases with two faults fix the order of the checks. Empty ground ends silently; then the
// target must be another player, even in an inn; then comes the inn, and the own sect last.
// Someone without a sect in an inn is told about the inn.
TEST_F(PlacesTest, CatchingAnEnemyOfTheSect) {
  // A plain form under the mouse stands for a window, which is no character.
  Tqm_Form notAMan;
  struct Case {
    const char* name;
    std::function<void()> state;
    std::string note;
    std::vector<std::string> bytes;
  };
  const Case cases[] = {
      {"empty ground", [this] { handler.Hover = nullptr; }, "", {}},
      {"a window", [&] { handler.Hover = &notAMan; }, "欲抓拿门派公敌请点选玩家", {}},
      {"in an inn", [this] { scene.MapId = 3320; }, "客栈内无法攻击", {}},
      {"in an inn, on a window", [&] { scene.MapId = 1309; handler.Hover = &notAMan; }, "欲抓拿门派公敌请点选玩家", {}},
      {"the own character", [this] { handler.Hover = men.OwnMan; }, "欲抓拿门派公敌请点选玩家", {}},
      {"without a sect", [this] { players.Find(7)->Sect = 0; }, "你目前未加入任何门派，不可使用抓拿公敌指令", {}},
      {"without a sect, in an inn", [this] { players.Find(7)->Sect = 0; scene.MapId = 2822; }, "客栈内无法攻击", {}},
      {"another player", [] {}, "", {"8B 03 1F 00 00 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlace();
    handler.Hover = other;
    // The id asked about is remembered only when the question goes out. Starting from -1 shows
    // that a refusal leaves it alone.
    form->SectEnemyId = -1;
    c.state();
    form->PickSectEnemy();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(form->SectEnemyId, c.bytes.empty() ? -1 : 31);
  }
}

// The command installs the pick as the cursor's handler, so the click is made through that handler
// and not by calling the pick.
TEST_F(PlacesTest, TheCatchCommandArmsItsPick) {
  ResetPlace();
  Run(2014);
  EXPECT_EQ(cursor.CurrentCursor, 10);
  ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
  handler.Hover = other;
  cursor.PickHandler(1, 0, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"8B 03 1F 00 00 00"});
}

// The server's yes comes later: the character is found again by its id;
// when it has left the view meanwhile (and another took its place in the
// list) nobody is fought.
TEST_F(PlacesTest, TheFightGoesToTheCharacterAskedAboutOrNowhere) {
  struct Case {
    const char* name;
    std::function<void()> between;  // what happens before the answer
    bool fought;
  };
  const Case cases[] = {
      {"still there", [] {}, true},
      {"it left the view and another came", [this] {
         // The newcomer stands right beside the own character, where it could be fought. A panel
         // that had kept the place in the list, or the nearest character, would attack it.
         men.RemoveMan(31);
         Tqm_Man* newcomer = men.Items(men.AddMan(40));
         newcomer->MapNo = 8000;
         newcomer->X = men.OwnMan->X;
         newcomer->Y = men.OwnMan->Y;
       }, false},
      {"out of reach on another map", [this] { other->MapNo = 8001; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have removed 31, and other would then point at a character that is gone.
    // It is looked up or added anew before anything writes through it.
    if (men.FindMan(40)) men.RemoveMan(40);
    if (!men.FindMan(31)) other = men.Items(men.AddMan(31));
    ResetPlace();
    other->MapNo = 8000;
    // On the same spot the enemy is within reach, so the fight request can go out without walking
    // first.
    other->X = men.OwnMan->X;
    other->Y = men.OwnMan->Y;
    handler.Hover = other;
    form->PickSectEnemy();
    // Drops the question to the server, leaving only what the answer causes.
    sent.clear();
    c.between();
    form->AttackSectEnemy();
    // Besides the own character's stop report (07 01) before the fight.
    std::vector<std::string> requests;
    for (const std::string& h : SentHex())
      if (h.rfind("07 01", 0) != 0) requests.push_back(h);
    // Fatal, because the first request is read below.
    ASSERT_EQ(requests.size(), c.fought ? 1u : 0u);
    if (!c.fought) continue;
    // The fight request: code 0x30, the enemy's id, request kind 1, the
    // flags 1 and 1, the field kind of the map view (4), then 0 and 7.
    EXPECT_EQ(requests[0].substr(0, 32), "30 1F 00 00 00 01 01 01 04 00 07");
  }
  // The last cases may leave the list changed; the usual two characters are put back, and other
  // points at a living one again.
  if (men.FindMan(40)) men.RemoveMan(40);
  if (!men.FindMan(31)) other = men.Items(men.AddMan(31));
}

// Reach is measured per axis: (300, -300) is accepted though it is about 424 pixels away, and 301
// on one axis is too far. Only the distance gives a note; land and a blocked sea cell end in
// silence. The sea cursor is given up in each of these cases.
TEST_F(PlacesTest, PuttingOutToSea) {
  struct Case {
    const char* name;
    int32_t dx, dy;  // the point's offset from the own character
    bool water, seaOpen;
    std::string note;
    bool sent;
  };
  const Case cases[] = {
      {"300 pixels on both axes", 300, -300, true, true, "", true},
      {"301 on one axis", 301, 0, true, true, "距离太远，无法出海", false},
      {"301 on the other", 0, -301, true, true, "距离太远，无法出海", false},
      {"walkable ground", 20, 20, false, true, "", false},
      {"a blocked sea cell", 20, 20, true, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlace();
    cursor.CurrentCursor = 49;
    const int32_t x = men.OwnMan->X + c.dx, y = men.OwnMan->Y + c.dy;
    // Water is ground that cannot be walked on, so the cell is blocked to make it sea. Whether a
    // ship may go there is a second map, SeaBits: 0 is open, and 0xFF closes it everywhere.
    ground.SetBlocked(x, y, c.water);
    ground.SeaBits.assign(ground.SeaBits.size(), c.seaOpen ? 0 : 0xFF);
    MouseAtPoint(x, y);
    form->PickSeaPoint();
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(LastNote(), c.note);
    if (c.sent) {
      EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 36 " + test_support::Hex(PackWord(static_cast<uint16_t>(x)) +
                                                                                   PackWord(static_cast<uint16_t>(y)))});
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // Two cases use the same offset, (20, 20), so the cell is opened again and each starts from
    // walkable ground.
    ground.SetBlocked(x, y, false);
  }
}

// The put-out command of the second page: escort goods and a horse stay
// ashore; otherwise the sea cursor's click sends the point.
TEST_F(PlacesTest, ThePutOutCommandArmsTheSeaPickUnlessEscortingOrRiding) {
  // The horse lives in this function while the character points at it, hence the null at the end.
  Tqm_Horse horse;
  struct Case {
    const char* name;
    bool escort, horse;
    std::string note;
  };
  const Case cases[] = {
      {"free to sail", false, false, ""},
      {"escort goods", true, false, "运镖不能上船"},
      {"a horse", false, true, "带马不能上船"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlace();
    // Item 47037 stands for the escort goods. The used-slot count goes with it, so that the entry
    // counts as filled; both are written on each pass and so undo the one before.
    role.Bags[2][0] = RoleItemRec{static_cast<uint16_t>(c.escort ? 47037 : 0), 0, 0, 1, 0, 0};
    role.UsedSlots[2] = c.escort ? 1 : 0;
    men.OwnMan->Horse = c.horse ? &horse : nullptr;
    Run(2031);
    EXPECT_EQ(LastNote(), c.note);
    // After a refusal no pick may be armed, and there is no click to try.
    if (!c.note.empty()) {
      EXPECT_EQ(cursor.PickMode, 0);
      continue;
    }
    EXPECT_EQ(cursor.CurrentCursor, 49);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    const int32_t x = men.OwnMan->X + 40, y = men.OwnMan->Y + 40;
    ground.SetBlocked(x, y, true);
    ground.SeaBits.assign(ground.SeaBits.size(), 0);
    MouseAtPoint(x, y);
    // The click goes through the installed handler and sends the point 40 pixels right and down of
    // the character, which was just made open sea.
    cursor.PickHandler(1, 0, 0, 0);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 36 " + test_support::Hex(PackWord(static_cast<uint16_t>(x)) +
                                                                                 PackWord(static_cast<uint16_t>(y)))});
    ground.SetBlocked(x, y, false);
  }
  men.OwnMan->Horse = nullptr;
  role.Bags[2][0] = RoleItemRec{};
  role.UsedSlots[2] = 0;
}

// Fire and objects measure reach differently. A fire is too far only when both axes exceed 100, so
// (150, 0) is accepted and (101, -101) is not; a pumpkin at (150, 0) is refused, as one axis is
// enough. Blocked ground counts from two rows above the point to three rows below it. Fires send
// sub-code 10, the placed objects 5A.
TEST_F(PlacesTest, CampFireAndPlacedObjects) {
  using Pick = void (Tqm_CommandForm::*)();
  struct Case {
    const char* name;
    Pick pick;
    int32_t dx, dy;
    std::function<void(int32_t x, int32_t y)> state;
    std::string note;
    std::string code;  // the game action's sub-code sent ("" none)
  };
  // Answers a state that blocks the cell the given number of rows below the point, a row being 16
  // pixels; -2 is 32 pixels above. The number is captured by value, as the inner function is
  // called after this one has returned.
  const auto blockRow = [this](int32_t rows) {
    return [this, rows](int32_t x, int32_t y) { ground.SetBlocked(x, y + 16 * rows, true); };
  };
  const auto none = [](int32_t, int32_t) {};
  // The castle belongs to character 9 and lies on the point itself, so the refusals come from
  // nearness and not from the own character having an object already.
  const auto castleThere = [this](int32_t x, int32_t y) { objects.AddItemNpc(9, TDrel_ItemNpc::kSandCastle, x, y, 0, 15); };
  const Case cases[] = {
      {"fire beside the character", &Tqm_CommandForm::PickFirePlace, 150, 0, none, "", "10"},
      {"fire far on both axes", &Tqm_CommandForm::PickFirePlace, 101, -101, none, "距离太远", ""},
      {"fire two rows above blocked", &Tqm_CommandForm::PickFirePlace, 10, 10, blockRow(-2), "此地不能生火", ""},
      {"fire three rows below blocked", &Tqm_CommandForm::PickFirePlace, 10, 10, blockRow(3), "此地不能生火", ""},
      {"fire: three above and four below do not count", &Tqm_CommandForm::PickFirePlace, 10, 10,
       [&](int32_t x, int32_t y) { blockRow(-3)(x, y), blockRow(4)(x, y); }, "", "10"},
      {"fire on a placed object", &Tqm_CommandForm::PickFirePlace, 10, 10, castleThere, "此地不能生火", ""},
      {"pumpkin beside the character", &Tqm_CommandForm::PlacePumpkin, 150, 0, none, "距离太远", ""},
      {"pumpkin within reach", &Tqm_CommandForm::PlacePumpkin, 100, -100, none, "", "5A"},
      {"pumpkin on blocked ground", &Tqm_CommandForm::PlacePumpkin, 10, 10, blockRow(0), "此地不能种南瓜", ""},
      {"pumpkin next to a placed object", &Tqm_CommandForm::PlacePumpkin, 10, 10, castleThere, "南瓜之间不能太靠近", ""},
      {"tree on blocked ground", &Tqm_CommandForm::PlaceTree, 10, 10, blockRow(1), "此地不能种", ""},
      {"tree next to a placed object", &Tqm_CommandForm::PlaceTree, 10, 10, castleThere, "树之间不能太靠近", ""},
      {"snowman on blocked ground", &Tqm_CommandForm::PlaceSnowman, 10, 10, blockRow(2), "此地不能堆雪人", ""},
      {"snowman next to a placed object", &Tqm_CommandForm::PlaceSnowman, 10, 10, castleThere, "雪人之间不能太靠近", ""},
      {"snowman far below", &Tqm_CommandForm::PlaceSnowman, 0, 101, none, "距离太远", ""},
      {"sand castle on blocked ground", &Tqm_CommandForm::PlaceSandCastle, 10, 10, blockRow(-1), "此地不能堆沙堡", ""},
      {"sand castle next to a placed object", &Tqm_CommandForm::PlaceSandCastle, 10, 10, castleThere,
       "沙堡之间不能太靠近", ""},
      {"sand castle", &Tqm_CommandForm::PlaceSandCastle, -40, 30, none, "", "5A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlace();
    // The states block cells and do not free them, so the whole map is opened before each case.
    ground.BlockBits.assign(ground.BlockBits.size(), 0);
    cursor.CurrentCursor = 54;
    const int32_t x = men.OwnMan->X + c.dx, y = men.OwnMan->Y + c.dy;
    // The state is given the chosen point because the blocked row and the castle are placed
    // relative to it.
    c.state(x, y);
    MouseAtPoint(x, y);
    (form.get()->*c.pick)();
    EXPECT_EQ(LastNote(), c.note);
    if (c.code.empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(cursor.CurrentCursor, 0);  // reset after a refusal
    } else {
      EXPECT_EQ(SentHex(), std::vector<std::string>{"98 " + c.code + " " +
                                                    test_support::Hex(PackWord(static_cast<uint16_t>(x)) +
                                                                      PackWord(static_cast<uint16_t>(y)))});
    }
  }
}

// Sent from the quick-use bar, the bar entry empties and the cursor resets;
// from the bag the pick ends there and the cursor is left as it is.
TEST_F(PlacesTest, APlacedObjectFromTheBarEmptiesItsEntry) {
  for (const int8_t slot : {int8_t{2}, int8_t{-1}}) {
    SCOPED_TRACE(slot);
    ResetPlace();
    ground.BlockBits.assign(ground.BlockBits.size(), 0);
    cursor.CurrentCursor = 54;
    // Set after ResetPlace, which puts the slot to -1.
    cursor.ShortcutSlot = slot;
    MouseAtPoint(men.OwnMan->X + 20, men.OwnMan->Y);
    form->PlacePumpkin();
    ASSERT_EQ(sent.size(), 1u);
    // Emptying touches the entry the object came from. With -1 there is none, and the item in
    // entry 2 must survive.
    EXPECT_EQ(role.Shortcuts[2].ItemId, slot == 2 ? 0 : 44232);
    EXPECT_EQ(cursor.CurrentCursor, slot == 2 ? 0 : 54);
  }
}

// The snowman and sand-castle cursors place the object on a click beside
// the placed objects, unless the own character already has one.
TEST_F(PlacesTest, TheSnowmanCursorBuildsWhenTheOwnCharacterHasNone) {
  for (const bool hasOne : {false, true}) {
    SCOPED_TRACE(hasOne);
    ResetPlace();
    ground.BlockBits.assign(ground.BlockBits.size(), 0);
    // The own object lies at (0, 0), far from the click, so the refusal can only come from whose
    // it is. The first argument is the owner's id.
    if (hasOne) objects.AddItemNpc(static_cast<uint32_t>(men.OwnMan->Id), 4, 0, 0, 0, 0);
    cursor.CurrentCursor = 59;
    cursor.Hover = {};
    MouseAtPoint(men.OwnMan->X + 20, men.OwnMan->Y);
    // The click goes through the cursor, which chooses the object by its number 59 and asks about
    // an existing one before placing. The cursor returns to 0 either way.
    cursor.PickClick(1, 0, handler.MouseX, handler.MouseY);
    EXPECT_EQ(sent.size(), hasOne ? 0u : 1u);
    EXPECT_EQ(cursor.CurrentCursor, 0);
  }
}

// The search walks the container up to ItemCounts and stops there. The card sits at index 1 behind
// another item, so a count of 2 reaches it and a count of 1 does not.
TEST_F(PlacesTest, WeddingCardOnlyAmongTheCountedEntries) {
  ResetPlace();
  constexpr size_t kThird = 2;  // the container of the cards' kind
  EXPECT_FALSE(Tqm_CommandForm::HasWeddingCard());
  role.Bags[kThird][0].ItemId = 1001;
  role.Bags[kThird][1].ItemId = 40386;
  role.UsedSlots[kThird] = 2;
  role.ItemCounts[kThird] = 2;
  EXPECT_TRUE(Tqm_CommandForm::HasWeddingCard());
  // A card past the container's count is not found.
  role.ItemCounts[kThird] = 1;
  EXPECT_FALSE(Tqm_CommandForm::HasWeddingCard());
  Run(8009);
  EXPECT_EQ(LastNote(), "身上没有喜帖");
}

}  // namespace commandform_places_test

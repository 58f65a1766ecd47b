// The picks the command panel answers for other features: the marriage
// proposal, the wedding's target, the spouse's love message, the ring
// question and the sparring invitation, each with its refusals; the release
// of a pick; and the firework items going off at the click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "features/items/qm_itemform.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/table.h"
#include "support/seen_men.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_toolkit.h"
#include "world/drel_letcharfire.h"
#include "world/qm_mapctrl.h"

namespace commandform_picks_test {

// The picks read the character under the mouse from handler.Hover and judge it by id, figure,
// place and group. ResetPick sets up a partner whom the proposal, the love message and a single
// sparring accept, and a case then spoils one thing. The base class owns handler, cursor and the
// two characters; the dialog, the groups and the map control belong to this class and are reached
// by the panel through globals.
class PicksTest : public commandform_test::CommandTableTest {
 protected:
  void SetUp() override {
    CommandTableTest::SetUp();
    globals.Set(DrelOKCancelForm, &countdown);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_MapCtrl, &map);
    // The dialog is a member of this class, so it is destroyed before the base's handler. TearDown
    // has to take it out again, or the handler would keep a pointer to a dead form.
    handler.AddForm(&countdown);
  }
  void TearDown() override {
    handler.Forget(&countdown);
    // The running text shows are global state that is not registered with globals, so they are
    // cleared by hand before the base cleans up.
    FireTextRegistry.Clear();
    CommandTableTest::TearDown();
  }
  // ResetTable comes first, as the lines below write over what it sets up. The other character's
  // id is not set here although cases change it to 32 or 250; later cases count on ResetTable for
  // the 31.
  void ResetPick() {
    ResetTable();
    countdown.Prompt.clear();
    // No sparring dialog uses the key -1, so a key of 0, 1 or 2 found later was written by the
    // pick. SparringKey is put to 9 below for the same reason.
    countdown.IntKey = -1;
    countdown.CountdownShown = 0;
    role.FSpouse = 31;
    role.FShipId = 0;
    role.Equip[7].ItemId = 23045;
    // Bags, counts, used slots and total are emptied together because they describe the same
    // items. The ticket added for one duel ground case would otherwise still be there in the next,
    // which needs a bag without one.
    role.Bags = {};
    role.ItemCounts = {};
    role.UsedSlots = {};
    role.ItemTotal = 0;
    // Figures 1 and 130 count as different sexes. The refusals bring the two to the same side: 5
    // for the other, or 128 for the own character.
    men.OwnMan->Figure = 1;
    men.OwnMan->X = 100;
    men.OwnMan->Y = 200;
    // The pose is switched on so that a release has something to end.
    men.OwnMan->HeadEffectFlags = Tqm_Man::kCouplePoseBit;
    other->Figure = 130;
    other->Face = 0;
    // This puts the partner at an offset of (60, 10), inside the ring and within reach, so cases
    // about other rules need not set a place.
    other->X = 160;
    other->Y = 210;
    other->MapNo = 8000;
    other->Group = 0;
    cursor.UseItemId = 0;
    groups.Clear();
    groups.OwnGroupLeader = 0;
    handler.Hover = other;
    form->SparringKey = 9;
    form->SparringPending = 0;
  }
  // The other character stands at that offset from the own one.
  void At(int32_t dx, int32_t dy) {
    other->X = men.OwnMan->X + dx;
    other->Y = men.OwnMan->Y + dy;
  }
  std::string LastNote() const {
    const std::vector<std::string> notes = Notes();
    return notes.empty() ? std::string() : notes.back();
  }

  TDrel_OKCancelForm countdown;
  Tqm_GroupManager groups;
  Tqm_MapCtrl map;
};

// The ring is a box, not an ellipse: the corner (85, 40) is accepted, while 86 across or 41 down
// is not. Distance is judged before the ring, so (60, 100), about 117 pixels away, is called too
// far although it lies outside the ring too. Sex is judged before both: a partner one pixel away
// is still refused for it. At sea the offset is taken from the deck positions, here (30, 10), and
// 900 map pixels do not matter.
TEST_F(PicksTest, LoveMessageGoesOnlyToTheSpouseInsideTheRing) {
  struct Case {
    const char* name;
    std::function<void()> state;
    std::string note;
    std::vector<std::string> bytes;
    bool released;  // the pose ended and the pick left
  };
  const Case cases[] = {
      {"inside the ring", [this] { At(85, 40); }, "爱的讯息已送出，请耐心等候", {"A3 09 1F 00 00 00"}, false},
      {"behind, inside the ring", [this] { At(-85, -40); }, "爱的讯息已送出，请耐心等候", {"A3 09 1F 00 00 00"},
       false},
      {"nobody picked", [this] { handler.Hover = nullptr; }, "", {"A3 0B"}, true},
      {"oneself", [this] { handler.Hover = men.OwnMan; }, "", {"A3 0B"}, true},
      {"not the spouse", [this] { role.FSpouse = 32; }, "对方必须是自己的配偶", {"A3 0B"}, true},
      {"the same sex, however near", [this] { other->Figure = 5; At(1, 1); }, "请选择适当人选", {"A3 0B"}, true},
      {"both of the other sex", [this] { men.OwnMan->Figure = 128; }, "请选择适当人选", {"A3 0B"}, true},
      {"dx 86: near but outside the ring", [this] { At(86, 0); }, "对方要站在圈圈内", {"A3 0B"}, true},
      {"dy 41: outside the ring", [this] { At(0, 41); }, "对方要站在圈圈内", {"A3 0B"}, true},
      {"dx 60, dy 100: too far", [this] { At(60, 100); }, "距离太远", {"A3 0B"}, true},
      {"at sea the deck positions count",
       [this] {
         role.FShipId = 3;
         At(900, 900);
         men.OwnMan->DeckX = 10;
         men.OwnMan->DeckY = 10;
         other->DeckX = 40;
         other->DeckY = 20;
       },
       "爱的讯息已送出，请耐心等候", {"A3 09 1F 00 00 00"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPick();
    // The pick is armed first, as the release can only be seen if there is a pick mode to leave.
    // The handler is not clicked here; the pick is called directly.
    cursor.ChangeCursor(61);
    cursor.SetPickHandler([this](int, uint32_t, int, int) { form->PickSpouseForLoveMessage(); });
    c.state();
    form->PickSpouseForLoveMessage();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    // The message that was sent keeps the pose and the pick, since the spouse has yet to answer.
    // Each refusal ends both and tells the server with A3 0B.
    EXPECT_EQ(men.OwnMan->InCouplePose(), !c.released);
    EXPECT_EQ(cursor.PickMode == 0, c.released);
  }
}

// The ring question needs two things at once, a ring worn in slot 7 and one on the cursor, and is
// silent if either is missing. It sends the ring on the cursor: 23046 is 0x5A06, low byte first 06
// 5A, while the worn one is 23045. Its reach ends below 110 pixels: 109 is accepted, 110 refused.
// Merchant figures are refused for the proposal on map 8000 but not on 8001.
TEST_F(PicksTest, MarriageWeddingAndRingPicks) {
  struct Case {
    const char* name;
    std::function<void()> state;
    std::function<void()> pick;
    std::string note;
    std::vector<std::string> bytes;
  };
  // The three picks take no argument; they read the target from handler.Hover, which is why a
  // case's state must run before its pick.
  const auto marry = [this] { form->PickMarriagePartner(); };
  const auto wed = [this] { form->PickWeddingTarget(); };
  const auto ring = [this] { form->PickRingTarget(); };
  const Case cases[] = {
      {"proposal", [] {}, marry, "讯息已送出等待回应", {"8A 06 1F 00 00 00"}},
      {"proposal to a merchant figure", [this] { other->Figure = 140; }, marry, "选择的对象无法联姻", {}},
      {"proposal to a merchant figure of another map", [this] { other->Figure = 140; other->MapNo = 8001; }, marry,
       "讯息已送出等待回应", {"8A 06 1F 00 00 00"}},
      {"proposal to one not on line", [this] { other->Id = 32; }, marry, "", {}},
      {"proposal to oneself", [this] { handler.Hover = men.OwnMan; }, marry, "", {}},
      {"wedding target", [] {}, wed, "", {"8A 0E 1F 00 00 00"}},
      {"wedding target not on line", [this] { other->Id = 32; }, wed, "", {}},
      {"wedding target oneself", [this] { handler.Hover = men.OwnMan; }, wed, "", {}},
      {"ring question", [this] { cursor.UseItemId = 23046; }, ring, "询问讯息已送出，请耐心等候",
       {"33 1F 00 00 00 06 5A"}},
      {"ring question at 110 pixels", [this] { cursor.UseItemId = 23046; At(110, 0); }, ring, "距离太远", {}},
      {"ring question at 109 pixels", [this] { cursor.UseItemId = 23046; At(109, 0); }, ring,
       "询问讯息已送出，请耐心等候", {"33 1F 00 00 00 06 5A"}},
      {"ring on the cursor, none worn", [this] { cursor.UseItemId = 23045; role.Equip[7].ItemId = 0; }, ring, "", {}},
      {"ring worn, none on the cursor", [] {}, ring, "", {}},
      {"ring question to oneself", [this] { cursor.UseItemId = 23045; handler.Hover = men.OwnMan; }, ring, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPick();
    c.state();
    c.pick();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
  // The ring pick leaves pick mode whatever came of it.
  ResetPick();
  // ResetPick left no ring on the cursor, so this question is refused. Pick mode and cursor must
  // go back to 0 even so.
  cursor.ChangeCursor(101);
  cursor.SetPickHandler([this](int, uint32_t, int, int) { form->PickRingTarget(); });
  form->PickRingTarget();
  EXPECT_EQ(cursor.PickMode, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

// A left press on a summoning ring in the bag: one not given yet arms the
// ring pick (the next click asks the character), a given one asks for the
// summons; where items may not be used nothing happens but the reason.
TEST_F(PicksTest, TheSummoningRingPressArmsTheRingPickOrAsksForTheSummons) {
  struct Case {
    const char* name;
    // A word of 0 marks a ring not given yet. Otherwise the word and the byte go into the summons
    // behind the item id: 0x0203 and 9 become 03 02 09.
    uint16_t word;
    uint8_t itemByte;
    std::function<void()> state;
    std::string note;
    std::vector<std::string> bytes;
    int32_t cursorAfter;
  };
  // The guard has to take hold of RoleHooks before the next line overwrites it.
  test_support::ScopedGlobal hooksGuard(RoleHooks);
  InstallRoleHooks();  // the notes and the map number (a town's: 8000) as the game has them
  const Case cases[] = {
      {"not given yet", 0, 200, [] {}, "请选择要赠与的对象", {}, 101},
      {"given", 0x0203, 9, [] {}, "要求召唤询问讯息已送出", {"9B 35 06 5A 03 02 09"}, 0},
      {"in a carriage", 0, 200, [this] { role.FCarriageId = 3; }, "坐马车时无法使用此物品", {}, 0},
      {"outside the towns", 0x0203, 9, [this] { scene.MapId = 8107; }, "此场景无法使用此物品", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPick();
    // The handler of an earlier case is removed, so the cursor starts each press without a pick.
    cursor.PickHandler = nullptr;
    c.state();
    SummoningRingPress(23046, c.word, c.itemByte);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(cursor.CurrentCursor, c.cursorAfter);
  }
  // The armed pick asks the character clicked next about the ring.
  ResetPick();
  SummoningRingPress(23046, 0, 200);
  // ResetPick had set the cursor's item to 0. The 06 5A in the question below therefore shows that
  // the press put ring 23046 there, besides installing the handler.
  ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
  handler.Hover = other;
  cursor.PickHandler(1, 0, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"33 1F 00 00 00 06 5A"});
}

// The target and the own group choose the request. A captain sends the group form 9B 17, and this
// wins over the sparring card; alone, the card changes the request to C1 07 and the key to 2. For
// a target in a group the group's id takes the place of the character's: 55 is sent as 37. On the
// duel ground a missing ticket still opens the dialog, with the reason as its text, but sends
// nothing.
TEST_F(PicksTest, SparringInvitation) {
  struct Case {
    const char* name;
    std::function<void()> state;
    std::string note;
    std::vector<std::string> bytes;
    std::string wait;  // the waiting dialog's text ("" none)
    int32_t key;       // its key and the panel's SparringKey afterwards
    int32_t buttonLeft;
  };
  // Makes the own character, id 7, captain of group 7. AddGroup answers the index that Items
  // takes. The member count is a parameter because a captain whose group counts 0 members is
  // refused.
  const auto captain = [this](int32_t members) {
    men.OwnMan->Group = 7;
    men.OwnMan->GroupLeader = 1;
    Tqm_Group* g = groups.Items(groups.AddGroup(7, "t"));
    g->MemberCount = members;
    groups.OwnGroupLeader = 7;
  };
  // Some states capture by reference because they call the local captain; they run inside this
  // function only.
  const Case cases[] = {
      {"single", [] {}, "", {"9B 14 1F 00 00 00"}, "等待对方回应中", 0, 70},
      {"the duel ground with a ticket", [this] { scene.MapId = 2807; ASSERT_TRUE(role.AddItem(37840, 0, 1, 0)); }, "",
       {"9B 14 1F 00 00 00"}, "等待对方回应中，需扣除一张生死帖", 0, 70},
      {"the duel ground without a ticket", [this] { scene.MapId = 2807; }, "", {}, "没有生死帖，无法进行生死擂台赛", 0,
       70},
      {"the captain's group", [&] { captain(2); }, "", {"9B 17 1F 00 00 00"}, "等待对方回应中", 1, 100},
      {"a group without members", [&] { captain(0); }, "人数不对", {}, "", -1, 0},
      {"a member who is not the captain",
       [this] {
         men.OwnMan->Group = 7;
         Tqm_Group* g = groups.Items(groups.AddGroup(99, "t"));
         g->MemberCount = 2;
         groups.OwnGroupLeader = 99;
       },
       "你不是队长", {}, "", -1, 0},
      {"with the sparring card", [this] { cursor.ChangeCursor(105); }, "", {"C1 07 01 1F 00 00 00"},
       "等待对方回应中，需扣除一张比武帖", 2, 70},
      {"with the sparring card in the captain's group", [&] { cursor.ChangeCursor(105); captain(2); }, "",
       {"9B 17 1F 00 00 00"}, "等待对方回应中", 1, 100},
      {"a merchant", [this] { other->Face = 12; }, "无法与商人进行切磋", {}, "", -1, 0},
      {"a merchant's face on another map", [this] { other->Face = 12; other->MapNo = 8001; }, "",
       {"9B 14 1F 00 00 00"}, "等待对方回应中", 0, 70},
      {"an id of 100..300", [this] { other->Id = 250; }, "", {}, "", -1, 0},
      {"a member of the other group acts on its group", [this] { other->Group = 55; }, "",
       {"9B 14 37 00 00 00"}, "等待对方回应中", 0, 70},
      {"oneself", [this] { handler.Hover = men.OwnMan; }, "", {}, "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPick();
    c.state();
    form->PickSparringTarget();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(countdown.Prompt, c.wait);
    // Pending follows the request, not the dialog: without a ticket the dialog is up and nothing
    // is pending.
    EXPECT_EQ(form->SparringPending, c.bytes.empty() ? 0 : 1);
    // Without a dialog there is no key, button or countdown to look at.
    if (c.wait.empty()) continue;
    EXPECT_EQ(countdown.IntKey, c.key);
    // A group invitation gives the dialog key 1 but leaves the panel's own key at 0; for the other
    // kinds the two agree.
    EXPECT_EQ(form->SparringKey, c.key == 1 ? 0 : c.key);
    EXPECT_EQ(countdown.CountdownShown, 1);
    // The inviting side can only wait or cancel, so the OK button is hidden and the cancel
    // button's place depends on the kind, 100 for a group and 70 otherwise.
    EXPECT_FALSE(countdown.OkButton->Visible);
    EXPECT_EQ(countdown.CancelButton->Left, c.buttonLeft);
  }
}

// The release on its own, without a refusal before it: pose, message and pick mode end together,
// and the cursor returns to 0.
TEST_F(PicksTest, ReleaseEndsThePoseTellsTheServerAndLeavesThePick) {
  ResetPick();
  cursor.ChangeCursor(61);
  cursor.SetPickHandler([](int, uint32_t, int, int) {});
  form->ReleaseTargetMan();
  EXPECT_FALSE(men.OwnMan->InCouplePose());
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 0B"});
  EXPECT_EQ(cursor.PickMode, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

// The firework request as the panel sends it: sub-code, x, y, the random
// value, the kind, item id, slot value, slot byte, the ids near by, text.
std::string FireworkBytes(uint8_t sub, int32_t x, int32_t y, uint8_t r, uint8_t kind, uint16_t item,
                          const std::vector<int32_t>& ids, const std::string& text) {
  // The expected bytes come from the same SendFirework the request is built with, caught by a
  // sender that stores them. The comparison therefore covers the arguments the panel chooses, not
  // the layout of the message. The fixed 5 and 6 must match those given to UseFireworkItem below.
  std::vector<std::string> out;
  Tqm_MsgSender sender([&out](const std::string& m) {
    out.push_back(Hex(m));
    return static_cast<int32_t>(m.size());
  });
  SendFirework(sender, sub, x, y, r, kind, item, 5, 6, static_cast<int32_t>(ids.size()), ids, text);
  return out.empty() ? std::string() : out.front();
}

// A plain firework goes off at view origin plus mouse: (1000 + 30, 2000 + 40) is (1030, 2040). A
// sum of -1 across or 0 down sends nothing. Launchers and the text use the own character's place,
// so a mouse at -5000 does no harm.
TEST_F(PicksTest, FireworkItemsGoOffAtTheClick) {
  struct Case {
    const char* name;
    uint16_t item;
    int32_t mouseX, mouseY;
    int32_t randomRange;  // the range of the drawn value (5, or 6 for the text)
    bool allTextsBusy;
    int32_t sub;  // the sub-code sent (0: nothing sent)
    uint8_t kind;
    int32_t x, y;
    int16_t step;
    uint8_t launcher;
  };
  // Own character at (100, 200); view origin (1000, 2000).
  const Case cases[] = {
      {"a plain firework at the mouse", 37009, 30, 40, 5, false, 1, 3, 1030, 2040, 1000, 0},
      {"a plain firework left of the map", 37007, -1001, 40, 5, false, 0, 1, 0, 0, 1000, 0},
      {"a plain firework above the map", 37011, 30, -2000, 5, false, 0, 5, 0, 0, 1000, 0},
      {"a launcher never looks at the mouse", 37014, -5000, -5000, 5, false, 5, 2, 100, 200, 0, 2},
      {"the firework text", 37012, 30, 40, 6, false, 2, 6, 100, 200, 7, 0},
      {"the firework text with ten shows running", 37012, 30, 40, 6, true, 0, 6, 0, 0, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPick();
    // Shows started by an earlier case would take up places that this one counts on.
    FireTextRegistry.Clear();
    // Ten running shows leave no room for another; the text item then sends nothing.
    if (c.allTextsBusy)
      for (int i = 0; i < 10; ++i) StartFireText(1, 0, 0, 1, "x");
    map.OriginX = 1000;
    map.OriginY = 2000;
    // The step 7 is a mark: the text item must leave it alone, while plain fireworks put 1000 and
    // launchers 0.
    map.FireStep = 7;
    map.FireLauncherKind = 0;
    map.FireActive = 0;
    handler.MouseX = c.mouseX;
    handler.MouseY = c.mouseY;
    form->FireworkText = "好";
    // A copy of the generator foretells the drawn value without using up numbers of the real one.
    // It has to be taken before the item is used.
    platform::DelphiRandom next = platform::GlobalRandom();
    const auto r = static_cast<uint8_t>(1 + next.Next(5));
    // This is the second draw from the copy, after the one of range 5. The text's value is
    // expected in this order, so swapping the two draws would change it. Adding 1 gives ranges of
    // 1 to 5 and 1 to 6.
    const auto r2 = static_cast<uint8_t>(1 + next.Next(6));
    test_support::DrawMenAroundOwnMan(map, men);
    form->UseFireworkItem(c.item, 5, 6);
    // The own character is not in the list of those near by; the other, 31, is the only one drawn
    // around it.
    const std::vector<int32_t> near{31};
    if (c.sub == 0) {
      EXPECT_EQ(SentHex(), std::vector<std::string>{});
    } else {
      const uint8_t drawn = c.item == 37012 ? r2 : r;
      const std::string text = c.item == 37012 ? form->FireworkText : std::string();
      EXPECT_EQ(SentHex(), std::vector<std::string>{
                               FireworkBytes(static_cast<uint8_t>(c.sub), c.x, c.y, drawn, c.kind, c.item, near, text)});
    }
    EXPECT_EQ(map.FireStep, c.step);
    EXPECT_EQ(map.FireLauncherKind, c.launcher);
    // A plain firework off the map is not sent, yet it still counts as active here and has set its
    // step. The text item never does.
    EXPECT_EQ(map.FireActive, c.item == 37012 ? 0 : 1);
    if (c.item == 37012 && !c.allTextsBusy) {
      ASSERT_TRUE(FireTextRegistry.Shows[0]);
      // The count is the text's length in bytes, so one Chinese character counts for more than
      // one.
      EXPECT_EQ(FireTextRegistry.Counts[0], form->FireworkText.size());
    }
  }
}

// Here the click goes through the cursor itself, which must hand item and slot on to the panel.
// The item 37008 is 0x9090, hence 90 90, and the slot value 5 follows as 05 00.
TEST_F(PicksTest, TheFireworkCursorUsesItsItemOnTheNextClick) {
  ResetPick();
  map.OriginX = 0;
  map.OriginY = 0;
  handler.MouseX = 30;
  handler.MouseY = 40;
  cursor.SetUseSlot(37008, 5, 6);
  cursor.ChangeCursor(44);
  cursor.PickMode = 1;
  cursor.PickClick(1, 0, 30, 40);
  ASSERT_EQ(SentHex().size(), 1u);
  // Seventeen characters are the first six bytes in hex. What follows is left out because it holds
  // a drawn value.
  EXPECT_EQ(SentHex()[0].substr(0, 17), "8E 01 90 90 05 00");
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

}  // namespace commandform_picks_test

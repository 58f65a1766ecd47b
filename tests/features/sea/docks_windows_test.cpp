// The dock windows: the service menu (shipyard, harbour, supply dock) and
// the ship market, the new ship window, the ship chooser and the supplies
// window; their refusals and their requests byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/npcservices/npc_service_parts.h"
#include "features/npctalk/npctalk_module.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_donewboat.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/sea_world_fixture.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_horse.h"

namespace docks_windows_test {

using test_support::Hex;

// Drives the dock windows inside a fixture world and checks what they leave behind: a note, a
// question or prompt, the bytes of a request, and whether the window is still open. A test sets
// the role's fields, opens a window with a payload packed here byte by byte, then clicks or calls
// the handler directly. Windows are looked up through SeaView, where null means closed. Notes and
// sent messages pile up across the steps of a test until they are cleared or drained, so the order
// of checks matters. The supplies tests build on the same fixture and add helpers for rows and
// editors.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A market entry: id, kind, price, name.
std::string MarketEntry(uint8_t id, uint8_t kind, int32_t price, const std::string& name) {
  // The name is preceded by its length in one byte. MarketEntry(5, 1, 900, "Ab") is 9 bytes long:
  // id, kind, four for the price, the length 2, then the two letters; the cut-entry test relies on
  // these offsets.
  return B({id, kind}) + PackLong(static_cast<uint32_t>(price)) + B({static_cast<int>(name.size())}) + name;
}

// Puts its own note, question, command and text input forms in place of the global ones, so that
// whatever a window shows or asks can be read from members here.
class DockWindowsTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(qm_CommandForm, &command);
    globals.Set(TextInputForm, &input);
    AddOwnMan();
  }
  // Windows are closed before the globals go back, because closing can itself act: an open market
  // sends 9C 45. The closes run after every test, whether or not it opened that window.
  void TearDown() override {
    CloseMainSelForm();
    CloseDoNewBoat();
    CloseSelReBuildShip();
    CloseSeaSupply();
    SeaView().FreeBuildShip();
    globals.Restore();
  }
  // No note gives the empty string, so a case that expects "" expects silence. An older note stays
  // visible until Notices is cleared.
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // Drains the sent list: each call returns only what was sent since the call before it, and a
  // later sent.empty() speaks only about newer messages.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // Answers the open text prompt.
  void Answer(bool ok, const std::string& text) {
    // The text has to be in place before the answer is delivered, as the answer is what makes the
    // window act on it.
    input.Text = text;
    input.Answer(ok);
  }

  Tqm_NoteForm notes;
  Tqm_OKCancelForm question;
  Tqm_CommandForm command;
  Tqm_TextInputForm input;
};

// ---- the service menu --------------------------------------------------------------

TEST_F(DockWindowsTest, TheShipyardMenuOpensTheNewShipWindowOrSendsItsRequest) {
  SeaView seaView;
  struct Case {
    int32_t row;
    std::vector<std::string> sent;
    bool newShipWindow;
  } cases[] = {{0, {}, true}, {1, {"9C 09"}, false}, {2, {"9C 16"}, false}};
  // A click closes the menu, so each row starts from a newly opened one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    OpenMainSelForm(1, 2, "");
    ASSERT_NE(seaView.DockMenu(), nullptr);
    EXPECT_EQ(seaView.DockMenu()->Lines, (std::vector<std::string>{"造 新 船", "改    造", "修    理"}));
    // Rows are 63 pixels apart and the point lies 3 pixels into the row: row 2 is clicked at
    // FirstRowTop + 129. RowAt is checked first, so a wrong point fails apart from a wrong action.
    const int32_t x = seaView.DockMenu()->Left + 140,
                  y = seaView.DockMenu()->Top + seaView.DockMenu()->FirstRowTop + 63 * c.row + 3;
    EXPECT_EQ(seaView.DockMenu()->RowAt(x, y), c.row);
    seaView.DockMenu()->MouseDown({}, x, y);
    // The menu is gone once the click returns, so it has to be looked up again; a pointer taken
    // before the click must not be used.
    EXPECT_EQ(seaView.DockMenu(), nullptr);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(seaView.DoNewBoat() != nullptr, c.newShipWindow);
    // Row 0 leaves the new ship window open, and the next row expects to find none.
    CloseDoNewBoat();
  }
}

// The NPC services 63, 64 and 69 open the dock menus; none while one is open
// or while the player's character is in a group.
TEST_F(DockWindowsTest, TheDockServicesOpenTheirMenus) {
  SeaView seaView;
  // Code 64 chooses its button set by map: 5 on map 66, 3 on map 67. Kind and set 0 in the last
  // case mean that no menu opened, since the character is in group 5.
  struct Case {
    int32_t code;
    uint16_t map;
    int32_t group;
    uint8_t kind, set;
  } cases[] = {{63, 1, 0, 1, 2}, {64, 66, 0, 2, 5}, {64, 67, 0, 2, 3}, {69, 1, 0, 2, 4}, {63, 1, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    own->MapNo = c.map;
    own->Group = c.group;
    npcsvc::Ending ending = npcsvc::Ending::End;
    // The service returns true for the grouped character too, so true does not mean that a menu
    // opened.
    EXPECT_TRUE(npcsvc::WindowService(c.code, nullptr, ending));
    EXPECT_EQ(seaView.DockMenu() ? seaView.DockMenu()->Kind : 0, c.kind);
    EXPECT_EQ(seaView.DockMenu() ? seaView.DockMenu()->ButtonSet : 0, c.set);
    if (seaView.DockMenu()) {
      // A second service while the menu is open opens nothing more.
      TDrel_MainSelForm* open = seaView.DockMenu();
      npcsvc::WindowService(69, nullptr, ending);
      EXPECT_EQ(seaView.DockMenu(), open);
    }
    CloseMainSelForm();
  }
  own->Group = 0;
}

TEST_F(DockWindowsTest, HarbourRowsCheckTheRoleFirst) {
  Tqm_Horse horse;
  // Each refusal sits just under its limit with the rest satisfied: 199999 with fishing 9 fails on
  // money alone, 200000 with fishing 4 on the skill alone. With both a pet and a horse the pet is
  // reported, so it is tested first. Money and skill refusals keep the menu open; pet and horse
  // refusals close it.
  struct Case {
    const char* name;
    uint8_t set;
    int32_t row;
    uint32_t money;
    uint8_t fishing, pet;
    bool horse;
    const char* note;
    std::vector<std::string> sent;
    bool stays;
  } cases[] = {
      {"buy without money", 3, 1, 199999, 9, 0, false, "钱不够", {}, true},
      {"buy without fishing", 3, 1, 200000, 4, 0, false, "捕鱼技能不足", {}, true},
      {"buy asks the name", 3, 1, 200000, 5, 0, false, "", {}, true},
      {"pet and horse: the pet is named", 3, 0, 0, 0, 1, true, "宠物不能带上船", {}, false},
      {"horse", 5, 0, 0, 0, 0, true, "带马不能上船", {}, false},
      {"take a ship out", 3, 0, 0, 0, 0, false, "", {"9C 0B"}, false},
      {"sell", 3, 2, 0, 0, 0, false, "", {"9C 1B"}, false},
      {"supplies", 5, 3, 0, 0, 0, false, "", {"9C 18"}, false},
      {"supply dock without a sailing panel", 4, 0, 0, 0, 0, false, "", {"9C 18"}, false},
      {"supply dock repair", 4, 1, 0, 0, 0, false, "", {"9C 16"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.FMoney = c.money;
    role.FWorkSkills[9].Level = c.fishing;
    // A fishing level of 4 is paired with a third-tier 9, so a check that read the wrong table
    // would let the purchase through and fail the case.
    role.FWorkSkills2[9].Level = c.fishing < 5 ? 9 : 0;  // the third-tier fishing counts for nothing
    role.FPetIndex = c.pet;
    own->Horse = c.horse ? &horse : nullptr;
    // The button set decides what a row means: row 0 takes a ship out in set 3 but asks for
    // supplies in set 4.
    OpenMainSelForm(2, c.set, "");
    ASSERT_NE(SeaView().DockMenu(), nullptr);
    SeaView().DockMenu()->Act(c.row);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(SeaView().DockMenu() != nullptr, c.stays);
    CloseMainSelForm();
  }
  own->Horse = nullptr;
  // A message from closing the menu in an earlier pass would already have shown up in the next
  // pass's SentHex.
  EXPECT_TRUE(sent.empty());  // closing a harbour menu sends nothing
}

TEST_F(DockWindowsTest, TheHarbourOnMap66HasTheConsignmentRow) {
  // Set 5 is the one service 64 opens on map 66; the extra row comes last, so the indexes of the
  // four rows before it do not depend on it.
  OpenMainSelForm(2, 5, "");
  EXPECT_EQ(SeaView().DockMenu()->Lines.size(), 5u);
  EXPECT_EQ(SeaView().DockMenu()->Lines[4], "寄卖船只");
  CloseMainSelForm();
  OpenMainSelForm(2, 3, "");
  EXPECT_EQ(SeaView().DockMenu()->Lines.size(), 4u);
}

TEST_F(DockWindowsTest, ABoughtShipsNameIsCheckedAndSent) {
  SeaView seaView;
  // Money and fishing meet the purchase limits of 200000 and level 5, so row 1 gets as far as the
  // name prompt.
  role.FMoney = 300000;
  role.FWorkSkills[9].Level = 5;
  OpenMainSelForm(2, 3, "");
  seaView.DockMenu()->Act(1);
  Answer(true, "a b");
  EXPECT_EQ(LastNote(), "请输入适当的文字");
  // A refused name closes the menu as well, which is why it is opened again before each further
  // attempt.
  EXPECT_EQ(seaView.DockMenu(), nullptr);
  // The reserved name is refused the same way.
  OpenMainSelForm(2, 3, "");
  seaView.DockMenu()->Act(1);
  // Both refusals use the same text; without clearing, the first note would satisfy the second
  // check.
  notes.Notices.clear();
  Answer(true, "系统");
  EXPECT_EQ(LastNote(), "请输入适当的文字");
  EXPECT_TRUE(sent.empty());
  OpenMainSelForm(2, 3, "");
  seaView.DockMenu()->Act(1);
  Answer(true, "Sea");
  // The name follows the two command bytes directly, without a length: 53 65 61 is "Sea".
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 33 53 65 61"});
}

// ---- the ship market -------------------------------------------------------------

TEST_F(DockWindowsTest, MarketEntriesAreReadUpToACutEntry) {
  SeaView seaView;
  // An entry takes 9 bytes here. The first 8 lack the last letter of the name, and the first 4
  // hold only half of the price. The broken entry is dropped whole, while those before it are
  // kept.
  struct Case {
    const char* name;
    std::string payload;
    std::vector<int32_t> ids;
  } cases[] = {
      {"two entries", MarketEntry(5, 1, 900, "Ab") + MarketEntry(6, 3, 70, "Cd"), {5, 6}},
      {"the second cut in its name", MarketEntry(5, 1, 900, "Ab") + MarketEntry(6, 3, 70, "Cd").substr(0, 8), {5}},
      {"the first cut in its price", MarketEntry(5, 1, 900, "Ab").substr(0, 4), {}},
      {"a negative price ends the list", MarketEntry(5, 1, -1, "Ab"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMainSelForm(3, 1, c.payload);
    ASSERT_NE(seaView.DockMenu(), nullptr);
    // Ids, Lines and the scroll bar's count run in parallel, one item per accepted entry; they
    // must stay equal in length because a row number indexes them.
    EXPECT_EQ(seaView.DockMenu()->Ids, c.ids);
    EXPECT_EQ(seaView.DockMenu()->Lines.size(), c.ids.size());
    EXPECT_EQ(seaView.DockMenu()->ScrollBar->Count, static_cast<int32_t>(c.ids.size()));
    CloseMainSelForm();
  }
}

TEST_F(DockWindowsTest, MarketLinesAddRemoveAndClose) {
  SeaView seaView;
  OpenMainSelForm(3, 1, MarketEntry(5, 1, 900, "Ab") + MarketEntry(6, 9, 70, "Cd"));
  ASSERT_NE(seaView.DockMenu(), nullptr);
  // A kind outside 1..8 shows an empty kind name.
  EXPECT_EQ(seaView.DockMenu()->Lines[1],
            "Cd" + std::string(14, ' ') + "  " + std::string(10, ' ') + std::string(8, ' ') + "70");
  seaView.DockMenu()->RemoveMarketEntry(B({5}));
  EXPECT_EQ(seaView.DockMenu()->Ids, std::vector<int32_t>{6});
  EXPECT_EQ(seaView.DockMenu()->ScrollBar->Count, 1);
  seaView.DockMenu()->AddMarketEntry(MarketEntry(8, 2, 5, "Ef"));
  EXPECT_EQ(seaView.DockMenu()->Ids, (std::vector<int32_t>{6, 8}));
  // Rows count in the list as it is now. Row 1 was id 6 at first; after id 5 left and id 8 was
  // appended it is id 8, and that id is sent.
  seaView.DockMenu()->Act(1);
  EXPECT_EQ(seaView.DockMenu()->PickedId, 8);
  EXPECT_EQ(seaView.DockMenu()->PickedName, "Ef");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 44 08"});
  // A new market list replaces the open one: the old one says it closed.
  OpenMainSelForm(3, 1, MarketEntry(9, 2, 5, "Gh"));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 45"});
  EXPECT_EQ(seaView.DockMenu()->Ids, std::vector<int32_t>{9});
  CloseMainSelForm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 45"});
}

TEST_F(DockWindowsTest, ABoughtMarketShipsNewNameIsCutOnACharacterBoundary) {
  OpenMainSelForm(3, 1, MarketEntry(5, 1, 900, "Old"));
  SeaView().DockMenu()->Selected = 0;
  // 15 ASCII bytes and a double-byte character: the cut keeps 15 bytes.
  const std::string name = std::string(15, 'n') + "\xC4\xFE";
  // The limit is 16 bytes and this name has 17, so a plain cut would keep the first half of the
  // last character. The request carries the ship's id 05, the old name with its length 03, then
  // the new name without one.
  SeaView().DockMenu()->OnBoughtShipNamed(true, name);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 43 05 03 4F 6C 64 " + Hex(std::string(15, 'n'))});
  // Single-byte letters are cut at exactly 16. The second call also shows that the menu keeps its
  // selection after sending.
  SeaView().DockMenu()->OnBoughtShipNamed(true, std::string(20, 'n'));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 43 05 03 4F 6C 64 " + Hex(std::string(16, 'n'))});
}

// The ship's details page hands its buy question to the market: a valid
// name closes the page, a cancelled question leaves it open.
TEST_F(DockWindowsTest, NamingABoughtMarketShipClosesItsDetailsPage) {
  // The talk module makes the page (as the game stage does) and frees it.
  TDrel_Form& details = NpcTalkModule::Get().TextWindow();
  OpenMainSelForm(3, 1, MarketEntry(5, 1, 900, "Old"));
  SeaView().DockMenu()->Selected = 0;
  // A cancelled question, a blank name and the reserved name have the same result: nothing is sent
  // and the page stays.
  struct Case {
    bool ok;
    std::string name;
    bool sent, pageOpen;
  } cases[] = {{false, "Sea", false, true}, {true, "  ", false, true}, {true, "系统", false, true}, {true, "Sea", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ok) + " [" + c.name + "]");
    // The page is shown again in every pass, so Shown() afterwards tells what this one answer did.
    details.ShowMode(TDrel_Form::kChoiceList);
    SeaView().DockMenu()->OnBoughtShipNamed(c.ok, c.name);
    EXPECT_EQ(SentHex().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(details.Shown(), c.pageOpen);
  }
}

// ---- the new ship window ---------------------------------------------------------

TEST_F(DockWindowsTest, TheNewShipWindowChecksTheRole) {
  SeaView seaView;
  OpenDoNewBoat();
  ASSERT_NE(seaView.DoNewBoat(), nullptr);
  // Money is tested before materials: 149999 gives the money note although no materials were
  // handed out either, while 50000 is enough for entry 1 and the check goes on to the missing
  // materials.
  struct Case {
    int8_t kind;
    uint32_t money;
    const char* note;
  } cases[] = {{3, 149999, "钱不够"}, {1, 50000, "数量不够"}, {6, 0, "钱不够"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    role.FMoney = c.money;
    seaView.DoNewBoat()->HoverRow = c.kind;
    EXPECT_FALSE(seaView.DoNewBoat()->CanBuild());
    // The note holds more than the searched words. Notices is not cleared between cases, but
    // neighbouring cases expect different words, so an old note cannot pass for a new one.
    EXPECT_NE(LastNote().find(c.note), std::string::npos) << LastNote();
  }
  // With -1 no row is under the mouse, and the check must refuse.
  seaView.DoNewBoat()->HoverRow = -1;
  EXPECT_FALSE(seaView.DoNewBoat()->CanBuild());
  // Kinds 1 and 2 need no craftsman; kind 3 needs three materials.
  EXPECT_EQ(seaView.DoNewBoat()->Requirements[1].CraftsmanLevel, 0);
  EXPECT_EQ(seaView.DoNewBoat()->Requirements[3].Item3, 44019);
  EXPECT_EQ(seaView.DoNewBoat()->Requirements[6].Money, 80);
}

// A click on a ship kind tests the ordinary fishing and craftsman skills,
// never their third-tier twins, and asks for the name when they suffice.
TEST_F(DockWindowsTest, ANewShipNeedsTheOrdinaryLifeSkills) {
  SeaView seaView;
  // Money and materials are made sufficient so that only the skills decide. The 60 items (10 + 20
  // + 10 + 20) lie one to a slot in the first bag, and UsedSlots has to match that number.
  role.FMoney = 150000;
  std::vector<uint16_t> carried;
  for (const auto& [id, count] : {std::pair<uint16_t, int>{44155, 10}, {44153, 20}, {44152, 10}, {44019, 20}})
    carried.insert(carried.end(), static_cast<size_t>(count), id);
  role.UsedSlots[0] = static_cast<int32_t>(carried.size());
  for (size_t i = 0; i < carried.size(); ++i) role.Bags[0][i] = RoleItemRec{carried[i], 0, 0, 0, 0, 0};
  // Row 0 needs fishing 20; row 2 needs fishing 40 and craftsman 10. The failing cases are one
  // level short, while the third-tier skill alone would reach the limit.
  struct Case {
    const char* name;
    int32_t row;
    uint8_t fishing, craftsman, thirdFishing, thirdCraftsman;
    const char* note;
  } cases[] = {
      {"fishing enough", 0, 20, 0, 0, 0, ""},
      {"only third-tier fishing", 0, 19, 0, 20, 0, "捕鱼技能等级不足"},
      {"craftsman enough", 2, 40, 10, 0, 0, ""},
      {"only third-tier craftsman", 2, 40, 9, 0, 10, "工匠技能等级不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    input.Prompt.clear();
    role.FWorkSkills[9].Level = c.fishing;
    role.FWorkSkills[1].Level = c.craftsman;
    role.FWorkSkills2[9].Level = c.thirdFishing;
    role.FWorkSkills2[1].Level = c.thirdCraftsman;
    OpenDoNewBoat();
    TDrel_DoNewBoat& d = *seaView.DoNewBoat();
    const int32_t x = d.Left + d.RowLefts[static_cast<size_t>(c.row)] + 2,
                  y = d.Top + d.FirstRowTop + d.RowPitch * c.row + 2;
    // A click beside the rows would leave no note, just as a success does, so the hit is asserted
    // before the click.
    ASSERT_EQ(d.RowAt(x, y), c.row);
    d.MouseDown({}, x, y);
    EXPECT_EQ(LastNote(), c.note);
    // Exactly one of the two appears: a refusal gives a note and no prompt, a success a prompt and
    // no note.
    EXPECT_EQ(input.Prompt.empty(), *c.note != 0) << input.Prompt;
    CloseDoNewBoat();
  }
}

TEST_F(DockWindowsTest, AValidNameSendsTheNewShipAndMakesTheYard) {
  SeaView seaView;
  OpenDoNewBoat();
  // Setting the selection directly skips the money, material and skill checks; only the handling
  // of the name is tested here.
  seaView.DoNewBoat()->Selected = 4;
  seaView.DoNewBoat()->OnNameEntered(true, "a b");
  EXPECT_EQ(LastNote(), "请输入适当的文字");
  // Unlike the harbour menu, this window stays open after a refused name, so the player can try
  // again.
  EXPECT_NE(seaView.DoNewBoat(), nullptr);
  seaView.DoNewBoat()->OnNameEntered(true, "a#b");
  EXPECT_EQ(LastNote(), "请输入适当的文字");
  EXPECT_TRUE(sent.empty());
  seaView.DoNewBoat()->OnNameEntered(true, "abc");
  // 04 is the chosen kind, followed by the name without a length.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 01 04 61 62 63"});
  // The kind is kept in PendingValue until the server answers; the yard then takes its class and
  // price from it and resets it to 0.
  EXPECT_EQ(command.PendingValue, 4);
  EXPECT_EQ(seaView.DoNewBoat(), nullptr);
  EXPECT_NE(seaView.BuildShip(), nullptr);
}

// ---- the ship chooser ------------------------------------------------------------

TEST_F(DockWindowsTest, ChooserListsStopAtACutEntry) {
  SeaView seaView;
  // Layout A is kind, name length, name, state; layout B is id, kind, name length, name; layout C
  // is B with a four-byte value. The last case has two bytes of that value, so its only ship is
  // dropped.
  struct Case {
    const char* name;
    uint8_t mode;
    std::string payload;
    std::vector<std::string> kindNames;
  } cases[] = {
      {"layout A", 1, B({3, 2, 'a', 'b', 0, 9, 1, 'c', 1}), {"", ""}},
      {"layout A cut in its state", 1, B({3, 2, 'a', 'b', 0, 4, 1, 'c'}), {""}},
      {"layout B", 2, B({7, 2, 1, 'x'}), {""}},
      {"layout C cut in its value", 5, B({7, 2, 1, 'x', 1, 2}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening replaces the chooser of the pass before, so nothing is closed in between.
    OpenSelReBuildShip(c.mode, c.payload);
    ASSERT_NE(seaView.SelReBuildShip(), nullptr);
    // Only the number of names is compared here; their contents are checked after the loop.
    EXPECT_EQ(seaView.SelReBuildShip()->KindNames.size(), c.kindNames.size());
    EXPECT_EQ(seaView.SelReBuildShip()->Title,
              std::string("请选择要") + TDrel_SelReBuildShip::Verb(c.mode) + "的船只");
  }
  // A kind outside 1..8 has an empty name; a known kind its own.
  OpenSelReBuildShip(1, B({9, 1, 'a', 0, 3, 1, 'b', 0}));
  EXPECT_EQ(seaView.SelReBuildShip()->KindNames[0], "");
  EXPECT_NE(seaView.SelReBuildShip()->KindNames[1], "");
}

TEST_F(DockWindowsTest, ChooserRowsCheckAndSend) {
  // Limits are tried on both sides: 9999 and 10000 for a refit, 4999 and 5000 for a repair whose
  // price came in the payload. The ghost ship could pay its repair of 10 from 100, so only its
  // kind refuses it. The tiger-class ship sends nothing yet because the window waits for the
  // price.
  struct Case {
    const char* name;
    uint8_t mode;
    std::string payload;
    uint32_t money;
    const char* note;
    std::vector<std::string> sent;
    bool stays;
  } cases[] = {
      {"refit a ghost ship", 1, B({7, 1, 'g', 0}), 50000, "幽灵船不能改造", {}, true},
      {"refit a ship waiting for repair", 1, B({3, 1, 'g', 1}), 50000, "待修复，修理好才能改造", {}, true},
      {"refit without money", 1, B({3, 1, 'g', 0}), 9999, "改造费要一万元，身上钱不够", {}, false},
      {"refit", 1, B({3, 1, 'g', 0}), 10000, "", {"9C 0A 01"}, false},
      {"set sail", 2, B({7, 3, 1, 's'}), 0, "", {"9C 0C 07"}, false},
      {"supplies", 3, B({7, 3, 1, 's'}), 0, "", {"9C 19 07"}, false},
      {"repair a ghost ship", 5, B({7, 7, 1, 's'}) + PackLong(10), 100, "幽灵船不能修复", {}, false},
      {"repair without money", 5, B({7, 3, 1, 's'}) + PackLong(5000), 4999, "修理费要5000", {}, false},
      {"repair", 5, B({7, 3, 1, 's'}) + PackLong(5000), 5000, "", {"9C 2D 07"}, false},
      {"bombs for a bomb ship", 6, B({8, 1, 'b', 0}), 0, "爆炸船不能补给弹药", {}, false},
      {"bombs", 6, B({3, 1, 'b', 0}), 0, "", {"9C 35 01"}, false},
      {"consign a dragon-class ship", 7, B({7, 4, 1, 'd'}) + PackLong(1), 0, "此等级的船不能寄卖", {}, true},
      {"consign a tiger-class ship asks the price", 7, B({7, 3, 1, 't'}) + PackLong(1), 0, "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.FMoney = c.money;
    OpenSelReBuildShip(c.mode, c.payload);
    // Selected counts from 1 in this window, whereas the market menu counts from 0. Modes whose
    // list has no ids (1 and 6) send this position, 01; set sail, supplies and repair send the id
    // 07.
    SeaView().SelReBuildShip()->Selected = 1;
    SeaView().SelReBuildShip()->Act();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(SeaView().SelReBuildShip() != nullptr, c.stays);
  }
}

TEST_F(DockWindowsTest, ConsignmentPricesUpToTwelveMillion) {
  // 12000000 is B71B00 in hex and is sent low byte first as 00 1B B7 00, after the ship's position
  // 01. One more is refused.
  struct Case {
    int32_t price;
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {{12000001, {}, "金额不正确"}, {12000000, {"9C 41 01 00 1B B7 00"}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    notes.Notices.clear();
    OpenSelReBuildShip(7, B({7, 3, 1, 't'}) + PackLong(1));
    SeaView().SelReBuildShip()->Selected = 1;
    SeaView().SelReBuildShip()->OnPriceEntered(true, c.price);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(DockWindowsTest, SellingAsksFirstAndSendsTheShipId) {
  OpenSelReBuildShip(4, B({7, 3, 1, 's'}) + PackLong(900));
  SeaView().SelReBuildShip()->Selected = 1;
  // Acting only raises the question, with the value 900 taken from the payload; the request goes
  // out when it is confirmed.
  SeaView().SelReBuildShip()->Act();
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "你的船价值:900 两，确定要卖吗？");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 1C 07"});
  EXPECT_EQ(SeaView().SelReBuildShip(), nullptr);
}

// ---- the supplies window ---------------------------------------------------------

class SupplyTest : public DockWindowsTest {
 protected:
  // Kind 2 rows: row, capacity, amount.
  static std::string Rows(std::initializer_list<std::array<int, 3>> rows) {
    std::string s;
    // Five bytes a row: the row number, then capacity and amount as two-byte words.
    for (const auto& r : rows) s += B({r[0]}) + PackWord(static_cast<uint16_t>(r[1])) + PackWord(static_cast<uint16_t>(r[2]));
    return s;
  }
  void Type(int32_t row, const std::string& text) {
    // Only sets the text. Limits are applied later, by CheckRow or when another editor is clicked.
    SeaView().SeaSupply()->Editors[static_cast<size_t>(row)]->SetText(text);
  }
  std::string Shown(int32_t row) const { return SeaView().SeaSupply()->Editors[static_cast<size_t>(row)]->Text; }
};

TEST_F(SupplyTest, OverCapacityIsCutWithOneNotePerRow) {
  SeaView seaView;
  OpenSeaSupply(2, Rows({{1, 300, 250}, {3, 100, 20}, {4, 100, 40}, {5, 100, 0}}));
  ASSERT_NE(seaView.SeaSupply(), nullptr);
  EXPECT_EQ(seaView.SeaSupply()->AmmoCapacity, 100);
  seaView.SeaSupply()->EditorClicked(1);
  Type(1, "400");
  // Moving to another row is what checks the one being left: 400 becomes 300, with a note. The
  // second overrun below is cut just the same, but silently.
  seaView.SeaSupply()->EditorClicked(2);
  EXPECT_EQ(Shown(1), "300");
  EXPECT_EQ(LastNote(), std::string(gamedata::SupplyNames[1]) + "已超载，上限是300");
  notes.Notices.clear();
  seaView.SeaSupply()->EditorClicked(1);
  Type(1, "500");
  seaView.SeaSupply()->EditorClicked(2);
  EXPECT_EQ(Shown(1), "300");
  EXPECT_EQ(LastNote(), "");
  // Shells: 60 in the other rows leave 40 for row 5.
  seaView.SeaSupply()->EditorClicked(5);
  Type(5, "90");
  seaView.SeaSupply()->CheckRow(5);
  EXPECT_EQ(Shown(5), "40");
  // Nothing on board can be given back.
  Type(4, "10");
  // The 40 received for this row is its lower limit, so the typed 10 is raised back to it.
  seaView.SeaSupply()->CheckRow(4);
  EXPECT_EQ(Shown(4), "40");
}

TEST_F(SupplyTest, PlusAndMinusSteps) {
  SeaView seaView;
  OpenSeaSupply(2, Rows({{1, 1000, 0}, {3, 100, 10}}));
  // The plus step depends on the row: 100 for row 1, 10 for row 3.
  seaView.SeaSupply()->Plus(1);
  EXPECT_EQ(Shown(1), "100");
  seaView.SeaSupply()->Plus(3);
  EXPECT_EQ(Shown(3), "20");
  Type(3, "15");
  std::vector<std::string> steps;
  // Minus goes down by one and stops at the 10 already on board, so five presses change 15 to 10
  // and the last two do nothing.
  for (int i = 0; i < 7; ++i) {
    seaView.SeaSupply()->Minus(3);
    steps.push_back(Shown(3));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"14", "13", "12", "11", "10", "10", "10"}));
  Type(3, "x1");
  // Text that is not a number gives 0, neither a step up from 1 nor the 10 on board.
  seaView.SeaSupply()->Plus(3);
  EXPECT_EQ(Shown(3), "0");
}

TEST_F(SupplyTest, AnOrderSendsTheChangesOrAsksWhenNothingIsTaken) {
  SeaView seaView;
  role.FMoney = 100000;
  OpenSeaSupply(2, Rows({{1, 1000, 100}, {2, 50, 0}, {3, 100, 0}}));
  Type(1, "300");
  Type(3, "10");
  seaView.SeaSupply()->Confirm();
  // Only changed rows are sent, each with its increase rather than its total: row 1 by 300 - 100 =
  // 200 (C8 00), row 3 by 10 (0A 00). Row 2 is left out.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 1A 01 C8 00 03 0A 00"});
  EXPECT_EQ(seaView.SeaSupply(), nullptr);
  // Every row "0": the question first.
  OpenSeaSupply(2, Rows({{1, 1000, 0}}));
  seaView.SeaSupply()->Confirm();
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "倘若不补给任何物资，船身会动不了，确定不补给吗？");
  EXPECT_TRUE(sent.empty());
  question.Confirm();
  EXPECT_EQ(seaView.SeaSupply(), nullptr);
  // Not enough money: no order.
  role.FMoney = 10;
  OpenSeaSupply(2, Rows({{1, 1000, 0}}));
  Type(1, "2");
  seaView.SeaSupply()->Confirm();
  EXPECT_EQ(LastNote(), "钱不够");
  // Nothing has been drained since the first order, so this also shows that confirming the empty
  // order sent nothing.
  EXPECT_TRUE(sent.empty());
}

TEST_F(SupplyTest, AidIsLimitedByRoomAndOwnStockAndEndsWithTheShipId) {
  SeaView seaView;
  TDrel_CtrlBoat& panel = seaView.PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  // For aid, the panel's Supplies are the stock being given away, while the rows passed in
  // describe the ship that receives it.
  panel.Supplies[3] = 30;
  panel.Supplies[1] = 500;
  OpenSeaSupply(3, Rows({{1, 1000, 900}, {3, 80, 0}}));
  EXPECT_EQ(seaView.SeaSupply()->RowCount, 8);
  Type(3, "50");
  seaView.SeaSupply()->CheckRow(3);
  // The 50 fits the room of 80 but not the own stock of 30, so it is cut to 30 and nothing
  // remains.
  EXPECT_EQ(Shown(3), "30");
  EXPECT_EQ(seaView.SeaSupply()->Remaining[3], 0);
  Type(1, "200");
  seaView.SeaSupply()->CheckRow(1);
  // The room is 1000 - 900 = 100. Too much for the room is not cut to fit: the row goes to 0 and
  // the stock counts as untouched, 500.
  EXPECT_EQ(Shown(1), "0");
  EXPECT_EQ(seaView.SeaSupply()->Remaining[1], 500);
  // The receiving ship's id waits in PendingValue. It ends the message low byte first, after row 3
  // with 30 (1E 00), and is then reset so that it cannot reach a later request.
  command.PendingValue = 0x01020304;
  seaView.SeaSupply()->Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 2C 03 1E 00 04 03 02 01"});
  EXPECT_EQ(command.PendingValue, 0);
}

// The captain's supplies before a departure: too few sailors end it with
// the unsupplied departure; an order goes on to the guests' invitation, or
// for a small boat to the question whether to set out.
TEST_F(SupplyTest, ADeparturesSuppliesGoOnToTheGuestsOrTheQuestion) {
  SeaView seaView;
  // The sea state owns the panel and frees it.
  TDrel_CtrlBoat& panel = seaView.PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  role.FMoney = 100000;
  // In this mode a row has three bytes, number and amount, with no capacity. Row 2 holds the
  // sailors: 9 is one short of the 10 that ship kind 1 needs.
  const std::string stores = B({1}) + PackWord(100) + B({2}) + PackWord(9);
  panel.ShipKind = 1;
  OpenSeaSupply(1, stores);
  seaView.SeaSupply()->Confirm();
  EXPECT_EQ(LastNote(), "水手数不足(或水手室不够)，最小需要10");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 12"});
  EXPECT_EQ(seaView.SeaSupply(), nullptr);
  EXPECT_FALSE(question.Asking());

  struct Case {
    uint8_t shipKind;
    bool invites;
  } cases[] = {{1, false}, {8, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shipKind));
    panel.ShipKind = c.shipKind;
    OpenSeaSupply(1, stores);
    Type(2, "80");
    seaView.SeaSupply()->Confirm();
    // Row 2 rises from 9 to 80, and the difference of 71 (47 00) is sent; the unchanged row 1 is
    // not.
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 15 02 47 00"});
    EXPECT_EQ(seaView.SeaSupply(), nullptr);
    EXPECT_EQ(seaView.InvitManGetOnShip() != nullptr, c.invites);
    EXPECT_EQ(question.Asking(), !c.invites);
    if (!c.invites) {
      EXPECT_EQ(question.Prompt, "确定要出海吗？");
      EXPECT_EQ(question.AnswerValue(), 927);
      // The question must be gone before the next pass checks Asking(). Whatever the cancel sends
      // is thrown away unchecked.
      question.Cancel();
      sent.clear();
    }
    CloseInvitManGetOnShip();
  }
}

}  // namespace docks_windows_test

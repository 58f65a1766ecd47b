// The sacred beast's item feeding window: which items it takes, its grid of
// the fourth container, and the count asked for before the feeding is sent;
// the panel's feed button opens it in the panel's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/frameset.h"
#include "features/sea/sea_module.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "gamedata/item_table.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "sea_world_fixture.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/mainrole.h"
#include "world/mainrole_fixture.h"

namespace feedstbeastform_test {

class FeedStBeastFormTest : public sea_world_fixture::SeaWorldTest {
protected:
  void SetUp() override {
    // Kept before the first AddItem, which raises the count; Restore then drops the added records
    // from the table again.
    globals.Keep(gamedata::ItemCount);
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(TextInputForm, &input);
    AddOwnMan();
    AddItem(59001, 0); // listed by its id
    AddItem(59097, 0); // just past the first run
    AddItem(30011, 8002);
    AddItem(30012, 8005);
  }
  // The windows close first, while the globals still point at this test's notes and input.
  // ItemCount comes back with Restore, but the id index is not covered by it, so the added ids are
  // set to 0 by hand.
  void TearDown() override {
    CloseFeedStBeastForm();
    CloseFeedStBeast();
    for (uint16_t id : added)
      gamedata::ItemIdIndex[id] = 0;
    globals.Restore();
  }
  // An item of the fourth container with that first effect.
  void AddItem(uint16_t id, uint32_t effect) {
    // The count is raised before it is used, so a new record lands one past the old last one and
    // position 0 is not given out.
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec &r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetName("item" + std::to_string(id));
    // The kind is the same for all added items, so the tests tell them apart by id and first
    // effect alone.
    r.SetKind(34);
    r.SetEffect(0, effect, 0);
    gamedata::ItemIdIndex[id] = position;
    added.push_back(id);
  }
  // Puts one piece into each slot, so an id named twice fills two slots and counts as two pieces.
  // Slots past the new list keep what they held.
  void Carry(std::vector<uint16_t> ids) {
    role.UsedSlots[3] = static_cast<int32_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
      role.Bags[3][i] = {ids[i], 1};
  }
  // Empties the record of sent requests as it reads, so a second call returns just what went out
  // in between.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string &m : sent)
      out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }

  std::vector<uint16_t> added;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
};

// The ids stand at the edges of the listed runs: 59096 is in and 59097 out, 59396 and 59530 in and
// 59531 out. 30011 and 30012 lie outside the runs and are decided by their first effect, 8002
// against 8005.
TEST_F(FeedStBeastFormTest, TheListedRunsAndTheBeastFoodEffectsAreFeedable) {
  struct Case {
    uint16_t id;
    bool feedable;
  };
  for (const Case &c : std::vector<Case>{{59001, true},
                                         {59096, true},
                                         {59097, false},
                                         {59300, false},
                                         {59396, true},
                                         {59530, true},
                                         {59531, false},
                                         {61101, true},
                                         {61130, true},
                                         {30011, true},
                                         {30012, false}}) {
    EXPECT_EQ(TXut_FeedStBeastForm::IsFeedable(c.id), c.feedable) << c.id;
  }
}

TEST_F(FeedStBeastFormTest, TheGridListsTheFeedableItemsOfTheFourthContainer) {
  SeaView seaView;
  // Mixes feedable and other items and repeats 59001, which shows that the grid keeps the bag's
  // order and gives a repeated item a cell per slot instead of merging it.
  Carry({59001, 30012, 30011, 59097, 59001});
  OpenFeedStBeastForm();
  ASSERT_NE(seaView.FeedStBeastForm(), nullptr);
  EXPECT_TRUE(seaView.FeedStBeastForm()->Visible);
  EXPECT_TRUE(seaView.FeedStBeastForm()->BackButton->Visible);
  seaView.FeedStBeastForm()->FillGrid();
  std::vector<uint16_t> listed;
  for (const auto& cell : seaView.FeedStBeastForm()->Grid->Cells[3])
    if (cell.ItemId != 0)
      listed.push_back(cell.ItemId);
  EXPECT_EQ(listed, (std::vector<uint16_t>{59001, 30011, 59001}));
}

// Takes the item click through the count question to the request or the refusal. The first three
// cases leave the window open; the accepted one comes last and closes it.
TEST_F(FeedStBeastFormTest, TheCountIsCheckedBeforeTheFeedingIsSent) {
  Carry({59001, 59001, 30011});
  struct Case {
    const char *what;
    bool ok;
    const char *typed;
    std::vector<std::string> sent;
    bool noted, closed;
  };
  for (const Case &c : std::vector<Case>{
           {"more than carried", true, "3", {}, true, false},
           {"none", true, "0", {}, true, false},
           {"cancelled", false, "2", {}, true, false},
           {"all carried", true, "2", {"A6 05 79 E6 02 00"}, false, true}}) {
    SCOPED_TRACE(c.what);
    // Cleared per case, since the check below reads the last notice and an earlier refusal would
    // pass for this one's.
    notes.Notices.clear();
    OpenFeedStBeastForm();
    TXut_FeedStBeastForm& form = *SeaView().FeedStBeastForm();
    form.ItemClicked(59001);
    EXPECT_FALSE(form.Visible);
    // Two slots of 59001 with one piece each make 2; the 30011 in the third slot is not counted.
    // The same 2 is the upper bound in the prompt.
    EXPECT_EQ(form.OwnedCount, 2);
    EXPECT_EQ(input.Prompt, "请输入要喂养「item59001」物品的数量(1..2)");
    // The shared input window is narrowed to five characters for the count and must be back at 16
    // after the answer, accepted or not.
    EXPECT_EQ(input.Editor->MaxLength, 5);
    input.Text = c.typed;
    // The cancelled case types a valid 2, so its notice and the missing request come from the
    // cancelling and not from the number.
    input.Answer(c.ok);
    EXPECT_EQ(input.Editor->MaxLength, 16);
    // In the accepted request 79 E6 is item 59001 (0xE679) and 02 00 the count 2, both low byte
    // first.
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(!notes.Notices.empty() &&
                  notes.Notices.back().text == "请输入正确数量",
              c.noted);
    EXPECT_EQ(SeaView().FeedStBeastForm() == nullptr, c.closed);
    // The form reference may be read only while the window exists, so an accepted feeding skips
    // this check.
    if (!c.closed) {
      EXPECT_TRUE(form.Visible);
    }
  }
}

TEST_F(FeedStBeastFormTest, ThePanelsFeedButtonOpensTheWindowInItsPlace) {
  SeaView seaView;
  OpenFeedStBeast();
  ASSERT_NE(seaView.FeedStBeast(), nullptr);
  seaView.FeedStBeast()->SetState(1, 0);
  // The press falls on the panel's feed button; the panel is gone before the item window is looked
  // for.
  seaView.FeedStBeast()->MouseDown(0, 530, 330);
  EXPECT_EQ(seaView.FeedStBeast(), nullptr);
  ASSERT_NE(seaView.FeedStBeastForm(), nullptr);
  EXPECT_TRUE(seaView.FeedStBeastForm()->Visible);
}

// Each level's beast stands at the level's point of the screen (not of the
// window), in the window's left part beside the titles and the bar. Every
// figure is a small square of its own colour, so the first pixel of that
// colour shows where the figure was put.
TEST_F(FeedStBeastFormTest, TheBeastStandsAtItsLevelsPointOfTheScreen) {
  const struct {
    uint8_t level;
    int32_t figure, x, y;
  } levels[] = {{0, 44091, 330, 265}, {1, 44086, 316, 245}, {2, 44082, 330, 242},
                {3, 44088, 316, 233}, {4, 44079, 330, 230}, {5, 44090, 370, 280}};
  // The last two digits of the six figures differ, so each gets its own colour: 44091 gives 0x0800
  // + 91 = 0x085B. None is 0, the colour the surfaces are filled with.
  const auto colourOf = [](int32_t figure) { return static_cast<uint16_t>(0x0800 + figure % 100); };
  role_test::FreshFolder folder;
  datawriter::MrgWriter looks;
  for (const auto &l : levels) {
    std::vector<uint16_t> palette(256, 0);
    palette[1] = colourOf(l.figure);
    std::vector<datawriter::FrameSetFrame> frames(8 * 10);
    for (datawriter::FrameSetFrame &f : frames) {
      f.width = f.height = 3;
      f.indices.assign(9, 1);
    }
    for (const char *action : {"w", "s", "a", ""})
      looks.Add("role\\" + std::to_string(l.figure) + action + ".cp", datawriter::FrameSetEntry(palette, frames));
  }
  folder.WriteRequiredPalettes();
  folder.Write("dat\\item3.dat", {});
  folder.Write("role\\NPC.mrg", looks.Build());
  MainRole = std::make_unique<Tmainrole>();
  MainRole->SetBudgetsForMemoryClass(3);
  TDXDraw screen, alone;
  screen.Surface.SetSize(800, 600);
  alone.Surface.SetSize(800, 600);
  globals.Set(DXDraw, &screen);
  Tqm_MenuHandler handler;
  globals.Set(qm_MenuHandler, &handler);
  // Scans row by row from the top, so the hit is the leftmost pixel of the figure's top row; (-1,
  // -1) means the colour is absent.
  const auto firstOf = [](const TDXDraw &dx, uint16_t colour) {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (dx.Surface.Pixel(x, y) == colour) return std::pair{x, y};
    return std::pair{-1, -1};
  };
  OpenFeedStBeast();
  TXut_FeedStBeast &panel = *SeaView().FeedStBeast();
  for (const auto &l : levels) {
    SCOPED_TRACE(static_cast<int>(l.level));
    SeaModule::Get().ShowBeastFeeding(l.level, 0);
    screen.Surface.Fill(0);
    panel.Draw(handler);
    // The same figure drawn alone at the level's point of the screen.
    alone.Surface.Fill(0);
    MainRole->DrawRoleInWindow(l.x, l.y, 0, l.figure, 4, 3, panel.Frame, alone, TRect{}, 0);
    const std::pair<int32_t, int32_t> expected = firstOf(alone, colourOf(l.figure));
    // Without this check a figure drawn on neither surface would give (-1, -1) twice and pass as
    // equal.
    EXPECT_NE(expected.first, -1);
    EXPECT_EQ(firstOf(screen, colourOf(l.figure)), expected);
  }
  // Modal state, panel and MainRole are given up here, while the handler and the screens still
  // exist; TearDown runs after these locals are gone.
  handler.SetModal(false, nullptr);
  CloseFeedStBeast();
  MainRole.reset();
}

} // namespace feedstbeastform_test

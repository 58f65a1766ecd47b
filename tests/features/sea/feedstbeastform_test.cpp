// The sacred beast's item feeding window: which items it takes, its grid of
// the fourth container, and the count asked for before the feeding is sent;
// the panel's feed button opens it in the panel's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "sea_world_fixture.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"

namespace feedstbeastform_test {

class FeedStBeastFormTest : public sea_world_fixture::SeaWorldTest {
protected:
  void SetUp() override {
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
  void TearDown() override {
    CloseFeedStBeastForm();
    CloseFeedStBeast();
    for (uint16_t id : added)
      gamedata::ItemIdIndex[id] = 0;
    globals.Restore();
  }
  // An item of the fourth container with that first effect.
  void AddItem(uint16_t id, uint32_t effect) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec &r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetName("item" + std::to_string(id));
    r.SetKind(34);
    r.SetEffect(0, effect, 0);
    gamedata::ItemIdIndex[id] = position;
    added.push_back(id);
  }
  void Carry(std::vector<uint16_t> ids) {
    role.UsedSlots[3] = static_cast<int32_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
      role.Bags[3][i] = {ids[i], 1};
  }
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
    notes.Notices.clear();
    OpenFeedStBeastForm();
    TXut_FeedStBeastForm& form = *SeaView().FeedStBeastForm();
    form.ItemClicked(59001);
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(form.OwnedCount, 2);
    EXPECT_EQ(input.Prompt, "请输入要喂养「item59001」物品的数量(1..2)");
    EXPECT_EQ(input.Editor->MaxLength, 5);
    input.Text = c.typed;
    input.Answer(c.ok);
    EXPECT_EQ(input.Editor->MaxLength, 16);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(!notes.Notices.empty() &&
                  notes.Notices.back().text == "请输入正确数量",
              c.noted);
    EXPECT_EQ(SeaView().FeedStBeastForm() == nullptr, c.closed);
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
  seaView.FeedStBeast()->MouseDown(0, 530, 330);
  EXPECT_EQ(seaView.FeedStBeast(), nullptr);
  ASSERT_NE(seaView.FeedStBeastForm(), nullptr);
  EXPECT_TRUE(seaView.FeedStBeastForm()->Visible);
}

} // namespace feedstbeastform_test

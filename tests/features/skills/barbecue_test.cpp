// The camp-fire barbecue window: opening over the fire clicked last, the
// grill's items and their slots, the food grid with its scroll rows,
// putting food on the grill by a drop on a slot or the fire, taking an item
// off, closing by its button or when the fire goes, and the flames drawn
// only from inside their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/mem8bit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_scroll.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/skills_view.h"
#include "world/qm_role.h"

namespace barbecue_test {

using org_test::Bytes;
using test_support::Hex;

constexpr uint32_t kFire = 77;

class BarbecueTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(qm_NowTime);
    globals.Set(qm_SceneCtrl, &scene);
    Item(44051, 34, "烤鱼", 1);
    Item(44052, 34, "烤鸡", 1);
    Item(44053, 34, "烤猪", 1);
    Item(28001, 34, "馒头", 1);  // not roastable
    Item(30101, 20, "熟肉", 20);  // roasted: taken off the grill
    Item(30102, 20, "大猪", 60);
    role.FArmStrength = 10;  // carries 50
    fireSlot = objects.AddItemNpc(kFire, TDrel_ItemNpc::kCampFire, 520, 500, 3, 0);
  }
  void TearDown() override {
    handler.Hover = nullptr;
    objects.Clear();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  void Item(uint16_t id, uint8_t kind, const char* name, uint8_t weight) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemIdIndex[id] = position;
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(kind);
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetWeight(weight);
  }
  // The window over the clicked fire with the grill's items.
  TDrel_Barbecue& Open(std::initializer_list<uint16_t> grill) {
    skill.ClickedTargetId = kFire;
    std::string payload;
    for (uint16_t id : grill) payload += PackWord(id);
    OpenBarbecue(payload);
    EXPECT_NE(SkillsView().Barbecue(), nullptr);
    return *SkillsView().Barbecue();
  }
  TDrel_BarbeImage& Cell(int32_t column, int32_t row) {
    return *SkillsView().Barbecue()->Cells[static_cast<size_t>(row * TDrel_Barbecue::kColumns + column)];
  }
  // Drags the cell's food and lets it go at the screen point.
  void DropCell(TDrel_BarbeImage& cell, int32_t x, int32_t y) {
    cell.Paint();
    cell.MouseDown(0, 0, 0);
    handler.MouseX = x, handler.MouseY = y;
    cell.MouseUp(0, 0, 0);
  }
  std::vector<std::string> Sent(uint8_t code, uint8_t sub) const {
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (m.size() >= 2 && uint8_t(m[0]) == code && uint8_t(m[1]) == sub) out.push_back(Hex(m));
    return out;
  }

  // Held by the test's module, which frees it.
  TDrel_ItemNpcManager& objects = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  Tqm_SceneCtrl scene;
  Tqm_StageCtrl stage{&sender};
  int32_t fireSlot = -1;
};

TEST_F(BarbecueTest, OpensOverTheClickedFireWithTheGrillsItems) {
  TDrel_Barbecue& b = Open({44051, 30101});
  EXPECT_EQ(b.GrillIds, (std::vector<uint16_t>{44051, 30101}));
  EXPECT_EQ(b.GrillNames, (std::vector<std::string>{"烤鱼", "熟肉"}));
  EXPECT_EQ(b.FireId, kFire);
  EXPECT_EQ(b.FireSlot, fireSlot);
  EXPECT_EQ(skill.ClickedTargetId, 0u);
  EXPECT_EQ(handler.ModalRoot, &b);
  // The server's next list refills the open window; a lone last byte is
  // dropped; an empty list empties the grill.
  OpenBarbecue(PackWord(44052) + Bytes({7}));
  EXPECT_EQ(SkillsView().Barbecue(), &b);
  EXPECT_EQ(b.GrillIds, (std::vector<uint16_t>{44052}));
  OpenBarbecue("");
  EXPECT_TRUE(b.GrillIds.empty());
  EXPECT_TRUE(b.GrillNames.empty());
}

TEST_F(BarbecueTest, AnEmptyListOpensAnEmptyGrillAndAFireNotFoundClosesIt) {
  SkillsView skillsView;
  skill.ClickedTargetId = 999;  // no such fire
  OpenBarbecue("");
  ASSERT_NE(skillsView.Barbecue(), nullptr);
  EXPECT_TRUE(skillsView.Barbecue()->GrillIds.empty());
  EXPECT_EQ(skillsView.Barbecue()->FireSlot, -1);
  objects.Tick();
  EXPECT_EQ(skillsView.Barbecue(), nullptr);
  EXPECT_EQ(Sent(0x98, 0x13), std::vector<std::string>{"98 13"});
  EXPECT_EQ(handler.ModalRoot, nullptr);
}

TEST_F(BarbecueTest, TheWindowClosesByItsButtonAndWhenItsFireGoesOut) {
  SkillsView skillsView;
  Open({});
  skillsView.Barbecue()->CloseButton->OnMouseDown();
  EXPECT_EQ(skillsView.Barbecue(), nullptr);
  EXPECT_EQ(Sent(0x98, 0x13).size(), 1u);
  Open({});
  objects.Tick();
  ASSERT_NE(skillsView.Barbecue(), nullptr) << "the fire still burns";
  objects.RemoveItemNpc(kFire, TDrel_ItemNpc::kCampFire);
  objects.Tick();
  EXPECT_EQ(skillsView.Barbecue(), nullptr);
  EXPECT_EQ(Sent(0x98, 0x13).size(), 2u);
}

TEST_F(BarbecueTest, FoodListHoldsTheRoastableItemsAndScrollsByRows) {
  // Twelve roastable foods (one waiting in a window, state 5), one other.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(role.AddItem(static_cast<uint16_t>(44051 + i % 3), static_cast<uint16_t>(i), 0, i == 1 ? 5 : 0));
  ASSERT_TRUE(role.AddItem(28001, 0, 0, 0));
  TDrel_Barbecue& b = Open({});
  ASSERT_EQ(b.FoodCount, 12);
  EXPECT_EQ(b.Food[0].Flag, 1);
  EXPECT_EQ(b.Food[1].Flag, 3);
  EXPECT_EQ(b.PageMax[TDrel_Barbecue::kPage - 1], 2);
  EXPECT_EQ(b.ScrollBar->Max, 2);
  // Only free entries show (and may be dragged).
  Cell(1, 0).Paint();
  EXPECT_EQ(Cell(1, 0).DragLocked, 1);
  Cell(2, 0).Paint();
  EXPECT_EQ(Cell(2, 0).DragLocked, 0);
  EXPECT_EQ(Cell(2, 0).Picture, 44053);
  // At the scroll bar's end the third row is at the top and the cells
  // below it are empty.
  b.ScrollBar->Position = 2;
  b.ScrollChanged();
  EXPECT_EQ(Cell(0, 0).Index(), 10);
  Cell(1, 0).Paint();
  EXPECT_EQ(Cell(1, 0).Picture, 44053);
  Cell(2, 0).Paint();
  EXPECT_EQ(Cell(2, 0).DragLocked, 1);
  Cell(0, 1).Paint();
  EXPECT_EQ(Cell(0, 1).DragLocked, 1);
  // Adding to the grill reads the food again; taking off does not.
  b.Food[0].Flag = 2;
  b.RemoveGrillItem(44051);
  EXPECT_EQ(b.Food[0].Flag, 2);
  b.AddGrillItem(44051);
  EXPECT_EQ(b.Food[0].Flag, 1);
  b.RemoveGrillItem(44051);
  b.RemoveGrillItem(44051);  // no longer there: nothing
  EXPECT_TRUE(b.GrillIds.empty());
}

TEST_F(BarbecueTest, AClickOnTheTrackLeavesTheRows) {
  // Thirty foods make six rows: the bar runs 0..5.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(role.AddItem(44051, static_cast<uint16_t>(i), 0, 0));
  TDrel_Barbecue& b = Open({});
  ASSERT_EQ(b.ScrollBar->Max, 5);
  int changes = 0;
  const TSimpleEvent change = b.ScrollBar->OnChange;
  b.ScrollBar->OnChange = [&] {
    ++changes;
    change();
  };
  // The bar stands at (501, 128) in the window at (110, 50), 166 high; its
  // track starts 28 pixels down, 4 in.
  const int32_t x = 110 + 501 + 6, top = 50 + 128;
  b.ScrollBar->MouseDown(0, x, top + 150);  // the down arrow, twice
  b.ScrollBar->MouseDown(0, x, top + 150);
  ASSERT_EQ(b.ScrollBar->Position, 2);
  ASSERT_EQ(changes, 2);
  EXPECT_EQ(Cell(0, 0).Index(), 10);
  // Row 2 of 5 puts the thumb 36 pixels down the track (y 64..84 of the bar).
  ASSERT_EQ(b.ScrollBar->ThumbPos, 36);
  for (const int32_t dy : {30, 120}) {  // above, then below the thumb
    b.ScrollBar->MouseDown(0, x, top + dy);
    EXPECT_EQ(b.ScrollBar->Position, 2) << dy;
    EXPECT_EQ(changes, 2) << dy;
    EXPECT_EQ(Cell(0, 0).Index(), 10) << dy;
  }
  b.ScrollBar->MouseDown(0, x, top + 10);  // the up arrow
  EXPECT_EQ(b.ScrollBar->Position, 1);
  EXPECT_EQ(Cell(0, 0).Index(), 5);
}

TEST_F(BarbecueTest, DroppedFoodGoesOnTheGrillFromASlotOrTheFire) {
  ASSERT_TRUE(role.AddItem(44051, 0x0102, 9, 0));
  ASSERT_TRUE(role.AddItem(44052, 0, 0, 0));
  TDrel_Barbecue& b = Open({});
  const int32_t slot3x = b.Left + 237, slot3y = b.Top + 136;
  struct Case {
    const char* where;
    int32_t x, y;
    bool sends;
  };
  const Case cases[] = {
      {"a grill slot's corner", slot3x, slot3y, true},
      {"its last pixel", slot3x + 43, slot3y + 43, true},
      {"past its square", b.Left + 237 + 44 + 60, b.Top + 136 - 50, false},
      {"the fire", 241, 186, true},
      {"the fire's far corner", 346, 328, true},
      {"beside the fire", 347, 329, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    sent.clear();
    b.RefreshFood();
    DropCell(Cell(0, 0), c.x, c.y);
    if (c.sends) {
      EXPECT_EQ(Sent(0x98, 0x14), std::vector<std::string>{"98 14 4D 00 00 00 13 AC 02 01 09"});
      EXPECT_EQ(b.Food[0].Flag, 2);
      Cell(0, 0).Paint();
      EXPECT_EQ(Cell(0, 0).DragLocked, 1) << "the entry waits for the server";
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(b.Food[0].Flag, 1);
    }
  }
  // With ten items on the grill (the server's list) nothing more goes on it;
  // the full grill is ten exactly: with an eleventh the food is put on again.
  sent.clear();
  b.RefreshFood();
  stage.Dispatch(0xB8, Bytes({26}) + std::string(20, '\x01'));
  ASSERT_EQ(b.GrillIds.size(), 10u);
  DropCell(Cell(1, 0), 241, 186);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(b.Food[1].Flag, 1);
  stage.Dispatch(0xB8, Bytes({27}) + PackWord(44053));
  ASSERT_EQ(b.GrillIds.size(), 11u);
  DropCell(Cell(1, 0), 241, 186);
  EXPECT_EQ(Sent(0x98, 0x14).size(), 1u);
  EXPECT_EQ(b.Food[1].Flag, 2);
}

TEST_F(BarbecueTest, ClickingAGrillItemTakesItOffWhenTheRoleCanCarryIt) {
  TDrel_Barbecue& b = Open({44051, 30101, 30102});
  const auto click = [&b](size_t slot, int32_t dx = 0, int32_t dy = 0) {
    const auto& p = TDrel_Barbecue::kSlotPos[slot];
    b.MouseDown(0, b.Left + p[0] + dx, b.Top + p[1] + dy);
  };
  click(1, 43, 43);
  EXPECT_EQ(b.Selected, 1);
  EXPECT_EQ(Sent(0x98, 0x15), std::vector<std::string>{"98 15 4D 00 00 00 95 75"});
  sent.clear();
  click(1, 44, 0);
  EXPECT_EQ(b.Selected, -1);
  EXPECT_TRUE(sent.empty());
  // Too heavy: the item stays.
  click(2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "负重不足");
  // Food of kind 34 is not taken off by a click.
  click(0);
  EXPECT_EQ(b.Selected, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(BarbecueTest, WhileTheWindowIsOpenNoFireAsksForAnother) {
  TDrel_ItemNpc& fire = *objects.Items(fireSlot);
  fire.Left = 500 - 52, fire.Top = 500 - 76;
  Open({});
  sent.clear();
  fire.Click(fire.Left + 10, fire.Top + 10);
  EXPECT_TRUE(Sent(0x98, 0x12).empty());
  SkillsView().Barbecue()->Close();
  fire.Click(fire.Left + 10, fire.Top + 10);
  EXPECT_EQ(Sent(0x98, 0x12).size(), 1u);
}

// Records the memory pictures drawn.
class FireCanvas : public widget_test::RecordingCanvas {
 public:
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& r, bool transparent) override {
    calls.push_back({"mem", 0, x, y, r, {}, 0, 0, transparent, 0, &source});
  }
};

TEST_F(BarbecueTest, FlamesAndGrillAreDrawnAtTheirPlaceFromInsideTheirPictures) {
  FireCanvas fires;
  Tqm_WidgetCanvas* previous = SetWidgetCanvas(&fires);
  const auto makePictures = [](auto& set) {
    for (auto& pic : set) {
      pic = std::make_unique<Tqm_Mem8bit>();
      pic->SetSize(200, 60);
    }
  };
  makePictures(objects.FirePics);
  makePictures(objects.GrillPics);
  TDrel_Barbecue& b = Open({});
  TDrel_ItemNpc& fire = *objects.Items(fireSlot);
  // The frames reach past the pictures' right and bottom edges.
  fire.Value2 = 0;
  fire.Value1 = 3;
  fire.FrameRectA = {144, 0, 240, 96};
  fire.FrameRectB = {150, 0, 294, 144};
  b.DrawFire();
  std::vector<widget_test::Call> drawn;
  for (const widget_test::Call& c : fires.calls)
    if (c.what == "mem") drawn.push_back(c);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].mem, objects.FirePics[0].get());
  EXPECT_EQ(std::tie(drawn[0].x, drawn[0].y), std::make_tuple(250, 210));
  EXPECT_EQ(std::tie(drawn[0].rect.Left, drawn[0].rect.Top, drawn[0].rect.Right, drawn[0].rect.Bottom),
            std::make_tuple(144, 0, 200, 60));
  EXPECT_EQ(drawn[1].mem, objects.GrillPics[2].get());
  EXPECT_EQ(std::tie(drawn[1].x, drawn[1].y), std::make_tuple(230, 180));
  EXPECT_EQ(drawn[1].rect.Right, 200);
  // A smaller fire sits lower; frames wholly outside draw nothing; no fire
  // size and no grill draw nothing.
  fires.calls.clear();
  fire.Value2 = 1;
  fire.FrameRectB = {300, 0, 444, 144};
  b.DrawFire();
  const std::vector<widget_test::Call> smaller = fires.Of("mem");
  ASSERT_EQ(smaller.size(), 1u);
  EXPECT_EQ(smaller[0].y, 258);
  fires.calls.clear();
  fire.Value2 = 255;
  fire.Value1 = 255;
  b.DrawFire();
  EXPECT_TRUE(fires.calls.empty());
  SetWidgetCanvas(previous);
}

}  // namespace barbecue_test

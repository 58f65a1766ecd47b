/*
 * Checks the scroll bars, buttons, item image and animation of the kits. The scroll bar turns a
 * position into a thumb place and a range of items, and a moved thumb back into a position. Item
 * images and animations read the global clock qm_NowTime when they paint or run, so the tests
 * advance it by hand between calls. Callbacks count or collect what each widget reports, and the
 * recording canvas shows what was drawn.
 */
#include <memory>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mrgfile.h"
#include "kits_fixture.h"

namespace pya_widgets_test {

using kits_test::KitTest;
using widget_test::TestForm;

class PyaScrollTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form = std::make_unique<TestForm>();
    form->SetBounds(100, 100, 200, 200);
    scroll = std::make_unique<TPya_Scroll>(form.get(), 1);
    // The thumb has 138 - 25 = 113 pixels to move in; the expected thumb places below are all
    // worked out from that.
    scroll->SetLayout(180, 10, 12, 150);  // thumb from 25 to 138
    scroll->SetPageSize(4);
    scroll->OnChange = [this] { ++changes; };
  }
  // Declared before the scroll bar and so destroyed after it, since the bar is built on a pointer
  // to this form.
  std::unique_ptr<TestForm> form;
  std::unique_ptr<TPya_Scroll> scroll;
  int changes = 0;
};

TEST_F(PyaScrollTest, LayoutAndPositionsOutsideTheRangeChangeNothing) {
  // The track is kept in screen coordinates, 100 + 180 + 1 across, while the arrow and the thumb
  // stay relative to the form: 10 + 150 - 12 = 148.
  EXPECT_EQ(scroll->TrackLeft, 281);
  EXPECT_EQ(scroll->TrackTop, 126);
  EXPECT_EQ(scroll->TrackHeight, 119);
  EXPECT_EQ(scroll->DownButton->Top, 148);
  EXPECT_EQ(scroll->Thumb->Top, 25);
  scroll->SetMax(10);
  EXPECT_EQ(changes, 1);
  // The first two lie outside 0 to 10 and the third is already the position, so OnChange stays
  // quiet for all three.
  for (int32_t p : {-1, 11, 0}) {
    scroll->SetPosition(p);
    EXPECT_EQ(scroll->Position, 0);
  }
  EXPECT_EQ(changes, 1);
  scroll->SetPosition(2);
  // Positions count pages here: page 2 of 4 items runs from 2 * 4 = 8 to 11.
  EXPECT_EQ(scroll->FirstIndex, 8);
  EXPECT_EQ(scroll->LastIndex, 11);
  scroll->SetPageSize(8);  // the position stays, the items reset until the next step
  EXPECT_EQ(scroll->Position, 2);
  EXPECT_EQ(scroll->FirstIndex, 0);
  EXPECT_EQ(scroll->LastIndex, 7);
  scroll->ScrollDown();
  EXPECT_EQ(scroll->Position, 3);
  // 113 * 3 / 10 is 33 in whole numbers, so the thumb stands at 58.
  EXPECT_EQ(scroll->Thumb->Top, 25 + 113 * 3 / 10);
  EXPECT_EQ(changes, 2);
}

TEST_F(PyaScrollTest, AThumbAtTheVeryBottomKeepsThePositionAndMaxZeroStaysAtTheTop) {
  scroll->SetMax(5);
  changes = 0;
  scroll->Thumb->Top = 25 + 113 / 2;  // (56 x 6) div 113 = 2
  scroll->ThumbMoved();
  EXPECT_EQ(scroll->Position, 2);
  EXPECT_EQ(changes, 1);
  // The same formula gives 113 * 6 / 113 = 6 at the lowest place, one past Max, so the position
  // must not follow the thumb there.
  scroll->Thumb->Top = 138;  // Max + 1: ignored
  scroll->ThumbMoved();
  EXPECT_EQ(scroll->Position, 2);
  scroll->SyncThumb();  // released: back to the position's place
  // 25 + 226 / 5 = 70, not the 81 the thumb was dragged to earlier, because pixels to position and
  // back both round down.
  EXPECT_EQ(scroll->Thumb->Top, 25 + 113 * 2 / 5);
  changes = 0;
  scroll->SetMax(0);
  EXPECT_EQ(scroll->Thumb->Top, 25);
  EXPECT_EQ(changes, 0);
}

TEST_F(PyaScrollTest, AThumbWithoutRangeTakesNoStep) {
  // The thumb's range is zero, and ThumbMoved must not divide by it; the position stays 0.
  scroll->SetLayout(180, 10, 12, 37);  // lowest 25, highest 25
  scroll->SetMax(3);
  changes = 0;
  scroll->ThumbMoved();
  EXPECT_EQ(scroll->Position, 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(PyaScrollTest, TheItemWiseBarReportsItemsFromItsPosition) {
  TPya_Scroll2 items(form.get(), 1);
  items.SetLayout(0, 0, 12, 150);
  items.SetPageSize(5);
  items.SetMax(10);
  items.SetPosition(10);
  items.SyncThumb();
  // Unlike TPya_Scroll, the position is itself the first item, not a page to be multiplied by the
  // page size. The last index may run past Max.
  EXPECT_EQ(items.FirstIndex, 10);
  EXPECT_EQ(items.LastIndex, 14);
}

TEST_F(PyaScrollTest, TheTrackEndIsDrawnByTheTrackHeight) {
  kitCanvas.names["scr004"] = 3;
  // Laid out again because SetUp ran before the canvas knew this picture name.
  scroll->SetLayout(180, 10, 12, 150);
  kitCanvas.calls.clear();
  scroll->PaintTrack();
  auto rects = kitCanvas.Of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].rect.Top, 286);
  // The end piece covers the last 10 pixels of the track, so its y is the track's bottom less 10.
  // A track of 300 takes the piece from another row of the picture.
  EXPECT_EQ(rects[1].y, 126 + 119 - 10);
  scroll->SetTrackRect(0, 0, 10, 300);
  kitCanvas.calls.clear();
  scroll->PaintTrack();
  rects = kitCanvas.Of("rect");
  EXPECT_EQ(rects[1].rect.Top, 10);
  EXPECT_EQ(rects[1].y, 100 + 14);
}

class PyaControlsTest : public KitTest {};

TEST_F(PyaControlsTest, TextButtonsCentreTheirTextAndStaySelected) {
  TPya_StrBtn b(nullptr);
  b.SetBounds(10, 10, 60, 20);
  b.SetText("abcdefghijkl", 0, 0);
  // Twelve letters need 96 pixels in a button of 60; the start stops at 0 instead of going
  // negative. Four letters give (60 - 32) / 2 = 14.
  EXPECT_EQ(b.TextX, 0);
  b.SetText("abcd", 0, 0);
  EXPECT_EQ(b.TextX, 14);
  b.SetText("ab", 1, 0);
  EXPECT_EQ(b.TextX, 18);
  std::vector<uint8_t> picks;
  b.Index = 4;
  b.OnSelect = [&](uint8_t i) { picks.push_back(i); };
  // MouseDown judges by the point it is given, whereas Draw further down uses the handler's mouse.
  b.MouseDown(0, 0, 0);  // outside: reported, not selected
  EXPECT_FALSE(b.Selected);
  b.MouseDown(0, 15, 15);
  EXPECT_TRUE(b.Selected);
  EXPECT_EQ(picks, (std::vector<uint8_t>{4, 4}));
  Mouse(15, 15);
  b.Draw(handler);
  EXPECT_EQ(b.CurrentColour, 0xFFE0u);
  EXPECT_EQ(handler.Hover, &b);
  b.Shown = false;
  kitCanvas.calls.clear();
  b.Draw(handler);
  EXPECT_TRUE(kitCanvas.calls.empty());
}

TEST_F(PyaControlsTest, ValueButtonsReportTheirValueEnabledOrNot) {
  TPya_AddButton b(nullptr);
  b.Value = 12;
  std::vector<int32_t> downs;
  b.OnValueDown = [&](int32_t v) { downs.push_back(v); };
  b.Enabled = false;
  // The value is reported even though the button is disabled, so an owner that cares has to check
  // Enabled itself.
  b.MouseDown(0, 0, 0);
  EXPECT_EQ(downs, std::vector<int32_t>{12});

  TestForm parent;
  TPya_TabButton tab(&parent);
  tab.Enabled = true;
  tab.Value = 3;
  int32_t got = -1;
  tab.OnValueDown = [&](int32_t v) { got = v; };
  tab.MouseDown(0, 0, 0);
  // A tab button writes its value into the parent form as well as reporting it.
  EXPECT_EQ(parent.Value, 3);
  EXPECT_EQ(got, 3);
}

TEST_F(PyaControlsTest, AnItemImageDescribesOncePerHoverAfter400Ms) {
  struct Info {
    uint16_t id;
    int32_t extra;
  };
  std::vector<Info> infos;
  KitHooks.ShowItemInfo = [&](uint16_t id, uint16_t, uint8_t, int32_t, int32_t, int32_t extra) {
    infos.push_back({id, extra});
  };
  TPya_ItemImage img(nullptr);
  EXPECT_TRUE(img.DragLocked);
  img.SetItem(501, 2, 1, 77, 2);
  img.MouseEnter();
  // Exactly 400 ms is still too early; the description comes at 401, and the next paint does not
  // repeat it. The picture is drawn in all three paints.
  qm_NowTime += 400;
  img.Paint();
  EXPECT_TRUE(infos.empty());
  qm_NowTime += 1;
  img.Paint();
  img.Paint();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].extra, 77);
  EXPECT_EQ(kitCanvas.Of("item").size(), 3u);

  img.SetItem(501, 0, 0, 0, 23);  // no picture, no description
  img.MouseEnter();
  qm_NowTime += 500;
  kitCanvas.calls.clear();
  img.Paint();
  EXPECT_TRUE(kitCanvas.Of("item").empty());
  EXPECT_EQ(infos.size(), 1u);

  img.SetItem(0, 0, 0, 0, 0);  // hidden
  img.MouseEnter();
  qm_NowTime += 500;
  img.Paint();
  EXPECT_TRUE(kitCanvas.Of("item").empty());
  EXPECT_EQ(infos.size(), 1u);
  img.MouseLeave();
  EXPECT_FALSE(img.Hovering);

  std::vector<int32_t> downs;
  img.Value = 6;
  img.OnValueDown = [&](int32_t v) { downs.push_back(v); };
  img.SetItem(501, 0, 0, 0, 0);
  img.MouseDown(0, 0, 0);
  EXPECT_EQ(downs, std::vector<int32_t>{6});
  // DragLocked is on from construction, so a press reports the value but starts no drag.
  EXPECT_FALSE(img.Dragging);
}

// An archive holding one 40 x 10 palettised strip named "ani".
std::unique_ptr<Tqm_MrgFile> StripArchive() {
  datawriter::MrgWriter w;
  // All 400 pixels use palette entry 1.
  w.Add("ani", datawriter::RlePicture(40, 10, 0, 0, {0, 0xFFFF}, std::vector<uint8_t>(400, 1)));
  return Tqm_MrgFile::FromBytes(w.Build());
}

TEST_F(PyaControlsTest, AFourColumnAnimationInEndModeTwoShowsThreeFramesAndStops) {
  // The archive is passed by reference, so it is declared first and outlives the animation.
  auto archive = StripArchive();
  TPya_Ani ani(*archive, "ani", 4, 1);
  EXPECT_EQ(ani.FrameWidth, 10);
  ani.EndMode = 2;
  int ends = 0;
  ani.OnEnd = [&] { ++ends; };
  ani.Start(5, 6, 100, 0);
  std::vector<int32_t> shown;
  for (int i = 0; i < 6; ++i) {
    ani.Run();
    // Each frame is 10 wide, so the source's left edge divided by 10 is the column drawn.
    if (!kitCanvas.Of("mem").empty()) shown.push_back(kitCanvas.Of("mem").back().rect.Left / 10);
    kitCanvas.calls.clear();
    // One millisecond more than the frame time, so each pass may move on by a frame. The fourth
    // column is not shown in this end mode.
    qm_NowTime += 101;
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ani.Playing);
}

TEST_F(PyaControlsTest, EndModesThreeAndFour) {
  auto archive = StripArchive();
  TPya_Ani timed(*archive, "ani", 2, 2);
  timed.EndMode = 3;
  int ends = 0;
  timed.OnEnd = [&] { ++ends; };
  timed.Start(0, 0, 50, 300);
  // The last argument of Start limits the whole playing time to 300 ms. Ten runs 51 ms apart reach
  // 459, well past it, and OnEnd still comes once.
  for (int i = 0; i < 10; ++i, qm_NowTime += 51) timed.Run();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timed.Playing);

  TPya_Ani slide(*archive, "ani", 4, 1);
  slide.EndMode = 4;
  slide.LeftLimit = 0;
  ends = 0;
  slide.OnEnd = [&] { ++ends; };
  slide.Start(7, 0, 50, 0);
  // Each run moves the picture 3 to the left, 7, 4, 1, -2, without the clock advancing. Below
  // LeftLimit it stops, and the last two runs do nothing.
  for (int i = 0; i < 5; ++i) slide.Run();
  EXPECT_EQ(slide.X, -2);
  EXPECT_EQ(ends, 3);  // every run, the stopping one too
  EXPECT_FALSE(slide.Playing);
}

TEST_F(PyaControlsTest, AnAnimationWithoutFramesNeverPlays) {
  auto archive = StripArchive();
  struct Case {
    const char* entry;
    int32_t cols, rows;
  };
  // A missing entry, no columns and no rows each leave nothing to play, so Start must not set
  // Playing.
  for (const Case& c : {Case{"none", 4, 1}, Case{"ani", 0, 1}, Case{"ani", 4, 0}}) {
    TPya_Ani ani(*archive, c.entry, c.cols, c.rows);
    ani.Start(0, 0, 10, 0);
    ani.Run();
    qm_NowTime += 11;
    ani.Run();
    EXPECT_FALSE(ani.Playing) << c.entry << " " << c.cols << "x" << c.rows;
  }
  // The other constructor takes a picture index: -1 is no picture, while a valid one is drawn
  // straight from the canvas as "rect", not as a memory picture.
  TPya_Ani cached(-1, 10, 10, 2, 2);
  cached.Start(0, 0, 10, 0);
  EXPECT_FALSE(cached.Playing);
  kitCanvas.names["x"] = 2;
  TPya_Ani picture(2, 10, 10, 2, 2);
  picture.Start(0, 0, 10, 0);
  picture.Run();
  EXPECT_EQ(kitCanvas.Of("rect").size(), 1u);
}

}  // namespace pya_widgets_test

namespace pya_widgets_test {

TEST_F(PyaScrollTest, TrackValuesOutsideSixteenBitsStopAtTheEnds) {
  // Values are held at 0 or 65535 instead of wrapping; in sixteen bits 70000 would turn into 4464
  // and -3 into 65533.
  scroll->SetTrackRect(70000, -500, -3, 100);
  EXPECT_EQ(scroll->TrackLeft, 65535);
  EXPECT_EQ(scroll->TrackTop, 0);
  EXPECT_EQ(scroll->TrackWidth, 0);
  EXPECT_EQ(scroll->TrackHeight, 100);
}

}  // namespace pya_widgets_test

/*
 * Plays the picture sequences of the global JPGAnim window on a clock the tests advance.
 * OpenJPGAnim creates the window, each Draw moves on one frame once its interval has passed, and
 * after the last frame the window reports OnFinish and clears the global. Pictures are read below
 * ShareFolder, which the fixture points at a temporary folder; only one test fills it, since the
 * timing does not depend on pictures.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/kits/b_jpganim.h"
#include "graphics/mrgfile.h"
#include "kits_fixture.h"
#include "support/sample_families.h"

namespace jpganim_test {

using kits_test::KitTest;

class JpgAnimTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Both globals are handed to Keep before the fixture changes them.
    kept.Keep(ShareFolder, JPGAnim);
    root = (std::filesystem::temp_directory_path() / ("falrenne_jpganim_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root);
    ShareFolder = root + "/";
  }
  void TearDown() override {
    // Undoes the reader one test installs. The window is then closed and freed before its folder
    // is removed.
    SetChineseTypeReader(nullptr);
    CloseJPGAnim();
    handler.ResetForms();
    KitTest::TearDown();
    std::filesystem::remove_all(root);
  }
  // Plays the open window on 1 ms frame ticks; the intervals shown, in order.
  std::vector<uint32_t> Play(uint32_t& finishedAt) {
    // The first frame is current as soon as the window opens, so its interval is taken before any
    // tick.
    std::vector<uint32_t> intervals{JPGAnim->Interval};
    bool finished = false;
    JPGAnim->OnFinish = [&] { finished = true; };
    uint8_t index = JPGAnim->FrameIndex;
    // The guard ends the loop if the window never finishes; the longer sequence needs 28234 ticks.
    for (int guard = 0; !finished && guard < 100000; ++guard) {
      ++qm_NowTime;
      JPGAnim->Draw(handler);
      // finished is tested first because JPGAnim is null once the window has finished.
      if (!finished && JPGAnim->FrameIndex != index) {
        index = JPGAnim->FrameIndex;
        intervals.push_back(JPGAnim->Interval);
      }
    }
    finishedAt = qm_NowTime;
    return intervals;
  }
  std::string root;
};

TEST_F(JpgAnimTest, TheTwoSequencesLastTheirTotalsOnTheFrameClock) {
  struct Case {
    uint8_t kind;
    size_t frames;
    uint32_t total;
  };
  for (const Case& c : {Case{0, 157, 20930}, Case{1, 239, 27995}}) {
    const uint32_t start = qm_NowTime;
    // The folder is empty here, so frames without pictures must keep their full intervals.
    OpenJPGAnim(c.kind);
    ASSERT_NE(JPGAnim, nullptr);
    EXPECT_EQ(handler.ModalRoot, JPGAnim);
    uint32_t finishedAt = 0;
    const std::vector<uint32_t> intervals = Play(finishedAt);
    // For kind 0 the 157 waits take 20930 + 157 = 21087 ms in all.
    EXPECT_EQ(intervals.size(), c.frames);
    uint32_t sum = 0;
    for (uint32_t i : intervals) sum += i;
    EXPECT_EQ(sum, c.total);
    // Each wait ends at the first tick after its interval: one 1 ms tick more a frame.
    EXPECT_EQ(finishedAt - start, c.total + c.frames);
    EXPECT_EQ(JPGAnim, nullptr);
    EXPECT_FALSE(handler.Modal);
    // Frees the finished window before the next case opens another.
    handler.ResetForms();
  }
}

TEST_F(JpgAnimTest, TextFramesFollowTheTextSetting) {
  // Names count from 1, so index 39 is number 40, and the digit after the letter is the kind plus
  // one.
  EXPECT_EQ(TB_JPGAnim::FrameNames(0, true)[39], "G10040");
  EXPECT_EQ(TB_JPGAnim::FrameNames(0, false)[39], "T10040");
  EXPECT_EQ(TB_JPGAnim::FrameNames(0, false)[38], "T10039");
  // Even with true this frame keeps its T, so the flag changes only some frames.
  EXPECT_EQ(TB_JPGAnim::FrameNames(0, true)[156], "T10157");
  EXPECT_EQ(TB_JPGAnim::FrameNames(1, true)[234], "G20235");
  EXPECT_EQ(TB_JPGAnim::FrameNames(1, false)[234], "T20235");
  EXPECT_EQ(TB_JPGAnim::FrameNames(1, false).size(), 239u);
  EXPECT_TRUE(TB_JPGAnim::FrameNames(2, true).empty());
}

TEST_F(JpgAnimTest, AMissingFrameKeepsTheLastPictureAndAnOpenWindowGoesOn) {
  test_support::LinkAllFamilies(root);
  SetChineseTypeReader([] { return 1; });  // traditional characters
  OpenJPGAnim(0);
  TB_JPGAnim* anim = JPGAnim;
  // Opening has already decoded the first frame.
  EXPECT_EQ(anim->FramesDecoded, 1);
  EXPECT_EQ(anim->Frames[39], Tqm_MrgFile("pic\\smlanti.mrg").FindEntry("T10040"));
  ASSERT_NE(anim->Background, nullptr);
  const uint16_t before = anim->FramePic.Pixel(120, 170);
  // A pixel of 0 could not show later that the old picture was kept.
  EXPECT_NE(before, 0);
  // An index of -1 stands for a frame that is not in the file.
  anim->Frames[1] = -1;
  qm_NowTime += 131;
  anim->Draw(handler);
  EXPECT_EQ(anim->FrameIndex, 1);
  // The sequence moves on to frame 1, but nothing new is decoded.
  EXPECT_EQ(anim->FramesDecoded, 1);
  EXPECT_EQ(anim->FramePic.Pixel(120, 170), before);
  OpenJPGAnim(1);  // the playing window keeps its sequence
  EXPECT_EQ(JPGAnim, anim);
  EXPECT_EQ(anim->Kind, 0);
  qm_NowTime += 131;
  anim->Draw(handler);
  // Frame 2 exists again, so decoding resumes.
  EXPECT_EQ(anim->FramesDecoded, 2);
  const auto mems = kitCanvas.Of("mem");
  ASSERT_GE(mems.size(), 2u);
  EXPECT_EQ(mems.back().x, 273 + 7);
  EXPECT_FALSE(mems.back().transparent);
}

TEST_F(JpgAnimTest, AnUnknownKindFinishesAtTheFirstDueTick) {
  OpenJPGAnim(7);
  int finished = 0;
  JPGAnim->OnFinish = [&] { ++finished; };
  // No time has passed since opening, so this draw must leave the window open; the next one goes
  // through JPGAnim again.
  JPGAnim->Draw(handler);
  qm_NowTime += 1;
  JPGAnim->Draw(handler);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(JPGAnim, nullptr);
}

}  // namespace jpganim_test

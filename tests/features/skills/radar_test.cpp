// The prospecting radar on a fake clock: twelve arrow flashes 400 ms apart,
// then the level's sweep and beep; the buttons by level and the time since
// the last report; the levels and directions held in range; the answers.
#include "features/org/org_fixture.h"
#include "features/skills/pelk_radar.h"
#include "support/hex.h"
#include "support/views/skills_view.h"

namespace radar_test {

class RadarTest : public org_test::OrgTest {};

TEST_F(RadarTest, TheArrowFlashesTwelveTimesThenTheLevelsSweepAndBeepRun) {
  TPelk_Radar& radar = SkillsView().MakeRadar();
  radar.Report(1000, 3, 4, 12);
  EXPECT_EQ(radar.ArrowX, 55);
  EXPECT_EQ(radar.ArrowY, 56);
  EXPECT_EQ(radar.ArrowRect.Left, 164);
  EXPECT_EQ(radar.ArrowRect.Right, 205);
  uint32_t now = 1000;
  int flashes = 0;
  // Every 100 ms for six seconds: a flash once more than 400 ms passed.
  for (; now <= 7000 && radar.BlinkCount < TPelk_Radar::kBlinks; now += 100) {
    const TPelk_Radar::Frame f = radar.Step(now);
    EXPECT_TRUE(f.Blinking);
    flashes += f.ArrowDrawn;
  }
  EXPECT_EQ(flashes, 12);
  EXPECT_EQ(now, 1000u + 12 * 500 + 100);  // 401 ms and more on a 100 ms step: every fifth step
  // Level 3: the yellow sweep a frame per 200 ms, "radars3" once a second.
  const uint32_t start = now - 100;
  std::vector<std::string> sounds;
  int frames = 0;
  uint8_t lastFrame = radar.SweepFrame;
  for (uint32_t t = start + 50; t <= start + 3000; t += 50) {
    const TPelk_Radar::Frame f = radar.Step(t);
    EXPECT_FALSE(f.Blinking);
    EXPECT_STREQ(f.Sweep, "radarY");
    if (f.SweepFrame != lastFrame) ++frames;
    lastFrame = f.SweepFrame;
    if (!f.Sound.empty()) {
      sounds.push_back(f.Sound);
      EXPECT_TRUE(f.SoundGuard);
    }
  }
  EXPECT_EQ(frames, 3000 / 250);
  EXPECT_EQ(sounds, (std::vector<std::string>{"radars3", "radars3"}));
  // A second report changes the level but flashes no more.
  radar.Report(9000, 0, 0, 12);
  const TPelk_Radar::Frame f = radar.Step(9001);
  EXPECT_FALSE(f.Blinking);
  EXPECT_STREQ(f.Sweep, "radarR");
  EXPECT_EQ(radar.ArrowX, 55);  // direction 0 keeps the place
}

TEST_F(RadarTest, ButtonsByLevelAndTime) {
  struct Case {
    uint8_t level;
    uint32_t since;
    bool apply, cancel;
  };
  for (const Case& c : {Case{0, 0, true, true}, Case{2, 300000, false, false}, Case{2, 300001, false, true},
                        Case{9, 0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.since));
    TPelk_Radar& radar = SkillsView().MakeRadar();
    radar.Report(5000, c.level, 12, 7);
    EXPECT_LE(radar.Strength, 5);
    EXPECT_EQ(radar.ArrowRect.Left, 41 * 8);  // the arrow of direction 8
    const TPelk_Radar::Frame f = radar.Step(5000 + c.since);
    EXPECT_EQ(f.ApplyShown, c.apply);
    EXPECT_EQ(f.CancelShown, c.cancel);
  }
  SkillsView().Radar()->ApplyClick();
  SkillsView().Radar()->CancelClick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(test_support::Hex(sent[0]), "A0 02 07 00 01");
  EXPECT_EQ(test_support::Hex(sent[1]), "A0 02 07 00 02");
}

}  // namespace radar_test

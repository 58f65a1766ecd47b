/*
 * Drives the sound manager through the global functions and its own methods, then checks the
 * recorded device commands, the slot table, the globals and the rendered samples. Most tests start
 * with MakeOn, since loading and playing need the switches on. PlaySound and PlayMusic decide from
 * names and times kept in globals, so a test that builds several managers in a loop resets those
 * globals each time. The last test reads a wave stream directly, without a manager.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/qm_filelog.h"
#include "sound_fixture.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"

namespace {

using platform::AudioOp;
using soundtest::SoundTest;

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // Moves on by one character after a match, so overlapping matches count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// ---- effects -----------------------------------------------------------------

TEST_F(SoundTest, RepeatInterval) {
  struct Case {
    const char* first;
    const char* second;
    bool noRepeat;
    // Held in 64 bits so that start plus gap can pass 32 bits; the cast in the last check then
    // wraps it as the clock does.
    uint64_t start;
    uint32_t gap;
    int plays;
  };
  // A repeat at 720 ms is still suppressed and one at 721 ms plays. In the wrapping rows
  // 0xFFFFFF00 + 300 becomes 44, and the elapsed time must still come out as 300.
  const Case cases[] = {
      {"sg04", "sg04", true, 1000000, 0, 1},
      {"sg04", "sg04", true, 1000000, 700, 1},
      {"sg04", "sg04", true, 1000000, 720, 1},
      {"sg04", "sg04", true, 1000000, 721, 2},
      {"sg04", "sg04", false, 1000000, 0, 2},
      {"sg04", "SG04", true, 1000000, 500, 1},  // one name in either case
      {"sg04", "radars1", true, 1000000, 0, 2},
      {"sg04", "sg04", true, 0xFFFFFF00u, 300, 1},  // the millisecond clock wraps between the two
      {"sg04", "sg04", true, 0xFFFFFF00u, 800, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " + std::to_string(c.gap) + " ms");
    ResetGlobals();
    MakeOn();
    // Has to follow ResetGlobals, which sets the clock to 0.
    qm_NowTime = static_cast<uint32_t>(c.start);
    PlaySound(c.first, c.noRepeat);
    qm_NowTime += c.gap;
    PlaySound(c.second, c.noRepeat);
    EXPECT_EQ(Count(AudioOp::Play), c.plays);
    // A suppressed repeat leaves the time alone, so the interval runs from the last sound let
    // through, not from the last request.
    EXPECT_EQ(LastSoundTime, static_cast<uint32_t>(c.start + (c.plays == 2 ? c.gap : 0)));
  }
}

TEST_F(SoundTest, PlaySoundPlaysTheToneOnce) {
  MakeOn();
  PlaySound("sg04", true);
  EXPECT_EQ(LastSoundName, "SG04");
  EXPECT_EQ(Count(AudioOp::CreateVoice), 1);
  const size_t rate = Audio().OutputRate();
  // Renders 500 ms, which takes in the whole 400 ms tone. The 100 ms rendered next would be loud
  // if the voice looped.
  EXPECT_GT(Peak(rate / 2), 10000) << "400 ms of tone";
  EXPECT_EQ(Peak(rate / 10), 0) << "not looped";
}

TEST_F(SoundTest, EffectsOffLeavesEverythingAlone) {
  Make();
  // Marker values: with effects off, PlaySound must return before it touches the repeat state.
  LastSoundName = "X";
  LastSoundTime = 5;
  PlaySound("sg04", false);
  EXPECT_EQ(LastSoundName, "X");
  EXPECT_EQ(LastSoundTime, 5u);
  EXPECT_TRUE(Audio().Commands().empty());
  EXPECT_EQ(SoundManager->LoadWave("sg04", false, 0, 0), -1);
}

TEST_F(SoundTest, NamesAreFoundInAnyCaseAndInArchiveOrder) {
  MakeOn();
  PlaySound("RADARS1", true);  // stored as "radars1"
  // Slot 4 is the first effect slot. It holds the upper-case name, not the archive's spelling.
  EXPECT_EQ(SoundManager->SlotName(4), "RADARS1");
  EXPECT_EQ(Count(AudioOp::Play), 1);

  // The first archive that holds a name supplies it: 400 ms, not the second's 100 ms.
  Audio().ClearCommands();
  ASSERT_GE(SoundManager->LoadWave("Sg04", false, 0, 0), 0);
  ASSERT_EQ(Audio().Commands().front().op, AudioOp::CreateVoice);
  // 400 ms at 8000 Hz are 3200 frames; the second archive's tone would give 800.
  EXPECT_EQ(Audio().Commands().front().value, 3200) << "frames of the created voice";
  EXPECT_GE(SoundManager->LoadWave("onlysecond", false, 0, 0), 0);
}

TEST_F(SoundTest, UnknownNamePlaysNothingButCountsForTheRepeatTest) {
  MakeOn();
  EXPECT_EQ(SoundManager->LoadWave("nosuch", false, 0, 0), -1);
  PlaySound("nosuch", true);
  // The repeat state is updated although nothing was loaded, so a missing sound asked for again at
  // once counts as a repeat.
  EXPECT_EQ(LastSoundName, "NOSUCH");
  EXPECT_EQ(LastSoundTime, qm_NowTime);
  EXPECT_TRUE(Audio().Commands().empty());
  for (int slot = 1; slot <= TsoundForm::WaveSlotCount; ++slot) EXPECT_EQ(SoundManager->SlotName(slot), "");
}

TEST_F(SoundTest, SlotsAreReplacedRoundRobin) {
  TsoundForm& s = MakeOn();
  auto name = [](int i) {
    char n[16];
    std::snprintf(n, sizeof n, "E%02d", i);
    return std::string(n);
  };
  // LoadWave returns an index into the wave list, counted from 0, while slots count from 1. Three
  // music items come first, so E01 gets index 3 in slot 4 and E17 gets index 19 in slot 20.
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(s.LoadWave(name(i), false, 0, 0), i + 2);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(s.SlotName(slot), "") << "music slots stay free";
  for (int slot = 4; slot <= 20; ++slot) EXPECT_EQ(s.SlotName(slot), name(slot - 3));
  // Seventeen loads went through slots 4 to 20 and wrapped past the music slots.
  EXPECT_EQ(s.NextSlot(), 4);
  EXPECT_EQ(Count(AudioOp::CreateVoice), 17);

  // Loading a wave that is in a slot reads nothing again.
  const auto e05 = VoiceOf("E05");
  EXPECT_EQ(s.LoadWave("e05", false, 0, 0), 7);
  EXPECT_EQ(Count(AudioOp::CreateVoice), 17);
  EXPECT_EQ(VoiceOf("E05"), e05);

  // The 18th replaces slot 4; its item goes to the end of the wave list.
  const auto e01 = VoiceOf("E01");
  // Removing E01 from index 3 moves the later items down by one, so E02 goes from 4 to 3 and the
  // new item takes 19. An index kept from before a replacement may therefore name another wave;
  // slot numbers do not shift.
  EXPECT_EQ(s.LoadWave("E18", false, 0, 0), 19);
  EXPECT_EQ(s.SlotName(4), "E18");
  EXPECT_EQ(s.WaveName(19), "E18");
  EXPECT_EQ(s.WaveName(3), "E02");
  EXPECT_EQ(s.IndexOfWave("E01"), -1);
  EXPECT_EQ(Count(AudioOp::Free, e01), 1);
  EXPECT_EQ(s.NextSlot(), 5);
  EXPECT_EQ(s.LoadWave("E19", false, 0, 0), 19);
  EXPECT_EQ(s.SlotName(5), "E19");
  EXPECT_EQ(s.NextSlot(), 6);

  // After 17 replacements the next one is slot 4 again.
  for (int i = 20; i <= 34; ++i) s.LoadWave(name(i), false, 0, 0);
  // E18 to E34 are the 17 replacements, one for each effect slot.
  EXPECT_EQ(s.NextSlot(), 4);
  s.LoadWave("E35", false, 0, 0);
  EXPECT_EQ(s.SlotName(4), "E35");
  EXPECT_EQ(s.NextSlot(), 5);
  // 17 first loads plus the 18 replacements E18 to E35; each replacement also freed one voice.
  EXPECT_EQ(Count(AudioOp::CreateVoice), 17 + 18);
  EXPECT_EQ(Count(AudioOp::Free), 18);
}

TEST_F(SoundTest, LoadWaveSetsLoopVolumeAndFrequency) {
  TsoundForm& s = MakeOn();
  const int32_t i = s.LoadWave("sg04", true, -500, 16000);
  const auto v = s.WaveVoice(i);
  EXPECT_EQ(Audio().Volume(v), -500);
  EXPECT_EQ(Audio().Frequency(v), 16000u);
  EXPECT_TRUE(Audio().Looping(v));
  // Loading a wave that already has a slot keeps its voice but applies the new loop, volume and
  // frequency, so a caller cannot count on earlier settings.
  EXPECT_EQ(s.LoadWave("sg04", false, 0, 0), i);
  EXPECT_EQ(Audio().Volume(v), 0);
  EXPECT_EQ(Audio().Frequency(v), 0u);
  EXPECT_FALSE(Audio().Looping(v));
}

TEST_F(SoundTest, SwitchedOffEffectsAreNotFound) {
  TsoundForm& s = MakeOn();
  s.LoadWave("sg04", false, 0, 0);
  EXPECT_FALSE(s.ToggleEffects());
  // The wave still has its slot, but lookup by name fails while effects are off. PlayWave
  // therefore finds nothing to play.
  EXPECT_EQ(s.IndexOfWave("sg04"), -1);
  Audio().ClearCommands();
  s.PlayWave("sg04");
  EXPECT_EQ(Count(AudioOp::Play), 0);
  EXPECT_EQ(s.IndexOfWave(""), -1);
}

TEST_F(SoundTest, TurningEffectsOffStopsThem) {
  TsoundForm& s = MakeOn();
  // Looped, so the later silence can come only from the stop and not from the tone ending.
  s.LoadWave("E01", true, 0, 0);
  s.LoadWave("E02", true, 0, 0);
  s.PlayWave("E01");
  s.PlayWave("E02");
  EXPECT_GT(Peak(400), 1000);
  EXPECT_FALSE(s.ToggleEffects());
  // Asked by index, because names are not found once effects are off. E01 and E02 are items 3 and
  // 4.
  EXPECT_EQ(Count(AudioOp::Stop, s.WaveVoice(3)), 1);
  EXPECT_EQ(Count(AudioOp::Stop, s.WaveVoice(4)), 1);
  EXPECT_EQ(Peak(400), 0);
  EXPECT_FALSE(s.EffectsOn());
  EXPECT_TRUE(s.ToggleEffects());
}

TEST_F(SoundTest, StopSoundStopsByName) {
  TsoundForm& s = MakeOn();
  s.LoadWave("sg04", true, 0, 0);
  s.PlayWave("sg04");
  StopSound("SG04");
  EXPECT_EQ(Count(AudioOp::Stop, VoiceOf("sg04")), 1);
  EXPECT_EQ(Peak(100), 0);
  // -1 is what a failed name lookup returns, so it is accepted. The list has 20 items, 0 to 19,
  // which makes 20 the first index that throws.
  s.StopWaveAt(-1);  // ignored
  EXPECT_THROW(s.StopWaveAt(20), std::out_of_range);
}

TEST_F(SoundTest, CorruptEffectsPlayNothingAndAreReadOnce) {
  const char* names[] = {"BADFX", "HUGEFMTFX", "TRUNCFMT", "BIGENTRY", "PASTFILE"};
  TsoundForm& s = MakeOn();
  for (const char* n : names) {
    SCOPED_TRACE(n);
    PlaySound(n, false);
    const int32_t i = s.IndexOfWave(n);
    ASSERT_GE(i, 0) << "the slot keeps the name";
    // Voice 0 marks a wave that could not be decoded. Its name keeps the slot, so the next load
    // returns the same index instead of taking another slot.
    EXPECT_EQ(s.WaveVoice(i), 0u);
    EXPECT_EQ(s.LoadWave(n, false, 0, 0), i);
  }
  EXPECT_EQ(Count(AudioOp::CreateVoice), 0);
  EXPECT_EQ(Peak(100), 0);

  // A data chunk running past the entry is cut at the entry's end.
  PlaySound("CUTFX", false);
  // The first command in the whole log, since none of the corrupt waves reached the device. The
  // claimed 0xFFFFFFF0 bytes are cut to the 100 present.
  EXPECT_EQ(Audio().Commands().front().value, 50) << "100 bytes of 16-bit mono";
}

TEST_F(SoundTest, WithoutDeviceEverythingIsQuiet) {
  TsoundForm& s = Make(platform::AudioBackend::None);
  EXPECT_FALSE(s.SoundAvailable());
  // The device pointer is null here, so the fixture's Count and Peak cannot be used in this test.
  EXPECT_EQ(s.Audio(), nullptr);
  // The switches still flip without a device, and the play functions still record their names; the
  // load calls return -1.
  EXPECT_TRUE(s.ToggleEffects());
  EXPECT_TRUE(s.ToggleMusic());
  EXPECT_EQ(s.LoadWave("sg04", false, 0, 0), -1);
  EXPECT_EQ(s.LoadMusic("BAK001", true, 0, 0), -1);
  EXPECT_EQ(s.IndexOfWave("sg04"), -1);
  PlaySound("sg04", true);
  EXPECT_EQ(LastSoundName, "SG04");
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusicName, "BAK001");
  s.UpdateMusic();
  s.StopEffects();
  s.StopAll();
  StopMusic();
  StopSound("sg04");
  EXPECT_FALSE(s.ToggleEffects());
  EXPECT_EQ(s.SlotName(4), "");
}

// Without a device the main log has a line for every music that starts,
// once for a music already playing.
TEST_F(SoundTest, WithoutDeviceTheMainLogSaysWhichMusicStarts) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char folder[] = "/tmp/soundlog_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  TFileLog log;
  log.SetFileName(std::string(folder) + "/Log", false, "log");
  log.Open();
  // Declared after log, so the guard ends before the log that MainLog points to is destroyed.
  test_support::ScopedGlobal guard(MainLog, &log);
  TsoundForm& s = Make(platform::AudioBackend::None);
  ASSERT_TRUE(s.ToggleMusic());
  // BAK002 is in neither archive and still gets its line, so the line does not depend on finding
  // the music.
  for (const char* name : {"BAK001", "BAK001", "BAK002"}) PlayMusic(name);
  const std::string text = test_support::FileText(log.FilePath());
  EXPECT_EQ(CountOf(text, "music BAK001 starts (no sound device)"), 1) << text;
  EXPECT_EQ(CountOf(text, "music BAK002 starts (no sound device)"), 1) << text;
  std::filesystem::remove_all(folder);
}

// ---- music -------------------------------------------------------------------

TEST_F(SoundTest, MusicStartsOnceAndStopKeepsItsName) {
  MakeOn();
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusicName, "BAK001");
  EXPECT_EQ(LastMusicName, "BAK001");
  EXPECT_EQ(Count(AudioOp::CreateStream), 1);
  EXPECT_EQ(Count(AudioOp::Play), 1);
  EXPECT_TRUE(Audio().Looping(SoundManager->MusicVoice()));

  PlayMusic("BAK001");
  EXPECT_EQ(Count(AudioOp::Play), 1) << "the same music again does nothing";

  StopMusic();
  EXPECT_EQ(Count(AudioOp::Stop), 1);
  EXPECT_EQ(CurrentMusicName, "BAK001");
  PlayMusic("BAK001");
  // StopMusic does not clear the current name, so the same music cannot be restarted by asking for
  // it again. Another name has to come between, or a request made while music is off.
  EXPECT_EQ(Count(AudioOp::Play), 1) << "the kept name still matches";

  PlayMusic("SCENE1");
  // Changing the music stops the old stream even though StopMusic had already stopped it.
  EXPECT_EQ(Count(AudioOp::Stop), 2);
  EXPECT_EQ(Count(AudioOp::CreateStream), 2);
  EXPECT_EQ(Count(AudioOp::Free), 1) << "the old stream is let go";
  EXPECT_EQ(Count(AudioOp::Play), 2);
  EXPECT_EQ(CurrentMusicName, "SCENE1");
}

TEST_F(SoundTest, MusicOffForgetsTheCurrentName) {
  TsoundForm& s = Make();
  PlayMusic("BAK001");
  // A request made while music is off leaves the name empty. Otherwise the same request after
  // switching on would look like music already playing.
  EXPECT_EQ(CurrentMusicName, "");
  EXPECT_TRUE(Audio().Commands().empty());
  EXPECT_TRUE(s.ToggleMusic());
  PlayMusic("BAK001");
  EXPECT_EQ(Count(AudioOp::Play), 1);

  // Turning music off stops the stream; asking for the music meanwhile
  // forgets it, so it starts again once music is back on.
  EXPECT_FALSE(s.ToggleMusic());
  EXPECT_EQ(Count(AudioOp::Stop), 1);
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusicName, "");
  EXPECT_TRUE(s.ToggleMusic());
  PlayMusic("BAK001");
  EXPECT_EQ(Count(AudioOp::Play), 2);
  EXPECT_EQ(Count(AudioOp::CreateStream), 2);
}

TEST_F(SoundTest, LongMusicNamesAreCutAndAlwaysRestart) {
  MakeOn();
  PlayMusic("LONGMUSICNAME123");
  // The kept name is cut to 15 characters. The 16-character request does not equal it, so the
  // second call opens and plays a new stream.
  EXPECT_EQ(LastMusicName, "LONGMUSICNAME12");
  EXPECT_EQ(Count(AudioOp::CreateStream), 1) << "found under the cut name";
  PlayMusic("LONGMUSICNAME123");
  EXPECT_EQ(Count(AudioOp::CreateStream), 2);
  EXPECT_EQ(Count(AudioOp::Play), 2);
}

TEST_F(SoundTest, BadMusicRaisesWaveIsInvalid) {
  for (const char* name : {"BADMUSIC", "HUGEFMT", "NOTPCM"}) {
    SCOPED_TRACE(name);
    ResetGlobals();
    // A fresh manager for each name, so the null stream checked below comes from this failure and
    // not from an earlier round.
    MakeOn();
    try {
      PlayMusic(name);
      ADD_FAILURE() << "no error";
    } catch (const EWaveStreamError& e) {
      EXPECT_STREQ(e.what(), "Wave is invalid");
    }
    EXPECT_EQ(SoundManager->MusicStream(), nullptr);
    EXPECT_EQ(Count(AudioOp::CreateStream), 0);
  }
}

TEST_F(SoundTest, UnknownMusicKeepsThePreviousStream) {
  TsoundForm& s = MakeOn();
  EXPECT_EQ(s.LoadMusic("nosuch", true, 0, 0), -1);
  PlayMusic("BAK001");
  const auto voice = s.MusicVoice();
  PlayMusic("NOSUCH");
  EXPECT_EQ(CurrentMusicName, "NOSUCH");
  EXPECT_EQ(s.MusicVoice(), voice);
  // The failed load leaves the old stream in place and PlayMusic then plays whatever stream is
  // there, while CurrentMusicName already holds the unknown name.
  EXPECT_EQ(Count(AudioOp::Play, voice), 2) << "the stream that was there plays again";
}

TEST_F(SoundTest, MusicDataPastTheEntryIsCut) {
  TsoundForm& s = MakeOn();
  EXPECT_GE(s.LoadMusic("CUTDATA", false, 0, 0), 0);
  ASSERT_NE(s.MusicStream(), nullptr);
  // The chunk claims 0xFFFFFFFF bytes; the size is limited to the 1000 the entry holds, which is
  // 500 frames or 62.5 ms.
  EXPECT_EQ(s.MusicStream()->GetSize(), 1000);
  s.PlayMusicStream();
  // The limit of 50 rounds makes a stream that does not end fail the test instead of hanging it.
  for (int frame = 0; frame < 50 && Audio().IsPlaying(s.MusicVoice()); ++frame) {
    Peak(160);
    s.UpdateMusic();
  }
  EXPECT_FALSE(Audio().IsPlaying(s.MusicVoice())) << "500 frames at 8000 Hz end";
}

TEST_F(SoundTest, MusicBufferIsRefilledOncePerFrame) {
  TsoundForm& s = MakeOn();
  PlayMusic("BAK001");
  const auto v = s.MusicVoice();
  const size_t capacity = Audio().StreamCapacity(v);
  EXPECT_EQ(capacity, 2u * soundtest::kToneRate * 2) << "two seconds of 16-bit mono";
  EXPECT_EQ(Audio().StreamQueued(v), capacity);
  // 20 ms of output, which uses up about 320 of the 32000 buffered bytes.
  const size_t frameFrames = Audio().OutputRate() / 50;
  int quiet = 0;
  for (int frame = 0; frame < 250; ++frame) {  // five seconds: the 3-second music loops
    if (Peak(frameFrames) < 1000) ++quiet;
    // Rendering must drain the queue before UpdateMusic fills it again; a full queue here would
    // mean nothing was consumed.
    EXPECT_LT(Audio().StreamQueued(v), capacity);
    s.UpdateMusic();
    EXPECT_EQ(Audio().StreamQueued(v), capacity);
  }
  EXPECT_EQ(quiet, 0);
  EXPECT_TRUE(Audio().IsPlaying(v));
  // One refill when the music starts and one for each of the 250 updates.
  EXPECT_EQ(Count(AudioOp::Refill, v), 1 + 250);
}

TEST_F(SoundTest, DestructionStopsAndFreesEverything) {
  TsoundForm& s = MakeOn();
  PlayMusic("BAK001");
  s.LoadWave("sg04", true, 0, 0);
  s.PlayWave("sg04");
  s.StopAll();
  // One stop for the music stream and one for the looping effect.
  EXPECT_EQ(Count(AudioOp::Stop), 2);
  EXPECT_EQ(Peak(100), 0);
  SoundManager.reset();  // the sanitizer checks that nothing leaks
}

// ---- the wave stream ------------------------------------------------------------

TEST(WaveStream, OpenTwiceAndReadBeforeOpenAreErrors) {
  datawriter::MrgWriter w;
  w.Add("m", soundtest::Tone(100));
  auto archive = Tqm_MrgFile::FromBytes(w.Build());
  // The stream works on a plain pointer to the archive, so the archive is declared first and
  // destroyed last.
  Tqm_WaveStream s(archive.get(), 0);
  uint8_t buf[4];
  EXPECT_EQ(s.GetSize(), 0);
  try {
    s.ReadWave(buf, 4);
    ADD_FAILURE();
  } catch (const EWaveStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream not opend");
  }
  s.Open();
  EXPECT_EQ(s.GetSize(), 1600);
  // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header come before the
  // samples.
  EXPECT_EQ(s.GetDataStart(), 44);
  try {
    s.Open();
    ADD_FAILURE();
  } catch (const EWaveStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream has already been opened");
  }
  // Positions count from the start of the samples, not of the entry: 1598 of 1600 leaves 2 bytes.
  s.SetPosition(1598);
  EXPECT_EQ(s.ReadWave(buf, 4), 2) << "reads stop at the data's end";
  EXPECT_EQ(s.ReadWave(buf, 4), 0);
}

}  // namespace

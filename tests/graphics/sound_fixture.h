// Archives of short tones and a sound manager on the recording back end.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"
#include "platform/audio.h"

namespace soundtest {

// With 16-bit mono samples this makes 16 bytes a millisecond: Tone(100) holds 1600 bytes of data,
// or 800 frames.
constexpr uint32_t kToneRate = 8000;

// A 16-bit mono tone of ms milliseconds at 8000 Hz.
inline std::vector<uint8_t> Tone(uint32_t ms, double hertz = 440) {
  const auto f = platform::PcmFormat(kToneRate, 1, 16);
  return platform::WriteWave(f, platform::SineTonePcm(f, hertz, ms, 0.5));
}

// A wave file whose sizes are written as given.
inline std::vector<uint8_t> RawWave(uint32_t fmtSize, const std::vector<uint8_t>& fmt, uint32_t dataSize,
                                    const std::vector<uint8_t>& data) {
  // The RIFF length stays 0. The two chunk sizes are independent of the vectors' lengths, so a
  // test can claim more bytes than it supplies.
  datawriter::Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  datawriter::PutI32(b, static_cast<int32_t>(fmtSize));
  b.insert(b.end(), fmt.begin(), fmt.end());
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  datawriter::PutI32(b, static_cast<int32_t>(dataSize));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Builds the 16 bytes of a format chunk: tag, one channel, sample rate, bytes per second (8000 *
// 2), bytes per frame and bits per sample. Another tag gives a chunk that is well formed but not
// PCM.
inline std::vector<uint8_t> PcmFmt16(uint16_t tag = 1) {
  datawriter::Bytes f;
  datawriter::PutU16(f, tag);
  datawriter::PutU16(f, 1);
  datawriter::PutI32(f, kToneRate);
  datawriter::PutI32(f, kToneRate * 2);
  datawriter::PutU16(f, 2);
  datawriter::PutU16(f, 16);
  return f;
}

// Sets the stored size of an entry of archive bytes.
inline void PatchEntrySize(std::vector<uint8_t>& archive, const std::string& name, int32_t size) {
  // Parsed just to turn the name into an entry index.
  auto probe = Tqm_MrgFile::FromBytes(archive);
  const int32_t i = probe->FindEntry(name);
  ASSERT_GE(i, 0) << name;
  datawriter::Bytes word;
  datawriter::PutI32(word, size);
  // The size field of entry i lies at 8 + 13 * i, so entry 2 has it at byte 34. Four bytes are
  // overwritten and the archive keeps its length.
  std::copy(word.begin(), word.end(), archive.begin() + 8 + 13 * i);
}

// Gives each test a fresh set of sound globals and archives built in memory. A test calls Make or
// MakeOn first, because the helpers below them dereference SoundManager.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    // Set after ResetGlobals, which zeroes the clock. A nonzero time lets a test tell a stored
    // LastSoundTime from a cleared one.
    qm_NowTime = 1000000;
  }
  void TearDown() override {
    SoundManager.reset();
    ResetGlobals();
  }
  static void ResetGlobals() {
    LastSoundName.clear();
    LastSoundTime = 0;
    LastMusicName.clear();
    CurrentMusicName.clear();
    qm_NowTime = 0;
  }

  // The main archive and a second one searched after it.
  static std::vector<std::unique_ptr<Tqm_MrgFile>> Archives() {
    datawriter::MrgWriter a;
    a.Add("sg04", Tone(400));
    a.Add("radars1", Tone(150, 880));
    // 35 names fill the 17 effect slots, replace each of them once and then start a second round.
    for (int i = 1; i <= 35; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "E%02d", i);
      a.Add(name, Tone(50, 200 + 10 * i));
    }
    // Longer than the two-second stream buffer, so playing it through needs refills.
    a.Add("BAK001", Tone(3000, 330));
    a.Add("SCENE1", Tone(1000, 550));
    a.Add("LONGMUSICNAME12", Tone(500));
    a.Add("BADMUSIC", {'J', 'U', 'N', 'K', 0, 0, 0, 0, 'J', 'U', 'N', 'K', 0, 0, 0, 0});
    a.Add("HUGEFMT", RawWave(0xFFFFFF00u, PcmFmt16(), 4, {1, 2, 3, 4}));
    a.Add("NOTPCM", RawWave(16, PcmFmt16(3), 4, {1, 2, 3, 4}));
    a.Add("CUTDATA", RawWave(16, PcmFmt16(), 0xFFFFFFFFu, std::vector<uint8_t>(1000, 0x40)));
    a.Add("BADFX", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    a.Add("HUGEFMTFX", RawWave(0x7FFFFFFFu, PcmFmt16(), 4, {1, 2, 3, 4}));
    a.Add("TRUNCFMT", RawWave(200, PcmFmt16(), 4, {1, 2, 3, 4}));
    a.Add("CUTFX", RawWave(16, PcmFmt16(), 0xFFFFFFF0u, std::vector<uint8_t>(100, 0x40)));
    a.Add("BIGENTRY", Tone(10));
    a.Add("PASTFILE", Tone(10));
    auto bytes = a.Build();
    // Sizes are patched after Build, which writes the true ones. PASTFILE's size is less than the
    // whole archive, but counted from where the entry starts it runs past the end.
    PatchEntrySize(bytes, "BIGENTRY", 0x7FFFFFF0);
    PatchEntrySize(bytes, "PASTFILE", static_cast<int32_t>(bytes.size()) - 20);

    datawriter::MrgWriter b;
    // Same name as sg04 in the other case but a quarter of its length, so the length shows which
    // archive supplied it.
    b.Add("SG04", Tone(100));
    b.Add("ONLYSECOND", Tone(100));

    std::vector<std::unique_ptr<Tqm_MrgFile>> out;
    out.push_back(Tqm_MrgFile::FromBytes(bytes, "first"));
    out.push_back(Tqm_MrgFile::FromBytes(b.Build(), "second"));
    return out;
  }

  TsoundForm& Make(platform::AudioBackend backend = platform::AudioBackend::Recording) {
    SoundManager = std::make_unique<TsoundForm>(Archives(), backend);
    return *SoundManager;
  }
  // A new manager starts with effects and music off, so one toggle turns each on. The log is
  // cleared so that counts start at zero.
  TsoundForm& MakeOn() {
    Make();
    SoundManager->ToggleEffects();
    SoundManager->ToggleMusic();
    Audio().ClearCommands();
    return *SoundManager;
  }

  // Not for use with AudioBackend::None, where the manager's device pointer is null.
  platform::AudioDevice& Audio() { return *SoundManager->Audio(); }

  // Voice 0 counts the operation for whichever voice; a wave without a voice also reports 0.
  int Count(platform::AudioOp op, platform::SoundVoice voice = 0) {
    const auto& c = Audio().Commands();
    return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const platform::AudioCommand& x) {
      return x.op == op && (voice == 0 || x.voice == voice);
    }));
  }

  // Rendering moves playback forward, so successive calls measure successive stretches of sound.
  int Peak(size_t frames) {
    std::vector<int16_t> out(frames * 2);
    EXPECT_TRUE(Audio().Render(out.data(), frames));
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }

  platform::SoundVoice VoiceOf(const std::string& name) {
    return SoundManager->WaveVoice(SoundManager->IndexOfWave(name));
  }
};

}  // namespace soundtest

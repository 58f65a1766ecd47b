/*
 * The tests check voices and pulled streams, almost entirely through the recording back end, which
 * mixes only when Render asks for frames, so the output is the same in each run. A constant level
 * or a sine tone goes in, and the peak of a chosen stretch of the output shows whether, how long
 * and how loud it sounded. Streams also need Update between renders to be filled again. The last
 * test runs the device back end, where SDL's own thread mixes and only the calls themselves can be
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <SDL.h>

#include "platform/audio.h"

namespace {

using platform::AudioBackend;
using platform::AudioDevice;
using platform::AudioOp;

constexpr uint32_t kRate = 8000;

std::unique_ptr<AudioDevice> Recorder() {
  auto d = AudioDevice::Open(AudioBackend::Recording, kRate);
  EXPECT_TRUE(d);
  return d;
}

// The output is interleaved stereo, two samples a frame, so frame n starts at index 2 * n.
std::vector<int16_t> Render(AudioDevice& d, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  EXPECT_TRUE(d.Render(out.data(), frames));
  return out;
}

// The bounds count samples, not frames, hence the factor 2 in the callers. The default end is cut
// to the size of the vector, and an empty stretch gives 0.
int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

// A constant level is easy to measure through resampling.
std::vector<uint8_t> Level(uint32_t rate, uint32_t frames, int16_t level, uint16_t channels = 1) {
  const auto f = platform::PcmFormat(rate, channels, 16);
  std::vector<uint8_t> pcm;
  // Samples are stored low byte first, as in a wave file: 16000 is 0x3E80 and goes in as 0x80,
  // 0x3E.
  for (uint32_t i = 0; i < frames * channels; ++i) {
    pcm.push_back(static_cast<uint8_t>(level));
    pcm.push_back(static_cast<uint8_t>(static_cast<uint16_t>(level) >> 8));
  }
  return platform::WriteWave(f, pcm);
}

TEST(AudioDevice, NoneAndMissingDriverGiveNoDevice) {
  EXPECT_EQ(AudioDevice::Open(AudioBackend::None), nullptr);
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may overwrite or free the string that getenv returned. After
  // that, old only tells whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(AudioDevice::Open(AudioBackend::Device), nullptr);
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, StaticVoicePlaysOnceAtItsVolume) {
  auto d = Recorder();
  const auto wave = Level(kRate, 400, 16000);
  const auto v = d->CreateVoice(wave.data(), wave.size());
  ASSERT_NE(v, 0u);
  EXPECT_EQ(Peak(Render(*d, 100)), 0) << "silent before Play";

  d->Play(v);
  EXPECT_TRUE(d->IsPlaying(v));
  auto out = Render(*d, 600);
  EXPECT_NEAR(Peak(out, 0, 2 * 400), 16000, 2);
  EXPECT_EQ(Peak(out, 2 * 400), 0) << "a sound without loop ends";
  EXPECT_FALSE(d->IsPlaying(v));

  // -600 hundredths of a decibel halves the amplitude; -10000 is silence.
  d->SetVolume(v, -602);
  d->Play(v);
  // The gain is 10 to the power of -6.02 / 20, about 0.5, so 16000 becomes about 8000.
  EXPECT_NEAR(Peak(Render(*d, 200)), 8000, 40);
  d->SetVolume(v, -10000);
  d->Play(v);
  EXPECT_EQ(Peak(Render(*d, 200)), 0);
}

TEST(AudioDevice, LoopFrequencyAndStop) {
  auto d = Recorder();
  const auto wave = Level(kRate, 400, 10000);
  const auto v = d->CreateVoice(wave.data(), wave.size());
  d->SetLoop(v, true);
  d->Play(v);
  // Frames 1900 to 2000 lie in the fifth pass over the 400 frames, so they are silent unless the
  // sound loops.
  EXPECT_GT(Peak(Render(*d, 2000), 2 * 1900), 9000) << "a looped sound goes on";
  d->Stop(v);
  EXPECT_EQ(Peak(Render(*d, 100)), 0);
  EXPECT_FALSE(d->IsPlaying(v));

  // Twice the wave's rate plays it in half the time.
  d->SetLoop(v, false);
  d->SetFrequency(v, 2 * kRate);
  EXPECT_EQ(d->Frequency(v), 2 * kRate);
  d->Play(v);
  auto out = Render(*d, 400);
  EXPECT_GT(Peak(out, 0, 2 * 190), 9000);
  // At double rate the 400 frames last 200. The check starts at 201 to leave one frame of room for
  // resampling.
  EXPECT_EQ(Peak(out, 2 * 201), 0);
}

TEST(AudioDevice, VoicesAreMixedAndClipped) {
  auto d = Recorder();
  const auto a = Level(kRate, 100, 20000), b = Level(kRate, 100, 20000);
  const auto va = d->CreateVoice(a.data(), a.size()), vb = d->CreateVoice(b.data(), b.size());
  d->Play(va);
  d->Play(vb);
  // The sum of 40000 does not fit 16 bits. It has to stop at 32767; wrapped round it would be
  // -25536, a peak of 25536.
  EXPECT_EQ(Peak(Render(*d, 50)), 32767);
}

TEST(AudioDevice, BadWaveGivesNoVoice) {
  auto d = Recorder();
  const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(d->CreateVoice(junk.data(), junk.size()), 0u);
  EXPECT_EQ(d->CreateVoice(nullptr, 0), 0u);
  EXPECT_TRUE(d->Commands().empty());
}

TEST(AudioDevice, CommandsAreRecorded) {
  auto d = Recorder();
  const auto wave = Level(kRate, 10, 100);
  const auto v = d->CreateVoice(wave.data(), wave.size());
  d->SetVolume(v, -20000);
  d->SetFrequency(v, 0);
  d->SetLoop(v, true);
  d->Play(v);
  d->Stop(v);
  d->Free(v);
  d->Play(v);  // no such voice any more: nothing
  // The value of CreateVoice is the length in frames, 10, not the 20 bytes of PCM. The volume of
  // -20000 is recorded as the lower limit, -10000. The last Play adds no entry, which the
  // comparison of sizes would show.
  const std::vector<platform::AudioCommand> want = {
      {AudioOp::CreateVoice, v, 10}, {AudioOp::Volume, v, -10000}, {AudioOp::Frequency, v, 0},
      {AudioOp::Loop, v, 1},         {AudioOp::Play, v, 0},        {AudioOp::Stop, v, 0},
      {AudioOp::Free, v, 0}};
  ASSERT_EQ(d->Commands().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(d->Commands()[i].op, want[i].op) << i;
    EXPECT_EQ(d->Commands()[i].voice, want[i].voice) << i;
    EXPECT_EQ(d->Commands()[i].value, want[i].value) << i;
  }
  EXPECT_FALSE(d->Exists(v));
}

TEST(AudioDevice, ManyCommandsBeforeAnyRenderAreKept) {
  auto d = Recorder();
  const auto wave = Level(kRate, 50, 12000);
  std::vector<platform::SoundVoice> voices;
  for (int i = 0; i < 100; ++i) voices.push_back(d->CreateVoice(wave.data(), wave.size()));
  for (int i = 0; i < 50; ++i) d->Free(voices[i]);
  voices.erase(voices.begin(), voices.begin() + 50);
  for (int i = 0; i < 50; ++i) voices.push_back(d->CreateVoice(wave.data(), wave.size()));
  // 30 rounds over 100 live voices make 3000 commands with no render in between to take them. If
  // the later SetVolume to 0 were lost or overtaken by these, the last voice would stay silent.
  for (int round = 0; round < 30; ++round)
    for (auto v : voices) d->SetVolume(v, -10000);  // far more commands than the queue holds
  d->SetVolume(voices.back(), 0);
  d->Play(voices.back());
  EXPECT_NEAR(Peak(Render(*d, 20)), 12000, 2);
}

// A stream over a block of PCM bytes in memory.
struct Source {
  std::vector<uint8_t> pcm;
  std::vector<uint64_t> pulls;  // positions asked for
  // The callback holds a pointer to this Source, so the object must stay in place for as long as
  // the stream may pull from it.
  platform::StreamPull Pull() {
    return [this](uint64_t pos, uint8_t* dst, size_t count) -> size_t {
      pulls.push_back(pos);
      // Returning 0 marks the end of the data. The test must also come before the subtraction
      // below, which is unsigned and would wrap for a position past the end.
      if (pos >= pcm.size()) return 0;
      const size_t n = std::min<size_t>(count, pcm.size() - pos);
      std::copy_n(pcm.begin() + static_cast<long>(pos), n, dst);
      return n;
    };
  }
};

TEST(AudioDevice, StreamKeepsItsBufferFilledAndEnds) {
  auto d = Recorder();
  const auto f = platform::PcmFormat(kRate, 1, 16);
  Source src;
  src.pcm = platform::SineTonePcm(f, 440, 5000, 0.5);  // 5 s
  const auto s = d->CreateStream(f, 2000, src.Pull());
  ASSERT_NE(s, 0u);
  // 2000 ms at 8000 frames a second and 2 bytes a frame are 32000 bytes.
  EXPECT_EQ(d->StreamCapacity(s), 2u * kRate * 2);
  d->Play(s);
  EXPECT_EQ(d->StreamQueued(s), d->StreamCapacity(s)) << "Play fills the buffer";

  size_t frames = 0;
  int peak = 0;
  // The limit of 10 s ends the loop even if the stream never reports its end.
  while (d->IsPlaying(s) && frames < 10 * kRate) {
    const auto out = Render(*d, kRate / 50);  // one 20 ms frame
    frames += kRate / 50;
    peak = std::max(peak, Peak(out));
    d->Update(s);
    // The buffer runs 2 s ahead, so the 5 s source is used up after 3 s of playing. Up to 2 s
    // there is surely enough left to fill the buffer completely.
    if (d->IsPlaying(s) && frames < 2 * kRate) {
      EXPECT_EQ(d->StreamQueued(s), d->StreamCapacity(s));
    }
  }
  EXPECT_FALSE(d->IsPlaying(s));
  // The end is only seen between renders, so the count may be off by one step of 160 frames.
  EXPECT_NEAR(static_cast<double>(frames), 5.0 * kRate, kRate / 50.0 + 1);
  EXPECT_NEAR(peak, 16383, 200);
}

TEST(AudioDevice, LoopedStreamStartsOverAndStopResumes) {
  auto d = Recorder();
  const auto f = platform::PcmFormat(kRate, 2, 8);
  Source src;
  src.pcm = platform::SineTonePcm(f, 300, 300, 0.8);  // shorter than the buffer
  const auto s = d->CreateStream(f, 2000, src.Pull());
  d->SetLoop(s, true);
  d->Play(s);
  EXPECT_EQ(d->StreamQueued(s), d->StreamCapacity(s));
  // 300 ms of data fit six whole times into the 2000 ms buffer, and each pass begins with a pull
  // at position 0.
  EXPECT_GE(std::count(src.pulls.begin(), src.pulls.end(), 0u), 6) << "the data started over";
  // 300 steps of 20 ms play 6 s, three times the buffer, so the sound lasts only if Update goes on
  // filling it.
  for (int i = 0; i < 300; ++i) {
    EXPECT_GT(Peak(Render(*d, kRate / 50)), 50);
    d->Update(s);
  }
  EXPECT_TRUE(d->IsPlaying(s));
  d->Stop(s);
  EXPECT_EQ(Peak(Render(*d, 200)), 0);
  d->Play(s);
  EXPECT_GT(Peak(Render(*d, 200)), 50);
}

TEST(AudioDevice, StreamWithoutPlayableDataCannotLoop) {
  auto d = Recorder();
  const auto f = platform::PcmFormat(kRate, 2, 16);
  struct Case {
    const char* what;
    platform::StreamPull pull;
    bool plays;  // the claim is cut to what was asked for (untouched bytes, silence)
  };
  // A frame of 16-bit stereo has 4 bytes, so a source that delivers 3 has no whole frame to play.
  // With looping on, such a source would otherwise be started over without end.
  std::vector<Case> cases = {
      {"empty", [](uint64_t, uint8_t*, size_t) -> size_t { return 0; }, false},
      {"less than a frame", [](uint64_t pos, uint8_t*, size_t) -> size_t { return pos == 0 ? 3 : 0; }, false},
      {"throws", [](uint64_t, uint8_t*, size_t) -> size_t { throw std::runtime_error("read"); }, false},
      {"claims more than asked", [](uint64_t, uint8_t*, size_t count) -> size_t { return count + 100; }, true},
      {"no callback", nullptr, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = d->CreateStream(f, 2000, c.pull);
    d->SetLoop(s, true);
    d->Play(s);  // returns rather than looping over nothing for ever
    d->Update(s);
    const std::vector<int16_t> out = Render(*d, 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
    EXPECT_EQ(d->IsPlaying(s), c.plays);
    d->Free(s);
  }
}

TEST(AudioDevice, StreamFormatMustBePcm) {
  auto d = Recorder();
  auto f = platform::PcmFormat(kRate, 1, 16);
  f.bitsPerSample = 24;
  EXPECT_EQ(d->CreateStream(f, 2000, nullptr), 0u);
}

}  // namespace

namespace {

// The device back end on whatever driver SDL finds (the dummy driver in the
// test run): voices and a stream are created, played and freed while SDL's
// audio thread mixes them.
TEST(AudioDevice, DeviceBackendLifecycle) {
  auto d = AudioDevice::Open(AudioBackend::Device, 22050);
  if (!d) GTEST_SKIP() << "no audio driver";
  EXPECT_EQ(d->Backend(), AudioBackend::Device);
  std::vector<int16_t> out(64);
  EXPECT_FALSE(d->Render(out.data(), 32)) << "only the recording back end renders on request";
  const auto wave = Level(22050, 2000, 8000, 2);
  const auto f = platform::PcmFormat(22050, 1, 16);
  Source src;
  src.pcm = platform::SineTonePcm(f, 440, 200, 0.5);
  const auto s = d->CreateStream(f, 2000, src.Pull());
  d->SetLoop(s, true);
  d->Play(s);
  for (int round = 0; round < 50; ++round) {
    const auto v = d->CreateVoice(wave.data(), wave.size());
    ASSERT_NE(v, 0u);
    d->SetVolume(v, -300);
    d->Play(v);
    d->Update(s);
    SDL_Delay(1);
    // The wave lasts about 90 ms and the delay is 1 ms, so the voice is normally freed while it is
    // still sounding.
    d->Free(v);
  }
  d->Free(s);
  EXPECT_TRUE(d->Commands().empty()) << "the device records nothing";
}

}  // namespace

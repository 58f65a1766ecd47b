// Sound hot paths beside their library peers: mixing static voices (with
// resampling to the output rate) against SDL's own mixing of ready buffers,
// a music stream's render and refill, and decoding a wave file from memory
// against SDL's wave loader.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio.h"

namespace {

constexpr size_t kFrames = 1024;  // one callback of SDL's audio thread

// Returns a whole 16-bit wave file in memory, so nothing is read from disk. One second of mono at
// 22050 Hz, for example, is 22050 samples of two bytes, 44100 bytes of sound plus the headers.
std::vector<uint8_t> ToneWave(uint32_t rate, uint16_t channels, double hertz, uint32_t ms) {
  const auto f = platform::PcmFormat(rate, channels, 16);
  return platform::WriteWave(f, platform::SineTonePcm(f, hertz, ms, 0.3));
}

void BM_MixVoices(benchmark::State& state) {
  auto d = platform::AudioDevice::Open(platform::AudioBackend::Recording, 44100);
  const auto wave = ToneWave(22050, 1, 440, 1000);
  for (int i = 0; i < state.range(0); ++i) {
    const auto v = d->CreateVoice(wave.data(), wave.size());
    // The clip lasts only one second while the timed loop renders far more, so without looping the
    // voices would run out and later iterations would mix silence.
    d->SetLoop(v, true);
    d->SetVolume(v, -600);
    d->Play(v);
  }
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    d->Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are output frames, not frames times voices, so the reported rate falls as the voice
  // count goes from 1 to 18.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(18);

void BM_PeerSdlMixAudioFormat(benchmark::State& state) {
  std::vector<std::vector<int16_t>> sources(static_cast<size_t>(state.range(0)), std::vector<int16_t>(kFrames * 2, 1000));
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    // SDL_MixAudioFormat adds to what the destination holds, so without clearing it the sums of
    // earlier iterations would pile up to the clipping limit. Half volume turns each 1000 into
    // 500, so 18 sources reach 9000, well inside 16 bits.
    std::fill(out.begin(), out.end(), 0);
    for (const auto& s : sources)
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(s.data()), AUDIO_S16SYS,
                         static_cast<Uint32>(kFrames * 4), SDL_MIX_MAXVOLUME / 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}
BENCHMARK(BM_PeerSdlMixAudioFormat)->Arg(1)->Arg(8)->Arg(18);

// One 20 ms frame of music: the render of the audio thread and the refill of
// the frame tick.
void BM_MusicStreamFrame(benchmark::State& state) {
  auto d = platform::AudioDevice::Open(platform::AudioBackend::Recording, 44100);
  const auto f = platform::PcmFormat(22050, 2, 16);
  const auto pcm = platform::SineTonePcm(f, 330, 4000, 0.3);
  const auto s = d->CreateStream(f, 2000, [&](uint64_t pos, uint8_t* dst, size_t count) -> size_t {
    // Returning 0 marks the end of the sound. The test also has to come before the subtraction
    // below, which would wrap round for a position past the end.
    if (pos >= pcm.size()) return 0;
    const size_t n = std::min<size_t>(count, pcm.size() - pos);
    std::copy_n(pcm.begin() + static_cast<long>(pos), n, dst);
    return n;
  });
  d->SetLoop(s, true);
  d->Play(s);
  // 20 ms at 44100 Hz is 882 frames, each with a left and a right sample.
  std::vector<int16_t> out(882 * 2);
  for (auto _ : state) {
    d->Render(out.data(), 882);
    d->Update(s);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 882));
}
BENCHMARK(BM_MusicStreamFrame);

void BM_DecodeWave(benchmark::State& state) {
  const auto wave = ToneWave(22050, 2, 440, 1000);
  for (auto _ : state) {
    // A new clip for each pass keeps a buffer left from the previous decode from making the next
    // one cheaper.
    platform::PcmClip clip;
    benchmark::DoNotOptimize(platform::DecodeWave(wave.data(), wave.size(), clip));
    benchmark::DoNotOptimize(clip.samples.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wave.size()));
}
BENCHMARK(BM_DecodeWave);

void BM_PeerSdlLoadWav(benchmark::State& state) {
  const auto wave = ToneWave(22050, 2, 440, 1000);
  for (auto _ : state) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the memory reader itself. The sample buffer belongs to the caller, so
    // its release is part of the timed work too.
    SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1, &spec, &buf, &len);
    benchmark::DoNotOptimize(buf);
    SDL_FreeWAV(buf);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wave.size()));
}
BENCHMARK(BM_PeerSdlLoadWav);

}  // namespace

BENCHMARK_MAIN();

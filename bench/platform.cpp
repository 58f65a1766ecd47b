// Platform hot paths beside their library peers: presenting a frame
// (composition of the frame and the top layer) against a plain memcpy and
// SDL's own pixel copy; the GBK to UTF-8 conversion against one iconv call.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/display.h"
#include "ratio_table.h"

namespace {

// Times showing a frame and converting GBK text, each against a library doing comparable work on
// input of the same size. Every benchmark is registered as a group and an entry joined by a slash,
// and main hands the run to bench::RunWithRatios. Keep the group part identical between ours and
// its peers, and ours registered first. PresentHeadless serves both frame groups, with the top
// layer set up once before timing starts.
void PresentHeadless(benchmark::State& state, bool topLayer) {
  platform::Display d;
  d.Open({"", true});
  platform::FrameBuffer frame;
  frame.Fill(0x1234);
  platform::FrameBuffer drag(72, 36);
  drag.Fill(0xF800);
  if (topLayer) {
    d.SetTopLayer(drag.Pixels(), 72, 36, drag.PitchBytes());
    d.MoveTopLayer(300, 200);
  }
  for (auto _ : state) {
    d.Present(frame);
    benchmark::DoNotOptimize(d.LastFrame().data());
  }
  // Counts the frame's 960,000 bytes with or without the top layer, so both variants' rates
  // compare directly with the peers'.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
void BM_PresentHeadless(benchmark::State& state) { PresentHeadless(state, false); }
void BM_PresentHeadlessTopLayer(benchmark::State& state) { PresentHeadless(state, true); }
BENCHMARK(BM_PresentHeadless)->Name("Present.frame/ours");
BENCHMARK(BM_PresentHeadlessTopLayer)->Name("Present.frame_and_top_layer/ours");

void BM_PeerMemcpyFrame(benchmark::State& state) {
  std::vector<uint16_t> a(800 * 600, 0x1234), b(800 * 600);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_PeerMemcpyFrame)->Name("Present.frame/memcpy");
// The same function is registered again so that the top layer group has a memcpy entry of its own.
BENCHMARK(BM_PeerMemcpyFrame)->Name("Present.frame_and_top_layer/memcpy");

void BM_PeerSdlConvertPixels(benchmark::State& state) {
  std::vector<uint16_t> a(800 * 600, 0x1234), b(800 * 600);
  for (auto _ : state) {
    // Both formats are the same, so no colour changes; 1600 is the row pitch in bytes.
    SDL_ConvertPixels(800, 600, SDL_PIXELFORMAT_RGB565, a.data(), 1600, SDL_PIXELFORMAT_RGB565, b.data(), 1600);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_PeerSdlConvertPixels)->Name("Present.frame/SDL_ConvertPixels");

std::string SampleGbk() {
  std::string s;
  // Each round adds two double-byte characters and five ASCII bytes, 9 in all, giving 1800 bytes.
  // The space after the last escape also ends it; without it the letters abc would be read as hex
  // digits.
  for (int i = 0; i < 200; ++i) s += "\xC4\xE3\xBA\xC3 abc ";
  return s;
}

void BM_GbkToUtf8(benchmark::State& state) {
  const std::string s = SampleGbk();
  for (auto _ : state) benchmark::DoNotOptimize(platform::GbkToUtf8(s));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_GbkToUtf8)->Name("GbkToUtf8/ours");

void BM_PeerIconvWhole(benchmark::State& state) {
  const std::string s = SampleGbk();
  iconv_t cd = iconv_open("UTF-8", "CP936");
  // Three output bytes per input byte is ample: the 1800 bytes become 200 * (2 * 3 + 5) = 2200 in
  // UTF-8.
  std::string out(s.size() * 3, '\0');
  for (auto _ : state) {
    // Puts the reused descriptor back in its initial state before each pass.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv advances both pointers and lowers both counts, so all four are set afresh every time.
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_PeerIconvWhole)->Name("GbkToUtf8/iconv");

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }

// The link's byte paths in MB/s: framing + scrambling of outgoing messages
// and the receive path (blocks -> frames -> received lists), each beside a
// memcpy of the same bytes as the ceiling.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"

namespace {

std::string Message(size_t length) {
  std::string m(length, '\0');
  m[0] = '\x40';
  for (size_t i = 1; i < length; ++i) m[i] = static_cast<char>(i * 7);
  return m;
}

// A stream of blocks as the server sends them, one frame each.
std::string ServerStream(size_t payload, size_t count) {
  std::string stream;
  for (size_t i = 0; i < count; ++i) {
    std::string p(payload, static_cast<char>(i));
    stream += qm_frame::MakeBlock(payload + 4 <= 255 ? qm_frame::ServerShortFrame(0x21, p)
                                                     : qm_frame::ServerLongFrame(0x21, p));
  }
  return stream;
}

void BM_FrameAndScramble(benchmark::State& state) {
  const std::string m = Message(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::string frame = m;
    qm_frame::EncodeHeader(frame, 3, 42);
    qm_frame::EncryptFrame(frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FrameAndScramble)->Arg(16)->Arg(240)->Arg(1000)->Arg(16000);

void BM_FrameAndScramble_MemcpyPeer(benchmark::State& state) {
  const std::string m = Message(static_cast<size_t>(state.range(0)));
  std::string out(m.size() + 8, '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), m.data(), m.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FrameAndScramble_MemcpyPeer)->Arg(16)->Arg(240)->Arg(1000)->Arg(16000);

void BM_Unscramble(benchmark::State& state) {
  std::string block = Message(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    qm_frame::Unscramble(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Unscramble)->Arg(240)->Arg(16000);

// The receive path: the stream arrives in read events of 1460 bytes, every
// message is taken off the lists as the stage tick would.
void BM_ReceivePath(benchmark::State& state) {
  const std::string stream = ServerStream(static_cast<size_t>(state.range(0)), 256);
  const size_t chunk = 1460;
  for (auto _ : state) {
    Tqm_Commute c;
    c.Greeting = false;
    for (size_t pos = 0; pos < stream.size(); pos += chunk)
      c.ReceiveBytes(std::string_view(stream).substr(pos, chunk));
    benchmark::DoNotOptimize(c.RecvPayloads.back().data());
    if (c.RecvTypes.size() != 256) state.SkipWithError("messages lost");
    c.RecvTypes.clear();
    c.RecvPayloads.clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReceivePath)->Arg(16)->Arg(240)->Arg(1000)->Arg(16000);

void BM_ReceivePath_MemcpyPeer(benchmark::State& state) {
  const std::string stream = ServerStream(static_cast<size_t>(state.range(0)), 256);
  std::string out(stream.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), stream.data(), stream.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReceivePath_MemcpyPeer)->Arg(16)->Arg(240)->Arg(1000)->Arg(16000);

}  // namespace

BENCHMARK_MAIN();

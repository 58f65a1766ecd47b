// The software mixer behind the sound output. The main thread owns every voice
// and changes it only by posting commands; the audio thread (SDL's callback, or
// the caller of Render in the recording back end) drains the commands and
// mixes. A streaming voice's sample ring is shared through two counters: the
// main thread writes, the audio thread reads.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_queue.h"
#include "platform/audio_wave.h"

namespace platform {

// One voice: a decoded sound, or a stream fed through a ring of PCM bytes.
struct MixVoice {
  bool streaming = false;
  PcmClip clip;  // static voices

  // Streaming voices: the ring holds whole frames of format; written and
  // consumed count bytes since creation.
  WaveFormat format;
  std::vector<uint8_t> ring;
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> consumed{0};

  // Set by the audio thread: the voice is playing (for queries).
  std::atomic<bool> audible{false};

  // Audio-thread state.
  bool playing = false;
  bool loop = false;
  float gain = 1.0f;
  double step = 1.0;  // source frames per output frame
  double pos = 0;     // static: source frame position; stream: fraction
  float cur[2] = {0, 0}, next[2] = {0, 0};
  bool primed = false, haveNext = false;
};

enum class MixOp : uint8_t { Add, Remove, Play, Stop, Gain, Step, Loop };

struct MixCommand {
  MixOp op = MixOp::Add;
  MixVoice* voice = nullptr;
  double value = 0;
  uint64_t seq = 0;
};

class Mixer {
 public:
  static constexpr size_t kMaxVoices = 256;

  explicit Mixer(uint32_t outputRate) : rate_(outputRate) {}
  uint32_t OutputRate() const { return rate_; }

  // Main thread. A command that does not fit the queue waits in an overflow
  // list and goes out with the next post or flush; none is lost.
  uint64_t Post(MixOp op, MixVoice* voice, double value = 0);
  void Flush();
  uint64_t Posted() const { return posted_; }
  bool Overflowing() const { return !overflow_.empty(); }
  // Sequence number of the last command the audio thread has carried out.
  uint64_t Processed() const { return processed_.load(std::memory_order_acquire); }

  // Audio thread: mixes frames stereo frames of 16-bit samples into out.
  void Render(int16_t* out, size_t frames);

 private:
  void Drain();
  void MixStatic(MixVoice& v, float* mix, size_t frames);
  void MixStream(MixVoice& v, float* mix, size_t frames);
  static bool PopFrame(MixVoice& v, uint64_t& readPos, uint64_t available, float frame[2]);

  uint32_t rate_;
  SpscQueue<MixCommand, 1024> queue_;
  std::deque<MixCommand> overflow_;
  uint64_t posted_ = 0;
  std::atomic<uint64_t> processed_{0};
  MixVoice* active_[kMaxVoices] = {};
  size_t activeCount_ = 0;
  static constexpr size_t kChunk = 512;
  std::array<float, kChunk * 2> mix_{};
};

}  // namespace platform

/*
 * Carries commands from the controlling thread to the rendering one and mixes the active voices
 * into 16-bit stereo. Post numbers each command and Flush moves it into the queue; Render first
 * drains that queue, then adds each playing voice to a float buffer and converts the sum. Both
 * kinds of voice are resampled by linear interpolation, with step as the source frames per output
 * frame. The processed number tells the posting side how far the renderer has come.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace platform {

uint64_t Mixer::Post(MixOp op, MixVoice* voice, double value) {
  MixCommand c{op, voice, value, ++posted_};
  // Goes through the overflow list even when the queue has room, so a new command cannot overtake
  // older ones still waiting.
  overflow_.push_back(c);
  Flush();
  return c.seq;
}

void Mixer::Flush() {
  while (!overflow_.empty() && queue_.Push(overflow_.front())) overflow_.pop_front();
}

void Mixer::Drain() {
  MixCommand c;
  while (queue_.Pop(c)) {
    MixVoice* v = c.voice;
    switch (c.op) {
      case MixOp::Add:
        if (activeCount_ < kMaxVoices) active_[activeCount_++] = v;
        break;
      case MixOp::Remove:
        for (size_t i = 0; i < activeCount_; ++i) {
          if (active_[i] == v) {
            // The last entry fills the gap; the order of the list does not matter because voices
            // are summed.
            active_[i] = active_[--activeCount_];
            break;
          }
        }
        v->playing = false;
        v->audible.store(false, std::memory_order_relaxed);
        break;
      case MixOp::Play:
        // A static voice restarts even if it is playing; a stream keeps its position between
        // frames.
        if (!v->streaming) v->pos = 0;
        v->playing = true;
        v->audible.store(true, std::memory_order_relaxed);
        break;
      case MixOp::Stop:
        v->playing = false;
        v->audible.store(false, std::memory_order_relaxed);
        break;
      case MixOp::Gain: v->gain = static_cast<float>(c.value); break;
      case MixOp::Step: v->step = c.value; break;
      case MixOp::Loop: v->loop = c.value != 0; break;
    }
    // Stored only after the command is carried out: once the other side sees a Remove's number, it
    // may delete the voice.
    processed_.store(c.seq, std::memory_order_release);
  }
}

void Mixer::MixStatic(MixVoice& v, float* mix, size_t frames) {
  const size_t count = v.clip.Frames();
  // Also keeps count - 1 below from wrapping around.
  if (count == 0) {
    v.playing = false;
    return;
  }
  const float* s = v.clip.samples.data();
  const double end = static_cast<double>(count);
  for (size_t i = 0; i < frames; ++i) {
    const size_t i0 = std::min(static_cast<size_t>(v.pos), count - 1);
    const float frac = static_cast<float>(v.pos - static_cast<double>(i0));
    size_t i1 = i0 + 1;
    // The last frame blends into the first when looping and otherwise into itself, so no read goes
    // past the end.
    if (i1 >= count) i1 = v.loop ? 0 : i0;
    mix[2 * i] += v.gain * (s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac);
    mix[2 * i + 1] += v.gain * (s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac);
    v.pos += v.step;
    if (v.pos >= end) {
      if (!v.loop) {
        v.playing = false;
        return;
      }
      // Keeps the fraction, and copes with a step longer than the clip: with 4 frames, position
      // 4.5 becomes 0.5.
      v.pos = std::fmod(v.pos, end);
    }
  }
}

// Takes one frame as two floats, mono copied to both sides. The ring holds whole frames, so a
// frame never wraps. An 8-bit sample is unsigned around 128, so 192 gives 0.5; a 16-bit one is
// signed little-endian.
bool Mixer::PopFrame(MixVoice& v, uint64_t& readPos, uint64_t available, float frame[2]) {
  const uint16_t block = v.format.blockAlign;
  if (available - readPos < block) return false;
  const size_t at = static_cast<size_t>(readPos % v.ring.size());
  float decoded[2];
  const uint8_t* p = v.ring.data() + at;
  if (v.format.bitsPerSample == 8) {
    decoded[0] = (static_cast<int>(p[0]) - 128) / 128.0f;
    decoded[1] = v.format.channels == 2 ? (static_cast<int>(p[1]) - 128) / 128.0f : decoded[0];
  } else {
    decoded[0] = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    decoded[1] = v.format.channels == 2 ? static_cast<int16_t>(static_cast<uint16_t>(p[2] | (p[3] << 8))) / 32768.0f
                                        : decoded[0];
  }
  frame[0] = decoded[0];
  frame[1] = decoded[1];
  readPos += block;
  return true;
}

void Mixer::MixStream(MixVoice& v, float* mix, size_t frames) {
  const uint64_t available = v.written.load(std::memory_order_acquire);
  uint64_t readPos = v.consumed.load(std::memory_order_relaxed);
  for (size_t i = 0; i < frames; ++i) {
    if (!v.primed) {
      if (!PopFrame(v, readPos, available, v.cur)) break;  // starved: silence until refilled
      v.haveNext = PopFrame(v, readPos, available, v.next);
      v.pos = 0;
      v.primed = true;
    }
    const float frac = static_cast<float>(v.pos);
    const float l = v.haveNext ? v.cur[0] + (v.next[0] - v.cur[0]) * frac : v.cur[0];
    const float r = v.haveNext ? v.cur[1] + (v.next[1] - v.cur[1]) * frac : v.cur[1];
    mix[2 * i] += v.gain * l;
    mix[2 * i + 1] += v.gain * r;
    v.pos += v.step;
    // Steps above 1 take several frames: position 2.5 pops two and leaves 0.5.
    while (v.pos >= 1.0) {
      if (!v.haveNext) {
        // No following frame was ready, so the voice starts afresh with the next data.
        v.primed = false;
        break;
      }
      v.cur[0] = v.next[0];
      v.cur[1] = v.next[1];
      v.pos -= 1.0;
      v.haveNext = PopFrame(v, readPos, available, v.next);
    }
  }
  // Published once all reads are done, because the space may be overwritten from then on.
  v.consumed.store(readPos, std::memory_order_release);
}

void Mixer::Render(int16_t* out, size_t frames) {
  Drain();
  // Nothing playing (the usual case between sounds): silence, without a pass
  // of mixing and rounding.
  if (std::none_of(active_, active_ + activeCount_, [](const MixVoice* v) { return v->playing; })) {
    std::fill(out, out + 2 * frames, int16_t{0});
    return;
  }
  while (frames > 0) {
    const size_t n = std::min(frames, kChunk);
    std::fill(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.0f);
    for (size_t k = 0; k < activeCount_; ++k) {
      MixVoice& v = *active_[k];
      if (!v.playing) continue;
      if (v.streaming) {
        MixStream(v, mix_.data(), n);
      } else {
        MixStatic(v, mix_.data(), n);
        if (!v.playing) v.audible.store(false, std::memory_order_relaxed);
      }
    }
    for (size_t i = 0; i < 2 * n; ++i) {
      // Voices add up beyond full scale: two at 0.7 make 1.4, which is cut to 1.0 and becomes
      // 32767 instead of wrapping.
      const float s = std::clamp(std::as_const(mix_)[i], -1.0f, 1.0f);
      out[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace platform

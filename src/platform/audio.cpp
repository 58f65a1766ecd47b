/*
 * Plays sounds through a software mixer that runs either in SDL's audio callback or, for the
 * recording back end, in the caller's Render. The main thread keeps a record of each voice and
 * changes the mixer's side by posting numbered commands, so it needs no lock. Stream data takes
 * another path: Refill pulls bytes into the voice's ring and advances its written count, and the
 * mixer reads them and advances the consumed count. A freed voice stays allocated until the mixer
 * has processed its Remove command, because the mixer holds plain pointers to it.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/audio_mixer.h"

namespace platform {

float VolumeToGain(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeSilent) return 0.0f;
  if (hundredthsDb >= kVolumeFull) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

namespace {

void SdlCallback(void* userdata, Uint8* stream, int len);

}  // namespace

// All state here belongs to the main thread, except what the mixer reaches through its MixVoice
// pointers.
struct AudioDevice::Impl {
  // Main-thread record of a voice.
  struct VoiceRecord {
    // Held by pointer so that its address stays the same when the record moves or the map
    // rehashes, since the mixer keeps that address.
    std::unique_ptr<MixVoice> voice;
    StreamPull pull;
    uint64_t pullPos = 0;           // next byte of the stream's data to pull
    uint64_t bytesSinceRewind = 0;  // whole frames pulled since the data last started over
    bool ended = false;             // the data has run out (not looping)
    bool playing = false;           // Play asked, Stop not yet
    int32_t volume = kVolumeFull;
    // 0 means the wave's own rate, which PostStep then looks up.
    uint32_t frequency = 0;
    bool loop = false;
  };

  AudioBackend backend;
  std::unique_ptr<Mixer> mixer;
  SDL_AudioDeviceID sdlDevice = 0;
  SoundVoice nextId = 1;
  std::unordered_map<SoundVoice, VoiceRecord> voices;
  // Each entry pairs the sequence number of the voice's Remove command with the voice that it
  // keeps alive.
  std::vector<std::pair<uint64_t, std::unique_ptr<MixVoice>>> released;  // waiting for the audio thread
  std::vector<AudioCommand> commands;

  void Record(AudioOp op, SoundVoice voice, int64_t value) {
    if (backend == AudioBackend::Recording) commands.push_back({op, voice, value});
  }

  VoiceRecord* Find(SoundVoice id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  const VoiceRecord* Find(SoundVoice id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }

  // Frees the voices that the audio thread has let go of.
  void Reclaim() {
    mixer->Flush();
    const uint64_t done = mixer->Processed();
    // A Remove with a number up to the last processed one has taken the voice out of the mixer's
    // list, so nothing there points to it any more. With the recording back end that number
    // advances only in Render.
    std::erase_if(released, [done](const auto& r) { return r.first <= done; });
  }

  // Released voices count too, as the mixer may still list them. This keeps its fixed array from
  // overflowing, where Drain would drop the Add.
  bool Full() const { return voices.size() + released.size() >= Mixer::kMaxVoices; }

  SoundVoice Add(std::unique_ptr<MixVoice> voice, StreamPull pull) {
    const SoundVoice id = nextId++;
    // Skips 0 when the counter wraps, because 0 means no voice.
    if (nextId == 0) nextId = 1;
    VoiceRecord rec;
    rec.voice = std::move(voice);
    rec.pull = std::move(pull);
    MixVoice* raw = rec.voice.get();
    voices.emplace(id, std::move(rec));
    // Add is posted before any other command for the voice; the queue keeps the order, so later
    // settings and Play reach a listed voice.
    mixer->Post(MixOp::Add, raw);
    return id;
  }

  // Posts how many source frames the mixer advances per output frame: a 22050 Hz wave at an output
  // rate of 44100 gives 0.5. A set frequency replaces the source rate.
  void PostStep(VoiceRecord& rec) {
    const uint32_t own = rec.voice->streaming ? rec.voice->format.samplesPerSec : rec.voice->clip.rate;
    const uint32_t rate = rec.frequency ? rec.frequency : own;
    mixer->Post(MixOp::Step, rec.voice.get(), static_cast<double>(rate) / mixer->OutputRate());
  }

  // Both counts are running totals that are not wrapped to the ring size, so their difference is
  // the bytes waiting. The acquire pairs with the mixer's release store of consumed, so space
  // counted as free has really been read.
  static size_t Queued(const MixVoice& v) {
    return static_cast<size_t>(v.written.load(std::memory_order_relaxed) - v.consumed.load(std::memory_order_acquire));
  }

  // A stream is over only when its source has ended and less than one whole frame is left in the
  // ring; until then the queued tail still has to play.
  bool Finished(const VoiceRecord& rec) const { return rec.ended && Queued(*rec.voice) < rec.voice->format.blockAlign; }

  size_t Pull(VoiceRecord& rec, uint8_t* dst, size_t count) {
    size_t n = 0;
    try {
      n = rec.pull ? rec.pull(rec.pullPos, dst, count) : 0;
    } catch (...) {
      n = 0;  // a stream that cannot be read ends here
    }
    // Keeps a callback that reports more than it was asked for from pushing the written count past
    // the free space.
    return std::min(n, count);
  }

  // Fills the free part of a stream's ring. Every round writes at least one
  // frame or ends the data, so a stream without playable data cannot loop.
  void Refill(SoundVoice id, VoiceRecord& rec) {
    MixVoice& v = *rec.voice;
    const size_t cap = v.ring.size();
    const size_t block = v.format.blockAlign;
    uint64_t w = v.written.load(std::memory_order_relaxed);
    size_t space = cap - static_cast<size_t>(w - v.consumed.load(std::memory_order_acquire));
    // Space, ring size and write position are all kept to whole frames, so a frame is never split
    // across the ring's end.
    space -= space % block;
    uint64_t added = 0;
    while (!rec.ended && space >= block) {
      const size_t at = static_cast<size_t>(w % cap);
      // One pull covers only the stretch up to the ring's end; the next round goes on at the
      // front. With a ring of 64 bytes, 40 written and 20 consumed, space is 44: the first pull
      // asks for 24 bytes at offset 40, the second for 20 at offset 0.
      const size_t span = std::min(space, cap - at);
      const size_t got = Pull(rec, v.ring.data() + at, span);
      // Bytes of an incomplete last frame are not counted as written, so the next data overwrites
      // them.
      const size_t whole = got - got % block;
      rec.pullPos += got;
      if (whole > 0) {
        w += whole;
        space -= whole;
        added += whole;
        rec.bytesSinceRewind += whole;
        // The release store comes after the bytes are in the ring, so a mixer that sees the new
        // count also sees the data.
        v.written.store(w, std::memory_order_release);
      }
      if (got < span) {  // the data ends here
        // Starts over only if this pass gave at least one frame; otherwise an empty source would
        // be pulled forever.
        if (rec.loop && rec.bytesSinceRewind > 0) {
          rec.pullPos = 0;
          rec.bytesSinceRewind = 0;
        } else {
          rec.ended = true;
        }
      }
    }
    if (added > 0) Record(AudioOp::Refill, id, static_cast<int64_t>(added));
  }
};

namespace {
void SdlCallback(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<Mixer*>(userdata);
  // SDL gives the length in bytes, and a stereo 16-bit frame has 4: 4096 bytes are 1024 frames.
  mixer->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / (2 * sizeof(int16_t)));
}
}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioBackend backend, uint32_t outputRate) {
  if (backend == AudioBackend::None) return nullptr;
  outputRate = std::clamp<uint32_t>(outputRate, 8000, 192000);
  auto impl = std::make_unique<Impl>();
  impl->backend = backend;
  impl->mixer = std::make_unique<Mixer>(outputRate);
  if (backend == AudioBackend::Device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "[sound] no audio: %s\n", SDL_GetError());
      return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(outputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = SdlCallback;
    // The mixer must exist before the device opens, and its address stays valid when impl is moved
    // into the AudioDevice.
    want.userdata = impl->mixer.get();
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the format, so SDL converts if the hardware differs and the
    // mixer's rate and sample layout hold.
    impl->sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl->sdlDevice == 0) {
      std::fprintf(stderr, "[sound] no audio device: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(impl->sdlDevice, 0);
  }
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

AudioDevice::~AudioDevice() {
  if (impl_->sdlDevice != 0) {
    // Must come before the members are destroyed, since the callback uses the mixer and its
    // voices.
    SDL_CloseAudioDevice(impl_->sdlDevice);  // the callback has returned for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

AudioBackend AudioDevice::Backend() const { return impl_->backend; }
uint32_t AudioDevice::OutputRate() const { return impl_->mixer->OutputRate(); }

SoundVoice AudioDevice::CreateVoice(const uint8_t* wave, size_t size) {
  impl_->Reclaim();
  if (impl_->Full()) return 0;
  auto v = std::make_unique<MixVoice>();
  if (!DecodeWave(wave, size, v->clip)) return 0;
  // Read before the voice is moved away on the next line.
  const int64_t frames = static_cast<int64_t>(v->clip.Frames());
  const SoundVoice id = impl_->Add(std::move(v), nullptr);
  impl_->Record(AudioOp::CreateVoice, id, frames);
  impl_->PostStep(*impl_->Find(id));
  return id;
}

SoundVoice AudioDevice::CreateStream(const WaveFormat& format, uint32_t bufferMs, StreamPull pull) {
  impl_->Reclaim();
  if (impl_->Full()) return 0;
  // Packs the format into the 16-byte little-endian layout of a WAVE format block, so that the
  // parser for files also checks formats given by callers.
  uint8_t fmt[16] = {};
  const auto put16 = [&](int at, uint16_t x) { fmt[at] = x & 0xFF; fmt[at + 1] = x >> 8; };
  const auto put32 = [&](int at, uint32_t x) { put16(at, x & 0xFFFF); put16(at + 2, x >> 16); };
  put16(0, format.formatTag);
  put16(2, format.channels);
  put32(4, format.samplesPerSec);
  put32(8, format.avgBytesPerSec);
  put16(12, format.blockAlign);
  put16(14, format.bitsPerSample);
  WaveFormat checked;
  if (!ParsePcmFormat(fmt, sizeof fmt, checked)) return 0;
  auto v = std::make_unique<MixVoice>();
  v->streaming = true;
  v->format = checked;
  bufferMs = std::clamp<uint32_t>(bufferMs, 50, 10000);
  // At 22050 Hz, 500 ms make 11025 frames, or 44100 bytes with 4-byte frames. The product is taken
  // in 64 bits so it cannot overflow.
  const uint64_t frames = std::max<uint64_t>(16, uint64_t{checked.samplesPerSec} * bufferMs / 1000);
  v->ring.assign(static_cast<size_t>(frames * checked.blockAlign), 0);
  const int64_t bytes = static_cast<int64_t>(v->ring.size());
  const SoundVoice id = impl_->Add(std::move(v), std::move(pull));
  impl_->Record(AudioOp::CreateStream, id, bytes);
  impl_->PostStep(*impl_->Find(id));
  return id;
}

void AudioDevice::SetVolume(SoundVoice voice, int32_t hundredthsDb) {
  Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec) return;
  rec->volume = std::clamp(hundredthsDb, kVolumeSilent, kVolumeFull);
  impl_->Record(AudioOp::Volume, voice, rec->volume);
  impl_->mixer->Post(MixOp::Gain, rec->voice.get(), VolumeToGain(rec->volume));
}

void AudioDevice::SetFrequency(SoundVoice voice, uint32_t hertz) {
  Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec) return;
  rec->frequency = hertz == 0 ? 0 : std::clamp(hertz, kMinWaveRate, kMaxWaveRate);
  impl_->Record(AudioOp::Frequency, voice, rec->frequency);
  impl_->PostStep(*rec);
}

void AudioDevice::SetLoop(SoundVoice voice, bool loop) {
  Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec) return;
  // Refill reads this flag for streams, while the posted one serves static voices. Turning it off
  // lets a stream run on to the end of its data.
  rec->loop = loop;
  impl_->Record(AudioOp::Loop, voice, loop ? 1 : 0);
  impl_->mixer->Post(MixOp::Loop, rec->voice.get(), loop ? 1 : 0);
}

void AudioDevice::Play(SoundVoice voice) {
  Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec) return;
  impl_->Record(AudioOp::Play, voice, 0);
  if (rec->voice->streaming) {
    // Only a stream that has played out is rewound; one stopped midway keeps its position and its
    // queued bytes.
    if (impl_->Finished(*rec)) {
      rec->ended = false;
      rec->pullPos = 0;
      rec->bytesSinceRewind = 0;
    }
    // Filled before Play is posted, so the mixer finds data at once.
    impl_->Refill(voice, *rec);
  }
  rec->playing = true;
  impl_->mixer->Post(MixOp::Play, rec->voice.get());
}

void AudioDevice::Stop(SoundVoice voice) {
  Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec) return;
  impl_->Record(AudioOp::Stop, voice, 0);
  rec->playing = false;
  impl_->mixer->Post(MixOp::Stop, rec->voice.get());
}

void AudioDevice::Free(SoundVoice voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  impl_->Record(AudioOp::Free, voice, 0);
  // The sequence number must be taken here, as Reclaim compares it with the mixer's progress
  // before the voice is deleted.
  const uint64_t seq = impl_->mixer->Post(MixOp::Remove, it->second.voice.get());
  impl_->released.emplace_back(seq, std::move(it->second.voice));
  impl_->voices.erase(it);
  impl_->Reclaim();
}

void AudioDevice::Update(SoundVoice stream) {
  impl_->Reclaim();
  Impl::VoiceRecord* rec = impl_->Find(stream);
  if (!rec || !rec->voice->streaming) return;
  impl_->Refill(stream, *rec);
}

bool AudioDevice::Exists(SoundVoice voice) const { return impl_->Find(voice) != nullptr; }

bool AudioDevice::IsPlaying(SoundVoice voice) const {
  const Impl::VoiceRecord* rec = impl_->Find(voice);
  if (!rec || !rec->playing) return false;
  // A stream that has merely run short of data still counts as playing.
  if (rec->voice->streaming) return !impl_->Finished(*rec);
  // A static voice ends on the audio thread; until that thread has seen the
  // Play command the voice counts as playing.
  return impl_->mixer->Processed() < impl_->mixer->Posted() ? true : rec->voice->audible.load(std::memory_order_relaxed);
}

int32_t AudioDevice::Volume(SoundVoice voice) const {
  const Impl::VoiceRecord* rec = impl_->Find(voice);
  return rec ? rec->volume : kVolumeSilent;
}
uint32_t AudioDevice::Frequency(SoundVoice voice) const {
  const Impl::VoiceRecord* rec = impl_->Find(voice);
  return rec ? rec->frequency : 0;
}
bool AudioDevice::Looping(SoundVoice voice) const {
  const Impl::VoiceRecord* rec = impl_->Find(voice);
  return rec && rec->loop;
}
size_t AudioDevice::StreamCapacity(SoundVoice stream) const {
  const Impl::VoiceRecord* rec = impl_->Find(stream);
  return rec && rec->voice->streaming ? rec->voice->ring.size() : 0;
}
size_t AudioDevice::StreamQueued(SoundVoice stream) const {
  const Impl::VoiceRecord* rec = impl_->Find(stream);
  return rec && rec->voice->streaming ? Impl::Queued(*rec->voice) : 0;
}

const std::vector<AudioCommand>& AudioDevice::Commands() const { return impl_->commands; }
void AudioDevice::ClearCommands() { impl_->commands.clear(); }

bool AudioDevice::Render(int16_t* out, size_t frames) {
  if (impl_->backend != AudioBackend::Recording) return false;
  // The audio thread of this back end is the caller: carry out every command
  // posted so far, however many, before mixing.
  do {
    impl_->mixer->Flush();
    // Rendering zero frames writes no samples but empties the queue, which makes room for the next
    // Flush.
    impl_->mixer->Render(out, 0);
  } while (impl_->mixer->Overflowing());
  impl_->mixer->Render(out, frames);
  impl_->Reclaim();
  return true;
}

}  // namespace platform

// Sound output: static voices made from RIFF WAVE files in memory and
// streaming voices fed by a pull callback, mixed in software. The device back
// end plays through SDL's audio callback (the one place that runs on another
// thread); the recording back end plays nothing, records every command and
// mixes into memory on request, for tests.
//
// Everything here is called on the main thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio_wave.h"

namespace platform {

enum class AudioBackend {
  Device,     // the system's sound device through SDL
  Recording,  // no device: commands are recorded, Render mixes on request
  None,       // no sound at all (Open gives nullptr)
};

// A voice handle; 0 is no voice.
using SoundVoice = uint32_t;

// Volume in hundredths of a decibel: 0 full, -10000 silent.
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kVolumeSilent = -10000;

// Supplies up to count bytes of a stream's PCM data starting at byte position
// of the data into dst; returns the number of bytes supplied. Fewer than count
// means the data ends there.
using StreamPull = std::function<size_t(uint64_t position, uint8_t* dst, size_t count)>;

enum class AudioOp { CreateVoice, CreateStream, Volume, Frequency, Loop, Play, Stop, Free, Refill };

// One recorded command. value: CreateVoice the frames of the sound,
// CreateStream the ring size in bytes, Volume hundredths of a decibel,
// Frequency hertz (0 = the wave's own), Loop 0 or 1, Refill bytes added.
struct AudioCommand {
  AudioOp op;
  SoundVoice voice;
  int64_t value;
};

class AudioDevice {
 public:
  // Opens the sound output; nullptr when no device opens (the caller then
  // runs silent). outputRate is the mixing rate in hertz (stereo, 16 bits).
  static std::unique_ptr<AudioDevice> Open(AudioBackend backend, uint32_t outputRate = 44100);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioBackend Backend() const;
  uint32_t OutputRate() const;

  // A static voice from a whole RIFF WAVE file (copied and decoded now).
  // 0 when the data is no playable PCM wave or too many voices exist.
  SoundVoice CreateVoice(const uint8_t* wave, size_t size);
  // A streaming voice of format with a ring of bufferMs milliseconds, filled
  // by pull on Play and on every Update. 0 when the format is not playable.
  SoundVoice CreateStream(const WaveFormat& format, uint32_t bufferMs, StreamPull pull);

  void SetVolume(SoundVoice voice, int32_t hundredthsDb);  // clamped to [-10000, 0]
  void SetFrequency(SoundVoice voice, uint32_t hertz);     // 0 = the wave's own rate
  void SetLoop(SoundVoice voice, bool loop);
  // A static voice starts from its beginning; a stream goes on from where it
  // stopped (from the start again once it has played to its end).
  void Play(SoundVoice voice);
  void Stop(SoundVoice voice);
  void Free(SoundVoice voice);
  // Refills a stream's ring from its pull callback (once per frame).
  void Update(SoundVoice stream);

  bool Exists(SoundVoice voice) const;
  // True while the voice plays (a static voice until its end, a stream until
  // its data has run out).
  bool IsPlaying(SoundVoice voice) const;
  int32_t Volume(SoundVoice voice) const;
  uint32_t Frequency(SoundVoice voice) const;
  bool Looping(SoundVoice voice) const;
  // A stream's ring size and the bytes waiting in it.
  size_t StreamCapacity(SoundVoice stream) const;
  size_t StreamQueued(SoundVoice stream) const;

  // Recording back end: the commands since the last clear, oldest first.
  const std::vector<AudioCommand>& Commands() const;
  void ClearCommands();
  // Recording back end: mixes frames stereo frames into out (2 x frames
  // samples) as the device would play them next. False for the device.
  bool Render(int16_t* out, size_t frames);

 private:
  struct Impl;
  explicit AudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Gain factor of a volume in hundredths of a decibel (0 at -10000 and below).
float VolumeToGain(int32_t hundredthsDb);

}  // namespace platform

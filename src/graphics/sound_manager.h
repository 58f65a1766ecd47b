// The sound manager: short effects loaded on demand from the sound archives
// into 20 wave slots, and background music streamed from the same archives
// through a buffer of about two seconds that the frame tick refills.
//
// Sounds are named by their archive entry name without extension ("radars1",
// "labarun", "Ammu01", "sg04"); every name is upper-cased before use. The rest
// of the program calls the four plain routines PlaySound, StopSound, PlayMusic
// and StopMusic, which act on the global SoundManager.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/wave_stream.h"
#include "platform/audio.h"

class Tqm_MrgFile;

class TsoundForm {
 public:
  static constexpr int WaveSlotCount = 20;
  // Slots 1 to 3 are music slots that LoadWave never fills; 4 to 20 hold effects.
  static constexpr int ReservedWaveSlots = 3;
  static constexpr uint32_t MusicBufferMs = 2000;

  // Opens the seven archives (in search order) and the sound output. Without
  // a sound device SoundAvailable is false and every operation other than the
  // two switches does nothing.
  TsoundForm(const std::array<std::string, 7>& archiveNames,
             platform::AudioBackend backend = platform::AudioBackend::Device);
  // The same over archives already open (any number, in search order).
  TsoundForm(std::vector<std::unique_ptr<Tqm_MrgFile>> archives, platform::AudioBackend backend);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  bool EffectsOn() const { return EffectsOn_; }
  bool MusicOn() const { return MusicOn_; }
  bool SoundAvailable() const { return SoundAvailable_; }
  // Flip a switch and return its new value; turning effects off stops them,
  // turning music off stops the stream.
  bool ToggleEffects();
  bool ToggleMusic();

  // Loads an effect into a slot (once) and sets its looping, volume
  // (hundredths of a decibel, 0 full) and frequency (0 the wave's own).
  // Returns its wave-list index, or -1.
  int32_t LoadWave(const std::string& name, bool loop, int32_t volume, int32_t frequency);
  // Makes the named entry the music stream. Returns its entry index, or -1.
  // A bad header raises EWaveStreamError ("Wave is invalid").
  int32_t LoadMusic(const std::string& name, bool loop, int32_t volume, int32_t frequency);
  // The wave-list index of a loaded wave, or -1 (also while its switch is off).
  int32_t IndexOfWave(const std::string& name) const;
  void PlayWave(const std::string& name);
  void StopWave(const std::string& name);
  void StopWaveAt(int32_t index);
  void StopEffects();
  void StopAll();
  void PlayMusicStream();
  void StopMusicStream();
  // Once per frame: refills the music stream's buffer.
  void UpdateMusic();

  // Inspection (tests, diagnostics).
  platform::AudioDevice* Audio() const { return Audio_.get(); }
  int32_t NextSlot() const { return NextSlot_; }
  // The name of slot 1..20 (empty when free).
  const std::string& SlotName(int slot) const;
  // The name and voice of wave-list index 0..19.
  const std::string& WaveName(int32_t index) const;
  platform::SoundVoice WaveVoice(int32_t index) const;
  platform::SoundVoice MusicVoice() const { return AudioStream; }
  Tqm_WaveStream* MusicStream() const { return MusicStream_.get(); }

 private:
  struct WaveItem {
    std::string Name;
    platform::SoundVoice Voice = 0;
  };

  void Init(platform::AudioBackend backend);
  bool FindSound(const std::string& upperName, Tqm_MrgFile*& archive, int32_t& entry) const;
  void LoadItem(WaveItem& item, const std::string& name, Tqm_MrgFile* archive, int32_t entry, int32_t volume,
                int32_t frequency);
  void SetItem(WaveItem& item, int32_t volume, int32_t frequency, bool loop);
  void FreeMusic();
  WaveItem& ItemAt(int32_t index) const;

  std::vector<std::unique_ptr<Tqm_MrgFile>> Archives;
  int32_t NextSlot_ = ReservedWaveSlots + 1;
  bool EffectsOn_ = false;
  bool MusicOn_ = false;
  std::array<WaveItem*, WaveSlotCount + 1> WaveSlots{};  // 1..20
  bool SoundAvailable_ = false;
  std::vector<std::unique_ptr<WaveItem>> WaveList;  // in list order
  std::unique_ptr<Tqm_WaveStream> MusicStream_;
  platform::SoundVoice AudioStream = 0;  // the streaming voice that plays MusicStream
  std::unique_ptr<platform::AudioDevice> Audio_;
};

// The one sound manager (created by the shell at drawing-device start-up).
extern std::unique_ptr<TsoundForm> SoundManager;

// The last effect started and when (qm_NowTime), for the repeat test.
extern std::string LastSoundName;  // at most 100 characters
extern uint32_t LastSoundTime;
// The music last asked for, and the music playing (at most 15 characters).
extern std::string LastMusicName;
extern std::string CurrentMusicName;

// The seven sound archives in search order (inside ShareFolder).
inline constexpr const char* kSoundArchiveNames[7] = {
    "Sound\\Sounds.mrg", "Sound\\Sound2.mrg",  "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
    "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg"};
// An effect started within this many milliseconds of the same one is skipped
// when the caller asks for no repeat.
inline constexpr uint32_t kSoundRepeatMs = 720;

// Plays an effect once; with noRepeat, not again within 720 ms.
void PlaySound(const std::string& name, bool noRepeat);
void StopSound(const std::string& name);
// Starts background music, looped (nothing when that music is already on).
void PlayMusic(const std::string& name);
// Stops the music; CurrentMusicName stays.
void StopMusic();

// The millisecond clock that the repeat test reads (qm_NowTime).
uint32_t SoundClockMs();

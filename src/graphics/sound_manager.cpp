/*
 * Plays sound effects and one music track out of archives through the platform's audio device. An
 * effect is read whole into a voice and kept in a slot under its upper-case name, so a later play
 * finds it by name; music is read piece by piece through a callback while it plays. Effects and
 * music each have a switch, both off at first, and loading does nothing while its switch is off.
 * The free routines at the end add the repeat test and remember the current music. Without an
 * audio device the manager still exists, but its loads and plays do nothing.
 */
#include "graphics/sound_manager.h"

#include <stdexcept>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/mrgfile.h"
#include "platform/codepage.h"

std::unique_ptr<TsoundForm> SoundManager;
std::string LastSoundName;
uint32_t LastSoundTime = 0;
std::string LastMusicName;
std::string CurrentMusicName;

// The repeat test reads the frame clock.
uint32_t SoundClockMs() { return qm_NowTime; }

namespace {

std::string Upper(const std::string& name) { return platform::UpperCaseGbk(name); }

std::string Cut(const std::string& text, size_t length) { return text.substr(0, length); }

}  // namespace

TsoundForm::TsoundForm(const std::array<std::string, 7>& archiveNames, platform::AudioBackend backend) {
  for (const auto& name : archiveNames) Archives.push_back(std::make_unique<Tqm_MrgFile>(name));
  Init(backend);
}

TsoundForm::TsoundForm(std::vector<std::unique_ptr<Tqm_MrgFile>> archives, platform::AudioBackend backend)
    : Archives(std::move(archives)) {
  Init(backend);
}

void TsoundForm::Init(platform::AudioBackend backend) {
  Audio_ = platform::AudioDevice::Open(backend);
  SoundAvailable_ = Audio_ != nullptr;
  if (SoundAvailable_) {
    // Slots count from 1. WaveList owns the items and WaveSlots points at them; an item lives on
    // the heap, so its address holds when the list grows or shifts. Without a device the list
    // stays empty, which is why the routines that walk the slots test SoundAvailable_ first.
    for (int slot = 1; slot <= WaveSlotCount; ++slot) {
      WaveList.push_back(std::make_unique<WaveItem>());
      WaveSlots[slot] = WaveList.back().get();
    }
  }
  EffectsOn_ = false;
  MusicOn_ = false;
  NextSlot_ = ReservedWaveSlots + 1;
}

TsoundForm::~TsoundForm() {
  if (SoundAvailable_) {
    StopAll();
    // The order matters: voices and the music stream are freed while Audio_ still exists, and the
    // archives go last because the music's wave stream was made on a pointer to one of them.
    FreeMusic();
    for (auto& item : WaveList)
      if (item->Voice) Audio_->Free(item->Voice);
    WaveList.clear();
    WaveSlots.fill(nullptr);
    Audio_.reset();
  }
  Archives.clear();
}

bool TsoundForm::ToggleEffects() {
  if (EffectsOn_) StopEffects();
  EffectsOn_ = !EffectsOn_;
  return EffectsOn_;
}

bool TsoundForm::ToggleMusic() {
  if (MusicOn_) StopMusicStream();
  MusicOn_ = !MusicOn_;
  return MusicOn_;
}

// The archives are asked in the order they were given, so a name held by two of them is taken from
// the earlier one.
bool TsoundForm::FindSound(const std::string& upperName, Tqm_MrgFile*& archive, int32_t& entry) const {
  for (const auto& a : Archives) {
    const int32_t i = a->FindEntry(upperName);
    if (i >= 0) {
      archive = a.get();
      entry = i;
      return true;
    }
  }
  return false;
}

void TsoundForm::SetItem(WaveItem& item, int32_t volume, int32_t frequency, bool loop) {
  if (!item.Voice) return;
  Audio_->SetVolume(item.Voice, volume);
  // A frequency of zero or less is passed as 0; cast directly, -1 would become 4294967295.
  Audio_->SetFrequency(item.Voice, frequency > 0 ? static_cast<uint32_t>(frequency) : 0);
  Audio_->SetLoop(item.Voice, loop);
}

void TsoundForm::LoadItem(WaveItem& item, const std::string& name, Tqm_MrgFile* archive, int32_t entry,
                          int32_t volume, int32_t frequency) {
  item.Name = name;
  // A damaged entry (a size beyond its archive, a read past the file's end, no
  // playable wave) leaves the slot named but silent: it is not read again.
  const int32_t size = archive->EntrySize(entry);
  if (size <= 0 || size > archive->FileSize()) return;
  std::vector<uint8_t> bytes;
  try {
    bytes = archive->ReadEntryBytes(entry);
  } catch (const EMrgError&) {
    return;
  }
  item.Voice = Audio_->CreateVoice(bytes.data(), bytes.size());
  if (item.Voice) {
    Audio_->SetVolume(item.Voice, volume);
    Audio_->SetFrequency(item.Voice, frequency > 0 ? static_cast<uint32_t>(frequency) : 0);
  }
}

int32_t TsoundForm::LoadWave(const std::string& name, bool loop, int32_t volume, int32_t frequency) {
  if (!SoundAvailable_ || !EffectsOn_) return -1;
  const std::string upper = Upper(name);
  Tqm_MrgFile* archive = nullptr;
  int32_t entry = -1;
  if (!FindSound(upper, archive, entry)) return -1;

  int found = 0;
  // Slots fill from the lowest up and are not emptied again, so the first empty one proves that no
  // later slot holds the name. A slot already holding it skips both branches below, and only its
  // settings are applied again.
  for (int slot = ReservedWaveSlots + 1; slot <= WaveSlotCount; ++slot) {
    if (WaveSlots[slot]->Name.empty() || WaveSlots[slot]->Name == upper) {
      found = slot;
      break;
    }
  }
  if (found != 0 && WaveSlots[found]->Name.empty()) {
    LoadItem(*WaveSlots[found], upper, archive, entry, volume, frequency);
  } else if (found == 0) {
    // Every effect slot is taken: replace NextSlot, round robin. The new item
    // goes to the end of the wave list.
    WaveItem* old = WaveSlots[NextSlot_];
    // The voice is freed before its item is erased, since the item holds the only handle to it.
    // After the erase the slot's pointer dangles until the new item is put there.
    if (old->Voice) Audio_->Free(old->Voice);
    std::erase_if(WaveList, [old](const auto& item) { return item.get() == old; });
    WaveList.push_back(std::make_unique<WaveItem>());
    WaveSlots[NextSlot_] = WaveList.back().get();
    LoadItem(*WaveSlots[NextSlot_], upper, archive, entry, volume, frequency);
    if (++NextSlot_ > WaveSlotCount) NextSlot_ = ReservedWaveSlots + 1;
  }
  // The result is a place in WaveList, not a slot number. A replacement moves later items down:
  // with the item at 5 erased, the one at 6 is then found at 5. An index kept across a load may
  // therefore name another sound.
  const int32_t i = IndexOfWave(upper);
  if (i >= 0) SetItem(ItemAt(i), volume, frequency, loop);
  return i;
}

int32_t TsoundForm::IndexOfWave(const std::string& name) const {
  if (!SoundAvailable_) return -1;
  const std::string upper = Upper(name);
  // Unused items have an empty name, so an empty search would match one of them.
  if (upper.empty()) return -1;
  for (int slot = 1; slot <= WaveSlotCount; ++slot) {
    if (WaveSlots[slot]->Name == upper) {
      // Reserved slots follow the music switch and the others the effects switch; a sound whose
      // switch is off is reported as not found, so it can be neither played nor stopped by name.
      if (slot > ReservedWaveSlots ? !EffectsOn_ : !MusicOn_) return -1;
      break;
    }
  }
  for (size_t i = 0; i < WaveList.size(); ++i)
    if (WaveList[i]->Name == upper) return static_cast<int32_t>(i);
  return -1;
}

TsoundForm::WaveItem& TsoundForm::ItemAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= WaveList.size())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return *WaveList[static_cast<size_t>(index)];
}

void TsoundForm::PlayWave(const std::string& name) {
  if (!SoundAvailable_) return;
  const int32_t i = IndexOfWave(name);
  if (i < 0) return;
  const WaveItem& item = ItemAt(i);
  if (item.Voice) Audio_->Play(item.Voice);
}

void TsoundForm::StopWave(const std::string& name) {
  if (!SoundAvailable_) return;
  StopWaveAt(IndexOfWave(name));
}

void TsoundForm::StopWaveAt(int32_t index) {
  // Only -1, the result of a failed search, is passed over quietly; another index outside the list
  // raises std::out_of_range in ItemAt.
  if (!SoundAvailable_ || index == -1) return;
  const WaveItem& item = ItemAt(index);
  if (item.Voice) Audio_->Stop(item.Voice);
}

void TsoundForm::StopEffects() {
  if (!SoundAvailable_) return;
  const bool was = EffectsOn_;
  // StopWave finds an effect only while effects are on, so the switch is forced on for the loop
  // and then put back.
  EffectsOn_ = true;
  for (int slot = ReservedWaveSlots + 1; slot <= WaveSlotCount; ++slot)
    if (!WaveSlots[slot]->Name.empty()) StopWave(WaveSlots[slot]->Name);
  EffectsOn_ = was;
}

void TsoundForm::StopAll() {
  if (!SoundAvailable_) return;
  StopMusicStream();
  // Goes through the items directly instead of by name, so it stops voices whatever the two
  // switches say.
  for (const auto& item : WaveList)
    if (!item->Name.empty() && item->Voice) Audio_->Stop(item->Voice);
}

void TsoundForm::FreeMusic() {
  // The device's stream goes first: its callback holds a bare pointer to MusicStream_, which must
  // outlive it.
  if (AudioStream) Audio_->Free(AudioStream);
  AudioStream = 0;
  MusicStream_.reset();
}

int32_t TsoundForm::LoadMusic(const std::string& name, bool loop, int32_t volume, int32_t frequency) {
  if (!SoundAvailable_ || !MusicOn_) return -1;
  const std::string upper = Upper(name);
  Tqm_MrgFile* archive = nullptr;
  int32_t entry = -1;
  if (!FindSound(upper, archive, entry)) return -1;
  // The old music is released only once the new name is found. If Open then raises, no music is
  // left loaded.
  FreeMusic();
  auto stream = std::make_unique<Tqm_WaveStream>(archive, entry);
  stream->Open();  // raises "Wave is invalid"
  MusicStream_ = std::move(stream);
  Tqm_WaveStream* s = MusicStream_.get();
  AudioStream = Audio_->CreateStream(s->Format(), MusicBufferMs, [s](uint64_t position, uint8_t* dst, size_t count) {
    // Each call gives its own position, so the callback seeks before every read. At or past the
    // end it returns 0 bytes; below that, the position fits the int32_t cast because GetSize
    // bounds it.
    if (position >= static_cast<uint64_t>(s->GetSize())) return size_t{0};
    s->SetPosition(static_cast<int32_t>(position));
    const auto n = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    return static_cast<size_t>(s->ReadWave(dst, n));
  });
  if (AudioStream) {
    Audio_->SetLoop(AudioStream, loop);
    Audio_->SetVolume(AudioStream, volume);
    Audio_->SetFrequency(AudioStream, frequency > 0 ? static_cast<uint32_t>(frequency) : 0);
  }
  // This is the entry's number in its archive, not a WaveList index, and it is returned even when
  // no stream could be created.
  return entry;
}

void TsoundForm::PlayMusicStream() {
  if (SoundAvailable_ && AudioStream) Audio_->Play(AudioStream);
}

void TsoundForm::StopMusicStream() {
  if (SoundAvailable_ && AudioStream) Audio_->Stop(AudioStream);
}

void TsoundForm::UpdateMusic() {
  if (SoundAvailable_ && AudioStream) Audio_->Update(AudioStream);
}

const std::string& TsoundForm::SlotName(int slot) const {
  // The result is a reference, so the empty answer must be an object that outlives the call.
  static const std::string none;
  if (slot < 1 || slot > WaveSlotCount || !WaveSlots[slot]) return none;
  return WaveSlots[slot]->Name;
}

const std::string& TsoundForm::WaveName(int32_t index) const {
  static const std::string none;
  if (index < 0 || static_cast<size_t>(index) >= WaveList.size()) return none;
  return WaveList[static_cast<size_t>(index)]->Name;
}

platform::SoundVoice TsoundForm::WaveVoice(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= WaveList.size()) return 0;
  return WaveList[static_cast<size_t>(index)]->Voice;
}

// ---- the plain routines ------------------------------------------------------

void PlaySound(const std::string& name, bool noRepeat) {
  if (!SoundManager || !SoundManager->EffectsOn()) return;
  const std::string upper = Upper(name);
  const uint32_t now = SoundClockMs();
  // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 gives 16 ms. A
  // skipped repeat leaves LastSoundTime alone, so the interval runs from the last accepted
  // request.
  if (noRepeat && upper == LastSoundName && now - LastSoundTime <= kSoundRepeatMs) return;
  SoundManager->LoadWave(upper, false, 0, 0);
  SoundManager->PlayWave(upper);
  LastSoundName = Cut(upper, 100);
  LastSoundTime = now;
}

void StopSound(const std::string& name) {
  if (SoundManager) SoundManager->StopWave(name);
}

void PlayMusic(const std::string& name) {
  if (!SoundManager) return;
  if (!SoundManager->MusicOn()) {
    // Forgetting the name lets the same music start when it is asked for after the switch is on
    // again; otherwise the equality test below would return early.
    CurrentMusicName.clear();
    return;
  }
  if (name == CurrentMusicName) return;
  if (!CurrentMusicName.empty()) StopMusic();
  LastMusicName = Cut(name, 15);
  CurrentMusicName = LastMusicName;
  // Without a sound device (a headless run, a machine without audio) the
  // main log says which music would play.
  if (!SoundManager->SoundAvailable()) AddLog("music " + LastMusicName + " starts (no sound device)");
  SoundManager->LoadMusic(LastMusicName, true, 0, 0);
  SoundManager->PlayMusicStream();
}

void StopMusic() {
  if (SoundManager) SoundManager->StopMusicStream();
}

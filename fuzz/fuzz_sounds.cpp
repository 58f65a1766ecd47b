// The sound manager over an arbitrary archive: every entry (up to 24) is
// loaded as an effect through the twenty wave slots and played, and as the
// music stream, refilled and mixed. A damaged entry is a silent slot or the
// stream's "Wave is invalid", never a crash or an overread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"
#include "graphics/wave_stream.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  std::unique_ptr<Tqm_MrgFile> archive;
  try {
    archive = Tqm_MrgFile::FromBytes(std::vector<uint8_t>(data, data + size));
  } catch (const EMrgError&) {
    return 0;
  }
  const std::vector<std::string> names(archive->Names.begin(),
                                       archive->Names.begin() + std::min<size_t>(archive->Names.size(), 24));
  std::vector<std::unique_ptr<Tqm_MrgFile>> archives;
  archives.push_back(std::move(archive));
  TsoundForm sound(std::move(archives), platform::AudioBackend::Recording);
  sound.ToggleEffects();
  sound.ToggleMusic();
  std::vector<int16_t> mix(2 * 512);
  for (const std::string& name : names) {
    try {
      sound.LoadWave(name, name.size() % 2 == 0, -100, 0);
      sound.PlayWave(name);
    } catch (const EMrgError&) {
    }
    try {
      if (sound.LoadMusic(name, true, 0, 22050) >= 0) {
        sound.PlayMusicStream();
        for (int i = 0; i < 3; ++i) {
          sound.UpdateMusic();
          if (sound.Audio()) sound.Audio()->Render(mix.data(), 512);
        }
      }
    } catch (const EWaveStreamError&) {
    } catch (const EMrgError&) {
    }
  }
  sound.StopAll();
  return 0;
}

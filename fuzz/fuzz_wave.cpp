// RIFF WAVE files from the sound archives: the parser and decoder of static
// sounds, and the header walk and reads of the music stream over an archive
// entry. Every input must end in an error or a bounded sound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "graphics/wave_stream.h"
#include "platform/audio_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WaveLayout layout;
  if (platform::ReadWaveLayout(data, size, layout) == platform::WaveStatus::Ok && layout.hasData) {
    if (uint64_t{layout.dataStart} + layout.dataSize > size) std::abort();
  }
  platform::PcmClip clip;
  if (platform::DecodeWave(data, size, clip) && clip.samples.size() > size * 4) std::abort();

  // The same bytes as a music entry of an archive, with more bytes after it
  // that a read must never take as the entry's.
  datawriter::MrgWriter w;
  w.Add("M", std::vector<uint8_t>(data, data + size));
  w.Add("N", std::vector<uint8_t>(64, 0x55));
  auto archive = Tqm_MrgFile::FromBytes(w.Build());
  Tqm_WaveStream stream(archive.get(), archive->FindEntry("M"));
  try {
    stream.Open();
  } catch (const EWaveStreamError&) {
    return 0;
  }
  if (stream.GetSize() < 0 || stream.GetDataStart() + static_cast<int64_t>(stream.GetSize()) > static_cast<int64_t>(size))
    std::abort();
  uint8_t buf[512];
  int64_t total = 0;
  for (int n; (n = stream.ReadWave(buf, sizeof buf)) > 0;) total += n;
  if (total != stream.GetSize()) std::abort();
  return 0;
}

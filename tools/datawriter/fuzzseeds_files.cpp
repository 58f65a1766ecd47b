// The seed archives of the fuzz targets that read whole files: the picture
// database, the item pictures, the start-up pictures, the sound manager and
// the role's palette files.
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/frameset.h"
#include "platform/audio_wave.h"

namespace datawriter {

// Writes one archive or file per reader under root, mixing ordinary entries with odd sizes and cut
// data. The pictures are plain generated shapes, so each run produces the same input for the
// writers.
void WriteFileReaderSeeds(const std::string& root) {
  const std::vector<uint16_t> palette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};
  std::vector<uint8_t> indices(10 * 8);
  // Runs of three pixels, 0 0 0 1 1 1 and so on, wrapping after index 4 to stay inside the
  // palette.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / 3) % 5);

  MrgWriter pictures;
  pictures.Add("btn001", MenuPicture(8, 6, BoxPixels(8, 6, 0x7BEF, 0xFFFF)));
  pictures.Add("btn002", MenuPicture(30, 20, BoxPixels(30, 20, 0xF800, 0)));
  pictures.Add("kcom01", RlePicture(10, 8, 1, 2, palette, indices));
  pictures.Add("page01", JpegPicture(32, 24, BlendRgb(32, 24, 0x203040, 0xC0A080, 0xFFFFFF)));
  WriteFileBytes(root + "/picdb/pictures.mrg", pictures.Build());

  MrgWriter items;
  items.Add("bm00001", RawPicture(36, 36, BoxPixels(36, 36, 0x07E0, 0xFFFF)));
  items.Add("it0002", RawPicture(36, 36, BoxPixels(36, 36, 0x001F, 0)));
  // Only 12 pixels wide, unlike the 36 x 36 pictures beside it.
  items.Add("it0001", RawPicture(12, 36, BoxPixels(12, 36, 0x001F, 0)));
  items.Add("jg00003", JpegPicture(120, 120, BlendRgb(120, 120, 0x102030, 0xF0E0D0, 0x808080)));
  WriteFileBytes(root + "/itempics/items.mrg", items.Build());

  MrgWriter masks;
  // Widths run from 4 to 11, so no two masks have the same size.
  for (int i = 0; i < 8; ++i)
    masks.Add("mask" + std::to_string(i), RawPicture(4 + i, 3, BoxPixels(4 + i, 3, 0x8410, 0)));
  WriteFileBytes(root + "/maskpics/mask.mrg", masks.Build());

  MrgWriter sounds;
  const platform::WaveFormat mono = platform::PcmFormat(22050, 1, 16);
  const platform::WaveFormat stereo = platform::PcmFormat(11025, 2, 8);
  sounds.Add("SG04", platform::WriteWave(mono, platform::SineTonePcm(mono, 440, 40, 0.5)));
  sounds.Add("MUSIC1", platform::WriteWave(stereo, platform::SineTonePcm(stereo, 220, 120, 0.5)));
  Bytes cut = platform::WriteWave(mono, platform::SineTonePcm(mono, 880, 20, 0.5));
  // The finished wave is halved, so the entry ends before the data that was written for it.
  cut.resize(cut.size() / 2);
  sounds.Add("CUT", cut);
  WriteFileBytes(root + "/sounds/sounds.mrg", sounds.Build());

  // Braces make a single byte of value 2, the number of whole records that follow; parentheses
  // would make two zero bytes.
  Bytes pal{2};
  // Two colours of one palette are given and the record writer fills the rest with zeros; the
  // second record has no palette at all.
  Append(pal, RolePaletteRecord("g1ma01", {{0x1111, 0x2222}}));
  Append(pal, RolePaletteRecord("M1MA01", {}));
  pal.resize(pal.size() + 100, 0);  // a partial record
  WriteFileBytes(root + "/palette/two_records.pal", pal);
}

}  // namespace datawriter

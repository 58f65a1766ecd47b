// The seed files of the fuzz corpora, made with the writers:
//   falrenne_fuzzseeds <corpus folder>  (writes mrg/, rle/, lzss/ and mapload/ under it)
#include <cstdio>
#include <string>

#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"

namespace datawriter {

namespace {

// Map archives for the map load: a small map with coasts, mountains and
// decorations of every list, its kind files and sheets in the same archive.
void WriteMapSeeds(const std::string& root, const Bytes& picture) {
  // Six columns by five rows. The loops below give columns their own job, so one small map holds
  // coasts, mountains and plain cells side by side.
  MapWriter m(6, 5);
  for (int32_t x = 0; x < 6; ++x)
    for (int32_t y = 0; y < 5; ++y) {
      MapCell& c = m.Cell(x, y);
      c.terrain = static_cast<uint8_t>(x > 3 ? 7 : 0);  // 7: not a terrain code
      c.maskColumn = static_cast<uint8_t>(y % 3);
      // Coast codes 37 to 41 go down column 3; the mountain codes in column 1 step by nine: 4, 13,
      // 22, 31, 40.
      c.coast = static_cast<uint8_t>(x == 3 ? 37 + y : 0);
      c.mountain = static_cast<uint8_t>(x == 1 ? 4 + y * 9 : 0);
    }
  // List 0 gets id 101 at (0, 1), and so on to list 3 with id 104 at (3, 4). Ids 104 and 3290 have
  // no entry in the kinds below.
  for (int list = 0; list < 4; ++list) m.AddDeco(list, 101 + list, list, list + 1);
  m.AddDeco(0, 3290, 2, 2);
  m.AddDeco(1, 3545, 2, 3);
  // Counted in block cells, three to a map cell each way, so (4, 4) lies in map cell (1, 1).
  m.SetBlock(4, 4);
  const DecoKindFiles kinds = DecoKindData({{"Tree.bmp", 101, 48, 96, 0, 48}, {"Flag", 102, 48, 48, 0, 0, 3, 2},
                                            {"Tree", 103, 48, 48, 0, 0}, {"Rock", 3545, 96, 48, 4, 4}});
  MrgWriter w;
  w.Add("1", m.Packed());
  w.Add("Comt2.Pos", kinds.positions);
  w.Add("S02.pak", kinds.kinds);
  w.Add("Tree", picture);
  w.Add("Flag", picture);
  w.Add("Coast", picture);
  w.Add("Mt1", picture);
  w.Add("Dirt1", JpegPicture(480, 384, std::vector<uint8_t>(480 * 384 * 3, 120), JpegColour::Rgb, 50));
  WriteFileBytes(root + "/mapload/small.mrg", w.Build());
  MrgWriter maze;
  maze.Add("9130", m.Packed());
  maze.Add("MazRoad", picture);
  WriteFileBytes(root + "/mapload/maze.mrg", maze.Build());
  MrgWriter bad;
  // Cut after packing, so the stream itself stops halfway.
  Bytes truncated = m.Packed();
  truncated.resize(truncated.size() / 2);
  bad.Add("1", truncated);
  // This stream is whole, but its content is not a sensible map: the size words are all ones and
  // only 40 bytes follow from unpacking.
  bad.Add("2", LzssEncode(Bytes(40, 0xFF)));
  WriteFileBytes(root + "/mapload/damaged.mrg", bad.Build());
}

}  // namespace

void WriteFuzzSeeds(const std::string& root) {
  const std::vector<uint16_t> palette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};
  std::vector<uint8_t> indices(12 * 6);
  // Runs of five equal pixels; as a row has 12, some runs cross a row end. The values stay within
  // the five palette colours.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / 5) % 5);
  const Bytes rle = RlePicture(12, 6, -3, 2, palette, indices);
  std::vector<uint8_t> noisy(9 * 3);
  // Gives 0, 2, 4, 1, 3 and repeats, so no two neighbouring pixels are equal and there are no
  // runs.
  for (size_t i = 0; i < noisy.size(); ++i) noisy[i] = static_cast<uint8_t>((i * 7) % 5);
  const Bytes rle2 = RlePicture(9, 3, 0, 0, palette, noisy);
  WriteFileBytes(root + "/rle/runs.bin", rle);
  WriteFileBytes(root + "/rle/verbatim.bin", rle2);
  Bytes both = rle;
  Append(both, rle2);
  WriteFileBytes(root + "/rle/two.bin", both);

  Bytes text;
  for (const char* s : {"the quick brown fox ", "jumps over the lazy dog ", "the lazy dog sleeps    "})
    text.insert(text.end(), s, s + std::string(s).size());
  // A copy of the first 30 bytes, taken before text grows. Appending it three times gives the
  // packer long repeats to refer back to.
  const Bytes head(text.begin(), text.begin() + 30);
  for (int i = 0; i < 3; ++i) Append(text, head);
  WriteFileBytes(root + "/lzss/header.bin", LzssEncode(text, true));
  WriteFileBytes(root + "/lzss/plain.bin", LzssEncode(text, false));
  Bytes zeros(300, 0);
  WriteFileBytes(root + "/lzss/zeros.bin", LzssEncode(zeros, true));
  WriteMapSeeds(root, rle);

  MrgWriter w;
  // One name is the beginning of the next, which tells a whole-name lookup from a prefix match.
  w.Add("Btn_Eat", rle);
  w.Add("Btn_Eats", rle2);
  w.Add("light", RawPicture(3, 2, {1, 2, 3, 4, 5, 6}));
  w.Add("map.lz", LzssEncode(text, true));
  WriteFileBytes(root + "/mrg/four.mrg", w.Build());
  MrgWriter one;
  one.Add("only", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  WriteFileBytes(root + "/mrg/one.mrg", one.Build());
  WriteFileBytes(root + "/mrg/empty.mrg", MrgWriter().Build());
}

}  // namespace datawriter

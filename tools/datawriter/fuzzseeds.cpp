// The seed files of the fuzz corpora, made with the writers:
//   falrenne_fuzzseeds <corpus folder>  (writes mrg/, rle/ and lzss/ under it)
#include <cstdio>
#include <string>

#include "datawriter/datawriter.h"

namespace datawriter {

void WriteFuzzSeeds(const std::string& root) {
  const std::vector<uint16_t> palette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};
  std::vector<uint8_t> indices(12 * 6);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / 5) % 5);
  const Bytes rle = RlePicture(12, 6, -3, 2, palette, indices);
  std::vector<uint8_t> noisy(9 * 3);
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
  const Bytes head(text.begin(), text.begin() + 30);
  for (int i = 0; i < 3; ++i) Append(text, head);
  WriteFileBytes(root + "/lzss/header.bin", LzssEncode(text, true));
  WriteFileBytes(root + "/lzss/plain.bin", LzssEncode(text, false));
  Bytes zeros(300, 0);
  WriteFileBytes(root + "/lzss/zeros.bin", LzssEncode(zeros, true));

  MrgWriter w;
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

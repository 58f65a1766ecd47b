// Archive reader over arbitrary bytes: opening, name lookup and entry reads,
// and the picture loaders over the entries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"

// Opens the input as an archive and looks up at most 64 of its names. Each entry found is read
// whole, in pieces and as two kinds of picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Tqm_MrgFile> f;
  try {
    f = Tqm_MrgFile::FromBytes(std::vector<uint8_t>(data, data + size));
  } catch (const EMrgError&) {
    return 0;
  }
  const size_t names = f->Names.size();
  for (size_t n = 0; n < names && n < 64; ++n) {
    const int32_t i = f->FindEntry(f->Names[n]);
    if (i < 0) continue;
    try {
      // Entries above 1 MiB skip only this whole read.
      if (f->EntrySize(i) <= (1 << 20)) f->ReadEntryBytes(i);
      uint8_t word[4];
      f->ReadAt(i, word, 0, 4);
      f->ReadNext(i, word, 4);
    } catch (const EMrgError&) {
    }
    // A separate try, so a failed read above still lets the picture loaders run.
    try {
      f->SeekEntry(i, 0);
      Tqm_Mem8bit pic;
      pic.LoadFromArchive(*f, i);
      Tqm_PlainPic raw;
      raw.LoadRawFromArchive(*f, i);
    } catch (const EMrgError&) {
    }
  }
  return 0;
}

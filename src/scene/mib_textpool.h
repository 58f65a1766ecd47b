// An event text pool: the index of text ids and the unpacked pool of
// scrambled texts, read from one archive entry ("Text" of "pic\TextMrg.mrg",
// "Text2" of "pic\TextMrg2.mrg").
//
// The entry: u32 unpacked size, u32 packed size P, u32 text count N, N index
// records (u32 id, u16 length, i32 offset), then P bytes of gzip stream.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The scrambling of an event text: with positions counted from 1, an odd
// length swaps each odd position i with position n + 1 - i and XORs both
// with the key; an even length does the same for the odd positions in the
// first half. The routine is its own inverse.
std::string ScrambleText(std::string_view text);
inline std::string UnscrambleText(std::string_view text) { return ScrambleText(text); }

class TMib_TextPool {
 public:
  struct IndexRecord {
    uint32_t Id = 0;
    uint16_t Length = 0;
    int32_t Offset = 0;
  };
  std::vector<IndexRecord> Index;
  std::string Pool;

  // Reads a whole entry. A short header or index, a packed size past the
  // entry, a stream that does not unpack or unpacks to another size than
  // the header's raises TFieldError and leaves the pool empty.
  void Load(std::string_view entry);
  void Clear() {
    Index.clear();
    Pool.clear();
  }
  // The scrambled bytes of the first record with the id; false when there
  // is none. A record whose offset is negative, or whose text runs past the
  // pool, gives the empty text.
  bool Find(uint32_t id, std::string& scrambled) const;
};

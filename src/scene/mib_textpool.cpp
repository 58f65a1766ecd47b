/*
 * Unpacks a map's event texts from a gzip stream and finds them by id. Load checks the index and
 * the stream and keeps both only when everything fits; Find then cuts a text out of the pool just
 * as it is stored. ScrambleText is its own inverse, and neither of the two calls it.
 */
#include "scene/mib_textpool.h"

#include <zlib.h>

#include "base/qm_fieldreader.h"
#include "gamedata/file_keys.h"

namespace {

// The largest unpacked pool taken.
constexpr uint32_t kMaxPool = 64u * 1024 * 1024;

}  // namespace

// Odd positions swap with their mirror position and both are XORed; the rest stay. With 4
// characters only 1 and 4 change; with 5, also the middle one, which is its own partner. Reading
// from text rather than s keeps that one from being XORed twice.
std::string ScrambleText(std::string_view text) {
  std::string s(text);
  const size_t n = s.size();
  const auto k = static_cast<char>(gamedata::keys::kEventText);
  // Positions i (1-based) are odd: index i - 1 is even.
  for (size_t i = 1; i <= n; i += 2) {
    const size_t j = n + 1 - i;  // the partner position
    if (n % 2 == 1) {
      if (i > j) break;  // the pair was exchanged from the other end
    } else if (i > n / 2) {
      break;
    }
    const char a = text[i - 1], b = text[j - 1];
    s[i - 1] = static_cast<char>(b ^ k);
    s[j - 1] = static_cast<char>(a ^ k);
  }
  return s;
}

void TMib_TextPool::Load(std::string_view entry) {
  Clear();
  FieldReader r(entry, "event text pool");
  const uint32_t size = r.NextU32("unpacked size");
  const uint32_t packed = r.NextU32("packed size");
  const uint32_t count = r.NextU32("text count");
  // An index record takes 4 + 2 + 4 = 10 bytes, so this bounds the count before the vector is
  // allocated.
  if (count > r.Remaining() / 10) r.BadValue(8, count, "text count");
  std::vector<IndexRecord> index(count);
  for (IndexRecord& rec : index) {
    rec.Id = r.NextU32("text id");
    rec.Length = r.NextU16("text length");
    rec.Offset = r.NextI32("text offset");
  }
  if (size > kMaxPool) r.BadValue(0, size, "unpacked size");
  const std::string_view stream = r.NextBytes(packed, "packed pool");
  std::string pool(size, '\0');
  z_stream z{};
  // 16 + MAX_WBITS: a gzip stream.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) r.BadValue(4, packed, "packed pool");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(pool.data());
  z.avail_out = static_cast<uInt>(pool.size());
  int rc = inflate(&z, Z_FINISH);
  // A stream that still has output when the pool is full is longer than
  // the header says.
  if (rc == Z_BUF_ERROR && z.avail_out == 0) {
    unsigned char probe = 0;
    z.next_out = &probe;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    // The stream fits only if it ends with the spare byte unused.
    if (rc != Z_STREAM_END || z.avail_out == 0) rc = Z_DATA_ERROR;
  }
  const uLong produced = z.total_out;
  // Ended before the checks below, which may raise an error and would otherwise leak the zlib
  // state.
  inflateEnd(&z);
  if (rc != Z_STREAM_END) r.BadValue(4, packed, "packed pool");
  if (produced != size) r.BadValue(0, size, "unpacked size");
  Index = std::move(index);
  Pool = std::move(pool);
}

// A known id whose range leaves the pool gives true and an empty text; false means the id is
// unknown. The first record of an id wins.
bool TMib_TextPool::Find(uint32_t id, std::string& scrambled) const {
  for (const IndexRecord& rec : Index) {
    if (rec.Id != id) continue;
    scrambled.clear();
    if (rec.Offset >= 0 && static_cast<size_t>(rec.Offset) + rec.Length <= Pool.size())
      scrambled.assign(Pool, static_cast<size_t>(rec.Offset), rec.Length);
    return true;
  }
  return false;
}

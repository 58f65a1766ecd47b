#include "datawriter/datawriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "graphics/mrgfile.h"
#include "graphics/mrgname.h"

namespace datawriter {

void PutI32(Bytes& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void MrgWriter::Add(std::string name, Bytes data) {
  if (Has(name)) throw std::invalid_argument("duplicate archive entry name " + name);
  if (name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    throw std::invalid_argument("archive entry name with a line break");
  entries_.push_back({std::move(name), std::move(data)});
}

bool MrgWriter::Has(std::string_view name) const {
  for (const auto& e : entries_)
    if (MrgCompareNames(e.name, name) == 0) return true;
  return false;
}

Bytes MrgWriter::Build() const {
  std::vector<const Entry*> sorted;
  for (const auto& e : entries_) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry* a, const Entry* b) { return MrgCompareNames(a->name, b->name) < 0; });
  Bytes names;
  for (const Entry* e : sorted) {
    names.insert(names.end(), e->name.begin(), e->name.end());
    names.push_back('\r');
    names.push_back('\n');
  }
  const auto count = static_cast<int32_t>(sorted.size());
  const int64_t dataStart = 8 + 13 * static_cast<int64_t>(count) + static_cast<int64_t>(names.size());
  Bytes out;
  // Sized once: archives of several megabytes grew by copies otherwise.
  size_t total = static_cast<size_t>(dataStart);
  for (const Entry* e : sorted) total += e->data.size();
  out.reserve(total);
  PutI32(out, count);
  PutI32(out, static_cast<int32_t>(names.size()));
  int64_t offset = 0;
  for (const Entry* e : sorted) {
    PutI32(out, static_cast<int32_t>(e->data.size()));
    PutI32(out, static_cast<int32_t>(offset));
    PutI32(out, static_cast<int32_t>(dataStart + offset));  // the cursor: the entry's start
    out.push_back(0);
    offset += static_cast<int64_t>(e->data.size());
  }
  Append(out, names);
  for (const Entry* e : sorted) Append(out, e->data);
  return out;
}

void MrgWriter::WriteFile(const std::string& path) const { WriteFileBytes(path, Build()); }

void MrgWriter::WriteFileKeeping(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (in) {
    // Read in one piece: the writers are compiled unoptimised in the
    // sanitized build, and a character at a time took seconds per archive.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    auto archive = Tqm_MrgFile::FromBytes(std::move(bytes), path);
    for (int32_t i = 0; i < archive->EntryCount; ++i) {
      const std::string& name = archive->EntryName(i);
      if (Has(name)) continue;
      const std::vector<uint8_t> data = archive->ReadEntryBytes(i);
      Add(name, Bytes(data.begin(), data.end()));
    }
  }
  WriteFile(path);
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // A new file, not the old one rewritten: a test's data folder may link
  // its large files to a copy other tests share.
  std::error_code ec;
  std::filesystem::remove(p, ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes RawPicture(int32_t width, int32_t height, const std::vector<uint16_t>& pixels, bool withSize) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("raw picture: pixel count differs from its size");
  Bytes out;
  if (withSize) {
    PutI32(out, width);
    PutI32(out, height);
  }
  for (uint16_t p : pixels) PutU16(out, p);
  return out;
}

Bytes RleRows(int32_t width, int32_t height, const std::vector<uint8_t>& indices) {
  if (width < 0 || height < 0 || indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("run-length picture: index count differs from its size");
  Bytes out;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
    // Where the row's last run of three equal pixels starts (-1: none), so
    // that whether one follows is known without scanning the rest anew.
    int32_t lastRun = -1;
    for (int32_t i = width - 3; i >= 0; --i)
      if (row[i] == row[i + 1] && row[i] == row[i + 2]) {
        lastRun = i;
        break;
      }
    int32_t x = 0;
    while (x < width) {
      int32_t run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 2 || x + 1 == width) {
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(row[x]);
        x += run;
      } else {
        // Mixed pixels: when no run of 3 follows before the end, store the
        // rest of the row verbatim; else a run of one.
        if (lastRun < x) {
          out.push_back(0);
          out.insert(out.end(), row + x, row + width);
          x = width;
        } else {
          out.push_back(1);
          out.push_back(row[x]);
          x += 1;
        }
      }
    }
  }
  return out;
}

Bytes RlePicture(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                 const std::vector<uint16_t>& palette, const std::vector<uint8_t>& indices) {
  if (palette.size() > 256) throw std::invalid_argument("run-length picture: more than 256 colours");
  const Bytes rows = RleRows(width, height, indices);
  Bytes out;
  PutI32(out, width);
  PutI32(out, height);
  PutI32(out, offsetX);
  PutI32(out, offsetY);
  PutI32(out, static_cast<int32_t>(palette.size() * 2));
  for (uint16_t c : palette) PutU16(out, c);
  PutI32(out, static_cast<int32_t>(rows.size()));
  Append(out, rows);
  return out;
}

Bytes LzssEncode(const uint8_t* data, size_t size, bool withHeader) {
  constexpr int kWindow = 4096, kMin = 3, kMax = 18, kStart = 4078;
  constexpr size_t kPrefix = kWindow;  // the spaces the window starts with
  // The text the decoder sees: the window's spaces, then the data.
  Bytes text(kPrefix, ' ');
  text.insert(text.end(), data, data + size);
  const size_t end = text.size();
  constexpr int kHashSize = 1 << 15;
  // The heads and chains are kept from call to call (the generator encodes
  // thousands of small pictures, and filling them anew was most of its
  // time): the heads are reset; the chains need not be, as an entry is
  // written when its position is inserted, before any chain can reach it.
  thread_local std::vector<int32_t> head(kHashSize), prev;
  std::memset(head.data(), 0xFF, head.size() * sizeof(int32_t));  // every head -1
  if (prev.size() < end) prev.resize(end);
  auto hash = [&](size_t i) {
    return ((text[i] << 10) ^ (text[i + 1] << 5) ^ text[i + 2]) & (kHashSize - 1);
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= end) return;
    const int h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int32_t>(i);
  };
  // Only the last spaces of the prefix can be referenced.
  for (size_t i = kPrefix - (kWindow - 1); i < kPrefix; ++i) insert(i);

  Bytes out;
  if (withHeader) {
    PutI32(out, static_cast<int32_t>(kLzssMagic));
    PutI32(out, static_cast<int32_t>(size));
  }
  size_t flagPos = 0;
  int bit = 8;
  size_t pos = kPrefix;
  while (pos < end) {
    if (bit == 8) {
      flagPos = out.size();
      out.push_back(0);
      bit = 0;
    }
    int bestLen = 0;
    size_t bestAt = 0;
    if (pos + kMin <= end) {
      const size_t maxLen = std::min<size_t>(kMax, end - pos);
      int chain = 256;
      for (int64_t c = head[hash(pos)]; c >= 0 && chain-- > 0; c = prev[c]) {
        const size_t cand = static_cast<size_t>(c);
        if (pos - cand >= static_cast<size_t>(kWindow - kMax)) break;  // too far back
        size_t len = 0;
        while (len < maxLen && text[cand + len] == text[pos + len]) ++len;
        if (static_cast<int>(len) > bestLen) {
          bestLen = static_cast<int>(len);
          bestAt = cand;
          if (len == maxLen) break;
        }
      }
    }
    if (bestLen >= kMin) {
      const int windowPos = static_cast<int>((kStart + (bestAt - kPrefix) + kWindow * 2) % kWindow);
      out.push_back(static_cast<uint8_t>(windowPos & 0xFF));
      out.push_back(static_cast<uint8_t>(((windowPos >> 4) & 0xF0) | (bestLen - kMin)));
      for (int i = 0; i < bestLen; ++i) insert(pos + i);
      pos += bestLen;
    } else {
      out[flagPos] |= static_cast<uint8_t>(1 << bit);
      out.push_back(text[pos]);
      insert(pos);
      pos += 1;
    }
    ++bit;
  }
  return out;
}

}  // namespace datawriter

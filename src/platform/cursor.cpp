/*
 * Turns CUR and ANI bytes into ARGB frames and a list of timed steps, writes such files back, and
 * shows the result through SDL. Both readers end in ReadDib, since the icons inside an ANI file
 * are complete CUR files. The registry keeps cursors by number and remembers the shown number, its
 * step and when that step began. Show sets these, Tick moves the step by the caller's clock, and
 * Apply makes the SDL cursor of the current frame when it is first needed. Number 0 or an
 * unregistered number shows the arrow.
 */
#include "platform/cursor.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/display.h"

namespace platform {

namespace {

// A bounds-checked little-endian reader over a byte range.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Size() const { return size_; }
  // Testing at first keeps size_ - at from wrapping, and no sum at + n is formed that could
  // overflow. The number accessors and At do not check, so a caller must have covered their range
  // with Has.
  bool Has(size_t at, size_t n) const { return at <= size_ && n <= size_ - at; }
  uint8_t U8(size_t at) const { return data_[at]; }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8)); }
  uint32_t U32(size_t at) const {
    return static_cast<uint32_t>(data_[at]) | (static_cast<uint32_t>(data_[at + 1]) << 8) |
           (static_cast<uint32_t>(data_[at + 2]) << 16) | (static_cast<uint32_t>(data_[at + 3]) << 24);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  bool Tag(size_t at, const char* tag) const {
    return Has(at, 4) && std::equal(tag, tag + 4, data_ + at, [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
  }
  const uint8_t* At(size_t at) const { return data_ + at; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// The picture of one icon directory entry: a DIB with its AND mask.
CursorStatus ReadDib(const Reader& r, size_t at, size_t size, CursorImage& img) {
  if (!r.Has(at, size)) return CursorStatus::Truncated;
  // From here on offsets count from the start of the DIB, and reads are held to the size the
  // directory entry gave.
  Reader d(r.At(at), size);
  if (d.Has(0, 8) && d.U32(0) == 0x474E5089u) return CursorStatus::Unsupported;  // PNG image
  if (!d.Has(0, 40)) return CursorStatus::Truncated;
  const uint32_t header = d.U32(0);
  // A longer header is accepted: its extra fields are ignored and the palette or pixels are looked
  // for after its full length.
  if (header < 40 || header > size) return CursorStatus::BadFormat;
  const int32_t width = d.I32(4);
  const int32_t doubleHeight = d.I32(8);
  const uint16_t bpp = d.U16(14);
  const uint32_t compression = d.U32(16);
  const uint32_t colours = d.U32(32);
  if (width <= 0 || doubleHeight <= 1) return CursorStatus::BadFormat;
  // The stored height counts the picture's rows and the mask's together, so 64 means a picture 32
  // high. Negative heights were refused above.
  const int32_t height = doubleHeight / 2;
  // Checked before the sizes are multiplied and the pixel buffer is allocated, so a false header
  // cannot ask for a huge picture.
  if (width > kCursorMaxSide || height > kCursorMaxSide) return CursorStatus::TooLarge;
  if (compression != 0) return CursorStatus::Unsupported;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return CursorStatus::Unsupported;

  size_t pos = header;
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    const uint32_t full = 1u << bpp;
    // A colour count of 0 means a full palette, for example 16 entries at 4 bits per pixel.
    const uint32_t n = colours ? colours : full;
    if (n > full) return CursorStatus::BadFormat;
    if (!d.Has(pos, size_t{n} * 4)) return CursorStatus::Truncated;
    for (uint32_t i = 0; i < n; ++i) {
      const size_t p = pos + size_t{i} * 4;
      // Entries are stored blue, green, red and a spare byte. The alpha byte stays 0 here and is
      // set in the mask pass.
      palette.push_back((uint32_t{d.U8(p + 2)} << 16) | (uint32_t{d.U8(p + 1)} << 8) | d.U8(p));
    }
    pos += size_t{n} * 4;
  }
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, 32 bytes.
  const size_t xorStride = (w * bpp + 31) / 32 * 4;
  const size_t andStride = (w + 31) / 32 * 4;
  if (!d.Has(pos, xorStride * h)) return CursorStatus::Truncated;
  const size_t xorAt = pos;
  const size_t andAt = pos + xorStride * h;
  const bool hasMask = d.Has(andAt, andStride * h);
  // Only a 32-bit picture may come without a mask, because it can carry its transparency in its
  // own alpha.
  if (!hasMask && bpp != 32) return CursorStatus::Truncated;

  img.width = width;
  img.height = height;
  img.argb.assign(w * h, 0);
  uint32_t* const argb = img.argb.data();
  bool anyAlpha = false;
  // Row by row, each picture depth with its own loop (the rows lie inside
  // the checked range above).
  for (size_t y = 0; y < h; ++y) {
    // DIB rows run from the bottom up, so row 0 of the output is the last one stored.
    const uint8_t* row = d.At(xorAt + (h - 1 - y) * xorStride);
    uint32_t* out = argb + y * w;
    switch (bpp) {
      case 32: {
        uint32_t alpha = 0;
        for (size_t x = 0; x < w; ++x) {
          const uint8_t* p = row + x * 4;
          const uint32_t px = (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
          // OR-ing all pixels of the row lets one test after the loop tell whether any of them had
          // alpha.
          alpha |= px;
          out[x] = px;
        }
        if (alpha >> 24) anyAlpha = true;
        break;
      }
      case 24:
        for (size_t x = 0; x < w; ++x) {
          const uint8_t* p = row + x * 3;
          out[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
        break;
      default:
        for (size_t x = 0; x < w; ++x) {
          const size_t bit = x * bpp;
          const uint8_t byte = row[bit / 8];
          // The leftmost pixel sits in the highest bits of its byte. At 4 bits per pixel, x = 1
          // gives bit 4 and shift 8 - 4 - 4 = 0, the low half.
          const unsigned shift = static_cast<unsigned>(8 - bpp - bit % 8);
          const uint32_t index = (byte >> shift) & ((1u << bpp) - 1);
          // A palette may be shorter than the depth allows; an index past its end becomes black.
          out[x] = index < palette.size() ? palette[index] : 0;
        }
        break;
    }
  }
  // The alpha channel of a 32-bit picture wins; otherwise the AND mask says
  // which pixels are transparent (an inverting pixel cannot be shown with a
  // colour cursor and is left out as well).
  if (!(bpp == 32 && anyAlpha)) {
    for (size_t y = 0; y < h; ++y) {
      const uint8_t* mask = hasMask ? d.At(andAt + (h - 1 - y) * andStride) : nullptr;
      uint32_t* out = argb + y * w;
      for (size_t x = 0; x < w; ++x) {
        const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
        // Visible pixels need full alpha set here, as the palette and 24-bit loops leave it 0. A
        // 32-bit picture with neither alpha nor mask becomes wholly opaque.
        out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
      }
    }
  }
  return CursorStatus::Ok;
}

uint32_t JiffiesToMs(uint32_t jiffies) {
  // Jiffies are sixtieths of a second, rounded to the nearest millisecond: 6 give (6000 + 30) / 60
  // = 100. Zero counts as 1, the product is 64-bit so that it cannot overflow, and the result
  // stops at one hour.
  const uint64_t ms = (uint64_t{std::max<uint32_t>(jiffies, 1)} * 1000 + 30) / 60;
  return static_cast<uint32_t>(std::min<uint64_t>(ms, 3600000));
}

void PutU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// The stored length leaves out the padding byte that keeps the next chunk on an even offset;
// ReadAniFile skips it by the same rule.
void PutChunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body) {
  PutTag(b, tag);
  PutU32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

}  // namespace

const char* CursorStatusText(CursorStatus status) {
  switch (status) {
    case CursorStatus::Ok: return "ok";
    case CursorStatus::Truncated: return "cursor file is truncated";
    case CursorStatus::BadFormat: return "not a cursor file";
    case CursorStatus::Unsupported: return "cursor picture format not supported";
    case CursorStatus::TooLarge: return "cursor too large";
  }
  return "?";
}

CursorStatus ReadCurFile(const uint8_t* data, size_t size, CursorAnimation& out) {
  out = {};
  const Reader r(data, size);
  if (!r.Has(0, 6)) return CursorStatus::Truncated;
  const uint16_t type = r.U16(2);
  const uint16_t count = r.U16(4);
  // Type 1 is an icon and type 2 a cursor. Both are read, but only type 2 has a hot spot in its
  // directory entry.
  if (r.U16(0) != 0 || (type != 1 && type != 2) || count == 0) return CursorStatus::BadFormat;
  if (!r.Has(6, 16)) return CursorStatus::Truncated;
  // The first image of the directory.
  const size_t e = 6;
  CursorImage img;
  // The entry gives the picture's length at byte 8 and its file offset at byte 12. Its own width
  // and height bytes are not used; the DIB header decides.
  const CursorStatus s = ReadDib(r, r.U32(e + 12), r.U32(e + 8), img);
  if (s != CursorStatus::Ok) return s;
  if (type == 2) {
    // Keeps the hot spot inside the picture: 40 in a cursor 32 wide becomes 31.
    img.hotX = std::min<int>(r.U16(e + 4), img.width - 1);
    img.hotY = std::min<int>(r.U16(e + 6), img.height - 1);
  }
  out.frames.push_back(std::move(img));
  // A still cursor gets one step too, because Register takes a cursor without steps as a removal.
  out.steps.push_back({0, 0});
  return CursorStatus::Ok;
}

CursorStatus ReadAniFile(const uint8_t* data, size_t size, CursorAnimation& out) {
  out = {};
  const Reader r(data, size);
  if (!r.Has(0, 12)) return CursorStatus::Truncated;
  if (!r.Tag(0, "RIFF") || !r.Tag(8, "ACON")) return CursorStatus::BadFormat;
  // The RIFF length does not count the first 8 bytes. Bytes after the stated end are ignored, and
  // a file shorter than stated is read as far as it goes.
  const size_t end = std::min<size_t>(size, size_t{r.U32(4)} + 8);
  bool haveHeader = false;
  uint32_t frames = 0, steps = 0, rate = 0, flags = 0;
  std::vector<uint32_t> rates, seq;
  std::vector<CursorImage> images;
  // Reads a chunk of 32-bit numbers, refusing more than kCursorMaxSteps before storing any. A
  // second chunk of the same kind replaces the first.
  const auto readList = [&](size_t at, size_t chunkEnd, size_t n, std::vector<uint32_t>& into) {
    if (n > kCursorMaxSteps) return CursorStatus::TooLarge;
    into.clear();
    for (size_t i = 0; i < n && at + i * 4 + 4 <= chunkEnd; ++i) into.push_back(r.U32(at + i * 4));
    return CursorStatus::Ok;
  };
  size_t pos = 12;
  while (pos < end) {
    if (end - pos < 8) return CursorStatus::Truncated;
    const uint32_t len = r.U32(pos + 4);
    const size_t body = pos + 8;
    // Compared with the bytes that remain, so a huge length cannot wrap an addition and pass.
    if (len > end - body) return CursorStatus::Truncated;
    const size_t bodyEnd = body + len;
    if (r.Tag(pos, "anih")) {
      if (len < 36) return CursorStatus::Truncated;
      frames = r.U32(body + 4);
      steps = r.U32(body + 8);
      rate = r.U32(body + 28);
      flags = r.U32(body + 32);
      haveHeader = true;
      if (frames > kCursorMaxFrames || steps > kCursorMaxSteps) return CursorStatus::TooLarge;
    } else if (r.Tag(pos, "rate")) {
      if (CursorStatus s = readList(body, bodyEnd, len / 4, rates); s != CursorStatus::Ok) return s;
    } else if (r.Tag(pos, "seq ")) {
      if (CursorStatus s = readList(body, bodyEnd, len / 4, seq); s != CursorStatus::Ok) return s;
    } else if (r.Tag(pos, "LIST") && len >= 4 && r.Tag(body, "fram")) {
      size_t p = body + 4;
      while (p < bodyEnd) {
        if (bodyEnd - p < 8) return CursorStatus::Truncated;
        const uint32_t n = r.U32(p + 4);
        if (n > bodyEnd - p - 8) return CursorStatus::Truncated;
        if (r.Tag(p, "icon")) {
          if (images.size() >= kCursorMaxFrames) return CursorStatus::TooLarge;
          CursorAnimation one;
          // One unreadable icon fails the whole animation, since the steps refer to frames by
          // their position.
          if (CursorStatus s = ReadCurFile(r.At(p + 8), n, one); s != CursorStatus::Ok) return s;
          images.push_back(std::move(one.frames.front()));
        }
        p += 8 + size_t{n} + (n & 1);
      }
    }
    // Unknown chunks are passed over here as well. The padding may put pos one past end, which
    // just ends the loop.
    pos = bodyEnd + (len & 1);
  }
  // Chunks may come in any order, so checks that combine header, frames and sequence wait until
  // all have been read.
  if (!haveHeader) return CursorStatus::BadFormat;
  if (!(flags & 1)) return CursorStatus::Unsupported;  // raw frames, not icons
  if (frames == 0 || images.size() < frames) return images.empty() ? CursorStatus::BadFormat : CursorStatus::Truncated;
  // Icons beyond the header's frame count are dropped.
  images.resize(frames);
  // Flag 2 announces a sequence, which must then cover all steps. Without one the header's step
  // count is ignored and the frames play once each in stored order.
  if (!seq.empty() || (flags & 2)) {
    if (steps == 0 || seq.size() < steps) return CursorStatus::BadFormat;
  } else {
    steps = frames;
  }
  if (steps == 0) return CursorStatus::BadFormat;
  for (uint32_t i = 0; i < steps; ++i) {
    const uint32_t frame = seq.empty() ? i : seq[i];
    // Apply uses a step's frame as a direct index, so it must lie below the frame count.
    if (frame >= frames) return CursorStatus::BadFormat;
    // Steps past the end of the rate list use the header's rate: with 2 rates and 3 steps, the
    // third one does.
    const uint32_t jiffies = i < rates.size() ? rates[i] : rate;
    out.steps.push_back({static_cast<int>(frame), JiffiesToMs(jiffies)});
  }
  out.frames = std::move(images);
  return CursorStatus::Ok;
}

CursorStatus ReadCursorBytes(const uint8_t* data, size_t size, CursorAnimation& out) {
  // The content decides the format, not the file's name.
  if (size >= 4 && data[0] == 'R' && data[1] == 'I' && data[2] == 'F' && data[3] == 'F') return ReadAniFile(data, size, out);
  return ReadCurFile(data, size, out);
}

CursorStatus ReadCursorFilePath(const std::string& path, CursorAnimation& out) {
  out = {};
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened is reported as BadFormat; an empty one goes on to ReadCurFile and
  // comes back as Truncated.
  if (!in) return CursorStatus::BadFormat;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // A cursor file of many large frames stays far below this.
  if (length < 0 || length > 16 * 1024 * 1024) return CursorStatus::TooLarge;
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return CursorStatus::Truncated;
  return ReadCursorBytes(bytes.data(), bytes.size(), out);
}

// Writes one 32-bit picture with both its alpha and an AND mask, so readers that use either find
// the transparent pixels.
std::vector<uint8_t> WriteCurFile(const CursorImage& image) {
  const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
  const size_t andStride = (w + 31) / 32 * 4;
  std::vector<uint8_t> dib;
  PutU32(dib, 40);
  PutU32(dib, static_cast<uint32_t>(w));
  // Picture and mask rows together, which ReadDib halves again.
  PutU32(dib, static_cast<uint32_t>(h * 2));
  PutU16(dib, 1);
  PutU16(dib, 32);
  PutU32(dib, 0);
  PutU32(dib, static_cast<uint32_t>(w * h * 4 + andStride * h));
  for (int i = 0; i < 4; ++i) PutU32(dib, 0);
  for (size_t y = h; y-- > 0;) {
    for (size_t x = 0; x < w; ++x) {
      // Pixels missing from a short argb are written as transparent black instead of being read
      // past the end.
      const uint32_t px = y * w + x < image.argb.size() ? image.argb[y * w + x] : 0;
      dib.push_back(static_cast<uint8_t>(px));
      dib.push_back(static_cast<uint8_t>(px >> 8));
      dib.push_back(static_cast<uint8_t>(px >> 16));
      dib.push_back(static_cast<uint8_t>(px >> 24));
    }
  }
  for (size_t y = h; y-- > 0;) {
    std::vector<uint8_t> row(andStride, 0);
    for (size_t x = 0; x < w; ++x) {
      const uint32_t px = y * w + x < image.argb.size() ? image.argb[y * w + x] : 0;
      // Only alpha 0 sets the mask bit. ReadDib falls back on this mask when the whole picture is
      // transparent, as no pixel then shows any alpha.
      if ((px >> 24) == 0) row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> b;
  PutU16(b, 0);
  PutU16(b, 2);
  PutU16(b, 1);
  // The directory has one byte per side, and 0 stands for 256.
  b.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  b.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  b.push_back(0);
  b.push_back(0);
  PutU16(b, static_cast<uint32_t>(image.hotX));
  PutU16(b, static_cast<uint32_t>(image.hotY));
  PutU32(b, static_cast<uint32_t>(dib.size()));
  // The picture starts after the 6-byte header and the single 16-byte entry.
  PutU32(b, 22);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

std::vector<uint8_t> WriteAniFile(const std::vector<CursorImage>& frames, const std::vector<CursorStep>& steps) {
  std::vector<uint8_t> header;
  PutU32(header, 36);
  PutU32(header, static_cast<uint32_t>(frames.size()));
  PutU32(header, static_cast<uint32_t>(steps.size()));
  for (int i = 0; i < 4; ++i) PutU32(header, 0);
  // The common rate, 6 jiffies or 100 ms. ReadAniFile does not need it here, as the rate chunk
  // below has an entry for each step.
  PutU32(header, 6);
  PutU32(header, 3);  // frames are icons; a sequence follows
  std::vector<uint8_t> list;
  PutTag(list, "fram");
  for (const CursorImage& f : frames) PutChunk(list, "icon", WriteCurFile(f));
  std::vector<uint8_t> rate, seq;
  for (const CursorStep& s : steps) {
    // Milliseconds are rounded to jiffies, at least 1: 100 ms give (6000 + 500) / 1000 = 6, and 0
    // ms give 1.
    PutU32(rate, std::max<uint32_t>(1, (s.ms * 60 + 500) / 1000));
    PutU32(seq, static_cast<uint32_t>(s.frame));
  }
  std::vector<uint8_t> body;
  PutTag(body, "ACON");
  PutChunk(body, "anih", header);
  PutChunk(body, "rate", rate);
  PutChunk(body, "seq ", seq);
  PutChunk(body, "LIST", list);
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // The body already begins with the ACON tag, so this is the file's size less 8, as the reader
  // expects.
  PutU32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// ---- registry --------------------------------------------------------------

CursorRegistry::~CursorRegistry() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // SDL freed its cursors itself
  // SDL is moved off the arrow before anything is freed. The arrow itself goes last, because
  // FreeMade may still switch to it.
  if (arrow_) SDL_SetCursor(SDL_GetDefaultCursor());
  for (auto& [number, e] : entries_) FreeMade(e);
  if (arrow_) SDL_FreeCursor(arrow_);
}

// When this is false the registry still keeps its cursors, steps and change count, but makes no
// SDL cursors.
bool CursorRegistry::UsesSdl() const { return !windowless_ && !HeadlessRequested() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Drops an entry's SDL cursors but keeps its pictures, from which Apply can make them again. Once
// video has shut down the pointers are only forgotten, as SDL has freed them.
void CursorRegistry::FreeMade(Entry& e) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    for (SDL_Cursor* c : e.made) {
      if (!c) continue;
      // The cursor in use is replaced first, so that the arrow takes over when there is one.
      if (SDL_GetCursor() == c) SDL_SetCursor(arrow_ ? arrow_ : SDL_GetDefaultCursor());
      SDL_FreeCursor(c);
    }
  }
  e.made.clear();
}

bool CursorRegistry::LoadFile(int number, const std::string& path) {
  CursorAnimation cursor;
  if (ReadCursorFilePath(path, cursor) != CursorStatus::Ok) {
    // A failed load also removes what the number held before, so it shows the arrow rather than an
    // old cursor.
    Remove(number);
    return false;
  }
  Register(number, std::move(cursor));
  // Set after Register, which clears the name. A successful read has frames and steps, so the
  // entry is sure to exist.
  entries_[number].file = path;
  return true;
}

void CursorRegistry::Register(int number, CursorAnimation cursor) {
  if (cursor.frames.empty() || cursor.steps.empty()) {
    Remove(number);
    return;
  }
  auto it = entries_.find(number);
  // The SDL cursors were made from the old pictures and must go before these are replaced.
  if (it != entries_.end()) FreeMade(it->second);
  Entry& e = entries_[number];
  e.cursor = std::move(cursor);
  e.file.clear();
  // Replacing the cursor on screen takes effect at once, from its first step.
  if (number == shown_) {
    step_ = 0;
    Apply();
  }
}

void CursorRegistry::Remove(int number) {
  auto it = entries_.find(number);
  if (it == entries_.end()) return;
  FreeMade(it->second);
  entries_.erase(it);
  // The number stays the shown one, so the arrow appears now and a later Register under it brings
  // the new cursor up.
  if (number == shown_) {
    step_ = 0;
    Apply();
  }
}

// The pointer leads into the registry's own entry, so it must not be kept across a Remove of that
// number.
const CursorAnimation* CursorRegistry::Find(int number) const {
  auto it = entries_.find(number);
  return it == entries_.end() ? nullptr : &it->second.cursor;
}

std::string CursorRegistry::FileOf(int number) const {
  auto it = entries_.find(number);
  return it == entries_.end() ? std::string() : it->second.file;
}

// Restarts the animation even when the number is already shown. nowMs must come from the same
// clock as Tick's.
void CursorRegistry::Show(int number, uint64_t nowMs) {
  shown_ = number;
  step_ = 0;
  stepStart_ = nowMs;
  Apply();
}

int CursorRegistry::ShownFrame() const {
  const CursorAnimation* c = Find(shown_);
  if (!c || shown_ == 0) return 0;
  return c->steps[std::min(step_, c->steps.size() - 1)].frame;
}

void CursorRegistry::Tick(uint64_t nowMs) {
  const CursorAnimation* c = shown_ ? Find(shown_) : nullptr;
  if (!c || !c->Animated()) return;
  // With a clock that went back, the unsigned difference below would wrap to a huge time and skip
  // steps.
  if (nowMs < stepStart_) stepStart_ = nowMs;
  const size_t before = step_;
  // At most one pass over the sequence per tick: a long stall skips ahead
  // without stepping through every frame.
  for (size_t n = 0; n < c->steps.size(); ++n) {
    const uint32_t ms = std::max<uint32_t>(c->steps[step_].ms, 1);
    if (nowMs - stepStart_ < ms) break;
    // Adding the step's length keeps the time left over: with 100 ms steps begun at 0, a tick at
    // 250 reaches step 2 with its start at 200.
    stepStart_ += ms;
    step_ = (step_ + 1) % c->steps.size();
  }
  if (nowMs - stepStart_ > 60000) stepStart_ = nowMs;
  // SDL is called only when the step differs; a full pass that ends on the same step changes
  // nothing.
  if (step_ != before) Apply();
}

void CursorRegistry::Apply() {
  // Counted before the SDL test, so changes are also recorded without a window.
  ++changes_;
  if (!UsesSdl()) return;
  auto it = shown_ ? entries_.find(shown_) : entries_.end();
  if (it == entries_.end()) {
    if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_SetCursor(arrow_ ? arrow_ : SDL_GetDefaultCursor());
    return;
  }
  Entry& e = it->second;
  const size_t frame = static_cast<size_t>(ShownFrame());
  // One slot per frame, empty until that frame is shown. FreeMade empties the list, so it is sized
  // anew after a replacement.
  if (e.made.size() != e.cursor.frames.size()) e.made.assign(e.cursor.frames.size(), nullptr);
  if (!e.made[frame]) {
    CursorImage& img = e.cursor.frames[frame];
    // The surface borrows the frame's own pixels, and freeing it leaves them in place.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      e.made[frame] = SDL_CreateColorCursor(s, img.hotX, img.hotY);
      SDL_FreeSurface(s);
    }
  }
  // When SDL could not make the cursor the arrow stands in, and the empty slot is tried again the
  // next time this frame is applied.
  if (e.made[frame]) {
    SDL_SetCursor(e.made[frame]);
  } else {
    if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_SetCursor(arrow_ ? arrow_ : SDL_GetDefaultCursor());
  }
}

CursorRegistry& ScreenCursors() {
  // Made on first use and destroyed at program exit, when SDL may already be shut down; the
  // destructor tests for that.
  static CursorRegistry registry;
  return registry;
}

}  // namespace platform

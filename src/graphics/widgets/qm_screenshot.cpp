/*
 * Turns a 16-bit screen buffer into a labelled 24-bit BMP on disk, and looks up server names by
 * host. SaveScreenshot runs the chain: pick a folder and a free name, copy the pixels, draw the
 * labels on the copy, expand it to B, G, R rows, set the low bits, add the header and write. The
 * converter, the marker, the checker and the encoder all take their row length from RowBytes, so a
 * change there reaches all four. Nothing may alter a channel after the marking, or
 * HasScreenshotParity no longer holds.
 */
#include "graphics/widgets/qm_screenshot.h"

#include <fstream>

#include "base/qm_serverlist.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/display.h"
#include "platform/file_write.h"
#include "platform/paths.h"

namespace {

// Rounds the three bytes per pixel up to a multiple of 4: width 5 gives 15 bytes of colour and a
// row of 16.
size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

// Low byte first, the byte order of BMP fields; bits above the sixteenth are dropped by the casts.
void PutU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// The wanted lowest bit of channel c (0 blue, 1 green, 2 red) at pixel x.
int WantedBit(int x, int c) { return ((x & 1) == 0) ? (c == 1 ? 0 : 1) : (c == 1 ? 1 : 0); }

}  // namespace

std::string NextScreenshotName(const std::string& folder, const std::string& prefix) {
  // The search starts at 10001 on each call, so the number of a deleted picture is used again.
  for (int n = 10001; n <= 99999; ++n) {
    const std::string path = folder + "/" + prefix + std::to_string(n) + ".bmp";
    if (!platform::FileExists(path)) return path;
  }
  return std::string();
}

void MarkScreenshotParity(std::vector<uint8_t>& bgrRows, int width, int height) {
  const size_t stride = RowBytes(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        uint8_t& v = bgrRows[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3 + static_cast<size_t>(c)];
        const int want = WantedBit(x, c);
        // The step cannot wrap: 1 is added only to an even value (at most 254) and taken only from
        // an odd one (at least 1). So 255 becomes 254, 0 becomes 1, and no channel moves by more
        // than one.
        if ((v & 1) != want) v = want ? static_cast<uint8_t>(v + 1) : static_cast<uint8_t>(v - 1);
      }
    }
  }
}

bool HasScreenshotParity(const std::vector<uint8_t>& bgrRows, int width, int height) {
  const size_t stride = RowBytes(width);
  // Checked before any indexing; a buffer too short for the size counts as unmarked.
  if (bgrRows.size() < stride * static_cast<size_t>(height)) return false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        if ((bgrRows[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3 + static_cast<size_t>(c)] & 1) !=
            WantedBit(x, c))
          return false;
  return true;
}

std::vector<uint8_t> EncodeBmp24(const std::vector<uint8_t>& bgrRows, int width, int height) {
  const size_t stride = RowBytes(width);
  const uint32_t imageSize = static_cast<uint32_t>(stride * static_cast<size_t>(height));
  std::vector<uint8_t> b = {'B', 'M'};
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. A 2 x 1
  // picture has one row of 8 bytes, so its file size is 62.
  PutU32(b, 54 + imageSize);
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutU32(b, static_cast<uint32_t>(width));
  // A positive height tells readers that the bottom row is stored first, which the loop below has
  // to match.
  PutU32(b, static_cast<uint32_t>(height));
  PutU16(b, 1);
  PutU16(b, 24);
  PutU32(b, 0);
  PutU32(b, imageSize);
  PutU32(b, 2835);
  PutU32(b, 2835);
  PutU32(b, 0);
  PutU32(b, 0);
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    const auto row = bgrRows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride);
    b.insert(b.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  return b;
}

std::vector<uint8_t> ScreenToBgr(const uint16_t* pixels, int width, int height, int pitchBytes, bool is555) {
  const size_t stride = RowBytes(width);
  // Filled with zeros because the loop writes only the pixels; the padding at each row's end stays
  // 0.
  std::vector<uint8_t> out(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes and may be larger than width * 2, so the row start is found in bytes
    // and only then read as 16-bit pixels.
    const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                        static_cast<ptrdiff_t>(y) * pitchBytes);
    for (int x = 0; x < width; ++x) {
      const uint16_t p = row[x];
      int r, g, b;
      if (is555) {
        r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
        // The top bits are repeated in the freed low bits so that the full range is reached: 31
        // becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
        r = (r << 3) | (r >> 2), g = (g << 3) | (g >> 2), b = (b << 3) | (b >> 2);
      } else {
        r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
        // Green has six bits here, so it shifts by 2 and repeats its top two: 63 becomes 252 | 3 =
        // 255.
        r = (r << 3) | (r >> 2), g = (g << 2) | (g >> 4), b = (b << 3) | (b >> 2);
      }
      uint8_t* o = out.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      o[0] = static_cast<uint8_t>(b);
      o[1] = static_cast<uint8_t>(g);
      o[2] = static_cast<uint8_t>(r);
    }
  }
  return out;
}

std::string SafeFolderPart(const std::string& text) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up do not compare as negative and fall under the 0x20 test.
  // "a:b/c" comes out as "abc".
  for (unsigned char c : text) {
    if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      continue;
    out += static_cast<char>(c);
  }
  // Only dots (".", "..") would name this folder or its parent.
  if (out.find_first_not_of('.') == std::string::npos) return std::string();
  return out;
}

std::string SaveScreenshot(const uint16_t* pixels, int pitchBytes, const std::string& programFolder,
                           const std::string& labelTop, const std::string& labelBottom, const std::string& subFolder,
                           std::string* failed) {
  constexpr int w = platform::kViewWidth, h = platform::kViewHeight;
  std::string folder = programFolder;
  std::string prefix = "bmp";
  if (!subFolder.empty()) {
    const std::string safe = SafeFolderPart(subFolder);
    // A name with nothing usable left is refused rather than saved into programFolder itself;
    // failed is not set on this path.
    if (safe.empty()) return std::string();
    folder += "/" + safe;
    if (!platform::MakeDirectories(folder)) {
      if (failed) *failed = folder;
      return std::string();
    }
    // Built from the cleaned name, since the prefix becomes part of a path as well.
    prefix = safe + "_";
  }
  const std::string name = NextScreenshotName(folder, prefix);
  if (name.empty()) return std::string();
  // The labels are drawn on a copy of the screen.
  Tqm_MemSur copy;
  copy.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                        static_cast<ptrdiff_t>(y) * pitchBytes);
    // Copied row by row because the screen's pitch and the copy's may differ.
    std::copy(row, row + w, copy.Row(y));
  }
  if (ChineseFont) {
    constexpr int32_t blue = 0x001F;
    // Each label is one line across the picture (a wrap width of 0 would
    // break after every character).
    ChineseFont->DrawTextToMem(0, 0, 0, blue, 0, w, 16, labelTop, copy, true);
    ChineseFont->DrawTextToMem(0, 16, 0, blue, 0, w, 16, labelBottom, copy, true);
  }
  // Uses the copy's own pitch, not pitchBytes, which describes only the source screen.
  std::vector<uint8_t> bgr = ScreenToBgr(copy.Row(0), w, h, copy.Pitch, false);
  // Done after the labels are drawn, so their pixels carry the mark too.
  MarkScreenshotParity(bgr, w, h);
  const std::vector<uint8_t> file = EncodeBmp24(bgr, w, h);
  if (!platform::WriteWholeFile(name, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()))) {
    if (failed) *failed = name;
    return std::string();
  }
  return name;
}

std::string ServerNameOfHostIn(const std::string& iniText, const std::string& host) {
  // An entry with the right address but no name is passed over, so a later named one can still
  // answer.
  for (const ServerListEntry& e : ParseServerList(iniText))
    if (e.Named() && e.Address == host) return e.Name;
  return std::string();
}

std::string ServerNameOfHost(const std::string& host) {
  for (const ServerListEntry& e : ReadServerList(platform::ProgramPath("server.ini")))
    if (e.Named() && e.Address == host) return e.Name;
  return std::string();
}

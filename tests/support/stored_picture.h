// Renders compared with stored pictures: a surface area as a binary PPM
// (RGB565 widened to 8 bits a channel) and the comparison with the checksum
// of the picture kept under tests/ (a `.sum` file: the 64-bit FNV-1a of the
// PPM's bytes, in hexadecimal). The pictures themselves are not kept: the
// test draws them again. With FALRENNE_UPDATE_PICTURES=1 the render's
// checksum becomes the stored one; the render of every updated or differing
// picture is kept in the temporary folder for a look.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/dxsurface.h"
#include "support/file_bytes.h"

namespace test_support {

// Any surface with Pixel(x, y): a display surface or a memory picture.
template <class Surface>
std::string SurfacePpm(const Surface& s, const TRect& r) {
  std::string out = "P6\n" + std::to_string(r.Right - r.Left) + " " + std::to_string(r.Bottom - r.Top) + "\n255\n";
  const size_t head = out.size();
  const size_t w = static_cast<size_t>(std::max<int32_t>(r.Right - r.Left, 0));
  const size_t h = static_cast<size_t>(std::max<int32_t>(r.Bottom - r.Top, 0));
  out.resize(head + 3 * w * h);
  char* at = out.data() + head;  // written through a pointer: test code is unoptimised
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      const uint16_t p = s.Pixel(x, y);
      *at++ = static_cast<char>((p >> 11) << 3);
      *at++ = static_cast<char>(((p >> 5) & 63) << 2);
      *at++ = static_cast<char>((p & 31) << 3);
    }
  return out;
}

inline bool UpdatingStoredPictures() {
  const char* update = std::getenv("FALRENNE_UPDATE_PICTURES");
  return update && std::string(update) == "1";
}

// The 64-bit FNV-1a of bytes, as 16 hexadecimal digits.
inline std::string PictureChecksum(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) text[static_cast<size_t>(i)] = digits[h & 15];
  return text;
}

// The checksum a .sum file holds (its first word; empty when it cannot be read).
inline std::string StoredChecksum(const std::string& path) {
  const std::string text = FileText(path);
  return text.substr(0, std::min(text.find_first_of(" \n\r\t"), text.size()));
}

// Compares a render with the stored checksum at stored (a `.sum` path under
// the source tree); name names the render in the failure and the kept file.
inline void ExpectStoredPicture(const std::string& render, const std::string& stored, const std::string& name) {
  const std::string sum = PictureChecksum(render);
  const std::string kept = (std::filesystem::temp_directory_path() / (name + ".render.ppm")).string();
  if (UpdatingStoredPictures()) {
    std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
    std::ofstream(stored, std::ios::binary) << sum << "\n";
    std::ofstream(kept, std::ios::binary) << render;
  }
  const std::string want = StoredChecksum(stored);
  if (sum != want) {
    std::ofstream(kept, std::ios::binary) << render;
    ADD_FAILURE() << "the render of " << name << " (" << sum << ") differs from " << stored << " ("
                  << (want.empty() ? std::string("missing") : want) << "; render kept in " << kept << ")";
  }
}

}  // namespace test_support

// Renders compared with stored pictures: a surface area as a binary PPM
// (RGB565 widened to 8 bits a channel) and the comparison with the picture
// kept under tests/. With FALRENNE_UPDATE_PICTURES=1 the render is written as
// the new stored picture first; a render that differs is kept in the
// temporary folder for a look.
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

// The bytes of a file (empty when it cannot be read).
inline std::string StoredBytes(const std::string& path) { return FileText(path); }

// Compares a render with the stored picture at stored (a path under the
// source tree); name names the render in the failure and the kept file.
inline void ExpectStoredPicture(const std::string& render, const std::string& stored, const std::string& name) {
  if (UpdatingStoredPictures()) {
    std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
    std::ofstream(stored, std::ios::binary) << render;
  }
  if (render != StoredBytes(stored)) {
    const std::string kept = (std::filesystem::temp_directory_path() / (name + ".render.ppm")).string();
    std::ofstream(kept, std::ios::binary) << render;
    ADD_FAILURE() << "the render of " << name << " differs from " << stored << " (render kept in " << kept << ")";
  }
}

}  // namespace test_support

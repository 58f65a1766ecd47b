// A JPEG file without its quantisation tables: its header still parses, its
// decoding fails.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

inline void DropQuantisationTables(std::vector<uint8_t>& file) {
  for (size_t i = 2; i + 4 < file.size();) {
    if (file[i] != 0xFF) break;
    const size_t len = static_cast<size_t>(file[i + 2]) << 8 | file[i + 3];
    if (file[i + 1] == 0xDB) {
      file.erase(file.begin() + static_cast<std::ptrdiff_t>(i), file.begin() + static_cast<std::ptrdiff_t>(i + 2 + len));
      continue;
    }
    if (file[i + 1] == 0xDA) break;
    i += 2 + len;
  }
}

}  // namespace test_support

// The seeds of the family fuzz corpora, made from the loopback server's
// family samples:
//   falrenne_familyseeds <corpus folder>
// writes family50/, family169/, family184/, family188/ and family189/ under
// it: one file per sample (a state byte, then a 16-bit length and the
// payload) and one file with all samples of the family.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "loopback/loopback_server.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit length, low byte first, then the payload.
std::string Record(const std::string& payload) {
  const size_t n = payload.size() < 0xFFFF ? payload.size() : 0xFFFF;
  std::string r;
  r.push_back(static_cast<char>(n & 0xFF));
  r.push_back(static_cast<char>(n >> 8));
  return r + payload.substr(0, n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: falrenne_familyseeds <corpus folder>\n");
    return 2;
  }
  for (uint8_t code : loopback::LoopbackServer::kFamilyCodes) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / ("family" + std::to_string(code));
    std::filesystem::create_directories(dir);
    std::string all(1, '\x0F');  // every object present
    int i = 0;
    for (const auto& s : loopback::LoopbackServer::FamilySamples(code)) {
      // State 0: no objects but the stage controller; 0x0F: all of them.
      const char state = static_cast<char>(i % 2 ? 0x0F : 0);
      std::string sample(1, state);
      sample += Record(s.payload);
      Write(dir / ("sample" + std::to_string(i++) + ".bin"), sample);
      all += Record(s.payload);
    }
    Write(dir / "all.bin", all);
  }
  return 0;
}

// The seeds of the battle messages' fuzz corpus, made from the loopback
// server's scripted battle:
//   falrenne_battleseeds <corpus folder>
// writes one file per message of the script after its start (a code byte,
// a 16-bit length and the payload) and one file with all of them, for the
// own character id the fuzz target's game uses.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "loopback/loopback_server.h"

namespace {

constexpr int32_t kFuzzOwnId = 1000;

std::string SeedRecord(const loopback::Message& m) {
  const size_t n = m.payload.size() < 0xFFFF ? m.payload.size() : 0xFFFF;
  std::string r(1, static_cast<char>(m.code));
  r.push_back(static_cast<char>(n & 0xFF));
  r.push_back(static_cast<char>(n >> 8));
  return r + m.payload.substr(0, n);
}

void WriteSeed(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: falrenne_battleseeds <corpus folder>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "battlemsgs";
  std::filesystem::create_directories(dir);
  std::string all;
  for (const loopback::Message& m : loopback::LoopbackServer::BattleScript(kFuzzOwnId)) {
    if (m.code == 0xD1) continue;  // the target starts its battle itself
    char name[32];
    std::snprintf(name, sizeof name, "script_%02X.bin", m.code);
    WriteSeed(dir / name, SeedRecord(m));
    all += SeedRecord(m);
  }
  WriteSeed(dir / "script_all.bin", all);
  return 0;
}

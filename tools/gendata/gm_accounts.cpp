// Sample data family "gm_accounts": setting\GmAccounts.ini, the game-master
// account sets of the demo. The demo's character (id 10001, the loopback
// server's login) opens the window and gets the first command list beside
// its built-in ids; every other set keeps its built-in numbers.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

gendata::RegisterFamily gmAccounts("gm_accounts", [](const std::string& root) {
  const std::string path = platform::ResolvePath(root, "setting\\GmAccounts.ini");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << "[GmAccounts]\r\nWindow=70-400,10001\r\nListA=81,82,86,89,90,96,157-159,10001\r\n";
  if (!out) throw std::runtime_error("cannot write " + path);
});

}  // namespace

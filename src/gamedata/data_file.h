// Reading and writing whole data files.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gamedata {

// The bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path);
// Writes the bytes to the file (creating its folder); throws on failure.
void WriteDataFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace gamedata

#include <stdexcept>

namespace gamedata {

// A game table that start-up cannot do without is missing or unusable. The
// message is the text to show the player before the program ends.
class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gamedata

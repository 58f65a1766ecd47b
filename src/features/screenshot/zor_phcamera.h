// The screenshot companion file: beside every screenshot a file of 256
// records of 37 bytes (three 32-bit values and a short text) records the
// time, the server and local addresses, the map and the own character's
// position, and the ids, positions and names of the characters and NPCs
// around it (or of the fighters in a battle). Numbers are masked
// (zor_phcamera_masks.h) and texts stored reversed.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::size_t kSnapshotRecordSize = 37;
inline constexpr std::size_t kSnapshotRecordCount = 256;
inline constexpr int kSnapshotNearbyLimit = 250;

struct SnapshotRec {
  uint32_t First = 0, Second = 0, Third = 0;
  std::string Text;  // at most 24 bytes
};

// What the file reads of the layers above the features: the local address
// list (taken once when the game stage starts) and the server time text.
struct TPhCameraHooks {
  std::function<std::string()> LocalAddresses;
  std::function<std::string()> ServerTimeText;
};
extern TPhCameraHooks PhCameraHooks;

// The text as stored: reversed byte by byte, then cut to 24 bytes.
std::string SnapshotText(const std::string& text);
// The companion's name: the extension of the picture's last path component
// replaced by ".psf" (added when it has none); folders keep their dots.
std::string SnapshotFileName(const std::string& pictureName);
// The 256 records as file bytes.
std::string EncodeSnapshotTable(const std::vector<SnapshotRec>& records);
std::vector<SnapshotRec> DecodeSnapshotTable(std::string_view file);

class ZOR_PhCamera {
 public:
  // Builds the table for the shot and writes the file beside the picture.
  // Mode 1 without a battle object, 2 with one. Throws on a file error.
  // The random number is handed in (tests); Run(name, mode, when) draws it.
  void Run(const std::string& pictureName, uint8_t mode, double when);
  void Run(const std::string& pictureName, uint8_t mode, double when, uint32_t random);
  // The table of a shot (without writing it); false when neither the map nor
  // the battle case applies (the file is then written empty).
  bool BuildTable(uint8_t mode, double when, uint32_t random, std::vector<SnapshotRec>& table) const;
  // The characters and NPCs in the 800 by 600 area around the own character
  // (unmasked: id, x and y relative to the map view, name cut to 24 bytes).
  std::vector<SnapshotRec> CollectNearby(int limit) const;
};

// Writes the companion of a screenshot just saved; a failure is logged and
// changes nothing else.
void WriteSnapshotCompanion(const std::string& pictureName, uint8_t mode, double when);

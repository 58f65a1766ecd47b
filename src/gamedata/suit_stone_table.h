// Gem-set tables: the gem records read at start-up from Dat\SuitStone.dat and
// the equipment-socket records that the server sends.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace gamedata {

inline constexpr std::size_t kSuitStoneRecordSize = 65;
inline constexpr std::size_t kSuitStoneCapacity = 100;
inline constexpr std::size_t kSocketRecordSize = 47;
inline constexpr std::size_t kSocketCapacity = 500;

// One gem record (65 bytes as in the file).
struct SuitStoneRec {
  std::array<std::uint8_t, kSuitStoneRecordSize> bytes{};

  std::uint16_t ItemId() const;          // offset 0; 0 ends the file's list
  std::uint8_t SocketNumber() const;     // offset 2 (1..3)
  std::uint8_t BonusKind() const;        // offset 3 (1..5)
  std::uint8_t LevelBase() const;        // offset 4
  std::uint32_t Bonus(int level) const;  // level 1..15, offset 5 + 4 * (level - 1)

  void SetItemId(std::uint16_t id);
  void SetSocketNumber(std::uint8_t n);
  void SetBonusKind(std::uint8_t kind);
  void SetLevelBase(std::uint8_t base);
  void SetBonus(int level, std::uint32_t value);
};

// One equipment-socket record (47 bytes as the server sends it).
struct SocketRec {
  std::array<std::uint8_t, kSocketRecordSize> bytes{};

  std::uint16_t Key() const;             // offset 0: the equipment's item id
  std::uint16_t Value() const;           // offset 3
  std::uint8_t SocketCount() const;      // offset 5
  std::uint8_t SocketKind(int s) const;  // s = 1..5: offset 10 + 4 * (s - 1); 0 = empty
};

// Names of the five bonus kinds ("攻加", ...), kind 1..5 at index kind - 1.
extern const std::array<std::string_view, 5> SuitStoneBonusNames;

// Positions 1..100 (position 0 unused).
extern std::array<SuitStoneRec, kSuitStoneCapacity + 1> SuitStoneRecords;
extern std::uint16_t SuitStoneCount;
// Positions 1..500 (position 0 unused).
extern std::array<SocketRec, kSocketCapacity + 1> SocketRecords;
extern std::uint16_t SocketCount;

// Clears both tables and reads Dat\SuitStone.dat from the program folder:
// records up to the first id 0, at most 100, ending early at the end of a
// short file. A missing file leaves the gem table empty.
void LoadSuitStones();
// Reads gem records from a file's bytes into the cleared gem table.
void ReadSuitStones(std::span<const std::uint8_t> file);

// Position 1..SuitStoneCount of the first gem record with the id, or -1.
int FindSuitStone(std::uint16_t itemId);
// Position 1..SocketCount of the first socket record with the key, or -1.
int FindSuitStoneEntry(std::uint16_t equipmentId);
// Stores a received socket record: replaces the record with its key or adds
// it at the end. Throws std::length_error when the table is full and the key
// is new; std::invalid_argument when the record is not 47 bytes.
void StoreSocketRecord(std::span<const std::uint8_t> record);

}  // namespace gamedata

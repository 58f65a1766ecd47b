// Battle mode 19: the hero tables of the data files (dat\Dota.dat and
// dat\Dota_Note.DAT), the hero names, looks and statue kinds built into the
// program, and the team-slot table that the code-252 messages fill and the
// battle-mode-19 panel and its shop read.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- the data files ------------------------------------------------------------------
constexpr size_t kWarkind19HeroCount = 51;
constexpr size_t kWarkind19HeroRecSize = 1473;
constexpr size_t kWarkind19HeroFileSize = kWarkind19HeroCount * kWarkind19HeroRecSize;  // 75,123
constexpr size_t kWarkind19NoteCount = 1020;
constexpr size_t kWarkind19NoteSize = 101;
constexpr size_t kWarkind19NoteFileSize = kWarkind19NoteCount * kWarkind19NoteSize;  // 103,020

// One skill of a hero at one level (72 bytes of the hero record).
struct Warkind19SkillRec {
  uint32_t SkillId = 0;
  std::string Name;  // up to 18 bytes
  uint8_t Kind = 0;  // 1 passive, 2 active
  uint16_t InnerCost = 0;
  uint8_t Byte26 = 0;
  uint8_t Range = 0;       // cells
  uint16_t Cooldown = 0;   // seconds
  uint8_t NeedLevel = 0;   // required hero level
  uint8_t AreaShape = 0;
  uint32_t AreaSize = 0;
};

// Loads dat\Dota.dat and then dat\Dota_Note.DAT under the program folder.
// A missing hero file changes nothing; a file shorter than its size (or one
// that cannot be read) writes a warning line and keeps the old table.
void LoadWarkind19Tables();
// The same from bytes already read; false (tables unchanged) when short.
bool LoadWarkind19HeroBytes(std::string_view bytes);
bool LoadWarkind19NoteBytes(std::string_view bytes);

// Level numbers outside 1..5 read the nearest of them (0 is level 1).
uint8_t Warkind19ClampLevel(int32_t level);
// Hero numbers 1..51 are heroes; anything else is none.
bool Warkind19HeroValid(int32_t hero);
// The skill s (1..4) of hero h at a level (clamped); an empty record for a
// hero or skill number out of range.
Warkind19SkillRec Warkind19Skill(int32_t hero, int32_t skill, int32_t level);
// The hero record's primary attribute (1 strength, 2 agility, 3
// intelligence), name (up to 16 bytes) and attack range; 0 or empty for a
// hero out of range.
uint8_t Warkind19PrimaryAttribute(int32_t hero);
std::string Warkind19HeroTypeName(int32_t hero);
uint8_t Warkind19AttackRange(int32_t hero);
// The note of hero h, skill s, level (clamped); empty out of range.
std::string Warkind19Note(int32_t hero, int32_t skill, int32_t level);

// ---- the constant tables ----------------------------------------------------------------
// Index 0 is the random-hero choice; 1..51 the heroes.
extern const std::array<const char*, 52> Warkind19HeroNames;
// Look numbers and statue NPC kinds of heroes 1..51 (index 0 unused).
extern const std::array<int32_t, 52> Warkind19HeroLooks;
extern const std::array<int32_t, 52> Warkind19StatueKinds;
// The name of a hero number; empty outside 0..51.
std::string Warkind19HeroName(int32_t hero);

// ---- the team slots ------------------------------------------------------------------
// One player's record. The five blocks hold byte for byte what the messages
// carry; the accessors read them as the panel and the battle use them.
struct Warkind19TeamSlot {
  static constexpr size_t kHeroSize = 48, kStatsSize = 16, kCellSize = 8, kStateSize = 72, kBagSize = 18;
  std::array<uint8_t, kHeroSize> Hero{};
  std::array<uint8_t, kStatsSize> Stats{};
  std::array<uint8_t, kCellSize> Cell{};
  std::array<uint8_t, kStateSize> States{};
  std::array<uint8_t, kBagSize> Bag{};
  int32_t PlayerId = 0;  // 0: a free slot

  // Hero block.
  uint8_t HeroLevel() const { return Hero[0]; }
  uint8_t HeroNumber() const { return Hero[1]; }
  uint8_t Camp() const { return Hero[2]; }
  uint8_t Speed() const { return Hero[3]; }
  uint16_t HeroWord(size_t at) const;
  void SetHeroWord(size_t at, uint16_t value);
  int32_t HeroLong(size_t at) const;
  void SetHeroLong(size_t at, int32_t value);
  uint16_t DamageLow() const { return HeroWord(8); }
  uint16_t DamageHigh() const { return HeroWord(10); }
  uint16_t Armour() const { return HeroWord(12); }
  uint16_t Strength() const { return HeroWord(14); }
  uint16_t Agility() const { return HeroWord(16); }
  uint16_t Intelligence() const { return HeroWord(18); }
  // Bonus i (0 damage, 1 armour, 2 strength, 3 agility, 4 intelligence).
  uint16_t Bonus(int i) const { return HeroWord(20 + 2 * static_cast<size_t>(i)); }
  uint32_t Experience() const { return static_cast<uint32_t>(HeroLong(30)); }
  uint32_t ExperienceNeeded() const { return static_cast<uint32_t>(HeroLong(34)); }
  uint32_t Money() const { return static_cast<uint32_t>(HeroLong(38)); }
  // Skill s (1..5) level; 0 outside.
  uint8_t SkillLevel(int32_t s) const { return s >= 1 && s <= 5 ? Hero[41 + static_cast<size_t>(s)] : 0; }
  uint8_t AllAbilityPoints() const { return Hero[46]; }
  uint8_t Points() const { return Hero[47]; }
  // Stats block.
  int32_t StatsLong(size_t at) const;
  void SetStatsLong(size_t at, int32_t value);
  int32_t Life() const { return StatsLong(0); }
  int32_t MaxLife() const { return StatsLong(4); }
  int32_t InnerForce() const { return StatsLong(8); }
  int32_t InnerForceMax() const { return StatsLong(12); }
  // Cell block.
  uint16_t GridRow() const { return static_cast<uint16_t>(Cell[0] | Cell[1] << 8); }
  uint16_t GridColumn() const { return static_cast<uint16_t>(Cell[2] | Cell[3] << 8); }
  void SetCell(uint16_t row, uint16_t column);
  // State entry k (1..12): kind (1 skill, 2 item, 3 other), id, effect.
  struct StateEntry {
    uint8_t Kind = 0;
    uint16_t Id = 0;
    uint8_t Effect = 0;
  };
  StateEntry State(int32_t k) const;
  // Bag entry e (1..6).
  uint16_t BagItem(int32_t e) const;
  uint8_t BagCount(int32_t e) const;
  void SetBagEntry(int32_t e, uint16_t item, uint8_t count);
};

struct Warkind19Slots {
  static constexpr int32_t kSlots = 14;
  std::array<Warkind19TeamSlot, kSlots + 1> Records{};  // 1..14
  // Slot n (1..14); "invalid index" otherwise.
  Warkind19TeamSlot& operator[](int32_t n);
  const Warkind19TeamSlot& operator[](int32_t n) const;
  // The first slot 1..14 holding the id; 0 none (and for id 0).
  int32_t SlotOf(int32_t id) const;
  // The first free slot (player id 0); 0 none.
  int32_t FreeSlot() const;
  void Clear() { Records.fill(Warkind19TeamSlot{}); }
};

/*
 * Fills the compositor's tables at construction and finds or decodes the frame sets that drawing
 * needs. The load methods turn a figure, item or look code into an archive entry name and look it
 * up in one of three caches; on a miss they decode a single direction into the cursor slot. The
 * three caches share the same template steps, which depend on used slots running from 0 without
 * gaps and on the cursor standing at the newest set. A new set that pushes usage over its budget
 * drops the oldest ones, and that can renumber the slots. Palettes and item codes must be loaded
 * before equipment sets can be named and coloured.
 */
#include "world/mainrole.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "gamedata/item_table.h"
#include "graphics/missing_pictures.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "platform/zeroblock.h"
#include "world/role_tints.h"

std::unique_ptr<Tmainrole> MainRole;
int32_t RoleHitX = 0;
int32_t RoleHitY = 0;
int32_t FigureEffectPhase = 0;

namespace {

// Rows may stand in any order, since kFigureRows maps a figure number to its row. Both archive
// names must be ones ArchiveByName knows, or no set of that figure loads. The closing flag is set
// for figures 5, 20 to 25, 131 and 146 to 151, whose equipment codes ClassDefaultCode reduces.
constexpr RoleFigureInfo kFigures[] = {
    {1, false, "role\\boy01.mrg", "role\\Horse.mrg", "role\\m10000.cp", "role\\b10s.cp", "role\\m1", "M1", false},
    {2, false, "role\\boy02.mrg", "role\\Horse.mrg", "role\\m20000.cp", "role\\b20s.cp", "role\\m2", "M2", false},
    {3, false, "role\\boy03.mrg", "role\\Horse.mrg", "role\\m30000.cp", "role\\b30s.cp", "role\\m3", "M3", false},
    {4, false, "role\\boy04.mrg", "role\\Horse.mrg", "role\\m40000.cp", "role\\b40s.cp", "role\\m4", "M4", false},
    {5, false, "role\\boy05.mrg", "role\\Horse.mrg", "role\\m50000.cp", "role\\b50s.cp", "role\\m5", "M5", true},
    {6, false, "role\\boy06.mrg", "role\\boy06.mrg", "role\\m60000.cp", "role\\b60s.cp", "role\\m6", "M6", false},
    {7, false, "role\\boy07.mrg", "role\\boy07.mrg", "role\\m70000.cp", "role\\b70s.cp", "role\\m7", "M7", false},
    {8, false, "role\\boy08.mrg", "role\\boy08.mrg", "role\\m80000.cp", "role\\b80s.cp", "role\\m8", "M8", false},
    {9, false, "role\\boy09.mrg", "role\\boy09.mrg", "role\\m90000.cp", "role\\b90s.cp", "role\\m9", "M9", false},
    {20, false, "role\\boy10.mrg", "role\\boy10.mrg", "role\\b10000.cp", "role\\b100s.cp", "role\\B1", "B1", true},
    {21, false, "role\\boy11.mrg", "role\\boy11.mrg", "role\\b20000.cp", "role\\b100s.cp", "role\\B2", "B2", true},
    {22, false, "role\\boy12.mrg", "role\\boy12.mrg", "role\\b30000.cp", "role\\b100s.cp", "role\\B3", "B3", true},
    {23, false, "role\\boy13.mrg", "role\\boy13.mrg", "role\\b40000.cp", "role\\b100s.cp", "role\\B4", "B4", true},
    {24, false, "role\\boy14.mrg", "role\\boy14.mrg", "role\\b50000.cp", "role\\b100s.cp", "role\\B5", "B5", true},
    {25, false, "role\\boy15.mrg", "role\\boy15.mrg", "role\\b60000.cp", "role\\b100s.cp", "role\\B6", "B6", true},
    {128, true, "role\\girl.mrg", "role\\Horse.mrg", "role\\g10000.cp", "role\\g10s.cp", "role\\g1", "G1", false},
    {129, true, "role\\girl02.mrg", "role\\Horse.mrg", "role\\g20000.cp", "role\\g20s.cp", "role\\g2", "G2", false},
    {130, true, "role\\girl03.mrg", "role\\Horse.mrg", "role\\g30000.cp", "role\\g30s.cp", "role\\g3", "G3", false},
    {131, true, "role\\girl04.mrg", "role\\Horse.mrg", "role\\g40000.cp", "role\\g40s.cp", "role\\g4", "G4", true},
    {132, true, "role\\girl05.mrg", "role\\girl05.mrg", "role\\g50000.cp", "role\\g50s.cp", "role\\g5", "G5", false},
    {133, true, "role\\girl06.mrg", "role\\girl06.mrg", "role\\g60000.cp", "role\\g60s.cp", "role\\g6", "G6", false},
    {134, true, "role\\girl07.mrg", "role\\girl07.mrg", "role\\g70000.cp", "role\\g70s.cp", "role\\g7", "G7", false},
    {135, true, "role\\girl08.mrg", "role\\girl08.mrg", "role\\g80000.cp", "role\\g80s.cp", "role\\g8", "G8", false},
    {146, true, "role\\girl09.mrg", "role\\girl09.mrg", "role\\f10000.cp", "role\\b100s.cp", "role\\F1", "F1", true},
    {147, true, "role\\girl10.mrg", "role\\girl10.mrg", "role\\f20000.cp", "role\\b100s.cp", "role\\F2", "F2", true},
    {148, true, "role\\girl11.mrg", "role\\girl11.mrg", "role\\f30000.cp", "role\\b100s.cp", "role\\F3", "F3", true},
    {149, true, "role\\girl12.mrg", "role\\girl12.mrg", "role\\f40000.cp", "role\\b100s.cp", "role\\F4", "F4", true},
    {150, true, "role\\girl13.mrg", "role\\girl13.mrg", "role\\f50000.cp", "role\\b100s.cp", "role\\F5", "F5", true},
    {151, true, "role\\girl14.mrg", "role\\girl14.mrg", "role\\f70000.cp", "role\\b100s.cp", "role\\F7", "F7", true},
};

// The look archives in their order of construction.
constexpr const char* kNpcArchiveNames[35] = {
    "role\\NPC.mrg",    "role\\NPC02.mrg",  "role\\NPC03.mrg",  "role\\NPC04.mrg",  "role\\NPC05.mrg",
    "role\\NPC06.mrg",  "role\\npc07.mrg",  "role\\NPC08.mrg",  "role\\npc09.mrg",  "role\\npc10.mrg",
    "role\\npc11.mrg",  "role\\npc12.mrg",  "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",
    "role\\npc16.mrg",  "role\\npc17.mrg",  "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",
    "role\\npc21.mrg",  "role\\npc22.mrg",  "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
    "role\\npc24.mrg",  "role\\npc25.mrg",  "role\\npc26.mrg",  "role\\npc27.mrg",  "role\\npc28.mrg",
    "role\\npc29.mrg",  "role\\npc30.mrg",  "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg",
};

// Indexes into kNpcArchiveNames in the order the look cache searches them.
constexpr int kLookSearchOrder[35] = {10, 7,  5,  8,  6,  4,  3,  2,  1,  0,  11, 9,  12, 13, 14, 15, 16, 17,
                                      18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

// Indexed by the action, 1 to 6; entry 0 is never read because LoadLookSet turns action 0 away.
// Action 4 has no suffix, so it uses the plain name of the look.
constexpr const char* kLookSuffixes[7] = {"", "w", "s", "a", "", "w-s", "s-s"};

// Changes the ASCII letters a to z only and leaves other bytes alone, whatever the locale. Palette
// names and picture codes go through it because FindPalette and the class tests compare exact
// case.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The casts to unsigned char are needed because std::toupper is undefined for negative char values
// other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// i counts from 0 and the file numbers from 1: 8 gives "role\boy09.mrg" and 9 gives
// "role\boy10.mrg", hence the zero for i below 9.
std::string BoyArchiveName(int i) {
  return std::string("role\\boy") + (i < 9 ? "0" : "") + std::to_string(i + 1) + ".mrg";
}

// The first archive has no number at all; index 1 is already "role\girl02.mrg".
std::string GirlArchiveName(int i) {
  if (i == 0) return "role\\girl.mrg";
  return std::string("role\\girl") + (i < 9 ? "0" : "") + std::to_string(i + 1) + ".mrg";
}

// Characters 5-6 of a code as a decimal number; 0 when they are not digits.
int32_t ColourVariantOf(std::string_view code) {
  // "MA0102" gives 2. A code of four characters or fewer has no variant and counts as 0, and so
  // does one with a letter in either place, such as "MA010X".
  if (code.size() < 5) return 0;
  int32_t v = 0;
  for (size_t i = 4; i < code.size() && i < 6; ++i) {
    if (code[i] < '0' || code[i] > '9') return 0;
    v = v * 10 + (code[i] - '0');
  }
  return v;
}

// ---- the generic cache steps ----------------------------------------------

template <class Rec>
void ReleaseSlot(RoleSetTable<Rec>& sets, int32_t slot, int32_t& usage) {
  // A slot out of range or already free is ignored, so usage is never reduced twice for one set.
  if (slot < 0 || slot >= static_cast<int32_t>(sets.size())) return;
  // The test reads through the const table: the writing operator would raise the change count and
  // might create a group of records just to learn that the slot is free.
  if (!std::as_const(sets)[static_cast<size_t>(slot)].InUse()) return;
  Rec& r = sets[static_cast<size_t>(slot)];
  usage -= r.Set.Size;
  r = Rec{};
}

// Releases sets from the oldest on until usage fits the budget, then closes the gap so that the
// used slots again start at 0. Age runs circularly from the slot after the cursor round to the
// cursor itself, which is never released. The budget is tested after each release, not before, so
// FillSlot calls this only when usage is over.
template <class Rec>
void TrimSets(RoleSetTable<Rec>& sets, int32_t slots, int32_t& cursor, int32_t& usage, int32_t budget) {
  // The cursor is copied because the loops work from its old place while the last steps set a new
  // one.
  const int32_t n = slots, c = cursor;
  auto at = [&](int32_t i) -> Rec& { return sets[static_cast<size_t>(i)]; };
  for (int32_t s = c + 1; s < n; ++s) {
    ReleaseSlot(sets, s, usage);
    if (usage <= budget) {
      // Slides the survivors down to just after the cursor. With n = 300, c = 100 and s = 102,
      // slots 103 to 299 move to 101 to 297, and 298 and 299 are cleared. The cursor keeps its
      // place.
      for (int32_t k = s + 1; k < n; ++k) at(c + 1 + (k - s - 1)) = std::move(at(k));
      for (int32_t k = c + n - s; k < n; ++k) at(k) = Rec{};
      return;
    }
  }
  // Everything behind the cursor is free by now, so the next oldest sets are those from slot 0 up
  // to the cursor.
  for (int32_t s = 0; s < c; ++s) {
    ReleaseSlot(sets, s, usage);
    if (usage <= budget) {
      // With c = 5 and s = 1, slots 2 to 5 move to 0 to 3, slots 4 and 5 are cleared and the
      // cursor becomes 3, still on the newest set.
      for (int32_t k = s + 1; k <= c; ++k) at(k - s - 1) = std::move(at(k));
      for (int32_t k = c - s; k <= c; ++k) at(k) = Rec{};
      cursor = c - s - 1;
      return;
    }
  }
  // Only the newest set is left. It is kept even if it exceeds the budget alone, so the set just
  // decoded can still be drawn, and it moves to slot 0 to keep the used slots gapless.
  if (c != 0) {
    at(0) = std::move(at(c));
    at(c) = Rec{};
  }
  cursor = 0;
}

// Scans the slots in use for the key. Returns the hit, or -1 after moving
// the cursor to the slot a new set goes to.
template <class Rec, class Matches>
int32_t ScanSets(const RoleSetTable<Rec>& sets, int32_t slots, int32_t& cursor, Matches matches) {
  // The first free slot ends the scan, as used slots are expected to have no free one between
  // them. The new set then goes right there.
  for (int32_t i = 0; i < slots; ++i) {
    const Rec& r = sets[static_cast<size_t>(i)];
    if (!r.InUse()) {
      cursor = i;
      return -1;
    }
    if (matches(r)) return i;
  }
  // The table is full, so the cursor steps to the next slot in a circle, the one filled longest
  // ago; with 300 slots, 299 is followed by 0.
  cursor = (cursor + 1) % slots;
  return -1;
}

// The place of a key among the slots found before.
RoleSetFound& FoundPlace(RoleSetFoundTable& found, uint64_t key) {
  // Multiplying and folding spreads keys that differ in a few low bits. The mask needs the number
  // of places to be a power of two. Two keys sharing a place overwrite each other, which costs a
  // new scan but gives no wrong slot, since FindSet compares the key.
  uint64_t h = key * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return found[static_cast<size_t>(h >> 32) & (kRoleSetFoundPlaces - 1)];
}

// ScanSets through the slot found before at the key's place: a key found
// while the table has not changed since is the same slot again (a hit
// leaves the cursor alone).
template <class Rec, class Matches>
int32_t FindSet(const RoleSetTable<Rec>& sets, int32_t slots, int32_t& cursor, RoleSetFound& f, uint64_t key,
                Matches matches) {
  const uint64_t changes = sets.Changes();
  // The change count is tested first, so the starting Slot of -1 is never used as an index. The
  // final match compares the record itself, because a key need not carry everything that
  // identifies a set.
  if (f.Changes == changes && f.Key == key && matches(sets[static_cast<size_t>(f.Slot)])) return f.Slot;
  const int32_t hit = ScanSets(sets, slots, cursor, matches);
  // Only hits are noted. A newly decoded set changes the table anyway, so its place is filled by
  // the next lookup that scans to it.
  if (hit >= 0) {
    f.Key = key;
    f.Changes = changes;
    f.Slot = hit;
  }
  return hit;
}

// Decodes the entry into the cursor slot, which fill(slot, set) gives its
// key and the decoded set; the slot is touched only when the entry decodes.
// Returns the slot after trimming, -1 on a bad entry.
template <class Rec, class Filler>
int32_t FillSlot(RoleSetTable<Rec>& sets, int32_t slots, int32_t& cursor, int32_t& usage, int32_t budget,
                 Tqm_MrgFile& archive, int32_t entry, int32_t direction, int32_t maxFrames, bool keepPalette,
                 Filler fill, int32_t& decoded) {
  // The set is decoded into a local first, so a bad entry leaves the records and the usage as they
  // were.
  ArchiveFrameSetSource source(archive, entry);
  DecodedDirection set;
  if (DecodeFrameSetDirection(source, direction, maxFrames, keepPalette, set) != FrameSetError::None) return -1;
  ++decoded;
  // When the table was full the cursor slot still holds an old set, whose size must leave usage
  // before it is overwritten.
  ReleaseSlot(sets, cursor, usage);
  Rec& r = sets[static_cast<size_t>(cursor)];
  r = Rec{};
  fill(r, std::move(set));
  usage += r.Set.Size;
  // Trimming can move the new set to a lower slot, and the cursor follows it. That is why the
  // cursor is read again for the result.
  if (usage > budget) TrimSets(sets, slots, cursor, usage, budget);
  return cursor;
}

}  // namespace

// ---- figures, codes ------------------------------------------------------------

namespace {

// The row of each figure number 0..255 in kFigures, -1 where none.
constexpr std::array<int8_t, 256> kFigureRows = [] {
  // Built at compile time. Row numbers are kept as int8_t with -1 for none, so kFigures may not
  // grow past 128 rows.
  std::array<int8_t, 256> rows{};
  for (int8_t& r : rows) r = -1;
  for (size_t i = 0; i < std::size(kFigures); ++i) rows[kFigures[i].Figure] = static_cast<int8_t>(i);
  return rows;
}();

// DefaultEquipCode without a string of its own: the class default's six
// characters (in room when made there), or code itself.
std::string_view ClassDefaultCode(std::string_view code, std::array<char, 6>& room) {
  // Any M class becomes "MA0100" and any P class "PA0100", while a W class keeps its letter:
  // "WC0512" gives "WC0100". The reduced codes end in "00", so their colour variant is 0. A W
  // result points into room, which must outlive it.
  if (code.size() >= 2) {
    const char a = code[0], b = code[1];
    if (a == 'M' && (b == 'A' || b == 'B' || b == 'C')) return "MA0100";
    if (a == 'P' && b >= 'A' && b <= 'D') return "PA0100";
    if (a == 'W' && b >= 'A' && b <= 'F') {
      room = {a, b, '0', '1', '0', '0'};
      return std::string_view(room.data(), room.size());
    }
  }
  return code;
}

}  // namespace

const RoleFigureInfo* FindRoleFigure(int32_t figure) {
  // The range test comes before the cast to an index, so any int32_t may be passed. The pointer
  // returned leads into the constant table and stays valid.
  if (figure < 0 || figure > 255) return nullptr;
  const int8_t row = kFigureRows[static_cast<size_t>(figure)];
  return row < 0 ? nullptr : &kFigures[static_cast<size_t>(row)];
}

// The order depends on the figure alone; direction is only checked. A caller that may pass a bad
// direction has to fill order beforehand.
void RoleLayerOrder(int32_t figure, int32_t direction, std::array<uint16_t, 4>& order) {
  if (direction < 0 || direction > 7) return;
  if ((figure >= 3 && figure <= 9) || (figure >= 128 && figure <= 135))
    order = {0, 2, 1, 3};
  else
    order = {0, 1, 2, 3};
}

// Follows the same class rules as ClassDefaultCode but returns a string of its own; a change to
// the classes has to be made in both.
std::string DefaultEquipCode(std::string_view code) {
  if (code.size() >= 2) {
    const std::string_view two = code.substr(0, 2);
    if (two == "MA" || two == "MB" || two == "MC") return "MA0100";
    if (two == "PA" || two == "PB" || two == "PC" || two == "PD") return "PA0100";
    if (two[0] == 'W' && two[1] >= 'A' && two[1] <= 'F') return std::string(two) + "0100";
  }
  return std::string(code);
}

// 7 gives "0007" and 123 gives "0123"; 12345 is longer than four digits and is not cut.
std::string PadNumber4(int32_t n) {
  const std::string s = std::to_string(n);
  if (n < 10) return "000" + s;
  if (n < 100) return "00" + s;
  if (n < 1000) return "0" + s;
  return s;
}

// ---- construction ----------------------------------------------------------------

Tmainrole::Tmainrole() {
  // The smallest budgets until the shell sets those of the machine: with
  // none every set would be decoded again on each draw.
  SetBudgetsForMemoryClass(0);
  WorkBuffer.SetSize(700, 700);
  // The tables are larger than the slot counts the load and trim steps work with: 420 against 400,
  // 400 against 300 and 550 against 300. The extra room costs little, since records are made only
  // when a slot of their group is written.
  BodySets.resize(420);
  EquipSets.resize(400);
  LookSets.resize(550);
  BodyCursor = EquipCursor = LookCursor = 0;
  LoadPalettes();
  itemPicCodes_.clear();
  LoadItemPicCodes();
  OpenArchives();
}

// Defined here, where Tqm_MrgFile is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete the archives.
Tmainrole::~Tmainrole() = default;

// Only sets the limits. Sets already cached over a lowered budget stay until the next decode into
// that cache, or an explicit trim, brings usage down. Class 3 gives each cache 10 * 1048576 =
// 10485760.
void Tmainrole::SetBudgetsForMemoryClass(int32_t memoryClass) {
  constexpr int32_t MB = 1048576;
  switch (memoryClass) {
    case 1: BodyBudget = 5 * MB, EquipBudget = 5 * MB, LookBudget = 4 * MB; break;
    case 2: BodyBudget = 6 * MB, EquipBudget = 5 * MB, LookBudget = 5 * MB; break;
    case 3: BodyBudget = 10 * MB, EquipBudget = 10 * MB, LookBudget = 10 * MB; break;
    default: BodyBudget = 4 * MB, EquipBudget = 4 * MB, LookBudget = 4 * MB; break;
  }
}

// Appends the file's records to Palettes. required matters only for a file that cannot be found or
// opened; one that is empty or cut short adds the whole records it has and raises nothing.
void Tmainrole::LoadPaletteFile(const std::string& name, bool required) {
  const std::string path = platform::ResolvePath(DataFolderPath(), name);
  if (path.empty() || !platform::FileExists(path)) {
    if (required) throw std::runtime_error("Cannot open file \"" + name + "\". No such file or directory");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) throw std::runtime_error("Cannot open file \"" + name + "\"");
    return;
  }
  // Whole records only, and only as many as the table has room for.
  in.seekg(0, std::ios::end);
  // The size is clamped to the capacity while still in the wide type, so the cast to int32_t
  // cannot overflow.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  const int32_t records = size > 0 ? static_cast<int32_t>(std::min<std::streamoff>(size / kRolePaletteRecSize,
                                                                                  kRolePaletteCapacity))
                                   : 0;
  // With 550 records loaded and 561 the capacity, a file of 20 records adds its first 11. When the
  // table is full, fit is 0 and the read loop does not run.
  const int32_t fit = std::min(records, kRolePaletteCapacity - PaletteCount);
  // The records go into the reserved room in order: map their pages in at once.
  if (fit > 0 && Palettes.capacity() >= Palettes.size() + static_cast<size_t>(fit))
    platform::PrefaultBlock(Palettes.data() + Palettes.size(), static_cast<size_t>(fit) * sizeof(RolePaletteRec));
  // Read a few records at a time: the same small buffer serves every file.
  constexpr int32_t kChunkRecords = 16;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(fit, kChunkRecords)) * kRolePaletteRecSize);
  int32_t read = 0;
  while (read < fit) {
    const int32_t want = std::min(fit - read, kChunkRecords);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(want) * kRolePaletteRecSize);
    // A short read still yields its whole records; the bytes of a partial one are dropped.
    const int32_t got = static_cast<int32_t>(in.gcount() / kRolePaletteRecSize);
    for (int32_t i = 0; i < got; ++i) {
      const uint8_t* p = bytes.data() + static_cast<size_t>(i) * kRolePaletteRecSize;
      RolePaletteRec& r = Palettes.emplace_back();
      // The first byte of a record is the length of its name. It is capped at 6 so that a larger
      // value cannot draw colour bytes into the name.
      const int32_t len = std::min<int32_t>(p[0], kRolePaletteNameCap);
      r.Name = Upper(std::string_view(reinterpret_cast<const char*>(p + 1), static_cast<size_t>(len)));
      // One length byte and six name bytes put the colours at offset 7: six palettes of 256
      // two-byte values, low byte first, 7 + 3072 = 3079 in all. Colour 10 of palette 2 lies at 7
      // + 1024 + 20 = 1051.
      for (int v = 0; v < 6; ++v)
        for (int c = 0; c < 256; ++c) {
          const uint8_t* q = p + 7 + 512 * v + 2 * c;
          r.Palettes[v][c] = static_cast<uint16_t>(q[0] | (q[1] << 8));
        }
    }
    read += got;
    // Without this stop a file that ends early would loop for ever, as further reads would return
    // nothing and read would not advance.
    if (got < want) break;
  }
  PaletteCount += read;
}

// The table holds the records loaded (PaletteCount of them); room for all
// is reserved, but the pages of records never loaded are never touched. A
// record index past the loaded ones draws with all-zero colours (see the
// composed characters).
void Tmainrole::LoadPalettes() {
  // The order of the files matters: FindPalette returns the first record of a name, so an earlier
  // file wins over a later one, and when the capacity runs out the later files lose their records.
  PaletteCount = 0;
  Palettes.clear();
  // Reserved before the first file so that appending never moves the records and the prefault in
  // LoadPaletteFile has room to work on.
  Palettes.reserve(kRolePaletteCapacity);
  LoadPaletteFile("role\\girl.pal", true);
  LoadPaletteFile("role\\girl2.pal", false);
  LoadPaletteFile("role\\girl3.pal", false);
  for (int i = 4; i <= 8; ++i) LoadPaletteFile("role\\girl0" + std::to_string(i) + ".pal", false);
  LoadPaletteFile("role\\boy01.pal", true);
  LoadPaletteFile("role\\boy02.pal", true);
  for (int i = 3; i <= 15; ++i)
    LoadPaletteFile(std::string("role\\boy") + (i < 10 ? "0" : "") + std::to_string(i) + ".pal", false);
  for (int i = 9; i <= 14; ++i)
    LoadPaletteFile(std::string("role\\girl") + (i < 10 ? "0" : "") + std::to_string(i) + ".pal", false);
}

// The file is only checked for being there; the codes come from the item table already in memory.
// If it is missing, a message is shown and the map stays empty, without even the default for
// 65535, so every item then has empty codes.
void Tmainrole::LoadItemPicCodes() {
  const std::string path = platform::ResolvePath(DataFolderPath(), "dat\\item3.dat");
  if (path.empty() || !platform::FileExists(path)) {
    platform::ShowMessageDialog((path.empty() ? DataFolderPath() + "/dat/item3.dat" : path) + " not found!");
    return;
  }
  const size_t count = std::min<size_t>(gamedata::ItemCount, gamedata::kItemCapacity);
  // Records count from 1, and those with id 0 are skipped. If two records share an id, the later
  // one's codes replace the earlier one's.
  for (size_t i = 1; i <= count; ++i) {
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[i];
    const uint16_t id = rec.ItemId();
    if (id == 0) continue;
    ItemPicCodeRec& codes = itemPicCodes_[id];
    codes.FemaleCode = Upper(rec.FemalePicCode().substr(0, 6));
    codes.MaleCode = Upper(rec.MalePicCode().substr(0, 6));
  }
  // Set after the loop so that the default wins over any item record with this id. It yields the
  // prefix "MA01" with colour variant 1.
  itemPicCodes_[65535].FemaleCode = Upper("ma0101");
  itemPicCodes_[65535].MaleCode = Upper("ma0101");
}

// An unknown id gets a shared empty record instead of a new map entry, so the method can stay
// const and callers need no null test.
const ItemPicCodeRec& Tmainrole::ItemPicCode(uint16_t itemId) const {
  static const ItemPicCodeRec kNoCodes;
  const auto found = itemPicCodes_.find(itemId);
  return found != itemPicCodes_.end() ? found->second : kNoCodes;
}

// Each index is the file's number less one, with girl.mrg at 0. ArchiveByName rebuilds the names
// from the same indexes, so the loops here and there must agree.
void Tmainrole::OpenArchives() {
  auto open = [](const std::string& name) { return std::make_unique<Tqm_MrgFile>(name); };
  for (int i = 0; i < 8; ++i) GirlArchives[static_cast<size_t>(i)] = open(GirlArchiveName(i));
  for (int i = 0; i < 15; ++i) BoyArchives[static_cast<size_t>(i)] = open(BoyArchiveName(i));
  for (int i = 8; i < 14; ++i) GirlArchives[static_cast<size_t>(i)] = open(GirlArchiveName(i));
  for (int i = 0; i < 35; ++i) NpcArchives[static_cast<size_t>(i)] = open(kNpcArchiveNames[i]);
  HorseArchive = open("role\\Horse.mrg");
}

// Case does not matter. The archive stays owned by this object; an unknown name gives nullptr,
// which the load methods turn into slot -1.
Tqm_MrgFile* Tmainrole::ArchiveByName(std::string_view name) {
  if (SameName(name, "role\\Horse.mrg")) return HorseArchive.get();
  for (int i = 0; i < 15; ++i)
    if (SameName(name, BoyArchiveName(i))) return BoyArchives[static_cast<size_t>(i)].get();
  for (int i = 0; i < 14; ++i)
    if (SameName(name, GirlArchiveName(i))) return GirlArchives[static_cast<size_t>(i)].get();
  return nullptr;
}

// Actions 8 and 9 come from the horse archive for figures 1 to 5 and 128 to 131; the other figures
// name their own archive in both columns.
Tqm_MrgFile* Tmainrole::FigureArchive(const RoleFigureInfo& info, int32_t action) {
  return ArchiveByName((action == 8 || action == 9) ? info.ActionArchive : info.Archive);
}

// The prefix is copied because the view may point into room, which ends with this call.
void Tmainrole::GetEquipCode(uint16_t itemId, uint8_t figure, std::string& prefix, int32_t& colourVariant) const {
  std::array<char, 6> room{};
  prefix.assign(EquipCodeOf(itemId, figure, room, colourVariant));
}

std::string_view Tmainrole::EquipCodeOf(uint16_t itemId, uint8_t figure, std::array<char, 6>& room,
                                        int32_t& colourVariant) const {
  // Male code "WB0203" gives prefix "WB02" and variant 3 on figure 1, but "WB01" and variant 0 on
  // figure 5, whose codes are reduced to the class default. An unknown figure gives an empty
  // prefix and variant 0.
  colourVariant = 0;
  const RoleFigureInfo* info = FindRoleFigure(figure);
  if (!info) return {};
  const ItemPicCodeRec& rec = ItemPicCode(itemId);
  std::string_view code = info->Female ? rec.FemaleCode : rec.MaleCode;
  if (info->ClassDefaults) code = ClassDefaultCode(code, room);
  // An item with no code for the figure's sex borrows the other one. This comes after the class
  // step, so a borrowed code is used as it stands.
  if (code.empty()) code = info->Female ? rec.MaleCode : rec.FemaleCode;
  // The variant is read before the code is cut to its four-character prefix, which no longer holds
  // it.
  colourVariant = ColourVariantOf(code);
  return code.substr(0, 4);
}

// ---- the caches -------------------------------------------------------------------

void Tmainrole::LoadBodySet(int32_t figure, int32_t action, int32_t direction, int32_t variant, int32_t& slot) {
  // Set first, so that each early return below reports that there is no set.
  slot = -1;
  const RoleFigureInfo* info = FindRoleFigure(figure);
  // These ranges also keep the parts of the key below from overlapping and the uint8_t casts in
  // the filler from losing anything.
  if (!info || direction < 0 || direction > 7 || action < 0 || action > 255) return;
  const uint8_t v = variant == 0 ? 0 : 1;
  // One byte each for figure, action, direction and variant: the shadow of figure 3 in action 2
  // and direction 5 has the key 0x01050203.
  const uint64_t key = static_cast<uint64_t>(figure) | static_cast<uint64_t>(action) << 8 |
                       static_cast<uint64_t>(direction) << 16 | static_cast<uint64_t>(v) << 24;
  // as_const matters: a lookup through the writing operator would count as a change each time, and
  // no slot found before would hold.
  const int32_t hit = FindSet(std::as_const(BodySets), BodySetSlots, BodyCursor, FoundPlace(foundBody_, key), key,
                              [&](const BodyFrameSetRec& r) {
                                return r.Figure == figure && r.Action == action && r.Direction == direction &&
                                       r.Variant == v;
                              });
  if (hit >= 0) {
    slot = hit;
    return;
  }
  Tqm_MrgFile* archive = FigureArchive(*info, action);
  if (!archive) return;
  // The action number is appended to the table's stem: body action 4 of figure 1 is
  // "role\m10000.cp4" and its shadow "role\b10s.cp4".
  const std::string name = std::string(v == 0 ? info->BodyTable : info->ShadowTable) + std::to_string(action);
  const int32_t entry = archive->FindEntry(name);
  // A missing entry is not remembered in the cache, so the same request searches the archive again
  // and is noted again.
  if (entry < 0) {
    ++missingNoted_;
    return NoteMissingPicture("role", name);
  }
  slot = FillSlot(BodySets, BodySetSlots, BodyCursor, BodyUsage, BodyBudget, *archive, entry, direction, kBodyFrames,
                  true,
                  [&](BodyFrameSetRec& r, DecodedDirection&& set) {
                    r.Figure = static_cast<uint8_t>(figure);
                    r.Action = static_cast<uint8_t>(action);
                    r.Direction = static_cast<uint8_t>(direction);
                    r.Variant = v;
                    r.Set = std::move(set);
                  },
                  SetsDecoded);
}

void Tmainrole::LoadEquipSet(int32_t figure, int32_t action, int32_t direction, uint16_t itemId, int32_t& slot,
                             int32_t& colourVariant) {
  // colourVariant is filled from the item even when the set comes from the cache or cannot be
  // loaded; the set itself serves all variants of a prefix.
  slot = -1;
  colourVariant = 0;
  const RoleFigureInfo* info = FindRoleFigure(figure);
  if (!info) return;
  std::array<char, 6> room{};
  const std::string_view prefix = EquipCodeOf(itemId, static_cast<uint8_t>(figure), room, colourVariant);
  if (prefix.empty()) return;
  // Figure 4 has actions 2 and 3 exchanged for pieces with "MB" in their prefix. The exchange must
  // come before the key, the match and the entry name, so that the cached record carries the
  // action really loaded.
  if (figure == 4 && prefix.find("MB") != std::string_view::npos) {
    if (action == 2)
      action = 3;
    else if (action == 3)
      action = 2;
  }
  if (direction < 0 || direction > 7 || action < 0 || action > 255) return;
  // The characters of "MA01" fill bits 32 to 63, above the length in bits 24 to 31, so a
  // four-character prefix fits whole.
  uint64_t key = static_cast<uint64_t>(figure) | static_cast<uint64_t>(action) << 8 |
                 static_cast<uint64_t>(direction) << 16 | static_cast<uint64_t>(prefix.size()) << 24;
  // The prefix's first four characters in the key (a code's prefix has four;
  // the match compares the whole prefix).
  for (size_t i = 0; i < prefix.size() && i < 4; ++i)
    key |= static_cast<uint64_t>(static_cast<uint8_t>(prefix[i])) << (32 + 8 * i);
  const int32_t hit = FindSet(std::as_const(EquipSets), EquipSetSlots, EquipCursor, FoundPlace(foundEquip_, key), key,
                              [&](const EquipFrameSetRec& r) {
                                return r.Figure == figure && r.Action == action && r.Direction == direction &&
                                       r.Prefix == prefix;
                              });
  if (hit >= 0) {
    slot = hit;
    return;
  }
  Tqm_MrgFile* archive = FigureArchive(*info, action);
  if (!archive) return;
  // Prefix "MA01" in action 2 on figure 1 gives the entry "role\m1MA01.cp2".
  const std::string name = std::string(info->EquipTag).append(prefix) + ".cp" + std::to_string(action);
  const int32_t entry = archive->FindEntry(name);
  if (entry < 0) {
    ++missingNoted_;
    return NoteMissingPicture("role", name);
  }
  // The palette is not kept here, unlike for bodies and looks: an equipment set is coloured from a
  // record of Palettes, chosen below.
  slot = FillSlot(EquipSets, EquipSetSlots, EquipCursor, EquipUsage, EquipBudget, *archive, entry, direction,
                  kBodyFrames, false,
                  [&](EquipFrameSetRec& r, DecodedDirection&& set) {
                    r.Figure = static_cast<uint8_t>(figure);
                    r.Action = static_cast<uint8_t>(action);
                    r.Direction = static_cast<uint8_t>(direction);
                    r.Prefix = prefix;
                    r.Set = std::move(set);
                  },
                  SetsDecoded);
  // Done with the slot FillSlot returned, since trimming may have moved the set. The name is the
  // tag and the prefix, such as "M1MA01", which just fills the six characters of a record name.
  if (slot >= 0) SetEquipPalette(slot, std::string(info->PaletteTag).append(prefix));
}

void Tmainrole::LoadLookSet(int32_t lookCode, int32_t action, int32_t direction, int32_t& slot) {
  slot = -1;
  // Look code 0 must be refused because it marks a free slot; a set stored under it would count as
  // unused. The action bounds also guard the index into kLookSuffixes.
  if (lookCode == 0 || action < 1 || action > 6 || direction < 0 || direction > 7) return;
  // The cast through uint32_t keeps a negative code from spreading its sign into the action and
  // direction bits.
  const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(lookCode)) | static_cast<uint64_t>(action) << 32 |
                       static_cast<uint64_t>(direction) << 40;
  const int32_t hit = FindSet(std::as_const(LookSets), LookSetSlots, LookCursor, FoundPlace(foundLook_, key), key,
                              [&](const LookFrameSetRec& r) {
                                return r.LookCode == lookCode && r.Action == action && r.Direction == direction;
                              });
  if (hit >= 0) {
    slot = hit;
    return;
  }
  // Code 57 in action 5 gives "role\0057w-s.cp".
  const std::string name = "role\\" + PadNumber4(lookCode) + kLookSuffixes[action] + ".cp";
  // The first archive that has the entry decides. If the entry does not decode there, slot stays
  // -1 and the later archives are not tried.
  for (int k : kLookSearchOrder) {
    Tqm_MrgFile* archive = NpcArchives[static_cast<size_t>(k)].get();
    if (!archive) continue;
    const int32_t entry = archive->FindEntry(name);
    if (entry < 0) continue;
    slot = FillSlot(LookSets, LookSetSlots, LookCursor, LookUsage, LookBudget, *archive, entry, direction,
                    kLookFrames, true,
                    [&](LookFrameSetRec& r, DecodedDirection&& set) {
                      r.LookCode = lookCode;
                      r.Action = static_cast<uint8_t>(action);
                      r.Direction = static_cast<uint8_t>(direction);
                      r.Set = std::move(set);
                    },
                    SetsDecoded);
    return;
  }
  ++missingNoted_;
  NoteMissingPicture("role", name);
}

void Tmainrole::FreeBodySet(int32_t slot) { ReleaseSlot(BodySets, slot, BodyUsage); }
void Tmainrole::FreeEquipSet(int32_t slot) { ReleaseSlot(EquipSets, slot, EquipUsage); }
void Tmainrole::FreeLookSet(int32_t slot) { ReleaseSlot(LookSets, slot, LookUsage); }
// Trimming shifts sets to other slots, so a slot number got from an earlier load may name another
// set afterwards. This holds for all three caches, and for a load that trims as well; callers must
// look the slot up again.
void Tmainrole::TrimBodySets() { TrimSets(BodySets, BodySetSlots, BodyCursor, BodyUsage, BodyBudget); }
void Tmainrole::TrimEquipSets() { TrimSets(EquipSets, EquipSetSlots, EquipCursor, EquipUsage, EquipBudget); }
void Tmainrole::TrimLookSets() { TrimSets(LookSets, LookSetSlots, LookCursor, LookUsage, LookBudget); }

int32_t Tmainrole::FindPalette(std::string_view name) const {
  // Compares exact case, so name must be in capitals like the stored names. The search is linear,
  // which is why the result is kept in the set's PaletteIndex.
  for (int32_t i = 0; i < PaletteCount; ++i)
    if (Palettes[static_cast<size_t>(i)].Name == name) return i;
  return -1;
}

void Tmainrole::SetEquipPalette(int32_t slot, std::string_view name) {
  if (slot < 0 || slot >= static_cast<int32_t>(EquipSets.size())) return;
  // A name without a palette gives -1, which becomes record 0, the first one loaded. The write
  // goes through the table and so counts as a change.
  EquipSets[static_cast<size_t>(slot)].PaletteIndex = std::max(FindPalette(name), 0);
}

bool Tmainrole::FrameOf(const DecodedDirection& set, int32_t frame, const FrameRec*& rec, const uint8_t*& pixels,
                        size_t& length) {
  // On false the three outputs are left untouched, so they may be used only after true.
  if (frame < 0 || frame >= set.FrameCount || !set.Pixels) return false;
  const size_t f = static_cast<size_t>(frame);
  if (set.FrameLength[f] == 0) return false;
  rec = &set.Frames[f];
  // Points into the set's own pixel block and holds only as long as the slot keeps that set; a
  // later load or trim can release it.
  pixels = set.Pixels.get() + set.FrameOffset[f];
  length = set.FrameLength[f];
  return true;
}

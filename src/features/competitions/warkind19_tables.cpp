/*
 * Copies two fixed-size data files byte for byte into tables held by CompetitionsState and decodes
 * single records from them on request, so nothing is parsed at load time. A lookup checks the hero
 * and skill numbers, clamps the level, computes a byte offset and reads the fields through
 * FieldReader. The team-slot accessors work the same way on the raw message blocks: numbers are
 * stored low byte first and are assembled at each call. Slot, bag and state entries are numbered
 * from 1, and 0 stands for none.
 */
#include "features/competitions/warkind19_tables.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/competitions/competitions_state.h"
#include "graphics/kits/b_listbox.h"
#include "platform/paths.h"

// Names repeat, for example at 4 and 13, so only the number identifies a hero, not the name.
const std::array<const char*, 52> Warkind19HeroNames = {
    "随机英雄", "铁掌神拳", "风雷刀客", "青衫剑侠", "白眉老僧", "红袖女侠", "玄冰掌门", "醉里乾坤", "飞燕双刀",
    "黑风寨主", "金针神医", "铁笛书生", "无影神偷", "白眉老僧", "烈火头陀", "玄冰掌门", "天山雪女", "断魂枪王",
    "紫衣毒姬", "碧海琴师", "赤发魔君", "流云剑客", "八臂哪吒", "独臂刀王", "逍遥散人", "千面郎君", "寒江钓叟",
    "金刚力士", "铁甲将军", "幽冥鬼手", "九尾灵狐", "狂沙刀客", "落霞仙子", "巨灵神将", "夜叉罗刹", "青城道长",
    "昆仑剑仙", "峨眉师太", "丐帮长老", "唐门暗器", "南海神尼", "天山雪女", "紫衣毒姬", "流云剑客", "八臂哪吒",
    "独臂刀王", "千面郎君", "昆仑剑仙", "峨眉师太", "丐帮长老", "唐门暗器", "南海神尼"};

// Runs parallel to the names and shares values too: heroes 4 and 13 both have 10692, so a look
// cannot be turned back into a hero number.
const std::array<int32_t, 52> Warkind19HeroLooks = {
    0,     10684, 10680, 10690, 10692, 10694, 10695, 10687, 10505, 10693, 10691, 10682, 10688,
    10692, 10694, 10695, 10724, 10732, 10690, 10738, 10726, 10725, 10744, 10741, 10746, 10745,
    10739, 10751, 10731, 10742, 10753, 10752, 10736, 10743, 10740, 10735, 10754, 10734, 10747,
    10723, 10749, 10724, 10690, 10725, 10744, 10741, 10745, 10754, 10734, 10747, 10723, 10749};

namespace {

std::array<int32_t, 52> Warkind19MakeStatueKinds() {
  std::array<int32_t, 52> k{0,     60257, 60255, 60254, 60252, 60251, 60253, 60256, 60261,
                            60258, 60259, 60260, 20262, 60252, 60251, 60253};
  // Heroes 16..40 get consecutive kinds: 16 gets 60797 and 40 gets 60821. Heroes 41..51 then reuse
  // some of these through kTail, so hero 41 has the same kind as hero 16.
  for (int i = 16; i <= 40; ++i) k[static_cast<size_t>(i)] = 60797 + (i - 16);
  constexpr int32_t kTail[] = {60797, 60799, 60802, 60803, 60804, 60806, 60817, 60818, 60819, 60820, 60821};
  for (int i = 0; i < 11; ++i) k[static_cast<size_t>(41 + i)] = kTail[i];
  return k;
}

// A length byte and up to capacity bytes at the offset, cut on a character
// boundary.
std::string Warkind19ShortAt(const FieldReader& r, size_t at, size_t capacity, const char* field) {
  // A length byte above the capacity counts as the capacity: 25 in an 18-byte name field reads 18
  // bytes. The span below still covers the whole field, so the field must lie inside the table
  // even when its text is short.
  const size_t length = std::min<size_t>(r.U8(at, field), capacity);
  return CutAtCharacter(r.Span(at + 1, capacity, field).substr(0, length), capacity, true);
}

// Borrows the shared table without copying it; a view kept across a reload would show the new
// bytes.
std::string_view Warkind19HeroView() {
  return {reinterpret_cast<const char*>(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19HeroData.data()),
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19HeroData.size()};
}

// Binary mode keeps line-end bytes as they are. An empty file still returns true, and it is the
// size check of the loaders that rejects it; when the file cannot be opened, out is left as the
// caller passed it.
bool Warkind19ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

// Filled by a function call at program start, so a static initialiser in another source file must
// not rely on its values.
const std::array<int32_t, 52> Warkind19StatueKinds = Warkind19MakeStatueKinds();

bool LoadWarkind19HeroBytes(std::string_view bytes) {
  // The size is checked before a byte is copied, so a short input cannot leave the table half
  // replaced. Bytes beyond the expected size are ignored.
  if (bytes.size() < kWarkind19HeroFileSize) return false;
  std::copy_n(bytes.begin(), kWarkind19HeroFileSize, CompetitionsState::Of(CompetitionsModule::Get()).Warkind19HeroData.begin());
  return true;
}

bool LoadWarkind19NoteBytes(std::string_view bytes) {
  if (bytes.size() < kWarkind19NoteFileSize) return false;
  std::copy_n(bytes.begin(), kWarkind19NoteFileSize, CompetitionsState::Of(CompetitionsModule::Get()).Warkind19NoteData.begin());
  return true;
}

void LoadWarkind19Tables() {
  const std::string heroPath = platform::ProgramPath("dat\\Dota.dat");
  // A missing hero file ends the whole load, notes included, whereas one that is present but too
  // short only logs and the notes are still tried.
  if (heroPath.empty() || !platform::FileExists(heroPath)) return;
  std::string bytes;
  if (!Warkind19ReadFile(heroPath, bytes) || !LoadWarkind19HeroBytes(bytes))
    LogWarning("dat\\Dota.dat: " + std::to_string(bytes.size()) + " bytes, " +
               std::to_string(kWarkind19HeroFileSize) + " needed; the hero table is kept");
  const std::string notePath = platform::ProgramPath("dat\\Dota_Note.DAT");
  if (notePath.empty() || !platform::FileExists(notePath)) return;
  // Emptied so that a note file that cannot be opened is reported with 0 bytes and not with the
  // size of the hero file.
  bytes.clear();
  if (!Warkind19ReadFile(notePath, bytes) || !LoadWarkind19NoteBytes(bytes))
    LogWarning("dat\\Dota_Note.DAT: " + std::to_string(bytes.size()) + " bytes, " +
               std::to_string(kWarkind19NoteFileSize) + " needed; the skill notes are kept");
}

uint8_t Warkind19ClampLevel(int32_t level) { return static_cast<uint8_t>(std::clamp(level, 1, 5)); }

// Refuses 0, the random choice, which has a name but no record in the hero table.
bool Warkind19HeroValid(int32_t hero) { return hero >= 1 && hero <= static_cast<int32_t>(kWarkind19HeroCount); }

Warkind19SkillRec Warkind19Skill(int32_t hero, int32_t skill, int32_t level) {
  Warkind19SkillRec s;
  if (!Warkind19HeroValid(hero) || skill < 1 || skill > 4) return s;
  const FieldReader r(Warkind19HeroView(), "dat\\Dota.dat");
  // A record starts with 2 bytes, followed by 4 skills of 360 bytes, each made of 5 levels of 72.
  // Hero 2, skill 3, level 4 is at 1473 + 2 + 720 + 216 = 2411.
  const size_t at = static_cast<size_t>(hero - 1) * kWarkind19HeroRecSize + 2 + static_cast<size_t>(skill - 1) * 360 +
                    static_cast<size_t>(Warkind19ClampLevel(level) - 1) * 72;
  s.SkillId = r.U32(at, "skill id");
  // The length byte at 4 and 18 bytes of text fill offsets 4..22, which is why the kind follows at
  // 23.
  s.Name = Warkind19ShortAt(r, at + 4, 18, "skill name");
  s.Kind = r.U8(at + 23, "skill kind");
  s.InnerCost = r.U16(at + 24, "inner-force cost");
  s.Byte26 = r.U8(at + 26, "skill byte");
  s.Range = r.U8(at + 27, "skill range");
  s.Cooldown = r.U16(at + 28, "cooldown");
  s.NeedLevel = r.U8(at + 30, "required level");
  s.AreaShape = r.U8(at + 31, "area shape");
  s.AreaSize = r.U32(at + 40, "area size");
  return s;
}

uint8_t Warkind19PrimaryAttribute(int32_t hero) {
  if (!Warkind19HeroValid(hero)) return 0;
  return CompetitionsState::Of(CompetitionsModule::Get()).Warkind19HeroData[static_cast<size_t>(hero - 1) * kWarkind19HeroRecSize + 1];
}

std::string Warkind19HeroTypeName(int32_t hero) {
  if (!Warkind19HeroValid(hero)) return {};
  const FieldReader r(Warkind19HeroView(), "dat\\Dota.dat");
  // The name follows the skill blocks: 2 + 4 * 360 = 1442.
  return Warkind19ShortAt(r, static_cast<size_t>(hero - 1) * kWarkind19HeroRecSize + 1442, 16, "hero name");
}

uint8_t Warkind19AttackRange(int32_t hero) {
  if (!Warkind19HeroValid(hero)) return 0;
  // One length byte and 16 bytes of name after 1442 lead to 1459.
  return CompetitionsState::Of(CompetitionsModule::Get()).Warkind19HeroData[static_cast<size_t>(hero - 1) * kWarkind19HeroRecSize + 1459];
}

std::string Warkind19Note(int32_t hero, int32_t skill, int32_t level) {
  if (!Warkind19HeroValid(hero) || skill < 1 || skill > 4) return {};
  // The note number counts from 1: hero 2, skill 3, level 4 gives 20 + 10 + 4 = 34, read at offset
  // 33 * 101 = 3333. The highest, hero 51, skill 4, level 5, is 1020, the last note of the table.
  const size_t n = static_cast<size_t>(hero - 1) * 20 + static_cast<size_t>(skill - 1) * 5 + Warkind19ClampLevel(level);
  const FieldReader r({reinterpret_cast<const char*>(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19NoteData.data()),
                       CompetitionsState::Of(CompetitionsModule::Get()).Warkind19NoteData.size()},
                      "dat\\Dota_Note.DAT");
  return Warkind19ShortAt(r, (n - 1) * kWarkind19NoteSize, 100, "note");
}

std::string Warkind19HeroName(int32_t hero) {
  // Accepts 0 as well, unlike Warkind19HeroValid, because the random choice has a name.
  if (hero < 0 || hero > 51) return {};
  return Warkind19HeroNames[static_cast<size_t>(hero)];
}

// ---- slot views ----
uint16_t Warkind19TeamSlot::HeroWord(size_t at) const {
  // Bytes 0x34, 0x12 read as 0x1234; at() throws for an offset whose two bytes do not fit the
  // block.
  return static_cast<uint16_t>(Hero.at(at) | Hero.at(at + 1) << 8);
}

void Warkind19TeamSlot::SetHeroWord(size_t at, uint16_t value) {
  // The higher index is written first because at() checks it: offset 47 throws before either byte
  // changes, and afterwards the lower index needs no check.
  Hero.at(at + 1) = static_cast<uint8_t>(value >> 8);
  Hero[at] = static_cast<uint8_t>(value);
}

namespace {
int32_t Warkind19Long(const uint8_t* p) {
  // The bytes are widened to unsigned before shifting, since a top byte of 0x80 or more would not
  // fit a signed shift by 24. Four bytes of 0xFF give -1.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
void Warkind19PutLong(uint8_t* p, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

// The at() call is there for its exception only: Warkind19Long reads through a bare pointer, so
// the last of the four bytes is checked first. The highest offset that passes is 44. The three
// accessors below follow the same pattern.
int32_t Warkind19TeamSlot::HeroLong(size_t at) const {
  (void)Hero.at(at + 3);
  return Warkind19Long(&Hero[at]);
}

void Warkind19TeamSlot::SetHeroLong(size_t at, int32_t value) {
  (void)Hero.at(at + 3);
  Warkind19PutLong(&Hero[at], value);
}

int32_t Warkind19TeamSlot::StatsLong(size_t at) const {
  (void)Stats.at(at + 3);
  return Warkind19Long(&Stats[at]);
}

void Warkind19TeamSlot::SetStatsLong(size_t at, int32_t value) {
  (void)Stats.at(at + 3);
  Warkind19PutLong(&Stats[at], value);
}

// Writes the four bytes that GridRow and GridColumn read; the other four of the block keep what
// the message brought.
void Warkind19TeamSlot::SetCell(uint16_t row, uint16_t column) {
  Cell[0] = static_cast<uint8_t>(row);
  Cell[1] = static_cast<uint8_t>(row >> 8);
  Cell[2] = static_cast<uint8_t>(column);
  Cell[3] = static_cast<uint8_t>(column >> 8);
}

Warkind19TeamSlot::StateEntry Warkind19TeamSlot::State(int32_t k) const {
  if (k < 1 || k > 12) return {};
  // Entries are 6 bytes apart, of which four are read: entry 2 has its kind at 6, its id at 7 and
  // 8 and its effect at 9.
  const size_t at = static_cast<size_t>(k - 1) * 6;
  return {States[at], static_cast<uint16_t>(States[at + 1] | States[at + 2] << 8), States[at + 3]};
}

uint16_t Warkind19TeamSlot::BagItem(int32_t e) const {
  if (e < 1 || e > 6) return 0;
  // Three bytes per entry, item low, item high, count: entry 2 takes bytes 3..5, and six entries
  // fill the 18-byte block.
  const size_t at = static_cast<size_t>(e - 1) * 3;
  return static_cast<uint16_t>(Bag[at] | Bag[at + 1] << 8);
}

uint8_t Warkind19TeamSlot::BagCount(int32_t e) const {
  return e >= 1 && e <= 6 ? Bag[static_cast<size_t>(e - 1) * 3 + 2] : 0;
}

void Warkind19TeamSlot::SetBagEntry(int32_t e, uint16_t item, uint8_t count) {
  // A wrong entry number is ignored silently here, while a wrong slot number throws.
  if (e < 1 || e > 6) return;
  const size_t at = static_cast<size_t>(e - 1) * 3;
  Bag[at] = static_cast<uint8_t>(item);
  Bag[at + 1] = static_cast<uint8_t>(item >> 8);
  Bag[at + 2] = count;
}

Warkind19TeamSlot& Warkind19Slots::operator[](int32_t n) {
  // Records has an unused element 0, so the slot number is the index itself. Results of SlotOf and
  // FreeSlot must be tested for 0 before they are used here.
  if (n < 1 || n > kSlots) throw std::out_of_range("invalid index");
  return Records[static_cast<size_t>(n)];
}

const Warkind19TeamSlot& Warkind19Slots::operator[](int32_t n) const {
  if (n < 1 || n > kSlots) throw std::out_of_range("invalid index");
  return Records[static_cast<size_t>(n)];
}

int32_t Warkind19Slots::SlotOf(int32_t id) const {
  // Free slots carry id 0, so without this line a search for 0 would return a free slot as if it
  // were a player's.
  if (id == 0) return 0;
  for (int32_t n = 1; n <= kSlots; ++n)
    if (Records[static_cast<size_t>(n)].PlayerId == id) return n;
  return 0;
}

int32_t Warkind19Slots::FreeSlot() const {
  for (int32_t n = 1; n <= kSlots; ++n)
    if (Records[static_cast<size_t>(n)].PlayerId == 0) return n;
  return 0;
}

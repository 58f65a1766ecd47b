// Sample NPC tables: Dat\Npc3.Dat with the NPCs sorted by number, and
// Dat\Npc4.Dat whose records replace, insert and append (its names carry one
// extra leading character that the load drops). Records are stored scrambled.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/data_file.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "gendata/events_objects.h"
#include "gendata/figures_wolf.h"
#include "gendata/generator.h"
#include "gendata/pictures_portraits.h"
#include "gendata/pictures_roles.h"
#include "platform/paths.h"

namespace {

constexpr std::uint16_t kBankerLook = 2003;
constexpr std::uint16_t kPerformerLook = 2004;
constexpr std::uint16_t kStrongBoxKeeperLook = 2001;

const char* const kSurnames[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
const char* const kTitles[] = {"掌柜", "镖头", "铁匠", "郎中", "捕快", "渔夫", "樵夫", "书生",
                               "道长", "大师", "女侠", "老丈", "山贼", "恶狼", "野猪", "毒蛇"};
const std::uint8_t kSchoolCodes[] = {0, 0, 10, 11, 12, 13, 14, 15, 19, 21, 22, 23, 25, 26, 27, 32, 33, 36, 52};

// An NPC in one of the person looks has a portrait of that look, so that
// its talk window shows the person the player sees on the map.
void MatchPortraitToFigure(gamedata::NpcRecord& r, std::size_t n) {
  if (gendata::IsPersonLook(r.Figure())) r.SetPortrait(static_cast<std::uint16_t>(gendata::PortraitOfLook(r.Figure(), n)));
}

gamedata::NpcRecord MakeNpc(std::uint16_t id, std::size_t n, const std::string& namePrefix = "") {
  gamedata::NpcRecord r;
  r.SetId(id);
  r.SetName(namePrefix + kSurnames[n % std::size(kSurnames)] + kTitles[(n / 3 + id) % std::size(kTitles)]);
  r.SetPortrait(
      static_cast<std::uint16_t>(gendata::kFirstPortrait + n % (gendata::kLastPortrait - gendata::kFirstPortrait + 1)));
  r.SetFigure(static_cast<std::uint16_t>(2000 + (id % 300)));
  MatchPortraitToFigure(r, n);
  r.SetU32(29, 500 + 37 * static_cast<std::uint32_t>(n));   // life
  r.SetU32(37, 500 + 37 * static_cast<std::uint32_t>(n));   // maximum life
  r.SetU8(54, static_cast<std::uint8_t>(10 + n % 3));        // size code
  r.SetSchoolCode(kSchoolCodes[n % std::size(kSchoolCodes)]);
  r.SetAlignment(static_cast<std::int16_t>(static_cast<int>(n % 9) * 100 - 400));
  for (int k = 0; k < 15; ++k) r.SetU16(93 + 2 * k, static_cast<std::uint16_t>(20 + (n + k) % 30));
  for (int k = 0; k < 3; ++k) {
    r.SetU16(123 + 4 * k, static_cast<std::uint16_t>(1000 + 10 * n + k));  // skill id
    r.SetU16(125 + 4 * k, static_cast<std::uint16_t>(1 + k));              // level
  }
  return r;
}

void Append(std::vector<std::uint8_t>& out, const gamedata::NpcRecord& rec) {
  gamedata::NpcRecord s = rec;
  gamedata::ScrambleNpcRecord(s);
  out.insert(out.end(), s.bytes.begin(), s.bytes.end());
}

// NPC numbers of Npc3: 10001, 10011, ... (ninety-eight), the battle
// meadow's wolf, the town's spinning wheel and furnace, plus the numbers the game's
// rules name.
std::vector<std::uint16_t> Npc3Ids() {
  std::vector<std::uint16_t> ids;
  for (int i = 0; i < 98; ++i) ids.push_back(static_cast<std::uint16_t>(10001 + 10 * i));
  ids.push_back(gendata::kMeadowWolfKind);
  ids.push_back(gendata::kSpinningWheelNumber);
  ids.push_back(gendata::kFurnaceNumber);
  ids.push_back(50012);
  return ids;
}

bool IsHqBuildingKind(std::uint16_t id) {
  return std::find(gendata::kHqBuildingKinds.begin(), gendata::kHqBuildingKinds.end(), id) !=
         gendata::kHqBuildingKinds.end();
}

void WriteNpcs(const std::string& root) {
  std::vector<std::uint8_t> npc3;
  gamedata::NpcRecord lead;  // position 0: no NPC, stored as it is
  npc3.insert(npc3.end(), lead.bytes.begin(), lead.bytes.end());
  // The numbers with their places among the names; the headquarters
  // buildings and the siege's pieces of the sample battle fields take
  // places of their own, the file is sorted by number.
  std::vector<std::pair<std::uint16_t, std::size_t>> numbers;
  std::size_t n = 0;
  for (std::uint16_t id : Npc3Ids()) numbers.emplace_back(id, n++);
  std::size_t fieldPlace = 300;
  for (std::uint16_t id : gendata::kHqBuildingKinds) numbers.emplace_back(id, fieldPlace++);
  for (std::uint16_t id : gendata::kSiegeAreaKinds) numbers.emplace_back(id, fieldPlace++);
  std::sort(numbers.begin(), numbers.end());
  for (const auto& [id, place] : numbers) {
    gamedata::NpcRecord r = MakeNpc(id, place);
    // The wolf of the maps and the battles.
    if (id == gendata::kMeadowWolfKind) {
      r.SetName("野狼");
      r.SetFigure(static_cast<std::uint16_t>(gendata::kWolfFigure));
      r.SetPortrait(0);
      r.SetSchoolCode(0);
    }
    // The town's banker and street performer are people in robes of their
    // own colours; the spinning wheel is its wheel.
    if (id == gendata::kBankerNumber) r.SetFigure(kBankerLook);
    if (id == gendata::kPerformerNumber) r.SetFigure(kPerformerLook);
    if (id == gendata::kStrongBoxKeeperNumber) {
      r.SetName("钱管事");
      r.SetFigure(kStrongBoxKeeperLook);
    }
    MatchPortraitToFigure(r, place);
    // A building's footprint can be walked over (byte 51 not 0) or not.
    if (IsHqBuildingKind(id)) r.SetU8(51, id == gendata::kHqImpassableKind ? 0 : 1);
    if (id == gendata::kSpinningWheelNumber) {
      r.SetFigure(static_cast<std::uint16_t>(gendata::kSpinningWheelFigure));
      r.SetSchoolCode(0);
    }
    if (id == gendata::kFurnaceNumber) {
      r.SetName("熔炉");
      r.SetFigure(static_cast<std::uint16_t>(gendata::kFurnaceFigure));
      r.SetSchoolCode(0);
    }
    Append(npc3, r);
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\Npc3.Dat"), npc3);

  std::vector<std::uint8_t> npc4;
  npc4.insert(npc4.end(), lead.bytes.begin(), lead.bytes.end());
  // Sorted by number: an insertion before the first, two replacements, two
  // insertions between, two appended after the last.
  const std::uint16_t kNpc4[] = {10000, 10011, 10015, 10501, 10506, 60001, 60002};
  for (std::uint16_t id : kNpc4) Append(npc4, MakeNpc(id, 200 + n++, "*"));
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\Npc4.Dat"), npc4);
}

gendata::RegisterFamily npcs("tables_npcs", WriteNpcs);

}  // namespace

/*
 * Holds the school table, the book composition ranges and the item list of each school, with small
 * lookups over them. A school is known outside by its sect code and inside by an index from 1,
 * which is its place in SchoolTable; SchoolIndexOf turns the first into the second and the names
 * follow from that. SchoolItems is the one table that changes: it is empty until InitSchoolItems
 * fills it through AddSchoolItem. The book lookups are independent of the schools.
 */
#include "gamedata/common_data.h"

#include <algorithm>

namespace gamedata {

// The order carries meaning: place plus 1 is the school index, and the rows in InitSchoolItems
// follow the same order. Moving an entry here would give schools each other's items.
const std::array<SchoolEntry, 17> SchoolTable = {{
    {25, "少林"}, {36, "武当"}, {32, "峨嵋"}, {26, "丐帮"}, {33, "华山"}, {21, "昆仑"},
    {22, "崆峒"}, {10, "天山"}, {11, "点苍"}, {12, "青城"}, {15, "唐门"}, {19, "全真"},
    {23, "明教"}, {27, "逍遥"}, {14, "五毒"}, {13, "血刀"}, {101, "江湖"},
}};

// InitSchoolItems puts items in lists 1 to 16 and leaves 17 to 19 empty; AddSchoolItem can still
// fill those.
std::array<std::vector<std::uint32_t>, 20> SchoolItems;

// Code 36 is the second entry and gives 2. Callers must test for 0 before they subtract 1 to reach
// the table.
int SchoolIndexOf(std::uint8_t code) {
  if (code == 0) return 0;
  for (std::size_t i = 0; i < SchoolTable.size(); ++i)
    if (SchoolTable[i].sectCode == code) return static_cast<int>(i) + 1;
  return 0;
}

void SchoolNameOf(std::uint8_t code, std::string& name) {
  int i = SchoolIndexOf(code);
  // The name is assigned in both cases, so text left in the caller's string from an earlier call
  // does not survive an unknown code.
  name = i == 0 ? std::string() : std::string(SchoolTable[i - 1].name);
}

std::string SchoolNameOf(std::uint8_t code) {
  std::string name;
  SchoolNameOf(code, name);
  return name;
}

int LevelBand(int n) {
  if (n >= 1 && n <= 100) return 1;
  if (n >= 101 && n <= 200) return 2;
  if (n >= 201 && n <= 300) return 3;
  if (n >= 301 && n <= 400) return 4;
  return 0;
}

namespace {

struct ComposeRun {
  std::uint16_t from, to, target;  // from..to compose into target..target + (to - from)
};

// Sources in ascending order.
constexpr ComposeRun kComposeRuns[] = {
    {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254}, {33788, 33813, 57255},
    {57701, 57701, 57001}, {57702, 57702, 57004}, {57703, 57714, 57007}, {57715, 57720, 57021},
    {57721, 57721, 57040}, {57722, 57722, 57043}, {57723, 57724, 57045}, {57725, 57726, 57048},
    {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065}, {57733, 57734, 57068},
    {57735, 57735, 57071}, {57736, 57736, 57074}, {57737, 57737, 57169}, {57738, 57745, 57075},
    {57746, 57748, 57084}, {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101},
    {57755, 57759, 57104}, {57760, 57761, 57111}, {57762, 57765, 57114}, {57766, 57768, 57119},
    {57769, 57769, 57123}, {57770, 57772, 57170}, {57773, 57777, 57124}, {57778, 57781, 57131},
    {57782, 57782, 57136}, {57783, 57783, 57138}, {57784, 57785, 57140}, {57786, 57791, 57143},
    {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158}, {57799, 57800, 57161},
    {57801, 57802, 57164}, {57803, 57803, 57168}, {57804, 57804, 57002}, {57805, 57806, 57005},
    {57807, 57808, 57019}, {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036},
    {57814, 57815, 57041}, {57816, 57816, 57044}, {57817, 57817, 57047}, {57818, 57818, 57050},
    {57819, 57819, 57064}, {57820, 57820, 57067}, {57821, 57821, 57070}, {57822, 57823, 57072},
    {57824, 57825, 57090}, {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
    {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129}, {57837, 57837, 57139},
    {57838, 57838, 57142}, {57839, 57839, 57149}, {57840, 57854, 57179}, {57855, 57855, 57151},
    {57856, 57856, 57157}, {57858, 57860, 57194}, {57862, 57900, 57198},
};

// None of these ids is a result of the composition ranges above.
constexpr std::uint16_t kExchangeExcluded[] = {57003, 57027, 57031, 57032, 57034, 57035, 57037, 57038, 57039,
                                               57055, 57056, 57057, 57058, 57059, 57060, 57087, 57088, 57089,
                                               57092, 57093, 57113, 57122, 57130, 57137, 57159, 57160, 57163};

}  // namespace

// The offset within the source range carries over to the target: 33626 is 2 past 33624 and gives
// 57242 + 2 = 57244. The ranges do not overlap, so the first match is the only one, and ids in the
// gaps, such as 57857, give 0. The highest result is 57280, so the cast to 16 bits loses nothing.
// Results are not sources themselves, so one call is the whole chain.
std::uint16_t BookComposeTarget(std::uint32_t id) {
  for (const ComposeRun& r : kComposeRuns)
    if (id >= r.from && id <= r.to) return static_cast<std::uint16_t>(r.target + (id - r.from));
  return 0;
}

bool IsExchangeExcludedBook(std::uint32_t id) {
  // The full 32-bit id is compared, so a larger number that shares its low word with a listed book
  // does not match.
  return std::find(std::begin(kExchangeExcluded), std::end(kExchangeExcluded), id) != std::end(kExchangeExcluded);
}

bool InRange1To9(int n) { return n >= 1 && n <= 9; }

std::uint16_t LowWord(std::uint32_t n) { return static_cast<std::uint16_t>(n & 0xFFFF); }

// 0x1234 gives low 0x34 and high 0x12.
void SplitWord(std::uint16_t value, std::uint8_t& low, std::uint8_t& high) {
  low = static_cast<std::uint8_t>(value & 0xFF);
  high = static_cast<std::uint8_t>(value >> 8);
}

void AddSchoolItem(int school, std::uint32_t itemId) {
  // Keeps the index inside the 20 lists and off the unused list 0. Duplicates are not checked: an
  // id added twice is listed twice.
  if (school < 1 || school > 19) return;
  SchoolItems[school].push_back(itemId);
}

void InitSchoolItems() {
  // Row s belongs to school index s + 1; the last row, for the seventeenth school, is empty.
  static const std::vector<std::uint32_t> kItems[17] = {
      {24064, 24116}, {24067, 24119}, {24069, 24121}, {24070, 24122, 24127}, {24068, 24120}, {24108, 24123},
      {24109, 24124}, {24060, 24112}, {24061, 24113}, {24062, 24114},        {24065, 24117}, {24066, 24118},
      {24063, 24115}, {24110, 24125}, {24111, 24126}, {24128, 24129},        {},
  };
  // Without this a second call would append every item again. It also drops items that were added
  // by other callers.
  for (auto& list : SchoolItems) list.clear();
  for (int s = 0; s < 17; ++s)
    for (std::uint32_t id : kItems[s]) AddSchoolItem(s + 1, id);
}

}  // namespace gamedata

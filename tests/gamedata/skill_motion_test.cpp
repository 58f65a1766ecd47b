// The motion table of the martial-art moves: its shape (rows, skills, move
// numbers, ranges), its known rows and the lookup of ids without a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "gamedata/skill_motion.h"

namespace skillmotiontest {

// Turns a comma-separated list of ids and ranges into single ids, both range ends included:
// "1006-1025" gives 20 ids and "1046" gives one, since last starts equal to first. Every item must
// start with a number, because p moves on only past what strtol consumed.
std::vector<int32_t> ParseIds(const char* text) {
  std::vector<int32_t> ids;
  const char* p = text;
  while (*p) {
    char* end = nullptr;
    const long first = std::strtol(p, &end, 10);
    long last = first;
    p = end;
    // The second strtol starts one character after the dash, so "1006-1025" ends at 1025; started
    // on the dash itself it would read -1025 and the range would give no ids.
    if (*p == '-') last = std::strtol(p + 1, &end, 10), p = end;
    for (long id = first; id <= last; ++id) ids.push_back(static_cast<int32_t>(id));
    while (*p == ',' || *p == ' ') ++p;
  }
  return ids;
}

// Skill ids, that is motion ids without their last two digits. Expanded by ParseIds they must come
// to 557 ids, and the table may hold neither more nor fewer skills than these.
constexpr const char* kSkillIds =
    "1006-1025, 1027-1029, 1039-1040, 1046, 1049-1051, 1054-1055, 1101-1102, 1105-1123, 1125, 1129, 1202-1207, "
    "1209-1212, 1214, 1217-1219, 1301-1302, 1401, 1404, 1501-1508, 1510-1514, 1517-1518, 1521, 1523, 1526-1528, "
    "1601-1609, 1701-1703, 1801-1802, 1901-1903, 1906-1907, 1909, 1914, 2101, 2103-2107, 2202, 2204-2208, 2212, "
    "2301, 2303-2309, 2311, 2314-2316, 2401-2402, 2405, 2505-2512, 2514, 2517-2518, 2601-2621, 2623, 2626-2628, "
    "2702, 2708-2709, 2801-2802, 2810-2812, 2900, 3002-3004, 3010-3011, 3105, 3201-3203, 3205, 3207, 3210, 3301, "
    "3303-3306, 3308, 3313, 3401-3402, 3501-3504, 3507, 3601-3603, 3606-3611, 3613, 3616, 3701, 3800-3811, "
    "3813-3820, 3822-3840, 3842, 3844-3858, 3860-3862, 3865-3887, 3889-3890, 3893-3899, 3902-3909, 3912-3916, "
    "3918-3920, 3923-3928, 3930-3931, 3934, 3937-3939, 3941-3942, 3957-3962, 3964-3969, 3974-3981, 3984-4146, "
    "4247-4250, 5100, 5400, 5500-5505, 5507-5510, 5521-5522, 8001-8007, 8009-8010, 8012, 8014, 9000";

TEST(SkillMotionTable, HoldsEveryMoveOfTheListedSkills) {
  const auto rows = SkillMotionRows();
  ASSERT_EQ(rows.size(), 1870u);
  // The predicate looks for a neighbour pair that is out of order or equal, so finding none proves
  // the ids strictly ascending and free of duplicates. The move lists below rely on that order, as
  // they are compared without sorting.
  EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end(), [](const SkillMotionRow& a, const SkillMotionRow& b) {
                return a.MotionId >= b.MotionId;
              }) == rows.end());
  std::map<int32_t, std::vector<int32_t>> moves;
  // An id is skill * 100 + move: 100601 is move 1 of skill 1006, and 510091 is move 91 of skill
  // 5100.
  for (const SkillMotionRow& r : rows) moves[r.MotionId / 100].push_back(r.MotionId % 100);
  std::set<int32_t> skills;
  for (const auto& [skill, list] : moves) skills.insert(skill);
  const std::vector<int32_t> listed = ParseIds(kSkillIds);
  EXPECT_EQ(listed.size(), 557u);
  EXPECT_EQ(skills, std::set<int32_t>(listed.begin(), listed.end()));
  // Moves run from 1 without gaps, except for two skills.
  std::map<size_t, int> skillsByMoveCount;
  for (const auto& [skill, list] : moves) {
    ++skillsByMoveCount[list.size()];
    // Skill 3842 has only the rows 384202 and 384203, and skill 5100 only 510010 and 510091, so
    // neither can pass the check for moves counted from 1.
    if (skill == 3842) {
      EXPECT_EQ(list, (std::vector<int32_t>{2, 3}));
    } else if (skill == 5100) {
      EXPECT_EQ(list, (std::vector<int32_t>{10, 91}));
    } else
      for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k], static_cast<int32_t>(k + 1)) << skill;
  }
  // Reading with [] adds a zero entry for a count that no skill has. That can't upset the loop
  // below, since 1, 3 and 10 are all allowed counts.
  EXPECT_EQ(skillsByMoveCount[1], 289);
  EXPECT_EQ(skillsByMoveCount[3], 132);
  EXPECT_EQ(skillsByMoveCount[10], 79);
  for (const auto& [count, n] : skillsByMoveCount) {
    const bool allowed = count == 1 || count == 2 || count == 3 || count == 5 || count == 6 || count == 7 ||
                         count == 9 || count == 10 || count == 15 || count == 18 || count == 29;
    EXPECT_TRUE(allowed) << count;
  }
  // A skill without rows would show here as size 0, because [] makes an empty list for it. The set
  // of skills was taken earlier, so such an entry can't slip into it.
  EXPECT_EQ(moves[1022].size(), 18u);
  EXPECT_EQ(moves[1107].size(), 29u);
  // Skill 5508 is left out of this list because it has nine moves, not fifteen; it is checked on
  // its own below.
  for (int32_t manual : {5500, 5501, 5502, 5503, 5504, 5505, 5507, 5509, 5510, 5521, 5522})
    EXPECT_EQ(moves[manual].size(), 15u) << manual;
  EXPECT_EQ(moves[5508].size(), 9u);
  for (int32_t single : {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8009, 8010, 8012, 8014})
    EXPECT_EQ(moves[single].size(), 1u) << single;
}

TEST(SkillMotionTable, ValuesStayInTheirRanges) {
  std::map<std::tuple<int, int, int>, int> frequency;
  int noFrames = 0;
  int longest = 0;
  for (const SkillMotionRow& r : SkillMotionRows()) {
    EXPECT_LE(r.Frames, 79) << r.MotionId;
    EXPECT_GE(r.Pace, 1) << r.MotionId;
    EXPECT_LE(r.Pace, 200) << r.MotionId;
    EXPECT_LE(r.HeavyFrames, 66) << r.MotionId;
    EXPECT_LE(r.HeavyFrames, r.Frames) << r.MotionId;
    // Dividing by 10000 selects skills 8000 to 8099: 800101 / 10000 is 80. Their rows carry no
    // heavy frames.
    if (r.MotionId / 10000 == 80) { EXPECT_EQ(r.HeavyFrames, 0) << r.MotionId; }
    if (r.Frames == 0) ++noFrames;
    if (r.Frames == 79) ++longest;
    ++frequency[{r.Frames, r.Pace, r.HeavyFrames}];
  }
  // The one row without frames is 110807, which still has a pace of 40; the two longest rows are
  // 230506 and 230508. The lookup test below expects these same values.
  EXPECT_EQ(noFrames, 1);
  EXPECT_EQ(longest, 2);
  std::vector<std::pair<int, std::tuple<int, int, int>>> byCount;
  for (const auto& [row, n] : frequency) byCount.push_back({n, row});
  // Sorting through reverse iterators puts the largest count first; equal counts would be ordered
  // by their values, the larger first.
  std::sort(byCount.rbegin(), byCount.rend());
  ASSERT_GE(byCount.size(), 3u);
  EXPECT_EQ(byCount[0], std::make_pair(193, std::make_tuple(20, 15, 10)));
  EXPECT_EQ(byCount[1], std::make_pair(192, std::make_tuple(25, 1, 8)));
  // The third count must be strictly lower, so the two most frequent rows stand out without a tie.
  EXPECT_LT(byCount[2].first, 192);
}

TEST(SkillMotionTable, LooksUpKnownRowsAndAnswersZeroWithoutOne) {
  // Zeros in all three values mark ids without a row: 100611 lies one past the last move of skill
  // 1006, 100600 has move 0, and 510011 falls in the gap between moves 10 and 91. Negative and
  // huge ids must get the same answer.
  struct Case {
    int32_t id;
    int32_t frames, pace, heavy;
  } cases[] = {
      {100601, 19, 25, 9}, {100605, 13, 66, 9},  {100610, 17, 25, 9},   {100702, 39, 100, 33},
      {100704, 38, 100, 27}, {110807, 0, 40, 0}, {230506, 79, 12, 41},  {230508, 79, 28, 51},
      {510010, 26, 200, 17}, {510091, 28, 100, 11}, {540001, 19, 15, 10}, {540003, 20, 15, 10},
      {550001, 20, 15, 10}, {550815, 0, 0, 0},   {550809, 20, 15, 10},  {552215, 20, 15, 10},
      {800101, 7, 15, 0},  {800601, 10, 2, 0},   {801401, 1, 33, 0},    {900001, 14, 142, 0},
      {900005, 13, 200, 0}, {100611, 0, 0, 0},   {0, 0, 0, 0},          {100600, 0, 0, 0},
      {384201, 0, 0, 0},   {384202, 0, 0, 0},    {510011, 0, 0, 0},     {-1, 0, 0, 0},
      {999999999, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 makes a lookup that leaves its outputs untouched fail, where a start from 0
    // would pass for every id without a row.
    int32_t frames = -1, pace = -1, heavy = -1;
    SkillMotionParams(c.id, frames, pace, heavy);
    // The zeros listed for this id are placeholders and are not compared; only a positive pace is
    // asked for, which tells the row from a missing one.
    if (c.id == 384202) {
      EXPECT_GT(pace, 0);  // move 2 of skill 3842 has a row
      continue;
    }
    EXPECT_EQ(frames, c.frames) << c.id;
    EXPECT_EQ(pace, c.pace) << c.id;
    EXPECT_EQ(heavy, c.heavy) << c.id;
  }
}

}  // namespace skillmotiontest

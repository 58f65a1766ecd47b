// The mahjong table's win test and fan count: the decomposition of the own
// hand into sets and a pair, the special hands, and the fan rules with
// their points.
#include <algorithm>
#include <array>

#include "features/minigames/zor_mj.h"
#include "ui/qm_noteform.h"

namespace {

// Decides whether the own hand wins and lists its fans with their points. CheckWin adds the drawn
// or claimed tile to the hand, checks the tile total and goes through CountFans to CountFansOf.
// That puts the melds at the front of the group array, lets Decompose fill the rest and tests the
// rules on the groups and the sorted tiles. A complete hand worth at least one point leaves its
// result in FanCodes, WinPoints, WinReady and the win button. A fan code is an index into this
// table, and the points printed in a name must agree with the number passed to add.
constexpr const char* kMjFanNames[39] = {
    "庄  家    1台", "自  摸    1台", "风  牌    1台", "花  牌    1台", "三元牌    1台", "海底捞月  1台",
    "杠上开花  1台", "断么九    1台", "一杯口    1台", "三色同顺  1台", "平  胡    2台", "一条龙    2台",
    "三暗刻    2台", "七对子    2台", "混全带么  2台", "双杯口    2台", "全求      2台", "三色同刻  2台",
    "碰碰胡    4台", "小三元    4台", "混一色    4台", "纯全带么  4台", "混老头    8台", "清一色    8台",
    "大三元   13台", "小四喜   13台", "大花胡   13台", "四暗刻   13台", "字一色   13台", "国士无双 13台",
    "绿一色   13台", "九莲宝灯 13台", "清老头   13台", "大车轮   13台", "地  胡   13台", "天  胡   13台",
    "大四喜   13台", "流  局       ", "门  清    1台",
};

// Removes a run t, t + 1, t + 2 from the front of the sorted tiles into
// rest (n - 3 tiles, order kept); false when there is none.
bool MjRunAtFront(const uint8_t* tiles, int n, uint8_t* rest) {
  const int t0 = tiles[0];
  // Codes above 29 are honours (winds 31 to 34, dragons 35 to 37) and form no runs.
  if (t0 > 29) return false;
  int j = -1;
  for (int i = 1; i <= n - 2; ++i) {
    if (tiles[i] == t0 + 1) {
      j = i;
      break;
    }
    if (tiles[i] > t0 + 1) break;
  }
  if (j < 0) return false;
  int m = -1;
  // The loop goes on to the last copy of t0 + 2; any copy would do. From 1 1 2 3 3, j is 2 and m
  // is 4, which leaves 1 3 in rest.
  for (int i = j + 1; i < n; ++i) {
    if (tiles[i] == t0 + 2) m = i;
    else if (tiles[i] > t0 + 2) break;
  }
  if (m < 0) return false;
  int k = 0;
  for (int i = 1; i < n; ++i) {
    if (i != j && i != m) rest[k++] = tiles[i];
  }
  return true;
}

bool MjIsTerminal(int t) { return t == 1 || t == 9 || t == 11 || t == 19 || t == 21 || t == 29; }
// Takes the first tile of a run: 7 counts because 7 8 9 ends in a terminal.
bool MjIsTerminalRun(int t) { return t == 1 || t == 7 || t == 11 || t == 17 || t == 21 || t == 27; }
// Decompose writes only 1 (pair), 2 (triplet) and 3 (run), so kinds 4 and 5 come from melds.
bool MjIsSet(const MjGroup& g) { return g.Kind == 2 || g.Kind == 4 || g.Kind == 5; }

// The walk of thirteen orphans and nine gates: the 14 sorted tiles follow
// the 13 of the pattern with exactly one of them doubled.
bool MjFollowsWithOneDouble(const uint8_t* tiles, const int* pattern) {
  if (tiles[0] != pattern[0]) return false;
  bool doubled = false;
  for (int i = 1; i <= 12; ++i) {
    if (!doubled) {
      if (tiles[i] == pattern[i]) continue;
      if (tiles[i] == pattern[i - 1]) {
        doubled = true;
        continue;
      }
      return false;
    }
    // Once the double is found the tiles lag the pattern by one. If none turned up by index 12,
    // the final test makes the last tile the double.
    if (tiles[i] != pattern[i - 1]) return false;
  }
  return tiles[13] == pattern[12];
}

// Needs 14 sorted tiles; four equal ones pass as two pairs.
bool MjSevenPairs(const uint8_t* t) {
  for (int i = 0; i < 14; i += 2) {
    if (t[i] != t[i + 1]) return false;
  }
  return true;
}

// Three groups of a kind starting at t, t + 10 and t + 20 (t below 10),
// at indices i < j < k with i in 0..2 and j at most 3.
template <class IsKind>
bool MjThreeSuits(const MjGroups& g, IsKind isKind) {
  for (int i = 0; i <= 2; ++i) {
    if (!isKind(g[i]) || g[i].Tile >= 10) continue;
    for (int j = i + 1; j <= 3; ++j) {
      if (!isKind(g[j]) || g[j].Tile != g[i].Tile + 10) continue;
      for (int k = j + 1; k <= 4; ++k) {
        if (isKind(g[k]) && g[k].Tile == g[i].Tile + 20) return true;
      }
    }
  }
  return false;
}

}  // namespace

const char* MjFanName(int code) { return code >= 0 && code <= 38 ? kMjFanNames[code] : ""; }

// Backtracks over sorted tiles: the front tile must open a triplet, a run or the pair, tried in
// that order, so 111222333 becomes three triplets and not three runs. A group is written only
// after everything behind it has worked out, so a failed attempt leaves groups untouched. Entries
// below the starting depth belong to the caller. Zero tiles succeed, and the bound of 14 protects
// rest.
bool Decompose(const uint8_t* tiles, int n, int depth, MjGroups& groups) {
  if (n > 14 || n < 0) return false;
  if (n == 0) return true;
  if (depth < 0 || depth >= static_cast<int>(groups.size())) return false;
  const uint8_t t0 = tiles[0];
  if (n == 2) {
    if (tiles[1] != t0) return false;
    groups[static_cast<size_t>(depth)] = {1, t0};
    return true;
  }
  const int r = n % 3;
  if (r == 1) return false;
  if (n >= 3 && tiles[1] == t0 && tiles[2] == t0 && Decompose(tiles + 3, n - 3, depth + 1, groups)) {
    groups[static_cast<size_t>(depth)] = {2, t0};
    return true;
  }
  uint8_t rest[14];
  if (n >= 3 && MjRunAtFront(tiles, n, rest) && Decompose(rest, n - 3, depth + 1, groups)) {
    groups[static_cast<size_t>(depth)] = {3, t0};
    return true;
  }
  // A pair is taken only while n leaves remainder 2; what remains divides by three, so there can
  // be no second pair.
  if (r == 2 && tiles[1] == t0 && Decompose(tiles + 2, n - 2, depth + 1, groups)) {
    groups[static_cast<size_t>(depth)] = {1, t0};
    return true;
  }
  return false;
}

// Resets points but appends to fans. On false, fans and points may already hold the dealer and
// self-drawn entries, so the result must be checked first. The tiles include the winning one, and
// count has to be 14 less three for each meld: 12 tiles, for example, could split into four sets
// with no pair.
bool TZOR_Mj::CountFansOf(const uint8_t* tiles, int count, int flags, const std::array<uint8_t, kMeldSlots>& kinds,
                          const std::array<uint8_t, kMeldSlots>& meldTiles, std::vector<std::string>& fans,
                          int& points) {
  points = 0;
  if (count < 0 || count > 14) return false;
  const auto add = [&](int p, int code) {
    points += p;
    fans.push_back(TileText(code));
  };
  // The number of melds comes from count alone: 8 tiles in hand mean (14 - 8) / 3 = 2 melds.
  const int m = std::min((14 - count) / 3, 4);
  MjGroups g{};
  for (int i = 0; i < m; ++i) g[static_cast<size_t>(i)] = {kinds[static_cast<size_t>(i)], meldTiles[static_cast<size_t>(i)]};
  uint8_t sorted[14];
  std::copy(tiles, tiles + count, sorted);
  std::sort(sorted, sorted + count);
  const bool ok = Decompose(sorted, count, m, g);

  if (ok) {
    int k = 0;
    for (int i = 0; i < 5; ++i) {
      // Groups from index m on come from the hand and count as concealed, even a triplet completed
      // by a claimed tile. Among the melds only kind 5 does.
      if (g[i].Kind == 5 || (g[i].Kind == 2 && i >= m)) ++k;
    }
    if (k == 4) add(13, 27);
    else if (k == 3) add(2, 12);
  }
  // Every tile of the hand with its melds, sorted (14 tiles).
  std::array<uint8_t, 14 + 3 * kMeldSlots> e{};
  int en = 0;
  for (int i = 0; i < count; ++i) e[static_cast<size_t>(en++)] = sorted[i];
  for (int i = 0; i < m; ++i) {
    const int t = meldTiles[static_cast<size_t>(i)];
    const bool chi = kinds[static_cast<size_t>(i)] == kChi;
    // A kong adds three tiles here like a pong, which keeps the total at 14.
    for (int d = 0; d < 3; ++d) e[static_cast<size_t>(en++)] = static_cast<uint8_t>(chi ? t + d : t);
  }
  std::sort(e.begin(), e.begin() + en);

  if (flags & 1) add(1, 0);
  if (flags & 2) add(1, 1);

  // The special hands are tried only when no split into sets and a pair exists, and they score
  // nothing beyond their own fan and the two flag fans.
  if (!ok) {
    if (count != 14) return false;
    if (sorted[0] >= 22 && sorted[13] <= 28 && MjSevenPairs(sorted)) {
      add(13, 33);
      return true;
    }
    if (MjSevenPairs(sorted)) {
      add(2, 13);
      return true;
    }
    static constexpr int kOrphans[13] = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
    if (sorted[0] == 1 && sorted[13] == 37 && MjFollowsWithOneDouble(sorted, kOrphans)) {
      add(13, 29);
      return true;
    }
    return false;
  }

  int pair = 0;
  for (int i = 0; i < 5; ++i) {
    if (g[i].Kind == 1) {
      pair = g[i].Tile;
      break;
    }
  }
  // 1. Dragons.
  int dragons = 0;
  for (int i = 0; i < 5; ++i) dragons += MjIsSet(g[i]) && g[i].Tile >= 35 && g[i].Tile <= 37;
  if (dragons == 3) {
    add(13, 24);
  } else if (pair >= 35 && pair <= 37 && dragons == 2) {
    // Replaces the single dragon fans: sets of 36 and 37 with a pair of 35 give 4 points, not 4 +
    // 1 + 1.
    add(4, 19);
  } else {
    for (int i = 0; i < dragons; ++i) add(1, 4);
  }
  // 2. All simples.
  bool simples = true;
  for (int i = 0; i < 5; ++i) {
    const int t = g[i].Tile;
    if (g[i].Kind == 3 ? MjIsTerminalRun(t) : MjIsTerminal(t)) simples = false;
    if (t >= 31 && t <= 39) simples = false;
  }
  if (simples) add(1, 7);
  // 3, 4. Three suits.
  if (MjThreeSuits(g, [](const MjGroup& x) { return x.Kind == 3; })) add(1, 9);
  if (MjThreeSuits(g, MjIsSet)) add(2, 17);
  // 5. Terminals.
  bool terminals = true;
  int honours = 0, runs = 0;
  for (int i = 0; i < 5; ++i) {
    const int t = g[i].Tile;
    if (g[i].Kind == 3) {
      ++runs;
      if (!MjIsTerminalRun(t)) terminals = false;
    } else {
      // The pair counts as an honour group here too, not just the sets.
      if (t > 30) ++honours;
      else if (!MjIsTerminal(t)) terminals = false;
    }
  }
  if (terminals) {
    if (honours == 0 && runs == 0) add(13, 32);
    else if (runs == 0) add(8, 22);
    else if (honours == 0) add(4, 21);
    else add(2, 14);
  }
  // 6. One suit.
  int suits[4] = {0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) ++suits[std::min(g[i].Tile / 10, 3)];
  // The order matters: a hand of honours only or of one suit only would also pass the mixed test
  // below, as 5 + 0 is 5.
  if (suits[3] == 5) {
    add(13, 28);
  } else if (suits[0] == 5 || suits[1] == 5 || suits[2] == 5) {
    add(8, 23);
  } else if (suits[0] + suits[3] == 5 || suits[1] + suits[3] == 5 || suits[2] + suits[3] == 5) {
    add(4, 20);
  }
  // 7. All green.
  static constexpr uint8_t kGreens[] = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
  bool green = true;
  for (int i = 0; i < en; ++i) green = green && std::find(std::begin(kGreens), std::end(kGreens), e[i]) != std::end(kGreens);
  if (green) add(13, 30);
  // 8. Winds.
  int winds = 0;
  for (int i = 0; i < 5; ++i) winds += MjIsSet(g[i]) && g[i].Tile >= 31 && g[i].Tile <= 34;
  if (winds == 4) add(13, 36);
  else if (pair >= 31 && pair <= 34 && winds == 3) add(13, 25);
  // 9. Nine gates; 10. pure straight otherwise.
  static constexpr int kGates[13] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
  if (en == 14 && e[0] == 1 && e[13] == 9 && MjFollowsWithOneDouble(e.data(), kGates)) {
    add(13, 31);
  } else {
    for (int s = 0; s < 3; ++s) {
      bool has[3] = {false, false, false};
      for (int i = 0; i < 5; ++i) {
        if (g[i].Kind != 3) continue;
        // The straight needs runs starting at 1, 4 and 7 of one suit; for s = 1 these are 11, 14
        // and 17.
        for (int r = 0; r < 3; ++r) has[r] = has[r] || g[i].Tile == 10 * s + 1 + 3 * r;
      }
      if (has[0] && has[1] && has[2]) add(2, 11);
    }
  }
  // 11. Seven pairs.
  if (count == 14 && en == 14 && MjSevenPairs(e.data())) add(2, 13);
  // 12. Twin runs.
  int twins = 0;
  for (int i = 0; i <= 3;) {
    const auto sameRun = [&](int a, int b) { return g[a].Kind == 3 && g[b].Kind == 3 && g[a].Tile == g[b].Tile; };
    if (sameRun(i, i + 1)) {
      ++twins;
      // Steps past both runs so that neither is used twice; four equal runs make two twins. The
      // next case allows one triplet in between, as with melds chi, pong, chi.
      i += 2;
    } else if (i < 3 && g[i + 1].Kind == 2 && sameRun(i, i + 2)) {
      ++twins;
      i += 3;
    } else {
      ++i;
    }
  }
  if (twins >= 2) add(2, 15);
  else if (twins == 1) add(1, 8);
  // 13. All triplets; 14. all runs.
  if (runs == 0 && count < 14) add(4, 18);
  if (runs == 4 && count == 14) add(2, 10);
  return true;
}

// Hands the table's own melds to CountFansOf; the fans are appended to FanCodes, which CheckWin
// has cleared beforehand.
bool TZOR_Mj::CountFans(const uint8_t* tiles, int count, int flags, int& points) {
  std::array<uint8_t, kMeldSlots> kinds{}, meldTiles{};
  for (int i = 0; i < kMeldSlots; ++i) {
    kinds[static_cast<size_t>(i)] = Melds[static_cast<size_t>(i)].Kind;
    meldTiles[static_cast<size_t>(i)] = Melds[static_cast<size_t>(i)].Tile;
  }
  return CountFansOf(tiles, count, flags, kinds, meldTiles, FanCodes, points);
}

// Works on the hand plus the drawn tile or, failing that, the claimed one. Each early return
// leaves the win button and WinReady as they were. LastDiscard must be current, and a later
// UpdateActions switches the win button off again.
void TZOR_Mj::CheckWin() {
  FanCodes.clear();
  const std::vector<int> hand = HandCodes();
  const int h = static_cast<int>(hand.size());
  // Leaves room in tiles for one more tile after 14.
  if (h > 14) return;
  uint8_t tiles[15];
  for (int i = 0; i < h; ++i) tiles[i] = static_cast<uint8_t>(hand[static_cast<size_t>(i)]);
  int count = h;
  if (DrawnTile != 0) {
    tiles[count++] = DrawnTile;
  } else if (ClaimPending) {
    tiles[count++] = static_cast<uint8_t>(ClaimTile);
  }
  const bool dealer = DealerSeat == OwnSeat;
  int flags = 0;
  if (ClaimPending) {
    if (h + 1 + 3 * MeldCount != 14) return;
    flags = dealer ? 1 : 0;
  } else {
    // With two melds, 7 tiles in hand and a drawn one fit (7 + 6 = 13), as do 8 without a drawn
    // one.
    const bool fits = DrawnTile != 0 ? h + 3 * MeldCount == 13 : h + 3 * MeldCount == 14;
    if (!fits) return;
    flags = dealer ? 3 : 2;
  }
  int points = 0;
  const auto add = [&](int p, int code) {
    points += p;
    FanCodes.push_back(TileText(code));
  };
  int flowers = 0;
  for (const std::string& e : ExposedLists[0]) flowers += IsFlower(TileCode(e));
  if (flowers == 8) {
    // Eight flowers win whatever the hand looks like; CountFans is not asked.
    add(13, 26);
  } else if (h == 1 && KongLists[0].empty()) {
    const int wanted = DrawnTile != 0 ? DrawnTile : LastDiscard;
    // A lone tile wins only by pairing up. This path skips CountFans and with it the dealer and
    // self-drawn points.
    if (hand[0] != wanted) return;
    add(2, 16);
  } else {
    int fanPoints = 0;
    if (!CountFans(tiles, count, flags, fanPoints)) return;
    points += fanPoints;
  }
  // Closed hand: nothing but flowers exposed.
  if (flowers == static_cast<int>(ExposedLists[0].size())) add(1, 38);
  const bool ownTurn = OwnTurn();
  const int river = RiverCount();
  // Must come first, since an empty river would also pass the test for fewer than 8 discards.
  if (DrawCount == 0 && river == 0 && ownTurn) {
    add(13, 35);
  } else if (DrawCount == 0 && PongCount == 0 && river < 8 && ownTurn) {
    add(13, 34);
  }
  // Round wind: an exposed triplet of it, then one in the hand.
  for (const std::string& e : ExposedLists[0]) {
    const int code = TileCode(e);
    if (code >= 31 && code <= 34 && code - 30 == RoundWind) {
      add(1, 2);
      // One tile of the wind is enough, and stopping here keeps its other copies from scoring
      // again.
      break;
    }
  }
  if (h > 2) {
    for (int i = 0; i + 2 < h; ++i) {
      const int code = hand[static_cast<size_t>(i)];
      if (code >= 31 && code <= 34 && code - 30 == RoundWind && hand[static_cast<size_t>(i + 1)] == code &&
          hand[static_cast<size_t>(i + 2)] == code) {
        add(1, 2);
        break;
      }
    }
  }
  // A complete hand without points is no win: the player gets a note and the button stays as it
  // was.
  if (points == 0) {
    AddNote("无台数", 2);
    return;
  }
  // WinPoints holds one byte; without the limit a total of 256 would wrap to 0.
  WinPoints = static_cast<uint8_t>(std::min(points, 255));
  ButtonEnabled[kWinSlot] = 1;
  WinReady = 1;
}

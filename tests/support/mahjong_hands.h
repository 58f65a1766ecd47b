// Mahjong hands for checking the win test: a seeded generator of sorted
// hands (random deals, complete hands and near-complete ones, of 2, 5, 8,
// 11 and 14 tiles) and a brute-force partitioner that lists every way a
// hand splits into one pair and sets (triplets and runs t, t + 1, t + 2 of
// t up to 29) by trying every multiset of candidate groups, without the
// smallest-tile shortcut of the table's own decomposition.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace mahjong_hands {

// The tile codes of the game: three suits of 1..9 and seven honours.
inline const std::vector<uint8_t>& TileKinds() {
  static const std::vector<uint8_t> kinds = [] {
    std::vector<uint8_t> k;
    for (int s = 0; s < 3; ++s)
      for (int r = 1; r <= 9; ++r) k.push_back(static_cast<uint8_t>(10 * s + r));
    for (int h = 31; h <= 37; ++h) k.push_back(static_cast<uint8_t>(h));
    return k;
  }();
  return kinds;
}

// A group as the brute force lists it: kind 1 pair, 2 triplet, 3 run.
struct BruteGroup {
  uint8_t Kind, Tile;
  bool operator<(const BruteGroup& o) const { return Kind != o.Kind ? Kind < o.Kind : Tile < o.Tile; }
  bool operator==(const BruteGroup& o) const { return Kind == o.Kind && Tile == o.Tile; }
};
using Partition = std::vector<BruteGroup>;  // sorted

namespace detail {

inline void Sets(std::array<int, 64>& count, const std::vector<BruteGroup>& candidates, size_t from, int left,
                 Partition& chosen, std::vector<Partition>& out, bool firstOnly) {
  if (left == 0) {
    for (int c : count)
      if (c != 0) return;
    Partition p = chosen;
    std::sort(p.begin(), p.end());
    out.push_back(p);
    return;
  }
  for (size_t i = from; i < candidates.size(); ++i) {
    if (firstOnly && !out.empty()) return;
    const BruteGroup g = candidates[i];
    const int t = g.Tile;
    bool fits = g.Kind == 2 ? count[t] >= 3 : count[t] >= 1 && count[t + 1] >= 1 && count[t + 2] >= 1;
    if (!fits) continue;
    if (g.Kind == 2) count[t] -= 3;
    else --count[t], --count[t + 1], --count[t + 2];
    chosen.push_back(g);
    Sets(count, candidates, i, left - 1, chosen, out, firstOnly);  // i again: a group may repeat
    chosen.pop_back();
    if (g.Kind == 2) count[t] += 3;
    else ++count[t], ++count[t + 1], ++count[t + 2];
  }
}

}  // namespace detail

// Every partition of the tiles (2, 5, 8, 11 or 14 of them) into one pair and
// sets; empty when there is none (or the count does not fit).
inline std::vector<Partition> AllPartitions(const std::vector<uint8_t>& tiles, bool firstOnly = false) {
  std::vector<Partition> out;
  if (tiles.size() % 3 != 2 || tiles.size() > 14) return out;
  std::array<int, 64> count{};
  for (uint8_t t : tiles) {
    if (t >= 60) return out;
    ++count[t];
  }
  std::vector<BruteGroup> candidates;
  for (int t = 1; t < 60; ++t) {
    candidates.push_back({2, static_cast<uint8_t>(t)});
    if (t <= 29) candidates.push_back({3, static_cast<uint8_t>(t)});
  }
  const int sets = static_cast<int>(tiles.size() / 3);
  for (int p = 1; p < 60; ++p) {
    if (count[p] < 2) continue;
    count[p] -= 2;
    Partition chosen{{1, static_cast<uint8_t>(p)}};
    detail::Sets(count, candidates, 0, sets, chosen, out, firstOnly);
    count[p] += 2;
    if (firstOnly && !out.empty()) break;
  }
  return out;
}

// Seeded hands, sorted; at most four of a tile.
class HandSource {
 public:
  explicit HandSource(uint32_t seed) : rng_(seed) {}

  std::vector<uint8_t> Next() {
    const int sizes[5] = {2, 5, 8, 11, 14};
    const int n = sizes[Pick(5)];
    std::vector<uint8_t> hand;
    switch (Pick(3)) {
      case 0: hand = RandomDeal(n); break;
      case 1: hand = Complete(n); break;
      default: hand = Complete(n); Replace(hand); break;
    }
    std::sort(hand.begin(), hand.end());
    return hand;
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  uint8_t AnyTile() { return TileKinds()[static_cast<size_t>(Pick(static_cast<int>(TileKinds().size())))]; }

  std::vector<uint8_t> RandomDeal(int n) {
    std::array<int, 64> used{};
    std::vector<uint8_t> hand;
    while (static_cast<int>(hand.size()) < n) {
      const uint8_t t = AnyTile();
      if (used[t] == 4) continue;
      ++used[t];
      hand.push_back(t);
    }
    return hand;
  }

  std::vector<uint8_t> Complete(int n) {
    for (;;) {
      std::array<int, 64> used{};
      std::vector<uint8_t> hand;
      const auto add = [&](uint8_t t, int k) {
        used[t] += k;
        for (int i = 0; i < k; ++i) hand.push_back(t);
      };
      add(AnyTile(), 2);
      for (int s = 0; s < n / 3; ++s) {
        const uint8_t t = AnyTile();
        if (Pick(2) == 0 || t > 27 || t % 10 > 7) add(t, 3);
        else add(t, 1), add(static_cast<uint8_t>(t + 1), 1), add(static_cast<uint8_t>(t + 2), 1);
      }
      bool fits = true;
      for (int c : used) fits = fits && c <= 4;
      if (fits) return hand;
    }
  }

  void Replace(std::vector<uint8_t>& hand) {
    hand[static_cast<size_t>(Pick(static_cast<int>(hand.size())))] = AnyTile();
  }

  std::mt19937 rng_;
};

}  // namespace mahjong_hands

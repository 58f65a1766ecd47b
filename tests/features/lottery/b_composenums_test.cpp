// The wheel expansion against a brute-force listing, and the builder thread:
// complete listings, hand-over in batches and a stop in the middle. This file
// includes nothing of the game: it is also built alone under the thread
// sanitizer (target tsan_composenums).
#include "features/lottery/b_composenums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace b_composenums_test {

using lotto::Group;

// Every k-index tuple of n in lexicographic order, from bit masks.
std::vector<std::vector<uint8_t>> IndexTuples(size_t n, size_t k) {
  // The work grows with two to the power n and the shift needs n below 64; the callers here pass
  // at most ten entries. For n = 3 and k = 2 the masks 3, 5 and 6 give {0,1}, {0,2} and {1,2}.
  std::vector<std::vector<uint8_t>> out;
  for (uint64_t mask = 0; mask < (uint64_t{1} << n); ++mask) {
    if (static_cast<size_t>(__builtin_popcountll(mask)) != k) continue;
    std::vector<uint8_t> t;
    // Reading the bits from the lowest up leaves each tuple ascending, which the sort below relies
    // on.
    for (uint8_t i = 0; i < n; ++i)
      if (mask >> i & 1) t.push_back(i);
    out.push_back(t);
  }
  // Rising masks are not yet lexicographic order. For n = 4 and k = 2 the masks run 3, 5, 6, 9, so
  // {1,2} would come before {0,3} without the sort.
  std::sort(out.begin(), out.end(), [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), std::less<>());
  });
  return out;
}

// The prefix choice is the outer loop, so the suffix part changes fastest. pick must not exceed 6,
// because 6 - pick is unsigned. With pick = 6 the inner list holds one empty tuple, so each prefix
// choice still gives exactly one group.
std::vector<Group> BruteForce(const std::vector<uint8_t>& prefix, size_t pick, const std::vector<uint8_t>& suffix) {
  std::vector<Group> out;
  if (prefix.size() < pick || suffix.size() < 6 - pick) return out;
  for (const auto& a : IndexTuples(prefix.size(), pick))
    for (const auto& b : IndexTuples(suffix.size(), 6 - pick)) {
      // The places are filled prefix first and then suffix, in the order of the input lists.
      // Nothing is sorted here, so an unsorted grid gives unsorted groups.
      Group g{};
      size_t p = 0;
      for (uint8_t i : a) g[p++] = prefix[i];
      for (uint8_t i : b) g[p++] = suffix[i];
      out.push_back(g);
    }
  return out;
}

// A Fill result of zero ends the loop. Whenever the listing is longer than piece, Fill has to
// resume exactly where the previous call stopped, and a lost or repeated group shows up in the
// comparison.
std::vector<Group> Expand(const lotto::Wheel& wheel, size_t piece) {
  lotto::WheelEnumerator e(wheel);
  std::vector<Group> out, buf(piece);
  while (size_t n = e.Fill(buf.data(), piece)) out.insert(out.end(), buf.begin(), buf.begin() + n);
  return out;
}

// Drains a running builder until it has ended.
std::vector<Group> DrainAll(lotto::TB_AddComposeNums& b) {
  std::vector<Group> out;
  // There is no drain after the loop, so Ended must not turn true while groups still wait to be
  // taken; they would be missing from the result.
  while (!b.Ended()) {
    const std::vector<Group> batch = b.Drain();
    if (batch.empty()) std::this_thread::yield();
    out.insert(out.end(), batch.begin(), batch.end());
  }
  return out;
}

TEST(LottoCombinations, Table) {
  // Besides ordinary values the table holds the edges: k above n gives 0, k equal to n gives 1,
  // and {49, 48} must match {49, 1} by symmetry.
  const struct { uint8_t n, k; uint32_t c; } cases[] = {
      {49, 6, 13983816}, {5, 6, 0}, {6, 6, 1}, {0, 1, 0}, {48, 5, 1712304}, {14, 4, 1001},
      {12, 5, 792}, {21, 3, 1330}, {13, 6, 1716}, {12, 6, 924}, {49, 1, 49}, {49, 48, 49},
  };
  for (const auto& c : cases) EXPECT_EQ(lotto::Combinations(c.n, c.k), c.c) << int(c.n) << " " << int(c.k);
}

TEST(LottoWheel, GroupLines) {
  // Six two-digit numbers and five separators of two characters make 12 + 10 = 22 characters, and
  // the terminator makes 23.
  char line[24];
  lotto::FormatGroupLine(Group{3, 7, 12, 25, 31, 49}, line);
  EXPECT_STREQ(line, "03 ,07 ,12 ,25 ,31 ,49");
  EXPECT_EQ(lotto::PlainGroupLine(Group{3, 7, 12, 25, 31, 49}), "3, 7, 12, 25, 31, 49");
}

TEST(LottoWheel, OrdersMatchBruteForceForEveryKind) {
  const std::vector<uint8_t> eight{2, 5, 9, 11, 20, 33, 41, 48};
  const std::vector<uint8_t> ten{40, 3, 17, 8, 29, 1, 44, 12, 36, 21};  // grid order, unsorted
  const std::vector<uint8_t> seven{45, 6, 30, 14, 2, 39, 27};
  struct Case {
    uint8_t kind;
    std::vector<uint8_t> numbers, others;
    uint8_t pick;
    // The last three fields describe the expected listing for BruteForce on their own, so the test
    // does not reuse the split that WheelOf makes. For a smart wheel prefixPick is the size of the
    // preferred list, since every group contains all of those numbers.
    std::vector<uint8_t> prefix;
    size_t prefixPick;
    std::vector<uint8_t> suffix;
  };
  std::vector<Case> cases = {
      {lotto::kKindFullWheel, eight, {}, 0, eight, 6, {}},
      {lotto::kKindFullWheel, {4, 8, 15, 16, 23, 42}, {}, 0, {4, 8, 15, 16, 23, 42}, 6, {}},
      {lotto::kKindSmartWheel, {7}, ten, 0, {7}, 1, ten},
      {lotto::kKindSmartWheel, {7, 19}, ten, 0, {7, 19}, 2, ten},
      {lotto::kKindSmartWheel, {1, 2, 3, 4, 5}, seven, 0, {1, 2, 3, 4, 5}, 5, seven},
      {lotto::kKindGroupWheel, ten, seven, 1, ten, 1, seven},
      {lotto::kKindGroupWheel, ten, seven, 3, ten, 3, seven},
      {lotto::kKindGroupWheel, seven, ten, 5, seven, 5, ten},
      {lotto::kKindGroupWheel, seven, ten, 6, seven, 6, ten},
  };
  for (const Case& c : cases) {
    const lotto::Wheel w = lotto::WheelOf(c.kind, c.numbers, c.others, c.pick);
    const std::vector<Group> want = BruteForce(c.prefix, c.prefixPick, c.suffix);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(w.GroupCount(), want.size()) << int(c.kind) << " pick " << int(c.pick);
    // Small pieces interrupt the enumerator in many positions. Even 4096 does not always take
    // everything at once: three of ten with three of seven gives 120 * 35 = 4200 groups, so a
    // second Fill is needed.
    for (size_t piece : {size_t{1}, size_t{5}, size_t{7}, size_t{4096}})
      EXPECT_EQ(Expand(w, piece), want) << int(c.kind) << " pick " << int(c.pick) << " piece " << piece;
  }
}

TEST(LottoWheel, WheelsThatListNothing) {
  const std::vector<uint8_t> five{1, 2, 3, 4, 5}, three{1, 2, 3};
  const struct { uint8_t kind; std::vector<uint8_t> numbers, others; uint8_t pick; } cases[] = {
      {lotto::kKindFullWheel, five, {}, 0},      // fewer than six
      {lotto::kKindSmartWheel, {}, five, 0},     // no preferred number
      {lotto::kKindSmartWheel, {1, 2, 3, 4, 5, 6}, five, 0},
      {lotto::kKindSmartWheel, {9}, three, 0},   // too few available numbers
      {lotto::kKindGroupWheel, three, five, 0},  // no pick
      {lotto::kKindGroupWheel, three, five, 7},
      {lotto::kKindGroupWheel, three, five, 4},  // 4 of three numbers
      {lotto::kKindGroupWheel, five, three, 2},  // 4 of three numbers
      {9, five, three, 1},                       // no such kind
  };
  for (const auto& c : cases) {
    const lotto::Wheel w = lotto::WheelOf(c.kind, c.numbers, c.others, c.pick);
    EXPECT_EQ(w.GroupCount(), 0u) << int(c.kind) << " " << int(c.pick);
    EXPECT_TRUE(Expand(w, 64).empty());
    // The builder has to cope with the same inputs. If Start left an empty wheel running, DrainAll
    // would never return.
    lotto::TB_AddComposeNums b;
    b.Kind = c.kind, b.Numbers = c.numbers, b.Others = c.others, b.Pick = c.pick;
    b.Start();
    EXPECT_TRUE(DrainAll(b).empty());
  }
}

TEST(LottoWheel, FullWheelOfFortyNineStartsAndEndsInOrder) {
  std::vector<uint8_t> all(49);
  for (uint8_t i = 0; i < 49; ++i) all[i] = static_cast<uint8_t>(i + 1);
  const lotto::Wheel w = lotto::WheelOf(lotto::kKindFullWheel, all, {}, 0);
  EXPECT_EQ(w.GroupCount(), 13983816u);
  lotto::WheelEnumerator e(w);
  // Only three groups are taken, so the full count is checked without listing it. The last place
  // moves fastest, which makes the third group end in 8.
  std::vector<Group> first(3);
  ASSERT_EQ(e.Fill(first.data(), 3), 3u);
  EXPECT_EQ(first[0], (Group{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(first[2], (Group{1, 2, 3, 4, 5, 8}));
}

TEST(LottoBuilder, ListsEveryGroupOfEachKindInOrder) {
  std::vector<uint8_t> twentyFive(25);
  // This gives the odd numbers 1 to 49, so the preferred numbers 4 and 10 of the smart wheel case
  // cannot also appear among the others.
  for (uint8_t i = 0; i < 25; ++i) twentyFive[i] = static_cast<uint8_t>(2 * i + 1);
  const std::vector<uint8_t> g1{30, 2, 17, 9, 44, 21, 5, 38, 12, 26}, g2{8, 41, 3, 19, 33, 14, 47, 22, 6};
  const struct { uint8_t kind; std::vector<uint8_t> numbers, others; uint8_t pick; } cases[] = {
      // 177,100 groups: several batches, so the builder waits for room.
      {lotto::kKindFullWheel, twentyFive, {}, 0},
      {lotto::kKindSmartWheel, {4, 10}, twentyFive, 0},
      {lotto::kKindGroupWheel, g1, g2, 3},
  };
  for (const auto& c : cases) {
    lotto::TB_AddComposeNums b;
    b.Kind = c.kind, b.Numbers = c.numbers, b.Others = c.others, b.Pick = c.pick;
    b.Start();
    const std::vector<Group> got = DrainAll(b);
    // The reference is the enumerator, itself checked against brute force above. A difference here
    // therefore points at the hand-over between the threads.
    EXPECT_EQ(got, Expand(lotto::WheelOf(c.kind, c.numbers, c.others, c.pick), 4096)) << int(c.kind);
  }
}

TEST(LottoBuilder, StopInTheMiddleKeepsWhatWasListedAndEndsTheThread) {
  lotto::TB_AddComposeNums b;
  // Kind is not set, so the builder runs with its default, which the reference listing below takes
  // to be the full wheel.
  for (uint8_t i = 1; i <= 49; ++i) b.Numbers.push_back(i);
  b.Start();
  lotto::TB_GroupStore got;
  // Waiting for two batch limits proves that the builder went on after the first hand-over, so the
  // stop falls into a listing that is well under way.
  while (got.Size() < 2 * lotto::TB_AddComposeNums::kBatchLimit) {
    std::vector<Group> batch = b.Drain();
    if (batch.empty()) std::this_thread::yield();
    got.Append(std::move(batch));
  }
  b.Stop();
  // Ended is read straight after Stop with no waiting, so Stop may return only when the builder is
  // finished.
  EXPECT_TRUE(b.Ended());
  const size_t kept = got.Size();
  EXPECT_LT(kept, 13983816u);
  EXPECT_TRUE(b.Drain().empty());  // nothing arrives after the stop
  lotto::WheelEnumerator e(lotto::WheelOf(lotto::kKindFullWheel, b.Numbers, {}, 0));
  std::vector<Group> want(kept);
  // What was kept must be an unbroken beginning of the listing: as many groups as were taken, in
  // the same order, with no gap at a batch border.
  ASSERT_EQ(e.Fill(want.data(), kept), kept);
  for (size_t i = 0; i < kept; ++i) ASSERT_EQ(got.At(i), want[i]) << i;
  b.Stop();  // a second stop is harmless
}

TEST(LottoBuilder, DestroyingARunningBuilderStopsIt) {
  // Rounds 0 and 2 destroy the builder right after its start with nothing drained; round 1 first
  // takes a batch, so destruction also meets a builder that has already handed groups over.
  for (int round = 0; round < 3; ++round) {
    lotto::TB_AddComposeNums b;
    for (uint8_t i = 1; i <= 49; ++i) b.Numbers.push_back(i);
    b.Start();
    if (round == 1) {
      while (b.Drain().empty()) std::this_thread::yield();
    }
    // Millions of groups: still listing when it goes out of scope, and its
    // destructor (which must stop and join the thread) returns.
    EXPECT_FALSE(b.Ended()) << "round " << round;
  }
}

TEST(LottoGroupStore, BatchesAndSingleGroupsKeepTheirOrder) {
  lotto::TB_GroupStore store;
  std::vector<Group> want;
  // The first two places encode the index, so groups repeat only after 49 * 49 = 2401 steps. A
  // group stored in a wrong place nearby is therefore noticed.
  const auto group = [](size_t i) { return Group{uint8_t(i % 49 + 1), uint8_t(i / 49 % 49 + 1), 0, 0, 0, uint8_t(i % 7)}; };
  size_t next = 0;
  // Batches alternate with runs of 1500 single groups, so the store must find its groups across
  // pieces of uneven length, including an empty one.
  for (size_t batch : {size_t{3}, size_t{0}, size_t{2000}, size_t{1}, size_t{700}}) {
    std::vector<Group> b;
    // The capacity is larger than any batch here, so the store has to count by the size of what it
    // receives and not by its capacity.
    b.reserve(4096);
    for (size_t i = 0; i < batch; ++i) b.push_back(group(next++));
    want.insert(want.end(), b.begin(), b.end());
    store.Append(std::move(b));
    for (int i = 0; i < 1500; ++i) {
      want.push_back(group(next));
      store.Append(group(next++));
    }
  }
  ASSERT_EQ(store.Size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(store.At(i), want[i]) << i;
  store.Clear();
  EXPECT_EQ(store.Size(), 0u);
}

}  // namespace b_composenums_test

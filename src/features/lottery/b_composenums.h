// The wheel tickets of the six-number lottery expanded into their groups,
// and the builder thread that lists a large expansion while the ticket
// window keeps drawing.
//
// A wheel is a prefix set and a suffix set: every group is `prefixPick`
// numbers of the prefix set (index tuples in lexicographic order, outermost)
// followed by 6 - prefixPick numbers of the suffix set (lexicographic, inner).
// A full wheel is the sorted numbers with a prefix pick of 6; a smart wheel
// the sorted preferred numbers (all of them) and the available numbers; a
// group wheel the first group (pick k) and the second group, unsorted.
//
// The builder is the program's one worker thread of its own. It reads only
// the wheel it was given before it started and hands its groups over in
// batches under one mutex; the main thread takes them once per frame
// (Drain). Nothing else of the game is touched from the thread. This unit
// includes nothing of the game, so that it builds alone (and under the
// thread sanitizer).
#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace lotto {

// Six numbers 1..49 (0 stands for an empty slot): 6 bytes a group.
using Group = std::array<uint8_t, 6>;

constexpr uint8_t kKindFullWheel = 2;
constexpr uint8_t kKindSmartWheel = 3;
constexpr uint8_t kKindGroupWheel = 4;

// C(n, k) for bytes n and k >= 1: 0 when n < 1 or k > n, 1 when k = n.
uint32_t Combinations(uint8_t n, uint8_t k);

// The group line: two digits a number, joined by " ,".
void FormatGroupLine(const Group& group, char* out);  // 23 bytes and a 0
// The six numbers in plain decimal joined by ", ".
std::string PlainGroupLine(const Group& group);

struct Wheel {
  std::vector<uint8_t> Prefix;
  uint8_t PrefixPick = 0;
  std::vector<uint8_t> Suffix;

  // The number of groups (64 bits: the product of two counts).
  uint64_t GroupCount() const;
};

// The wheel of a builder's fields (Kind 2, 3, 4; Numbers, Others, Pick);
// an empty wheel (no group) for a kind or fields that list nothing.
Wheel WheelOf(uint8_t kind, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others, uint8_t pick);

// Lists a wheel's groups in order, a piece at a time.
class WheelEnumerator {
 public:
  explicit WheelEnumerator(Wheel wheel);
  // Writes up to max next groups to out; the number written (0 at the end).
  size_t Fill(Group* out, size_t max);
  bool Done() const { return Finished; }

 private:
  bool AdvancePrefix();
  void ResetSuffix();
  Wheel W;
  uint8_t SuffixPick = 0;
  std::array<uint8_t, 6> PrefixIndex{};
  std::array<uint8_t, 6> SuffixIndex{};
  Group Current{};
  bool Finished = false;
};

// The group rows of the ticket window: the batches the builder hands over
// kept as they came (6 bytes a group, nothing copied on the main thread),
// with single groups (purchases, a direct listing) appended in chunks.
class TB_GroupStore {
 public:
  void Clear();
  void Append(std::vector<Group>&& batch);
  void Append(const Group& group);
  size_t Size() const { return Total; }
  // Row 0 .. Size() - 1.
  const Group& At(size_t row) const;

 private:
  static constexpr size_t kChunk = 1024;
  std::vector<std::vector<Group>> Chunks;
  std::vector<size_t> Starts;  // the first row of each chunk
  size_t Total = 0;
};

class TB_AddComposeNums {
 public:
  // The groups of one hand-over: the builder fills a batch on its own, then
  // waits until the main thread has taken the one before.
  static constexpr size_t kBatchLimit = 1 << 16;

  TB_AddComposeNums() = default;
  // Stops and joins a running builder.
  ~TB_AddComposeNums();
  TB_AddComposeNums(const TB_AddComposeNums&) = delete;
  TB_AddComposeNums& operator=(const TB_AddComposeNums&) = delete;

  // Starts the thread over the fields below (set before, never after).
  void Start();
  // Asks the thread to stop and waits for it; groups not yet drained are
  // dropped. Prompt: the thread looks at the request between small pieces
  // and while it waits for the main thread.
  void Stop();
  // Main thread, once a frame: the groups handed over since the last call,
  // in order (empty when none).
  std::vector<Group> Drain();
  // Main thread: the listing has ended (complete or stopped) and every
  // group it handed over has been drained.
  bool Ended();

  std::vector<uint8_t> Numbers;
  std::vector<uint8_t> Others;
  uint8_t Kind = kKindFullWheel;
  uint8_t Pick = 0;

 private:
  void Execute(std::stop_token stop);

  std::mutex Lock;
  std::condition_variable_any Room;
  std::vector<Group> Pending;  // guarded by Lock
  bool Listed = false;         // guarded by Lock
  std::jthread Thread;
};

}  // namespace lotto

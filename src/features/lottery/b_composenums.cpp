#include "features/lottery/b_composenums.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lotto {

uint32_t Combinations(uint8_t n, uint8_t k) {
  if (n < 1 || k > n) return 0;
  if (k == n) return 1;
  const uint8_t low = std::min<uint8_t>(k, static_cast<uint8_t>(n - k));
  const uint8_t high = static_cast<uint8_t>(n - low);
  uint64_t top = 1, bottom = 1;
  for (uint32_t i = n; i > high; --i) top *= i;
  for (uint32_t i = 2; i <= low; ++i) bottom *= i;
  return static_cast<uint32_t>(top / bottom);
}

void FormatGroupLine(const Group& group, char* out) {
  for (size_t i = 0; i < 6; ++i) {
    const uint8_t n = group[i];
    *out++ = static_cast<char>('0' + n / 10 % 10);
    *out++ = static_cast<char>('0' + n % 10);
    if (i < 5) {
      *out++ = ' ';
      *out++ = ',';
    }
  }
  *out = '\0';
}

std::string PlainGroupLine(const Group& group) {
  std::string line;
  for (size_t i = 0; i < 6; ++i) {
    if (i) line += ", ";
    line += std::to_string(group[i]);
  }
  return line;
}

uint64_t Wheel::GroupCount() const {
  if (PrefixPick > 6 || Prefix.size() > 255 || Suffix.size() > 255) return 0;
  const uint8_t rest = static_cast<uint8_t>(6 - PrefixPick);
  const uint64_t a = PrefixPick == 0 ? 1 : Combinations(static_cast<uint8_t>(Prefix.size()), PrefixPick);
  const uint64_t b = rest == 0 ? 1 : Combinations(static_cast<uint8_t>(Suffix.size()), rest);
  return a * b;
}

Wheel WheelOf(uint8_t kind, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others, uint8_t pick) {
  Wheel w;
  if (kind == kKindFullWheel) {
    w.Prefix = numbers;
    w.PrefixPick = 6;
  } else if (kind == kKindSmartWheel) {
    if (numbers.empty() || numbers.size() > 5) return w;
    w.Prefix = numbers;
    w.PrefixPick = static_cast<uint8_t>(numbers.size());
    w.Suffix = others;
  } else if (kind == kKindGroupWheel) {
    if (pick == 0 || pick > 6) return w;
    w.Prefix = numbers;
    w.PrefixPick = pick;
    w.Suffix = others;
  }
  return w;
}

WheelEnumerator::WheelEnumerator(Wheel wheel) : W(std::move(wheel)) {
  if (W.PrefixPick == 0 || W.GroupCount() == 0) {
    Finished = true;
    return;
  }
  SuffixPick = static_cast<uint8_t>(6 - W.PrefixPick);
  for (uint8_t i = 0; i < W.PrefixPick; ++i) {
    PrefixIndex[i] = i;
    Current[i] = W.Prefix[i];
  }
  ResetSuffix();
}

void WheelEnumerator::ResetSuffix() {
  for (uint8_t i = 0; i < SuffixPick; ++i) {
    SuffixIndex[i] = i;
    Current[W.PrefixPick + i] = W.Suffix[i];
  }
}

// The next prefix tuple; false past the last.
bool WheelEnumerator::AdvancePrefix() {
  const size_t n = W.Prefix.size();
  const uint8_t k = W.PrefixPick;
  int i = k - 1;
  while (i >= 0 && PrefixIndex[i] == n - k + i) --i;
  if (i < 0) return false;
  ++PrefixIndex[i];
  for (int j = i + 1; j < k; ++j) PrefixIndex[j] = static_cast<uint8_t>(PrefixIndex[j - 1] + 1);
  for (int j = i; j < k; ++j) Current[j] = W.Prefix[PrefixIndex[j]];
  return true;
}

size_t WheelEnumerator::Fill(Group* out, size_t max) {
  if (Finished || max == 0) return 0;
  // All state on local copies: the groups written are bytes, which the
  // compiler must assume may alias every member.
  const bool inner = SuffixPick > 0;
  const uint8_t* const values = inner ? W.Suffix.data() : W.Prefix.data();
  const int n = static_cast<int>(inner ? W.Suffix.size() : W.Prefix.size());
  const int base = inner ? W.PrefixPick : 0;
  // The picks fill the group's slots from base to its last one.
  const int pick = std::min<int>(inner ? SuffixPick : W.PrefixPick, static_cast<int>(Current.size()) - base);
  std::array<uint8_t, 6> index = inner ? SuffixIndex : PrefixIndex;
  Group head = Current;
  size_t written = 0;
  bool finished = false;
  for (;;) {
    // The fastest index runs through its range; it always fills slot 5.
    int last = index[pick - 1];
    const size_t run = std::min(static_cast<size_t>(n - last), max - written);
    Group* dst = out + written;
    for (size_t r = 0; r < run; ++r) {
      // Two stores, no read back of a part-written group.
      dst[r] = head;
      dst[r][5] = values[last + static_cast<int>(r)];
    }
    written += run;
    last += static_cast<int>(run);
    if (last < n) {  // out is full: the next call goes on from here
      index[pick - 1] = static_cast<uint8_t>(last);
      head[5] = values[last];
      break;
    }
    // Carry into the first index that can still move.
    int i = pick - 2;
    while (i >= 0 && index[i] == n - pick + i) --i;
    if (i >= 0) {
      ++index[i];
      for (int j = i + 1; j < pick; ++j) index[j] = static_cast<uint8_t>(index[j - 1] + 1);
      for (int j = i; j < pick; ++j) head[base + j] = values[index[j]];
    } else {
      // The inner tuple is spent: the next prefix tuple, the inner one anew.
      if (inner) {
        SuffixIndex = index;
        Current = head;
      }
      if (!inner || !AdvancePrefix()) {
        finished = true;
        break;
      }
      ResetSuffix();
      index = SuffixIndex;
      head = Current;
    }
    if (written == max) {
      head[5] = values[index[pick - 1]];
      break;
    }
  }
  if (inner) {
    SuffixIndex = index;
  } else {
    PrefixIndex = index;
  }
  Current = head;
  Finished = finished;
  return written;
}

void TB_GroupStore::Clear() {
  Chunks.clear();
  Starts.clear();
  Total = 0;
}

void TB_GroupStore::Append(std::vector<Group>&& batch) {
  if (batch.empty()) return;
  // A batch much smaller than its room (the last of a listing) is kept
  // tight, so the store stays near 6 bytes a group.
  if (batch.size() * 2 < batch.capacity()) batch.shrink_to_fit();
  Starts.push_back(Total);
  Total += batch.size();
  Chunks.push_back(std::move(batch));
}

void TB_GroupStore::Append(const Group& group) {
  if (Chunks.empty() || Chunks.back().size() >= kChunk) {
    Starts.push_back(Total);
    Chunks.emplace_back().reserve(kChunk);
  }
  Chunks.back().push_back(group);
  ++Total;
}

const Group& TB_GroupStore::At(size_t row) const {
  const auto it = std::upper_bound(Starts.begin(), Starts.end(), row);
  const size_t chunk = static_cast<size_t>(it - Starts.begin()) - 1;
  return Chunks[chunk][row - Starts[chunk]];
}

TB_AddComposeNums::~TB_AddComposeNums() { Stop(); }

void TB_AddComposeNums::Start() {
  Thread = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void TB_AddComposeNums::Stop() {
  if (Thread.joinable()) {
    Thread.request_stop();
    Room.notify_all();
    Thread.join();
  }
  std::lock_guard<std::mutex> guard(Lock);
  Pending.clear();
  Listed = true;
}

std::vector<Group> TB_AddComposeNums::Drain() {
  std::vector<Group> batch;
  {
    std::lock_guard<std::mutex> guard(Lock);
    batch.swap(Pending);
  }
  Room.notify_all();
  return batch;
}

bool TB_AddComposeNums::Ended() {
  std::lock_guard<std::mutex> guard(Lock);
  return Listed && Pending.empty();
}

void TB_AddComposeNums::Execute(std::stop_token stop) {
  WheelEnumerator groups(WheelOf(Kind, Numbers, Others, Pick));
  constexpr size_t kPiece = 4096;
  while (!groups.Done() && !stop.stop_requested()) {
    // A batch is filled here, outside the lock (its memory is first touched
    // on this thread), a piece at a time so that a stop is seen soon.
    std::vector<Group> batch(kBatchLimit);
    size_t n = 0;
    while (n < kBatchLimit && !stop.stop_requested()) {
      const size_t got = groups.Fill(batch.data() + n, std::min(kPiece, kBatchLimit - n));
      if (got == 0) break;
      n += got;
    }
    if (n == 0 || stop.stop_requested()) break;
    batch.resize(n);
    std::unique_lock<std::mutex> lock(Lock);
    // The main thread takes the batch before it gets the next; a stop ends
    // the wait.
    if (!Room.wait(lock, stop, [this] { return Pending.empty(); })) break;
    Pending.swap(batch);
  }
  std::lock_guard<std::mutex> guard(Lock);
  Listed = true;
}

}  // namespace lotto

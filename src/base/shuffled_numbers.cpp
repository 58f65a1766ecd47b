/*
 * Draws numbers without replacement from a shrinking list, then joins them with no separator.
 */
#include "base/shuffled_numbers.h"

#include <vector>

#include "platform/random.h"

void ShuffledNumbers(uint8_t count, uint8_t mode, std::string& text) {
  text.clear();
  std::vector<std::string> left;
  for (int n = 1; n <= count; ++n) left.push_back(std::to_string(n));
  std::vector<std::string> picked;
  while (!left.empty()) {
    const int32_t k = platform::Random(static_cast<int32_t>(left.size()));
    picked.push_back(left[static_cast<size_t>(k)]);
    left.erase(left.begin() + k);
  }
  if (mode > 1) return;
  for (const std::string& entry : picked) {
    // Only one-digit numbers are padded: 3 then 12 gives " 312", while 100 and above take three
    // characters.
    if (mode == 1 && entry.size() < 2) text += ' ';
    text += entry;
  }
}

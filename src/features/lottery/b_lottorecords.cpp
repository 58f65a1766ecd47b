/*
 * Turns the raw bytes of purchase records into text lines for a list, without keeping any state. A
 * caller steps through a message body by RecordSize and passes each record to AppendRecordLines,
 * so the sizes in the one and the offsets in the other must agree. A kind outside 1 to 5 gives
 * size 0, empty texts and no lines.
 */
#include "features/lottery/b_lottorecords.h"

namespace lotto {

namespace {

const char* const kRecordKindNames[5] = {"玩家选号", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};

// Numbers each followed by ","; a line after the first `first` numbers and
// then after every `step`; the last line loses its last character.
void AppendNumberLines(const std::vector<uint8_t>& numbers, size_t first, size_t step,
                       std::vector<std::string>& lines) {
  std::string line;
  size_t inLine = 0, limit = first;
  for (uint8_t n : numbers) {
    line += TwoDigits(n) + ",";
    if (++inLine == limit) {
      lines.push_back(line);
      line.clear();
      inLine = 0;
      limit = step;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // Without numbers nothing was added here, and lines.back() would be the caller's caption, which
  // must keep its last character. With 17 numbers, first 9 and step 8, the lines hold 9 and 8
  // numbers and the second loses its comma.
  if (!numbers.empty() && !lines.back().empty()) lines.back().pop_back();
}

}  // namespace

std::string TwoDigits(uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<uint8_t> NumberList(const uint8_t* field, size_t size) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < size && field[i] != 0; ++i) out.push_back(field[i]);
  return out;
}

// Kind 4 is 5 + 48 bytes, kind 5 is 2 + 48 + 48.
size_t RecordSize(uint8_t kind) {
  switch (kind) {
    case 1:
    case 2:
      return 6;
    case 3:
      return 49;
    case 4:
      return 53;
    case 5:
      return 98;
    default:
      return 0;
  }
}

std::string RecordHeader(uint8_t kind, uint16_t count) {
  if (kind < 1 || kind > 5) return {};
  return std::string("您所购买的") + kRecordKindNames[kind - 1] + "共有" + std::to_string(count) + "组_";
}

std::string RecordSummary(uint8_t kind) {
  if (kind < 1 || kind > 5) return {};
  return std::string("您所购买的") + kRecordKindNames[kind - 1] + "中奖情形：";
}

void AppendRecordLines(uint8_t kind, size_t number, const uint8_t* rec, std::vector<std::string>& lines) {
  const std::string nth = std::to_string(number);
  switch (kind) {
    case 1:
    case 2: {
      std::string line;
      // These kinds have six numbers without an end mark, so a zero byte would print as "00" and
      // not end the line.
      for (size_t i = 0; i < 6; ++i) line += TwoDigits(rec[i]) + (i < 5 ? "," : "");
      lines.push_back(line);
      break;
    }
    case 3: {
      const std::vector<uint8_t> numbers = NumberList(rec, 49);
      lines.push_back("第" + nth + "组有" + std::to_string(numbers.size()) + "个数字：");
      AppendNumberLines(numbers, 8, 8, lines);
      break;
    }
    case 4: {
      const std::vector<uint8_t> preferred = NumberList(rec, 5);
      const std::vector<uint8_t> usable = NumberList(rec + 5, 48);
      lines.push_back("第" + nth + "组号码：");
      lines.push_back("优先使用的号码数：" + std::to_string(preferred.size()));
      AppendNumberLines(preferred, 5, 5, lines);
      lines.push_back("其他可使用的号码数：" + std::to_string(usable.size()));
      AppendNumberLines(usable, 9, 8, lines);
      lines.emplace_back();
      break;
    }
    case 5: {
      // The groups fill bytes 2 to 49 and 50 to 97; byte 0 is shown below as how many numbers of
      // the first group are used.
      const std::vector<uint8_t> first = NumberList(rec + 2, 48);
      const std::vector<uint8_t> second = NumberList(rec + 50, 48);
      lines.push_back("第" + nth + "组号码：");
      lines.push_back("第一组数字数:" + std::to_string(first.size()) + "个:");
      lines.push_back("第一组数字使用数:" + std::to_string(rec[0]));
      AppendNumberLines(first, 9, 8, lines);
      lines.push_back("第二组数字数:" + std::to_string(second.size()) + "个:");
      AppendNumberLines(second, 9, 8, lines);
      lines.emplace_back();
      break;
    }
    default:
      break;
  }
}

}  // namespace lotto

// The lines of the six-number lottery's purchase records (code 151
// sub-message 38) that the prize window and the record window list.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lotto {

// A record's size in the body by wire kind 1..5 (0 for another kind).
size_t RecordSize(uint8_t kind);
// "您所购买的" + the kind's name + "共有" + count + "组_".
std::string RecordHeader(uint8_t kind, uint16_t count);
// "您所购买的" + the kind's name + "中奖情形：".
std::string RecordSummary(uint8_t kind);
// Appends the lines of record `number` (from 1) of a kind 1..5 (rec holds
// RecordSize(kind) bytes). Kinds 4 and 5 end with an empty line.
void AppendRecordLines(uint8_t kind, size_t number, const uint8_t* rec, std::vector<std::string>& lines);
// The numbers of a field up to its first zero byte.
std::vector<uint8_t> NumberList(const uint8_t* field, size_t size);
// Two digits, a leading "0" below 10.
std::string TwoDigits(uint32_t n);

}  // namespace lotto

/*
 * Reads and writes the pet shark's fields directly inside its 74-byte record, so bytes that no
 * setter touches stay as they were loaded. Numbers wider than a byte are assembled or copied
 * bytewise, because their offsets are not aligned. Index and offset checks throw std::out_of_range
 * before the record is touched.
 */
#include "features/minigames/pya_petshark.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include "features/minigames/minigames_state.h"

// Shorter input replaces only the front and leaves the old tail; the three values beside the
// record are not changed.
void TPya_PetShark::Load(std::string_view bytes) {
  std::memcpy(Record.data(), bytes.data(), std::min(bytes.size(), kRecordSize));
}

std::string TPya_PetShark::Name() const {
  // The length byte can say up to 255, so it is capped to keep the read inside the name's 16
  // bytes.
  const size_t length = std::min<size_t>(Record[0], 16);
  return std::string(reinterpret_cast<const char*>(Record.data()) + 1, length);
}

// Cuts at 16 bytes, not characters. Bytes behind a shorter name keep their old content, which Name
// never returns.
void TPya_PetShark::SetName(std::string_view name) {
  const size_t length = std::min<size_t>(name.size(), 16);
  Record[0] = static_cast<uint8_t>(length);
  std::memcpy(Record.data() + 1, name.data(), length);
}

uint8_t TPya_PetShark::Attribute(int n) const {
  if (n < 1 || n > 5) throw std::out_of_range("invalid index");
  // Attributes 1 to 4 lie together at 21 to 24, but 5 lies apart at 29, the byte FreePoints also
  // reads.
  return Record[n == 5 ? kAttribute5At : kAttributesAt + static_cast<size_t>(n - 1)];
}

void TPya_PetShark::SetAttribute(int n, uint8_t value) {
  if (n < 1 || n > 5) throw std::out_of_range("invalid index");
  Record[n == 5 ? kAttribute5At : kAttributesAt + static_cast<size_t>(n - 1)] = value;
}

uint16_t TPya_PetShark::TrainingDegree() const {
  // Low byte first: 0x2C, 0x01 reads as 300.
  return static_cast<uint16_t>(Record[kTrainingAt] | Record[kTrainingAt + 1] << 8);
}

void TPya_PetShark::SetTrainingDegree(uint16_t v) {
  Record[kTrainingAt] = static_cast<uint8_t>(v);
  Record[kTrainingAt + 1] = static_cast<uint8_t>(v >> 8);
}

void TPya_PetShark::SetTimeBytes(std::string_view eight) { SetDoubleBytes(kTimeAt, eight); }

double TPya_PetShark::Time() const { return DoubleAt(kTimeAt); }

void TPya_PetShark::SetDoubleBytes(size_t at, std::string_view eight) {
  // The last offset that fits is 66.
  if (at + 8 > kRecordSize) throw std::out_of_range("invalid index");
  std::memcpy(Record.data() + at, eight.data(), std::min<size_t>(eight.size(), 8));
}

double TPya_PetShark::DoubleAt(size_t at) const {
  if (at + 8 > kRecordSize) throw std::out_of_range("invalid index");
  double v;
  std::memcpy(&v, Record.data() + at, sizeof v);
  return v;
}

/*
 * Decodes little-endian fields from a borrowed view of bytes, with Need as the gate before each
 * access. The sequential readers call Advance to move the position, then read at the old one
 * through the offset methods. Span and Rest return views into the same bytes, so these must
 * outlive the results.
 */
#include "base/qm_fieldreader.h"

#include <cstdio>
#include <cstring>

namespace {

// " count" or " id" for the error text; "" for a field without a name.
std::string Named(const char* field) { return field && *field ? std::string(" ") + field : std::string(); }

}  // namespace

bool FieldReader::Need(size_t offset, size_t count, const char* field) const {
  // Testing the offset first and then subtracting avoids offset + count, which could wrap around
  // for huge values and pass. With 10 bytes, offset 8 allows a count of 2 but not 3.
  if (offset <= bytes_.size() && count <= bytes_.size() - offset) return true;
  if (zeroPastEnd_) return false;
  char text[64];
  std::snprintf(text, sizeof text, " at offset %zu needs %zu", offset, count);
  throw TFieldError(std::string(what_) + " too short: " + std::to_string(bytes_.size()) + " bytes, the field" +
                    Named(field) + text);
}

size_t FieldReader::Advance(size_t count, const char* field) {
  const size_t at = pos_;
  // When the reader gives zero past the end, the unmoved position is returned and the caller's own
  // read fails the same check again, which yields its 0 or empty value.
  if (!Need(pos_, count, field)) return at;
  pos_ += count;
  return at;
}

uint8_t FieldReader::U8(size_t offset, const char* field) const {
  if (!Need(offset, 1, field)) return 0;
  return At(offset)[0];
}

uint16_t FieldReader::U16(size_t offset, const char* field) const {
  if (!Need(offset, 2, field)) return 0;
  const unsigned char* p = At(offset);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t FieldReader::U32(size_t offset, const char* field) const {
  if (!Need(offset, 4, field)) return 0;
  const unsigned char* p = At(offset);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t FieldReader::I32(size_t offset, const char* field) const { return static_cast<int32_t>(U32(offset, field)); }

int32_t FieldReader::NonNegativeI32(size_t offset, const char* field) const {
  const int32_t v = I32(offset, field);
  // A field missing past the end has become 0 by now and passes.
  if (v < 0) BadValue(offset, v, field);
  return v;
}

double FieldReader::F64(size_t offset, const char* field) const {
  if (!Need(offset, 8, field)) return 0;
  const unsigned char* p = At(offset);
  uint64_t bits = 0;
  // Starts at the highest byte, so byte 0 ends up in the lowest bits on any host.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string_view FieldReader::Span(size_t offset, size_t count, const char* field) const {
  if (!Need(offset, count, field)) return {};
  return bytes_.substr(offset, count);
}

std::string_view FieldReader::Rest(size_t offset, const char* field) const {
  // A count of 0 lets the offset equal the size, which gives an empty view; one further fails.
  if (!Need(offset, 0, field)) return {};
  return bytes_.substr(offset);
}

void FieldReader::BadValue(size_t offset, int64_t value, const char* field) const {
  char text[96];
  std::snprintf(text, sizeof text, ": value %lld", static_cast<long long>(value));
  std::string message = std::string(what_) + text;
  if (field && *field) message += std::string(" of field ") + field;
  std::snprintf(text, sizeof text, " at offset %zu is out of range", offset);
  throw TFieldError(message + text);
}

std::string FieldReader::NextShort(size_t capacity, uint8_t* rawLength, const char* field) {
  const size_t at = pos_;
  // The whole slot is checked before anything is read, so a slot cut off by the end consumes
  // nothing, not even its length byte.
  if (!Need(at, capacity + 1, field)) {
    if (rawLength) *rawLength = 0;
    return {};
  }
  // Moves by the full slot whatever the length byte says. With capacity 4 the position advances 5:
  // length 2 returns 2 bytes, length 9 returns 4 while rawLength still reports 9.
  Advance(capacity + 1, field);
  const uint8_t length = U8(at, field);
  if (rawLength) *rawLength = length;
  return std::string(Span(at + 1, length < capacity ? length : capacity, field));
}

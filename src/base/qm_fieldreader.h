// The checked reader of outside byte strings: received message payloads,
// records the server sends and the records of the program's own files.
// Little-endian fields at 0-based offsets, or one after the other from a
// read position. A field that does not lie wholly inside the bytes raises a
// TFieldError that says what was read, which field, at which offset and how
// many bytes it needed; nothing is ever read past the end.
//
// A reader made with PastEnd::Zero is for the few families whose layouts
// rely on zero past the end: there a fixed-width field that is not wholly
// present reads as 0, a span or text as empty, and the read position stays;
// a value out of its range (BadValue) is still an error. (The lenient
// message reader of base/qm_netcommon_read.h reads the same way.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A field outside the bytes, or a value its field cannot hold.
class TFieldError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class FieldReader {
 public:
  // what names the bytes in the error ("login result", "role record"); it
  // must outlive the reader (a literal as a rule).
  explicit FieldReader(std::string_view bytes, const char* what = "payload") : bytes_(bytes), what_(what) {}
  // What a field past the end gives: the error, or zero and empty texts.
  enum class PastEnd { Error, Zero };
  FieldReader(std::string_view bytes, const char* what, PastEnd pastEnd)
      : bytes_(bytes), what_(what), zeroPastEnd_(pastEnd == PastEnd::Zero) {}

  size_t Size() const { return bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  const char* What() const { return what_; }

  // ---- fields at 0-based offsets (field: the field's name in the error) ----
  uint8_t U8(size_t offset, const char* field = nullptr) const;
  uint16_t U16(size_t offset, const char* field = nullptr) const;
  uint32_t U32(size_t offset, const char* field = nullptr) const;
  int32_t I32(size_t offset, const char* field = nullptr) const;
  // An int32 that must not be negative (an id, a count).
  int32_t NonNegativeI32(size_t offset, const char* field = nullptr) const;
  double F64(size_t offset, const char* field = nullptr) const;
  // count bytes from the offset.
  std::string_view Span(size_t offset, size_t count, const char* field = nullptr) const;
  // The bytes from the offset to the end (empty at the end; an offset past
  // the end is an error).
  std::string_view Rest(size_t offset, const char* field = nullptr) const;

  // A field whose value is out of its range: raises TFieldError.
  [[noreturn]] void BadValue(size_t offset, int64_t value, const char* field = nullptr) const;

  // ---- fields one after the other, from Position() -------------------------
  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Has(size_t count) const { return Remaining() >= count; }
  uint8_t NextU8(const char* field = nullptr) { return U8(Advance(1, field), field); }
  uint16_t NextU16(const char* field = nullptr) { return U16(Advance(2, field), field); }
  uint32_t NextU32(const char* field = nullptr) { return U32(Advance(4, field), field); }
  int32_t NextI32(const char* field = nullptr) { return I32(Advance(4, field), field); }
  std::string_view NextBytes(size_t count, const char* field = nullptr) {
    return Span(Advance(count, field), count, field);
  }
  // A short string of the capacity: a length byte and capacity bytes of
  // text (capacity + 1 bytes in all); a length above the capacity is cut to
  // it. rawLength: the length byte as stored.
  std::string NextShort(size_t capacity, uint8_t* rawLength = nullptr, const char* field = nullptr);
  void Skip(size_t count, const char* field = nullptr) { Advance(count, field); }

 private:
  // Checks count bytes at the offset: true when they are there; false past
  // the end of a reader of zero past the end, an error otherwise.
  bool Need(size_t offset, size_t count, const char* field) const;
  // Checks count bytes at the read position and moves past them; returns
  // where they start (past the end of a reader of zero past the end, the
  // position stays).
  size_t Advance(size_t count, const char* field);
  const unsigned char* At(size_t offset) const { return reinterpret_cast<const unsigned char*>(bytes_.data()) + offset; }

  std::string_view bytes_;
  const char* what_;
  bool zeroPastEnd_ = false;
  size_t pos_ = 0;
};

// Bytes as upper-case hex pairs separated by blanks ("0A FF 00"), as the
// tests write expected messages and file contents.
#pragma once
#include <string>

namespace test_support {

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace test_support

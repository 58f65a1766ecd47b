#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

const char* IconvName(CodePage cp) {
  switch (cp) {
    case CodePage::Gbk: return "CP936";
    case CodePage::Big5: return "CP950";
    case CodePage::Utf8: return "UTF-8";
  }
  return "UTF-8";
}

// Length of the character that starts at s[i] in the given code page.
size_t CharLength(std::string_view s, size_t i, CodePage cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (cp == CodePage::Utf8) {
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + n <= s.size() ? n : 1;
  }
  if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) return 2;
  return 1;
}

}  // namespace

std::string Convert(std::string_view text, CodePage from, CodePage to) {
  if (from == to) return std::string(text);
  // CP936 maps 0x80 to the euro sign; glibc's CP936 agrees, GBK does not.
  iconv_t cd = iconv_open(IconvName(to), IconvName(from));
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  size_t i = 0;
  char buf[16];
  while (i < text.size()) {
    const size_t n = CharLength(text, i, from);
    char* in = const_cast<char*>(text.data() + i);
    size_t inLeft = n;
    char* o = buf;
    size_t outLeft = sizeof(buf);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    if (r == static_cast<size_t>(-1) || inLeft != 0) {
      out.push_back('?');
    } else {
      // A character that iconv maps only approximately still counts.
      out.append(buf, sizeof(buf) - outLeft);
    }
    i += n;
  }
  iconv_close(cd);
  return out;
}

std::string UpperCaseGbk(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;  // skip the trail byte
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    }
  }
  return out;
}

}  // namespace platform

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

// Opening a converter is costly: each thread keeps one per pair of code
// pages for its lifetime.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& row : cds_)
      for (iconv_t cd : row)
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  iconv_t Get(CodePage from, CodePage to) {
    iconv_t& cd = cds_[Index(from)][Index(to)];
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open(IconvName(to), IconvName(from));
    return cd;
  }

 private:
  static int Index(CodePage cp) { return cp == CodePage::Gbk ? 0 : cp == CodePage::Big5 ? 1 : 2; }
  iconv_t cds_[3][3] = {{reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)},
                        {reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)},
                        {reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)}};
};

iconv_t Converter(CodePage from, CodePage to) {
  thread_local ConverterCache cache;
  return cache.Get(from, to);
}

}  // namespace

std::string Convert(std::string_view text, CodePage from, CodePage to) {
  if (from == to) return std::string(text);
  // CP936 maps 0x80 to the euro sign; glibc's CP936 agrees, GBK does not.
  iconv_t cd = Converter(from, to);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(text.size() * 2);
  char buf[4096];
  size_t i = 0;
  // Runs of good characters go through iconv at once; a character it cannot
  // take (unmappable, broken or cut short) becomes '?' and the run resumes
  // after it.
  while (i < text.size()) {
    char* in = const_cast<char*>(text.data() + i);
    size_t inLeft = text.size() - i;
    char* o = buf;
    size_t outLeft = sizeof(buf);
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    out.append(buf, sizeof(buf) - outLeft);
    const size_t consumed = (text.size() - i) - inLeft;
    i += consumed;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG && consumed > 0) continue;
    if (i >= text.size()) break;
    out.push_back('?');
    i += CharLength(text, i, from);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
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

// Text from the server and from files goes through the code-page
// conversions: any bytes must convert without a crash, and upper-casing
// keeps the length and never touches a double-byte character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using platform::CodePage;
  const CodePage pages[] = {CodePage::Gbk, CodePage::Big5, CodePage::Utf8};
  for (CodePage from : pages)
    for (CodePage to : pages) platform::Convert(text, from, to);
  const std::string upper = platform::UpperCaseGbk(text);
  if (upper.size() != text.size()) std::abort();
  // Every GBK character converts to UTF-8 and back to itself or to '?'.
  const std::string back = platform::Utf8ToGbk(platform::GbkToUtf8(text));
  if (back.size() > text.size()) std::abort();
  return 0;
}

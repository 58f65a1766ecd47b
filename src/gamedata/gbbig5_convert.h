// GBK <-> BIG5 conversion through the system code pages (CP936, CP950), with
// the simplified/traditional character mapping taken from the conversion
// tables, so that both converters agree on the characters. A character the
// target code page lacks becomes '?'. A text is read up to its first zero byte.
#pragma once
#include <string>
#include <string_view>

class TGBBIG5Convert {
 public:
  // BIG5 text in, GBK text with simplified characters out.
  static void ConvertBig5ToGb(std::string_view text, std::string& result);
  // GBK text in, BIG5 text with traditional characters out.
  static void ConvertGbToBig5(std::string_view text, std::string& result);
};

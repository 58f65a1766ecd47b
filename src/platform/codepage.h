// Code-page conversion through iconv, as Windows does it: a character that
// cannot be mapped becomes '?', never an error.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Gbk = 936, Big5 = 950, Utf8 = 65001 };

std::string Convert(std::string_view text, CodePage from, CodePage to);
inline std::string GbkToUtf8(std::string_view s) { return Convert(s, CodePage::Gbk, CodePage::Utf8); }
inline std::string Utf8ToGbk(std::string_view s) { return Convert(s, CodePage::Utf8, CodePage::Gbk); }
inline std::string Big5ToUtf8(std::string_view s) { return Convert(s, CodePage::Big5, CodePage::Utf8); }
inline std::string Utf8ToBig5(std::string_view s) { return Convert(s, CodePage::Utf8, CodePage::Big5); }

// Upper-cases a-z only; the trail byte of a double-byte character is never
// changed.
std::string UpperCaseGbk(std::string_view s);

}  // namespace platform

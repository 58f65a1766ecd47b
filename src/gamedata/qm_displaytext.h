// Texts as the system's own controls show them: GB text on a
// simplified-Chinese system, BIG5 elsewhere; and BIG5 text read back as GB.
#pragma once
#include <string>
#include <string_view>

// The text as Windows-style controls show it: unchanged on a
// simplified-Chinese system, else converted from GB to BIG5.
std::string ToDisplayText(std::string_view gbText);
// The same; the result's c_str() is the zero-terminated form.
inline std::string ToDisplayTextZ(std::string_view gbText) { return ToDisplayText(gbText); }
// BIG5 text converted to GB.
std::string BIG5ToGBText(std::string_view big5Text);


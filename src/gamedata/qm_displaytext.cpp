/*
 * Converts text between GB and BIG5 through TGBBIG5Convert, with SimplifiedChineseSystem deciding
 * whether display text needs converting at all.
 */
#include "gamedata/qm_displaytext.h"

#include "base/qm_textutil.h"
#include "gamedata/gbbig5_convert.h"

std::string ToDisplayText(std::string_view gbText) {
  if (SimplifiedChineseSystem) return std::string(gbText);
  std::string out;
  TGBBIG5Convert::ConvertGbToBig5(gbText, out);
  return out;
}

std::string BIG5ToGBText(std::string_view big5Text) {
  std::string out;
  TGBBIG5Convert::ConvertBig5ToGb(big5Text, out);
  return out;
}


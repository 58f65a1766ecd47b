/*
 * Answers whether a number belongs to a set by scanning one constant table of inclusive ranges. A
 * set with several rows is the union of them, and a number that no row of its set covers is
 * refused.
 */
#include "assistant/gm_accounts.h"

#include <array>
#include <initializer_list>

namespace {

struct Span {
  GmSet set;
  // Both ends belong to the span: 70 and 400 are in Window, 69 and 401 are not.
  int64_t first, last;
};

// Single numbers are spans of one.
constexpr std::array kSpans{
    Span{GmSet::Window, 70, 400},
    Span{GmSet::Overlay, 60, 60},       Span{GmSet::Overlay, 61, 61},
    Span{GmSet::Repeat, 70, 400},
    Span{GmSet::Item, 300, 400},
    Span{GmSet::Scene, 100, 200},
    Span{GmSet::Prompt, INT64_MIN, 100}, Span{GmSet::Prompt, 300, 304},
    Span{GmSet::Hq, 70, 72},            Span{GmSet::Hq, 100, 100},  Span{GmSet::Hq, 127, 127},
    Span{GmSet::Screenshot, 100, 100},  Span{GmSet::Screenshot, 127, 127}, Span{GmSet::Screenshot, 130, 130},
    Span{GmSet::Screenshot, 145, 145},  Span{GmSet::Screenshot, 151, 151}, Span{GmSet::Screenshot, 311, 311},
};

}  // namespace

bool InGmSet(GmSet set, int64_t number) {
  for (const Span& s : kSpans)
    if (s.set == set && number >= s.first && number <= s.last) return true;
  return false;
}

/*
 * Sorts item ids into groups by comparing them with constant ranges whose two ends both belong to
 * the range. The A and B classifiers try their groups in order and return at the first that holds
 * the id, while C is a plain switch. No item table is read, so an id gets its number whether or
 * not such an item is loaded.
 */
#include "gamedata/item_groups.h"

#include <initializer_list>
#include <vector>

namespace gamedata {
namespace {

struct Range {
  std::uint16_t lo, hi;
};

template <class Ranges>
bool InRangesOf(std::uint16_t id, const Ranges& ranges) {
  for (const Range& r : ranges)
    if (id >= r.lo && id <= r.hi) return true;
  return false;
}

// Gives a braced list a parameter type, since the template cannot deduce Ranges from one.
bool InRanges(std::uint16_t id, std::initializer_list<Range> ranges) { return InRangesOf(id, ranges); }

}  // namespace

int ItemIdGroupA(std::uint16_t id) {
  if (InRanges(id, {{11178, 11178}, {12179, 12179}, {13103, 13103}, {14093, 14093}, {15117, 15117},
                    {18118, 18118}, {23053, 23053}, {24045, 24045}, {24086, 24086}, {26098, 26099}}))
    return 1;
  if (InRanges(id, {{11186, 11186}, {12187, 12187}, {13111, 13111}, {14101, 14101}, {15125, 15125}, {18126, 18126}}))
    return 2;
  if (InRanges(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}}))
    return 3;
  if (InRanges(id, {{61811, 61812}, {61831, 61832}, {61851, 61855}})) return 4;
  if (InRanges(id, {{44119, 44121}})) return 5;
  if (InRanges(id, {{22097, 22097}, {25086, 25086}, {26103, 26103}, {27176, 27176}})) return 6;
  return -1;
}

int ItemIdGroupB(std::uint16_t id, int& itemClass) {
  static const std::vector<Range> kGroups[8] = {
      {{34481, 34488}, {34501, 34508}, {34521, 34528}, {34908, 34913}},
      {{34541, 34548}, {34561, 34568}, {34581, 34588}, {34914, 34919}},
      {{34601, 34608}, {34621, 34628}, {34641, 34648}, {34920, 34925}},
      {{34661, 34668}, {34681, 34688}, {34701, 34708}, {34926, 34931}},
      {{34721, 34728}, {34741, 34748}, {34761, 34768}, {34932, 34937}},
      {{34781, 34788}, {34801, 34808}, {34821, 34828}, {34938, 34943}},
      {{34841, 34848}, {34861, 34868}, {34881, 34888}, {34944, 34949}},
      {{34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}},
  };
  for (int g = 0; g < 8; ++g) {
    if (InRangesOf(id, kGroups[g])) {
      // g counts from 0: id 34665 is found at g = 3, so it returns group 4 with class 2.
      itemClass = g < 3 ? 1 : g < 6 ? 2 : 3;
      return g + 1;
    }
  }
  // Written on a miss too, so the caller's variable never keeps an old class; 34489 lies between
  // two ranges and ends here.
  itemClass = 0;
  return 0;
}

// Numbers one by one the four ids that ItemIdGroupA puts together in group 6.
int ItemIdGroupC(std::uint16_t id) {
  switch (id) {
    case 25086: return 1;
    case 26103: return 2;
    case 22097: return 3;
    case 27176: return 4;
    default: return 0;
  }
}

int ItemZeroQuery(std::uint16_t /*id*/, int& value) {
  value = 0;
  return 0;
}

int ItemZeroQueryDefault() {
  int value;
  return ItemZeroQuery(0, value);
}

}  // namespace gamedata

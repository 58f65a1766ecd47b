// The sect's list pages (message 191): the roster (8), the store (17), the
// pardon list (24), the warning blacklist (43), the punishment list (49),
// and the child pages of the same message, the pregnancy dates (63) and the
// guardian choice (64).
#pragma once
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"

namespace list_pages {

void ShowSectPage(uint8_t page, FieldReader& r);

// "yyyy/m/d , hh:mm:ss" of a date counted in days since 30 December 1899
// (the fraction the time of day).
std::string OleDateText(double days);

}  // namespace list_pages

// The system notices given by number: 315 texts compiled into the client,
// so that the server sends a notice code and up to five parameters instead
// of the text. Several entries are empty.
#pragma once
#include <cstdint>
#include <string_view>

namespace gamedata {

inline constexpr int kNoticeCount = 315;

// The text of notice code 0..314; an empty text for any other code.
std::string_view NoticeText(int32_t code);

}  // namespace gamedata

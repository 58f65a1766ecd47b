// Files only their owner may read: a file that holds other players' records
// is created with owner-only permissions (read and write for the owner,
// nothing for others) and is never followed through a symbolic link.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes the bytes to the file, creating it owner-only when missing:
// appended to the end (append) or replacing what it held. False when the
// file cannot be opened or written.
bool WriteOwnerOnlyFile(const std::string& path, std::string_view bytes, bool append);

}  // namespace platform

// The game servers of server.ini: one server per line, the display name
// before the first "*", the address after it up to the next "*" (or to the
// end of the line); anything after a second "*" is not read. The address is
// an opaque text, compared as it stands with the gateway the client used.
//
// Entries keep the line they came from (entry i is line i), so a line that
// names no server (no "*", or nothing before it) leaves its entry empty and
// the entries after it keep their numbers. Every line of the file is read;
// a list that offers fewer servers takes its own share of the entries.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct ServerListEntry {
  std::string Name;
  std::string Address;
  // A server a row may offer: one with a name.
  bool Named() const { return !Name.empty(); }
};

// The entries of a server.ini text (index i: line i + 1). A line's final
// carriage return is not part of it.
std::vector<ServerListEntry> ParseServerList(std::string_view text);
// The entries of the file; a file that cannot be read gives none and a
// warning-log line naming it.
std::vector<ServerListEntry> ReadServerList(const std::string& path);

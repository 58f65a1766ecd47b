#include "base/qm_serverlist.h"

#include <fstream>
#include <sstream>

#include "base/qm_filelog.h"

std::vector<ServerListEntry> ParseServerList(std::string_view text) {
  std::vector<ServerListEntry> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ServerListEntry entry;
    const size_t star = line.find('*');
    if (star != std::string_view::npos) {
      entry.Name = std::string(line.substr(0, star));
      const size_t next = line.find('*', star + 1);
      entry.Address = std::string(line.substr(star + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                        : next - star - 1));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<ServerListEntry> ReadServerList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogWarning("server list " + path + " cannot be read: no servers offered");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseServerList(text.str());
}

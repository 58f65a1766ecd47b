#include "gamedata/data_file.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/file_write.h"
#include "platform/zeroblock.h"

namespace gamedata {

std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  // Room for the whole file at once, its pages mapped in together: no
  // growing copies, no fault per page (a file that grows meanwhile still
  // reads to its end).
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > 0 && size <= (std::uintmax_t{1} << 30)) {
    bytes.reserve(static_cast<std::size_t>(size));
    platform::PrefaultBlock(bytes.data(), static_cast<std::size_t>(size));
  }
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return bytes;
}

void WriteDataFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  if (!platform::WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace gamedata

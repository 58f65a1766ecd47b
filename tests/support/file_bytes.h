// The bytes of a whole file in one read (empty when it cannot be read). Test
// code is compiled unoptimised with memory checks through calls: reading a
// file a character at a time through stream iterators cost a second or more
// per stored picture or archive.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

template <class Bytes>
Bytes ReadWholeFile(const std::string& path) {
  Bytes bytes;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return bytes;
  const std::streamoff size = in.tellg();
  if (size <= 0) return bytes;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

inline std::string FileText(const std::string& path) { return ReadWholeFile<std::string>(path); }
inline std::vector<uint8_t> FileData(const std::string& path) { return ReadWholeFile<std::vector<uint8_t>>(path); }

}  // namespace test_support

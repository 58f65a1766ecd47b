// server.ini over arbitrary text: the screenshot label's server name of a
// host, read from the text and from the file, and the jail log's server
// lines (a file of more lines than the list holds is refused with a range
// error). Never a crash or an overread.
//
// Input: a host (up to the first zero byte), then the file's text.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "data_folder_fuzz.h"
#include "graphics/widgets/qm_screenshot.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/skill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string host = input.substr(0, zero);
  const std::string text = zero == std::string::npos ? std::string() : input.substr(zero + 1);
  const std::string name = ServerNameOfHostIn(text, host);
  if (name.size() > text.size()) __builtin_trap();
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  folder.Write("server.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (ServerNameOfHost(host) != name) __builtin_trap();
  Tqm_MsgSender sender([](const std::string& m) { return static_cast<int32_t>(m.size()); });
  try {
    LoadServerLines(sender);
    if (sender.ServerLineCount != static_cast<int32_t>(sender.ServerLines.size())) __builtin_trap();
  } catch (const std::exception&) {
  }
  return 0;
}

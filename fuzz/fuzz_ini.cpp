// Ini files are outside input: any bytes must read without a crash, and a
// write must read back as written while leaving the rest readable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ini.h"

// Writes the input to a temporary file, reads each listed key as text, number and flag, then
// changes the file through the same object and aborts if a change does not show. The process id in
// the name keeps parallel runs apart.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_ini_" + std::to_string(::getpid()) + ".ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::IniFile ini(path);
  for (const auto& section : ini.ReadSections()) {
    for (const auto& key : ini.ReadSection(section)) {
      ini.ReadString(section, key, "");
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
    }
    ini.ReadSectionValues(section);
  }
  // Reading back in another letter case also requires names to match regardless of case. A write
  // that returns false skips the check.
  if (ini.WriteString("Fuzz", "Key", "value") && ini.ReadString("fuzz", "key", "") != "value") std::abort();
  if (ini.WriteInteger("Fuzz", "Number", -17) && ini.ReadInteger("FUZZ", "NUMBER", 0) != -17) std::abort();
  ini.DeleteKey("Fuzz", "Key");
  if (ini.ValueExists("Fuzz", "Key")) std::abort();
  const auto sections = ini.ReadSections();
  if (!sections.empty()) {
    ini.EraseSection(sections.front());
    if (ini.SectionExists(sections.front())) std::abort();
  }
  std::remove(path.c_str());
  return 0;
}

// The demo role's settings file (prlfile\gn30000010001.prl; the loopback
// server logs in the demo and a newly made role under that id).
#include "gendata/account_settings.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "datawriter/datawriter.h"
#include "platform/paths.h"

namespace {

constexpr const char* kAccountSettingsName = "prlfile\\gn30000010001.prl";
constexpr size_t kAccountRecordSize = 492;

void PutAccountI32(datawriter::Bytes& r, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

datawriter::Bytes AccountSettingsRecord() {
  datawriter::Bytes r(kAccountRecordSize, 0);
  r[0] = 0;  // music
  r[1] = 0;  // sound effects
  r[2] = 2;  // chat channel 轻声细语
  // The chat-channel switches, in the settings' order: all on but channels
  // 8 and 10 (the seventh and the tenth byte).
  for (int c = 0; c < 13; ++c) r[3 + static_cast<size_t>(c)] = (c == 6 || c == 9) ? 0 : 1;
  for (size_t i = 16; i < 53; ++i) r[i] = 1;
  // Options 1..18 as a fresh client has them, the names option (5) on.
  const uint8_t first[18] = {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 18; ++i) r[53 + i] = first[i];
  r[71] = 1;  // option 19 off, stored inverted
  r[72] = 1;  // option 20
  r[73] = 1;
  r[74] = 1;  // option 22
  r[75] = 1;  // option 23
  r[76] = 0;
  r[77] = r[78] = r[79] = 1;  // options 25..27 off, stored inverted
  r[80] = 1;
  r[81] = 0;                  // option 28
  r[82] = 1;                  // option 29
  r[83] = 0;                  // option 30: the view keeps the own character centred
  r[84] = r[85] = 1;          // options 31, 32
  r[86] = 1;                  // option 24
  for (size_t i = 87; i < 103; ++i) r[i] = 1;
  for (size_t i = 103; i < 133; ++i) r[i] = 1;  // the hot-key channels
  r[133] = 1;                                    // shortcut page 1
  const int32_t page1[8] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  const int32_t page2[3] = {3002, 2000, 2007};
  for (int p = 0; p < 9; ++p)
    for (int s = 0; s < 8; ++s) {
      int32_t v = -1;
      if (p == 0) v = page1[s];
      if (p == 1 && s < 3) v = page2[s];
      PutAccountI32(r, 136 + static_cast<size_t>(p * 32 + s * 4), v);
    }
  const uint16_t colours[9] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
  for (int c = 0; c < 9; ++c) {
    r[424 + c * 2] = static_cast<uint8_t>(colours[c] & 0xFF);
    r[424 + c * 2 + 1] = static_cast<uint8_t>(colours[c] >> 8);
  }
  for (int i = 0; i < 7; ++i) r[484 + i] = static_cast<uint8_t>(i + 1);
  r[491] = 0;
  return r;
}

}  // namespace

namespace gendata {

void WriteDemoSettings(const std::string& root) {
  const std::string path = platform::ResolvePath(root, kAccountSettingsName);
  if (std::filesystem::exists(path)) return;
  datawriter::WriteFileBytes(path, AccountSettingsRecord());
}

}  // namespace gendata

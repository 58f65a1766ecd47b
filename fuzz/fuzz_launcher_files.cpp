// The shell's small settings files over arbitrary bytes: the version ini,
// the two-byte display file Other.dat, the tester's setting\Setting.ini (its
// switches and the server's check replies) and the player's GameSetting.ini,
// read as the start reads them. Never a crash or an overread, and what they
// leave stays in its range: the display mode 0 or 1, a check reply of seven
// bytes or none, a duration in whole seconds; the language kind written to
// GameSetting.ini reads back.
//
// Input: a selector byte (modulo 4: the version ini, Other.dat, Setting.ini,
// GameSetting.ini), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data_folder_fuzz.h"
#include "shell/qm_launcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 16)) return 0;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  folder.Clear();
  const uint8_t* file = data + 1;
  const size_t bytes = size - 1;
  switch (data[0] % 4) {
    case 0:
      folder.Write("version\\VXHSVer.ini", file, bytes);
      LanguageType = 0;
      ReadVersionIni();
      break;
    case 1: {
      folder.Write("Other.dat", file, bytes);
      FullScreenMode = 0;
      const OtherDat d = ReadOtherDat();
      if (!d.present || FullScreenMode > 1) std::abort();
      if (bytes >= 1 && file[0] <= 1 && FullScreenMode != file[0]) std::abort();
      if (d.switchWithoutAsking != (bytes >= 2 ? file[1] : 0)) std::abort();
      break;
    }
    case 2:
      folder.Write("setting\\Setting.ini", file, bytes);
      ReadTesterSettings();
      if (SpWugonOpen > 1 || SpWugonProcessTime < 0 || SpWugonProcessTime % 1000 != 0) std::abort();
      ReadServerCheckReply();
      if (!ServerCheckReply.empty() && ServerCheckReply.size() != 7) std::abort();
      if (!ServerShipCheckSet && ServerShipCheckValue != 0) std::abort();
      break;
    case 3: {
      folder.Write("GameSetting.ini", file, bytes);
      ReadGameSetting();
      const int value = ChineseType == 0 ? 1 : 0;
      StoreChineseType(value);
      ChineseType = -1;
      ReadGameSetting();
      if (ChineseType != value) std::abort();
      break;
    }
  }
  SpWugonOpen = 0;
  SpWugonProcessTime = 0;
  KongFuTestOpen = 0;
  KongFuTestLevel = 0;
  LanguageType = 0;
  ChineseType = 0;
  FullScreenMode = 0;
  ServerCheckReply.clear();
  ServerShipCheckValue = 0;
  ServerShipCheckSet = false;
  return 0;
}

#include "shell/qm_launcher.h"

#include <cstdio>
#include <fstream>

#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "gamedata/font_order.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "graphics/wex_kfmanager.h"
#include "platform/file_write.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "ui/stage_view.h"

std::string LauncherAccount;
std::string LauncherPassword;
std::string GatewayAddress;
int32_t GatewayPortNumber = 0;
std::string CaptionWord1;
std::string CaptionWord2;
uint8_t ContractRequested = 0;

int32_t LanguageType = 0;
int32_t ChineseType = 0;
uint8_t FullScreenMode = 0;

uint8_t SpWugonOpen = 0;
int32_t SpWugonProcessTime = 0;
uint8_t KongFuTestOpen = 0;
int32_t KongFuTestLevel = 0;

const char* const kLauncherRequiredText = "无法单独启动客户端，需要通过登陆器启动！";
const char* const kLauncherSwitchesLine =
    "Start the client with the launcher's switches: -r vxhs -gwsip ADDRESS -gwsport PORT";

namespace {

bool SameText(const std::string& a, const char* b) {
  return UpperCaseLetters(a) == UpperCaseLetters(b);
}

std::string DataPath(const char* name) {
  const std::string root = ShareFolder.empty() ? platform::ProgramFolder() : ShareFolder;
  return platform::ResolvePath(root, name);
}

}  // namespace

void ClearLauncherValues() {
  LauncherAccount.clear();
  WipeLauncherPassword();
  GatewayAddress.clear();
  GatewayPortNumber = 0;
  CaptionWord1.clear();
  CaptionWord2.clear();
  ContractRequested = 0;
}

void WipeLauncherPassword() {
  volatile char* p = LauncherPassword.data();
  for (size_t i = 0; i < LauncherPassword.size(); ++i) p[i] = 'x';
  LauncherPassword.clear();
}

namespace {

// What the login window takes from the launcher.
bool SetLauncherViewHooks() {
  StageViewHooks.TakeLauncherLogin = [](Tqm_Editor& account, Tqm_Editor& password) {
    if (!LauncherAccount.empty()) account.SetText(LauncherAccount);
    if (!LauncherPassword.empty()) password.SetText(LauncherPassword);
    WipeLauncherPassword();
  };
  StageViewHooks.GivenAccount = []() -> const std::string& { return LauncherAccount; };
  StageViewHooks.RereadTesterSettings = ReadTesterSettings;
  return true;
}

// Set before main runs: the login window comes first.
[[maybe_unused]] const bool kLauncherViewSet = SetLauncherViewHooks();

}  // namespace

LaunchResult ParseLauncherSwitches(const std::vector<std::string>& params) {
  if (params.empty()) return LaunchResult::NoParameters;
  bool product = false, haveIp = false, havePort = false;
  auto next = [&](size_t& i) -> std::string {
    if (i + 1 < params.size()) return params[++i];
    ++i;
    return std::string();
  };
  for (size_t i = 0; i < params.size(); ++i) {
    const std::string& p = params[i];
    if (SameText(p, "-r")) {
      if (i + 1 >= params.size()) break;  // nothing to consume
      if (SameText(next(i), "vxhs")) product = true;
    } else if (SameText(p, "-showcontract")) {
      ContractRequested = 1;
    } else if (SameText(p, "-gwsip")) {
      GatewayAddress = next(i);
      haveIp = true;
    } else if (SameText(p, "-gwsport")) {
      const std::string v = next(i);
      try {
        GatewayPortNumber = StrToIntChecked(v);
        havePort = true;
      } catch (const std::exception&) {
        GatewayPortNumber = 0;
        AddErrorLog("-gwsport: not a number");
      }
    } else if (SameText(p, "-lsname")) {
      CaptionWord1 = next(i);
    } else if (SameText(p, "-gwsname")) {
      CaptionWord2 = next(i);
    } else if (SameText(p, "-account")) {
      LauncherAccount = next(i);
    } else if (SameText(p, "-password")) {
      WipeLauncherPassword();
      LauncherPassword = next(i);
    }
  }
  return (product && haveIp && havePort) ? LaunchResult::Ok : LaunchResult::Incomplete;
}

void ReadVersionIni() {
  const std::string path = DataPath("version\\VXHSVer.ini");
  if (!platform::FileExists(path)) return;
  LanguageType = platform::IniFile(path).ReadInteger("LanguageType", "Type", 0);
}

std::string OtherDatPath() { return platform::ProgramPath("Other.dat"); }

OtherDat ReadOtherDat() {
  OtherDat d;
  std::ifstream in(OtherDatPath(), std::ios::binary);
  if (!in) return d;
  d.present = true;
  char bytes[2] = {0, 0};
  in.read(bytes, 2);
  const std::streamsize got = in.gcount();
  if (got >= 1) {
    const uint8_t b0 = static_cast<uint8_t>(bytes[0]);
    if (b0 == 0) FullScreenMode = 0;
    else if (b0 == 1) FullScreenMode = 1;
  }
  if (got >= 2) d.switchWithoutAsking = static_cast<uint8_t>(bytes[1]);
  return d;
}

bool WriteOtherDat() {
  const uint8_t second = qm_GameSet ? qm_GameSet->Options[20] : FullScreenMode;
  const char bytes[2] = {static_cast<char>(FullScreenMode), static_cast<char>(second)};
  return platform::WriteWholeFile(OtherDatPath(), std::string_view(bytes, 2));
}

void ReadTesterSettings() {
  const std::string path = platform::ProgramPath("setting\\Setting.ini");
  if (!platform::FileExists(path)) return;
  const platform::IniFile ini = platform::IniFile::ReadOnce(path);
  SpWugonOpen = ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0) & 0xFF ? 1 : 0;
  const int32_t seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
  // A negative or oversized duration is refused (the built-in durations stay).
  SpWugonProcessTime = (seconds < 0 || seconds > 2147483) ? 0 : seconds * 1000;
  KongFuTestOpen = static_cast<uint8_t>(ini.ReadInteger("KongFuTest", "Playing_KongFuF_Open", 0) & 0xFF);
  KongFuTestLevel = ini.ReadInteger("KongFuTest", "Test_KongFuFSPLV", 0);
  // A re-read (F12) reaches the martial-skill manager, which took the
  // switch and the level when it was made.
  if (KFManager) {
    KFManager->TestSpeedOpen = KongFuTestOpen != 0;
    KFManager->TestSpeedGrade = KongFuTestLevel;
  }
}

std::string ServerCheckReply;
uint32_t ServerShipCheckValue = 0;
bool ServerShipCheckSet = false;

namespace {

int LauncherHexDigit(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                : -1;
}

}  // namespace

void ReadServerCheckReply() {
  ServerCheckReply.clear();
  ServerShipCheckValue = 0;
  ServerShipCheckSet = false;
  const std::string path = platform::ProgramPath("setting\\Setting.ini");
  if (!platform::FileExists(path)) return;
  const platform::IniFile ini = platform::IniFile::ReadOnce(path);
  const std::string hex = ini.ReadString("Server", "CheckReply", "");
  std::string bytes;
  for (size_t i = 0; hex.size() == 14 && i < hex.size(); i += 2) {
    const int high = LauncherHexDigit(hex[i]), low = LauncherHexDigit(hex[i + 1]);
    if (high < 0 || low < 0) break;
    bytes += static_cast<char>(high * 16 + low);
  }
  if (bytes.size() == 7) ServerCheckReply = bytes;
  else if (!hex.empty()) AddErrorLog("setting\\Setting.ini [Server] CheckReply is not 14 hex digits: ignored");
  const std::string ship = ini.ReadString("Server", "ShipCheckReply", "");
  uint32_t value = 0;
  size_t digits = 0;
  for (char c : ship) {
    const int d = LauncherHexDigit(c);
    if (d < 0) break;
    value = value << 4 | static_cast<uint32_t>(d);
    ++digits;
  }
  if (ship.size() == 8 && digits == 8) {
    ServerShipCheckValue = value;
    ServerShipCheckSet = true;
  } else if (!ship.empty()) {
    AddErrorLog("setting\\Setting.ini [Server] ShipCheckReply is not 8 hex digits: ignored");
  }
}

std::string GameSettingPath() { return platform::ProgramPath("GameSetting.ini"); }

void ReadGameSetting() {
  ChineseType = 0;
  const std::string path = GameSettingPath();
  if (!platform::FileExists(path)) {
    if (!platform::CreateFileIfMissing(path)) AddErrorLog("GameSetting.ini cannot be made");
    return;
  }
  ChineseType = platform::IniFile(path).ReadInteger("ChineseTranslate", "ChineseType", 0);
}

void WriteGameSetting() {
  const std::string path = GameSettingPath();
  if (platform::FileExists(path)) platform::IniFile(path).WriteInteger("ChineseTranslate", "ChineseType", ChineseType);
}

void StoreChineseType(int value) {
  ChineseType = value;
  WriteGameSetting();
}

bool LoadFontOrderTables() {
  const std::string root = ShareFolder.empty() ? platform::ProgramFolder() : ShareFolder;
  return LoadFontOrderFiles(root, [](const std::string& line) { AddErrorLog(line); });
}

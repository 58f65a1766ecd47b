// The launcher's switches and the shell's small settings files: the version
// ini, the two-byte display file Other.dat, the tester's setting\Setting.ini
// and the player's GameSetting.ini, and the font order tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- launcher values (set by ParseCommandLine) ------------------------------
extern std::string LauncherAccount;
// Held only until the login window has taken it; never logged or written.
extern std::string LauncherPassword;
extern std::string GatewayAddress;
extern int32_t GatewayPortNumber;
extern std::string CaptionWord1;
extern std::string CaptionWord2;
extern uint8_t ContractRequested;

// ---- settings ----------------------------------------------------------------
extern int32_t LanguageType;   // 0, 1 or 2 (2: the "_gat" files)
extern int32_t ChineseType;    // 0 simplified, else traditional
extern uint8_t FullScreenMode;  // 1 full screen, 0 window

// The tester switches of setting\Setting.ini.
extern uint8_t SpWugonOpen;
extern int32_t SpWugonProcessTime;  // ms
extern uint8_t KongFuTestOpen;
extern int32_t KongFuTestLevel;

// The seven bytes agreed with the server that answer its check (code 181
// sub-code 33): setting\Setting.ini, section [Server], key CheckReply, as
// 14 hex digits. Empty when the setting is missing or not of that form.
extern std::string ServerCheckReply;
// The 32-bit value agreed with the server that answers its ship check (code
// 186 sub-code 108): setting\Setting.ini, section [Server], key
// ShipCheckReply, as 8 hex digits (the number, most significant digit
// first). ServerShipCheckSet is false when the setting is missing or not of
// that form.
extern uint32_t ServerShipCheckValue;
extern bool ServerShipCheckSet;
// Reads ServerCheckReply and the ship check's value (a bad value is logged
// and leaves its reply unset).
void ReadServerCheckReply();

// The launcher text shown when the client is started on its own.
extern const char* const kLauncherRequiredText;
// The line the no-switch box adds for the built-in font, which has no
// Chinese.
extern const char* const kLauncherSwitchesLine;

// Clears the launcher values (port 0).
void ClearLauncherValues();
// Overwrites the launcher password with a filler and empties it.
void WipeLauncherPassword();

enum class LaunchResult {
  Ok,            // the product switch, "-gwsip" and "-gwsport" were all given
  NoParameters,  // the program was started without any parameter
  Incomplete,    // a required switch is missing
};
// Walks the parameters (without the program name). A port that is no
// number leaves the port 0 and counts as a missing "-gwsport".
LaunchResult ParseLauncherSwitches(const std::vector<std::string>& params);

// The version ini: ShareFolder + "version\VXHSVer.ini".
void ReadVersionIni();

// Other.dat in the program folder. Returns the second byte (the display is
// switched without asking when it is 1); a missing file reads as window mode
// and asking.
struct OtherDat {
  bool present = false;
  uint8_t switchWithoutAsking = 0;
};
OtherDat ReadOtherDat();
// Rewrites Other.dat: FullScreenMode, then the auto-reconnect option of the
// settings object (or FullScreenMode again without one). False when it
// could not be written (the old file stays).
bool WriteOtherDat();
std::string OtherDatPath();

// setting\Setting.ini (when it exists).
void ReadTesterSettings();

// GameSetting.ini in the program folder: ChineseType := its value (the file
// is created empty when missing).
void ReadGameSetting();
// Writes ChineseType when the file exists.
void WriteGameSetting();
// ChineseType := value, written when the file exists (the font renderer's
// initialisation calls it).
void StoreChineseType(int value);
std::string GameSettingPath();

// The two font order tables of the data folder; problems go to the error log.
bool LoadFontOrderTables();

/*
 * Holds the small helpers behind the Pya windows and the one KitHooks object the kits call the
 * game through. The item routines reach the message log and the role's container through those
 * hooks and cope with unset ones. The duration text is plain arithmetic, and the login marker
 * works on a file path resolved under the data folder.
 */
#include "graphics/kits/pya_util.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/qm_filelog.h"
#include "gamedata/const_texts.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/file_write.h"
#include "platform/paths.h"

TPya_ForTeststr* PyaForTeststr = nullptr;
TKitHooks KitHooks;

bool ItemAlreadyActivated(uint16_t itemId, uint16_t secondWord, uint8_t slotByte) {
  uint32_t counter = 0;
  switch (itemId) {
    case 11178: case 12179: case 13103: case 14093: case 15117:
    case 18118: case 23053: case 24045: case 24086:
      // These items spread the counter over two places: the low two bits of secondWord are its
      // high part, so 3 and 232 make 3 * 256 + 232 = 1000.
      counter = (secondWord & 3u) * 256u + slotByte;
      break;
    case 26098: case 26099:
      counter = secondWord;
      break;
    default:
      return false;
  }
  if (counter == 1000) return false;
  if (KitHooks.AddNote) KitHooks.AddNote("该物品已启用，无法执行此动作", 0);
  return true;
}

void SecondsToText(uint32_t n, std::string& text) {
  const uint32_t seconds = n % 60;
  n /= 60;
  const uint32_t minutes = n % 60;
  n /= 60;
  const uint32_t hours = n % 24;
  const uint32_t days = n / 24;
  text.clear();
  // Same order as the first four unit texts; zero parts are left out. 90061 seconds split into 1,
  // 1, 1 and 1, while 3600 shows hours alone.
  const uint32_t parts[4] = {days, hours, minutes, seconds};
  for (size_t i = 0; i < 4; ++i)
    if (parts[i] != 0) text += std::to_string(parts[i]) + std::string(gamedata::DurationUnits[i]);
  if (text.empty()) text = gamedata::DurationUnits[4];
}

// The index counts used slots only, so it is not a slot number. An unset hook also gives -1.
int32_t IndexOfRoleItem(uint16_t itemId) {
  if (!KitHooks.ThirdContainerItems) return -1;
  const std::vector<uint16_t> items = KitHooks.ThirdContainerItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == itemId) return static_cast<int32_t>(i);
  return -1;
}

std::string TPya_ForTeststr::LoginFilePath() { return platform::ResolvePath(DataFolderPath(), "prlfile\\login.dat"); }

void TPya_ForTeststr::TouchLoginFile(uint8_t mode, std::string&) {
  const std::string path = LoginFilePath();
  if (mode == 1) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::ifstream in(path, std::ios::binary);
  } else if (mode == 2) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // A failed folder creation does not stop the attempt to write; its message is only added to
    // the log line if the write fails too.
    if (!platform::WriteWholeFile(path, "")) AddErrorLog("cannot write the login marker " + path + (ec ? ": " + ec.message() : std::string()));
  }
}

// Small routines of the Pya windows: the guard against acting on a
// time-limited item already in use, the text of a duration, the look-up of
// an item in the own role's third container, and the login marker file.
#pragma once
#include <cstdint>
#include <string>

// True (and a line in the message log) for a time-limited item whose use
// counter is not 1000; false for any other item.
bool ItemAlreadyActivated(uint16_t itemId, uint16_t secondWord, uint8_t slotByte);
// "1天1小时1分1秒"; "无" for 0.
void SecondsToText(uint32_t seconds, std::string& text);
// Index of the first used slot of the own role's third container holding
// the item; -1 when none.
int32_t IndexOfRoleItem(uint16_t itemId);

// The login marker file "prlfile/login.dat" under the data folder.
class TPya_ForTeststr {
 public:
  // Mode 1 opens an existing file and closes it; mode 2 makes it empty
  // (creating the folder when needed). A failure goes to the error log and
  // the login goes on. The text is neither read nor written.
  void TouchLoginFile(uint8_t mode, std::string& text);
  // The path of the file.
  static std::string LoginFilePath();
};

// The one instance, made when the drawing surfaces are; nullptr before.
extern TPya_ForTeststr* PyaForTeststr;

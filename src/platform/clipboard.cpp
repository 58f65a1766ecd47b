/*
 * Reads and writes go to SDL's clipboard, converted between GBK and UTF-8, while its video
 * subsystem is up, otherwise to one string in the process; a text is not carried over between the
 * two.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/codepage.h"

namespace platform {

namespace {

std::string& MemoryClipboard() {
  static std::string text;
  return text;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string ClipboardText() {
  if (!SystemClipboard()) return MemoryClipboard();
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return std::string();
  std::string gbk = Utf8ToGbk(utf8);
  SDL_free(utf8);
  return gbk;
}

bool SetClipboardText(std::string_view gbk) {
  if (!SystemClipboard()) {
    MemoryClipboard() = std::string(gbk);
    return true;
  }
  return SDL_SetClipboardText(GbkToUtf8(gbk).c_str()) == 0;
}

}  // namespace platform

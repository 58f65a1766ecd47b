// The agreement file over arbitrary contents: read line by line,
// unscrambled, converted for display and shown in the choice box (headless:
// the box's answer ends the program or goes on). Never a crash or an
// overread.
//
// Input: a byte whose bit 0 picks the language (the "_gat" file), then the
// file's bytes.
#include <cstddef>
#include <cstdint>

#include "data_folder_fuzz.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  const int32_t language = LanguageType;
  LanguageType = (data[0] & 1) ? 2 : 0;
  FuzzDataFolder::Get().Write(LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat", data + 1, size - 1);
  TForm1 form(nullptr);
  try {
    form.ShowContract();
  } catch (const EProgramExit&) {
  }
  platform::TakeShownDialogs();
  LanguageType = language;
  return 0;
}

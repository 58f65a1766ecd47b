// The role's palette files over arbitrary contents: the bytes stand as the
// three palette files the role needs and as as many of the optional ones as
// the first byte says (so that the table's room runs out); every name read
// is looked up again. A short or odd file is read for its whole records,
// never past them or past the table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "data_folder_fuzz.h"
#include "world/mainrole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  folder.Clear();
  const int optional = data[0] % 32;
  ++data;
  --size;
  for (const char* name : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) folder.Write(name, data, size);
  for (int i = 0; i < optional; ++i) {
    const std::string name = i < 13 ? "role\\boy" + std::string(i + 3 < 10 ? "0" : "") + std::to_string(i + 3) + ".pal"
                                    : "role\\girl" + std::string(i - 4 < 10 ? "0" : "") + std::to_string(i - 4) + ".pal";
    folder.Write(name, data, size);
  }
  try {
    Tmainrole role;
    if (role.PaletteCount < 0 || role.PaletteCount > kRolePaletteCapacity) __builtin_trap();
    for (int32_t i = 0; i < role.PaletteCount; ++i)
      if (role.FindPalette(role.Palettes[static_cast<size_t>(i)].Name) < 0) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  platform::TakeShownDialogs();
  return 0;
}

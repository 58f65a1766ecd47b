// The small tables over arbitrary contents: the effect, daily-login and
// move-map files, the role's server lists and the banned-word file.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "gamedata/day_login_table.h"
#include "gamedata/dirty_word.h"
#include "gamedata/effect_table.h"
#include "gamedata/plugin_common.h"
#include "gamedata/role_sync_info.h"

// Passes the same bytes to each reader in turn, then queries what was loaded; only out_of_range
// from the two list reads is caught, so any other exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const std::uint8_t> in(data, size);
  std::string_view text(reinterpret_cast<const char*>(data), size);

  gamedata::TEffectTBManager effects;
  effects.LoadFromBytes(in);
  for (const auto& r : effects.Records()) {
    for (int l = 0; l < gamedata::kEffectListCount; ++l) {
      int n = r.PairCount(l);
      // The count bounds the Pair calls below, so a value out of range traps before it is used.
      if (n < 0 || n > gamedata::kEffectPairsPerList) __builtin_trap();
      for (int i = 0; i < n; ++i) r.Pair(l, i);
    }
    effects.FindById(r.Id());
  }
  gamedata::ParseEffectList(text);

  gamedata::TDayLoginItemTBManager login;
  login.LoadFromBytes(in);
  login.FindByDay(login.MaxDay());

  gamedata::TPlugIn_Common moves;
  moves.LoadFromBytes(in);

  gamedata::TRole_SyncInfo sync;
  try {
    sync.ReadList1(text);
  } catch (const std::out_of_range&) {
  }
  // A separate guard lets the second list be read even when the first throws.
  try {
    sync.ReadList2(text);
  } catch (const std::out_of_range&) {
  }

  gamedata::NJL_DirtyWord words;
  // Takes at most 16 words, skipping every fourth byte; a 5-byte input gives words of 3 and 1
  // bytes, and i < size keeps substr from throwing.
  for (std::size_t i = 0; i < size && i < 64; i += 4) words.Add(text.substr(i, 3));
  words.Contains(text);
  words.MaskText(text);
  return 0;
}

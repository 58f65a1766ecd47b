// The code-252 messages of battle mode 19 with a battle in place: the own
// character (1000) and two others (1001, 1002) hold team slots 1, 2 and 8,
// the mode's panel exists, and the battle field is a usable square.
//
// Input: a map byte (taken modulo the maps below), a field-size byte (the
// last row and column, at most 250), then messages of a 16-bit length (low
// byte first) and that many payload bytes (the sub-code first).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <string>

#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/trade/zor_dotastore.h"
#include "fuzz_input.h"
#include "game_fuzz.h"
#include "support/views/competitions_view.h"
#include "support/views/trade_view.h"
#include "world/qm_man.h"

namespace {

constexpr int32_t kWar19FuzzMaps[] = {1000, 17001, 17002, 17003, 17011, 17050, 17128, 17129, 17339, 17340, 17341};

void War19FuzzField(TQo_Fight& f, uint8_t size) {
  f.BattleMode = 19;
  f.GridSize = std::min<uint8_t>(size, 250);
  for (int r = 0; r <= f.GridSize; ++r)
    for (int c = 0; c <= f.GridSize; ++c) {
      f.Grid(r, c).Usable = 1;
      f.Grid(r, c).CellFlag = 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CompetitionsView().ArrangeWarkind19SlotTable().Clear();
  CompetitionsView().ArrangeWarkind19SlotTable()[1].PlayerId = 1000;
  CompetitionsView().ArrangeWarkind19SlotTable()[2].PlayerId = 1001;
  CompetitionsView().ArrangeWarkind19SlotTable()[8].PlayerId = 1002;
  CompetitionsView().SetWarkind19WarningTime(0);
  {
    FuzzGame game(FuzzGame::kMen | FuzzGame::kRole | FuzzGame::kScene | FuzzGame::kBattle);
    OwnMan()->MapNo = static_cast<uint16_t>(kWar19FuzzMaps[data[0] % std::size(kWar19FuzzMaps)]);
    War19FuzzField(*QoFight, data[1]);
    CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
    Tqm_StageCtrl& stage = game.Stage();
    size_t i = 2;
    while (i + 2 <= size) {
      const size_t n = static_cast<size_t>(data[i] | data[i + 1] << 8);
      i += 2;
      DispatchOrDrop(stage, 0xFC, TakePayload(data, size, i, n));
      // The panel's shown hero and skill slots stay in range.
      if (CompetitionsView().Warkind19Form()->ShownHero > Warkind19Slots::kSlots ||
          CompetitionsView().Warkind19Form()->ChosenSkill > 4)
        std::abort();
      if (QoFight && QoFight->PlayerCount > TQo_Fight::kSideSlots) std::abort();
    }
    TradeView().FreeDotaShopWindow();
    CompetitionsView().FreeWarkind19Form();
  }
  CompetitionsView().ArrangeWarkind19SlotTable().Clear();
  return 0;
}

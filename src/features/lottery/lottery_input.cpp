// The lotteries' steps in the game's input: Esc in a number field of the
// numbers lottery only empties that field, as in any editor; the window
// stays until its cancel or buy button.
#include "features/lottery/lottery_module.h"

#include "features/lottery/lottery_state.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "platform/input.h"
#include "ui/input/qm_inputregistry.h"

namespace {

// After the other windows' own Esc steps.
constexpr int kModalEscapeLotteryFields = 140;

}  // namespace

void LotteryModule::WireInput(Tqm_InputRegistry& input) {
  input.ModalEscapes.Add(kModalEscapeLotteryFields, [](Tqm_GrBasic* modalRoot) {
    Wex_LotteryHandle* window = LotteryState::Of(LotteryModule::Get()).LotteryHandle.get();
    if (!window || modalRoot != window || !qm_MenuHandler) return false;
    for (Tqm_Editor* field : window->NumberEdits) {
      if (field != qm_MenuHandler->Active) continue;
      uint16_t key = platform::VK_ESCAPE;
      field->KeyDown(key, TShiftState{});
      return true;
    }
    return false;
  });
}

/*
 * Creates the stage's two draggable buttons, restores their places from a per-account file and
 * later removes them. MadeMoneyButtons owns both and is the state shared here: set-up fills its
 * empty slots at the default places, then the load moves the buttons to the stored ones. A drop
 * writes both places back. The window manager gets bare pointers, so take-down unregisters a
 * button before freeing it.
 */
#include "shell/money_buttons_setup.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "handlers/handlers.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "shell/qm_stagectrl.h"

namespace {

constexpr int32_t kMoneyButtonSize = 44;
constexpr std::array<std::pair<int32_t, int32_t>, 2> kMoneyButtonPlaces{{{660, 5}, {710, 5}}};

std::array<std::unique_ptr<Tqm_DragButton>, 2> MadeMoneyButtons;

// The places carry no index, so their order alone ties a record to its button.
std::vector<std::pair<int32_t, int32_t>> MoneyButtonPlaces() {
  std::vector<std::pair<int32_t, int32_t>> places;
  for (const auto& b : MadeMoneyButtons)
    if (b) places.emplace_back(b->Left, b->Top);
  return places;
}

void SaveMoneyButtonPlaces() {
  if (qm_StageCtrl) SaveMoneyButtons(qm_StageCtrl->Handlers, MoneyButtonPlaces());
}

// The account's file gives each button, in order, its left and top; without
// a file the default places are written. A record cut short is left out
// (its button keeps its place) with a warning line.
void LoadMoneyButtonPositions() {
  if (!qm_StageCtrl) return;
  const auto account = static_cast<uint32_t>(qm_StageCtrl->LoginId);
  const std::string path = accountfiles::PrlPath(accountfiles::AccountFile::MoneyButtons, account);
  if (!platform::FileExists(path)) return SaveMoneyButtonPlaces();
  std::string bytes;
  // A failed read leaves the buttons where they are and does not overwrite the file.
  if (!accountfiles::ReadFileBytes(path, bytes, 4096)) return LogWarning("the money buttons' places could not be read from " + path);
  FieldReader r(bytes, "money button places");
  for (auto& b : MadeMoneyButtons) {
    // A record is two 32-bit values. With 12 bytes, the first button takes 8 and the second finds
    // 4 left, which warns; with exactly 8, the load ends silently.
    if (!r.Has(8)) {
      if (r.Remaining() > 0) LogWarning("the money buttons' place file " + path + " ends inside a record");
      return;
    }
    // Both values are read before the slot is tested, so an empty slot still uses up its record.
    const int32_t left = r.NextI32("left");
    const int32_t top = r.NextI32("top");
    if (b) b->SetBounds(left, top, kMoneyButtonSize, kMoneyButtonSize);
  }
}

}  // namespace

void SetUpMoneyButtons() {
  for (size_t i = 0; i < MadeMoneyButtons.size(); ++i) {
    if (MadeMoneyButtons[i]) continue;
    auto b = std::make_unique<Tqm_DragButton>();
    b->SetBounds(kMoneyButtonPlaces[i].first, kMoneyButtonPlaces[i].second, kMoneyButtonSize, kMoneyButtonSize);
    b->Picture = WidgetCanvas().FindPicture("Btn21" + std::to_string(i + 1));
    b->Tag = static_cast<int32_t>(i);
    b->Value = static_cast<int32_t>(i);
    // The first button is the mall's; the second has no click of its own.
    b->OnClick = [](int32_t index) {
      if (index == 0) TradeModule::Get().ShowMall();
    };
    b->OnDrop = [](Tqm_GrBasic*, TObject*) { SaveMoneyButtonPlaces(); };
    if (qm_MenuHandler) {
      qm_MenuHandler->AddForm(b.get());
      qm_MenuHandler->ShowForm(b.get(), true);
    }
    // Moving the unique_ptr keeps the button's address, so the pointer registered above stays
    // valid.
    MadeMoneyButtons[i] = std::move(b);
  }
  // Runs after the loop because a missing file is written from the buttons' current places.
  LoadMoneyButtonPositions();
}

void TakeDownMoneyButtons() {
  for (auto& b : MadeMoneyButtons) {
    if (!b) continue;
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveHideForm(b.get());
      qm_MenuHandler->RemoveRestoreForm(b.get());
      qm_MenuHandler->RemoveForm(b.get());
      qm_MenuHandler->Forget(b.get());
    }
    b.reset();
  }
}

// The array keeps ownership; the pointer dangles after TakeDownMoneyButtons.
Tqm_DragButton* MoneyButton(size_t index) {
  return index < MadeMoneyButtons.size() ? MadeMoneyButtons[index].get() : nullptr;
}

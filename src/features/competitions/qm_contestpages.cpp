#include "features/competitions/qm_contestpages.h"

#include "graphics/qm_menuhandler.h"

Tqm_WugonHistoryForm* WugonHistoryForm = nullptr;
Tqm_FactionRaceForm* FactionRaceForm = nullptr;
Tqm_FactionHistoryForm* FactionHistoryForm = nullptr;
Tqm_PrizeForm* PrizeForm = nullptr;

namespace {

void ContestWindowToTop(Tqm_GrBasic* window) {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(window);
}

}  // namespace

Tqm_WugonHistoryForm::Tqm_WugonHistoryForm() { SetBounds(200, 100, 400, 380); }

void Tqm_WugonHistoryForm::ShowHistory(uint16_t held, uint16_t asked, const std::string& page) {
  Held = held;
  Asked = asked;
  Page = page;
  ContestWindowToTop(this);
}

Tqm_FactionRaceForm::Tqm_FactionRaceForm() { SetBounds(200, 100, 400, 380); }

void Tqm_FactionRaceForm::Show(PageKind kind, const std::string& page) {
  Kind = kind;
  Page = page;
}

Tqm_FactionHistoryForm::Tqm_FactionHistoryForm() { SetBounds(200, 100, 400, 380); }

void Tqm_FactionHistoryForm::ShowHistory(uint16_t school, uint16_t held, const std::string& page, uint16_t asked) {
  School = school;
  Held = held;
  Asked = asked;
  Page = page;
  ContestWindowToTop(this);
}

Tqm_PrizeForm::Tqm_PrizeForm() { SetBounds(250, 150, 300, 260); }

void Tqm_PrizeForm::Reset() {
  Count = 0;
  Prizes.fill(0);
  Place = 0;
}

void Tqm_PrizeForm::SetPrizes(int32_t count, const std::array<uint16_t, kPrizes>& prizes, uint8_t place) {
  Count = count;
  Prizes = prizes;
  Place = place;
}

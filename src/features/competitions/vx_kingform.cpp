#include "features/competitions/vx_kingform.h"

#include "graphics/qm_menuhandler.h"

TVX_KingForm* KingForm = nullptr;
TVX_KingBox* KingBox = nullptr;

TVX_KingForm::TVX_KingForm() { SetBounds(150, 60, 500, 460); }

void TVX_KingForm::Refresh(const std::array<ChampionTeamRecord, kTeams>& teams) {
  Teams = teams;
  ++Refreshes;
}

TVX_KingBox::TVX_KingBox() { SetBounds(250, 100, 300, 380); }

void TVX_KingBox::Refresh(const std::vector<ChampionPrizeRow>& prizes) {
  Prizes = prizes;
  ++Refreshes;
}

void CloseKingBox() { FreeManagedForm(KingBox); }

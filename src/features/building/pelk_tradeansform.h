// The trade answer window: another player's offer to rent the own house or
// to buy the own plot, which the player accepts or refuses.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_TradeAnsForm : public Tqm_Form {
 public:
  // Shows the offer by the home's trade mode: 0 a rent offer for the house
  // map (the home's current place follows it), 1 an offer for the plot of
  // the settlement map. Active and modal.
  void ShowOffer(int32_t map, int32_t requesterId, int32_t price, int32_t plot);

  int32_t Map = 0;
  int32_t RequesterId = 0;
  std::string RequesterName;  // empty when the player is not known
  int32_t Price = 0;
  int32_t Plot = 0;
};

// The window; null while there is none.
extern TPelk_TradeAnsForm* TradeAnsForm;

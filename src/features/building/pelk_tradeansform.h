// The trade answer window: another player's offer to rent a house to the own
// character or to sell it a plot, which the player accepts or refuses.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_TradeAnsForm : public Tqm_Form {
 public:
  TPelk_TradeAnsForm();
  ~TPelk_TradeAnsForm() override;

  // Shows the offer by the home's trade mode: 0 a rent offer for the house
  // scene (the home's current place follows it), 1 an offer for the plot of
  // the settlement map. Active and modal.
  void ShowOffer(int32_t map, int32_t requesterId, int32_t price, int32_t plot);
  // Accept: the window ends, the answer (1) goes out, the price leaves the
  // own money (never below 0) and a rented house gets the own character as
  // its renter in the plot list.
  void AcceptClick();
  // Refuse: the answer (2) goes out and the window ends.
  void RefuseClick();
  // Modal off, out of the window manager, freed at the next tick.
  void Close();
  void Paint() override;
  // A battle ends the window without an answer.
  void Draw(Tqm_MenuHandler& handler) override;
  // The answer of the current offer: 0x9E 0x0C (rent) or 0x9E 0x1B (plot).
  void SendAnswer(uint8_t answer) const;

  int32_t Map = 0;  // the house scene of a rent offer, the map of a plot offer
  int32_t RequesterId = 0;
  std::string RequesterName;  // empty when the player is not known
  std::string Address;
  int32_t Price = 0;
  int32_t Plot = 0;
  uint8_t Kind = 0;  // the trade mode the offer came with
  int32_t Frame = -1;
  Tqm_Button* RefuseButton = nullptr;

 private:
  bool closed_ = false;
};

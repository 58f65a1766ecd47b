// The bounty hunter's NPC services: buying the licence and putting a
// bounty on a player. One handle, made on first use, keeps the bounty being
// entered and owns the dialog that asks the amount.
#pragma once
#include <cstdint>
#include <string>

class Tqm_TextInputForm;

class Wex_PrizeHunterHandle {
 public:
  static constexpr uint16_t kLicenceItem = 40147;
  Wex_PrizeHunterHandle();
  ~Wex_PrizeHunterHandle();
  Wex_PrizeHunterHandle(const Wex_PrizeHunterHandle&) = delete;
  Wex_PrizeHunterHandle& operator=(const Wex_PrizeHunterHandle&) = delete;

  // A PK value above 0 or a licence carried refuses; else the request.
  void BuyLicence();
  // Asks the target's name, then the amount.
  void AskTarget();
  // The amount answered for the stored name.
  void OnAmount(bool ok, int32_t amount);

  std::string TargetName;
  int32_t Amount = 0;
  Tqm_TextInputForm* AmountDialog = nullptr;  // owned
};

// The handle, made on first use.
Wex_PrizeHunterHandle& EnsurePrizeHunterHandle();

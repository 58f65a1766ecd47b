// The shark's attribute window: the player gives the shark's free points to
// strength, speed, stamina and burst (mode 0), or, with a Qiankun pill
// (mode 1, moving at most `limit` points) or an attribute reset pill (mode
// 2, each attribute within a band around its start), moves points between
// them. OK sends the new values; closing without OK gives the pill back.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPya_PetShark;
class TPya_AddButton;

class TPya_SharkPoint : public Tqm_Form {
 public:
  enum : uint8_t { kPoints = 0, kQiankunPill = 1, kResetPill = 2 };

  TPya_SharkPoint();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Opens on the record's values; `request` are the pill's item bytes.
  void Open(const TPya_PetShark& record, uint8_t mode, uint8_t limit, const std::string& request);
  void Plus(int32_t row);
  void Minus(int32_t row);
  void Confirm();
  void Close();

  int32_t FreePoints = 0;
  std::array<uint8_t, 5> Start{};    // the four attributes and the record's points
  std::array<uint8_t, 5> Current{};
  uint8_t Mode = 0;
  uint8_t Limit = 0;
  std::string Title;
  int32_t TitleX = 0, TitleY = 0, TitleWidth = 0;
  std::string Request;
  bool Done = false;
  // The care window's part of a close: it gives an unused pill back (when
  // not done) and takes the focus again.
  std::function<void(bool done)> OnClosed;
};

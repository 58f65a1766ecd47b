// What a test looks at of the services module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "features/services/pelk_importantmes.h"
#include "features/services/pya_normalform.h"
#include "features/services/services_module.h"
#include "features/services/services_state.h"
#include "support/views/hand_over.h"

class ServicesView {
 public:
  explicit ServicesView(ServicesModule& module = ServicesModule::Get()) : state_(ServicesState::Of(module)) {}

  // ---- what a test looks at ----
  // The window (null while the game stage has none).
  TPelk_ImportantMes* PelkImportantMes() const { return state_.PelkImportantMes.get(); }
  // The open multi-purpose window; null when none is open.
  TPya_NormalForm* PyaNormalForm() const { return state_.PyaNormalForm.get(); }
  // The inner pill (五行内丹) as the server sent it (29 bytes; code 189
  // sub-code 69). At 0-based 4 its element, 5..6 its level, 7 its grade
  // (recomputed from the level), 8..11 its value, 12 the relaxed flag, 17
  // the strengthening level.
  const std::array<uint8_t, 29>& InnerPill() const { return state_.InnerPill; }

  // ---- what a test puts in place ----
  // (each named for what it arranges; a window handed over is the module's from then on)
  // Hands over the PelkImportantMes as made (the module's from then on); answers it.
  template <class Made = TPelk_ImportantMes>
  Made& PlacePelkImportantMes(std::unique_ptr<Made> made) { return test_views::HandOver(state_.PelkImportantMes, std::move(made)); }
  // Hands over the PyaNormalForm as made (the module's from then on); answers it.
  template <class Made = TPya_NormalForm>
  Made& PlacePyaNormalForm(std::unique_ptr<Made> made) { return test_views::HandOver(state_.PyaNormalForm, std::move(made)); }

 private:
  ServicesState& state_;
};

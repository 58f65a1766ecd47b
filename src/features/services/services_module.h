#pragma once

// What the service windows share (opening and closing them, the scrolling list base), the Pya
// family's multi-purpose window, the notice ticker.
// Depends on: no other feature

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/module_slot.h"

class Tqm_GrBasic;
class Tqm_MenuHandler;

// The feature's operations: what the rest of the program asks of it. Built
// by the shell at start-up (BuildModules) in the listed order; its state
// (features/services/services_state.h) is the feature's own.
class ServicesState;
class ServicesModule : public ModuleSlot<ServicesModule> {
 public:
  ServicesModule();
  ~ServicesModule();

  // The important messages' window, while the game stage has one: a
  // message shows in it; the window goes on a list of the window manager
  // (its hide or restore list).
  void ShowImportantMessage(const std::string& text);
  // The game stage begins: the important messages' window is made,
  // registered with the window manager and shown (once; the game's end
  // frees it).
  void MakeImportantMessages();
  void ListImportantMessages(void (Tqm_MenuHandler::*list)(Tqm_GrBasic*));

  // The multi-purpose window opens (replacing one open): the inner pill's
  // pages (with the mode item, all of them), the statue's suit page, a quiz
  // question, a tip's text.
  void OpenInnerPillPages(bool full);
  void OpenSuitPage(int32_t row);
  void OpenQuizQuestion(uint16_t number, bool doubled, const std::string& text);
  void OpenTip(const std::string& text);
  // The inner pill's pages of the open, shown window show the record again
  // (those of its mode; all of them).
  void ShowInnerPill(const std::array<uint8_t, 29>& pill);
  void ShowInnerPillFull(const std::array<uint8_t, 29>& pill);
  // The open multi-purpose window closes and goes (nothing when none is
  // open).
  void CloseMultiPurposeWindow();
 private:
  friend class ServicesState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<ServicesState> state_;
};

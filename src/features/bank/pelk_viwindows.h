// The portable service windows that a service item opens wherever the
// player stands: the bank (便利钱庄), the logistics service (随身物流) and
// the escort agency (随身镖局). One design: a large title and a column of
// numbered lines; a click on a line starts what the matching answer at the
// service's counter starts, and the window closes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_VIMenu : public Tqm_Form {
 public:
  // The outcome of a line's action.
  enum class LineResult : uint8_t { Close, StayOpen };

  TPelk_VIMenu(const char* title, std::vector<std::string> lines);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Makes the window active and modal.
  void Show();
  // Modal state off, out of the window manager, freed; its global empty.
  virtual void Close() = 0;

  // The line (0-based) whose hit rectangle holds the screen point (the last
  // one that does); -1 for none. A line of n bytes is hit from
  // (left + 80, top + 100 + 28 i) to (left + 70 + 10 n, top + 113 + 28 i),
  // right and bottom edges excluded.
  int32_t LineAt(int32_t x, int32_t y) const;
  TRect LineRect(int32_t line) const;

  std::string Title;
  std::vector<std::string> Lines;
  int32_t Background = -1;

 protected:
  // Runs line i's action.
  virtual LineResult RunLine(int32_t line) = 0;
};

class TPelk_VIBank : public TPelk_VIMenu {
 public:
  TPelk_VIBank();
  void Close() override;

 protected:
  LineResult RunLine(int32_t line) override;
};

class TPelk_VIExpress : public TPelk_VIMenu {
 public:
  TPelk_VIExpress();
  void Close() override;

 protected:
  LineResult RunLine(int32_t line) override;
};

class TPelk_VIBodyGuard : public TPelk_VIMenu {
 public:
  TPelk_VIBodyGuard();
  void Close() override;

 protected:
  LineResult RunLine(int32_t line) override;
};

// Opens a window (made and registered when it is not open), raised modal.
void OpenVIBank();
void OpenVIExpress();
void OpenVIBodyGuard();

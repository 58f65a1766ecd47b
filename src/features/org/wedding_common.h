// What the wedding windows share: the wedding record of the booking table
// and the invitation card, the gift names, the own player's name, the
// windows' yes/no questions and their close.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"

class Tqm_GrBasic;

// The game calendar of the wedding windows: quarter hours of a day, a
// month (30 days) and a year (12 months); a double hour is 8 quarter hours.
constexpr int32_t kQuartersPerDay = 96;
constexpr int32_t kQuartersPerMonth = 30 * kQuartersPerDay;
constexpr int32_t kQuartersPerYear = 12 * kQuartersPerMonth;

// One wedding record (36 bytes): the wedding time in game quarter hours,
// the booker's name (a short string of 16) and three gifts of 5 bytes, each
// starting with its item id.
struct WeddingRecord {
  static constexpr size_t kSize = 36;
  uint32_t Time = 0;
  std::string Name;
  std::array<uint16_t, 3> GiftIds{};
};
WeddingRecord ReadWeddingRecord(FieldReader& in);

// The item table's name of a gift, "无" for an id the table does not hold.
std::string WeddingGiftName(uint16_t id);
// The own player's name (the players table's, else the own man's), "" without an own man.
std::string WeddingOwnName();

// A yes/no question a window asks through the shared dialog: the answer
// reaches the window only while the question is its own, and closing the
// window withdraws a question still open (the dialog goes away and nothing
// is answered).
class TWeddingQuestion {
 public:
  ~TWeddingQuestion() { Withdraw(); }
  void Ask(const std::string& prompt, std::function<void(uint8_t answer)> answer);
  void Withdraw();
  bool Pending() const { return static_cast<bool>(token_); }

 private:
  std::shared_ptr<bool> token_;
};

// Closes a wedding window: the modal state is released, the window leaves
// the window manager and is freed at its next tick (a button press of the
// window may still be running).
void CloseWeddingWindow(Tqm_GrBasic* form);
// Makes a window the active and modal one.
void RaiseWeddingWindow(Tqm_GrBasic* form);

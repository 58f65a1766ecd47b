// The collection backpack (背包): up to 50 items that wait on the server for
// the player to collect them. The client keeps a copy, shows it as a text
// list, asks the server to top it up (at most once a minute, and only with
// 20 places free) and sends one collect request per clicked row.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/qm_wextime.h"
#include "features/bank/wex_bankreciveobjform.h"

class FieldReader;

// One waiting item as received: key, a value kept, item id, count. In use
// when both the key and the item id are not 0.
struct BackEntry {
  uint32_t Key = 0;
  uint32_t Kept = 0;
  uint32_t ItemId = 0;
  uint32_t Count = 0;
  bool InUse() const { return Key != 0 && ItemId != 0; }
};

// The backpack's list: a left press collects the row's entry, at most one
// press per 2 seconds; no quantity; the description shows the entry's item.
class Wex_ListBoxBack : public Wex_BankListBox {
 public:
  static constexpr uint32_t kPressGapMs = 2000;
  explicit Wex_ListBoxBack(Tqm_GrBasic* parent);
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState, int32_t, int32_t) override {}
  void ShowItemInfo(int32_t row, int32_t x, int32_t y) override;
  WexTime_New PressTimer;
  bool PressTimerStarted = false;
};

class Wex_BackFormReciveObj : public Tqm_Form {
 public:
  static constexpr uint32_t kClickGapMs = 2000;
  Wex_BackFormReciveObj();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void ScrollUp();
  void ScrollDown();
  void OnRefreshClick();
  // The refresh line of the footer: "刷新时间:可刷新" or the seconds left.
  static std::string RefreshText();

  Wex_ListBoxBack* List = nullptr;  // children: freed with the window
  Tqm_Button* CloseButton = nullptr;
  WexTime_New ClickTimer;
  bool ClickTimerStarted = false;
  int32_t Background = -1;
};

class Wex_BackHandle {
 public:
  static constexpr int32_t kEntries = 50;
  static constexpr int32_t kRefreshFreeMin = 20;
  static constexpr uint32_t kRefreshGapMs = 60000;

  // Makes the window and registers it; nothing waiting, never refreshed.
  Wex_BackHandle();
  ~Wex_BackHandle();
  Wex_BackHandle(const Wex_BackHandle&) = delete;
  Wex_BackHandle& operator=(const Wex_BackHandle&) = delete;

  void Reset();
  // Shows the window modal; the first opening asks for a refresh.
  void Open();
  void Close();
  void ShowList();
  int32_t FreeEntries() const;
  // A refresh request when 20 places are free and a minute has passed.
  void Refresh();
  // The list notice (93/1/1): a replace flag, then n entries.
  void ReadList(FieldReader& r);
  // The collected notice (93/1/3).
  void OnCollected(uint32_t key);
  // Entry number 1..50 of a key in use; 0 none.
  int32_t FindEntry(uint32_t key) const;
  void AddEntry(const BackEntry& e);
  // Clears every entry of the key and closes the gaps; the entries removed.
  int32_t RemoveEntry(uint32_t key);
  // The collect request for entry number 1..count.
  void SendCollect(int32_t entry);
  // Milliseconds since the last refresh request; -1 never.
  int64_t SinceRefresh() const { return Refreshed ? RefreshTimer.Elapsed() : -1; }

  int32_t Count = 0;
  std::array<BackEntry, kEntries> Entries{};  // entry number i is Entries[i - 1]
  bool FirstOpen = true;
  WexTime_New RefreshTimer;
  bool Refreshed = false;
  Wex_BackFormReciveObj* Form = nullptr;
};

Wex_BackHandle& BackHandleInstance();
// The notices of code 93 sub-code 1 for the backpack: kind 1 the list,
// 3 an entry collected.
void HandleBackNotice(uint8_t kind, FieldReader& r);

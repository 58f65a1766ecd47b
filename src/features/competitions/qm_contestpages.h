// The windows of the tournament's and the school contest's history, the
// school contest window and the prize choice of the top three. Each is one
// instance, made on first use (the school contest window by the NPC), and
// keeps what the server sent for it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_WugonHistoryForm : public Tqm_Form {
 public:
  Tqm_WugonHistoryForm();
  // The history of an edition: the editions held, the edition asked and
  // its page; the window comes to the top.
  void ShowHistory(uint16_t held, uint16_t asked, const std::string& page);
  uint16_t Held = 0, Asked = 0;
  std::string Page;
};

class Tqm_FactionRaceForm : public Tqm_Form {
 public:
  Tqm_FactionRaceForm();
  // The page kinds the window shows.
  enum class PageKind : uint8_t { None, OwnSchedule, PlayerSchedule, Results };
  void ShowOwnSchedule(const std::string& page) { Show(PageKind::OwnSchedule, page); }
  void ShowPlayerSchedule(const std::string& page) { Show(PageKind::PlayerSchedule, page); }
  void ShowResults(const std::string& page) { Show(PageKind::Results, page); }
  // The school whose contest the window shows.
  uint16_t School = 0;
  PageKind Kind = PageKind::None;
  std::string Page;

 private:
  void Show(PageKind kind, const std::string& page);
};

class Tqm_FactionHistoryForm : public Tqm_Form {
 public:
  Tqm_FactionHistoryForm();
  // The school's history of an edition; the window comes to the top.
  void ShowHistory(uint16_t school, uint16_t held, const std::string& page, uint16_t asked);
  uint16_t School = 0, Held = 0, Asked = 0;
  std::string Page;
};

class Tqm_PrizeForm : public Tqm_Form {
 public:
  static constexpr size_t kPrizes = 8;
  Tqm_PrizeForm();
  // No prizes shown.
  void Reset();
  // The place's prizes: the first count of the list.
  void SetPrizes(int32_t count, const std::array<uint16_t, kPrizes>& prizes, uint8_t place);
  int32_t Count = 0;
  std::array<uint16_t, kPrizes> Prizes{};
  uint8_t Place = 0;
};

// The windows; null when closed.
extern Tqm_WugonHistoryForm* WugonHistoryForm;
extern Tqm_FactionRaceForm* FactionRaceForm;
extern Tqm_FactionHistoryForm* FactionHistoryForm;
extern Tqm_PrizeForm* PrizeForm;

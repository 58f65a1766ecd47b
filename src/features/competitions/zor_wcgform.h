// The cross-server battle lobby (the rooms in use with their host, game
// name and head count; join, create, close) and the ranking window (the top
// ranking, a name search with the servers of server.ini, a player's own
// records).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class Tqm_ScrollButton;
class Tqm_CrossServerLobby;

// A server name as the rows show it (the stage controller's cut).
using WcgNameCut = std::function<std::string(std::string_view)>;

class TZor_WCGForm : public Tqm_Form {
 public:
  static constexpr int kPageRows = 14;
  TZor_WCGForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Refresh, then the active window.
  void Show();
  // Rebuilds the rows from the rooms in use (the lobby's records).
  void Refresh();
  void RefreshList() { Refresh(); }
  void JoinClick();
  void CreateClick();
  // The prompt's answer: a filtered name of 1..16 bytes is confirmed.
  void NameEntered(bool ok, const std::string& text);
  void NameConfirmed(bool ok, const std::string& name);
  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void PlaceThumb();
  // The row area of shown row i.
  TRect RowRect(int i) const;
  // The server column's text of a host server text: up to its first "(",
  // else its first 9 bytes.
  static std::string ServerColumn(std::string_view server);

  std::vector<std::string> PlayerNames, ServerNames, GameNames;
  std::vector<int32_t> HostIds, HeadCounts, HeadLimits;
  int32_t Selection = -1, RowEnd = 0, ScrollOffset = 0, RowCount = 0;
  int ListRefreshes = 0;
  Tqm_Button* JoinButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;

 private:
  int32_t Frame_ = -1;
};

class TZor_WCGHistoryForm : public Tqm_Form {
 public:
  TZor_WCGHistoryForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // View 0: the first `limit` entries present, numbered; view 1: every
  // entry with its rank, and the servers of server.ini to search in.
  void FillFromTable(const Tqm_CrossServerLobby& lobby, uint8_t view, int32_t limit);
  // View 2: up to count 59-byte records of the payload (whole ones only).
  void FillFromPayload(uint16_t count, const std::string& payload);
  // The first field of each line of server.ini (before its first "*"),
  // cut to 5 bytes.
  void LoadServerList();
  void QueryClick();
  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void PlaceThumb();
  // The server-list row area of shown row i.
  TRect ServerRowRect(int i) const;

  // The rows' server names (TruncateName); set by the stage controller.
  WcgNameCut Cut;
  uint8_t View = 0;
  std::vector<std::string> Texts, Servers, ServerList;
  std::vector<int64_t> Ranks, Wins, Losses;
  int32_t PageRows = 14, Selection = -1, RowEnd = 0, ScrollOffset = 0, RowCount = 0, SearchResult = -2;
  Tqm_Button *DownButton = nullptr, *QueryButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_Editor* NameEditor = nullptr;

 private:
  void Finish();
  int32_t Frame_ = -1;
};

// Ends the lobby (its close button): released, the global cleared.
void CloseWcgLobby();
void CloseWcgHistory();

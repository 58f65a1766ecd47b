/*
 * Runs two windows of the cross-server contests: a lobby in which players open or join a game, and
 * a record window with a ranking, the own results or a search by server and name. Both copy their
 * source into parallel arrays in which one index means one entry, and draw a page of it from
 * ScrollOffset on. A press on a row stores its index in the whole list as Selection, which the
 * join and query buttons then use. The record window is filled from the lobby's table or from a
 * message payload, and either way ends in Finish, which sets up the page and shows it. The
 * competitions state owns both forms until their close functions take them out of it.
 */
#include "features/competitions/zor_wcgform.h"

#include <algorithm>
#include <cstring>

#include "base/qm_fieldreader.h"
#include "base/qm_serverlist.h"
#include "base/qm_textutil.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "platform/paths.h"
#include "protocol/requests/competitions.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// All four edges count as inside. List rows are 21 apart and 16 high, so neighbours still do not
// overlap: one ends at 96, the next begins at 101.
bool WcgInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

// Trimmed of spaces and control characters at both ends.
std::string WcgTrim(std::string_view s) {
  // The bytes are compared unsigned so that the bytes of Chinese characters, negative in a signed
  // char, are not taken for control characters.
  size_t a = 0, b = s.size();
  while (a < b && static_cast<uint8_t>(s[a]) <= 0x20) ++a;
  while (b > a && static_cast<uint8_t>(s[b - 1]) <= 0x20) --b;
  return std::string(s.substr(a, b - a));
}

int32_t WcgText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s, int32_t wrap, int32_t step,
                uint8_t half = 0) {
  // The last argument follows from the back colour: it is true for 0 and false for a real colour,
  // such as the 0xF800 behind the row under the mouse.
  return WidgetCanvas().DrawText(0, x, y, half, text, back, wrap, step, s, back == 0);
}

Tqm_Button* WcgButton(Tqm_GrBasic* owner, std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h,
                      std::function<void()> click) {
  Tqm_Button* b = NewPictureButton(owner, picture, x, y, w, h);
  b->Visible = true;
  b->Enabled = true;
  b->OnMouseDown = std::move(click);
  return b;
}

// The limits are places of the thumb's top edge, with y as both the start and the lowest one. The
// thumb is 27 high, so it reaches 27 below highest.
Tqm_ScrollButton* WcgThumb(Tqm_GrBasic* owner, int32_t x, int32_t y, int32_t highest) {
  auto* t = new Tqm_ScrollButton(owner);
  t->Orientation = 1;
  t->SetBounds(x, y, 15, 27);
  t->Picture = WidgetCanvas().FindPicture("cser_2");
  t->SetMinPos(y);
  t->SetMaxPos(highest);
  t->Visible = true;
  t->Enabled = true;
  return t;
}

// The thumb's place for a scroll offset (the lowest position while every
// row fits on the page).
void WcgPlaceThumb(Tqm_ScrollButton* thumb, int32_t rows, int32_t page, int32_t offset) {
  // The track is divided by the number of possible offsets, rows - page. With a track from 84 to
  // 204, 20 rows and a page of 8, offset 3 puts the thumb at 84 + 120 * 3 / 12 = 114. The test for
  // rows <= page also keeps the divisor above zero.
  const int32_t span = thumb->MaxPos - thumb->MinPos;
  thumb->Top = rows <= page ? thumb->MinPos : thumb->MinPos + span * offset / (rows - page);
}

// The reverse of WcgPlaceThumb, rounded down: on a track from 84 to 204 with 20 rows and a page of
// 8, a top of 114 gives 30 * 12 / 120 = 3, and so does 119. When there is nothing to scroll the
// old offset comes back.
int32_t WcgOffsetOfThumb(const Tqm_ScrollButton* thumb, int32_t rows, int32_t page, int32_t offset) {
  const int32_t span = thumb->MaxPos - thumb->MinPos;
  if (rows <= page || span <= 0) return offset;
  return (thumb->Top - thumb->MinPos) * (rows - page) / span;
}

}  // namespace

// ---- the lobby -----------------------------------------------------------------------

TZor_WCGForm::TZor_WCGForm() {
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("cser_1");
  LoadBorder2();
  const bool s = IsSimplifiedMode(false);
  WcgButton(this, s ? "cser_17" : "cser_11", 365, 390, 95, 32, [] { CloseWcgLobby(); });
  WcgButton(this, s ? "cser_16" : "cser_10", 202, 390, 95, 32, [this] { CreateClick(); });
  JoinButton = WcgButton(this, s ? "cser_15" : "cser_9", 38, 390, 95, 32, [this] { JoinClick(); });
  WcgButton(this, "scr007", 455, 32, 12, 12, [this] { ScrollUpClick(); });
  WcgButton(this, "scr008", 455, 370, 12, 12, [this] { ScrollDownClick(); });
  Thumb = WcgThumb(this, 453, 42, 345);
  // While the thumb is dragged it may stand between two offsets and only the list follows. On
  // release PlaceThumb moves it to the exact place of the offset reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Frame_ = WidgetCanvas().FindPicture("cser_3");
  WidgetCanvas().FindPicture("scr004");
}

// Takes the server's part out of a creator name: "East(Li)" gives "East". Without a bracket the
// first nine bytes are used, so "abcdefghijk" gives "abcdefghi"; a shorter text stays whole.
std::string TZor_WCGForm::ServerColumn(std::string_view server) {
  const size_t paren = server.find('(');
  if (paren != std::string_view::npos) return std::string(server.substr(0, paren));
  return std::string(server.substr(0, 9));
}

// The list is read before the form becomes visible, so that its first frame already shows the
// current games.
void TZor_WCGForm::Show() {
  Refresh();
  Visible = true;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

// Rebuilds all six arrays in step; a game must be added to each of them, since drawing and joining
// use one index for all. ScrollOffset and Selection keep their values.
void TZor_WCGForm::Refresh() {
  ++ListRefreshes;
  PlayerNames.clear();
  ServerNames.clear();
  GameNames.clear();
  HostIds.clear();
  HeadCounts.clear();
  HeadLimits.clear();
  const Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  // The game table is read from entry 1 on, and an id of 0 marks a free entry.
  for (int n = 1; n <= Tqm_CrossServerLobby::kGames; ++n) {
    const CrossServerGameRec& g = lobby.Games[static_cast<size_t>(n)];
    if (g.Id == 0) continue;
    // The id of a game is its host's id. If the host is among the known characters, the name shown
    // is that character's; otherwise the creator name from the record is used. The server column
    // is cut from the record in both cases.
    const Tqm_Man* host = ManManager ? ManManager->FindMan(static_cast<uint32_t>(g.Id)) : nullptr;
    PlayerNames.push_back(host ? host->Name : g.CreatorName);
    ServerNames.push_back(ServerColumn(g.CreatorName));
    GameNames.push_back(g.Name);
    HostIds.push_back(g.Id);
    HeadCounts.push_back(g.Players);
    HeadLimits.push_back(g.Capacity);
  }
  RowCount = static_cast<int32_t>(PlayerNames.size());
  // The number of rows drawn on the page. If the list has shrunk below the offset, say 3 rows at
  // offset 5, the difference is negative and the page is empty. The scroll buttons need not
  // recompute it, as they stop while a full page is left.
  RowEnd = std::max(0, std::min(kPageRows, RowCount - ScrollOffset));
}

// In screen coordinates, and on the same spacing as drawRow in Draw; the two must change together,
// or the lit and the clicked row would no longer be the one seen.
TRect TZor_WCGForm::RowRect(int i) const {
  const int32_t y = Top + 80 + 21 * i;
  return TRect{Left + 45, y, Left + 450, y + 16};
}

void TZor_WCGForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(Frame_, Left + 24, Top + 40, true);
  c.DrawText(2, Left + 150, Top + 15, 0, 0x07FF, 0, 320, 20, "跨伺服器对战选单", true);
  // An empty list shows the invitation to create a game in place of the column heads.
  if (RowCount == 0) {
    WcgText(Left + 180, Top + 130, 0xF81F, 0, "请创立新游戏...", 320, 20, 1);
    return;
  }
  WcgText(Left + 45, Top + 55, 0xFE04, 0, "伺服器", 320, 20, 1);
  WcgText(Left + 135, Top + 55, 0xFE04, 0, "玩家名称", 320, 20, 1);
  WcgText(Left + 280, Top + 55, 0xFE04, 0, "游戏名称", 320, 20, 1);
  WcgText(Left + 405, Top + 55, 0xFE04, 0, "人数", 320, 20, 1);
}

void TZor_WCGForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // In simplified mode the server column moves 10 to the left and the player column 10 to the
  // right.
  const int32_t s = IsSimplifiedMode(false) ? 10 : 0;
  const auto drawRow = [&](int i, int32_t text, int32_t back) {
    const size_t d = static_cast<size_t>(ScrollOffset + i);
    // Guards the arrays, since the row index is the offset plus the place on the page.
    if (d >= PlayerNames.size()) return;
    const int32_t y = Top + 80 + 21 * i;
    WcgText(Left + 45 - s, y, text, back, WcgTrim(ServerNames[d]), 192, 20);
    WcgText(Left + 115 + s, y, text, back, WcgTrim(PlayerNames[d]), 192, 20);
    WcgText(Left + 260, y, text, back, WcgTrim(GameNames[d]), 192, 20);
    const std::string count = std::to_string(HeadCounts[d]), limit = std::to_string(HeadLimits[d]);
    // Digits are taken as 8 wide to align the number to the right: "12" starts at 404 and ends at
    // 420, where the slash stands. The limit ends at 445 in the same way.
    WcgText(Left + 420 - 8 * static_cast<int32_t>(count.size()), y, text, back, count, 192, 20);
    WcgText(Left + 420, y, text, back, "/", 192, 20);
    WcgText(Left + 445 - 8 * static_cast<int32_t>(limit.size()), y, text, back, limit, 192, 20);
  };
  for (int i = 0; i < RowEnd; ++i) {
    const bool lit = WcgInside(RowRect(i), handler.MouseX, handler.MouseY);
    drawRow(i, lit ? 0xFFE0 : 0xFFFF, lit ? 0xF800 : 0);
  }
  // The chosen row is drawn a second time over its plain version, which gives it the yellow text.
  // It is left out while it is scrolled off the page.
  if (Selection >= ScrollOffset && Selection < ScrollOffset + RowEnd) drawRow(Selection - ScrollOffset, 0xFFE0, 0);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TZor_WCGForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // A press beside the rows therefore clears the choice.
  Selection = -1;
  for (int i = 0; i < RowEnd; ++i) {
    if (!WcgInside(RowRect(i), x, y)) continue;
    // The index counts in the whole list, so the choice stays with its entry while the list
    // scrolls: the third row at offset 5 is entry 7.
    Selection = ScrollOffset + i;
    return;
  }
}

void TZor_WCGForm::JoinClick() {
  if (RowCount == 0) return AddNote("请创立新游戏...", 0);
  // This range check must come before the head counts are read, as Selection is -1 when no row is
  // chosen.
  if (Selection < 0 || Selection >= RowCount) return AddNote("请选择欲加入的战役", 0);
  const size_t d = static_cast<size_t>(Selection);
  if (HeadCounts[d] >= HeadLimits[d]) return AddNote("此战役上限人数已满", 0);
  // The choice is cleared before the request goes out, so a second press asks for a new choice and
  // does not send the same request again. The index d was taken beforehand.
  Selection = -1;
  if (qm_MsgSender) SendRoomJoin(*qm_MsgSender, HostIds[d]);
}

void TZor_WCGForm::CreateClick() {
  // The answer arrives later, when the lobby may already be closed. The callback therefore looks
  // the form up in the competitions state and does not capture this.
  AskTextPlain("请输入游戏名称", [](bool ok, const std::string& text) {
    if (CompetitionsState::Of(CompetitionsModule::Get()).WCGForm) CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->NameEntered(ok, text);
  });
}

void TZor_WCGForm::NameEntered(bool ok, const std::string& text) {
  // The checks apply to the filtered name, not the typed one: a name that is empty after the
  // filter or longer than 16 bytes is dropped without a note.
  const std::string name = qm_ControlForm ? qm_ControlForm->FilterBannedWords(text, UpperCaseLetters(text)) : text;
  if (!ok || name.empty() || name.size() > 16) return;
  // The lobby is hidden while the question is open; NameConfirmed shows it again whatever the
  // answer. The name travels with the question as its key, so the form needs no field for it.
  SetVisible(false);
  AskOkCancelStr(name, "确定将游戏名称设定为: 「" + name + "」？", [](uint8_t answer, const std::string& key) {
    if (CompetitionsState::Of(CompetitionsModule::Get()).WCGForm) CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->NameConfirmed(answer == 1, key);
  });
}

void TZor_WCGForm::NameConfirmed(bool ok, const std::string& name) {
  SetVisible(true);
  Selection = -1;
  if (ok && qm_MsgSender) SendRoomCreate(*qm_MsgSender, name);
}

void TZor_WCGForm::ScrollUpClick() {
  if (ScrollOffset > 0) --ScrollOffset;
  PlaceThumb();
}

void TZor_WCGForm::ScrollDownClick() {
  // The last offset still fills a page. With fewer rows than a page the limit is negative or zero
  // and the button changes nothing.
  if (ScrollOffset < RowCount - kPageRows) ++ScrollOffset;
  PlaceThumb();
}

void TZor_WCGForm::ThumbMoved() {
  if (RowCount > kPageRows) ScrollOffset = WcgOffsetOfThumb(Thumb, RowCount, kPageRows, ScrollOffset);
}

void TZor_WCGForm::PlaceThumb() { WcgPlaceThumb(Thumb, RowCount, kPageRows, ScrollOffset); }

// The state gives up its pointer before the form goes to ReleaseServiceWindow, so the form never
// has two owners and code that looks for the lobby finds none. A second call returns at once.
void CloseWcgLobby() {
  TZor_WCGForm* form = CompetitionsState::Of(CompetitionsModule::Get()).WCGForm.get();
  if (!form) return;
  CompetitionsState::Of(CompetitionsModule::Get()).WCGForm.release();
  if (qm_Cursor) qm_Cursor->Reset();
  ReleaseServiceWindow(form);
}

// ---- the ranking window --------------------------------------------------------------

TZor_WCGHistoryForm::TZor_WCGHistoryForm() {
  SetBounds(280, 80, 300, 400);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("ash004");
  LoadBorder2();
  WcgButton(this, "scr007", 300, 72, 12, 12, [this] { ScrollUpClick(); });
  DownButton = WcgButton(this, "scr008", 300, 350, 12, 12, [this] { ScrollDownClick(); });
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(300, 6, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->Visible = true;
  close->Enabled = true;
  close->OnMouseDown = [] { CloseWcgHistory(); };
  // The query button and the name input are made for all views, because the view is not known yet;
  // Finish takes them away where they are not needed.
  QueryButton = WcgButton(this, IsSimplifiedMode(false) ? "clrball7" : "clrball6", 120, 160, 70, 30,
                          [this] { QueryClick(); });
  Thumb = WcgThumb(this, 298, 84, 320);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  NameEditor = new Tqm_Editor(this);
  NameEditor->SetBounds(40, 116, 150, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->TextColor = 0xFFE0;
  NameEditor->BackColor = 0;
  NameEditor->Visible = true;
  NameEditor->Enabled = true;
  Frame_ = WidgetCanvas().FindPicture("sghost03");
  WidgetCanvas().FindPicture("scr004");
}

// The last step of both fill methods; View, PageRows and RowCount must be set before it. Outside
// view 1 the search controls shrink to nothing, and no method here gives them their size back, so
// a form finished in another view cannot be reused for the search.
void TZor_WCGHistoryForm::Finish() {
  if (View != 1) {
    QueryButton->SetBounds(0, 0, 0, 0);
    NameEditor->SetBounds(0, 0, 0, 0);
  }
  RowEnd = std::max(0, std::min(PageRows, RowCount - ScrollOffset));
  Visible = true;
  // The search view gives the focus to the name input so that typing can begin at once. The cast
  // gives both sides of the choice a common pointer type.
  if (qm_MenuHandler) qm_MenuHandler->SetActive(View == 1 ? static_cast<Tqm_GrBasic*>(NameEditor) : this);
}

// View 0 is the ranking, at most limit rows long; view 1 is the search, which loads all present
// records whatever the limit. Any other view ends up empty.
void TZor_WCGHistoryForm::FillFromTable(const Tqm_CrossServerLobby& lobby, uint8_t view, int32_t limit) {
  Texts.clear();
  Servers.clear();
  ServerList.clear();
  Ranks.clear();
  Wins.clear();
  Losses.clear();
  View = view;
  // Cut is an optional hook that shortens the server name; without it the name is kept whole.
  const auto cut = [this](std::string_view s) { return Cut ? Cut(s) : std::string(s); };
  if (view == 0) {
    int32_t count = 0;
    for (size_t n = 1; n <= Tqm_CrossServerLobby::kHistory && count < limit; ++n) {
      const WcgRankRec& e = lobby.Ranking[n];
      if (e.Present == 0) continue;
      ++count;
      const std::string server = cut(e.Server);
      Texts.push_back(server + "  " + e.Player);
      Servers.push_back(server);
      Wins.push_back(e.Wins);
      Losses.push_back(e.Losses);
      // The rank is the running number of the present records, not a stored value: with entries 1,
      // 3 and 4 present the ranks are 1, 2 and 3.
      Ranks.push_back(count);
    }
    RowCount = static_cast<int32_t>(Texts.size());
  } else if (view == 1) {
    // The search needs room for its result below the list, so the page is 8 rows and the track
    // ends earlier. The thumb's lowest bottom edge, 204 + 27 = 231, then meets the arrow moved to
    // 230.
    PageRows = 8;
    Thumb->SetMaxPos(204);
    DownButton->SetBounds(300, 230, 12, 12);
    for (size_t n = 1; n <= Tqm_CrossServerLobby::kHistory; ++n) {
      const WcgRankRec& e = lobby.Ranking[n];
      if (e.Present == 0) continue;
      // Only the player's name is stored here, without the server in front as in the other views,
      // because QueryClick compares it with the typed name.
      Texts.push_back(e.Player);
      Servers.push_back(cut(e.Server));
      Wins.push_back(e.Wins);
      Losses.push_back(e.Losses);
      Ranks.push_back(e.Rank);
    }
    LoadServerList();
    // In this view the rows are the servers; the records stay in their arrays and are seen only
    // through a search.
    RowCount = static_cast<int32_t>(ServerList.size());
  } else {
    RowCount = 0;
  }
  Finish();
}

void TZor_WCGHistoryForm::FillFromPayload(uint16_t count, const std::string& payload) {
  Texts.clear();
  Servers.clear();
  ServerList.clear();
  Ranks.clear();
  Wins.clear();
  Losses.clear();
  View = 2;
  FieldReader r(payload, "own records");
  // The loop ends at the announced count or when less than a whole record is left, so a short
  // payload gives fewer rows: a count of 5 with bytes for 3 records yields 3.
  for (uint16_t i = 0; i < count && r.Remaining() >= WcgRankRec::kSize; ++i) {
    const WcgRankRec e = WcgRankRec::Read(r);
    const std::string server = Cut ? Cut(e.Server) : e.Server;
    Texts.push_back(server + "  " + e.Player);
    Servers.push_back(server);
    Wins.push_back(e.Wins);
    Losses.push_back(e.Losses);
    Ranks.push_back(e.Rank);
  }
  RowCount = static_cast<int32_t>(Texts.size());
  Finish();
}

// QueryClick compares these five-byte names with the Servers array, which was shortened by Cut, so
// both must shorten a server's name to the same text for a search to succeed.
void TZor_WCGHistoryForm::LoadServerList() {
  ServerList.clear();
  // The servers' names, cut to their first five bytes.
  for (const ServerListEntry& e : ReadServerList(platform::ProgramPath("server.ini")))
    ServerList.push_back(e.Name.substr(0, 5));
}

// The clickable part of a server row, on the spacing that Draw uses for its text.
TRect TZor_WCGHistoryForm::ServerRowRect(int i) const {
  const int32_t y = Top + 80 + 21 * i;
  return TRect{Left + 240, y, Left + 300, y + 16};
}

void TZor_WCGHistoryForm::QueryClick() {
  // SearchResult is -2 when no search has run, which draws nothing, -1 when no record matched, and
  // otherwise the index of the record found. A refused query thus also removes the previous
  // result.
  SearchResult = -2;
  if (Selection < 0 || Selection >= static_cast<int32_t>(ServerList.size())) return AddNote("请选择伺服器", 0);
  if (NameEditor->Text.empty()) return AddNote("请输入正确名称", 0);
  SearchResult = -1;
  for (size_t i = 0; i < Texts.size(); ++i) {
    // Name and server must both match exactly. A hit clears the choice and the input for the next
    // search; a miss leaves both, so that the name can be corrected.
    if (Texts[i] != NameEditor->Text || Servers[i] != ServerList[static_cast<size_t>(Selection)]) continue;
    Selection = -1;
    NameEditor->SetText("");
    SearchResult = static_cast<int32_t>(i);
    return;
  }
}

void TZor_WCGHistoryForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t L = Left, T = Top;
  c.DrawPicture(Picture, L, T, true);
  // The strip from 200 to 300 of the picture is drawn again at 240, which carries the window on to
  // 340. The arrows, the thumb and the right-hand column stand on it.
  c.DrawPictureRect(Picture, L + 240, T, TRect{200, 0, 300, 400}, true);
  static constexpr std::string_view kTitles[3] = {"【武林风云榜】", "【个人战绩】", "【个人战绩】"};
  // The title moves 10 to the right for each view number. A view above 2 would fall outside the
  // titles and takes the first one.
  c.DrawText(2, L + 82 + 10 * View, T + 20, 0, 0xF800, 0, 192, 18, kTitles[View < 3 ? View : 0], true);
  if (View == 0 || View == 2) {
    WcgText(L + 16, T + 56, 0x0540, 0, "名次", 192, 18, 1);
    WcgText(L + 60, T + 56, 0x0540, 0, "伺服器", 192, 18, 1);
    WcgText(L + 140, T + 56, 0x0540, 0, "玩家名称", 192, 18, 1);
    WcgText(L + 254, T + 56, 0x0540, 0, "胜利场数", 192, 18, 1);
    return;
  }
  if (View != 1) return;
  c.DrawPictureRect(Frame_, L + 35, T + 120, TRect{0, 0, 175, 34}, true);
  WcgText(L + 36, T + 100, 0x0841, 0, "请输入欲查询的玩家名称", 192, 18);
  WcgText(L + 220, T + 56, 0x0841, 0, "请选择伺服器", 192, 18);
  const auto big = [&](int32_t x, int32_t y, int32_t text, std::string_view s) {
    c.DrawText(2, L + x, T + y, 0, text, 0, 300, 18, s, true);
  };
  if (SearchResult == -1) {
    big(70, 220, 0x001F, "查无此玩家");
  } else if (SearchResult >= 0 && static_cast<size_t>(SearchResult) < Texts.size()) {
    const size_t n = static_cast<size_t>(SearchResult);
    big(30, 255, 0x001F, WcgTrim(Texts[n]));
    big(30, 285, 0x001F, "胜利场数：" + std::to_string(Wins[n]));
    big(30, 315, 0x001F, std::string("\xB1\xD1\xBE\xD4\xB3\xF5\xBC\xC6") + "：" + std::to_string(Losses[n]));
    // A record with rank 0 exists but has no place in the ranking, and gets its own line in red.
    if (Ranks[n] > 0) big(30, 345, 0x001F, "名次：" + std::to_string(Ranks[n]));
    else big(30, 345, 0xF800, "并未排上名次");
  }
}

void TZor_WCGHistoryForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  for (int i = 0; i < RowEnd; ++i) {
    const size_t d = static_cast<size_t>(ScrollOffset + i);
    const int32_t y = Top + 80 + 21 * i;
    // In the search view the rows come from ServerList, in the others from the records, so each
    // branch checks the index against its own array.
    if (View == 1) {
      if (d >= ServerList.size()) continue;
      const std::string text = WcgTrim(ServerList[d]);
      // The choice is tested before the mouse, so a chosen row keeps its look while the mouse is
      // over it.
      if (static_cast<int32_t>(d) == Selection) WcgText(Left + 240, y, 0xFFE0, 0, text, 100, 20, 1);
      else if (WcgInside(ServerRowRect(i), handler.MouseX, handler.MouseY))
        WcgText(Left + 240, y, 0xFFE0, 0xF800, text, 100, 20);
      else WcgText(Left + 240, y, 0x001F, 0, text, 100, 20);
      continue;
    }
    if (d >= Texts.size()) continue;
    const std::string rank = std::to_string(Ranks[d]), wins = std::to_string(Wins[d]);
    // Rank and wins are aligned to the right at 8 per digit: rank 12 starts at 24 and ends at 40,
    // and the wins end at 290.
    WcgText(Left + 40 - 8 * static_cast<int32_t>(rank.size()), y, 0x001F, 0, rank, 300, 20);
    WcgText(Left + 60, y, 0x001F, 0, WcgTrim(Texts[d]), 300, 20);
    WcgText(Left + 290 - 8 * static_cast<int32_t>(wins.size()), y, 0x001F, 0, wins, 300, 20);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TZor_WCGHistoryForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  Selection = -1;
  // Only the server list can be chosen from; the rows of the other views do not react to a press.
  if (View != 1) return;
  for (int i = 0; i < RowEnd; ++i) {
    if (!WcgInside(ServerRowRect(i), x, y)) continue;
    Selection = ScrollOffset + i;
    return;
  }
}

void TZor_WCGHistoryForm::ScrollUpClick() {
  if (ScrollOffset > 0) --ScrollOffset;
  PlaceThumb();
}

void TZor_WCGHistoryForm::ScrollDownClick() {
  // PageRows is a field here, unlike the lobby's constant, since the search view shortens the
  // page.
  if (ScrollOffset < RowCount - PageRows) ++ScrollOffset;
  PlaceThumb();
}

void TZor_WCGHistoryForm::ThumbMoved() {
  if (PageRows < RowCount) ScrollOffset = WcgOffsetOfThumb(Thumb, RowCount, PageRows, ScrollOffset);
}

void TZor_WCGHistoryForm::PlaceThumb() { WcgPlaceThumb(Thumb, RowCount, PageRows, ScrollOffset); }

// The state lets go of the form before it is handed on, as with the lobby, so a repeated call
// finds nothing to close.
void CloseWcgHistory() {
  TZor_WCGHistoryForm* form = CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm.get();
  if (!form) return;
  CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm.release();
  ReleaseServiceWindow(form);
}

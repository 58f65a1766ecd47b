/*
 * Turns the status answer into text lists and draws them in one of two layouts, an editable one
 * for mode 1 and a read-only one for mode 2. ShowMembers parses the payload, builds PostList and
 * MainList and opens the window; painting, hover and presses then work on these lists through the
 * scroll bar positions, so a line's index decides what it stands for. In mode 1 a press on a
 * holder asks for a name, and HolderAnswer changes only PostList and HolderIds. OkClick is the
 * step that writes the ids to the sect record and sends them.
 */
#include "features/org/drel_myfactionmember.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_bytes.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "gamedata/drel_menu.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Slot 0 is empty so that the post numbers 1 to 4 index the table directly.
constexpr std::array<const char*, 5> kMemberPostNames{"", "位阶封号", "门派发信", "门派特赦", "物品管理"};
// Counted from 1 as well, while Status.Features and Signs count from 0; DrawStatusView keeps both
// indexes.
constexpr std::array<const char*, 11> kMemberFeatureNames{"", "毒", "医", "刀", "剑", "拳掌",
                                                           "鞭", "匆", "刺术", "暗器", "枪"};

// Widths count bytes, and a longer text is returned uncut. The list lines are columns at fixed
// byte offsets, so the padding is what lets LinePart and the drawing find a name again: a 6-byte
// name padded to 16 gets ten blanks.
std::string PadTo(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// Bytes from..from+count of a line (0-based), blanks removed.
std::string LinePart(const std::string& line, size_t from, size_t count) {
  // The start is tested first because substr throws when it lies beyond the end; a count that
  // reaches too far is simply clipped.
  std::string part = from < line.size() ? line.substr(from, count) : std::string();
  part.erase(std::remove(part.begin(), part.end(), ' '), part.end());
  return part;
}

// The date text of a game time; empty for a time beyond the calendar.
std::string MemberDateText(uint32_t quarters) {
  return quarters <= Drel_Menu::kLastGameTime ? Drel_Menu::GameDateText(quarters) : std::string();
}

// Null for an empty name, a missing manager or a name the manager does not hold. Callers take null
// as "not online".
const Tqm_Player* OnlinePlayerNamed(const std::string& name) {
  const int32_t index = qm_PlayerManager && !name.empty() ? qm_PlayerManager->IndexOfName(name) : -1;
  return index >= 0 ? qm_PlayerManager->Items(index) : nullptr;
}

// Only the upper end, the height and the page size differ between the bars. The down arrow at 338
// and the thumb's limit are fixed, so every bar ends at the same place: 313 plus the thumb's 20
// gives 333, five pixels above the arrow.
TDrel_ScrollBar* MemberBar(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t height, int32_t page) {
  auto* bar = new TDrel_ScrollBar(owner);
  bar->SetBounds(left, top, 25, height);
  bar->SetBackPicture("vscrBG1");
  bar->SetUpPicture("scr001");
  bar->SetUpButtonBounds(left + 4, top - 1, 18, 20);
  bar->SetDownPicture("scr002");
  bar->SetDownButtonBounds(left + 4, 338, 18, 20);
  bar->SetThumbPicture("scr003");
  bar->SetThumbBounds(left, top + 22, 24, 20);
  // The thumb's picture is 20 high: it stops above the down arrow.
  bar->Thumb->SetMaxPos(313);
  bar->Page = page;
  return bar;
}

}  // namespace

// Any mode but 1 becomes 2, so the rest of the code needs to test for 1 only. In mode 2 PostBar,
// OkButton and ResetButton stay null and must not be used.
TDrel_MyFactionMember::TDrel_MyFactionMember(uint8_t mode) : Mode(mode == 1 ? 1 : 2) {
  Enabled = true;
  SetBorder(0);
  SetBounds(25, 80, 750, 408);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackPicture = c.FindPicture("teach01");
  PanelPicture = c.FindPicture("teach07");
  FramePicture = c.FindPicture("myteam06");
  BoxPicture = c.FindPicture("amuse22");
  if (Mode == 1) {
    OkButton = org_windows::PlacedButton<Tqm_Button>(this, "Buy002", 628, 60, 56, 30);
    OkButton->OnMouseDown = [this] { OkClick(); };
    ResetButton = org_windows::PlacedButton<Tqm_Button>(this, "Buy003", 628, 100, 56, 30);
    ResetButton->OnMouseDown = [this] { ResetClick(); };
    // Seven rows of 20 pixels from 190 end at 330; in mode 2 twelve rows from 87 end at 327. The
    // page sizes, the row tops in the hit tests and those in the drawing have to change together.
    PostBar = MemberBar(this, 345, 162, 206, 7);
    MainBar = MemberBar(this, 655, 162, 206, 7);
  } else {
    MainBar = MemberBar(this, 655, 63, 358, 12);
  }
  CloseButton = org_windows::PlacedButton<Tqm_CloseButton>(this, "cls002", 702, 25, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseForm(); };
}

// A line has 28 bytes, 12 for the label and 16 for the name. Only holder 0 shows the label, so the
// second line of a post starts with twelve blanks and reads as a continuation of the first.
std::string TDrel_MyFactionMember::PostLine(int32_t post, int32_t holder, std::string_view name) {
  const char* label = holder == 0 && post >= 1 && post <= 4 ? kMemberPostNames[static_cast<size_t>(post)] : "";
  return PadTo(label, 12) + PadTo(name.substr(0, 16), 16);
}

void TDrel_MyFactionMember::ShowMembers(std::string_view payload) {
  Status = SectStatusRec::Read(payload);
  // A payload that ends within the status record leaves rest empty instead of making substr throw.
  const std::string_view rest = payload.size() > SectStatusRec::kSize ? payload.substr(SectStatusRec::kSize) : "";
  // Eight slots of 17 bytes, a length byte and up to 16 of name, make 136. The zero padding gives
  // missing slots the length 0 and so an empty name.
  const std::string holders = sect_windows::Padded(rest, 136);
  for (size_t i = 0; i < HolderNames.size(); ++i) HolderNames[i] = sect_windows::ShortText(holders, 17 * i, 16);
  Members.clear();
  // The 136 bytes of names and the count word take 138 bytes together; with less than that the
  // member list stays empty.
  if (rest.size() >= 138) {
    const size_t count = WordAt(rest, 137);
    std::string_view records = rest.substr(138);
    // Both the count and the bytes left limit the loop, so a count of 10 with 60 bytes gives two
    // records and the last 6 bytes are ignored. A record is 27 bytes: the name field at 0, the
    // title field at 17 and the flag at 26.
    for (size_t i = 0; i < count && records.size() >= 27; ++i, records.remove_prefix(27)) {
      SectMemberRec m;
      m.Name = sect_windows::ShortText(records, 0, 16);
      m.Title = sect_windows::ShortText(records, 17, 8);
      m.Formal = static_cast<uint8_t>(records[26]);
      Members.push_back(std::move(m));
    }
  }
  // Cleared first, so that a further answer rebuilds the lists instead of adding to them.
  PostList.clear();
  MainList.clear();
  std::vector<std::string> posts;
  // Two lines for each post, in the order of HolderNames and HolderIds: post 3 with holder 1 is
  // index 2 * 3 - 2 + 1 = 5. The same index serves as line number in PostList.
  for (int32_t p = 1; p <= 4; ++p)
    for (int32_t h = 0; h < 2; ++h) posts.push_back(PostLine(p, h, HolderNames[static_cast<size_t>(2 * p - 2 + h)]));
  std::vector<std::string> members;
  // The name fills the first 16 bytes, where the whisper code reads it back; the title and the
  // trainee mark follow and may have any length.
  for (const SectMemberRec& m : Members)
    members.push_back(PadTo(m.Name, 16) + m.Title + (m.Formal != 1 ? "(见习生)" : ""));
  if (Mode == 1) {
    PostList = posts;
    PostBar->SetCount(static_cast<int32_t>(PostList.size()));
    MainList = members;
    // The payload brings the holders' names only, so their ids are taken from the own sect's
    // record.
    LoadHolders();
  } else {
    MainList.push_back("    指令    负责人员");
    MainList.insert(MainList.end(), posts.begin(), posts.end());
    MainList.push_back(std::string(10, ' ') + "门派人员清单");
    MainList.insert(MainList.end(), members.begin(), members.end());
  }
  MainBar->SetCount(static_cast<int32_t>(MainList.size()));
  PaymentText = MemberDateText(Status.PaymentDay);
  if (Mode == 1) {
    // Mode 1 shows the payment day without its year: all up to and including the year character is
    // cut. An empty text has no such character and stays empty.
    const size_t year = PaymentText.find("年");
    if (year != std::string::npos) PaymentText = PaymentText.substr(year + std::string("年").size());
  }
  FoundingText = MemberDateText(Status.FoundingDate);
  // The sign is kept apart because to_string writes a minus but no plus: 5 becomes "+5", 0 becomes
  // "+0", and -3 gets an empty sign and stays "-3".
  for (size_t i = 0; i < Signs.size(); ++i) Signs[i].assign(Status.Features[i] >= 0 ? 1 : 0, '+');
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// Fills the ids only; the texts in PostList are not touched here.
void TDrel_MyFactionMember::LoadHolders() {
  const Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect_windows::OwnSectId()) : nullptr;
  if (!f) return;
  for (size_t i = 0; i < HolderIds.size(); ++i) HolderIds[i] = static_cast<int32_t>(f->PostHolders[i]);
}

// The local sect record takes the ids at once, without waiting for an answer. Without such a
// record that step is skipped and the request still goes out.
void TDrel_MyFactionMember::OkClick() {
  if (Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect_windows::OwnSectId()) : nullptr)
    for (size_t i = 0; i < HolderIds.size(); ++i) f->PostHolders[i] = static_cast<uint32_t>(HolderIds[i]);
  std::string payload;
  // All eight ids are sent in line order, changed or not, with 0 for a post line without a holder.
  for (const int32_t id : HolderIds) payload += PackLong(static_cast<uint32_t>(id));
  if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, 7, payload);
  AddNote("权责分配设定完成", 0);
  // Last, because it gives up the window and no member may be used afterwards.
  CloseForm();
}

void TDrel_MyFactionMember::ResetClick() { LoadHolders(); }

void TDrel_MyFactionMember::CloseForm() {
  // The comparison makes sure that only the window held in the state is left; if another one has
  // taken its place, that one stays.
  if (OrgState::Of(OrgModule::Get()).MyFactionMember.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).MyFactionMember);
}

// The two lines of a post are an even number and the odd one after it, so flipping the lowest bit
// gives the partner: 4 and 5, 6 and 7. Without a selected post line the answer is false.
bool TDrel_MyFactionMember::IsOtherHolder(int32_t player) const {
  if (SelectedLine < 0 || SelectedLine > 7) return false;
  return HolderIds[static_cast<size_t>(SelectedLine ^ 1)] == player;
}

// Counts lines over all four posts; a player found on three of them is refused a further one.
bool TDrel_MyFactionMember::HasThreePosts(int32_t player) const {
  return std::count(HolderIds.begin(), HolderIds.end(), player) >= 3;
}

// The member records carry names but no ids, so each name is looked up among the online players
// and its id compared. A member who is offline therefore never matches.
bool TDrel_MyFactionMember::IsTrainee(int32_t player) const {
  return std::any_of(Members.begin(), Members.end(), [player](const SectMemberRec& m) {
    const Tqm_Player* p = OnlinePlayerNamed(m.Name);
    return p && p->Id == player && m.Formal == 0;
  });
}

// Runs when the input form answers, after MouseDown has returned; SelectedLine still tells which
// line was asked about. The range test drops an answer when no post line is selected.
void TDrel_MyFactionMember::HolderAnswer(bool answered, const std::string& name) {
  if (!answered || SelectedLine < 0 || SelectedLine > 7) return;
  const size_t line = static_cast<size_t>(SelectedLine);
  const std::string head = PostList[line].substr(0, 12);
  // An empty name is the way to clear a post: the label stays, the name column becomes blank and
  // the id 0.
  if (name.empty()) {
    PostList[line] = head + std::string(16, ' ');
    HolderIds[line] = 0;
    return;
  }
  const Tqm_Player* p = OnlinePlayerNamed(name);
  // The online test has to come first, since the three checks after it need the player's id. A
  // refusal leaves both line and id as they were.
  if (!p) return AddNote("此人不在线上", 0);
  if (IsOtherHolder(p->Id)) return AddNote("同一指令不能同一个人", 0);
  if (HasThreePosts(p->Id)) return AddNote("一人最多只能有三项指令", 0);
  if (IsTrainee(p->Id)) return AddNote("不能设定见习生", 0);
  // Text and id change together, so that the line shown and the id sent agree. The name is not
  // padded here, so the line may be shorter than 28 bytes and readers must allow for that.
  PostList[line] = head + name;
  HolderIds[line] = p->Id;
}

// Returns the index in the list, not the row on the screen: with Position 1, a press at height 215
// falls in row 1 (210 to 225) and gives entry 2. The four pixels between rows hit nothing.
int32_t TDrel_MyFactionMember::PostRowAt(int32_t x, int32_t y) const {
  if (Mode != 1 || !PostBar) return -1;
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t r = 0; r < PostBar->Page; ++r) {
    const int32_t entry = PostBar->Position + r;
    if (entry >= static_cast<int32_t>(PostList.size())) break;
    // The name column starts at 75 + 12 * 8 = 171 and is 16 * 8 = 128 wide, so the label in front
    // of it does not react.
    if (rx >= 171 && rx < 299 && ry >= 190 + 20 * r && ry < 206 + 20 * r) return entry;
  }
  return -1;
}

int32_t TDrel_MyFactionMember::MainRowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  // Mode 1 reacts on the 16 name columns only, 390 + 128 = 518; mode 2 takes a wider strip, as its
  // post lines hold the name behind the label.
  const int32_t top = Mode == 1 ? 190 : 87, right = Mode == 1 ? 518 : 600;
  for (int32_t r = 0; r < MainBar->Page; ++r) {
    const int32_t entry = MainBar->Position + r;
    if (entry >= static_cast<int32_t>(MainList.size())) break;
    // The two headings cannot be chosen. They are skipped with continue, since the rows below them
    // still have to be tested.
    if (Mode == 2 && (entry == 0 || entry == 9)) continue;
    if (rx >= 390 && rx < right && ry >= top + 20 * r && ry < top + 16 + 20 * r) return entry;
  }
  return -1;
}

// The window closes only after a player was found; otherwise it stays open with the note.
void TDrel_MyFactionMember::WhisperByName(const std::string& name) {
  const Tqm_Player* p = OnlinePlayerNamed(name);
  if (!p) return AddNote("此人不在线上", 0);
  if (qm_ControlForm) qm_ControlForm->WhisperTo(p->Id);
  CloseForm();
}

void TDrel_MyFactionMember::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Reset before the hit tests, so a press beside the lists leaves no line selected.
  SelectedLine = -1;
  if (Mode == 1) {
    if (const int32_t entry = PostRowAt(x, y); entry >= 0) {
      SelectedLine = entry;
      if (DrelTextInputForm) return;
      // Two lines share a post, so entry 5 gives 5 / 2 + 1 = 3.
      const std::string post = kMemberPostNames[static_cast<size_t>(entry / 2 + 1)];
      TDrel_TextInputForm* input = OpenDrelTextInput(0);
      // The callback holds no pointer to this window but asks the state for the current one,
      // because the window may be closed before the answer comes.
      input->AskText("请输入指令「" + post + "」的负责人员(清除此栏位请输入空白)",
                     [](bool ok, const std::string& name) {
                       if (OrgState::Of(OrgModule::Get()).MyFactionMember) OrgState::Of(OrgModule::Get()).MyFactionMember->HolderAnswer(ok, name);
                     });
      // Only full members are suggested, in line with HolderAnswer, which turns trainees away.
      std::vector<std::string> formal;
      for (const SectMemberRec& m : Members)
        if (m.Formal == 1) formal.push_back(m.Name);
      input->SetSuggestions(formal);
      // The present holder is put into the editor, read from byte 12 on, where the name column
      // begins.
      const std::string holder = LinePart(PostList[static_cast<size_t>(entry)], 12, 16);
      if (!holder.empty() && input->Editor) input->Editor->SetText(holder);
      return;
    }
    if (const int32_t entry = MainRowAt(x, y); entry >= 0) {
      SelectedLine = entry;
      return WhisperByName(LinePart(MainList[static_cast<size_t>(entry)], 0, 16));
    }
    return;
  }
  if (const int32_t entry = MainRowAt(x, y); entry >= 0) {
    SelectedLine = entry;
    const std::string& line = MainList[static_cast<size_t>(entry)];
    WhisperByName(entry >= 1 && entry <= 8 ? LinePart(line, 12, 16) : LinePart(line, 0, 16));
  }
}

void TDrel_MyFactionMember::DrawStatus() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(PanelPicture, Left + 66, Top + 154, true);
  c.DrawPicture(PanelPicture, Left + 376, Top + 154, true);
  struct Item {
    const char* label;
    int32_t lx, ly;
    std::string value;
    int32_t vx;
  };
  // Positions are relative to the window: lx and ly for the label, vx for the value, which shares
  // the label's height.
  const std::array<Item, 10> items{{{"门派名称", 77, 55, Status.Name, 165},
                                    {"门派掌门", 77, 80, Status.Head, 165},
                                    {"门派金钱", 77, 105, std::to_string(Status.Money), 165},
                                    {"门派支出", 77, 130, std::to_string(Status.Expense), 165},
                                    {"门派付款日", 331, 55, PaymentText, 470},
                                    {"未分配门派点数", 331, 80, std::to_string(Status.FreePoints), 470},
                                    {"技能次数", 331, 105, std::to_string(Status.SkillCount), 419},
                                    {"技能值累计", 475, 105, std::to_string(Status.SkillValue), 582},
                                    {"门派人数", 331, 130, std::to_string(Status.Members), 419},
                                    {"罢免票数", 485, 130, std::to_string(Status.RecallVotes), 574}}};
  for (const Item& it : items) {
    c.DrawText(0, Left + it.lx, Top + it.ly, 0, 0xFFE0, 0, 250, 20, it.label, true);
    // The frame grows with the value, 8 pixels a byte plus 8, at least 40. Its left part is cut
    // from the picture up to 70 and the 18-pixel end piece is set right behind: a 5-digit number
    // gives 48, a 10-byte name 88, limited to 70.
    const int32_t w = std::max<int32_t>(8 * static_cast<int32_t>(it.value.size()) + 8, 40);
    c.DrawPictureRect(FramePicture, Left + it.vx - 6, Top + it.ly - 5, TRect{0, 0, std::min(w, 70), 24}, true);
    c.DrawPictureRect(FramePicture, Left + it.vx - 6 + std::min(w, 70), Top + it.ly - 5, TRect{70, 0, 88, 24}, true);
    c.DrawText(0, Left + it.vx, Top + it.ly, 0, 0xFFFF, 0, 250, 20, it.value, true);
  }
  c.DrawText(0, Left + 91, Top + 164, 0, 0xFFE0, 0, 250, 20, "指令", true);
  c.DrawText(0, Left + 203, Top + 164, 0, 0xFFE0, 0, 250, 20, "负责人员", true);
  c.DrawText(0, Left + 460, Top + 164, 0, 0xFFE0, 0, 250, 20, "门派人员清单", true);
}

void TDrel_MyFactionMember::DrawStatusView() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 67, Top + 45, 0, 0xFFE0, 0, 250, 20, "门派基本状况", true);
  c.DrawText(0, Left + 67, Top + 210, 0, 0xFFE0, 0, 250, 20, "门派特色", true);
  struct Item {
    const char* label;
    int32_t lx, ly;
    std::string value;
    int32_t vx;
  };
  const std::array<Item, 13> items{{{"门派名称_", 55, 68, Status.Name, 135},
                                    {"开山祖师_", 55, 86, Status.Founder, 135},
                                    {"门派掌门_", 55, 105, Status.Head, 135},
                                    {"并派票数：", 224, 105, std::to_string(Status.MergeVotes), 304},
                                    {"门派金钱_", 55, 125, std::to_string(Status.Money), 135},
                                    {"门派支出_", 224, 125, std::to_string(Status.Expense), 304},
                                    {"门派人数_", 55, 145, std::to_string(Status.Members), 135},
                                    {"罢免票数_", 224, 145, std::to_string(Status.RecallVotes), 304},
                                    {"门派付款日_", 55, 165, PaymentText, 151},
                                    {"创派日期_", 55, 185, FoundingText, 151},
                                    {"未分配门派点数_", 55, 235, std::to_string(Status.FreePoints), 183},
                                    {"技能值累计_", 55, 255, std::to_string(Status.SkillValue), 151},
                                    {"技能次数_", 55, 275, std::to_string(Status.SkillCount), 135}}};
  for (const Item& it : items) {
    c.DrawText(0, Left + it.lx, Top + it.ly, 0, 0x07FF, 0, 250, 20, it.label, true);
    c.DrawText(0, Left + it.vx, Top + it.ly, 0, 0xFFFF, 0, 250, 20, it.value, true);
  }
  // A box 160 wide is put together from one picture: its left 150 pixels, then the strip from 250
  // to 260 as the right edge.
  c.DrawPictureRect(BoxPicture, Left + 210, Top + 256, TRect{0, 0, 150, 108}, true);
  c.DrawPictureRect(BoxPicture, Left + 360, Top + 256, TRect{250, 0, 260, 108}, true);
  for (int32_t f = 1; f <= 10; ++f) {
    const size_t i = static_cast<size_t>(f - 1);
    // Features 1 to 5 form the left column and 6 to 10 the right: feature 7 is at x 290 with k =
    // 1, so at height 283.
    const int32_t x = f <= 5 ? 220 : 290, k = (f - 1) % 5;
    c.DrawText(0, Left + x, Top + 263 + 20 * k, 0, 0xF81F, 0, 250, 20,
               std::string(kMemberFeatureNames[static_cast<size_t>(f)]) + Signs[i] + std::to_string(Status.Features[i]),
               true);
  }
}

void TDrel_MyFactionMember::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(BackPicture, Left, Top, true);
  // In mode 1 the post lines are painted here and the member list in Draw, which colours the line
  // under the mouse in the same pass.
  if (Mode == 1) {
    DrawStatus();
    for (int32_t r = 0; r < PostBar->Page; ++r) {
      const int32_t entry = PostBar->Position + r;
      if (entry >= static_cast<int32_t>(PostList.size())) break;
      const std::string& line = PostList[static_cast<size_t>(entry)];
      // Label and name are drawn separately because they differ in colour; the split at byte 12 is
      // that of PostLine.
      c.DrawText(0, Left + 75, Top + 190 + 20 * r, 0, 0x07FF, 0, 250, 20, line.substr(0, 12), true);
      c.DrawText(0, Left + 171, Top + 190 + 20 * r, 0, 0xFFFF, 0, 250, 20, line.size() > 12 ? line.substr(12, 16) : "",
                 true);
    }
    return;
  }
  DrawStatusView();
  for (int32_t r = 0; r < MainBar->Page; ++r) {
    const int32_t entry = MainBar->Position + r;
    if (entry >= static_cast<int32_t>(MainList.size())) break;
    c.DrawText(0, Left + 390, Top + 87 + 20 * r, 0, entry <= 8 ? 0xFFE0 : 0xFFFF, 0, 250, 20,
               MainList[static_cast<size_t>(entry)], true);
  }
}

void TDrel_MyFactionMember::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  if (Mode == 1) {
    // The hit test gives a list entry, so the scroll position is taken off again to find the row
    // to draw over.
    if (const int32_t entry = PostRowAt(mx, my); entry >= 0) {
      const int32_t r = entry - PostBar->Position;
      const std::string& line = PostList[static_cast<size_t>(entry)];
      c.DrawText(0, Left + 171, Top + 190 + 20 * r, 0, 0xF800, 0x07E0, 250, 20, line.size() > 12 ? line.substr(12) : "",
                 false);
    }
    const int32_t hover = MainRowAt(mx, my);
    for (int32_t r = 0; r < MainBar->Page; ++r) {
      const int32_t entry = MainBar->Position + r;
      if (entry >= static_cast<int32_t>(MainList.size())) break;
      const bool lit = entry == hover;
      c.DrawText(0, Left + 390, Top + 190 + 20 * r, 0, lit ? 0xF800 : 0xFFFF, lit ? 0x07E0 : 0, 250, 20,
                 MainList[static_cast<size_t>(entry)], !lit);
    }
  } else if (const int32_t entry = MainRowAt(mx, my); entry >= 0) {
    const int32_t r = entry - MainBar->Position;
    c.DrawText(0, Left + 390, Top + 87 + 20 * r, 0, 0xF800, 0x07E0, 250, 20, MainList[static_cast<size_t>(entry)],
               false);
  }
  // The children come last so that buttons and scroll bars lie on top of the page.
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

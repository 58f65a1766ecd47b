/*
 * Runs a conversation window in one of three ways: alternating pages, pages with their own
 * speakers, or one text with answers to pick. Callers fill the form through Clear, the setters and
 * an opening method, which marks the buttons dirty; the first Paint then settles the starting page
 * and the arrows. NextPage walks the pages and ends the talk after the last, while MouseDown ends
 * a question and passes the choice to OnAnswer. PlayersPage decides for both Paint and Draw whose
 * portrait, name and text position are used. Both endings report to the scene controller through
 * Finish.
 */
#include "features/npctalk/qm_talkform.h"

#include <algorithm>

#include "base/qm_textutil.h"
#include "features/npctalk/npctalk_state.h"
#include "gamedata/npc_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

Tqm_TalkForm& EnsureTalkForm() {
  if (!NpcTalkState::Of(NpcTalkModule::Get()).TalkForm) {
    NpcTalkState::Of(NpcTalkModule::Get()).TalkForm.reset(new Tqm_TalkForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(NpcTalkState::Of(NpcTalkModule::Get()).TalkForm.get());
  }
  return *NpcTalkState::Of(NpcTalkModule::Get()).TalkForm;
}

void OpenNpcTalk(TObject* partner, const std::vector<std::string>& pages) {
  Tqm_TalkForm& talk = EnsureTalkForm();
  // Clear comes first because it also empties the speaker's name, which SetText fills below. A
  // partner that is not an NPC leaves the name empty.
  talk.Clear();
  talk.SetPartner(partner);
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(partner)) talk.SetText(npc->Name);
  // Every page keeps its place: the even pages are the player's lines, the
  // odd ones the speaker's; an empty page is only stepped over, and a talk
  // of empty pages alone stops on its last page.
  talk.OpenPages(static_cast<int32_t>(pages.size()), pages);
}

namespace {

constexpr uint16_t kTalkTextWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;
constexpr int32_t kTextWrap = 335;

// Moves the start left by 3.4 pixels per byte so that the name stays centred near 102: 8 bytes
// give 102 - 27 = 75.
int32_t NameLeft(const std::string& name) {
  return 102 - static_cast<int32_t>(3.4 * static_cast<double>(name.size()));
}

// Number 0 means no picture; kNoPortrait then lets Paint draw the figure instead.
int32_t PortraitPictureOf(uint16_t number) {
  return number > 0 ? WidgetCanvas().FindPicture(JoinText({"s", std::to_string(number)})) : Tqm_TalkForm::kNoPortrait;
}

// The player's portrait: by sex and the own character's face.
int32_t OwnPortrait() {
  if (!PicDB || !qm_Role1) return -1;
  const Tqm_Man* own = OwnMan();
  const int32_t sex = RoleIsFemale(*qm_Role1) ? 2 : 1;
  int32_t face = own ? own->GetFace() : 0;
  // Female faces above 127 are brought down to the common numbering: 128 becomes 1 and 138 becomes
  // 11.
  if (sex == 2 && face > 127) face -= 127;
  int32_t group = 0, entry = face;
  // Faces 11 to 18 live in group 4 under other entries: 11 is entry 1, 12 is entry 3, and 13 to 18
  // are entries 5 to 10. Faces 1 to 10 use group 0 directly. Face 0, also the value when there is
  // no own character, fails the range test below and gives -1.
  if (face == 11) {
    group = 4, entry = 1;
  } else if (face == 12) {
    group = 4, entry = 3;
  } else if (face >= 13 && face <= 18) {
    group = 4, entry = face - 8;
  }
  if (entry < 1 || entry > 16) return -1;
  return PicDB->PictureTable(sex - 1, group, entry);
}

// The player's own name, from the role's record: the own character on the
// map is made anew (without a name) by every map change.
std::string OwnName() { return qm_Role1 ? qm_Role1->GetName() : std::string(); }

}  // namespace

Tqm_TalkForm::Tqm_TalkForm() {
  Enabled = true;
  SetBounds(100, 100, 591, 339);
  Picture = WidgetCanvas().FindPicture("tlk002");
  for (int32_t i = 0; i < kAnswerCapacity; ++i) {
    // The rectangles are in screen coordinates, so the bounds must be set first. The first one
    // also places the player's text on pages without answers, which is why it needs a value before
    // SetAnswer is ever called.
    AnswerRects[static_cast<size_t>(i)] =
        TRect{Left + 205, Top + 228 + 17 * i, Left + 400, Top + 245 + 17 * i};
    AnswerColors[static_cast<size_t>(i)] = kTalkTextWhite;
  }
  const int32_t arrow = WidgetCanvas().FindPicture("arr202");
  UpperArrow = new Tqm_Button(this);
  UpperArrow->SetBounds(490, 190, 36, 20);
  LowerArrow = new Tqm_Button(this);
  LowerArrow->SetBounds(490, 300, 36, 20);
  for (Tqm_Button* b : {UpperArrow, LowerArrow}) {
    b->Enabled = true;
    b->Picture = arrow;
    // Both arrows lead forward; which one shows merely marks the side that is speaking.
    b->OnMouseDown = [this] { NextPage(); };
  }
  SetVisible(false);
}

void Tqm_TalkForm::Clear() {
  for (std::string& a : Answers) a.clear();
  AnswerCount = 0;
  SpeakerName.clear();
  // Just the pages in use are emptied, so this loop has to run before PageCount is reset.
  for (int32_t i = 0; i < std::min(PageCount, kPageCapacity); ++i) Pages[static_cast<size_t>(i)].clear();
  PageCount = 0;
  HasAnswers = false;
}

// Call it after Clear, which would set PageCount back to 0. With one page, page 0 is also the last
// page, and that is the condition for Draw to show the answers. They may be set after this call,
// because the arrows are settled later, in Paint.
void Tqm_TalkForm::OpenWithCallback(TAnswerEvent callback) {
  ++OpenCount;
  ButtonsDirty = true;
  PageCount = 1;
  OnAnswer = std::move(callback);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, this);
    qm_MenuHandler->SetActive(this);
  }
  SetVisible(true);
}

// The position is worked out once, in screen coordinates, from where the window stands now.
void Tqm_TalkForm::SetText(const std::string& text) {
  SpeakerName = text;
  NameY = Top + 211;
  NameX = Left + NameLeft(text);
}

// Set answers in ascending order from 0: each one is placed 2 pixels below the rectangle before
// it, and AnswerCount becomes index + 1, so setting a lower index later hides the higher ones.
// Height is 15 per started 40 bytes: a 50-byte text counts as 2 lines, 30 pixels. An index outside
// 0 to 5 is ignored.
void Tqm_TalkForm::SetAnswer(int32_t index, const std::string& text) {
  if (index < 0 || index >= kAnswerCapacity) return;
  const auto i = static_cast<size_t>(index);
  Answers[i] = text;
  const int32_t lines = (static_cast<int32_t>(text.size()) + 39) / 40;
  const int32_t h = 15 * lines;
  const int32_t top = index == 0 ? Top + 230 : AnswerRects[i - 1].Bottom + 2;
  AnswerRects[i] = TRect{Left + 205, top, Left + 520, top + h};
  AnswerCount = index + 1;
  HasAnswers = true;
}

void Tqm_TalkForm::SetAnswers(int32_t count, const std::vector<std::string>& texts) {
  // The smallest of the three limits wins, so neither texts nor the answer arrays are read past
  // their end; a negative count sets nothing.
  const int32_t n = std::min({count, kAnswerCapacity, static_cast<int32_t>(texts.size())});
  for (int32_t i = 0; i < n; ++i) SetAnswer(i, texts[static_cast<size_t>(i)]);
}

// A question has a single text, kept in page 0, where Draw looks for it while HasAnswers is set.
void Tqm_TalkForm::SetPageText(const std::string& text) { Pages[0] = text.substr(0, kPageBytes); }

void Tqm_TalkForm::OpenPages(int32_t count, const std::vector<std::string>& texts) {
  ++OpenCount;
  ButtonsDirty = true;
  // A count larger than the list is cut to the list, and both to the capacity: 70 of 80 texts
  // gives 64 pages. A negative count gives 0.
  PageCount = std::clamp(std::min(count, static_cast<int32_t>(texts.size())), 0, kPageCapacity);
  Page = 0;
  for (int32_t i = 0; i < PageCount; ++i)
    Pages[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)].substr(0, kPageBytes);
  if (qm_MenuHandler) {
    qm_MenuHandler->AddRestoreForm(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tqm_TalkForm::OpenDialogue(int32_t count, const std::vector<int32_t>& speakers,
                                const std::vector<std::string>& texts) {
  SpeakerMode = true;
  OpenPages(count, texts);
  // OpenPages must have run, since PageCount limits the list here. Pages beyond a shorter speaker
  // list count as the player's, because PageSpeaker returns 0 for them.
  PageSpeakers.assign(speakers.begin(), speakers.begin() + std::min(speakers.size(), static_cast<size_t>(PageCount)));
  SpeakNpcOf(PageSpeaker(0));
}

int32_t Tqm_TalkForm::PageSpeaker(int32_t page) const {
  return page >= 0 && page < static_cast<int32_t>(PageSpeakers.size()) ? PageSpeakers[static_cast<size_t>(page)] : 0;
}

// An NPC speaker's portrait and figure, and its name when the NPC table has
// that number.
void Tqm_TalkForm::SpeakNpcOf(int32_t npcNumber) {
  SetSpeakerNpc(npcNumber);
  // The range is tested before the cast to 16 bits, as 65537 would otherwise wrap to 1 and find
  // another NPC. Without a record the previous name stays.
  const int16_t at = npcNumber > 0 && npcNumber <= 0xFFFF ? gamedata::FindNpcRecord(static_cast<uint16_t>(npcNumber)) : 0;
  if (at > 0) SetText(gamedata::NpcTable[static_cast<size_t>(at)].Name());
}

void Tqm_TalkForm::SetPartner(TObject* partner) {
  Partner = partner;
  if (!partner) {
    PortraitPicture = Figure = kNoPortrait;
  } else if (const auto* npc = dynamic_cast<const Tqm_NPC*>(partner)) {
    PortraitPicture = PortraitPictureOf(npc->Portrait);
    Figure = npc->Figure;
  } else {
    // This value makes PlayersPage true for all pages outside speaker mode, so a partner that is
    // not an NPC shows the player's own portrait and name.
    PortraitPicture = Figure = kOwnPortrait;
  }
}

// Changes just the portrait and figure; the name and Partner stay as they are. An unknown number
// clears both pictures.
void Tqm_TalkForm::SetSpeakerNpc(int32_t npcNumber) {
  const int16_t at = npcNumber > 0 && npcNumber <= 0xFFFF ? gamedata::FindNpcRecord(static_cast<uint16_t>(npcNumber)) : 0;
  if (at <= 0) {
    PortraitPicture = Figure = kNoPortrait;
    return;
  }
  const gamedata::NpcRecord& rec = gamedata::NpcTable[static_cast<size_t>(at)];
  PortraitPicture = PortraitPictureOf(rec.Portrait());
  Figure = rec.Figure();
}

void Tqm_TalkForm::ShowArrows(bool upper, bool lower) {
  UpperArrow->SetVisible(upper);
  LowerArrow->SetVisible(lower);
}

// Finds the starting page by stepping over empty ones, but stops at the last page even if that is
// empty. For an empty page 0 and a text on page 1 it settles on 1, an odd page, and shows the
// upper arrow.
void Tqm_TalkForm::UpdatePageButtons() {
  Page = 0;
  while (Page < PageCount - 1 && Pages[static_cast<size_t>(Page)].empty()) ++Page;
  // With answers on display the arrows are hidden, so the talk goes on by picking one.
  if (Page == PageCount - 1 && HasAnswers) {
    ShowArrows(false, false);
  } else if (SpeakerMode) {
    const bool npc = PageSpeaker(Page) != 0;
    ShowArrows(npc, !npc);
  } else {
    ShowArrows(Page % 2 == 1, Page % 2 == 0);
  }
}

void Tqm_TalkForm::NextPage() {
  if (Page >= PageCount - 1) {
    EndConversation();
    return;
  }
  // Empty pages are passed over: from page 0 with page 1 empty it lands on page 2. If nothing but
  // empty pages follow, Page runs up to PageCount and the talk ends.
  ++Page;
  while (Page < PageCount && Pages[static_cast<size_t>(Page)].empty()) ++Page;
  if (Page >= PageCount) {
    EndConversation();
    return;
  }
  if (SpeakerMode) {
    const int32_t speaker = PageSpeaker(Page);
    // On a player's page the last NPC's portrait and name are kept; they are not drawn, because
    // PlayersPage is true there.
    if (speaker != 0) SpeakNpcOf(speaker);
    ShowArrows(speaker != 0, speaker == 0);
    return;
  }
  ShowArrows(Page % 2 == 1, Page % 2 == 0);
}

void Tqm_TalkForm::Finish() {
  if (qm_SceneCtrl) qm_SceneCtrl->TalkClosed();
}

void Tqm_TalkForm::EndConversation() {
  if (qm_MenuHandler) {
    qm_MenuHandler->AddHideForm(this);
    qm_MenuHandler->SetModal(false, nullptr);
  }
  Finish();
  SpeakerMode = false;
}

bool Tqm_TalkForm::PlayersPage() const {
  // The page's own speaker outranks the even/odd rule. Outside speaker mode a question's page 0
  // belongs to the speaker although it is even, hence the HasAnswers test.
  if (SpeakerMode) return PageSpeaker(Page) == 0;
  return (Page % 2 == 0 && !HasAnswers) || PortraitPicture == kOwnPortrait;
}

// ---- drawing -------------------------------------------------------------------

void Tqm_TalkForm::Paint() {
  // Settling waits until the first paint because the answers are usually set after the opening
  // call, and the arrows depend on HasAnswers.
  if (ButtonsDirty) {
    UpdatePageButtons();
    ButtonsDirty = false;
  }
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const bool player = PlayersPage();
  if (player) {
    canvas.DrawPicture(OwnPortrait(), Left + 50, Top + 58, false);
  } else if (PortraitPicture >= 0) {
    // A portrait picture has priority; the figure stands in when the speaker has none, drawn
    // within the 120 by 120 portrait area.
    canvas.DrawPicture(PortraitPicture, Left + 50, Top + 58, false);
  } else if (PortraitPicture == kNoPortrait && Figure >= 0 && MainRole && DXDraw) {
    MainRole->DrawRoleInWindow(Left + 110, Top + 158, 0, Figure, 2, 5, 0, *DXDraw,
                               TRect{Left + 50, Top + 58, Left + 170, Top + 178}, 0);
  }
}

void Tqm_TalkForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The colours follow the page as it stood before this frame's page
  // buttons; the answers themselves follow the page they settle.
  if (HasAnswers && Page == PageCount - 1) {
    for (int32_t i = 0; i < kAnswerCapacity; ++i)
      AnswerColors[static_cast<size_t>(i)] =
          PointInRect(AnswerRects[static_cast<size_t>(i)], handler.MouseX, handler.MouseY) ? kRed : kTalkTextWhite;
  }
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Asked again after Paint, which may have moved Page to its starting place.
  const bool player = PlayersPage();
  if (player) {
    const std::string name = OwnName();
    canvas.DrawText(0, Left + NameLeft(name), NameY, 0, kTalkTextWhite, 0, 200, 20, name, true);
  } else {
    canvas.DrawText(0, NameX, NameY, 0, kTalkTextWhite, 0, 200, 20, SpeakerName, true);
  }
  // NextPage can leave Page equal to PageCount, up to 64, so the index is clamped to the array.
  const std::string& text = HasAnswers ? Pages[0] : Pages[static_cast<size_t>(std::clamp(Page, 0, kPageCapacity - 1))];
  if (!HasAnswers && player)
    canvas.DrawText(0, AnswerRects[0].Left, AnswerRects[0].Top, 0, kTalkTextWhite, 0, kTextWrap, 20, text, true);
  else
    canvas.DrawText(0, Left + 205, Top + 48, 0, kTalkTextWhite, 0, kTextWrap, 20, text, true);
  if (HasAnswers && Page == PageCount - 1) {
    for (int32_t i = 0; i < AnswerCount; ++i) {
      const auto k = static_cast<size_t>(i);
      const TRect& r = AnswerRects[k];
      const std::string label = std::to_string(i + 1) + ".";
      canvas.DrawText(0, r.Left, r.Top, 0, AnswerColors[k], 0, kTextWrap, 17, label, true);
      canvas.DrawText(0, r.Left + 18, r.Top, 0, AnswerColors[k], 0, kTextWrap, 17, Answers[k], true);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The point is compared in screen coordinates, like the rectangles. ChosenAnswer counts from 0
// while the labels count from 1, so a press on "2." passes 1 to OnAnswer. A press beside the
// answers leaves the question open.
void Tqm_TalkForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!HasAnswers) return;
  ChosenAnswer = -1;
  for (int32_t i = 0; i < AnswerCount; ++i)
    if (PointInRect(AnswerRects[static_cast<size_t>(i)], x, y)) ChosenAnswer = i;
  if (ChosenAnswer < 0) return;
  // The modal state is released before the callback runs; hiding the window and reporting to the
  // scene controller follow it.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (OnAnswer) OnAnswer(ChosenAnswer);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  Finish();
}

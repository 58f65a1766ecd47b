// The real program, headless, in the game against the loopback server: the
// texts over the town stay readable. A log line wraps at its columns and is
// drawn straight over the scene; the server's important notice scrolls on
// the ticker on its back colour; a speech bubble at the
// screen's edge is drawn whole;
// the own pet's and horse's labels show only under the mouse, never over the
// own name.
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/services/pelk_importantmes.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "shell/qm_stagectrl.h"
#include "support/views/competitions_view.h"
#include "support/views/services_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/rf_pet.h"

namespace shelltest {
namespace text_legibility_program_test {

using loopback::LoopbackServer;

// The widget canvas that writes down the texts and shaded boxes of the
// frames drawn while it is installed, and draws them too.
class LegibilityCanvas : public Tqm_WidgetCanvas {
 public:
  struct Text {
    int32_t x, y;
    std::string text;
    int32_t backColor = 0;
    TRect Box() const { return TRect{x, y, x + 8 * static_cast<int32_t>(text.size()), y + 15}; }
  };
  int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                   int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) override {
    texts.push_back({x, y, std::string(text), backColor});
    return Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  }
  void ShadeRect(const TRect& rect) override {
    shaded.push_back(rect);
    Tqm_WidgetCanvas::ShadeRect(rect);
  }
  std::vector<Text> texts;
  std::vector<TRect> shaded;
};

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class TextLegibilityProgramTest : public ProgramLoopbackTest {
 protected:
  void TearDown() override {
    SetWidgetCanvas(previous);
    ProgramLoopbackTest::TearDown();
  }
  void Record() { previous = SetWidgetCanvas(&canvas); }
  // The texts of the next frame (the pointer where it is).
  void NextFrame() {
    Step();
    canvas.texts.clear();
    canvas.shaded.clear();
    Step();
  }
  // The own character's name as the chat shows it.
  static std::string OwnChatName() {
    const Tqm_Man* own = OwnMan();
    const Tqm_Player* p = own && qm_PlayerManager
                              ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(static_cast<int32_t>(own->Id)))
                              : nullptr;
    return p ? p->GetName() : std::string();
  }
  // Types a line (UTF-8, as the platform gives it) into the chat line and
  // sends it on the quiet channel; true once the server has it.
  bool SayOnQuietChannel(const std::string& utf8) {
    program->Input().InjectMouseMove(300, 588);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 300, 588);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, 300, 588);
    Step(2);
    program->Input().InjectText(utf8.c_str());
    Step(2);
    // At most one line every two seconds, counted from the panel's creation.
    const uint32_t start = qm_NowTime;
    RunUntil([&] { return qm_NowTime - start > 2100; });
    const size_t before = server.Received.size();
    program->Input().InjectKey(SDLK_RETURN, true);
    program->Input().InjectKey(SDLK_RETURN, false);
    return RunUntil([&] {
      for (size_t i = before; i < server.Received.size(); ++i)
        if (server.Received[i].code == 0x04) return true;
      return false;
    });
  }
  // Moves the pointer over the figure standing at the map point (x, y)
  // until the object is the one under the mouse; false when no point of its
  // figure is (others stand in front of all of it).
  bool PointOn(const TObject* object, int32_t x, int32_t y) {
    for (int32_t dy : {5, 15, 25, 35})
      for (int32_t dx : {0, -10, 10, -5, 5}) {
        program->Input().InjectMouseMove(x + dx - qm_MapCtrl->OriginX, y - dy - qm_MapCtrl->OriginY);
        Step(2);
        if (qm_MenuHandler && qm_MenuHandler->Hover == object) return true;
      }
    return false;
  }
  LegibilityCanvas canvas;
  Tqm_WidgetCanvas* previous = nullptr;
};

TEST_F(TextLegibilityProgramTest, ALogLineWrapsAtItsColumnsAndIsDrawnStraightOverTheScene) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() != nullptr && qm_NoteForm && qm_ControlForm; }));
  // "<轻>name: " and blanks up to column 29, then "好" in columns 30 and 31:
  // the "。" after it is the 32nd and 33rd byte of a 31-column log and goes
  // on to the next line alone.
  const std::string prefix = "<轻>" + OwnChatName() + ": ";
  ASSERT_LE(prefix.size(), 29u);
  const std::string pad(29 - prefix.size(), 'a');
  ASSERT_TRUE(SayOnQuietChannel(pad + reinterpret_cast<const char*>(u8"好。")));
  Step(5);
  bool first = false, second = false;
  for (const std::string& line : qm_NoteForm->Lines) {
    first = first || line == prefix + pad + "好";
    second = second || line == "    。";
  }
  EXPECT_TRUE(first) << "the first line fills its columns";
  EXPECT_TRUE(second) << "the mark begins the next line";

  // Over the scene the log's lines are drawn with no background: nothing is
  // shaded under their text. The system-lines mode draws only the system
  // line.
  Tqm_NoteForm& log = *qm_NoteForm;
  AddTalkLine("abc", 0, 0, false);
  AddTalkLine("abcdefgh", 10, 0, false);
  Record();
  program->Input().InjectMouseMove(790, 590);
  const int32_t left = log.Left + log.TextLeft;
  const auto backingAt = [&](int32_t y) {
    for (const TRect& r : canvas.shaded)
      if (r.Left <= left && r.Top <= y && r.Bottom >= y + log.LineHeight && r.Right > left) return true;
    return false;
  };
  const auto rowOf = [&](const std::string& text) {
    for (const auto& t : canvas.texts)
      if (t.x == left && t.text == text) return t.y;
    return -1;
  };
  NextFrame();
  ASSERT_EQ(log.DisplayMode, 1);
  for (const char* text : {"abc", "abcdefgh"}) {
    SCOPED_TRACE(text);
    const int32_t y = rowOf(text);
    ASSERT_NE(y, -1) << "the line is drawn";
    EXPECT_FALSE(backingAt(y)) << "the line has a backing";
  }
  // The system-lines mode (the mode button twice: the panel, then the
  // system lines).
  Click(Centre(log.ModeButton));
  Step(40);  // the button's pressed look ends before it takes another press
  Click(Centre(log.ModeButton));
  program->Input().InjectMouseMove(790, 590);
  NextFrame();
  ASSERT_EQ(log.DisplayMode, 3);
  ASSERT_EQ(log.PanelShown, 0);
  EXPECT_EQ(rowOf("abc"), -1);
  const int32_t systemRow = rowOf("abcdefgh");
  ASSERT_NE(systemRow, -1);
  EXPECT_FALSE(backingAt(systemRow));
}

// The ticker is there from the game's start, shown; the server's standing
// notice scrolls on it from the right, each piece drawn with the ticker's
// back colour 0xA800 and no shaded box of its own; the game's end frees it.
TEST_F(TextLegibilityProgramTest, TheImportantNoticeScrollsOnTheTickerOnItsBackColour) {
  ASSERT_NE(EnterTown(), nullptr);
  TPelk_ImportantMes* ticker = ServicesView().PelkImportantMes();
  ASSERT_NE(ticker, nullptr) << "the game stage made the ticker";
  EXPECT_TRUE(ticker->Visible);
  const std::string notice = LoopbackServer::kImportantNotice;
  ASSERT_TRUE(RunUntil([&] { return ticker->CurrentText == notice; })) << "the server's notice came";
  Record();
  program->Input().InjectMouseMove(400, 300);
  // Frames until two characters of the notice have come in from the right.
  int drawn = 0;
  for (int frame = 0; frame < 400 && drawn < 3; ++frame) {
    NextFrame();
    for (const auto& t : canvas.texts) {
      if (t.text.size() < 2 || notice.find(t.text) == std::string::npos || t.x < ticker->Left) continue;
      ++drawn;
      SCOPED_TRACE(t.text);
      EXPECT_EQ(t.backColor, 0xA800) << "the piece is drawn on the ticker's back colour";
      bool shaded = false;
      for (const TRect& r : canvas.shaded) shaded = shaded || Overlap(r, t.Box());
      EXPECT_FALSE(shaded) << "no shaded box is laid under the piece";
    }
  }
  EXPECT_GE(drawn, 3) << "the notice is drawn on the ticker";
  // The game ends: the ticker goes with it.
  program->Shutdown();
  EXPECT_EQ(ServicesView().PelkImportantMes(), nullptr);
}

// The player moves the ticker: pressed on it and dragged, it follows the
// mouse by the point where it was taken; the release ends the move.
TEST_F(TextLegibilityProgramTest, TheTickerIsDraggedWhereThePlayerDropsIt) {
  ASSERT_NE(EnterTown(), nullptr);
  TPelk_ImportantMes* ticker = ServicesView().PelkImportantMes();
  ASSERT_NE(ticker, nullptr);
  const int32_t left = ticker->Left, top = ticker->Top;
  const TPoint from{left + 20, top + 10};
  Drag(from, TPoint{from.X - 300, from.Y - 200});
  EXPECT_EQ(ticker->Left, left - 300);
  EXPECT_EQ(ticker->Top, top - 200);
  // Released: the mouse moves on alone.
  program->Input().InjectMouseMove(100, 100);
  Step(2);
  EXPECT_EQ(ticker->Left, left - 300);
  EXPECT_EQ(ticker->Top, top - 200);
}

TEST_F(TextLegibilityProgramTest, ABubbleAtTheScreensEdgeIsDrawnWhole) {
  ASSERT_TRUE(EnterQuietGame());
  // The own character at the town's north edge: the view cannot scroll
  // further up, so it stands 60 pixels below the screen's top edge, and its
  // bubble (118 pixels above its feet) would begin off the screen.
  server.MoveOwnTo(LoopbackServer::kTownMap, LoopbackServer::kStartX, 60, 4);
  ASSERT_TRUE(RunUntil([] {
    return OwnMan() && OwnMan()->Y == 60 && qm_SceneCtrl && !qm_SceneCtrl->SceneWait && qm_MapCtrl &&
           qm_MapCtrl->OriginY == 0;
  }));
  ASSERT_TRUE(SayOnQuietChannel(reinterpret_cast<const char*>(u8"你好")));
  ASSERT_TRUE(RunUntil([] { return !OwnMan()->BubbleText.empty(); }));
  program->Input().InjectMouseMove(790, 590);
  Step(2);
  const int32_t bx = OwnMan()->X - qm_MapCtrl->OriginX - 83;
  const platform::Display& display = program->Display();
  // The bubble's border and its dark fill from the screen's top edge down:
  // all 48 rows of the bubble are on the screen.
  EXPECT_EQ(display.LastPixel(bx, 20), 0x8C71);
  EXPECT_EQ(display.LastPixel(bx + 179, 20), 0x8C71);
  EXPECT_EQ(display.LastPixel(bx + 4, 0), 0x8C71);
  EXPECT_EQ(display.LastPixel(bx + 4, 4), 0x10A3);
  EXPECT_EQ(display.LastPixel(bx + 176, 44), 0x10A3);
}

// The ranking's first player (181/35 naming a player) carries "群雄之首"
// in his name block, above his name.
TEST_F(TextLegibilityProgramTest, TheRankingsFirstPlayerCarriesHisTitleAboveHisName) {
  // The holder stays in the process: the tests after this one in the same
  // process draw the own character without the title.
  struct HolderReset {
    ~HolderReset() { CompetitionsView().SetRankUnion(Tqm_RankUnion{}); }
  } holderReset;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名"
  const std::string ownName = OwnMan()->GetDisplayName();
  Record();
  program->Input().InjectMouseMove(790, 590);
  // The y of the title and of the own name in the next frame (-1: not drawn).
  const auto lines = [&] {
    NextFrame();
    std::pair<int32_t, int32_t> y{-1, -1};
    for (const auto& t : canvas.texts) {
      if (t.text == "群雄之首") y.first = t.y;
      if (t.text == ownName) y.second = t.y;
    }
    return y;
  };
  EXPECT_EQ(lines().first, -1);
  const auto own = static_cast<uint32_t>(OwnMan()->Id);
  server.SendShort(
      0xB5, std::string(1, '\x23') + PackLong(own) + PackLong(0) + std::string(1, '\x01') + PackWord(4) + "Lead");
  ASSERT_TRUE(RunUntil([&] { return CompetitionsView().RankUnion().HolderId == static_cast<int32_t>(own); }));
  const auto [title, name] = lines();
  ASSERT_NE(title, -1);
  ASSERT_NE(name, -1);
  EXPECT_LT(title, name);
}

// On the cross-server battle server a player's name block says his server:
// the name the lobby's character record (50/56) brought, cut to 6 bytes,
// after a space; on the own server the name alone.
TEST_F(TextLegibilityProgramTest, OnTheCrossServerBattleServerTheNameCarriesTheServerName) {
  struct LinkReset {
    ~LinkReset() {
      if (Commute) Commute->AlternateServer = 0;
    }
  } linkReset;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名"
  const std::string ownName = OwnMan()->GetDisplayName();
  const auto own = static_cast<uint32_t>(OwnMan()->Id);
  const std::string serverName = "Riverlands";
  std::string record = std::string(1, static_cast<char>(serverName.size())) + serverName;
  record.resize(16, '\0');
  server.SendShort(0x32, std::string(1, '\x38') + PackWord(1) + PackLong(own) + PackLong(1) + PackLong(2) +
                             PackLong(3) + PackWord(1) + record);
  ASSERT_TRUE(RunUntil([] { return OwnMan()->LobbyName == "Riverlands"; }));
  Record();
  program->Input().InjectMouseMove(790, 590);
  const auto shown = [&](const std::string& line) {
    NextFrame();
    for (const auto& t : canvas.texts)
      if (t.text == line) return true;
    return false;
  };
  EXPECT_TRUE(shown(ownName));
  Commute->AlternateServer = 1;
  EXPECT_TRUE(shown(ownName + " Riverl"));
  EXPECT_FALSE(shown(ownName));
}

// With the names shown the pet's labels show only under the mouse, while the
// horse, like the characters, always shows its name (above the horse, which
// stands behind its owner, so it may cross the owner's name).
TEST_F(TextLegibilityProgramTest, ThePetsLabelsShowOnlyUnderTheMouseAndTheHorsesNameWithTheNames) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil(
      [] { return OwnMan() && OwnMan()->Pet && OwnMan()->Horse && qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名"
  Tqm_Man& own = *OwnMan();
  const Trf_Pet& pet = *own.Pet;
  const Tqm_Horse& horse = *own.Horse;
  // A click on the ground beside the own character: it walks there, the pet
  // and the horse come after it and stand at their places beside it.
  Click(TPoint{own.X - qm_MapCtrl->OriginX + 120, own.Y - qm_MapCtrl->OriginY + 40});
  ASSERT_TRUE(RunUntil([&] { return own.Action == 1; }, 200));
  ASSERT_TRUE(RunUntil(
      [&] { return own.Action == 0 && horse.State == Tqm_Horse::kStanding && pet.Moving == 0; }, 1500));
  const std::string ownName = own.GetDisplayName();
  ASSERT_FALSE(ownName.empty());
  const auto isLabel = [&](const std::string& t) {
    return t == pet.Name || t.rfind("饱食度", 0) == 0 || t.rfind("疲劳值", 0) == 0;
  };
  // The own horse's label: its name, then its attack, stamina and health
  // lines.
  const auto isHorseLine = [&](const std::string& t) {
    return t == horse.Name || t.rfind("攻", 0) == 0 || t == "Lf" ||
           t == std::to_string(horse.Health) + "/" + std::to_string(horse.HealthMax);
  };
  const auto horseNames = [&] {
    int n = 0;
    for (const auto& t : canvas.texts) n += t.text == horse.Name;
    return n;
  };
  Record();

  // The pointer over nothing: no pet line, the horse's name once, nothing
  // else over the own name.
  program->Input().InjectMouseMove(790, 590);
  NextFrame();
  const LegibilityCanvas::Text* name = nullptr;
  for (const auto& t : canvas.texts)
    if (t.text == ownName) name = &t;
  ASSERT_NE(name, nullptr) << "the own name is drawn";
  EXPECT_EQ(horseNames(), 1);
  for (const auto& t : canvas.texts) {
    EXPECT_FALSE(isLabel(t.text)) << t.text << " drawn with no pet under the mouse";
    if (&t != name && !isHorseLine(t.text)) {
      EXPECT_FALSE(Overlap(t.Box(), name->Box())) << t.text << " lies over the own name";
    }
  }

  // The pointer on the pet: its name, satiety and fatigue above it.
  ASSERT_TRUE(PointOn(&pet, pet.X, pet.Y)) << "some point of the pet's figure is not covered";
  NextFrame();
  std::vector<std::string> shown;
  for (const auto& t : canvas.texts)
    if (isLabel(t.text)) shown.push_back(t.text);
  EXPECT_EQ(shown, (std::vector<std::string>{pet.Name, "饱食度" + std::to_string(pet.Satiety),
                                             "疲劳值" + std::to_string(pet.Fatigue)}));
  EXPECT_EQ(horseNames(), 1);

  // The pointer on the horse (standing behind the own character): its name,
  // no pet line.
  if (PointOn(&horse, horse.X, horse.Y)) {
    NextFrame();
    shown.clear();
    for (const auto& t : canvas.texts)
      if (isLabel(t.text)) shown.push_back(t.text);
    EXPECT_TRUE(shown.empty());
    EXPECT_GE(horseNames(), 1);
  }
}

}  // namespace text_legibility_program_test
}  // namespace shelltest

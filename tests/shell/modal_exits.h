// What the tests that leave modal windows share: the two ways out, a case
// record (how the program opens the window, the window, its way out and
// the modal state afterwards), the test fixture that opens a case's window
// and leaves it, and the cases' test names.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "features/items/qm_itemform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "kept_entry.h"
#include "program_loopback_fixture.h"
#include "scene/mib_effect.h"
#include "scene/qm_scenectrl.h"
#include "support/views/items_view.h"
#include "ui/qm_serverwait.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest::modal_exits {

enum class WayOut { Button, Escape };

// A case's index and the way out tried.
using ExitParam = std::tuple<size_t, WayOut>;

// The window when it shows, else nothing.
template <class T>
Tqm_GrBasic* Shown(T* window) {
  return window && window->Visible ? window : nullptr;
}

// The window's close box (the picture button in its corner).
inline Tqm_GrBasic* CloseBoxOf(Tqm_GrBasic* form) {
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* close = dynamic_cast<Tqm_CloseButton*>(form->Child(i))) return close;
  return nullptr;
}

// The window's button tagged as the close buttons are (9).
inline Tqm_GrBasic* TaggedCloseOf(Tqm_GrBasic* form) {
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(form->Child(i)); b && b->Tag == 9) return b;
  return nullptr;
}

// The window's way out: its close box, else its tagged close button.
inline Tqm_GrBasic* ExitOf(Tqm_GrBasic* form) {
  if (Tqm_GrBasic* close = CloseBoxOf(form)) return close;
  return TaggedCloseOf(form);
}

// The window's first picture button (the only one of a window with one).
inline Tqm_GrBasic* FirstButtonOf(Tqm_GrBasic* form) {
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(form->Child(i))) return b;
  return nullptr;
}

// The centre of a widget on the screen.
inline TPoint CentreOf(const Tqm_GrBasic* w) {
  const TRect r = w->ScreenRect();
  return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The way out by the mouse: a button, or a spot of the window (an answer
// line, a page arrow, an entry) clicked again while the window stays.
class MouseWayOut {
 public:
  MouseWayOut() = default;
  // From a function that gives the button, or one that gives the spot.
  template <class F>
  MouseWayOut(F find) {  // not explicit: the cases list plain functions
    if constexpr (std::is_convertible_v<std::invoke_result_t<F&>, Tqm_GrBasic*>)
      Button = [find]() mutable -> Tqm_GrBasic* { return find(); };
    else
      Spot = [find]() mutable -> std::optional<TPoint> { return find(); };
  }
  std::function<Tqm_GrBasic*()> Button;
  std::function<std::optional<TPoint>()> Spot;
};

// One modal window: how the program opens it, the window while it is open,
// its way out by the mouse, the window that holds the modal state once it
// is left (none: no window holds the game), the close button of the window
// the case leaves open under it, and what the player does before the
// button when the button needs it.
template <class Fixture>
struct ExitCase {
  const char* name;
  std::function<void(Fixture&)> open;
  std::function<Tqm_GrBasic*()> window;
  MouseWayOut wayOut;
  std::function<Tqm_GrBasic*(WayOut)> modalAfter = nullptr;
  std::function<Tqm_GrBasic*()> under = nullptr;
  std::function<void(Fixture&)> beforeButton = nullptr;
  // Esc presses the way out takes: two for a window whose way out asks a
  // question first (Esc presses its OK, then answers the question).
  int escapes = 1;
  // The shared input dialog with the focus in its editor, or a window with
  // the focus in one of its fields: Esc only empties the editor or field and
  // the window stays; its Cancel button lets the player out.
  bool escEmptiesInput = false;
};

// The modal state a case leaves for that way out.
template <class Fixture>
Tqm_GrBasic* ModalAfter(const ExitCase<Fixture>& c, WayOut way) {
  return c.modalAfter ? c.modalAfter(way) : nullptr;
}

// "<case name with underscores>_Button" or "..._Esc".
inline std::string CaseName(std::string name, WayOut way) {
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name + (way == WayOut::Escape ? "_Esc" : "_Button");
}

// Every case of the list, left by the mouse and by Esc.
template <class Case, size_t N>
auto EveryCaseBothWays(const Case (&)[N]) {
  return ::testing::Combine(::testing::Range<size_t>(0, N), ::testing::Values(WayOut::Button, WayOut::Escape));
}

// The test names of the list's cases.
template <class Case, size_t N>
auto CaseNames(const Case (&cases)[N]) {
  return [&cases](const ::testing::TestParamInfo<ExitParam>& info) {
    return CaseName(cases[std::get<0>(info.param)].name, std::get<1>(info.param));
  };
}

// The program against the loopback server, with items given to the own
// role and used from the inventory; the items' kinds are given back after
// the test.
class ItemUsingTest : public ProgramLoopbackTest {
 public:
  void TearDown() override {
    for (const auto& [record, kind] : kinds_) record->SetKind(kind);
    kinds_.clear();
    ProgramLoopbackTest::TearDown();
  }

  // A click on the ground walks the own character again.
  void ExpectTheGroundWalks() {
    Tqm_Man* own = OwnMan();
    ASSERT_NE(own, nullptr);
    const int32_t fromX = own->X;
    Click(TPoint{own->X - qm_MapCtrl->OriginX + 160, own->Y - qm_MapCtrl->OriginY + 40});
    EXPECT_TRUE(RunUntil([&] { return own->X != fromX; }, 300));
  }

  // The item of the kind carried in the third bag (18, with the potions):
  // the sample table draws the id's kind among its series.
  void CarriedInTheThirdBag(uint16_t id) {
    gamedata::ItemDataRec& record = gamedata::ItemRecords[gamedata::ItemIndexOfId(id)];
    kinds_.push_back({&record, record.Kind()});
    record.SetKind(18);
  }

  // One piece of the item given to the own role, in the third bag.
  void GiveCarried(uint16_t id) {
    CarriedInTheThirdBag(id);
    server.GiveItems(id, 1);
    ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(id) >= 1; }, 200));
  }

  // One piece of the item in the bag, pressed with the right button in the
  // inventory window; with a kind, the item is of that kind when it is used
  // (a card of kind 44 opens the card collection).
  void UseItem(uint16_t id, std::optional<uint8_t> kindWhenUsed = std::nullopt) {
    ASSERT_NO_FATAL_FAILURE(GiveCarried(id));
    CtrlKey(SDLK_3);
    Tqm_ItemForm* form = ItemsView().Inventory();
    ASSERT_TRUE(RunUntil([&] { return form->Visible; }, 20));
    Tqm_ItemImage* shown = nullptr;
    for (int page = 1; page <= Tqm_ItemForm::kPages && !shown; ++page) {
      Click(Centre(form->Tabs[static_cast<size_t>(page)]));
      Step(2);
      for (Tqm_ItemImage* slot : form->ItemSlots)
        if (slot->ShownId == id) shown = slot;
    }
    ASSERT_NE(shown, nullptr);
    if (kindWhenUsed) gamedata::ItemRecords[gamedata::ItemIndexOfId(id)].SetKind(*kindWhenUsed);
    RightClick(Centre(shown));
  }

 private:
  std::vector<std::pair<gamedata::ItemDataRec*, uint8_t>> kinds_;
};

// How a test enters the game before its body.
enum class Entry { QuietGame, QuietScene, TownQuietly };

// The fixture of an entered game that a holder keeps (kept_entry.h), made
// and entered outside the test run.
class KeptGame final : public ItemUsingTest {
 public:
  void TestBody() override {}
  // Makes the fixture and enters the game the entry's way.
  static std::function<bool(kept_entry::Kept&, std::string&)> Starter(Entry entry) {
    return [entry](kept_entry::Kept& kept, std::string&) {
      auto* game = new KeptGame();
      kept.object = game;
      game->ShellTest::SetUp();
      kept.port = game->server.Port();
      kept.folder = game->root;
      return game->EnterAs(entry);
    };
  }
  static void End(kept_entry::Kept& kept) {
    auto* game = static_cast<KeptGame*>(kept.object);
    game->ItemUsingTest::TearDown();
    delete game;
    kept.object = nullptr;
  }
  // Hands the entered game to the fixture made next (TakeEnteredGame).
  void HandOn() { HandOnServer(); }

 private:
  bool EnterAs(Entry entry) {
    switch (entry) {
      case Entry::QuietGame:
        return EnterQuietGame();
      case Entry::QuietScene:
        return EnterQuietScene();
      case Entry::TownQuietly:
        return EnterTownQuietly();
    }
    return false;
  }
};

// The test program starts the holders of the exit tests' entries before
// its first test (kept_entry.h).
inline const ::testing::Environment* const kEarlyExitHolders = ::testing::AddGlobalTestEnvironment(
    new kept_entry::EarlyHolders({{static_cast<int>(Entry::QuietScene), KeptGame::Starter(Entry::QuietScene)},
                                  {static_cast<int>(Entry::TownQuietly), KeptGame::Starter(Entry::TownQuietly)}},
                                 KeptGame::End));

// The program against the loopback server, with what the exit tests do:
// open a case's window, leave it, walk afterwards. `Self` is the test's
// own fixture, which the cases' openers take.
template <class Self>
class ModalExitTest : public ItemUsingTest, public ::testing::WithParamInterface<ExitParam> {
 public:
  using Entry = modal_exits::Entry;
  // The fixture's tests start from an entered game (InEnteredGame): the
  // game is entered once per test program and kind of entry, and each test
  // starts from a copy of that entry's state. A fixture whose tests start elsewhere says
  // false.
  static constexpr bool kStartsEntered = true;

  // A test started from a kept entry runs in a process of its own: its
  // fixture here sets up and tears down nothing.
  void SetUp() override {
    if (!FromKeptEntry()) ItemUsingTest::SetUp();
  }
  void TearDown() override {
    if (!FromKeptEntry()) ItemUsingTest::TearDown();
  }

  // Enters the game the entry's way and runs the body on the fixture of the
  // entered game: the test's own fixture when every test enters afresh
  // (FALRENNE_ENTER_EACH_TEST), else a fixture that takes the kept entry's
  // game in a process forked from its holder (kept_entry.h). `self` is the
  // test (this); the body takes the fixture and keeps no more than
  // references to constant cases and plain values.
  template <class T, class Body>
  void InEnteredGame(T* self, Entry entry, const Body& body) {
    static_assert(std::is_trivially_copyable_v<Body>, "the body is copied into the test's process as bytes");
    if (!FromKeptEntry()) {
      bool entered = false;
      switch (entry) {
        case Entry::QuietGame:
          entered = self->EnterQuietGame();
          break;
        case Entry::QuietScene:
          entered = self->EnterQuietScene();
          break;
        case Entry::TownQuietly:
          entered = self->EnterTownQuietly();
          break;
      }
      ASSERT_TRUE(entered) << "the game was not entered";
      body(*self);
      return;
    }
    kept_entry::Holder* holder =
        kept_entry::HolderOf(static_cast<int>(entry), KeptGame::Starter(entry), KeptGame::End);
    if (holder) holder->Run(&RunOnKeptGame<T, Body>, &body, sizeof body);
  }

  // The case's window opened the way the program opens it; the window
  // holds the modal state.
  void OpenModal(const ExitCase<Self>& c) {
    c.open(static_cast<Self&>(*this));
    ASSERT_TRUE(
        RunUntil([&] { return c.window() && qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == c.window(); }, 300));
    // Buttons take presses once their last pressed look has ended (a
    // window kept from an earlier opening may still show one).
    Settle();
  }

  // The clock passes a button's pressed look (250 ms), and the frames after
  // it paint the windows: a window just shown takes presses.
  void Settle() {
    clock->Advance(300);
    Step(2);
  }

  // The mouse rests over the widget for a few frames; true when the window
  // manager then has it under the mouse.
  bool HoverOn(const Tqm_GrBasic& widget) {
    const TPoint at = CentreOf(&widget);
    program->Input().InjectMouseMove(at.X, at.Y);
    Step(3);
    return qm_MenuHandler->Hover == &widget;
  }

  // Opens the case's window, leaves it by the way given and waits until
  // the window has gone and the modal state is where the case leaves it.
  void LeaveModal(const ExitCase<Self>& c, WayOut way) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenModal(c));
    if (way == WayOut::Button) {
      if (c.beforeButton) c.beforeButton(static_cast<Self&>(*this));
      if (c.wayOut.Spot) {
        // A spot is clicked again while the window stays (the talk's pages).
        for (int i = 0; i < 4 && c.window(); ++i) {
          const std::optional<TPoint> at = c.wayOut.Spot();
          ASSERT_TRUE(at) << "no spot to click";
          Click(*at);
          clock->Advance(300);
          Step(3);
        }
      } else {
        ASSERT_TRUE(c.wayOut.Button) << "no way out by the mouse";
        Tqm_GrBasic* out = c.wayOut.Button();
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(out->Visible);
        PressButton(*out);
      }
    } else {
      for (int i = 0; i < c.escapes; ++i) {
        program->Input().InjectKey(SDLK_ESCAPE, true);
        Step();
        program->Input().InjectKey(SDLK_ESCAPE, false);
        Step();
        clock->Advance(300);  // a delayed close ends
        Step(3);
      }
      if (c.escEmptiesInput) {
        ASSERT_NE(c.window(), nullptr) << "Esc dropped the question";
        if (c.window() == TextInputForm) {
          EXPECT_EQ(qm_MenuHandler->ModalRoot, TextInputForm);
          EXPECT_EQ(TextInputForm->Editor->Text, "");
        } else {
          // Another window's field that holds the focus.
          EXPECT_EQ(qm_MenuHandler->ModalRoot, c.window());
          const auto* field = dynamic_cast<const Tqm_Editor*>(qm_MenuHandler->Active);
          ASSERT_NE(field, nullptr) << "no field holds the focus";
          EXPECT_TRUE(c.window()->Contains(field));
          EXPECT_EQ(field->Text, "");
        }
        ASSERT_TRUE(c.wayOut.Button) << "no way out by the mouse";
        Tqm_GrBasic* out = c.wayOut.Button();
        ASSERT_NE(out, nullptr);
        PressButton(*out);
      }
    }
    const auto settled = [&] {
      Tqm_GrBasic* after = ModalAfter(c, way);
      return !c.window() && (after ? qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == after
                                   : !qm_MenuHandler->Modal);
    };
    RunUntil(settled, 100);
    ASSERT_EQ(c.window(), nullptr) << "the window stays";
    if (Tqm_GrBasic* after = ModalAfter(c, way)) {
      EXPECT_TRUE(qm_MenuHandler->Modal);
      EXPECT_EQ(qm_MenuHandler->ModalRoot, after);
    } else {
      EXPECT_FALSE(qm_MenuHandler->Modal);
    }
    // The window left open under it closes by its button, and then no
    // window holds the game.
    if (Tqm_GrBasic* under = c.under ? c.under() : nullptr) {
      PressButton(*under);
      EXPECT_TRUE(RunUntil([] { return !qm_MenuHandler->Modal; }, 100));
    }
  }

  // The service of a map event of kind 27 with its parameter.
  static void Service27(int32_t code, int32_t parameter) {
    TMib_Effect e;
    e.Kind = 27;
    e.Code = code;
    e.Code2 = parameter;
    SceneHooks.RunNpcServiceEffect(e, nullptr);
  }

 private:
  static bool FromKeptEntry() { return Self::kStartsEntered && kept_entry::KeepsEntries(); }

  // A fixture of the test made in the test's process, which takes over
  // the kept game.
  template <class T>
  class Taking final : public T {
   public:
    void TestBody() override {}
    void Take(ProgramLoopbackTest& from) { this->TakeEnteredGame(from); }
    void End() { this->ItemUsingTest::TearDown(); }
  };

  // In a test's process: a fixture of the test takes the kept game and runs
  // the body, then tears down.
  template <class T, class Body>
  static void RunOnKeptGame(void* kept, const void* body) {
    auto* game = static_cast<KeptGame*>(kept);
    game->HandOn();
    auto* fixture = new Taking<T>();
    fixture->Take(*game);
    (*static_cast<const Body*>(body))(static_cast<T&>(*fixture));
    fixture->End();
    delete fixture;
  }

  // A button pressed a quarter in from its left (inside a one-frame
  // picture as well), until its pressed look has ended.
  void PressButton(const Tqm_GrBasic& button) {
    const TRect r = button.ScreenRect();
    Click(TPoint{r.Left + (r.Right - r.Left) / 4, (r.Top + r.Bottom) / 2});
    clock->Advance(300);
    Step(3);
  }
};

// The two ends of a wait on the server without a window (the role-name
// check, the own teleport) that the server never answers: Esc, or the
// wait's limit.
enum class WaitEnd { Escape, TimeOut };

inline std::string WaitEndName(const ::testing::TestParamInfo<WaitEnd>& info) {
  return info.param == WaitEnd::Escape ? "Esc" : "TimeOut";
}

// The program against the loopback server, with a wait on the server
// ended the test's way.
class ServerWaitTest : public ItemUsingTest, public ::testing::WithParamInterface<WaitEnd> {
 public:
  // Nothing but the wait holds the game: the modal state without a window.
  static bool Waiting() { return qm_MenuHandler && qm_MenuHandler->Modal && !qm_MenuHandler->ModalRoot; }
  // Esc, or the wait's limit of the frame clock passed.
  void EndTheWait() {
    if (GetParam() == WaitEnd::Escape) {
      program->Input().InjectKey(SDLK_ESCAPE, true);
      Step();
      program->Input().InjectKey(SDLK_ESCAPE, false);
      Step();
    } else {
      clock->Advance(Tqm_ServerWait::kLimitMs);
      Step(2);
    }
  }
};

}  // namespace shelltest::modal_exits

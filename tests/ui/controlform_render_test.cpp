// A headless render of the control panel over the sample pictures and fonts,
// compared with the stored pictures (tests/ui/pictures/*.sum). With
// FALRENNE_UPDATE_PICTURES=1 the test writes the render as the new stored
// picture; on a difference it leaves the render in the temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "controlform_fixture.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "support/real_pictures.h"
#include "support/sample_families.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"

#include "support/source_dir.h"
#include "support/stored_picture.h"

namespace controlform_render_test {

// The rows of the screen the panel draws on.
constexpr int32_t kTop = 420;

class PanelRenderTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("panel", std::vector<std::string>{"pictures_menu", "fonts"});
    globals.Set(DXDraw, &dx);
    globals.Set(qm_SceneCtrl, &scene);
    scene.Month = 4, scene.Day = 11, scene.Period = 6, scene.Quarter = 2;
    panel = MakePanel();  // with the pictures found
    qm_ControlForm = panel.get();
    role.FEssence = 120, role.FMaxEssence = 480;
    role.FQi = 2000000000, role.FMaxQi = 2100000000;
    role.FSpirit = 300, role.FMaxSpirit = 300;
    role.FForce = 0, role.FMaxForce = 100;
    settings.TagPage = 3;
    settings.ShortcutPage = 7;
  }
  // A panel as the stored pictures show it.
  static std::unique_ptr<Tqm_ControlForm> MakePanel() {
    auto made = std::make_unique<Tqm_ControlForm>();
    made->SceneName = "天龙城";
    made->ChatEdit->SetText("你好");
    made->SelectChannel(2);
    return made;
  }
  void TearDown() override {
    panel.reset();
    pictures.reset();
    ControlFormTest::TearDown();
  }
  // The rows of the panel (or `area` of them) as `form` draws them.
  std::string Drawn(Tqm_ControlForm& form, const TRect& area = TRect{0, kTop, 800, 600}) {
    dx.Surface.Fill(0);
    form.Draw(handler);
    return test_support::SurfacePpm(dx.Surface, area);
  }
  void Check(const std::string& name) {
    test_support::ExpectStoredPicture(Drawn(*panel),
                                      test_support::SourceDir() + "/tests/ui/pictures/" + name + ".sum", name);
  }

  platform::FakeClock clock{0, {2026, 5, 7, 20, 15, 0, 0, 4}};
  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
  Tqm_SceneCtrl scene;
};

TEST_F(PanelRenderTest, TheFullFormMatchesItsStoredPicture) { Check("panel_full"); }

// The panel drawn with the stored picture's values, then with one value
// changed, draws what a panel made afresh draws with that value (and not the
// stored picture), and with the stored values again the stored picture: each
// text follows every value it shows.
TEST_F(PanelRenderTest, TheClockPositionAndCalendarFollowEachValueTheyShow) {
  const platform::LocalDateTime wall{2026, 5, 7, 20, 15, 0, 0, 4};
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"hour", [&] { clock.SetWall({2026, 5, 7, 21, 15, 0, 0, 4}); }},
      {"minute", [&] { clock.SetWall({2026, 5, 7, 20, 16, 0, 0, 4}); }},
      {"x", [&] { men.OwnMan->PlaceAt(101, 200, 0); }},
      {"y", [&] { men.OwnMan->PlaceAt(100, 201, 0); }},
      {"map offset", [&] { scene.CoordOffsetX = 7; }},
      {"month", [&] { scene.Month = 5; }},
      {"day", [&] { scene.Day = 12; }},
      {"hour of the day", [&] { scene.Period = 7; }},
      {"quarter", [&] { scene.Quarter = 3; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Check("panel_full");
    const std::string stored = Drawn(*panel);
    k.change();
    const std::string changed = Drawn(*panel);
    {
      std::unique_ptr<Tqm_ControlForm> fresh = MakePanel();
      qm_ControlForm = fresh.get();
      EXPECT_EQ(changed, Drawn(*fresh));
      qm_ControlForm = panel.get();
    }
    panel->SelectChannel(2);  // its chat line active again
    EXPECT_NE(changed, stored);
    clock.SetWall(wall);
    men.OwnMan->PlaceAt(100, 200, 0);
    scene.CoordOffsetX = 0;
    scene.Month = 4, scene.Day = 11, scene.Period = 6, scene.Quarter = 2;
    Check("panel_full");
  }
}

// A page turned through its button shows the number a panel made afresh at
// that page shows (and not the number before), and turned back through the
// other button the number before.
TEST_F(PanelRenderTest, ThePageNumbersFollowThePagesTurnedThroughTheirButtons) {
  struct Case {
    const char* what;
    Tqm_Button* next;
    Tqm_Button* back;
    TRect area;  // around the number
  };
  const Case cases[] = {
      {"tag page", panel->NextTagPageButton, panel->PrevTagPageButton, TRect{160, 500, 200, 525}},
      {"shortcut page", panel->NextPageButton, panel->PrevPageButton, TRect{160, 545, 200, 570}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string before = Drawn(*panel, k.area);
    k.next->MouseDown(0, 0, 0);
    const std::string turned = Drawn(*panel, k.area);
    EXPECT_NE(turned, before);
    {
      std::unique_ptr<Tqm_ControlForm> fresh = MakePanel();
      qm_ControlForm = fresh.get();
      EXPECT_EQ(turned, Drawn(*fresh, k.area));
      qm_ControlForm = panel.get();
    }
    k.back->MouseDown(0, 0, 0);
    EXPECT_EQ(Drawn(*panel, k.area), before);
  }
}

// A listed test character in test mode sees the scene number and the
// ground's name under the tag bar; anyone else, and the hidden bar, not.
TEST_F(PanelRenderTest, TheTestLinesShowForAListedTestCharacterInTestModeOnly) {
  test_support::ScopedGlobal flag(TestIdFlag, uint8_t{0});
  test_support::ScopedGlobal hook(NpcHooks.OwnIsListedTestId, std::function<bool()>([] {
                                    return OwnMan() && IsTestCharacterId(static_cast<int32_t>(OwnMan()->Id));
                                  }));
  Wex_SceneHandle ground;
  test_support::ScopedGlobal groundGuard(SceneHandle, &ground);
  ground.CurrentName = "map01";
  scene.MapId = 1203;
  const TRect lines{190, 505, 300, 550};
  const std::string plain = Drawn(*panel, lines);
  TestIdFlag = 1;
  EXPECT_EQ(Drawn(*panel, lines), plain);  // character 7 is not listed
  men.CreateOwnMan(90000002, 100, 200);
  const std::string shown = Drawn(*panel, lines);
  EXPECT_NE(shown, plain);
  scene.MapId = 1204;
  EXPECT_NE(Drawn(*panel, lines), shown);
  scene.MapId = 1203;
  ground.CurrentName = "map02";
  EXPECT_NE(Drawn(*panel, lines), shown);
  TestIdFlag = 0;
  EXPECT_EQ(Drawn(*panel, lines), plain);
}

TEST_F(PanelRenderTest, TheCompactFormWithHiddenBarsMatchesItsStoredPicture) {
  panel->ToggleCollapsed();
  panel->ToggleShortcutBar();
  panel->ApplyLogMode();
  Check("panel_compact");
}

// The message log's lines over a scene that changes under them every frame:
// each frame has the pixels of the lines drawn call by call (through a canvas
// of the plain drawing, which the log's kept lines do not replace), also in
// the frame after a change of what the lines show or where they are.
class LogOverSceneTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    PanelRenderTest::SetUp();
    for (int i = 0; i < 12; ++i) log.AddTalkLine(JoinLine(i), i % 3 == 0 ? 10 : 2, -1, false);
    // A chat channel in white: glyphs as light as the white the kept
    // picture's colours are found on.
    settings.ChannelColors[0] = 0xFFFF;
    log.AddTalkLine("白色的一行 white", 1, -1, false);
  }
  static std::string JoinLine(int i) { return "第" + std::to_string(i) + "行 你好 hello"; }
  // A scene of the frame's own: stripes that move with the frame.
  void Scene(int frame) {
    TLockedView view(&dx.Surface);
    ASSERT_TRUE(view.Ok());
    for (int32_t y = 0; y < view.View().Height; ++y)
      for (int32_t x = 0; x < view.View().Width; ++x)
        view.View().Row(y)[x] = static_cast<uint16_t>((x * 7 + y * 13 + frame * 101) * 0x0841u);
  }
  std::vector<uint16_t> Pixels() const {
    const uint16_t* p = dx.Surface.Bits();
    return std::vector<uint16_t>(p, p + static_cast<size_t>(dx.Surface.Width()) * dx.Surface.Height());
  }
  std::vector<uint16_t> Frame(int frame, bool plain) {
    Scene(frame);
    Tqm_WidgetCanvas direct;
    Tqm_WidgetCanvas* const before = plain ? SetWidgetCanvas(&direct) : nullptr;
    log.Paint();
    if (plain) SetWidgetCanvas(before);
    return Pixels();
  }
  // The frame drawn from the kept lines and drawn call by call.
  void ExpectSameAsPlain(int frame, const char* what) {
    const std::vector<uint16_t> kept = Frame(frame, false);
    EXPECT_EQ(Differences(kept, Frame(frame, true)), 0u) << what;
    Scene(frame);
    EXPECT_GT(Differences(kept, Pixels()), 1000u) << what << ": the lines drew next to nothing";
  }
  // Set 0's font files made from set 1's with every byte inverted, and set 0
  // taken: the same texts draw other glyphs (the plain frames differ).
  void TakeTheOtherFontSet() {
    const std::vector<uint16_t> before = Frame(0, true);
    for (const char* name : {"tatpc1", "tatpc2"}) {
      const std::filesystem::path font = std::filesystem::path(pictures->root) / "font";
      std::ifstream in(font / (std::string(name) + ".twn"), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(bytes.empty()) << name;
      for (char& b : bytes) b = static_cast<char>(~b);
      const std::string other = (font / (std::string(name) + ".jpc")).string();
      test_support::Unshare(other);
      std::ofstream(other, std::ios::binary | std::ios::trunc) << bytes;
    }
    ChineseFont->Initialize(0);
    EXPECT_GT(Differences(before, Frame(0, true)), 100u) << "the two font sets draw the same";
  }
  static size_t Differences(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

TEST_F(LogOverSceneTest, KeptLinesFollowEveryChangeOfTheLog) {
  const int32_t width = dx.Surface.Width(), height = dx.Surface.Height();
  struct Change {
    const char* what;
    std::function<void(Tqm_NoteForm&)> apply;
  };
  const Change changes[] = {
      {"the same lines over another scene", [](Tqm_NoteForm&) {}},
      {"a new line", [](Tqm_NoteForm& l) { l.AddTalkLine("新的一行", 2, -1, false); }},
      {"a line scrolled back", [](Tqm_NoteForm& l) { l.UpButton->MouseDown(0, 0, 0); }},
      {"the top edge dragged down",
       [](Tqm_NoteForm& l) {
         l.MouseDown(0, l.Left + 5, l.Top + 5);
         l.MouseMove(0, l.Left + 5, l.Top + 40);
         l.MouseUp(0, l.Left + 5, l.Top + 40);
       }},
      {"the display mode stepped", [](Tqm_NoteForm& l) { l.CycleDisplayMode(), l.CycleDisplayMode(); }},
      // The line under the mouse while the log is a panel: its cells are
      // filled with black.
      {"the panel, the mouse over the white line",
       [this](Tqm_NoteForm& l) {
         l.CycleDisplayMode(), l.CycleDisplayMode();
         ASSERT_EQ(l.PanelShown, 1);
         handler.MouseX = l.Left + l.TextLeft + 4;
         handler.MouseY = l.Top + l.LineTop(l.LineCount - 1 - l.TopLine) + 2;
       }},
      {"the system lines alone again", [](Tqm_NoteForm& l) { l.CycleDisplayMode(); }},
      {"a larger font", [](Tqm_NoteForm& l) { l.SetFontSize(1); }},
      {"the window moved", [](Tqm_NoteForm& l) { l.Left += 30; }},
      // Lines laid out on a back buffer that cuts them off, then the same
      // lines on one of the full height.
      {"a new line on a shorter back buffer",
       [this, width, height](Tqm_NoteForm& l) {
         dx.Surface.SetSize(width, height / 2);
         l.AddTalkLine("新的一行", 10, -1, false);
       }},
      {"the back buffer's height again", [this, width, height](Tqm_NoteForm&) { dx.Surface.SetSize(width, height); }},
      {"the other font set", [this](Tqm_NoteForm&) { TakeTheOtherFontSet(); }},
  };
  int frame = 0;
  for (const Change& c : changes) {
    ExpectSameAsPlain(++frame, c.what);
    c.apply(log);
    ExpectSameAsPlain(++frame, c.what);
    ExpectSameAsPlain(++frame, c.what);
  }
  ChineseFont->Initialize(1);
}

}  // namespace controlform_render_test

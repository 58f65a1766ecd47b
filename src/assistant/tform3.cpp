// The assistant's window: its pages and controls, opening beside the game
// window, and the per-character settings file.
#include "assistant/tform3.h"

#include <array>
#include <stdexcept>

#include "assistant/wex_gmform.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight_tick.h"
#include "gamedata/item_table.h"
#include "gamedata/plugin_common.h"
#include "gamedata/qm_displaytext.h"
#include "graphics/font_files.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/ini.h"
#include "platform/nativeform.h"
#include "platform/paths.h"
#include "ui/assistant_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

using platform::NativeControl;
using platform::NativeKind;

TForm3* Form3 = nullptr;

int32_t PlugInAllowed() { return static_cast<int32_t>(AssistantPermission); }

namespace {

// The hot keys and commands of the shared windows that reach the assistant
// and the game master's window.
bool SetAssistantViewHooks() {
  // The lambdas capture nothing and read Form3 and GmWindow at each call, so the hooks can be set
  // before either window exists.
  TAssistantViewHooks& h = AssistantViewHooks;
  h.HotKey = [](uint16_t key, platform::TShiftState shift) { return Form3 && Form3->HotKey(key, shift); };
  h.Show = [] {
    if (Form3) Form3->ShowAssistant(true);
  };
  h.GmJumpTarget = [] { return GmWindow ? GmWindow->LastJumpTarget : 0; };
  h.MakeGmWindow = [](Tqm_MenuHandler& handler) {
    // An existing window is kept, so the handler is not given a second form by a repeated call.
    if (GmWindow) return;
    GmWindow = new Wex_GMForm;
    handler.AddForm(GmWindow);
  };
  h.ShowGmList = [] {
    GmWindow->MonitorOn = 0;
    GmWindow->ShowList();
  };
  // The result only gives the constant below something to be initialised with, which is what makes
  // this function run at program start.
  return true;
}

// Set before main runs: the shared windows ask from the first frame on.
[[maybe_unused]] const bool kAssistantViewSet = SetAssistantViewHooks();

constexpr const char* kSection = "AutoUse";

// The item ids of the lists ComboBox1..ComboBox7.
const std::vector<uint16_t>& Form3ListIds(int list) {
  // The order here is the order of the combo entries: BuildPotionPage fills the boxes from these
  // lists and ItemIdOfList turns an index back into an id. The settings file stores the index as
  // well, so reordering a list changes what a saved choice means.
  static const std::array<std::vector<uint16_t>, 7> kIds = {{
      {31011, 31165, 31906, 31908, 31909, 31910},
      {31094, 31165, 31032, 31035, 31037, 31039, 31158, 31159, 31160, 31101},
      {31122, 31123, 31124, 31139, 31140, 58400},
      {31165, 31909, 31101},
      {31165, 31909},
      {28254, 28196},
      {28254, 28196},
  }};
  // Lists count from 1. List 8 makes at() throw, and so does list 0, because -1 becomes a huge
  // unsigned index.
  return kIds.at(static_cast<size_t>(list - 1));
}

// The settings keys, in the order they are read and written: the key and
// its control.
struct Form3Key {
  const char* key;
  const char* control;
};
// SaveSettings and LoadSettings both walk this table, and the kind of the control decides what is
// stored: the number in an edit, 0 or 1 for a check box, the index of a combo box. A name without
// a matching control in the Build functions breaks both.
constexpr Form3Key kForm3Keys[] = {
    {"RunTime_Medicine", "Edit1"},   {"Check_Rest", "CheckBox1"},      {"Value_Rest_Low", "Edit2"},
    {"Value_Rest_High", "Edit3"},    {"Check_Life", "CheckBox2"},      {"Item_Life", "ComboBox1"},
    {"Value_Life_Low", "Edit4"},     {"Check_InPower", "CheckBox3"},   {"Item_InPower", "ComboBox2"},
    {"Value_InPower_Low", "Edit5"},  {"Check_Kill", "CheckBox4"},      {"Item_Kill", "ComboBox3"},
    {"Value_Kill_Low", "Edit6"},     {"Check_Spirit", "CheckBox5"},    {"Item_Spirit", "ComboBox4"},
    {"Value_Spirit_Low", "Edit7"},   {"Check_God", "CheckBox6"},       {"Item_God", "ComboBox5"},
    {"Value_God_Low", "Edit8"},      {"Check_Escape", "CheckBox7"},    {"Value_Escape_Low", "Edit9"},
    {"Check_UseItm1", "CheckBox8"},  {"Time_UseItm1", "Edit10"},       {"Item_UseItm1", "ComboBox6"},
    {"Check_UseItm2", "CheckBox9"},  {"Time_UseItm2", "Edit11"},       {"Item_UseItm2", "ComboBox7"},
};

std::string Disp(const char* gb) { return ToDisplayText(gb); }

// The native window's glyphs: the game's small font (8 x 15 and 16 x 15).
bool Form3Glyph(uint16_t code, platform::NativeGlyph& g) {
  const TFontData& data = SmallFontData;
  size_t base = 0;
  // Half-width glyphs lie in code order, so code 0x41 starts 65 glyphs into the font.
  if (code < 0x100) {
    g.width = 8;
    base = static_cast<size_t>(code) * kSmallHalfBytes;
  } else {
    // The window's texts are display texts: GB on a simplified-Chinese
    // system, elsewhere BIG5, the order the glyphs are kept in.
    auto c0 = static_cast<uint8_t>(code >> 8), c1 = static_cast<uint8_t>(code);
    if (SimplifiedChineseSystem) ConvertPairForGlyph(c0, c1, &c0, &c1);
    const uint16_t glyph = GlyphIndexOf(c0, c1);
    // A pair beyond the full-width table has no glyph here, and false tells the caller so.
    if (glyph >= kSmallFullGlyphs) return false;
    g.width = 16;
    base = kSmallFullOffset + static_cast<size_t>(glyph) * kSmallFullBytes;
  }
  g.height = 15;
  // One bit a pixel in whole bytes: 8 / 8 * 15 = 15 bytes for a half-width glyph, 16 / 8 * 15 = 30
  // for a full-width one.
  const size_t n = static_cast<size_t>(g.width / 8 * 15);
  std::vector<uint8_t> bits(n);
  // The bits are handed over only after a complete copy; on false the width and height in g may
  // already have changed.
  if (!data.CopyOut(base, n, bits.data())) return false;
  g.bits = std::move(bits);
  return true;
}

}  // namespace

// The order of the steps matters. The place table must exist before Build, which loads it; Build
// must make the controls before FindTickControls looks them up; and the close handler is attached
// before the window opens. The settings are not read here: SettingsPending stays 1 until
// ShowAssistant finds the assistant allowed.
TForm3::TForm3(bool window)
    // The title goes to the system as UTF-8 made from the GB text.
    : form_(std::make_unique<platform::NativeForm>("内挂", 572, 482)),
      places_(std::make_unique<gamedata::TPlugIn_Common>()) {
  platform::SetNativeGlyphSource(Form3Glyph);
  form_->SetPosition(565, 194);
  // The battle's command checks ask whether the assistant's rest runs.
  BattleRuleHooks.AssistantNotesOff = [] { return Form3 && Form3->RestNotesOff != 0; };
  Build();
  FindTickControls();
  form_->OnClose = [this] { SaveSettings(); };
  form_->Open(window);
  RepaintTimer.Start();
}

// Defined here because destroying the two unique_ptr members needs the complete types, which the
// header only declares.
TForm3::~TForm3() = default;

// Names are the only link between the builders, the settings table and the automation, so a
// control renamed in a builder has to be renamed in kForm3Keys, in kAutoRows and in the direct
// calls too.
NativeControl& TForm3::Ctl(const std::string& name) { return form_->Control(name); }

bool TForm3::Visible() const { return form_->IsVisible(); }

void TForm3::Build() {
  NativeControl& pages = form_->Root().Add(NativeKind::PageControl, "PageControl1", 0, 8, 553, 409);
  pages.Add(NativeKind::TabSheet, "TabSheet1", 0, 0, 0, 0, Disp("自动加药"));
  pages.Add(NativeKind::TabSheet, "TabSheet2", 0, 0, 0, 0, Disp("移动地图"));
  pages.Add(NativeKind::TabSheet, "ts1", 0, 0, 0, 0, Disp("自动合成"));
  pages.ActivePage = 0;
  // The three sheets have to exist by now, since each page builder fetches its own by name.
  BuildPotionPage();
  BuildPlacePage();
  BuildComposePage();
}

void TForm3::BuildPotionPage() {
  NativeControl& page = Ctl("TabSheet1");
  NativeControl& g = page.Add(NativeKind::GroupBox, "GroupBox1", 15, 16, 514, 263, Disp("战斗内自动"));
  // Returns the control it was given, so that it can wrap an Add call without losing the
  // reference.
  const auto digits = [](NativeControl& e) -> NativeControl& {
    e.DigitsOnly = true;
    return e;
  };
  g.Add(NativeKind::Label, "Label1", 24, 32, 0, 0, Disp("设定侦测速度"));
  digits(g.Add(NativeKind::Edit, "Edit1", 99, 28, 61, 20, "300"));
  g.Add(NativeKind::Label, "Label2", 164, 32, 0, 0, Disp("毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)"));
  g.Add(NativeKind::CheckBox, "CheckBox1", 24, 64, 64, 16, Disp("自动休"));
  g.Add(NativeKind::Label, "Label3", 102, 66, 0, 0, Disp("血低于"));
  digits(g.Add(NativeKind::Edit, "Edit2", 164, 64, 61, 20, "0"));
  g.Add(NativeKind::Label, "Label4", 235, 66, 0, 0, Disp("休"));
  g.Add(NativeKind::Label, "Label5", 289, 68, 0, 0, Disp("直到血多于"));
  digits(g.Add(NativeKind::Edit, "Edit3", 353, 64, 61, 20, "0"));
  g.Add(NativeKind::Label, "Label6", 435, 66, 0, 0, Disp("停"));
  // Pixel tops of the five potion rows, one array for each kind of control; the same index in
  // every array is the same row.
  const int rowTop[5] = {96, 129, 161, 193, 225};
  const int comboTop[5] = {94, 127, 159, 192, 225};
  const int countTop[5] = {95, 127, 162, 194, 228};
  const int captionTop[5] = {99, 131, 166, 197, 231};
  const int editTop[5] = {96, 128, 159, 191, 223};
  const int useTop[5] = {94, 128, 164, 194, 226};
  const char* const captions[5] = {"血低于", "内低于", "杀气低于", "精低于", "神低于"};
  const char* const captionNames[5] = {"Label7", "Label13", "Label14", "Label15", "Label16"};
  // Each kind of control has its own offset: i = 2 makes CheckBox4, ComboBox3, lbl3 and Edit6.
  // That is the set kForm3Keys stores under the Kill keys and kAutoRows joins as list 3, so the
  // offsets must stay in step with both tables.
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    g.Add(NativeKind::CheckBox, "CheckBox" + std::to_string(i + 2), 24, rowTop[i], 70, 16, Disp("自动使用"));
    g.Add(NativeKind::ComboBox, "ComboBox" + n, 100, comboTop[i], 125, 20);
    g.Add(NativeKind::Label, "lbl" + n, 233, countTop[i], 0, 0, Disp("数量:0"));
    g.Add(NativeKind::Label, captionNames[i], 289, captionTop[i], 0, 0, Disp(captions[i]));
    digits(g.Add(NativeKind::Edit, "Edit" + std::to_string(i + 4), i == 0 ? 341 : 339, editTop[i], i == 0 ? 73 : 75, 20));
    // This text takes Label8 to Label12, which is why the captions skip from Label7 to Label13.
    g.Add(NativeKind::Label, "Label" + std::to_string(i + 8), 423, useTop[i], 0, 0, Disp("使用"));
  }
  // Never shown: their values only pass through the settings file.
  g.Add(NativeKind::CheckBox, "CheckBox7", 360, 246, 70, 16, Disp("自动逃离")).Visible = false;
  NativeControl& e9 = digits(g.Add(NativeKind::Edit, "Edit9", 464, 244, 40, 20));
  e9.Visible = false;
  g.Add(NativeKind::Label, "Label17", 431, 248, 0, 0, Disp("血低于")).Visible = false;
  g.Add(NativeKind::Label, "Label18", 486, 247, 0, 0, Disp("逃离")).Visible = false;
  // The two timed rows: k = 0 makes CheckBox8, Edit10, ComboBox6, lbl6 and Button1, and k = 1 the
  // next number of each.
  for (int k = 0; k < 2; ++k) {
    const int y = k == 0 ? 293 : 325;
    page.Add(NativeKind::CheckBox, "CheckBox" + std::to_string(8 + k), 24, y, 151, 16, Disp("每隔几秒自动使用物品"));
    digits(page.Add(NativeKind::Edit, "Edit" + std::to_string(10 + k), 173, k == 0 ? 295 : 326, 70, 20, "60"));
    page.Add(NativeKind::Label, "Label" + std::to_string(19 + k), 251, k == 0 ? 300 : 326, 0, 0, Disp("秒"));
    page.Add(NativeKind::ComboBox, "ComboBox" + std::to_string(6 + k), 276, k == 0 ? 296 : 325, k == 0 ? 119 : 117, 20);
    page.Add(NativeKind::Label, "lbl" + std::to_string(6 + k), 401, k == 0 ? 301 : 329, 0, 0, Disp("数量:0"));
    // The handler keeps its own copy of k, as the loop variable is gone by the time of a click; it
    // passes 1 or 2, which UseItemNow turns into list 6 or 7.
    page.Add(NativeKind::Button, "Button" + std::to_string(1 + k), 453, k == 0 ? 295 : 322, 67, 23, Disp("使用物品"))
        .OnClick = [this, k] { UseItemNow(k + 1); };
  }
  page.Add(NativeKind::Label, "Label21", 41, 354, 0, 0, Disp("可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹....."));
  // Comes after both loops because it needs all seven boxes. Entries are added in id-list order,
  // so an index means the same in the box and in Form3ListIds.
  for (int list = 1; list <= 7; ++list) {
    NativeControl& c = Ctl("ComboBox" + std::to_string(list));
    for (uint16_t id : Form3ListIds(list)) c.Items.push_back(ToDisplayText(gamedata::ItemRecordOfId(id).Name()));
    // The first entry is the choice until LoadSettings puts the stored index in its place.
    c.ItemIndex = 0;
    // A new choice only recounts: with use false nothing is consumed, but a count of 0 also clears
    // the tick of the row.
    c.OnChange = [this, list] { UseRowItem(list, false); };
  }
}

void TForm3::BuildPlacePage() {
  NativeControl& page = Ctl("TabSheet2");
  // The nodes come from BuildPlaceTree, called at the end of this function only when the place
  // file loads and holds at least one place; otherwise the tree stays empty.
  NativeControl& tree = page.Add(NativeKind::TreeView, "TreeView1", 16, 24, 321, 337);
  tree.OnDblClick = [this] { TreeView1DblClick(); };
  page.Add(NativeKind::Label, "Label23", 380, 68, 0, 0, Disp("目前场景:"));
  page.Add(NativeKind::Label, "Label22", 448, 68, 0, 0, "1111");
  page.Add(NativeKind::Label, "Label24", 380, 92, 0, 0, Disp("X轴:"));
  page.Add(NativeKind::Label, "Label25", 448, 92, 0, 0, "1111");
  page.Add(NativeKind::Label, "Label26", 380, 116, 0, 0, Disp("Y轴:"));
  page.Add(NativeKind::Label, "Label27", 448, 116, 0, 0, "1111");
  page.Add(NativeKind::Edit, "Edit12", 376, 141, 105, 20, Disp("地点说明"));
  page.Add(NativeKind::Button, "Button3", 390, 174, 81, 25, Disp("记录此地点"));
  page.Add(NativeKind::Label, "Label28", 372, 244, 0, 0, Disp("场景:"));
  page.Add(NativeKind::Edit, "Edit13", 408, 241, 56, 20, "0");
  page.Add(NativeKind::Label, "Label29", 349, 276, 0, 0, Disp("X轴:"));
  page.Add(NativeKind::Edit, "Edit14", 377, 273, 56, 20, "0");
  page.Add(NativeKind::Label, "Label30", 441, 276, 0, 0, Disp("Y轴:"));
  page.Add(NativeKind::Edit, "Edit15", 469, 273, 56, 20, "0");
  page.Add(NativeKind::Button, "Button5", 392, 312, 81, 25, Disp("直接飞")).Enabled = false;
  // The place list (LoadPlaceList).
  if (places_->LoadMoveMaps(platform::ProgramPath("dat\\PlugIn_MoveMap.dat")) && !places_->Places().empty())
    BuildPlaceTree();
}

void TForm3::BuildComposePage() {
  NativeControl& page = Ctl("ts1");
  NativeControl& g1 = page.Add(NativeKind::GroupBox, "grp1", 48, 16, 449, 145, Disp("总坛合成物品"));
  g1.Add(NativeKind::CheckBox, "chk1", 16, 52, 97, 17, Disp("开始自动合成"));
  NativeControl& products = g1.Add(NativeKind::ComboBox, "cbb1", 117, 51, 113, 20);
  g1.Add(NativeKind::Label, "lbl8", 261, 55, 0, 0, Disp("合成速度："));
  // An empty field or a value below 1000 composes nothing; ComposeTick applies that limit.
  g1.Add(NativeKind::Edit, "edt1", 321, 51, 81, 20).DigitsOnly = true;
  g1.Add(NativeKind::Label, "lbl9", 409, 54, 0, 0, Disp("毫秒"));
  g1.Add(NativeKind::Label, "lbl10", 88, 92, 0, 0, Disp("成功：0"));
  g1.Add(NativeKind::Label, "lbl11", 211, 92, 0, 0, Disp("失败：0"));
  NativeControl& g2 = page.Add(NativeKind::GroupBox, "grp2", 63, 208, 169, 113, Disp("捐物资"));
  NativeControl& materials = g2.Add(NativeKind::ComboBox, "cbb2", 16, 24, 73, 20);
  g2.Add(NativeKind::Label, "lbl12", 103, 27, 0, 0, Disp("数量"));
  g2.Add(NativeKind::Edit, "Edit16", 16, 64, 73, 20).DigitsOnly = true;
  g2.Add(NativeKind::Button, "btn1", 102, 63, 42, 23, Disp("捐")).OnClick = [this] { DonateMaterials(); };
  NativeControl& g3 = page.Add(NativeKind::GroupBox, "grp3", 300, 210, 169, 113, Disp("捐钱给组织"));
  // Both money buttons read the amount from edt2; the argument alone tells giving (true) from
  // taking (false).
  g3.Add(NativeKind::Button, "btn2", 24, 32, 41, 25, Disp("捐钱")).OnClick = [this] { DonateMoney(true); };
  g3.Add(NativeKind::Button, "btn3", 92, 31, 41, 25, Disp("领钱")).OnClick = [this] { DonateMoney(false); };
  g3.Add(NativeKind::Edit, "edt2", 16, 70, 137, 20).DigitsOnly = true;
  // Filled in the order of ComposeProducts, which ComposeTick relies on to turn the chosen index
  // into a product id.
  for (uint16_t id : ComposeProducts()) products.Items.push_back(ToDisplayText(gamedata::ItemRecordOfId(id).Name()));
  products.ItemIndex = 0;
  // Another product stops the automatic compose and sets both tallies back to 0, on the labels and
  // in the counters behind them.
  products.OnChange = [this] {
    Ctl("chk1").Checked = false;
    Ctl("lbl10").Text = ToDisplayText("成功：0");
    Ctl("lbl11").Text = ToDisplayText("失败：0");
    ComposeSuccesses = 0;
    ComposeFailures = 0;
  };
  // The names have to line up with kAutoMaterialIds in tform3_auto.cpp, because MaterialIdOfList
  // looks up the id by the index chosen here.
  for (std::string_view name : gamedata::AssistantResourceNames) materials.Items.push_back(ToDisplayText(name));
  materials.ItemIndex = 0;
  materials.OnChange = [this] { ShowMaterialCount(); };
}

bool TForm3::HotKey(uint16_t, platform::TShiftState) { return false; }

// The Show hook calls this with true to toggle the window; StageTick calls it with false, only to
// get the pending settings read.
void TForm3::ShowAssistant(bool show) {
  if (PlugInAllowed() == 0) {
    if (show) AddNote("内挂功能暂时未开放", 0);
    return;
  }
  // The load waits for this point because the file is named by the character id, which needs the
  // own role. The flag is cleared first, so later calls go straight to the window part.
  if (SettingsPending) {
    SettingsPending = 0;
    LoadSettings();
    // Has to follow the load, since the stored choices decide which items are counted. A row whose
    // item has run out loses the tick it was just given.
    for (int list = 1; list <= 7; ++list) UseRowItem(list, false);
    // Starting the timers here makes their periods count from the load instead of from the
    // building of the window.
    BattleCheckTimer.Start();
    ItemTimer1.Start();
    ItemTimer2.Start();
    SpareTimer.Start();
    RestTimer.Start();
    ShowMaterialCount();
    ComposeTimer.Start();
  }
  if (!show) return;
  int left = 0, top = 0, width = 800;
  if (MainWindowFrame) MainWindowFrame(left, top, width);
  // A main window at left 100, top 40 and 1024 wide puts the assistant at 1124, 40, against its
  // right edge.
  form_->SetPosition(left + width, top);
  if (form_->IsVisible()) form_->Hide();
  else form_->Show();
}

void TForm3::FrameTick() {
  // Visibility is tested first, so the timer is left alone while the window is hidden, and the
  // first frame after more than 5 s of hiding repaints at once.
  if (!form_->IsVisible() || !RepaintTimer.Passed(5000)) return;
  RepaintTimer.Start();
  form_->Repaint();
}

// ---- settings ----------------------------------------------------------------------

std::string TForm3::SettingsPath() const {
  // Character 1234 gives PlugIn_1234.ini, and no role gives PlugIn_0.ini. The path is worked out
  // at each call, so a save goes to whichever character is current then.
  const uint32_t id = qm_Role1 ? qm_Role1->FCharacterId : 0;
  return platform::ProgramPath("mainpic\\PlugIn_" + std::to_string(id) + ".ini");
}

int32_t TForm3::EditValue(const std::string& edit) { return ValueOf(Ctl(edit)); }

int32_t TForm3::ValueOf(const NativeControl& edit) {
  int32_t v = 0;
  // Text that is no number gives 0 whatever the parser left in v. Callers that must tell an empty
  // field from a typed 0 test Text as well.
  return platform::ParseIniInteger(edit.Text, v) ? v : 0;
}

void TForm3::SaveSettings() {
  const std::string path = SettingsPath();
  const size_t slash = path.find_last_of('/');
  // The folder has to exist before the file can be written; a path without a slash has none to
  // make.
  if (slash != std::string::npos) platform::MakeDirectories(path.substr(0, slash));
  platform::IniFile ini(path);
  for (const Form3Key& k : kForm3Keys) {
    NativeControl& c = Ctl(k.control);
    int32_t v = 0;
    switch (c.Kind()) {
      case NativeKind::Edit: v = EditValue(k.control); break;
      case NativeKind::CheckBox: v = c.Checked ? 1 : 0; break;
      // Combo boxes land here. No choice is stored as -1, which LoadSettings reads back as no
      // choice.
      default: v = c.ItemIndex; break;
    }
    // The first failure ends the save, so the player gets one line and the remaining keys are not
    // tried.
    if (!ini.WriteInteger(kSection, k.key, v)) {
      AddNote("settings cannot be written: " + path, 0);
      return;
    }
  }
}

void TForm3::LoadSettings() {
  const platform::IniFile ini(SettingsPath());
  for (const Form3Key& k : kForm3Keys) {
    NativeControl& c = Ctl(k.control);
    switch (c.Kind()) {
      // The control's present value is the default, so a missing key leaves Edit1 at 300. An edit
      // holding no number comes out as "0", not empty.
      case NativeKind::Edit: c.Text = std::to_string(ini.ReadInteger(kSection, k.key, EditValue(k.control))); break;
      case NativeKind::CheckBox:
        if (ini.ReadInteger(kSection, k.key, c.Checked ? 1 : 0) == 1) c.Checked = true;
        break;
      default: {
        // With six entries 5 is the last index kept, and 6 becomes -1.
        const int32_t v = ini.ReadInteger(kSection, k.key, c.ItemIndex);
        // An index outside the list chooses nothing.
        c.ItemIndex = v >= 0 && v < static_cast<int32_t>(c.Items.size()) ? v : -1;
        break;
      }
    }
  }
}

void TForm3::ShowCount(const std::string& label, int32_t count) {
  NativeControl& l = Ctl(label);
  l.Text = Disp("数量:") + std::to_string(count < 1 ? 0 : count);
  l.TextColour = count < 1 ? 0xFF0000 : 0;
}

uint16_t TForm3::ItemIdOfList(int list) {
  const std::vector<uint16_t>& ids = Form3ListIds(list);
  const int i = Ctl("ComboBox" + std::to_string(list)).ItemIndex;
  // An index of -1, which LoadSettings can leave behind, gives 0, and the callers take 0 as
  // nothing to count or use.
  return i >= 0 && i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : 0;
}

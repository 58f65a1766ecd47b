/*
 * Lets the player choose a sound for a self-made art and sends the finished art to the server. The
 * chosen lights, the creation kind and the art's data sit in the light builder, which this bar
 * reaches through the shared skills state and which lives and ends with it. The two open functions
 * close an old bar, register a new one, then make the builder, and fill the sound list last,
 * because the builder decides how many sounds are offered. Choosing a row stores the sound;
 * finishing asks for confirmation and packs everything into one request whose form depends on the
 * creation kind. Finishing, cancelling and reopening all go through Close.
 */
#include "features/skills/drel_lightform.h"

#include <algorithm>
#include <array>
#include <random>

#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_wugonpop.h"
#include "features/skills/skills_state.h"
#include "features/skills/zor_kfdemo.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/combat.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"

namespace {

// The shown name of each sound number (1..120).
constexpr std::array<const char*, 120> kSoundNames{
    "行云流水", "剑气狂啸", "掌如雷鸣", "剑如行云", "剑如流水", "平地雷响", "剑风飒飒", "石破天惊", "排山倒海", "招中有招",
    "一气呵成", "一挥而就", "迅如雷电", "招无虚发", "及锋而试", "奋力一击", "虚虚实实", "变化莫测", "望风披靡", "咄咄逼人",
    "幻化无形", "风驰电掣", "席卷天下", "绵绵不绝", "致命一击", "掌风呼啸", "迎面而来", "气贯日月", "惊憾人心", "丝丝入扣",
    "连绵不绝", "动人心魄", "招招致命", "肃杀之气", "杀气腾腾", "会心一击", "惊天憾地", "千变万化", "招不虚发", "风起云涌",
    "鬼哭神号", "疾如电光", "风云际会", "气贯山河", "睥睨天下", "气吞山河", "风云变色", "不卑不亢", "游目骋怀", "一针见血",
    "英华发外", "剑拔弩张", "绵延百里", "腾云驾雾", "急如星火", "踔厉风发", "掷地有声", "一泻千里", "闪电凌空", "剑气寒森",
    "惊虹掣电", "凌空飘飞", "风轻夜静", "开碑裂心", "势如破竹", "横扫千军", "速战速决", "憾人心弦", "古怪诡奇", "所向披靡",
    "层见叠出", "平地雷响", "靡靡之音", "听风辨形", "龙吟虎啸", "火水相济", "电光一击", "雷电一闪", "刚猛无俦", "激荡冲突",
    "听风辨形", "疾风闪电", "百步穿杨", "直撄其锋", "虚无缥缈", "变化万千", "形相观雅", "剑气内蕴", "烟波浩渺", "慈和温存",
    "奥妙莫测", "寒风扑面", "曲直如意", "雷震疾风", "震天憾地", "灵光一现", "浑然天成", "惊涛骇浪", "决战天下", "独霸一方",
    "挥掌凌空", "繁弦急管", "长江三叠", "直上凌云", "朝阳白雾", "拳藏袖底", "闷雷作响", "声震屋瓦", "天际长虹", "白虹贯日",
    "拨云见日", "掌力虚飘", "剑绝风清", "随心所欲", "星火燎原", "攻于无形", "急转直下", "先发致人", "致命一击", "剑气飞扬"};

// The wave entry of each sound number (1..120).
constexpr std::array<const char*, 120> kSoundEntries{
    "100602A", "100603A", "100603B", "100604A", "100604B", "100607B", "100608B", "100609B", "100701A", "100702B",
    "100703B", "100705B", "100708B", "100710B", "100801B", "100802B", "100804B", "100805B", "100806B", "100807B",
    "100808B", "100809B", "100810B", "100901A", "100901B", "100902B", "100903B", "100904B", "100905B", "100906B",
    "100907B", "100908B", "101001A", "101003B", "101004B", "101006B", "101007B", "101008B", "101010B", "101101B",
    "101102B", "101104B", "101105B", "101107B", "101108B", "101109B", "101110B", "101201A", "101201B", "101203B",
    "101204B", "101205B", "101206B", "101207B", "101208B", "101209B", "101210B", "101301A", "101301B", "101302B",
    "101303B", "101304B", "101305B", "101307B", "101308B", "101309B", "101310B", "120201B", "120202B", "120203B",
    "120204B", "120205B", "120206B", "120207B", "120208B", "120209B", "120210B", "120301B", "120303B", "120304B",
    "120305B", "120306B", "120307B", "120309B", "120402B", "120404B", "120405B", "120406B", "120408B", "120409B",
    "120501B", "120502B", "120503B", "120504B", "120505B", "120506B", "120507B", "120603B", "120605B", "120701B",
    "120702B", "120703B", "120704B", "120705B", "120901B", "120903B", "120904B", "120905B", "120906B", "120907B",
    "120908B", "120909B", "120910B", "100605A", "100605B", "100606B", "100609A", "100704B", "100707B", "100709B"};

// Without a message sender the request is dropped silently, and the callers carry on as if it had
// gone out.
void SendLightRequest(uint8_t sub, const std::string& payload = {}) {
  if (qm_MsgSender) SendSelfWugonRequest(*qm_MsgSender, sub, payload);
}

// Low byte first: 0x1234 is appended as 0x34, 0x12.
void PutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

TDrel_LightForm::TDrel_LightForm() {
  Enabled = true;
  SetBounds(0, 380, 800, 120);
  // Read before the open functions set the scene kind to 11, so that Close can put the earlier
  // kind back.
  if (qm_SceneCtrl) SavedSceneKind = qm_SceneCtrl->SceneKind;
  const bool simplified = IsSimplifiedMode(false);
  FinishButton = NewPictureButton(this, "yes001", 302, 66, 48, 20);
  CancelButton = NewPictureButton(this, "yes002", 450, 66, 48, 20);
  SoundButton = NewPictureButton(this, "ivt005", 332, 18, 17, 20);
  ReplayButton = NewPictureButton(this, simplified ? "cwugon18" : "cwugon17", 435, 16, 90, 25);
  PreviewButton = NewPictureButton(this, simplified ? "cwugon14" : "cwugon13", 575, 16, 90, 25);
  // Child places count from the bar's origin: -147 with the bar's top at 380 gives screen y 233,
  // beside the light grid above the bar.
  PreviousRowButton = NewPictureButton(this, "cwugon8", 744, -147, 21, 31);
  NextRowButton = NewPictureButton(this, "cwugon9", 744, -72, 21, 31);
  for (Tqm_Button* b : {FinishButton, CancelButton, SoundButton, ReplayButton, PreviewButton, PreviousRowButton,
                        NextRowButton}) {
    b->Enabled = true;
    b->SetVisible(true);
  }
  FinishButton->OnMouseDown = [this] { FinishClick(); };
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  SoundButton->OnMouseDown = [this] { SoundDropDownClick(); };
  ReplayButton->OnMouseDown = [this] { ReplaySoundClick(); };
  PreviewButton->OnMouseDown = [this] { PreviewClick(); };
  // The row buttons look the builder up at each press instead of capturing it, because the builder
  // is made after the bar and can be replaced.
  PreviousRowButton->OnMouseDown = [] {
    if (SkillsState::Of(SkillsModule::Get()).BuildLight) SkillsState::Of(SkillsModule::Get()).BuildLight->PreviousRow();
  };
  NextRowButton->OnMouseDown = [] {
    if (SkillsState::Of(SkillsModule::Get()).BuildLight) SkillsState::Of(SkillsModule::Get()).BuildLight->NextRow();
  };
  Tqm_WidgetCanvas& c = WidgetCanvas();
  LabelFrame = c.FindPicture("cwugon26");
  CellFrame = c.FindPicture("cwugon28");
  SoundList = new TDrel_WugonPop(2);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SoundList);
}

TDrel_LightForm::~TDrel_LightForm() { FreeManagedForm(SoundList); }

void TDrel_LightForm::SoundDropDownClick() {
  if (SoundList) SoundList->Popup(Left + 164, Top + 37);
}

void TDrel_LightForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(LabelFrame, Left + 157, Top + 12, true);
  c.DrawText(0, Left + 85, Top + 20, 0, 0x001F, 0, 100, 15, "音效挑选", true);
  c.DrawText(0, Left + 170, Top + 21, 0, 0xFFE0, 0, 160, 15, ChosenSound, true);
}

void TDrel_LightForm::Draw(Tqm_MenuHandler& handler) {
  // Close takes the bar out of the shared state before the menu handler frees it, so a bar waiting
  // to be freed draws nothing.
  if (SkillsState::Of(SkillsModule::Get()).LightForm.get() != this || !Visible) return;
  Paint();
  // The frame around the cell under the mouse (the dragged cell in a drag).
  const int32_t cell = DraggedCell != 0 ? DraggedCell : TDrel_BuildLight::CellAt(handler.MouseX, handler.MouseY);
  if (cell != 0) {
    // Cells count from 1 in two rows of eight. Cell 10 has column (10 - 1) % 8 = 1, so x is 66 +
    // 84 = 150, and being above 8 it takes the second row at y 288. The frame starts one pixel
    // outside the cell.
    const int32_t x = 66 + 84 * ((cell - 1) % 8), y = cell <= 8 ? 204 : 288;
    WidgetCanvas().DrawPicture(CellFrame, x - 1, y - 1, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

std::string TDrel_LightForm::SoundName(int32_t number) {
  return number >= 1 && number <= 120 ? kSoundNames[static_cast<size_t>(number - 1)] : "";
}

std::string TDrel_LightForm::SoundEntryOf(int32_t number) {
  return number >= 1 && number <= 120 ? kSoundEntries[static_cast<size_t>(number - 1)] : "";
}

// The number shown is the place in the list, not the sound number: "100" in row 0 reads "1.独霸一方".
std::string TDrel_LightForm::SoundRowText(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(SoundNumbers.size())) return {};
  return std::to_string(row + 1) + "." + SoundName(std::stoi(SoundNumbers[static_cast<size_t>(row)]));
}

// Both texts are empty until SelectSound has run, so nothing plays before a first choice.
void TDrel_LightForm::ReplaySoundClick() {
  if (!ChosenSound.empty() && !SoundEntry.empty()) PlaySound(SoundEntry, true);
}

// Missing lights end the click silently, while a missing sound gets a note.
void TDrel_LightForm::PreviewClick() {
  if (!SkillsState::Of(SkillsModule::Get()).BuildLight || !SkillsState::Of(SkillsModule::Get()).BuildLight->AllSlotsFilled()) return;
  if (ChosenSound.empty()) {
    AddNote("请选择音效", 0);
    return;
  }
  std::array<uint8_t, 4> lights{};
  for (size_t i = 0; i < lights.size(); ++i)
    lights[i] = static_cast<uint8_t>(SkillsState::Of(SkillsModule::Get()).BuildLight->SlotLights[i]);
  // A joint art is previewed by request: the partner's id in four bytes, low byte first, then the
  // four lights and the sound number, nine bytes in all. Sound numbers stop at 120, so one byte
  // holds them. The bar stays visible in this case.
  if (SkillsState::Of(SkillsModule::Get()).BuildLight->CreationKind == 2) {
    std::string p(4, '\0');
    for (size_t i = 0; i < 4; ++i)
      p[i] = static_cast<char>((static_cast<uint32_t>(SkillsState::Of(SkillsModule::Get()).MadeArtPartnerId) >> (8 * i)) & 0xFF);
    for (uint8_t l : lights) p.push_back(static_cast<char>(l));
    p.push_back(static_cast<char>(SoundNumber));
    SendLightRequest(0x08, p);
    return;
  }
  // The local preview takes the bar's place on the screen, and none is opened while EditLight is
  // set.
  SetVisible(false);
  if (!SkillsState::Of(SkillsModule::Get()).EditLight) OpenLocalPreview(lights, SoundEntry);
}

void TDrel_LightForm::FillSoundList() {
  SoundNumbers.clear();
  // The upper limit matters: the loop below runs until it holds this many different numbers out of
  // 1..120, so a larger count would never be reached. Without a builder the list is simply
  // emptied.
  const size_t wanted = SkillsState::Of(SkillsModule::Get()).BuildLight
                            ? static_cast<size_t>(std::clamp(SkillsState::Of(SkillsModule::Get()).BuildLight->SoundsOffered, 0, 120))
                            : 0;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(1, 120);
  while (SoundNumbers.size() < wanted) {
    const std::string n = std::to_string(pick(random));
    // The search finds both the duplicate, which is dropped and drawn again, and the place that
    // keeps the list sorted. The order is that of text, so "10" and "100" come before "9".
    const auto at = std::lower_bound(SoundNumbers.begin(), SoundNumbers.end(), n);
    if (at == SoundNumbers.end() || *at != n) SoundNumbers.insert(at, n);
  }
  if (SoundList) {
    std::vector<std::string> rows;
    for (size_t r = 0; r < SoundNumbers.size(); ++r) rows.push_back(SoundRowText(static_cast<int32_t>(r)));
    SoundList->SetRows(std::move(rows));
  }
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

// A row outside the list leaves the earlier choice as it was. Otherwise the number, the shown text
// and the wave entry change together, and they have to stay in step: the text is what the other
// methods test, the entry is what is played and the number is what is sent.
void TDrel_LightForm::SelectSound(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(SoundNumbers.size())) return;
  const std::string& number = SoundNumbers[static_cast<size_t>(row)];
  SoundNumber = static_cast<uint16_t>(std::stoi(number));
  ChosenSound = SoundRowText(row);
  SoundEntry = SoundEntryOf(SoundNumber);
}

void TDrel_LightForm::FinishClick() {
  if (!SkillsState::Of(SkillsModule::Get()).BuildLight) return;
  if (!SkillsState::Of(SkillsModule::Get()).BuildLight->AllSlotsFilled()) {
    AddNote("请挑选武功光影", 0);
    return;
  }
  // Unlike missing lights, a missing sound ends the click without a note.
  if (ChosenSound.empty()) return;
  // The answer arrives later, so the callback looks the bar up again rather than keeping a pointer
  // to one that may have been closed.
  AskOkCancel(0, "确定要完成此自创「" + SkillsState::Of(SkillsModule::Get()).BuildLight->ArtName + "」武功？",
              [](uint8_t answer, int32_t) {
                if (SkillsState::Of(SkillsModule::Get()).LightForm) SkillsState::Of(SkillsModule::Get()).LightForm->FinishAnswer(answer);
              });
}

// Answer 1 sends the art; any other answer sends 0x0A. Both then close the bar, so declining the
// question does not lead back to the choice.
void TDrel_LightForm::FinishAnswer(uint8_t answer) {
  if (SkillsState::Of(SkillsModule::Get()).BuildLight && answer == 1) {
    const TDrel_BuildLight& b = *SkillsState::Of(SkillsModule::Get()).BuildLight;
    std::string p;
    // Appends to p at the moment it is called, so each case must first write the fields that stand
    // before the lights.
    const auto lightsAndSound = [&] {
      for (int32_t l : b.SlotLights) p.push_back(static_cast<char>(l));
      p.push_back(static_cast<char>(SoundNumber));
    };
    // Kind 1 sends the art id (2 bytes), weapon kind, four lights and sound, 8 bytes, and then the
    // name in the server's encoding. Kind 2 puts the partner's reference id after the art id,
    // which makes 10 bytes before the name. The remaining kinds send 7 bytes, with neither weapon
    // kind nor name.
    switch (b.CreationKind) {
      case 1:
        PutWord(p, b.ArtId);
        p.push_back(static_cast<char>(b.WeaponKind));
        lightsAndSound();
        SendLightRequest(0x04, p + TDrel_MainWugon::NameForServer(b.ArtName));
        break;
      case 2:
        PutWord(p, b.ArtId);
        PutWord(p, b.PartnerReferenceId);
        p.push_back(static_cast<char>(b.WeaponKind));
        lightsAndSound();
        SendLightRequest(0x09, p + TDrel_MainWugon::NameForServer(b.ArtName));
        break;
      default:
        PutWord(p, b.ArtId);
        lightsAndSound();
        SendLightRequest(0x0C, p);
        break;
    }
  } else {
    SendLightRequest(0x0A);
  }
  // Must come last: it frees the builder that b refers to.
  Close();
}

// Creation kind 3 is left without the 0x0A request; the other kinds send it before closing.
void TDrel_LightForm::CancelClick() {
  if (SkillsState::Of(SkillsModule::Get()).BuildLight && SkillsState::Of(SkillsModule::Get()).BuildLight->CreationKind != 3) SendLightRequest(0x0A);
  Close();
}

// Sends nothing itself, so a caller that wants to cancel the art sends 0x0A first.
void TDrel_LightForm::Close() {
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = SavedSceneKind;
  SkillsState::Of(SkillsModule::Get()).BuildLight.reset();
  // A bar that is no longer the shared one has already been handed over or replaced, and a second
  // hand-over would free it twice.
  if (SkillsState::Of(SkillsModule::Get()).LightForm.get() != this) return;
  // Released rather than reset, because this object is still running and the menu handler takes it
  // over below.
  SkillsState::Of(SkillsModule::Get()).LightForm.release();
  if (SoundList) SoundList->SetVisible(false);
  // Freed at the next tick: the bar's own finish and cancel buttons close
  // it, and a button must not be freed while it handles its press.
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else delete this;
}

// The order counts. Closing the old bar also frees its builder and restores the scene kind, so it
// comes before the new bar saves that kind and before the new builder exists. The sounds are drawn
// after the builder is initialised, since FillSoundList reads its SoundsOffered, and the scene
// kind changes last.
void OpenLightChange() {
  if (SkillsState::Of(SkillsModule::Get()).LightForm) SkillsState::Of(SkillsModule::Get()).LightForm->Close();
  SkillsState::Of(SkillsModule::Get()).LightForm.reset(new TDrel_LightForm());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).LightForm.get());
  SkillsState::Of(SkillsModule::Get()).BuildLight.reset();
  SkillsState::Of(SkillsModule::Get()).BuildLight.reset(new TDrel_BuildLight());
  SkillsState::Of(SkillsModule::Get()).BuildLight->InitForLightChange();
  SkillsState::Of(SkillsModule::Get()).LightForm->FillSoundList();
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 11;
}

// Follows the same order as OpenLightChange, but fills the builder from the arguments. The fields
// are set before ComputeChoices runs, and the sounds are drawn after it. The art id given by the
// creation windows is the id of the reference art.
void OpenLightChoice(uint16_t artId, uint16_t referenceLevel, uint16_t basicLevel, const std::string& name,
                     uint8_t weaponKind, uint8_t creationKind, uint16_t partnerReferenceId) {
  if (SkillsState::Of(SkillsModule::Get()).LightForm) SkillsState::Of(SkillsModule::Get()).LightForm->Close();
  SkillsState::Of(SkillsModule::Get()).LightForm.reset(new TDrel_LightForm());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).LightForm.get());
  SkillsState::Of(SkillsModule::Get()).BuildLight.reset();
  SkillsState::Of(SkillsModule::Get()).BuildLight.reset(new TDrel_BuildLight());
  TDrel_BuildLight& b = *SkillsState::Of(SkillsModule::Get()).BuildLight;
  b.ArtId = artId;
  b.ReferenceLevel = referenceLevel;
  b.BasicLevel = basicLevel;
  b.ArtName = name;
  b.WeaponKind = weaponKind;
  b.CreationKind = creationKind;
  b.PartnerReferenceId = partnerReferenceId;
  b.ComputeChoices();
  SkillsState::Of(SkillsModule::Get()).LightForm->FillSoundList();
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 11;
}

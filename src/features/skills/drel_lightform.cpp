#include "features/skills/drel_lightform.h"

#include <algorithm>
#include <array>
#include <random>

#include "features/skills/drel_buildlight.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"

TDrel_LightForm* LightForm = nullptr;

namespace {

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

void SendLightRequest(uint8_t sub, const std::string& payload = {}) {
  if (qm_MsgSender) qm_MsgSender->SendSelfWugonRequest(sub, payload);
}

void PutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

TDrel_LightForm::TDrel_LightForm() {
  SetBounds(0, 380, 800, 120);
  if (qm_SceneCtrl) SavedSceneKind = qm_SceneCtrl->SceneKind;
}

void TDrel_LightForm::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

void TDrel_LightForm::FillSoundList() {
  SoundNumbers.clear();
  const size_t wanted = BuildLight ? static_cast<size_t>(std::clamp(BuildLight->SoundsOffered, 0, 120)) : 0;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(1, 120);
  while (SoundNumbers.size() < wanted) {
    const std::string n = std::to_string(pick(random));
    const auto at = std::lower_bound(SoundNumbers.begin(), SoundNumbers.end(), n);
    if (at == SoundNumbers.end() || *at != n) SoundNumbers.insert(at, n);
  }
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TDrel_LightForm::SelectSound(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(SoundNumbers.size())) return;
  const std::string& number = SoundNumbers[static_cast<size_t>(row)];
  SoundNumber = static_cast<uint16_t>(std::stoi(number));
  ChosenSound = std::to_string(row + 1) + "." + number;
  SoundEntry = kSoundEntries[SoundNumber - 1u];
}

void TDrel_LightForm::FinishClick() {
  if (!BuildLight) return;
  if (!BuildLight->AllSlotsFilled()) {
    AddNote("请挑选武功光影", 0);
    return;
  }
  if (ChosenSound.empty()) return;
  AskOkCancel(0, "确定要完成此自创「" + BuildLight->ArtName + "」武功？",
              [](uint8_t answer, int32_t) {
                if (LightForm) LightForm->FinishAnswer(answer);
              });
}

void TDrel_LightForm::FinishAnswer(uint8_t answer) {
  if (BuildLight && answer == 1) {
    const TDrel_BuildLight& b = *BuildLight;
    std::string p;
    const auto lightsAndSound = [&] {
      for (int32_t l : b.SlotLights) p.push_back(static_cast<char>(l));
      p.push_back(static_cast<char>(SoundNumber));
    };
    switch (b.CreationKind) {
      case 1:
        PutWord(p, b.ArtId);
        p.push_back(static_cast<char>(b.WeaponKind));
        lightsAndSound();
        SendLightRequest(0x04, p + b.ArtName);
        break;
      case 2:
        PutWord(p, b.ArtId);
        PutWord(p, b.PartnerReferenceId);
        p.push_back(static_cast<char>(b.WeaponKind));
        lightsAndSound();
        SendLightRequest(0x09, p + b.ArtName);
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
  Close();
}

void TDrel_LightForm::CancelClick() {
  if (BuildLight && BuildLight->CreationKind != 3) SendLightRequest(0x0A);
  Close();
}

void TDrel_LightForm::Close() {
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = SavedSceneKind;
  delete BuildLight;
  BuildLight = nullptr;
  if (LightForm == this) FreeManagedForm(LightForm);
}

void OpenLightChoice(uint16_t artId, uint16_t referenceLevel, uint16_t basicLevel, const std::string& name,
                     uint8_t weaponKind, uint8_t creationKind, uint16_t partnerReferenceId) {
  if (LightForm) LightForm->Close();
  LightForm = new TDrel_LightForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(LightForm);
  delete BuildLight;
  BuildLight = new TDrel_BuildLight();
  TDrel_BuildLight& b = *BuildLight;
  b.ArtId = artId;
  b.ReferenceLevel = referenceLevel;
  b.BasicLevel = basicLevel;
  b.ArtName = name;
  b.WeaponKind = weaponKind;
  b.CreationKind = creationKind;
  b.PartnerReferenceId = partnerReferenceId;
  b.ComputeChoices();
  LightForm->FillSoundList();
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 11;
}

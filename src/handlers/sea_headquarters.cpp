// Code 194: the sea headquarters of an organisation: its equipment list,
// the building materials, the layout mode, the sacred beast's feeding and
// the grades of the advanced skills.
#include <array>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_inquiredepotform.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"

namespace {

// The building window, made and registered when there is none.
TSea_Build& EnsureSeaBuild() {
  EnsureManagedForm(SeaModule::Get().SeaBuild);
  return *SeaModule::Get().SeaBuild;
}

}  // namespace

// Sub-code 1: the equipment list, kept by the command panel.
void OnSeaHqEquipment(HandlerContext& ctx, const std::string& rest) {
  if (qm_CommandForm) qm_CommandForm->SeaZoneEquipment = rest;
  ReadSeaZoneEquipment(ctx, rest);
}

// Sub-code 2: 7-byte records {u16 item, 3 bytes, u16 amount} to the end;
// the amounts of items 49053..49057 go to the stock window when it is open
// (which then turns modal), else to the building window. A record cut short
// ends the list.
void OnSeaHqMaterials(HandlerContext&, const std::string& rest) {
  if (SeaModule::Get().InquireDepotForm) {
    FieldReader r(rest, "sea headquarters stock (194/2)");
    std::vector<TXut_InquireDepotForm::StockEntry> stock;
    while (r.Has(7)) {
      TXut_InquireDepotForm::StockEntry& e = stock.emplace_back();
      e.Item = r.NextU16("item id");
      r.Skip(3);
      e.Count = r.NextU16("count");
    }
    SeaModule::Get().InquireDepotForm->SetStock(stock);
    SeaModule::Get().InquireDepotForm->ShowModal();
    return;
  }
  FieldReader r(rest, "sea headquarters materials (194/2)");
  std::array<uint16_t, 5> amounts{};
  while (r.Has(7)) {
    const uint16_t item = r.NextU16("item id");
    r.Skip(3);
    const uint16_t amount = r.NextU16("amount");
    if (item >= TSea_Build::kFirstMaterial && item < TSea_Build::kFirstMaterial + 5) {
      amounts[item - TSea_Build::kFirstMaterial] = amount;
    }
  }
  EnsureSeaBuild().Fill(amounts);
}

// Sub-code 3: u8 action. 1 begins the layout on the headquarters map; 2
// (with a 32-bit number whose low 16 bits show) says a layout runs; 3 and 4
// say it failed or succeeded.
void OnSeaHqLayout(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "sea headquarters layout (194/3)");
  switch (r.U8(0, "action")) {
    case 1:
      StartSeaZoneEdit(qm_CommandForm ? qm_CommandForm->SeaZoneEquipment : std::string());
      break;
    case 2:
      ShowMessage(std::to_string(r.U32(1, "number") & 0xFFFF) + "正在布置中!");
      break;
    case 3: ShowMessage("布置总坛失败"); break;
    case 4: ShowMessage("布置总坛成功"); break;
    default: break;
  }
}

// Sub-code 4: u8 level, u32 fed, i32 further value (not negative), kept
// by the stage; an open sacred-beast panel shows them.
void OnSeaHqFeeding(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "sea headquarters feeding (194/4)");
  const uint8_t kind = r.U8(0, "kind");
  r.I32(1, "shown value");
  const int32_t feeding = r.NonNegativeI32(5, "feeding value");
  ctx.Records.SeaBeastKind = kind;
  ctx.Records.SeaBeastFeeding = feeding;
  if (SeaModule::Get().FeedStBeast) {
    SeaModule::Get().FeedStBeast->SetState(kind, r.U32(1, "fed"));
    SeaModule::Get().FeedStBeast->ShowModal();
  }
}

// Sub-code 5: i32 contribution (not negative).
void OnSeaHqContribution(HandlerContext&, const std::string& rest) {
  const int32_t value = FieldReader(rest, "sea headquarters contribution (194/5)").NonNegativeI32(0, "contribution");
  AddNote("此次贡献喂养值:" + std::to_string(value), 2);
}

// Sub-code 6: pairs {u8 grade 1..4, u8 value} to the end; other grades are
// skipped.
void OnSeaHqGrades(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().HasAdvancedSkills()) return;
  FieldReader r(rest, "advanced-skill grades (194/6)");
  while (r.Remaining() > 0) {
    const uint8_t grade = r.NextU8("grade");
    const uint8_t value = r.NextU8("value");
    SkillsModule::Get().SetSkillGrade(grade, value);
  }
}

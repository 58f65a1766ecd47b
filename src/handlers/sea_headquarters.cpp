// Code 194, the sea headquarters' sub-codes kept outside the sea: the sacred
// beast's feeding (kept by the stage's records) and the grades of the
// advanced skills; the others are the sea's (features/sea/sea_received.cpp).
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"

// Sub-code 4: u8 level, u32 fed, i32 further value (not negative), kept
// by the stage; an open sacred-beast panel shows them.
void OnSeaHqFeeding(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "sea headquarters feeding (194/4)");
  const uint8_t kind = r.U8(0, "kind");
  r.I32(1, "shown value");
  const int32_t feeding = r.NonNegativeI32(5, "feeding value");
  ctx.Records.SeaBeastKind = kind;
  ctx.Records.SeaBeastFeeding = feeding;
  SeaModule::Get().ShowBeastFeeding(kind, r.U32(1, "fed"));
}

// Sub-code 6: the defence levels, pairs {u8 grade 1..4, u8 value} to the
// end; other grades are skipped. The whole pairs are taken; a grade
// without its value is then reported.
void OnSeaHqGrades(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().HasAdvancedSkills()) return;
  const size_t whole = rest.size() / 2 * 2;
  SkillsModule::Get().SetDefenceLevels(std::string_view(rest).substr(0, whole));
  if (whole < rest.size()) FieldReader(rest, "advanced-skill grades (194/6)").U8(rest.size(), "value");
}

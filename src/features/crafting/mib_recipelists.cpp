// The recipe window's rows by opener: fixed material rows, item-id ranges,
// tool windows over the recipe table, equipment kinds by the tool's tier,
// practice blocks, headquarters and organisation scans, product sets and
// the cycle-bound lists; with the work cursor and the role's work kind.
#include <initializer_list>
#include <string>
#include <utility>

#include "base/qm_filelog.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Both ends belong to the range; a single id is written as {58214, 58214}.
struct RecipeIdRange {
  uint16_t First, Last;
};

bool RecipeListIdIn(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool RecipeListInRanges(uint16_t id, std::initializer_list<RecipeIdRange> ranges) {
  for (const RecipeIdRange& r : ranges)
    if (id >= r.First && id <= r.Last) return true;
  return false;
}

// ---- table C: the work cursor by opener ---------------------------------------------

const char* TableCursor(uint16_t o) {
  // The lists are tried in order and the first match wins. FillRecipeList takes the result as a
  // starting value, which several families replace.
  if (RecipeListIdIn(o, {45205, 45252, 45253, 45260, 45303, 45304, 45312, 45355, 45356, 45402, 45422}))
    return "cursor\\cur09_02.ani";
  if (RecipeListIdIn(o, {45209, 45254, 45255, 45264, 45305, 45306, 45316, 45357, 45358, 45404, 45424}))
    return "cursor\\cur03_02.ani";
  if (RecipeListIdIn(o, {45212, 45213, 45215, 45216, 45217, 45267, 45268, 45270, 45271, 45272, 45319, 45320, 45322,
                         45323, 45324, 45406, 45407, 45409, 45410, 45426, 45427, 45429, 45430}))
    return "cursor\\cur02_02.ani";
  if (RecipeListIdIn(o, {45218, 45219, 45220, 45239, 45240, 45241, 45273, 45274, 45275, 45294, 45295, 45296, 45325,
                         45326, 45327, 45346, 45347, 45348, 45412, 45413, 45432, 45433}))
    return "cursor\\cur04_02.ani";
  if (RecipeListIdIn(o, {45224, 45225, 45226, 45244, 45279, 45280, 45281, 45331, 45332, 45333, 45414, 45419, 45434,
                         45439}))
    return "cursor\\cur10_02.ani";
  if (RecipeListIdIn(o, {45242, 45243, 45297, 45298, 45349, 45350, 45418, 45438})) return "cursor\\cur15_02.ani";
  // An empty name means this table has no work cursor for the opener.
  return "";
}

// ---- family 1: fixed material rows ------------------------------------------------------

struct FixedRow {
  // The name is shown as written here, without a look at the item table, so it must be kept in
  // step with the id by hand.
  const char* Name;
  uint16_t Id;
};

// The initializer lists don't own their elements. This works because the objects are constants at
// namespace scope, whose backing arrays live as long as they do; a list built in a function and
// kept would dangle.
struct FixedList {
  std::initializer_list<uint16_t> Openers;
  std::initializer_list<FixedRow> Rows;
  const char* Cursor;
  uint8_t WorkKind;
};

const FixedList kFixedLists[] = {
    {{42003},
     {{"玄铁矿", 44008}, {"乌金矿", 44009}, {"白金矿", 44010}, {"红石矿", 44011}, {"紫石矿", 44012},
      {"绿石矿", 44013}, {"青铜矿", 44014}, {"玄冰离火矿", 44024}},
     "cursor\\cur09_02.ani", 6},
    {{42001},
     {{"木炭", 44157}, {"焦炭", 44158}, {"黑炭", 44159}, {"无烟炭", 44160}, {"白炭", 44161}, {"赤炭", 44168},
      {"千年桃花木炭", 44170}},
     "cursor\\cur03_02.ani", 1},
    {{42002},
     {{"兔皮皮革", 44317}, {"鹿皮皮革", 44318}, {"貂皮皮革", 44319}, {"鳄鱼皮皮革", 44320}, {"蛇皮皮革", 44321},
      {"狼皮皮革", 44322}, {"豹皮皮革", 44323}, {"虎皮皮革", 44324}, {"熊皮皮革", 44325}, {"狐皮皮革", 44326},
      {"羊皮皮革", 44327}, {"牛皮皮革", 44328}, {"千年蛇皮皮革", 44333}},
     "cursor\\cur03_02.ani", 5},
    {{41003, 41006, 41027},
     {{"麻线线轴", 44314}, {"棉线线轴", 44315}, {"羊毛线线轴", 44316}, {"五行草纤维线轴", 44334},
      {"格纹地毯", 49510}, {"熊皮地毯", 49511}},
     "cursor\\cur04_02.ani", 3},
    {{41011}, {{"棉布", 44329}, {"麻布", 44330}, {"羊毛布", 44331}, {"五行天丝绸缎", 44335}}, "cursor\\cur04_02.ani", 3},
};

// ---- family 3: tool windows over one block --------------------------------------------

struct ToolWindow {
  // Three tools share one window, and a lone tool is repeated to fill the array. Block is the
  // product's thousands, and Lo and Hi lie outside the window: block 59 with 100 and 131 takes
  // 59101..59130.
  uint16_t Tools[3];
  uint8_t Block;
  int16_t Lo, Hi;
};

const ToolWindow kToolWindows[] = {
    {{45205, 45260, 45312}, 59, 100, 131}, {{45252, 45303, 45355}, 59, 133, 164}, {{45253, 45304, 45356}, 59, 166, 197},
    {{45209, 45264, 45316}, 59, 400, 431}, {{45254, 45305, 45357}, 59, 433, 464}, {{45255, 45306, 45358}, 59, 466, 497},
    {{45213, 45268, 45320}, 59, 533, 564}, {{45212, 45267, 45319}, 59, 566, 597}, {{45224, 45279, 45331}, 59, 200, 232},
    {{45225, 45280, 45332}, 59, 233, 265}, {{45226, 45281, 45333}, 59, 266, 298}, {{45239, 45294, 45346}, 59, 800, 831},
    {{45240, 45295, 45347}, 59, 833, 864}, {{45241, 45296, 45348}, 59, 866, 897}, {{45218, 45273, 45325}, 59, 900, 932},
    {{45219, 45274, 45326}, 59, 933, 965}, {{45220, 45275, 45327}, 59, 966, 998}, {{45216, 45271, 45323}, 61, 133, 164},
    {{45215, 45270, 45322}, 61, 166, 200}, {{45217, 45272, 45324}, 61, 230, 261}, {{45243, 45298, 45350}, 31, 500, 537},
    {{45242, 45297, 45349}, 31, 600, 634}, {{45244, 45244, 45244}, 45, 200, 362},
};

// ---- family 6: second-level equipment kinds ------------------------------------------

struct SecondKind {
  // Kind is the opener itself. Its products are the run First..Last, both included, plus three
  // single ids: opener 101 lists 34101..34110 and 34361, 34362, 34363.
  uint8_t Kind;
  uint16_t First, Last;
  uint16_t Extra[3];
};

const SecondKind kSecondKinds[] = {
    {101, 34101, 34110, {34361, 34362, 34363}}, {102, 34121, 34130, {34381, 34382, 34383}},
    {103, 34141, 34150, {34401, 34402, 34403}}, {104, 34161, 34170, {34421, 34422, 34423}},
    {105, 34181, 34190, {34441, 34442, 34443}}, {106, 34201, 34210, {34461, 34462, 34463}},
    {107, 34301, 34310, {34721, 34741, 34761}}, {108, 34341, 34350, {34841, 34861, 34881}},
    {109, 34221, 34230, {34481, 34501, 34521}}, {110, 34241, 34250, {34541, 34561, 34581}},
    {111, 34321, 34330, {34781, 34801, 34821}}, {112, 34261, 34270, {34601, 34621, 34641}},
    {113, 34281, 34290, {34661, 34681, 34701}},
};

// ---- family 7: practice blocks ----------------------------------------------------------

bool PracticeBlockOpener(uint16_t o) {
  // An opener is the first product of a block of 30: 61262, 61292 and so on to 61502 (nine
  // blocks), and 61544 to 61694 (six). These bounds must match PracticeSkillOf, which finds the
  // skill for the same ids.
  for (uint16_t first : {61262, 61544})
    for (int b = 0; b < 9; ++b)
      if (o == first + 30 * b && (first == 61262 || b < 6)) return true;
  return false;
}

// ---- family 12: paired tools and product ranges -------------------------------------

struct PairedTool {
  // Either tool opens the same products, First..Last with both ends included.
  uint16_t A, B;
  uint16_t First, Last;
};

const PairedTool kPairedTools[] = {
    {45402, 45422, 16171, 16175}, {45404, 45424, 16111, 16115}, {45406, 45426, 16221, 16225},
    {45407, 45427, 16211, 16215}, {45409, 45429, 16261, 16265}, {45410, 45430, 16241, 16245},
    {45411, 45431, 16271, 16275}, {45412, 45432, 16151, 16155}, {45413, 45433, 16141, 16145},
    {45414, 45434, 16181, 16185}, {45418, 45438, 31701, 31708}, {45419, 45439, 45401, 45440},
};

// ---- family 14: cycle-bound lists ---------------------------------------------------------

struct CycleList {
  // Opener and Value together pick a list, and each pair occurs once. A pair that isn't in the
  // table, such as 41262 with 1, gives an empty window.
  uint16_t Opener;
  uint8_t Value;
  std::initializer_list<RecipeIdRange> Products;
};

const CycleList kCycleLists[] = {
    {41262, 2, {{63860, 63862}, {63864, 63865}, {63867, 63868}, {63872, 63872}, {63879, 63880}, {63883, 63883},
                {63885, 63885}, {63888, 63888}, {63906, 63906}}},
    {41262, 4, {{63602, 63602}, {63644, 63645}}},
    {41262, 7, {{41126, 41147}, {41180, 41180}, {41182, 41183}, {41186, 41186}, {41188, 41188}, {41190, 41190},
                {41192, 41200}}},
    {41263, 1, {{63757, 63757}}},
    {41263, 2, {{63858, 63858}, {63908, 63908}}},
    {41263, 3, {{41064, 41065}, {41068, 41068}, {63977, 63978}, {63980, 63981}, {63983, 63983}, {63985, 63985}}},
    {41263, 4, {{63621, 63622}}},
    {41263, 5, {{63797, 63797}, {63815, 63815}, {63827, 63827}, {63837, 63837}}},
    {41264, 1, {{63735, 63735}, {63737, 63737}, {63739, 63739}, {63741, 63741}, {63746, 63746}, {63758, 63760},
                {63762, 63764}, {63771, 63772}, {63776, 63776}, {63779, 63779}, {63787, 63787}}},
    {41264, 2, {{63881, 63881}}},
    {41264, 3, {{41054, 41059}, {41061, 41062}, {41067, 41067}, {63951, 63952}, {63954, 63954}, {63956, 63956},
                {63958, 63959}, {63963, 63964}, {63966, 63967}, {63970, 63971}, {63974, 63975}}},
    {41264, 4, {{63617, 63617}, {63619, 63619}, {63646, 63648}}},
    {41264, 5, {{63846, 63849}}},
    {41264, 6, {{63670, 63671}, {63681, 63681}}},
    {41264, 7, {{41107, 41107}, {41109, 41109}, {41111, 41112}, {41114, 41115}, {41117, 41117}, {41119, 41119},
                {41122, 41122}, {41124, 41124}}},
    {41265, 3, {{41063, 41063}, {41066, 41066}, {41069, 41069}, {63990, 63991}, {63993, 63993}, {63995, 63995},
                {63998, 63998}}},
    {41265, 4, {{63610, 63610}, {63614, 63614}}},
    {41265, 5, {{63838, 63841}}},
    {41265, 6, {{63653, 63653}, {63657, 63657}, {63667, 63667}, {63669, 63669}, {63674, 63674}, {63677, 63677}}},
    {41265, 7, {{41096, 41099}, {41125, 41125}}},
    {41266, 1, {{63761, 63761}, {63765, 63766}, {63768, 63770}, {63778, 63778}, {63785, 63785}, {63790, 63790}}},
    {41266, 3, {{41051, 41053}, {41060, 41060}, {63996, 63997}, {63999, 64000}}},
    {41266, 4, {{63611, 63612}, {63615, 63615}}},
    {41266, 5, {{63791, 63796}, {63798, 63814}, {63816, 63826}, {63842, 63845}}},
    {41266, 6, {{63661, 63661}, {63663, 63663}, {63665, 63666}, {63668, 63668}, {63672, 63673}, {63675, 63676}}},
    {41266, 7, {{41100, 41106}, {41121, 41121}, {41123, 41123}}},
    {41267, 1, {{63714, 63733}}},
    {41267, 2, {{63930, 63949}}},
    {41267, 3, {{41070, 41089}}},
    {41267, 4, {{63624, 63643}}},
    {41267, 5, {{63910, 63929}}},
    {41267, 6, {{63694, 63713}}},
    {41267, 7, {{41201, 41220}}},
};

// A zero item id in the first slot marks a recipe without materials, which most scans leave out.
bool FirstMaterial(const ComPosRecipe& c) { return c.Materials[0].ItemId != 0; }

// The role's tool id, counted as the first tier's tool of its kind.
uint32_t NormalisedTool(uint32_t tool) {
  static constexpr std::pair<uint16_t, uint16_t> kSame[] = {
      {45285, 45230}, {45337, 45230}, {45286, 45231}, {45338, 45231}, {45287, 45232}, {45339, 45232},
      {45291, 45236}, {45343, 45236}, {45292, 45237}, {45344, 45237}, {45293, 45238}, {45345, 45238},
      {45299, 45245}, {45351, 45245}, {45300, 45246}, {45352, 45246}, {45301, 45247}, {45353, 45247}};
  // Tools 45285 and 45337 both count as 45230, so the callers need to know one id for each tier.
  // Other ids come back unchanged.
  for (const auto& [from, to] : kSame)
    if (tool == from) return to;
  return tool;
}

}  // namespace

// Codes from 190000 give 1 and from 250000 give 3. Between 200000 and 249999 the ten-thousands
// decide: 220030 has sub 2 and gives 22, while 200050 and 240000 give 2. Lower codes give 0.
uint8_t TMib_ComChooseForm2::RecipeTier(const ComPosRecipe& recipe) {
  const int32_t code = recipe.SeriesCode;
  if (code >= 250000) return 3;
  if (code >= 200000) {
    const int32_t sub = (code % 200000) / 10000;
    return sub >= 1 && sub <= 3 ? static_cast<uint8_t>(20 + sub) : 2;
  }
  return code >= 190000 ? 1 : 0;
}

// For the equipment openers the opener number is itself the product's thousands: opener 12 matches
// 12000..12999. Openers 45011 and 45024 take both 23 and 24.
bool TMib_ComChooseForm2::ProductMatchesOpener(uint16_t opener, uint16_t product) {
  const int kind = product / 1000;
  if ((opener >= 11 && opener <= 15) || RecipeListIdIn(opener, {18, 20, 22, 25, 26, 27})) return kind == opener;
  if (opener == 45011 || opener == 45024) return kind == 23 || kind == 24;
  return false;
}

// The tiers 21..23 and 3 exceed both possible limits, so recipes of the advanced groups are
// refused here for each opener.
bool TMib_ComChooseForm2::RecipeFitsOpener(uint16_t opener, const ComPosRecipe& recipe) {
  uint8_t limit = 1;
  const uint8_t tier = RecipeTier(recipe);
  const int32_t k = (recipe.SeriesCode % 1000) / 10;
  if (opener == 41001) {
    // k comes from the code's last three digits without the final one: 190060 gives 6. Only opener
    // 41001 also admits tier 2.
    if (k != 6) return false;
    limit = 2;
  } else if (opener == 45011 || opener == 45024) {
    if (k != 1) return false;
  }
  if (tier > limit) return false;
  const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(recipe.ProductId);
  // An index of 0 means the item table has no such item, so its record isn't trusted to describe
  // the product.
  const bool craftable = gamedata::ItemIndexOfId(recipe.ProductId) != 0 && item.U8(467) == 2 && item.U32(468) == 1 &&
                         ProductMatchesOpener(opener, recipe.ProductId);
  // Two ways in: the item's own fields allow it for this opener, or the recipe has a material and
  // no organisation marker. The second way doesn't compare the product with the opener.
  return craftable || (FirstMaterial(recipe) && recipe.OrgMarker == 0);
}

// Row n of the list and ProductIds[n] describe the same product, so both are written together, and
// rows should be added through here alone. False tells a scan to stop.
bool TMib_ComChooseForm2::AddRow(const std::string& text, uint16_t productId) {
  const size_t n = RecipeList->Items.size();
  if (n >= kProductCapacity) {
    // The flag limits the warning to one for each fill; FillRecipeList clears it.
    if (!overflowLogged_)
      LogWarning("the recipe list of opener " + std::to_string(OpenItem) + " holds more than " +
                 std::to_string(kProductCapacity) + " rows: the rest are left out");
    overflowLogged_ = true;
    return false;
  }
  RecipeList->AddItem(text);
  ProductIds[n] = productId;
  return true;
}

// Ids the item table doesn't know are skipped without a row, so the rows stay dense.
void TMib_ComChooseForm2::AddItemRow(uint16_t productId) {
  if (gamedata::ItemIndexOfId(productId) == 0) return;
  AddRow(gamedata::ItemRecordOfId(productId).Name(), productId);
}

// Runs over ProductIds up to the first zero, so it must follow FillRecipeList. Products unknown to
// the item table keep grade 0.
void TMib_ComChooseForm2::FillRowGrades() {
  ProductBytes.fill(0);
  for (size_t i = 0; i < kProductCapacity && ProductIds[i] != 0; ++i)
    if (gamedata::ItemIndexOfId(ProductIds[i]) != 0) ProductBytes[i] = gamedata::ItemRecordOfId(ProductIds[i]).U8(173);
}

// Clears the window's state, then tries the families in order; the first that claims the opener
// fills the rows and returns. An opener no family claims leaves an empty list with the cursor from
// TableCursor. The role may be missing, and then tool, skill points and work kind fall back or are
// skipped.
void TMib_ComChooseForm2::FillRecipeList(uint16_t opener) {
  OpenItem = opener;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // The zeros mark the end of the rows for FillRowGrades, so ids of a longer earlier list must not
  // remain.
  ProductIds.fill(0);
  // Only the headquarters lists set this again. Left over from one of them, it would make
  // CraftClick skip the material check.
  ScanMode = 0;
  overflowLogged_ = false;
  RecipeList->Clear();
  CursorFile = TableCursor(opener);

  const TMib_ComPos& table = EnsureComPosTable();
  Tqm_Role* role = qm_Role1;
  // Walks the whole table and adds a row for each record that keep accepts, in table order. It
  // ends early when AddRow reports a full list.
  const auto scan = [&](auto&& keep) {
    // Record numbers start at 1 and include Count() itself.
    for (int32_t n = 1; n <= table.Count(); ++n) {
      const ComPosRecipe& c = table.Record(n);
      // Records without a product are passed over before keep sees them, and AddRow runs only for
      // accepted ones.
      if (c.ProductId != 0 && keep(c) && !AddRow(gamedata::ItemRecordOfId(c.ProductId).Name(), c.ProductId)) return;
    }
  };
  const auto setWorkKind = [role](uint8_t kind) {
    if (role) role->WorkKind = kind;
  };

  // Family 1: fixed rows.
  for (const FixedList& f : kFixedLists) {
    if (!RecipeListIdIn(opener, f.Openers)) continue;
    // These rows don't depend on the recipe table: a row appears even if no recipe makes the item,
    // and CraftClick then returns without sending.
    for (const FixedRow& r : f.Rows) AddRow(r.Name, r.Id);
    CursorFile = f.Cursor;
    setWorkKind(f.WorkKind);
    return;
  }
  // Family 2: item-id ranges.
  if (opener == 42115 || opener == 42116) {
    const uint16_t base = opener == 42115 ? 59001 : 59301;
    // Three runs of seven ids, 33 apart: opener 42115 lists 59001..59007, 59034..59040 and
    // 59067..59073, as far as the item table knows them.
    for (uint16_t start : {base, static_cast<uint16_t>(base + 33), static_cast<uint16_t>(base + 66)})
      for (uint16_t id = start; id <= start + 6; ++id) AddItemRow(id);
    CursorFile = opener == 42115 ? "cursor\\cur09_02.ani" : "cursor\\cur03_02.ani";
    setWorkKind(opener == 42115 ? 6 : 1);
    return;
  }
  // Family 3: tool windows.
  for (const ToolWindow& w : kToolWindows) {
    if (!RecipeListIdIn(opener, {w.Tools[0], w.Tools[1], w.Tools[2]})) continue;
    scan([&](const ComPosRecipe& c) {
      const bool advanced = craft_rules::RecipeAdvancedTest(c);
      // These ids lie outside this tool's block or window, so they must be accepted before the
      // tests below. They still need the advanced skill.
      if (opener == 45244 && (RecipeListInRanges(c.ProductId, {{45033, 45040}, {58214, 58214}, {58535, 58538}})))
        return advanced;
      if (c.ProductId / 1000 != w.Block) return false;
      const int r = c.ProductId % 1000;
      // Block 31 also takes the numbers above 900: the window 500 to 537 lists 31501..31536 and
      // 31901..31999.
      const bool inWindow = (w.Lo < r && r < w.Hi) || (w.Block == 31 && r > 900);
      return inWindow && FirstMaterial(c) && c.OrgMarker == 0 && advanced;
    });
    return;
  }
  // Family 4: equipment kinds by the tool's tier.
  if ((opener >= 11 && opener <= 15) || RecipeListIdIn(opener, {18, 20, 22, 25, 26, 27})) {
    // A first choice by opener; both tool branches below replace it.
    CursorFile = (opener <= 18) ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    // Without a role the tool is 0, which leads to the branch for plain tools.
    const uint32_t tool = role ? NormalisedTool(role->FWorkToolId) : 0;
    if (tool >= 45230 && tool <= 45232) {
      const int t = static_cast<int>(tool - 45230);
      scan([&](const ComPosRecipe& c) {
        const int r = c.ProductId % 1000;
        // Tool 45231 gives t = 1: the numbers 601..699 and those above 800. Here the material,
        // marker and skill tests apply to both parts.
        return c.ProductId / 1000 == opener && ((500 + 100 * t < r && r < 600 + 100 * t) || r > 800) &&
               FirstMaterial(c) && c.OrgMarker == 0 && craft_rules::RecipeAdvancedTest(c);
      });
      CursorFile = "cursor\\cur04_02.ani";
    } else if (tool >= 45236 && tool <= 45238) {
      const int t = static_cast<int>(tool - 45236);
      scan([&](const ComPosRecipe& c) {
        if (c.ProductId / 1000 != opener || !craft_rules::RecipeAdvancedTest(c)) return false;
        const int r = c.ProductId % 1000;
        // Tool 45237 gives t = 1: the numbers 601..700 and those above 800 pass on the skill
        // alone.
        if ((500 + 100 * t < r && r < 601 + 100 * t) || r > 800) return true;
        // The lower series for the same t = 1 is 301..400. It also needs a material, and a marker
        // of 0 or 24000.
        return (t + 2) * 100 < r && r <= (t + 3) * 100 && FirstMaterial(c) &&
               (c.OrgMarker == 0 || c.OrgMarker == 24000);
      });
      CursorFile = "cursor\\cur11_02.ani";
    } else {
      scan([&](const ComPosRecipe& c) {
        // Without one of the tier tools, RecipeFitsOpener keeps the list to the basic tiers. It
        // doesn't compare the thousands in all cases, so that is tested here first.
        return c.ProductId / 1000 == opener && c.SeriesCode != 190011 && RecipeFitsOpener(opener, c);
      });
    }
    return;
  }
  // Family 5: jewellery.
  if (opener == 23 || opener == 24) {
    CursorFile = "cursor\\cur11_02.ani";
    const uint32_t tool = role ? NormalisedTool(role->FWorkToolId) : 0;
    // Unlike the equipment kinds above, jewellery has no list for other tools: the window stays
    // empty, with the cursor already set.
    if (tool < 45245 || tool > 45247) return;
    const int t = static_cast<int>(tool - 45245);
    scan([&](const ComPosRecipe& c) {
      if (c.ProductId / 1000 != opener || !craft_rules::RecipeAdvancedTest(c)) return false;
      const int r = c.ProductId % 1000;
      // Tool 45246 gives t = 1, so opener 23 lists 23601..23699 for those with the skill.
      if (500 + 100 * t < r && r < 600 + 100 * t) return true;
      // These four belong to block 23, so opener 24 can't reach them; the thousands were compared
      // above.
      return c.ProductId >= 23047 && c.ProductId <= 23050 && FirstMaterial(c) && c.OrgMarker == 0;
    });
    return;
  }
  // Family 6: second-level equipment.
  for (const SecondKind& s : kSecondKinds) {
    if (opener != s.Kind) continue;
    CursorFile = opener <= 106 ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    scan([&](const ComPosRecipe& c) {
      // Neither skill nor materials are tested for these rows; CraftClick refuses later if
      // something is short.
      return (c.ProductId >= s.First && c.ProductId <= s.Last) ||
             RecipeListIdIn(c.ProductId, {s.Extra[0], s.Extra[1], s.Extra[2]});
    });
    return;
  }
  // Family 7: practice blocks (a product without a recipe is left out).
  if (PracticeBlockOpener(opener)) {
    uint8_t kind = 0, group = 0;
    // The opener is the block's first product, so it names the skill for all 30. Opener 61292
    // gives kind 8, group 2.
    craft_rules::PracticeSkillOf(opener, kind, group);
    const uint16_t points = role ? role->GetAdvancedSkillPoints(group, kind) : 0;
    for (uint16_t k = 0; k < 30; ++k) {
      const auto product = static_cast<uint16_t>(opener + k);
      const ComPosRecipe* c = table.RecipeOfProduct(product);
      // Without a role points is 0, which leaves just the recipes that need no skill level.
      if (c && c->NeedSkillLevel <= points) AddRow(gamedata::ItemRecordOfId(product).Name(), product);
    }
    CursorFile.clear();
    return;
  }
  // Family 8: headquarters scans.
  if (opener == 41037 || opener == 99) {
    // Tells CraftClick to leave out its material check for the products of these lists.
    ScanMode = 1;
    scan([&](const ComPosRecipe& c) {
      const uint16_t p = c.ProductId;
      // The two openers split the range with no overlap: 99 takes 49053..49063, and 41037 takes
      // 49000, 49007, 49009..49052 and 49064..49499.
      const bool inSet = opener == 99 ? (p >= 49053 && p <= 49063)
                                      : (p >= 49000 && p <= 49499 && !(p >= 49001 && p <= 49006) && p != 49008 &&
                                         !(p >= 49053 && p <= 49063));
      return inSet && FirstMaterial(c) && c.OrgMarker == 0;
    });
    CursorFile = opener == 99 ? "" : "cursor\\cur10_02.ani";
    return;
  }
  // Family 9: filtered scans.
  if (opener == 41001 || opener == 45011 || opener == 45024) {
    scan([&](const ComPosRecipe& c) {
      // The exclusion hook is asked only for recipes that fit, and when it isn't set nothing is
      // excluded.
      if (!RecipeFitsOpener(opener, c) || (CraftHooks.ProductExcluded && CraftHooks.ProductExcluded(c.ProductId))) return false;
      if (opener == 41001) return true;
      if (c.ProductId == 48024) return false;
      // Items of kind 39 are listed only from id 49500 upward.
      return !(gamedata::ItemRecordOfId(c.ProductId).Kind() == 39 && c.ProductId < 49500);
    });
    CursorFile = opener == 41001 ? "cursor\\cur10_02.ani" : "cursor\\cur02_02.ani";
    return;
  }
  // Family 10: blocks 31 and 32.
  if (opener == 41010 || opener == 41055) {
    // One scan for each block puts all products of 31 ahead of those of 32, whatever their order
    // in the table. A single scan over both would mix them.
    for (int block : {31, 32})
      scan([&](const ComPosRecipe& c) {
        return c.ProductId / 1000 == block && FirstMaterial(c) && c.OrgMarker == 0 && c.SeriesCode <= 200000;
      });
    const uint32_t tool = role ? role->FWorkToolId : 0;
    // Compares the tool as carried, without NormalisedTool. Another tool keeps the empty cursor
    // name TableCursor gave for these openers.
    if (tool == 45003 || tool == 45019) CursorFile = "cursor\\cur15_02.ani";
    else if (tool == 45004) CursorFile = "cursor\\cur16_02.ani";
    else if (tool == 45009 || tool == 45022) CursorFile = "cursor\\cur04_02.ani";
    else if (tool == 45012) CursorFile = "cursor\\cur02_02.ani";
    return;
  }
  // Family 11: product sets.
  if (RecipeListIdIn(opener, {45017, 58098, 40145, 45031})) {
    scan([&](const ComPosRecipe& c) {
      const uint16_t p = c.ProductId;
      switch (opener) {
        case 45017: return RecipeListInRanges(p, {{28063, 28098}, {29008, 29016}});
        case 58098:
          return RecipeListInRanges(p, {{28005, 28005}, {28007, 28007}, {28027, 28027}, {28048, 28048},
                                        {28144, 28154}, {28256, 28256}, {58032, 58097}});
        case 40145:
          // Blocks 42 and 46 are taken whole, while block 43 below also asks for a material and no
          // organisation marker.
          if (RecipeListInRanges(p, {{28045, 28051}, {28100, 28142}}) || p / 1000 == 42 || p / 1000 == 46) return true;
          return p / 1000 == 43 && FirstMaterial(c) && c.OrgMarker == 0;
        default: return RecipeListInRanges(p, {{58027, 58031}});
      }
    });
    CursorFile = "cursor\\cur51_02.ani";
    return;
  }
  // Family 12: paired tools.
  for (const PairedTool& t : kPairedTools) {
    if (opener != t.A && opener != t.B) continue;
    // The product range is the only test, so rows appear whatever the skill. Except for the pair
    // 45411 and 45431, the cursor from TableCursor stays.
    scan([&](const ComPosRecipe& c) { return c.ProductId >= t.First && c.ProductId <= t.Last; });
    if (t.A == 45411) {
      CursorFile = "cursor\\cur03_02.ani";
      setWorkKind(5);
    }
    return;
  }
  // Family 13: organisation buildings by requirement code.
  if (opener == 201 || (opener >= 93 && opener <= 97) || (opener >= 160 && opener <= 162)) {
    // Opener 95 asks for code 25003, opener 160 for 25068; 201 has the fixed code 27001.
    const int32_t code = opener == 201 ? 27001 : 25000 + (opener - 92);
    // These general rows come first and are listed even if the city part below ends early.
    scan([&](const ComPosRecipe& c) { return c.OrgMarker == code && FirstMaterial(c) && c.SeriesCode <= 200000; });
    if (opener == 201) return;
    const Tqm_Man* own = OwnMan();
    if (!own || !CraftHooks.CityBuilding) return;
    int32_t d = own->MapNo % 9600;
    // Folds 6..10 onto 1..5, so maps 9603 and 9608 both ask for building data of city number 3.
    if (d > 5) d -= 5;
    uint8_t a = 0, b = 0;
    // a goes into the code's tens and b is the highest level listed. A failed lookup or a zero a
    // leaves just the general rows.
    if (!CraftHooks.CityBuilding(d, a, b) || a == 0) return;
    for (int j = 1; j <= b; ++j) {
      // With a = 2, b = 3 and opener 95 the scans look for 25123, 25223 and 25323, so rows are
      // grouped by rising level.
      const int32_t cityCode = 25000 + 100 * j + 10 * a + (opener - 92);
      scan([&](const ComPosRecipe& c) { return c.OrgMarker == cityCode && FirstMaterial(c); });
    }
    return;
  }
  // Family 14: cycle-bound lists.
  if (opener >= 41262 && opener <= 41267) {
    // The cycle value (1..7) is the control panel's byte of 169/117.
    const int32_t value = qm_ControlForm ? qm_ControlForm->PanelEventByte : 0;
    for (const CycleList& l : kCycleLists) {
      if (l.Opener != opener || l.Value != value) continue;
      // The ranges alone choose the products; skill, materials and markers aren't looked at here.
      scan([&](const ComPosRecipe& c) { return RecipeListInRanges(c.ProductId, l.Products); });
    }
  }
}

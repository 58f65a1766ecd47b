// The received-message dispatcher: one table of the 256 message codes with
// the name of each code's handler, and the routes that do not take the plain
// (payload) shape: the lottery split of code 151, the battle messages (the
// code goes along) and code 252 (a routine outside the stage controller).
//
// A code without a handler, a code outside 0..255, a code-151 sub-code outside
// the two ranges and a handler that is not built yet are never skipped
// silently: each one writes a line with its number to the warning log.
#include <array>
#include <cstdio>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "shell/qm_stagectrl.h"

namespace {

using Method = void (Tqm_StageCtrl::*)(const std::string&);
using Plain = void (*)(const std::string&);

enum class Route : uint8_t { None, Payload, Battle, Plain, Lottery };

struct Entry {
  const char* name = "";
  Route route = Route::None;
  Method method = nullptr;  // Payload route; nullptr while not built
  Plain plain = nullptr;    // Plain route; nullptr while not built
};

struct Named {
  int code;
  const char* name;
  Method method;
};

// The codes of the payload-shaped handlers.
constexpr Named kPayloadHandlers[] = {
    {1, "Tqm_StageCtrl.OnLoginResult", &Tqm_StageCtrl::OnLoginResult},
    {2, "Tqm_StageCtrl.OnMenAppear", nullptr},
    {3, "Tqm_StageCtrl.OnEmptyCode3", &Tqm_StageCtrl::OnEmptyCode3},
    {4, "Tqm_StageCtrl.OnChat", nullptr},
    {5, "Tqm_StageCtrl.OnKicked", &Tqm_StageCtrl::OnKicked},
    {6, "Tqm_StageCtrl.OnMenWalk", nullptr},
    {7, "Tqm_StageCtrl.OnManPlaced", nullptr},
    {8, "Tqm_StageCtrl.OnOwnMapChange", nullptr},
    {9, "Tqm_StageCtrl.OnShopGoods", nullptr},
    {10, "Tqm_StageCtrl.OnShopBuyResult", nullptr},
    {11, "Tqm_StageCtrl.OnOwnItem", nullptr},
    {13, "Tqm_StageCtrl.OnItemsDropped", nullptr},
    {16, "Tqm_StageCtrl.OnItemPickedUp", nullptr},
    {17, "Tqm_StageCtrl.OnItemTaken", nullptr},
    {19, "Tqm_StageCtrl.OnEmote", nullptr},
    {20, "Tqm_StageCtrl.OnSystemNotice", nullptr},
    {21, "Tqm_StageCtrl.OnSecondNameChanged", nullptr},
    {22, "Tqm_StageCtrl.OnPasswordResult", &Tqm_StageCtrl::OnPasswordResult},
    {23, "Tqm_StageCtrl.OnWornItems", nullptr},
    {24, "Tqm_StageCtrl.OnWornItemsRemoved", nullptr},
    {26, "Tqm_StageCtrl.OnResultNotice", nullptr},
    {27, "Tqm_StageCtrl.OnShopSellList", nullptr},
    {28, "Tqm_StageCtrl.OnGroupMove", nullptr},
    {29, "Tqm_StageCtrl.OnRoleRecord", nullptr},
    {30, "Tqm_StageCtrl.OnEnterGame", &Tqm_StageCtrl::OnEnterGame},
    {31, "Tqm_StageCtrl.OnTradeRequest", nullptr},
    {32, "Tqm_StageCtrl.OnTradeItem", nullptr},
    {33, "Tqm_StageCtrl.OnTradeMoney", nullptr},
    {34, "Tqm_StageCtrl.OnTradeDone", nullptr},
    {35, "Tqm_StageCtrl.OnTradeState", nullptr},
    {36, "Tqm_StageCtrl.OnItemsGiven", nullptr},
    {37, "Tqm_StageCtrl.OnRoleNameResult", &Tqm_StageCtrl::OnRoleNameResult},
    {38, "Tqm_StageCtrl.OnBankMoney", nullptr},
    {39, "Tqm_StageCtrl.OnBankItem", nullptr},
    {40, "Tqm_StageCtrl.OnBankItemList", nullptr},
    {41, "Tqm_StageCtrl.OnLootPermission", nullptr},
    {42, "Tqm_StageCtrl.OnPartyFormed", nullptr},
    {43, "Tqm_StageCtrl.OnPartyDisbanded", nullptr},
    {44, "Tqm_StageCtrl.OnPartyKick", nullptr},
    {45, "Tqm_StageCtrl.OnPartyLeave", nullptr},
    {46, "Tqm_StageCtrl.OnPartyInvite", nullptr},
    {47, "Tqm_StageCtrl.OnPartyAndTitles", nullptr},
    {48, "Tqm_StageCtrl.OnMenUpdate", nullptr},
    {49, "Tqm_StageCtrl.OnSceneChanged", nullptr},
    {50, "Tqm_StageCtrl.OnDuel", nullptr},
    {51, "Tqm_StageCtrl.OnGameClock", nullptr},
    {52, "Tqm_StageCtrl.OnShopSellResult", nullptr},
    {53, "Tqm_StageCtrl.OnItemsRemoved", nullptr},
    {54, "Tqm_StageCtrl.OnRoleDeleteResult", &Tqm_StageCtrl::OnRoleDeleteResult},
    {55, "Tqm_StageCtrl.OnAuctionChannel", nullptr},
    {56, "Tqm_StageCtrl.OnAuctionResult", nullptr},
    {57, "Tqm_StageCtrl.OnTopTenBoard", nullptr},
    {58, "Tqm_StageCtrl.OnAuctionBid", nullptr},
    {60, "Tqm_StageCtrl.OnAuctionFloor", nullptr},
    {61, "Tqm_StageCtrl.OnGroundItems", nullptr},
    {62, "Tqm_StageCtrl.OnMailList", nullptr},
    {63, "Tqm_StageCtrl.OnNewMail", nullptr},
    {64, "Tqm_StageCtrl.OnPlayers", nullptr},
    {66, "Tqm_StageCtrl.OnBodies", nullptr},
    {67, "Tqm_StageCtrl.OnSects", nullptr},
    {68, "Tqm_StageCtrl.OnOrganisations", nullptr},
    {69, "Tqm_StageCtrl.OnParties", nullptr},
    {70, "Tqm_StageCtrl.OnMailText", nullptr},
    {71, "Tqm_StageCtrl.OnJobItemGiven", nullptr},
    {72, "Tqm_StageCtrl.OnJobReward", nullptr},
    {73, "Tqm_StageCtrl.OnParcelsWaiting", nullptr},
    {74, "Tqm_StageCtrl.OnParcelConsigned", nullptr},
    {75, "Tqm_StageCtrl.OnParcelsCollected", nullptr},
    {76, "Tqm_StageCtrl.OnJobItemBought", nullptr},
    {77, "Tqm_StageCtrl.OnJobDestinations", nullptr},
    {78, "Tqm_StageCtrl.OnOrgRecommend", nullptr},
    {79, "Tqm_StageCtrl.OnOrgFounded", nullptr},
    {80, "Tqm_StageCtrl.OnOrgLeaderHandover", nullptr},
    {81, "Tqm_StageCtrl.OnOrgRankChange", nullptr},
    {82, "Tqm_StageCtrl.OnOrgDonation", nullptr},
    {83, "Tqm_StageCtrl.OnOrgTitle", nullptr},
    {84, "Tqm_StageCtrl.OnOrgJoinRequest", nullptr},
    {85, "Tqm_StageCtrl.OnOrgJoinAnswer", nullptr},
    {86, "Tqm_StageCtrl.OnOrgExpel", nullptr},
    {87, "Tqm_StageCtrl.OnOrgLeave", nullptr},
    {88, "Tqm_StageCtrl.OnOrgRankView", nullptr},
    {89, "Tqm_StageCtrl.OnOrgRules", nullptr},
    {90, "Tqm_StageCtrl.OnOrgRecall", &Tqm_StageCtrl::OnOrgRecall},
    {91, "Tqm_StageCtrl.OnOrgLeaderRecalled", nullptr},
    {92, "Tqm_StageCtrl.OnOrgMembersOnline", nullptr},
    {93, "HandleMiscNotice", nullptr},
    {94, "Tqm_StageCtrl.OnTalkPageText", nullptr},
    {95, "Tqm_StageCtrl.OnRest", nullptr},
    {96, "Tqm_StageCtrl.OnFriendsOnline", nullptr},
    {97, "Tqm_StageCtrl.OnMenEnter", nullptr},
    {98, "Tqm_StageCtrl.OnManLeaves", nullptr},
    {99, "Tqm_StageCtrl.OnMaxVitals", nullptr},
    {100, "Tqm_StageCtrl.OnWorkResult", nullptr},
    {101, "Tqm_StageCtrl.OnWorkSpotStates", nullptr},
    {102, "Tqm_StageCtrl.OnWorkZoneTaken", nullptr},
    {103, "Tqm_StageCtrl.OnWorkZoneStates", nullptr},
    {104, "Tqm_StageCtrl.OnStudyResult", nullptr},
    {105, "Tqm_StageCtrl.OnToolWear", nullptr},
    {106, "Tqm_StageCtrl.OnToolResult", nullptr},
    {107, "Tqm_StageCtrl.OnEscortFailed", nullptr},
    {108, "Tqm_StageCtrl.OnWorkZoneList", nullptr},
    {109, "Tqm_StageCtrl.OnWorkSpotGroups", nullptr},
    {110, "Tqm_StageCtrl.OnArtSwitch", nullptr},
    {111, "Tqm_StageCtrl.OnInnerForce", nullptr},
    {112, "Tqm_StageCtrl.OnPracticeResult", nullptr},
    {113, "Tqm_StageCtrl.OnManChangesMap", nullptr},
    {114, "Tqm_StageCtrl.OnIndexedAttributes", nullptr},
    {115, "Tqm_StageCtrl.OnList115", nullptr},
    {116, "Tqm_StageCtrl.OnBountyLicence", nullptr},
    {117, "Tqm_StageCtrl.OnOpponentStrength", nullptr},
    {118, "Tqm_StageCtrl.OnIndexedAttributes2", nullptr},
    {119, "Tqm_StageCtrl.OnItemsReceived", nullptr},
    {120, "Tqm_StageCtrl.OnSaleBroadcast", nullptr},
    {121, "Tqm_StageCtrl.OnList121", nullptr},
    {122, "Tqm_StageCtrl.OnSkillsRemoved", nullptr},
    {123, "Tqm_StageCtrl.OnAttributes", nullptr},
    {124, "Tqm_StageCtrl.OnLeaveSect", nullptr},
    {125, "Tqm_StageCtrl.OnEventValues", nullptr},
    {126, "Tqm_StageCtrl.OnFightMark", nullptr},
    {127, "Tqm_StageCtrl.OnIntimidateResult", nullptr},
    {128, "Tqm_StageCtrl.OnSkillProgress", nullptr},
    {129, "Tqm_StageCtrl.OnEventAnswer", nullptr},
    {130, "Tqm_StageCtrl.OnManState", nullptr},
    {131, "Tqm_StageCtrl.OnBodiesAdded", nullptr},
    {132, "Tqm_StageCtrl.OnPickUpRefused", nullptr},
    {133, "Tqm_StageCtrl.OnOrgDissolved", nullptr},
    {134, "Tqm_StageCtrl.OnBodyguard", nullptr},
    {135, "Tqm_StageCtrl.OnManMark", nullptr},
    {136, "Tqm_StageCtrl.OnBankStoreOffer", nullptr},
    {138, "Tqm_StageCtrl.OnRoleUpdate", nullptr},
    {139, "Tqm_StageCtrl.OnRestPrice", nullptr},
    {140, "Tqm_StageCtrl.OnChatBan", nullptr},
    {141, "Tqm_StageCtrl.OnGmPlayerAddress", nullptr},
    {143, "Tqm_StageCtrl.OnCastResult", nullptr},
    {144, "Tqm_StageCtrl.OnList144", nullptr},
    {145, "Tqm_StageCtrl.OnMentorVote", nullptr},
    {147, "Tqm_StageCtrl.OnItemValue", nullptr},
    {148, "Tqm_StageCtrl.OnAskReferrer", &Tqm_StageCtrl::OnAskReferrer},
    {149, "Tqm_StageCtrl.OnMapMarks", nullptr},
    {150, "Tqm_StageCtrl.OnPlayerValue", nullptr},
    {152, "Tqm_StageCtrl.OnOrgMail", nullptr},
    {153, "Tqm_StageCtrl.OnStatusEffect", nullptr},
    {154, "Tqm_StageCtrl.OnDiceTable", nullptr},
    {155, "Tqm_StageCtrl.OnDiceRoll", nullptr},
    {157, "Tqm_StageCtrl.OnRoleNotice", nullptr},
    {158, "Tqm_StageCtrl.OnItemEffect", nullptr},
    {159, "Tqm_StageCtrl.OnRoleRecord2", nullptr},
    {161, "Tqm_StageCtrl.OnHunterStates", nullptr},
    {162, "Tqm_StageCtrl.OnHuntersChaseMe", nullptr},
    {164, "Tqm_StageCtrl.OnLotteryTicket", nullptr},
    {165, "Tqm_StageCtrl.OnLotteryDraw", nullptr},
    {166, "Tqm_StageCtrl.OnLotteryChat", nullptr},
    {167, "Tqm_StageCtrl.OnManFlags", nullptr},
    {168, "Tqm_StageCtrl.OnItemConfirmed", nullptr},
    {169, "Tqm_StageCtrl.OnRaceSignUp", nullptr},
    {170, "Tqm_StageCtrl.OnSkillList", nullptr},
    {171, "Tqm_StageCtrl.OnMultiDice", nullptr},
    {172, "Tqm_StageCtrl.OnGmPlayerRecord", nullptr},
    {173, "Tqm_StageCtrl.OnOrgDiplomacy", nullptr},
    {174, "Tqm_StageCtrl.OnMarriage", nullptr},
    {175, "Tqm_StageCtrl.OnJailFamily", nullptr},
    {176, "Tqm_StageCtrl.OnAttributePill", nullptr},
    {177, "Tqm_StageCtrl.OnFireworks", nullptr},
    {178, "Tqm_StageCtrl.OnBegging", nullptr},
    {179, "Tqm_StageCtrl.OnPartnerLink", nullptr},
    {180, "Tqm_StageCtrl.OnHeadquarters", nullptr},
    {181, "Tqm_StageCtrl.OnFamily181", nullptr},
    {182, "Tqm_StageCtrl.OnSelfArts", nullptr},
    {183, "Tqm_StageCtrl.OnMercenaryAndPetFamily", nullptr},
    {184, "Tqm_StageCtrl.OnFamily184", nullptr},
    {185, "Tqm_StageCtrl.OnFamily185", nullptr},
    {186, "Tqm_StageCtrl.OnFamily186", nullptr},
    {187, "Tqm_StageCtrl.OnFamily187", nullptr},
    {188, "Tqm_StageCtrl.OnFamily188", nullptr},
    {189, "Tqm_StageCtrl.OnFamily189", nullptr},
    {190, "Tqm_StageCtrl.OnMiscFamily", nullptr},
    {191, "Tqm_StageCtrl.OnSectAndChildFamily", nullptr},
    {194, "Tqm_StageCtrl.OnHqArrangeResult", nullptr},
    {199, "Tqm_StageCtrl.OnCrossServerNotice", nullptr},
    {209, "Tqm_StageCtrl.OnBattleStart", nullptr},
    {255, "Tqm_StageCtrl.OnPayloadLength", nullptr},
};

constexpr const char* kBattleName = "Tqm_StageCtrl.OnBattleMessage";
constexpr const char* kLotteryName = "Tqm_StageCtrl.OnLotteryCardMessage/OnLottoMessage";
constexpr const char* kLotteryCardName = "Tqm_StageCtrl.OnLotteryCardMessage";
constexpr const char* kLottoName = "Tqm_StageCtrl.OnLottoMessage";
constexpr const char* kWarKind19Name = "HandleWarKind19Message";

std::array<Entry, 256> BuildTable() {
  std::array<Entry, 256> t{};
  for (const Named& n : kPayloadHandlers) t[n.code] = Entry{n.name, Route::Payload, n.method, nullptr};
  t[151] = Entry{kLotteryName, Route::Lottery, nullptr, nullptr};
  t[198] = Entry{kBattleName, Route::Battle, nullptr, nullptr};
  for (int c = 210; c <= 251; ++c) t[c] = Entry{kBattleName, Route::Battle, nullptr, nullptr};
  t[252] = Entry{kWarKind19Name, Route::Plain, nullptr, nullptr};
  t[253] = Entry{kBattleName, Route::Battle, nullptr, nullptr};
  return t;
}

const std::array<Entry, 256>& Table() {
  static const std::array<Entry, 256> table = BuildTable();
  return table;
}

void Warn(const char* format, int code, const char* name, size_t bytes) {
  if (!WarningLog || !WarningLog->IsOpen()) return;
  char line[200];
  std::snprintf(line, sizeof line, format, code, name, bytes);
  try {
    WarningLog->Write(line, true);
  } catch (const std::exception&) {
    // A log that cannot be written drops its line.
  }
}

void NotYetHandled(int code, const char* name, size_t bytes) {
  Warn("received message %d (%s, %zu bytes) not yet handled", code, name, bytes);
}

}  // namespace

const char* Tqm_StageCtrl::HandlerName(int code) {
  if (code < 0 || code > 255) return "";
  return Table()[code].name;
}

bool Tqm_StageCtrl::HandlerBuilt(int code) {
  if (code < 0 || code > 255) return false;
  const Entry& e = Table()[code];
  switch (e.route) {
    case Route::Payload: return e.method != nullptr;
    case Route::Battle: return true;
    case Route::Plain: return e.plain != nullptr;
    default: return false;
  }
}

void Tqm_StageCtrl::Dispatch(int code, const std::string& payload) {
  if (code < 0 || code > 255) {
    Warn("received message code %d%s out of range (%zu bytes), dropped", code, "", payload.size());
    return;
  }
  const Entry& e = Table()[code];
  switch (e.route) {
    case Route::None:
      Warn("received message code %d%s without a handler (%zu bytes), dropped", code, "", payload.size());
      return;
    case Route::Payload:
      if (e.method) {
        (this->*e.method)(payload);
      } else {
        NotYetHandled(code, e.name, payload.size());
      }
      return;
    case Route::Battle:
      OnBattleMessage(code, payload);
      return;
    case Route::Plain:
      if (e.plain) {
        e.plain(payload);
      } else {
        NotYetHandled(code, e.name, payload.size());
      }
      return;
    case Route::Lottery: {
      if (payload.empty()) RaiseRangeError();
      const int sub = static_cast<uint8_t>(payload[0]);
      if (sub >= 11 && sub <= 30) {
        NotYetHandled(code, kLotteryCardName, payload.size());
      } else if (sub >= 31 && sub <= 50) {
        NotYetHandled(code, kLottoName, payload.size());
      } else {
        char name[32];
        std::snprintf(name, sizeof name, " sub-code %d", sub);
        Warn("received message code %d%s without a handler (%zu bytes), dropped", code, name, payload.size());
      }
      return;
    }
  }
}

// The command panel's answers to the prompts that its commands and some
// items ask first: the auction look-up with the list of names asked for
// before, the hunt for a player, the wish, and recording a martial art.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/requests/game.h"
#include "protocol/requests/prompts.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Turns the answers of input prompts into requests or form state. An auction look-up goes from the
// typed name to an item record, then to the request, and last to a text file of earlier names,
// which is rebuilt around LookUpText. A refused prompt sends nothing, though the wish answer still
// restores the input form's length limit. The wish itself sends no request here: it stores its
// text and changes the cursor.
constexpr size_t kLookUpNameBytes = 30;
constexpr size_t kWishBytes = 32;

std::string LookUpFilePath() { return accountfiles::PrlFolder() + "/LookUpItem.txt"; }

// Without the blanks at both ends: bytes up to code 32 and the full-width
// blank (A1 A1).
std::string TrimPromptBlanks(const std::string& text) {
  size_t first = 0, last = text.size();
  // Single blanks and full-width ones may alternate, so the loop tests for both after each step:
  // 20 A1 A1 20 before a name moves first from 0 to 1, 3 and 4. The unsigned cast matters, since
  // bytes above 127 could otherwise be negative and pass as blanks. Text of blanks alone ends with
  // first equal to last, giving an empty string.
  for (;;) {
    if (first < last && static_cast<unsigned char>(text[first]) <= 32) {
      ++first;
    } else if (last - first >= 2 && text.compare(first, 2, "\xA1\xA1") == 0) {
      first += 2;
    } else {
      break;
    }
  }
  for (;;) {
    if (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) {
      --last;
    } else if (last - first >= 2 && text.compare(last - 2, 2, "\xA1\xA1") == 0) {
      last -= 2;
    } else {
      break;
    }
  }
  return text.substr(first, last - first);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal reads as many bytes from b as a
  // has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Trade classes of items that are never auctioned.
bool IsUnauctionable(uint8_t tradeClass) {
  return tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12;
}

}  // namespace

int32_t Tqm_CommandForm::FindItemByName(const std::string& text) {
  // Records count from 1, so the loop includes ItemCount itself. The result is an index into
  // ItemRecords, not an item id; names must match exactly and the first match wins.
  for (uint32_t i = 1; i <= gamedata::ItemCount; ++i)
    if (gamedata::ItemRecords[i].Name() == text) return static_cast<int32_t>(i);
  return -1;
}

void Tqm_CommandForm::AuctionLookUpAnswer(bool ok, const std::string& text) {
  if (!ok || text.empty() || !qm_MsgSender) return;
  // A lone 0, blanks aside, asks with item id 0 and leaves the stored list untouched.
  if (TrimPromptBlanks(text) == "0") return SendAuctionLookUp(*qm_MsgSender, 0);
  const int32_t record = FindItemByName(text);
  if (record < 0) return AddNote("无此物品", 0);
  const gamedata::ItemDataRec& item = gamedata::ItemRecords[static_cast<size_t>(record)];
  if (IsUnauctionable(item.U8(176))) return AddNote("所查询的物品是不可拍卖的", 0);
  // Must be set before SaveLookUpName, which takes the name from this field.
  LookUpText = text;
  SendAuctionLookUp(*qm_MsgSender, item.ItemId());
  SaveLookUpName();
}

void Tqm_CommandForm::SaveLookUpName() {
  const std::string path = LookUpFilePath();
  std::vector<std::string> names;
  std::string bytes;
  // If the file cannot be read, names stays empty and the new list holds just the current name.
  if (accountfiles::ReadFileBytes(path, bytes, 1u << 20)) {
    for (std::string& line : accountfiles::SplitLines(bytes)) {
      if (line.size() > kLookUpNameBytes) line.resize(kLookUpNameBytes);
      // A name already listed, in either case of letters, leaves the file unwritten, so its place
      // in the list does not change.
      if (SameNameIgnoringCase(line, LookUpText)) return;
      names.push_back(std::move(line));
    }
  }
  // The newest name goes first: looking up A and then B leaves B above A.
  std::string out = LookUpText + "\r\n";
  for (const std::string& name : names) out += name + "\r\n";
  if (!accountfiles::WriteFileReplacing(path, out))
    LogWarning("the auction look-up list " + path + " could not be written; it keeps its old names");
}

void Tqm_CommandForm::HuntNameAnswer(bool ok, const std::string& text) {
  if (!ok) return;
  const Tqm_Man* own = OwnMan();
  if (own && text == own->Name) return;
  const Tqm_Player* target = nullptr;
  if (qm_PlayerManager)
    for (int32_t i = 0; i < qm_PlayerManager->GetHighWater() && !target; ++i) {
      const Tqm_Player* player = qm_PlayerManager->Items(i);
      if (player && player->GetName() == text) target = player;
    }
  if (!target) return AddNote(text + "不在线上...", 0);
  const Tqm_Role* role = qm_Role1;
  if (qm_MsgSender && role)
    SendHuntRequest(*qm_MsgSender, target->Id, static_cast<uint16_t>(role->BountyItemId), role->BountyItemWord,
                    role->BountyItemByte);
}

void Tqm_CommandForm::WishTextAnswer(bool ok, const std::string& text) {
  if (ok && !TrimPromptBlanks(text).empty()) {
    // Trimming only decides whether there is a wish at all; the stored text keeps its blanks and
    // is cut at 32 bytes.
    TargetText = text.substr(0, kWishBytes);
    if (qm_Cursor && qm_Cursor->ShortcutSlot >= 0 && qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
    if (qm_Cursor) {
      Tqm_Cursor::LoadNumbered(58, "cursor\\Cur62_02.ani");
      qm_Cursor->ChangeCursor(58);
      // Drops any handler armed by an earlier command, so the next click does not run that one's
      // answer.
      qm_Cursor->SetPickHandler(nullptr);
    }
  }
  // Runs after a cancelled or blank wish too, because the input form is shared and its limit must
  // return to 16.
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(16);
}

void Tqm_CommandForm::RecordArtAnswer(bool ok) {
  if (ok && qm_MsgSender) SendGameAction(*qm_MsgSender, 5, "");
}

bool Tqm_CommandForm::HasWeddingCard() {
  if (!qm_Role1) return false;
  constexpr int kCardContainer = 3;  // item kinds 18..39 but 34, 44, 46, 47
  // Containers count from 1 but ItemCounts from 0, so container 3 reads entry 2. The cap keeps a
  // larger count from running past the slots.
  const int32_t counted = std::min<int32_t>(qm_Role1->ItemCounts[kCardContainer - 1], Tqm_Role::kContainerSlots);
  for (int32_t i = 0; i < counted; ++i)
    if (qm_Role1->Slot(kCardContainer, i).ItemId == 40386) return true;
  return false;
}

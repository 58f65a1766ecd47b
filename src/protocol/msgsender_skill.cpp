// Martial skills, internal force, work tools, rebirth points, appearance,
// role switches, the 0x57 window requests and the game-master commands with
// their jail log.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "base/qm_bytes.h"
#include "base/qm_gmaccounts.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/skill.h"

// Turns skill, appearance, window and game-master actions into messages. Some are gated or shaped
// by window state read through requesthooks, and some write Serial(sender) at a fixed place in
// their layout. Game-master commands first note their arguments in qm_MenuHandler, if it exists,
// and then send a 0x73 message. The jail command afterwards appends a line to a local log, using
// the server lines that LoadServerLines keeps in the sender.
void SendStudySkill(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c) {
  if (!requesthooks::StudyWindowOpen()) return;
  sender.Send(Tqm_MsgText(0x5E).Word(a).Word(b).Word(c).Serial(sender));
}

void SendReadBook(Tqm_MsgSender& sender, uint16_t bookId, uint16_t attrWord, uint8_t slot) {
  sender.Send(Tqm_MsgText(0x60).Word(bookId).Word(attrWord).Byte(slot));
}

void SendUseForce(Tqm_MsgSender& sender, uint8_t action, int32_t value) {
  Tqm_MsgText m(0x62, action);
  // Written before the optional value, so the serial keeps its position whether or not a value
  // follows.
  m.Serial(sender);
  // A zero is expressed by leaving the field out, which makes the message shorter.
  if (value != 0) m.DWord(value);
  sender.Send(m);
}

void SendPractice(Tqm_MsgSender& sender, uint16_t skill, uint8_t mode) {
  // One snapshot serves the whole function, so the branch taken and the item sent come from the
  // same state of the window.
  const TPracticeWindowView practice = requesthooks::PracticeWindow();
  if (practice.Present && practice.OfflineFlag == 1) {
    // Practise offline: the player leaves the game while the skill goes on.
    sender.Send(Tqm_MsgText(0x31, 0x83).Word(skill));
    // Called after the send, because the request has to go out while the player is still in the
    // game.
    requesthooks::LeaveForOfflinePractice();
    return;
  }
  // A window opened by a practice item serves one request.
  const uint16_t item = practice.PracticeItemId;
  // The item word is written even when it is 0, so the layout does not change.
  sender.Send(Tqm_MsgText(0x63).Word(skill).Byte(mode).Serial(sender).Word(item));
  // A window without a practice item stays open for further requests.
  if (item != 0) requesthooks::ClosePracticeWindow();
}

void SendUseTool(Tqm_MsgSender& sender, uint16_t toolId, uint16_t value, uint8_t value2) {
  // The tool is recorded before the send, so it is already set when the request goes out.
  requesthooks::SetWorkTool(toolId);
  sender.Send(Tqm_MsgText(0x5F).Word(toolId).Word(value).Byte(value2));
}

void SendResistDeduct(Tqm_MsgSender& sender, uint8_t resist) { sender.Send(Tqm_MsgText(0x31, 0x1D).Byte(resist)); }

void SendCrystalStrike(Tqm_MsgSender& sender, uint16_t crystal) { sender.Send(Tqm_MsgText(0x31, 0x7D).Word(crystal)); }

void SendCrystalFuse(Tqm_MsgSender& sender, uint16_t first, uint16_t second) {
  sender.Send(Tqm_MsgText(0x31, 0x7E).Word(first).Word(second));
}

void SendRebirthPoints(Tqm_MsgSender& sender, std::span<const uint8_t, 7> points, uint8_t kind) {
  Tqm_MsgText m(0x8D);
  for (uint8_t p : points) m.Byte(p);
  // The optional last byte is derived from kind: 1 adds nothing, 2 adds 1, 5 adds 2, and 6 to 12
  // add one less, so 9 adds 8. Other values go out unchanged, 3 as 3.
  switch (kind) {
    case 1: break;
    case 2: m.Byte(0x01); break;
    case 5: m.Byte(0x02); break;
    default:
      if (kind >= 6 && kind <= 12) m.Byte(kind - 1);
      else m.Byte(kind);
  }
  sender.Send(m);
}

void SendChangeAppearance(Tqm_MsgSender& sender, uint8_t face, uint8_t style, uint8_t mode) {
  Tqm_MsgText m(0x91);
  m.Byte(face).Byte(style).Serial(sender);
  // For a mode outside 1 to 3 the message simply ends after the serial.
  if (mode >= 1 && mode <= 3) m.Byte(mode);
  sender.Send(m);
}

void SendStateFlag(Tqm_MsgSender& sender, uint8_t action, uint8_t value) { sender.Send(Tqm_MsgText(0x24, action).Byte(value)); }

void SendSkillCapsRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x10)); }

void SendSpecialSkillPoint(Tqm_MsgSender& sender, uint8_t skill) { sender.Send(Tqm_MsgText(0x31, 0x1E).Byte(skill)); }

void SendBattleOptions(Tqm_MsgSender& sender, uint8_t reinforce, uint8_t active) {
  sender.Send(Tqm_MsgText(0x9B, 0x3F).Byte(reinforce).Byte(active));
}

void SendAutoPracticeArts(Tqm_MsgSender& sender, uint16_t ultimate, uint16_t inner, uint16_t parry) {
  sender.Send(Tqm_MsgText(0x31, 0x5B).Word(ultimate).Word(inner).Word(parry));
}

void SendPointAllocation(Tqm_MsgSender& sender, uint8_t itemKind, std::span<const std::pair<uint16_t, int32_t>> entries) {
  // Indexed by itemKind: 0 gives 0x0E, 3 gives 0x9E and 10 gives 0xC7. The order is part of the
  // meaning, so a new kind belongs at the end.
  static constexpr std::array<uint8_t, 11> kSubCodes{0x0E, 0x5C, 0x5E, 0x9E, 0x9F, 0xA0, 0xA1, 0xA7, 0xC4, 0xC6, 0xC7};
  // A kind without a sub-code, an empty distribution or points that do not
  // fit their field are misuse (the empty message is refused).
  if (itemKind >= kSubCodes.size() || entries.empty()) return sender.Send(Tqm_MsgText());
  Tqm_MsgText m(0x31, kSubCodes[itemKind]);
  for (const auto& [skill, points] : entries) {
    // One bad entry voids the whole request: the part already built is discarded. Zero and
    // negative points fail for each kind; for kind 0, 65535 passes and 65536 fails.
    if (points <= 0 || (itemKind == 0 && points > 0xFFFF)) return sender.Send(Tqm_MsgText());
    m.Word(skill);
    // Kind 0 writes points as a word, the others as a DWord. The check above keeps the cast from
    // losing bits.
    if (itemKind == 0) m.Word(static_cast<uint16_t>(points));
    else m.DWord(points);
  }
  sender.Send(m);
}
void SendSwitchOrReroll(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Tqm_MsgText(0x76, action)); }
void SendEnterHeadquarters(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x03).Serial(sender)); }
void SendOvernightRest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x04).Serial(sender)); }
void SendPortableBankOpened(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x05).Serial(sender)); }
void SendCraftingChoiceOpened(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x06).Serial(sender)); }

void SendSkillRecordAnswer(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x96, 0xCA)); }
void SendSecondSkillAnswer(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x2D, 0x03)); }
void SendWorkSkillAnswer(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x0C).Byte(0x06)); }

void SendInnerPillQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x02)); }

void SendDeleteSkills(Tqm_MsgSender& sender, std::string_view first, std::string_view second, uint8_t value,
                      std::string_view rest) {
  // The value goes first although it is the third argument after the sender; the rest closes the
  // message.
  sender.Send(Tqm_MsgText(0x6A).Byte(value).Text8(first).Text8(second).Rest(rest));
}

// ---- game master --------------------------------------------------------

namespace {
// Keeps the last target and command in the menu handler, and does nothing when there is none.
// Callers then store only the fields their command uses, so the others keep what an earlier
// command left there.
void Remember(int32_t target, uint8_t command) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->GmTarget = target;
  qm_MenuHandler->GmKind = command;
}
}  // namespace

void SendGmCommand(Tqm_MsgSender& sender, int32_t target, uint8_t command) {
  // The text is taken from the game-master window, whereas SendGmCommandText gets it from its
  // caller.
  const std::string text = requesthooks::GmWindowText();
  Remember(target, command);
  if (qm_MenuHandler) qm_MenuHandler->GmText = text;
  Tqm_MsgText m(0x73);
  m.DWord(target).Byte(command);
  if (!text.empty()) m.Rest(text);
  sender.Send(m);
}

void SendGmItemCount(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint16_t value, uint8_t value2) {
  Remember(target, command);
  if (qm_MenuHandler) {
    qm_MenuHandler->GmValue = value;
    qm_MenuHandler->GmByte = value2;
  }
  sender.Send(Tqm_MsgText(0x73).DWord(target).Byte(command).Word(value).Byte(value2));
}

void SendGmItemCommand(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint16_t itemId) {
  Remember(target, command);
  if (qm_MenuHandler) qm_MenuHandler->GmValue = itemId;
  // The closing byte is fixed at 1; SendGmRepeat builds the same shape for kind 5.
  sender.Send(Tqm_MsgText(0x73).DWord(target).Byte(command).Word(itemId).Byte(0x01));
}

void SendGmCommandText(Tqm_MsgSender& sender, int32_t target, uint8_t command, std::string_view text) {
  Remember(target, command);
  if (qm_MenuHandler) qm_MenuHandler->GmText = std::string(text);
  sender.Send(Tqm_MsgText(0x73).DWord(target).Byte(command).Rest(text));
}

void SendGmRepeat(Tqm_MsgSender& sender, uint8_t kind, uint32_t target, uint16_t value, uint8_t extra,
                  std::string_view text) {
  Tqm_MsgText m;
  // The kind usually is the command byte, but 18 sends 0x11 and 21 sends 0x14, the latter giving
  // the same message as kind 20. Kinds 9, 14 and 16 ignore the target and write the fixed numbers
  // 8, 0 and 15 in its place.
  switch (kind) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 11: case 15: case 20:
      m = Tqm_MsgText(0x73).Long(target).Byte(kind);
      break;
    case 5: m = Tqm_MsgText(0x73).Long(target).Byte(0x05).Word(value).Byte(0x01); break;
    case 8: m = Tqm_MsgText(0x73).Long(target).Byte(0x08).Rest(text); break;
    case 9: m = Tqm_MsgText(0x73).Long(8).Byte(0x09); break;
    case 12: m = Tqm_MsgText(0x73).Long(target).Byte(0x0C).Word(value).Byte(extra); break;
    case 13: m = Tqm_MsgText(0x73).Long(target).Byte(0x0D).Rest(text); break;
    case 14: m = Tqm_MsgText(0x73).Long(0).Byte(0x0E).Rest(text); break;
    case 16: m = Tqm_MsgText(0x73).Long(15).Byte(0x10); break;
    case 18: m = Tqm_MsgText(0x73).Long(target).Byte(0x11); break;
    case 21: m = Tqm_MsgText(0x73).Long(target).Byte(0x14); break;
    default: break;  // no 0x73 layout: the empty message is refused
  }
  sender.Send(m);
}

void LoadServerLines(Tqm_MsgSender& sender) {
  // Lines and count are reset together and grow together, so the count matches the vector's size.
  // The old list is gone even if the file then fails to open.
  sender.ServerLines.clear();
  sender.ServerLineCount = 0;
  std::ifstream in(platform::ProgramPath("SERVER.INI"), std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"SERVER.INI\"");
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so the carriage return of a CRLF ending has to be removed
    // by hand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Checked before the push: a file with exactly the capacity loads, and one more line raises.
    if (sender.ServerLineCount == Tqm_MsgSender::kServerLineCapacity) RaiseRangeError();
    sender.ServerLines.push_back(line);
    ++sender.ServerLineCount;
  }
}

void SendGmJail(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint8_t days) {
  Remember(target, command);
  if (qm_MenuHandler) qm_MenuHandler->GmValue = days;
  // The command leaves before any log work, so an exception further down does not mean that the
  // jail request was not sent.
  sender.Send(Tqm_MsgText(0x73).DWord(target).Byte(command).Byte(days));

  const TOwnCharacterView own = requesthooks::OwnCharacter();
  // Only an own character listed in the JailLog set writes the log; for others the function ends
  // here.
  if (!own.Present || !InGmSet(GmSet::JailLog, own.Id)) return;
  // The log lives in the program folder only, whatever the server names.
  const std::string logPath = platform::ProgramPath("ZOR_GM_Prison.txt");
  if (logPath.empty()) throw std::runtime_error("Cannot create file \"ZOR_GM_Prison.txt\"");
  if (!platform::CreateFileIfMissing(logPath)) throw std::runtime_error("Cannot create file \"ZOR_GM_Prison.txt\"");
  LoadServerLines(sender);
  // Without a link the host is empty; the log line is still written, with no server name.
  const std::string host = sender.Link ? sender.Link->GetServerAddress() : std::string();
  std::string server;
  // An empty host must be kept out, since find would match it at position 0 of the first line.
  if (!host.empty()) {
    for (int32_t i = 0; i < sender.ServerLineCount; ++i) {
      const size_t p = sender.ServerLines[i].find(host);  // 0-based: the 1-based p is p + 1
      if (p == std::string::npos) continue;
      // Cuts off the host and the one character before it. In "Alpha=host" the host is found at 6,
      // so substr(0, 5) yields "Alpha". A host at position 0 leaves the name empty. The first
      // matching line ends the search either way.
      if (p >= 1) server = sender.ServerLines[i].substr(0, p - 1);
      break;
    }
  }
  const platform::LocalDateTime t = platform::LocalNow();
  char when[64];
  std::snprintf(when, sizeof when, "%d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  // The days go through to_string because adding a uint8_t to a string would append it as a
  // character.
  std::string line = server + "   ID:" + std::to_string(target) + "    被关时间:" + when + "    天数: " +
                     std::to_string(days) + "天\r\n";
  if (!platform::AppendToFile(logPath, line)) throw std::runtime_error("Cannot open file \"ZOR_GM_Prison.txt\"");
}

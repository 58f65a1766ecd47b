#pragma once

// Organisations, sects, friends, mail, weddings and invitations.
// Depends on: competitions, items, lists, minigames, npctalk, pets, rewards, sea, services, skills, trade

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/module_slot.h"

#include "features/org/qm_maillists.h"

class TDrel_Form;
struct Tqm_InputRegistry;

// What the rest of the game asks of the feature; its windows and records
// are its own (features/org/org_state.h). Built by the shell at start-up
// (BuildModules) in the listed order.
class OrgState;
class OrgModule : public ModuleSlot<OrgModule> {
 public:
  // ---- the shell's wiring ----
  // The organisations' part in the game's input (the look-up input window and
  // the channel windows).
  // Adds the organisations' steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the organisation feature adds to the shared windows (ui/registries.h):
  // the command panel's channel, organisation and mail commands and the note
  // colour window of the message log's line menu.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  OrgModule();
  ~OrgModule();

  // An answer of a text question or of an organisation window: whether it
  // was accepted and the text or choice.
  using Answer = std::function<void(bool accepted, const std::string& text)>;

  // The one text input window (made with the list kind listKind when none
  // is open) asks for a text; answer takes it.
  void AskText(uint8_t listKind, const std::string& prompt, Answer answer);
  // Whether the text input window is open.
  bool IsTextWindowOpen() const;
  // The text input window goes (a battle starts).
  void CloseTextWindow();

  // Whether a conversation window exists, and whether it is shown.
  bool IsNpcTalkOpen() const;
  bool IsNpcTalkShown() const;
  // The conversation window opens with the talk of a kind (its text and
  // value).
  void OpenNpcTalk(uint8_t kind, std::string_view text, uint8_t value);

  // The stocks into the open item window, or a new one (mode 1) showing them.
  void ShowItemStocks(std::string_view stocks);

  // The friend and refusal lists window: whether it is open; a refusal
  // result applied to it (when open); saved and closed as its close button
  // would (the program ends).
  bool IsStopListenOpen() const;
  void ApplyRefuseMailResult(const std::string& result);
  void SaveAndCloseStopListen();

  // The confession tables of the mail (the ranking's and the list's
  // records), as received.
  const Tqm_MailLists& MailTables() const;
  void LoadMailTable(std::string_view records);
  void LoadNoteTable(std::string_view records);
  // Both tables are asked for again: until the answers come they count no
  // record.
  void ForgetConfessionCounts();

  // The group strip of the game stage, made when the stage starts (when
  // none is there).
  void SetUpGroupStrip();

  // The organisation's windows, each only when none is open: the invitation
  // (the inviter's name, "@#@" and the organisation's record), the ranks
  // (the three figures, the feeding amount of a unit, the sea beast's value
  // for its opening requests, the member entries), the rules and the members
  // on line.
  bool IsJoinInvitationOpen() const;
  void OpenJoinInvitation(std::string_view card, Answer answer);
  bool IsRankViewOpen() const;
  void OpenRankView(uint16_t figure1, int64_t figure2, uint16_t figure3, std::string_view entries,
                    std::function<int32_t()> feedingAmount, int32_t seaBeastValue, Answer answer);
  void OpenOrgRules(std::string_view payload, Answer answer);
  void OpenMembersOnline(std::string_view payload);

  // The sect's windows: the features (a founding template or the received
  // points and values; when none is open), the rules (edit mode for the
  // head of the own sect; a second answer replaces the open window), the
  // status (the merger check of the command window while it waits for one,
  // else the member window when none is open, for the head in its
  // assignment mode when he asked from the head's page) and the notes (when
  // none is open).
  void OpenSectFeatures(uint8_t templateNumber, std::string_view payload);
  void ShowSectRules(std::string_view rules);
  void ShowSectStatus(std::string_view status);
  void ShowSectRecords(std::string_view records);
  // The own character's sect (0 without a record), whether he heads it, and
  // the sect command panel's text 1..33.
  uint16_t OwnSectId() const;
  bool OwnIsSectHead() const;
  const char* SectCommandName(int32_t index) const;

  // A mail to every member of the own organisation opens: the recipient
  // shows who and is disabled, the memo is cleared, the focus on the title.
  void OpenOrgMail();
  // The bird's opener while no mail waits: recipient and title emptied, the
  // focus on the recipient. True when a window is shown.
  bool OpenMailFromBird();

  // The organisation guard's talk of the kind over text and value opens (on
  // an open talk only an encounter shows its new outcome).
  void OpenGuardTalk(uint8_t kind, std::string_view text, uint8_t value);
  // The headquarters war days: the booking window and the view of the
  // booked days (each made when none is open), and the points ranking
  // (always a new window), filled with the payload; the text of a day's
  // time slot 1..5.
  void OpenWarDayBooking(std::string_view payload);
  void OpenWarDays(std::string_view payload);
  void OpenHeadquartersPointsRanking(std::string_view payload);
  std::string_view WarDaySlotText(int slot) const;

  // The organisation's rank editor opens; its answer goes to the
  // organisation manager.
  void OpenRankEditor();

  // The organisation windows count the sect's members on line with the counter.
  void CountSectOnlineBy(uint32_t (*counter)());

  // The confession wall's menu rows answer on the shown menu.
  void AttachConfessionMenu(TDrel_Form& menu);
  // The received bids of a headquarters: the bidding list opens, or the open
  // one is filled.
  void ShowHeadquartersBids(uint8_t hq, std::string_view bids);
  // The ranking entry 1..3 of the contested positions (code 189 sub-code
  // 67): the side of its statue (0 none, or outside 1..3) and its holder.
  uint8_t RankingSide(int32_t entry) const;
  std::string RankingName(int32_t entry) const;
 private:
  friend class OrgState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<OrgState> state_;
};

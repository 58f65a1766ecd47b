// The lists' received codes. The list pages: the player lists (115, 121,
// 144), the sect's members and apprentices (185 sub-code 46) and the sect
// and child pages of message 191. Each hands its payload to the list
// window's page; a payload that ends inside a record ends the handler with
// the rows read so far kept and the window not shown. Event messages (169)
// that open a local choice list with their payload: the treasure draw with
// used counts (114), the special item use and claim records (153, 154) and
// the choice list of kind 1 (97); and the online lucky draw's choice of a
// draw (50 sub-code 114).
#include <string>

#include "features/lists/lists_received.h"
#include "features/lists/choice_lists.h"
#include "features/lists/list_pages.h"
#include "ui/qm_commandform.h"

void OnList115(const std::string& payload) { ShowReceivedList(115, 0, payload); }
void OnList121(const std::string& payload) { ShowReceivedList(121, 0, payload); }
void OnList144(const std::string& payload) { ShowReceivedList(144, 0, payload); }

// The list the sect command asked for: 111 the members (page 46), 112 the
// apprentices (page 47); without such a command nothing is shown.
void OnFamily185List(const std::string& rest) {
  if (!qm_CommandForm) return;
  const int32_t action = qm_CommandForm->PendingSectAction;
  if (action != 111 && action != 112) return;
  qm_CommandForm->PendingSectAction = 0;
  ShowReceivedList(185, action == 111 ? 46 : 47, rest);
}

void OnSectRosterPage(const std::string& rest) { ShowReceivedList(191, 8, rest); }
void OnSectStorePage(const std::string& rest) { ShowReceivedList(191, 17, rest); }
void OnSectPardonPage(const std::string& rest) { ShowReceivedList(191, 24, rest); }
void OnSectWarnPage(const std::string& rest) { ShowReceivedList(191, 43, rest); }
// The sect members' names for the name question of the pending sect command.
void OnSectNameLookup(const std::string& rest) { ShowReceivedList(255, 107, rest); }
void OnSectPunishPage(const std::string& rest) { ShowReceivedList(191, 49, rest); }
void OnPregnancyDatesPage(const std::string& rest) { ShowReceivedList(191, 63, rest); }
void OnGuardianChoicePage(const std::string& rest) { ShowReceivedList(191, 64, rest); }

void OnChoiceList15(const std::string& rest) { ShowChoiceList(0, 15, rest); }
void OnChoiceList19(const std::string& rest) { ShowChoiceList(0, 19, rest); }
void OnChoiceList46(const std::string& rest) { ShowChoiceList(0, 46, rest); }

// Code 185 sub-code 48: the memory points, a choice list of kind 8.
void OnMemoryPointList(const std::string& rest) { ShowChoiceList(0, 8, rest); }

// Code 50 sub-code 114: the online lucky draw asks which draw to take (the
// choice list of kind 30, without a text).
void OnOnlineDrawChoice(const std::string&) { ShowChoiceList(0, 30, ""); }

// Sub-code 97: the text of a choice list of kind 1.
void OnChoiceList1(const std::string& rest) { ShowChoiceList(0, 1, rest); }

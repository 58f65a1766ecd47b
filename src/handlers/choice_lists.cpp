// Event messages (169) that open a local choice list with their payload:
// the treasure draw with used counts (114) and the special item use and
// claim records (153, 154).
#include <string>

#include "features/lists/choice_lists.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"

void OnChoiceList15(HandlerContext&, const std::string& rest) { ShowChoiceList(0, 15, rest); }
void OnChoiceList19(HandlerContext&, const std::string& rest) { ShowChoiceList(0, 19, rest); }
void OnChoiceList46(HandlerContext&, const std::string& rest) { ShowChoiceList(0, 46, rest); }

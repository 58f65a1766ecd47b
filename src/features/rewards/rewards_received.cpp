// Code 184 sub-code 13: a check-in code and its pass phrase (10 and 20
// characters) in the bonus popup.
#include <string>

#include "features/rewards/drel_bonus.h"
#include "handlers/handlers.h"

void OnBonusWindow(HandlerContext&, const std::string& rest) { OpenBonusPopup(3, rest); }

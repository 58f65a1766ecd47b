// The services' received codes of the important message: code 188,
// sub-code 66, the text of the important-message window.
#include <string>

#include "features/services/services_module.h"
#include "features/services/services_received.h"

// 66: the whole rest is the message.
void OnImportantMessage(const std::string& rest) { ServicesModule::Get().ShowImportantMessage(rest); }

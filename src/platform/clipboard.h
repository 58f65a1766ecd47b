// The system text clipboard, in GBK. With a video subsystem running it is
// SDL's clipboard (UTF-8 there, converted through the code page); otherwise
// (headless, tests) an in-memory text of the process.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The clipboard's text as GBK; empty when there is none.
std::string ClipboardText();
// Puts a GBK text on the clipboard; false when the system refused it.
bool SetClipboardText(std::string_view gbk);

}  // namespace platform

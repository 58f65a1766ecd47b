/*
 * Text put on the clipboard must come back byte for byte, GBK pairs included, and an empty text
 * replaces it.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.h"

namespace {

TEST(Clipboard, HeadlessKeepsTheTextInMemory) {
  const std::string gbk = "ab\xD6\xD0";  // "ab" and one GBK character
  EXPECT_TRUE(platform::SetClipboardText(gbk));
  EXPECT_EQ(platform::ClipboardText(), gbk);
  EXPECT_TRUE(platform::SetClipboardText(""));
  EXPECT_EQ(platform::ClipboardText(), "");
}

}  // namespace

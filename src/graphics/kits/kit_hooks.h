// What the amusement widget kits need of the game above the toolkit: the
// item description window, the message log and the own role's third item
// container. The game sets the hooks at start-up; an unset hook does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TKitHooks {
  // Builds and shows the item description at a screen position (last
  // argument: -1, or the caller's extra value).
  std::function<void(uint16_t itemId, uint16_t word, uint8_t flag, int32_t x, int32_t y, int32_t extra)> ShowItemInfo;
  // Hides the item description window.
  std::function<void()> HideItemPopup;
  // One line in the message log.
  std::function<void(const std::string& text, uint8_t colour)> AddNote;
  // The item ids of the used slots of the own role's third container, in order.
  std::function<std::vector<uint16_t>()> ThirdContainerItems;
};

// The hooks of the kits; every member empty until the game sets it.
extern TKitHooks KitHooks;

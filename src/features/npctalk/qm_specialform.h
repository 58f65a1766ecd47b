// The client options window of the system menu: 32 options switched on or
// off with a click, mirrored from the game settings when it opens and stored
// back with OK, which also sends the server-side ones. Option 21 (automatic
// reconnection) asks for the account password, which is kept only in memory
// for this run; option 23 chooses the display mode of the next start.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

// What the window needs of the program around it; the shell sets these at
// start-up. Unset hooks leave the window without that service.
struct TSpecialFormHooks {
  // The program's full-screen flag (1 full screen, 0 window) and its setter.
  std::function<uint8_t()> FullScreen;
  std::function<void(uint8_t)> SetFullScreen;
  // Keeps the scrambled reconnection password in the stage controller.
  std::function<void(std::string&&)> SetReconnectPassword;
  // Opens the material list window (the child care window's page of the
  // player's own kept resources) unless it exists.
  std::function<void()> ShowMaterialList;
  // Shows the warning about the account kept for reconnecting (the shared
  // list window's page of the client's own menus).
  std::function<void()> WarnOfReconnect;
};
extern TSpecialFormHooks SpecialFormHooks;

class Tqm_SpecialForm : public Tqm_Form {
 public:
  static constexpr int32_t kOptionCount = 32;
  static constexpr int32_t kAutoReconnect = 21;
  static constexpr int32_t kDisplayMode = 23;
  static constexpr int32_t kMaterialFilter = 26;
  static constexpr int32_t kCentredRole = 30;  // shown inverted
  static constexpr size_t kPasswordLength = 16;
  static constexpr uint8_t kPasswordKey = 0x5A;

  Tqm_SpecialForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Toggles the option under the point (screen coordinates).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Loads the options, activates OK and makes the window modal.
  void Open();
  void LoadOptions();
  void StoreOptions();
  // The OK button: store, send the server-side options, settle the display mode.
  void Apply();
  // The server-side options: (server option, 1 on / 2 off) pairs.
  std::string OptionsText() const;
  // The answer of the password question that option 21 asks.
  void ReconnectPasswordAnswer(bool ok, const std::string& text);

  // The option (1..32) whose sensitive rectangle holds a point relative to
  // the window; 0 none.
  static int32_t OptionAt(int32_t x, int32_t y);
  // The label of option n (1..32) for its stored byte.
  static const char* Label(int32_t n, uint8_t value);
  // The password as kept for the reconnection: upper case, every byte
  // XORed with kPasswordKey, at most kPasswordLength bytes.
  static std::string ScramblePassword(const std::string& text);

  bool On(int32_t n) const { return OptionFlags[static_cast<size_t>(n - 1)] != 0; }

  // Option n (1..32) at index n - 1: 0 off, 1 on.
  std::array<uint8_t, kOptionCount> OptionFlags{};
  // "全萤幕模式" or "视窗模式": the display mode chosen for the next start.
  std::string DisplayModeText;
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
};

// The system menu's command: makes and registers the window on first use,
// then opens it.
void OpenSpecialForm();

#include "ui/qm_controlform.h"

Tqm_ControlForm* qm_ControlForm = nullptr;

std::array<std::string, 7> ChatChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                               "组织交谈", "队伍交谈", "好友交谈"};

void Tqm_ControlForm::ClearPanelState() {
  Raised = 0;
  ShortcutBar = 0;
  LogMode = 0;
  TagButtons = {};
  SysButtons = {};
  ChannelButton = {};
  WhisperTarget = 0;
}

// The requests of account requests (defined in msgsender_core.cpp).
#pragma once
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

void SendLogin(Tqm_MsgSender& sender, const std::string& account, const std::string& password);
void SendSetPasswords(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendChangePassword(Tqm_MsgSender& sender, const std::string& oldPassword, const std::string& newPassword,
                        const std::string& secondPassword);
void SendPasswordCheck(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendPasswordConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
// The confirmations that carry the password and the dark code (each as
// Text8 unless said otherwise): leaving the master 0x99 0x13, the
// castration 0x98 0x0D, a map event's 0xA3 0x10, the child give-away
// 0xA4 0x05 (the dark code to the end), a queued skill-deletion entry
// 0xA0 0x05 (the entry first), and the server migration 0x31 0x49 (the
// chosen server's address to the end).
void SendLeaveMasterConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendCastrateConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendEventCodesConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendChildGiveAwayConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword);
void SendSkillEntryConfirm(Tqm_MsgSender& sender, std::string_view entry, const std::string& password, const std::string& secondPassword);
void SendMigrate(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword, std::string_view address);

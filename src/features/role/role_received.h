// The handlers of the role feature's received codes, declared from its rows
// (role_received_codes.inc; the dispatch table takes them through
// handlers/received_codes.inc). The folder's received files include this
// header, which brings the handlers' context (protocol/handler_context.h).
#pragma once
#include "protocol/received_declare.inc"
#include "features/role/role_received_codes.inc"
#include "protocol/received_undef.inc"

// Message fields: the reader and writer with their global instances
// (NetReader, NetWriter) and the packers PackWord/PackLong.
#pragma once
#include "shell/qm_bytes.h"
#include "shell/qm_netcommon_read.h"
#include "shell/qm_netcommon_write.h"

// Message fields: the reader and writer with their global instances
// (NetReader, NetWriter) and the packers PackWord/PackLong.
#pragma once
#include "base/qm_bytes.h"
#include "base/qm_netcommon_read.h"
#include "base/qm_netcommon_write.h"

#!/usr/bin/env python3
"""Seeds of the populated-game target for the handler files its corpus reaches least.

    fuzz/handler_seeds.py COVERAGE_TABLE OUT_DIR [FAMILY...]

COVERAGE_TABLE is what scripts/fuzz_coverage prints (a "path<TAB>reached/lines"
line per file). For each handler file under src/handlers/ with less than half
its lines reached, and each FAMILY named (a handler file's name, such as
docks, whose messages feed a window's reader), every built row of src/handlers/received_codes.inc that
routes to it gives messages: for each sub-code of the row (at most 41), the
payload patterns below (zeros, ones, the loopback own character's id, small
counts, 0xFF) and the ten second bytes 0..9 followed by zeros. The messages
are packed into inputs of at most 64000 bytes, after the state byte 7 (own
child, ship at sea and sect pages) and the battle byte (mode 1 for the battle
families, else 0).
"""
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OWN_ID = 10001  # loopback::LoopbackServer::LoginReply::loginId
PAYLOAD = 96
BATTLE_FAMILIES = ("battle", "hero", "hq_", "war", "five_man", "sparring")


def rows():
    text = open(os.path.join(ROOT, "src/handlers/received_codes.inc"), encoding="utf-8").read()
    for m in re.finditer(r"^(RECEIVED[A-Z_]*)\(([^)]*)\)", text, re.M):
        kind, args = m.group(1), [a.strip() for a in m.group(2).split(",")]
        if kind.endswith("TODO"):
            continue
        code = int(args[0], 16)
        if kind in ("RECEIVED", "RECEIVED_ROUTINE", "RECEIVED_BATTLE"):
            yield code, None, None, args[-1]
        elif kind == "RECEIVED_FAMILY":
            yield code, int(args[1], 0), int(args[1], 0), args[-1]
        else:  # RECEIVED_SUB, RECEIVED_FAMILY_RANGE
            yield code, int(args[1], 0), int(args[2], 0), args[-1]


def low_families(table):
    low = set()
    for line in open(table, encoding="utf-8", errors="replace"):
        m = re.match(r"src/handlers/(\w+)\.cpp\t(\d+)/(\d+)", line)
        if m and int(m.group(3)) and 2 * int(m.group(2)) < int(m.group(3)):
            low.add(m.group(1))
    return low


def payloads():
    own = struct.pack("<I", OWN_ID)
    yield bytes(PAYLOAD)
    yield bytes([1]) * PAYLOAD
    yield own * (PAYLOAD // 4)
    yield bytes(i % 7 + 1 for i in range(PAYLOAD))
    yield bytes([2, 0, 0, 0]) + bytes(PAYLOAD - 4)
    yield bytes([0xFF]) * PAYLOAD
    for k in range(10):
        yield bytes([k]) + bytes(PAYLOAD - 1)


def main():
    table, out = sys.argv[1], sys.argv[2]
    low = low_families(table) | set(sys.argv[3:])
    groups = {}
    for code, first, last, family in rows():
        if family not in low:
            continue
        mode = 1 if family.startswith(BATTLE_FAMILIES) else 0
        subs = [None] if first is None else range(first, min(last, first + 40) + 1)
        for sub in subs:
            head = b"" if sub is None else bytes([sub])
            for p in payloads():
                groups.setdefault(mode, []).append(bytes([code]) + struct.pack("<H", len(head) + len(p)) + head + p)
    os.makedirs(out, exist_ok=True)
    for mode, messages in sorted(groups.items()):
        chunks, chunk = [], []
        for m in messages:
            if chunk and sum(map(len, chunk)) + len(m) > 64000:
                chunks.append(chunk)
                chunk = []
            chunk.append(m)
        chunks.append(chunk)
        for i, c in enumerate(chunks):
            with open(os.path.join(out, "handlers-mode%d-%02d" % (mode, i)), "wb") as f:
                f.write(bytes([7, mode]) + b"".join(c))
    print("%d handler files under half; seeds in %s" % (len(low), out))


if __name__ == "__main__":
    main()

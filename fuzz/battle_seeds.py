#!/usr/bin/env python3
"""Crafted inputs of the battle message targets, shaped as the server sends them.

    fuzz/battle_seeds.py [CORPUS_DIR]

writes the inputs into CORPUS_DIR/battlemsgs and CORPUS_DIR/battle (the
checked-in fuzz/corpus by default), each a run of messages of a code byte, a
16-bit length (low byte first) and the payload.

The battlemsgs inputs play on the target's battle: the loopback server's
scripted start (battle mode 1) and roster, the own fighter 1000 at row 10,
column 6 in camp 1, a party mate 7001 who has no character on the map (so
he enters with no life), and two wolves in camp 2. The inputs bring in the
players the map holds (1001, 1002), computer fighters and mercenaries, and
then send the formations and arrays, the field updates, the effect codes,
ground items, walks, waits, actions and lives that the battle route reads.

The battle inputs start a battle themselves (0xD1) in the modes whose rules
the route's readers keep apart (5, 7, 11, 13, 14, 15, 20, 24, 26, 29, 31),
with a roster of the own fighter, a player and computer fighters of the
kinds those rules name, and then the messages those rules change.
"""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OWN = 1000  # the fuzz targets' own character
MAN1, MAN2 = 1001, 1002  # the other characters on the fuzz targets' map
MATE = 7001  # the loopback server's party mate, not on the map
NPC_BASE = 100000000


def npc(slot, kind):
    return NPC_BASE + slot * 100000 + kind


WOLF0, WOLF1 = npc(0, 40001), npc(1, 40001)


def u8(*v):
    return bytes(x & 0xFF for x in v)


def u16(*v):
    return b"".join(struct.pack("<H", x & 0xFFFF) for x in v)


def i32(*v):
    return b"".join(struct.pack("<i", x) for x in v)


def msg(code, payload):
    return u8(code) + u16(len(payload)) + payload


# ---- payloads of the battle route ----

def battle_start(mode, battle_map, join=0):
    return u16(1) + i32(77) + u8(0, 0, 0, mode, 0, 1) + i32(battle_map, 0) + u16(join, 0)


def roster(fighters, long_form=False):
    """0xDC: (id, camp, row, col, dir, life, event object, status, hidden, owner, max life)."""
    body = b""
    for f in fighters:
        fid, camp, row, col, d, life = f[:6]
        event, status, hidden, owner, max_life = (list(f[6:]) + [0, 0, 0, 0, 0][len(f) - 6:])[:5]
        body += i32(fid) + u8(camp, row, col, d) + i32(life) + u16(event)
        body += (u16(status) if long_form else u8(status)) + u8(hidden) + i32(owner)
        if long_form:
            body += u8(1 if max_life else 0) + i32(max_life)
    return u16(len(fighters)) + body


def players_join(fighters, word_status=False):
    """0xDB: (id, camp, life, event object, status bits)."""
    body = b""
    for fid, camp, life, event, status in fighters:
        body += i32(fid) + u8(camp) + i32(life) + u16(event) + (u16(status) if word_status else u8(status))
    return u8(len(fighters)) + body


def camp_join(camp, fighters, word_status=False):
    """0xDD: (id, life, event object, status bits)."""
    body = b""
    for fid, life, event, status in fighters:
        body += i32(fid) + i32(life) + u16(event) + (u16(status) if word_status else u8(status))
    return u8(len(fighters), camp) + body


def npc_entry(fid, camp, row, col, d, wait=20, move=4, owner=0, life=0):
    return i32(fid) + u8(camp, row, col, d, wait, move) + i32(owner, life)


def mercenary_entry(fid, owner, level=10, life=400, order=1, wait=20, move=4):
    return i32(fid) + u8(wait, move) + i32(owner) + u16(level) + i32(life) + u8(order)


def waits(entries):
    return u16(len(entries)) + b"".join(i32(fid) + u8(w, r) for fid, w, r in entries)


def walk(fid, row, col, kind=None):
    return i32(fid) + u8(row, col) + (u8(kind) if kind is not None else b"")


def lives(entries):
    return u8(0) + b"".join(i32(fid, life) for fid, life in entries)


def action(fid, kind, level=1, effect=0, effect_kind=0, row=10, col=10, row2=0, col2=0, d=2):
    return i32(fid) + u8(kind, level) + i32(effect) + u8(effect_kind, row, col, row2, col2, d)


def status_words(entries):
    return b"".join(i32(fid) + u8(index) + u16(raw) for fid, index, raw in entries)


def effects(fid, codes):
    return b"".join(i32(fid) + u8(c) for c in codes)


def pairs(fid_values, fmt_value):
    return b"".join(i32(fid) + fmt_value(v) for fid, v in fid_values)


# The players the map holds, joining the battle of the battlemsgs target.
JOIN_MEN = msg(0xDB, players_join([(MAN1, 1, 500, 0, 0), (MAN2, 2, 450, 0, 1)]))


def battlemsgs_inputs():
    inputs = {}

    inputs["formations-and-arrays"] = JOIN_MEN + b"".join([
        # Formations: the own fighter and a mate of its camp join one, it
        # is completed (nine members), the own fighter cancels it; a fighter
        # of the other camp, a computer fighter and an unknown kind.
        msg(0xE2, i32(OWN) + u8(1, 9, 0) + i32(MAN1) + u8(1, 3, 2) + i32(MAN2) + u8(2, 9, 0) + i32(WOLF0) + u8(1, 9, 0)),
        # A fighter in a formation walks: its formation's cells go along.
        msg(0xD3, walk(MAN1, 11, 7, 1)),
        msg(0xE2, i32(MAN1) + u8(5, 4, 0) + i32(OWN) + u8(0, 0, 0)),
        msg(0xE2, i32(OWN) + u8(3, 2, 1) + i32(MAN1) + u8(0, 0, 0) + i32(OWN)[:3]),
        # Arrays placed by the own fighter (the room check) and a mate,
        # then taken away; a record of an unknown fighter.
        msg(0xEC, i32(OWN, 230701, MAN1, 230801, 4242, 5)),
        msg(0xEE, i32(OWN) + u16(2307, 2308, 2309, 3800, 2306) + i32(MAN1) + u16(1, 2, 3, 4, 2308)),
        msg(0xEC, i32(OWN, 0, MAN1, 0)),
        msg(0xEE, i32(OWN) + u16(0, 0, 0, 0, 2307) + i32(99) + u16(0, 0, 0, 0, 0)),
        # A formation's member leaves the battle.
        msg(0xE2, i32(MAN1) + u8(4, 2, 0)),
        msg(0xEC, i32(MAN1, 230901)),
        msg(0xE6, i32(MAN1)),
    ])

    inputs["field-updates"] = JOIN_MEN + b"".join([
        msg(0xDE, i32(WOLF0) + u8(7)),
        msg(0xDE, i32(OWN) + u8(8)),
        msg(0xDF, b""),
        msg(0xE0, i32(OWN, 120, WOLF0, 40, 555, 1)),
        msg(0xE1, status_words([(OWN, 3, 30005), (WOLF0, 2, 29990), (MAN1, 10, 30000), (OWN, 10, 30000)])),
        msg(0xE1, status_words([(4242, 1, 30000), (OWN, 28, 30000)])),
        msg(0xE1, status_words([(OWN, 1, 62768)])),
        msg(0xE7, i32(OWN) + u8(3) + i32(WOLF1) + u8(5) + i32(MAN2) + u8(1)),
        msg(0xF5, i32(MAN1)),
        msg(0xF5, i32(WOLF0)),
        msg(0xE3, i32(OWN) + u8(11, 7, 2)),
        msg(0xE3, i32(WOLF0) + u8(9, 15, 1)),
        msg(0xE3, i32(4242) + u8(1, 1, 1)),
        msg(0xE4, u8(5, 5) + u16(40421) + u8(6, 6) + u16(100) + u8(7, 7) + u16(0)),
        msg(0xE8, i32(OWN) + u8(5, 5)),
        msg(0xE8, i32(MAN1) + u8(6, 6)),
        msg(0xE8, i32(OWN) + u8(251, 0)),
        msg(0xE4, u8(251, 1) + u16(1)),
        msg(0xE5, i32(OWN) + u16(12) + u8(1, 2)),
        msg(0xE5, i32(4242) + u16(12) + u8(1, 2)),
        msg(0xF1, u16(3)),
        msg(0xF4, u8(1)),
        msg(0xF4, u8(2)),
        msg(0xF6, u8(0)), msg(0xF6, u8(1)), msg(0xF6, u8(2)), msg(0xF6, u8(3)),
        msg(0xF6, u8(4)), msg(0xF6, u8(5)), msg(0xF6, u8(6)),
        msg(0xDE, i32(OWN) + u8(7)),
        msg(0xF9, u8(2)),
        msg(0xF9, u8(0)),
        msg(0xF9, u8(1)),
        msg(0xDA, b""), msg(0xFD, b""), msg(0xED, b""),
    ])

    own_codes = [0, 1, 17, 18, 19, 20, 21, 33, 34, 44, 45, 46, 47, 48, 53, 58, 59, 62, 70, 71, 72, 73, 74, 80, 84]
    inputs["effect-codes"] = JOIN_MEN + b"".join([
        msg(0xEF, effects(OWN, own_codes)),
        msg(0xEF, effects(WOLF0, [1, 13, 14, 17, 18, 19, 20, 30]) + effects(4242, [5]) + effects(MAN1, [47, 71])),
        # The effect links end with two lives taken.
        msg(0xD8, lives([(OWN, 250), (WOLF0, 100)])),
        msg(0xD8, lives([(OWN, 240), (WOLF0, 90)])),
    ])

    inputs["fighters-leave"] = JOIN_MEN + b"".join([
        msg(0xEC, i32(MAN2, 230701)),
        msg(0xE6, i32(WOLF1)),
        msg(0xE6, i32(MAN1)),
        msg(0xE6, i32(MAN2)),
        msg(0xE6, i32(4242)),
        # The own fighter stays as a spectator.
        msg(0xE6, i32(OWN) + u8(1)),
        msg(0xE6, i32(OWN)),
    ])

    inputs["own-fighter-leaves"] = JOIN_MEN + msg(0xE6, i32(OWN)) + msg(0xD3, walk(MAN1, 10, 8))

    inputs["fighters-enter"] = b"".join([
        msg(0xDB, players_join([(MAN1, 1, 500, 0, 0x0101), (MAN2, 2, 0, 3, 0xFFFF)], word_status=True)),
        msg(0xDB, players_join([(4242, 1, 200, 0, 0), (NPC_BASE + 5, 2, 1, 0, 0)])),
        msg(0xDB, u8(0)),
        msg(0xDD, camp_join(2, [(OWN, 280, 0, 1), (MAN2, 300, 0, 2), (4343, 90, 0, 0), (npc(5, 40002), 70, 2, 3)])),
        msg(0xDD, camp_join(1, [(MAN2, 310, 0, 0x0204), (npc(6, 40003), 80, 0, 1), (npc(5, 40002), 70, 0, 0)],
                            word_status=True)),
        msg(0xDD, u8(0, 1)),
        msg(0xE9, npc_entry(npc(7, 40243), 2, 14, 10, 4)),
        msg(0xE9, npc_entry(npc(8, 60360), 2, 14, 11, 4)),
        msg(0xE9, npc_entry(npc(9, 60443), 2, 14, 12, 4)),
        msg(0xE9, npc_entry(npc(10, 40117), 2, 0, 0, 4, owner=OWN, life=900)),
        msg(0xE9, npc_entry(npc(11, 60236), 2, 15, 13, 255, owner=MAN1, life=800)),
        msg(0xE9, npc_entry(npc(12, 38520), 1, 9, 6, 2, owner=OWN)),
        msg(0xE9, npc_entry(npc(13, 38179), 1, 9, 7, 2, owner=OWN)),
        msg(0xE9, npc_entry(npc(14, 39035), 2, 16, 10, 1)),
        msg(0xE9, npc_entry(npc(15, 42102), 2, 16, 11, 1, owner=77777)),
        msg(0xE9, npc_entry(npc(7, 40243), 2, 14, 10, 4)),
        msg(0xE9, npc_entry(MAN1, 1, 1, 1, 1)),
        msg(0xEA, mercenary_entry(npc(20, 40010), OWN)),
        msg(0xEA, mercenary_entry(npc(21, 40011), MAN1, level=3, life=120, order=2)),
        msg(0xEA, mercenary_entry(npc(22, 40012), 99999)),
        msg(0xEA, mercenary_entry(npc(23, 40013), 0)),
        msg(0xEA, mercenary_entry(-5, OWN)),
        msg(0xF8, i32(npc(20, 40010)) + u16(12) + u8(3) + i32(npc(21, 40011)) + u16(4) + u8(1) +
            i32(npc(22, 40012)) + u16(1) + u8(1)),
        msg(0xF7, i32(npc(20, 40010)) + u8(2)),
        msg(0xF7, i32(npc(24, 40014)) + u8(2)),
        msg(0xF7, i32(NPC_BASE + 251 * 100000) + u8(2)),
        # A second roster in the long form: players the map holds and
        # lacks, hidden ones, computer fighters with owners and maximum lives.
        msg(0xDC, roster([
            (OWN, 1, 10, 6, 2, 300, 0, 0, 1, 0, 0),
            (MAN1, 1, 11, 6, 2, 260, 0, 0x0300, 0, 0, 900),
            (MAN2, 2, 12, 9, 2, 0, 4, 0, 2, 0, 0),
            (8888, 1, 13, 6, 2, 100, 0, 0, 0, 0, 0),
            (npc(30, 38520), 1, 9, 9, 2, 50, 0, 0, 0, OWN, 0),
            (npc(31, 38179), 1, 9, 10, 2, 50, 0, 0, 0, OWN, 0),
            (npc(32, 60237), 2, 15, 15, 255, 70, 0, 0, 0, MAN1, 5000),
            (npc(33, 40005), 2, 15, 16, 3, 0, 7, 0x0001, 0, 0, 0),
            (WOLF0, 2, 10, 14, 6, 120),
        ], long_form=True)),
        msg(0xDC, u16(0)),
        msg(0xDC, roster([(NPC_BASE + 251 * 100000 + 1, 2, 1, 1, 1, 1)])),
    ])

    inputs["turns-and-marks"] = JOIN_MEN + b"".join([
        msg(0xC6, b""),
        msg(0xD2, u8(1, 32, 35)),
        msg(0xD2, u8(1, 10, 12)),
        msg(0xD2, u8(2, 20, 21, 30, 31)),
        msg(0xD2, u8(3, 32, 35, 1, 10, 12, 0, 40, 41, 1)),
        msg(0xD2, u8(4) + i32(7, 8, 9, 10)),
        msg(0xD2, u8(4) + i32(7)),
        msg(0xD2, u8(5) + i32(MAN1, 999)),
        msg(0xD2, u8(5) + i32(WOLF0, 999)),
        msg(0xD2, u8(6)),
        msg(0xD2, u8(1, 0) + u8(255)),
        # More marks than the list holds: the last ones are dropped.
        msg(0xD2, u8(2) + b"".join(u8(4 * k, 40) for k in range(7))),
        msg(0xD5, waits([(OWN, 20, 4), (MAN1, 22, 3), (MAN2, 25, 2), (4242, 1, 1), (WOLF0, 30, 5), (WOLF1, 30, 6),
                         (npc(40, 1), 1, 1)])),
        msg(0xD5, u16(60) + i32(OWN) + u8(9, 9)),
        msg(0xD3, walk(MAN1, 12, 8, 0)),
        msg(0xD3, walk(MAN2, 12, 9)),
        msg(0xD3, walk(OWN, 12, 9)),
        msg(0xD4, walk(WOLF0, 10, 12, 1)),
        msg(0xD4, walk(WOLF1, 12, 12)),
        msg(0xD4, walk(MAN1, 12, 12)),
        msg(0xD4, walk(npc(41, 1), 12, 12)),
        msg(0xD6, i32(MAN2) + u8(1) + i32(WOLF1) + u8(3) + i32(4242) + u8(2)),
        msg(0xD7, action(OWN, 16, effect=230101, effect_kind=1, row=10, col=12)),
        msg(0xD7, action(MAN1, 3, effect=0, row=10, col=14)),
        msg(0xD7, action(WOLF0, 2, effect=1, row=10, col=6)),
        msg(0xD7, action(4242, 2)),
        msg(0xE6, i32(MAN2) + u8(0)),
        msg(0xDB, players_join([(MAN2, 1, 400, 0, 0)])),
        msg(0xD8, lives([(OWN, 260), (MAN1, 600), (WOLF0, 60), (WOLF1, 200), (4242, 1)])),
        msg(0xD8, lives([(MAN1, 0), (WOLF0, 0), (OWN, 0)])),
        msg(0xD8, lives([(OWN, 10)]) + u8(1, 2)),
        msg(0xD8, b""),
        msg(0xD9, u8(0) + i32(OWN, 5, WOLF0, 6, 77, 8)),
        msg(0xD9, b""),
    ])
    return inputs


def battle_inputs():
    """Battles of the modes with rules of their own, started by the input."""
    inputs = {}
    mode_kinds = {
        5: [40001],
        7: [22074, 22100],
        11: [40001],
        13: [58058, 58066, 58088, 58128, 58130, 58131],
        14: [60718, 19076],
        15: [41391, 44003, 44016],
        20: [40001],
        24: [60681],
        26: [40001],
        29: [60991],
        31: [40001],
    }
    for mode, kinds in sorted(mode_kinds.items()):
        battle_map = 1736808 if mode == 14 else 9601 if mode == 13 else 770000
        npcs = [(npc(s, k), 2, 14, 6 + 2 * s, 0, 500) for s, k in enumerate(kinds)]
        stream = [
            msg(0xD1, battle_start(mode, battle_map)),
            msg(0xDC, roster([(OWN, 1, 10, 6, 2, 300), (MAN1, 1, 11, 6, 2, 260)] + npcs)),
            msg(0xD5, waits([(OWN, 20, 4), (MAN1, 22, 3)] + [(f[0], 30, 3) for f in npcs])),
            msg(0xC6, b""),
            msg(0xE3, i32(OWN) + u8(11, 8, 2)),
            msg(0xE1, status_words([(npcs[0][0], 2, 30005)])),
        ]
        stream += [msg(0xE9, npc_entry(npc(20 + j, k), 2, 15, 6 + j, 0, owner=OWN)) for j, k in enumerate(kinds)]
        stream += [msg(0xEA, mercenary_entry(npc(30 + j, k), OWN)) for j, k in enumerate(kinds)]
        stream += [
            msg(0xD3, walk(OWN, 10, 7)),
            msg(0xD7, action(MAN1, 2)),
            msg(0xE8, i32(OWN) + u8(11, 8)),
            msg(0xD8, lives([(MAN1, 0), (npcs[0][0], 100)])),
            msg(0xD8, lives([(OWN, 0)])),
            msg(0xE6, i32(MAN1) + u8(1)),
            msg(0xE6, i32(OWN) + u8(1)),
        ]
        inputs[f"mode-{mode}-rules"] = b"".join(stream)
    # On the fields 9601..9603 outside the zone battles no cell takes an
    # array: the own fighter's placement fails.
    inputs["array-without-room"] = b"".join([
        msg(0xD1, battle_start(1, 9601)),
        msg(0xDC, roster([(OWN, 1, 10, 6, 2, 300), (npc(0, 40001), 2, 14, 6, 0, 500)])),
        msg(0xEC, i32(OWN, 230701)),
    ])
    # The exit cells of field 9601 in battle mode 13.
    inputs["mode-13-exit-cells"] = b"".join([
        msg(0xD1, battle_start(13, 9601)),
        msg(0xDC, roster([(OWN, 1, 85, 65, 2, 300), (MAN1, 2, 27, 64, 2, 300), (npc(0, 58058), 2, 14, 6, 0, 500)])),
        msg(0xD3, walk(MAN1, 28, 64)),
    ])
    return inputs


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus")
    for target, inputs in (("battlemsgs", battlemsgs_inputs()), ("battle", battle_inputs())):
        folder = os.path.join(corpus, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in inputs.items():
            with open(os.path.join(folder, f"crafted-{name}"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Seeds of the populated-game target for the handler files its corpus reaches least.

    fuzz/handler_seeds.py COVERAGE_TABLE OUT_DIR [--name=NAME] [FAMILY...]

COVERAGE_TABLE is what scripts/fuzz_coverage prints (a "path<TAB>reached/lines"
line per file). For each handler file (the last column of the list's rows)
with less than half its lines reached, and each FAMILY named (a handler
file's path below src/ without ".cpp", such as features/sea/sea_received, whose
messages feed a window's reader; the inputs are named after them, or after
NAME), every built row of src/handlers/received_codes.inc (and of the
features' row files it includes) that routes to it gives messages: for each sub-code of the row (at most 41), the
payload patterns below (zeros, ones, the loopback own character's id, small
counts, 0xFF) and the ten second bytes 0..9 followed by zeros. A row without
sub-codes also gets its first byte swept (0..255 after zeros, 0..63 after the
patterns, and the first two bytes 0..15 each before a count of one). The
messages are packed into inputs of at most 64000 bytes, after the state byte
7 (own child, ship at sea and sect pages) and the battle byte (mode 1 for the
battle families, else 0).

Beside them come the crafted inputs of crafted(): messages shaped as the
server sends them, for the game states of the populated-game target's state
byte (an open shop, a trade, the own plot, Enter after every message, a
frame tick after every message, a war of mode 19), and with the player's
actions (the battle byte's bit 7) the windows the player opens: a card used
from the bags, the exchange command, the child visit list, the children on
the map, with presses, keys, typing and frames.
"""
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OWN_ID = 10001  # loopback::LoopbackServer::LoginReply::loginId
PAYLOAD = 96
BATTLE_FAMILIES = ("battle", "hero", "hq_", "war", "competitions_received_five_man", "sparring")


def list_text(rel="handlers/received_codes.inc"):
    """The list of received codes with the row files it includes (the
    features' and the battle's own rows) in their places."""
    text = open(os.path.join(ROOT, "src", rel), encoding="utf-8").read()
    return re.sub(r'(?m)^#include "([\w/]+_received_codes\.inc)"$', lambda m: list_text(m.group(1)), text)


def rows():
    text = list_text()
    for m in re.finditer(r"^(RECEIVED[A-Z_]*)\(([^)]*)\)", text, re.M):
        kind, args = m.group(1), [a.strip() for a in m.group(2).split(",")]
        if kind.endswith("TODO"):
            continue
        code = int(args[0], 16)
        if kind in ("RECEIVED", "RECEIVED_ROUTINE", "RECEIVED_BATTLE"):
            yield code, None, None, args[-1]
        elif kind in ("RECEIVED_FAMILY", "RECEIVED_FAMILY_ROUTINE"):
            yield code, int(args[1], 0), int(args[1], 0), args[-1]
        else:  # RECEIVED_SUB, RECEIVED_FAMILY_RANGE
            yield code, int(args[1], 0), int(args[2], 0), args[-1]


def low_families(table):
    low = set()
    for line in open(table, encoding="utf-8", errors="replace"):
        m = re.match(r"src/(\S+)\.cpp\t(\d+)/(\d+)", line)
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


def sweeps(code):
    """The first-byte sweeps of a row without sub-codes."""
    for first in range(256):
        yield bytes([code]) + struct.pack("<H", PAYLOAD) + bytes([first]) + bytes(PAYLOAD - 1)
    for first in range(64):
        for p in list(payloads())[1:4]:
            body = bytes([first]) + p[1:]
            yield bytes([code]) + struct.pack("<H", len(body)) + body
    for first in range(16):
        for second in range(16):
            body = bytes([first, second, 1]) + bytes(PAYLOAD - 3)
            yield bytes([code]) + struct.pack("<H", len(body)) + body


def msg(code, body):
    return bytes([code]) + struct.pack("<H", len(body)) + body


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


# Populated-game state bits (fuzz/fuzz_populated.cpp).
CHILD, SHIP, SECT, SHOP, TRADE, PLOT, ENTER, TICK = 1, 2, 4, 8, 16, 32, 64, 128
# The battle byte's bit 7: the player acts (records of code 0xFF).
ACTS = 128
TRADER = 20002  # loopback::LoopbackServer::kTrader
OTHER = 1001  # a character of the loopback crowd


def gm_record():
    rec = bytearray(5678)
    rec[0:4] = u32(OTHER)
    rec[4] = 4
    rec[5:9] = b"GMGM"
    for i in range(16):  # the advanced skills: grade, kind, level, experience
        at = 3712 + 8 * i
        rec[at] = i % 4
        rec[at + 1] = i % 12
        rec[at + 2:at + 4] = u16(i + 1)
        rec[at + 4:at + 8] = u32(100 * i)
    for n in range(50):  # the martial arts
        at = 367 + 9 * n if n < 16 else 4646 + 9 * (n - 16)
        rec[at + 1:at + 3] = u16(n)
        rec[at + 7:at + 9] = u16(1000 + n if n % 3 else 0)
    for i in range(0, 400, 7):  # some items
        rec[645 + 5 * i:645 + 5 * i + 2] = u16(11001 + i)
        rec[645 + 5 * i + 4] = 50
    rec[3840:3848] = struct.pack("<d", 45000.5)
    return bytes(rec)


def act(kind, body=b""):
    """A player's action of the populated-game target (with ACTS)."""
    return msg(0xFF, bytes([kind]) + body)


def frames(n):
    return act(0, bytes([n - 1]))


def press(x, y, kind=1):
    return act(kind, u16(x) + u16(y))


def key(k):
    return act(7, bytes([k]))


def kid(parent, state, x, y, figure=3, work=(0, 0), transform=0):
    """A 39-byte kid record: id, figure, sex, worn items, name, state, work item and zone, place, transformation."""
    name = b"kid%d" % (parent % 100)
    return (u32(parent + 30000000) + bytes([figure, 1 + parent % 2]) + u16(0) * 3 + bytes([len(name)]) +
            name.ljust(16, b"\0") + bytes([state]) + u16(work[0]) + bytes([work[1]]) + u16(x) + u16(y) +
            u16(transform))


def short(text):
    return bytes([len(text)]) + text.ljust(16, b"\0")


def visit_child(child, guardian, sex, stage):
    return (u16(child) + bytes([guardian, sex, stage, 0]) + u32(40000 + child) + short(b"child%d" % child) +
            short(b"father") + short(b"mother") + bytes([child % 17, (3 * child) % 17]))


def player_windows():
    """(name, state, battle byte, messages) of the windows the player opens."""
    own = OWN_ID
    enter = 13
    # The card collection: cards given, one used (its window opens), its
    # pages, list, search, sort, an album card put into its set (the
    # question answered), the claim, the close box.
    cards = [msg(0x77, u16(c) + bytes(3) + bytes([1])) for c in (16101, 16102, 16103, 16104)]
    cards += [msg(0xA9, bytes([151, 53]) + u16(n)) for n in (1, 2)]
    cards += [msg(0xA9, bytes([151, 55]) + u16(4))]
    cards += [act(4, u16(16101)), frames(3), press(150, 165), frames(2), press(150, 200), press(586, 360),
              frames(2), act(6, b"\xcb\xc4"), press(348, 459), frames(2), press(285, 499), frames(3),
              press(162, 499), frames(2), press(388, 373, 3), frames(2), key(enter), frames(2),
              press(428, 373, 3), frames(1), key(27), press(682, 499), frames(2), press(743, 59), frames(2)]
    cards += [act(4, u16(16102)), frames(2), press(388, 373, 3), key(enter), frames(2)]
    yield "cards", ENTER, ACTS, cards
    yield "cards-ticks", ENTER | TICK, ACTS, cards
    yield "cards-without-toolkit", 0, ACTS, cards
    # The item exchange: the command opens it; its tabs, the filter, an
    # exchange of two units typed into the quantity prompt, the scroll, the close.
    exchange = [act(5), frames(2)]
    for tab in range(1, 8):
        exchange += [press(86 + 65 * tab + 26, 120), frames(1)]
    exchange += [press(86 + 65 + 26, 120), press(136, 79), frames(1), press(136, 79), frames(1)]
    for row in range(3):
        exchange += [press(510, 190 + 100 * row), frames(1), act(6, b"2"), key(enter), frames(1)]
    exchange += [press(510, 190), act(6, b"150"), key(enter), press(510, 190), key(27)]
    exchange += [press(632, 440), frames(1), press(632, 130), frames(1), press(628, 68), frames(2)]
    exchange += [msg(0x77, u16(c) + bytes(3) + bytes([9])) for c in (28055, 13001, 11001)]
    exchange += [act(5), frames(1), press(86 + 65 * 2 + 26, 120), press(510, 190), act(6, b"1"), key(enter)]
    yield "exchange", ENTER, ACTS, exchange
    yield "exchange-ticks", ENTER | TICK, ACTS, exchange
    # The child visit: the children in care (boys and girls of every stage),
    # their last visits, frames of the walking figure, the figure and the
    # buttons clicked, the close box.
    children = b"".join(visit_child(c, 1 + c % 2, 1 + c % 2, 1 + c % 5) for c in range(1, 7))
    times = b"".join(u16(c) + struct.pack("<d", 45000.25 + c if c % 3 else 0.5) + struct.pack("<d", 45100.75)
                     for c in range(1, 7))
    visit = [msg(0xBF, bytes([67, 6]) + children), msg(0xBF, bytes([84, 6]) + times)]
    for k in range(6):
        visit += [frames(32), press(242 + 40 * k, 250), frames(8), press(352, 402), frames(16)]
    visit += [press(242, 402), frames(4), press(352, 402), frames(32), frames(32), frames(32)]
    visit += [msg(0xBF, bytes([84, 2]) + times[:36]), frames(8), press(662, 87), frames(2)]
    visit += [msg(0xBF, bytes([67, 1]) + visit_child(9, 2, 2, 5)), frames(32), press(662, 87)]
    visit += [msg(0xBF, bytes([67, 0])), frames(2)]
    yield "child-visit", ENTER, ACTS, visit
    yield "child-visit-own-child", ENTER | CHILD, ACTS, visit
    # The children on the map: others' kids with their parents, at work,
    # transformed; state changes that send them home in a whirl and walk
    # their town routes, their return, and many frames.
    kids = b"".join([kid(OTHER, 0, 2000, 1500), kid(OTHER + 1, 4, 2100, 1500, work=(16121, 2)),
                     kid(OTHER + 2, 0, 2200, 1600, figure=130, transform=1), kid(OTHER + 3, 1, 2050, 1550)])
    walks = [msg(0xBF, bytes([82]) + u16(4) + kids), frames(32)]
    for child, state in ((OTHER, 5), (OTHER + 3, 6), (own, 5)):
        walks += [msg(0xBF, bytes([76]) + u32(child + 30000000) + bytes([state])), frames(32)]
    walks += [frames(32)] * 6
    walks += [msg(0xBF, bytes([77]) + u32(OTHER + 30000000)), frames(32), frames(32)]
    walks += [msg(0xBF, bytes([76]) + u32(own + 30000000) + bytes([4])), frames(32)]
    walks += [msg(0xBF, bytes([94, 5])), frames(32), msg(0xBF, bytes([77]) + u32(own + 30000000)), frames(32)]
    walks += [msg(0xBF, bytes([83]) + u32(OTHER + 1 + 30000000) + u16(7000)), frames(32)]
    walks += [msg(0xBF, bytes([78]) + u32(OTHER + 2 + 30000000)), frames(32)]
    yield "children-on-the-map", CHILD, ACTS, walks
    yield "children-on-the-map-ticks", CHILD | TICK, ACTS, walks
    yield "children-at-sea", CHILD | SHIP, ACTS, walks


def crafted():
    """(name, state, battle mode, messages) of the crafted inputs."""
    own = OWN_ID
    # The shop: goods, refusals, the sell prices, buying and selling results.
    goods = b"\0" + b"".join(u16(i) + u16(0) + u32(100 + i) for i in (13001, 11001, 22001))
    sell = b"".join(u16(i) + u16(0) + bytes([0]) + u32(90) for i in (11001, 13001))
    buy = b"".join(bytes([st]) + u16(13001) + u16(0) + u32(5000) for st in (0, 2, 3, 1))
    sold = b"".join(bytes([st]) + u16(11001) + u16(0) + bytes([0]) + u32(6000) for st in (0, 2, 3))
    shop = [msg(0x09, goods), msg(0x1B, sell), msg(0x0A, buy), msg(0x34, sold), msg(0x09, b"\x01"),
            msg(0x09, goods), msg(0x09, b"\x02"), msg(0x0A, buy[:9]), msg(0x34, sold[:10])]
    yield "shop-visit", SHOP, 0, shop
    yield "shop-visit-ticks", SHOP | TICK, 0, shop
    yield "shop-without-visit", 0, 0, shop
    # The trade: items put and taken back by both sides, money, the states, the end.
    def item(player, action, item_id):
        return msg(0x20, bytes([1, 1]) + u32(player) + bytes([action]) + u16(4) + u16(item_id) + u16(0) + bytes([0, 0]))
    trade = [item(own, 1, 11001), item(TRADER, 1, 22001), item(own, 2, 11001), item(TRADER, 2, 22001),
             msg(0x21, u32(own) + u32(10)), msg(0x21, u32(TRADER) + u32(700))]
    trade += [msg(0x23, bytes([st]) + u32(TRADER)) for st in (1, 3, 5, 4)]
    yield "trade-done", TRADE, 0, trade + [msg(0x22, b"")]
    yield "trade-cancelled", TRADE | TICK, 0, trade + [msg(0x23, bytes([0]) + u32(TRADER))]
    yield "trade-by-server", TRADE, 0, trade + [msg(0x23, bytes([2]) + u32(TRADER)), msg(0x23, bytes([6]))]
    yield "trade-asked", 0, 0, [msg(0x1F, u32(OTHER) + u32(own)), msg(0x1F, u32(own) + u32(TRADER))] + trade
    # The game master's views: a player's full record, the chat bans, an address.
    gm = [msg(0xAC, bytes([1]) + gm_record())]
    gm += [msg(0x8C, bytes([k])) for k in (1, 2, 3, 4)]
    gm += [msg(0x8C, bytes([5]) + b"".join(u16(10 * k) + bytes([k]) for k in range(1, 7)))]
    gm += [msg(0x8C, bytes([5]) + u16(300) + bytes([1])), msg(0x8C, bytes([5]) + bytes(21))]
    gm += [msg(0x8D, u32(OTHER) + b"127.0.0.1")]
    yield "gm-views", 0, 0, gm
    # The result notices: every result, with a text; 14 with an item.
    results = [msg(0x1A, bytes([k]) + b"abc") for k in range(0, 110)]
    results.append(msg(0x1A, bytes([14, 2]) + u16(47001) + u16(0) + bytes([0])))
    yield "result-notices", 0, 0, results
    yield "result-notices-in-battle", 0, 1, results
    # The small notices: every sub-code and kind.
    notes = []
    notes.append(msg(0x5D, bytes([5]) + u16(3)))
    notes.append(msg(0x5D, bytes([6]) + u32(1001) + u32(5)))
    for kind in range(4):
        notes.append(msg(0x5D, bytes([7, kind]) + u16(kind + 1) + bytes([1]) + u32(7)))
    params = bytes([2]) + u32(5) + u16(3) + b"abc" + u32(6) + u16(0)
    for sub, kind in ((1, 1), (1, 2), (1, 3)):
        notes.append(msg(0x5D, bytes([sub, kind]) + params))
    for result in range(1, 6):
        notes.append(msg(0x5D, bytes([2, 1, result]) + u32(3001) + bytes(16)))
    effect = u32(3001) + bytes([1]) + u32(60) + u32(0) + u32(1) + u32(2) + u32(3)
    for mode in range(4):
        notes.append(msg(0x5D, bytes([2, 2, mode, 2]) + effect + effect))
    for result in (0, 1, 2, 3, 0xFF):
        notes.append(msg(0x5D, bytes([2, 3]) + u16(result) + u32(3001) + u32(11001) + bytes(8)))
    notes.append(msg(0x5D, bytes([2, 4]) + u32(12)))
    for reason in range(1, 17):
        notes.append(msg(0x5D, bytes([3, 2, reason])))
    for day in range(3):
        notes.append(msg(0x5D, bytes([4, 1]) + u16(day) + u16(day + 1) + bytes(8)))
    notes += [msg(0x5D, bytes([4, 2, r])) for r in (0, 1)]
    notes.append(msg(0x5D, bytes([8, 1]) + u16(77)))
    notes.append(msg(0x5D, bytes([8, 2, 2]) + u16(3) + b"abc" + u32(9) + u16(2) + b"de" + u32(8)))
    notes.append(msg(0x5D, bytes([8, 3, 2]) + bytes(40)))
    notes.append(msg(0x5D, bytes([9, 2]) + bytes([2]) + u16(11001) + u32(100) + u16(13001) + u32(200) + bytes(20)))
    notes.append(msg(0x5D, bytes([9, 1]) + bytes(40)))
    notes.append(msg(0x5D, bytes([10, 1]) + u32(OTHER) + u32(0) + bytes([0])))
    notes.append(msg(0xC7, bytes([0]) + u32(0) + b"hello"))
    notes.append(msg(0xC7, bytes([0]) + u32(OTHER) + b"hello"))
    notes.append(msg(0xC7, bytes([0]) + u32(0xFFFFFFFF) + b"x"))
    yield "small-notices", 0, 0, notes
    yield "small-notices-answered", ENTER, 0, notes
    # The own plot: the village's land list, plot changes, the own houses.
    def land(plot, style, owner):
        return u32(owner) + u32(0) + bytes([plot, style, 1, 1, plot % 3]) + bytes([4]) + b"name" + bytes(17)
    lands = b"".join(land(p, p % 4, own if p == 9 else OTHER) for p in range(1, 13))
    plot = [msg(0xBC, bytes([16]) + u16(21003) + lands), msg(0xBC, bytes([16]) + u16(22001) + lands)]
    plot += [msg(0xBC, bytes([34]) + u16(w) + land(p, 2, OTHER)) for w in (21003, 22001, 21020) for p in (1, 9)]
    plot += [msg(0xBC, bytes([31]) + u16(21003) + bytes([9, 2]) + u16(22001) + bytes([3, 0]))]
    plot += [msg(0xBC, bytes([31]) + u16(21003) + bytes([9, 0]))]
    plot += [msg(0xBC, bytes([16]) + u16(21003) + land(1, 1, 0x80000001))]
    yield "own-plot", PLOT, 0, plot
    yield "own-plot-ticks", PLOT | TICK, 0, plot
    yield "plot-outside", 0, 0, plot
    # The boxes and text inputs the messages open, answered by Enter.
    asks = [msg(0xBF, bytes([39]) + u16(12)), msg(0xBF, bytes([39]) + u16(3)),
            msg(0xBF, bytes([38]) + u32(OTHER)), msg(0xBF, bytes([85]) + u16(2)),
            msg(0xBA, bytes([17]) + u32(OTHER) + b"ship"), msg(0xB5, bytes([29])), msg(0xB5, bytes([31])),
            msg(0x7C, bytes([4])), msg(0x7C, bytes([1])), msg(0xBE, bytes([2])),
            msg(0xBA, bytes([30]) + u32(own) + bytes([1, 4]) + b"boat" + bytes(40)),
            msg(0xBA, bytes([30]) + u32(OTHER) + bytes([1, 4]) + b"boat" + bytes(40))]
    yield "boxes-answered", ENTER | CHILD | SECT, 0, asks
    yield "boxes-answered-ticks", ENTER | TICK | CHILD | SHIP | SECT, 0, asks
    yield "boxes-waiting", CHILD | SHIP, 0, asks
    # The self-made arts: every sub-code.
    arts = [msg(0xB6, bytes([sub, 1]) + u32(own) + u32(OTHER) + bytes(20)) for sub in range(0, 28)]
    arts += [msg(0xB6, bytes([sub, 2, 2]) + u32(own) + u32(OTHER) + bytes(20)) for sub in (7, 11)]
    arts += [msg(0xB6, bytes([sub, 1, 1]) + u32(own) + u32(OTHER) + bytes(20)) for sub in (7, 11)]
    arts += [msg(0xB6, bytes([sub, 2, 1]) + u32(own) + u32(OTHER) + bytes(20)) for sub in (7, 11)]
    arts += [msg(0xB6, bytes([3]) + bytes(24 * 3)), msg(0xB6, bytes([22]) + bytes(24 * 2))]
    arts += [msg(0xB6, bytes([19]) + u32(OTHER) + u16(1001) + u16(3)), msg(0xB6, bytes([1, 1, 2, 3]))]
    arts += [msg(0xB6, bytes([9]) + bytes(8) + bytes([1, 2, 3, 4, 5]))]
    yield "self-arts", 0, 0, arts
    yield "self-arts-in-battle", 0, 1, arts
    # The war of mode 19: the roster's starts open the war's battle.
    war = [msg(0xFC, bytes([4, start])) for start in (1, 2, 0)]
    war.append(msg(0xFC, bytes([4, 1]) + u32(own) + bytes(30)))
    yield "war19-roster", 0, 19, war
    yield "war19-roster-outside", TICK, 0, war
    # The battle fields: the siege field, the meadow and the headquarters
    # under several modes (the battle byte's top bits), a few frames each.
    for field, name in ((1, "siege"), (2, "meadow"), (3, "headquarters")):
        for mode in (1, 3, 5, 8, 12, 16):
            yield "field-%s-mode-%d" % (name, mode), TICK, field << 5 | mode, [msg(0x5D, bytes([5]) + u16(3))] * 4
    # The headquarters' buildings in its battle: the layout, their lives from
    # the field's first report, later lives (gates and towers damaged and
    # destroyed), marks, the areas' lives and damage, who runs the computer
    # fighters; ids of no slot and of a slot past the table.
    def field_id(slot, word):
        return 200000000 + slot * 100000 + word
    layout = bytes([1, 40, 50, 1, 41, 50, 2, 42, 50, 12, 50, 60, 13, 55, 65, 23, 60, 70, 29, 62, 72])
    words = [1, 1, 2, 12, 13, 23, 29]
    lives = b"".join(u32(field_id(k, w)) + bytes([(0, 10, 20, 30, 14, 0, 5)[k]]) for k, w in enumerate(words))
    hq = [msg(0xB4, bytes([8]) + layout), msg(0xF0, bytes([1]) + lives)]
    hq += [msg(0xF2, b"".join(u32(field_id(k, w)) + bytes([life]) for k, w in enumerate(words)))
           for life in (24, 12, 0)]
    hq += [msg(0xF3, u32(field_id(k, 1)) + bytes([1, 2, 3])) for k in (0, 1, 1600)]
    areas = b"".join(u32(field_id(k, 0)) + bytes([k % 2, 40 - 20 * k]) for k in range(3))
    hq += [msg(0xFA, areas), msg(0xFB, b"".join(u32(field_id(k, 0)) + bytes([life]) for k in range(3) for life in (30, 0)))]
    hq += [msg(0xEB, bytes([1])), msg(0xEB, bytes([0])), msg(0xF2, u32(0xFFFFFFFF) + bytes([0]))]
    hq += [msg(0xFA, u32(field_id(300, 0)) + bytes([0, 0])), msg(0xF0, bytes([2]) + lives[:7])]
    places = b"".join(u32(field_id(k, w)) + u32((35, 0, 9, -1)[k % 4]) for k, w in enumerate(words))
    hq += [msg(0xB4, bytes([8]) + layout), msg(0xA9, bytes([72, 1]) + places),
           msg(0xA9, bytes([73]) + b"".join(u32(field_id(k, w)) + u32(life) for k, w in enumerate(words) for life in (20, 0)))]
    for mode in (5, 12, 13):
        yield "headquarters-buildings-mode-%d" % mode, 0, 3 << 5 | mode, hq
    # The children walking in town: the own character on a map of the town
    # route lines, the town records of children walking there (some far
    # along their line, one transformed), one in another city; children
    # walking on to other maps, back and unknown; the own character going
    # back to the town, and frames between.
    def town_kid(parent, state, town, walked, transform=0):
        name = b"kid%d" % (parent % 100)
        return (u32(parent + 30000000) + bytes([3, 1 + parent % 2]) + u16(0) * 3 + bytes([len(name)]) +
                name.ljust(16, b"\0") + bytes([state]) + u16(town) + bytes([walked]) + u16(transform))
    town = [msg(0x08, u16(9852) + u16(400) + u16(400) + bytes([4])), msg(0x31, b"")]
    kids = [town_kid(OTHER, 5, 9811, 0), town_kid(OTHER + 1, 6, 9812, 40), town_kid(OTHER + 2, 5, 9811, 250),
            town_kid(OTHER + 3, 5, 8000, 10), town_kid(OTHER + 4, 6, 9811, 20, transform=130)]
    town += [msg(0xBF, bytes([101]) + u16(len(kids)) + b"".join(kids)), frames(16)]
    town += [msg(0xBF, bytes([83]) + u32(OTHER + k + 30000000) + u16(m))
             for k, m in ((0, 8000), (1, 9812), (9, 9811), (3, 9811), (0, 9811))]
    town += [frames(32), msg(0xBF, bytes([101]) + u16(2) + kids[1] + kids[4]), frames(8)]
    town += [msg(0x08, u16(8000) + u16(1080) + u16(792) + bytes([4])), msg(0x31, b""), frames(8)]
    kids = [town_kid(OTHER + 5, 5, 821, 3), town_kid(OTHER + 6, 6, 822, 200), town_kid(OTHER + 7, 5, 850, 3)]
    town += [msg(0xBF, bytes([101]) + u16(len(kids)) + b"".join(kids)), frames(16)]
    town += [msg(0xBF, bytes([83]) + u32(OTHER + k + 30000000) + u16(m)) for k, m in ((5, 822), (6, 9811), (7, 821))]
    town += [frames(32), msg(0x08, u16(9852) + u16(400) + u16(400) + bytes([4])), msg(0x31, b""), frames(8)]
    yield "kids-in-town", 0, ACTS, town
    # The auction house opened by its command: the channels' sales with their
    # bidders and the coming items, bids, the own ranks; bad channels, ids
    # and prices.
    def sale(channel, item, bidder, price, sale_byte=0, coming=2):
        return (bytes([channel]) + u16(item) + u16(0) + bytes([0, sale_byte]) + u32(bidder) + bytes([3]) + u32(price) +
                b"".join(u16(11001 + k) + u16(0) + bytes([0, k % 2]) for k in range(coming)))
    auction = [act(5, b"\x01"), frames(2)]
    auction += [msg(0x37, sale(c, 13001, OTHER, 500 * c)) for c in (1, 2, 3, 4)]
    auction += [msg(0x37, sale(1, 11001, -1, 10)), msg(0x37, sale(2, 11001, OTHER, -5)), msg(0x37, sale(5, 1, 1, 1)),
                msg(0x37, sale(3, 22001, own, 70, sale_byte=1, coming=9)), msg(0x37, sale(4, 13001, 99999, 1)[:9])]
    auction += [msg(0x3A, u32(b) + bytes([c]) + u32(p)) for b, c, p in ((OTHER, 1, 900), (own, 4, 1), (-1, 1, 1),
                                                                      (OTHER, 0, 5), (OTHER, 2, -1))]
    ranks = b"".join(bytes([c]) + u16(13001) + bytes([c + 1]) for c in (1, 2, 5, 4))
    auction += [msg(0xB5, bytes([32]) + ranks), frames(2), msg(0xB5, bytes([32])), frames(2)]
    auction += [press(400, 300), frames(2), key(27), frames(2)]
    yield "auction-house", ENTER, ACTS, auction
    yield "kids-in-town-own-child", CHILD, ACTS, town
    yield from player_windows()


def main():
    table, out = sys.argv[1], sys.argv[2]
    named = [a for a in sys.argv[3:] if not a.startswith("--name=")]
    low = low_families(table) | set(named)
    # Inputs for named families carry their names (or the --name= given),
    # beside those of a table alone.
    prefix = "-".join(["handlers"] + sorted(name.rsplit("/", 1)[-1] for name in named))
    for a in sys.argv[3:]:
        if a.startswith("--name="):
            prefix = "handlers-" + a[len("--name="):]
    groups = {}
    for code, first, last, family in rows():
        if family not in low:
            continue
        mode = 1 if family.rsplit("/", 1)[-1].startswith(BATTLE_FAMILIES) else 0
        subs = [None] if first is None else range(first, min(last, first + 40) + 1)
        for sub in subs:
            head = b"" if sub is None else bytes([sub])
            for p in payloads():
                groups.setdefault(mode, []).append(bytes([code]) + struct.pack("<H", len(head) + len(p)) + head + p)
        if first is None:
            groups.setdefault(mode, []).extend(sweeps(code))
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
            with open(os.path.join(out, "%s-mode%d-%02d" % (prefix, mode, i)), "wb") as f:
                f.write(bytes([7, mode]) + b"".join(c))
    for name, state, mode, messages in crafted():
        with open(os.path.join(out, "crafted-" + name), "wb") as f:
            f.write(bytes([state, mode]) + b"".join(messages))
    print("%d handler files under half; seeds in %s" % (len(low), out))


if __name__ == "__main__":
    main()

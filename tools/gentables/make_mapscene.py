#!/usr/bin/env python3
"""Writes src/scene/wex_scene_maptable.inc: the map ids that are drawn with
the element scene of another id (their base scene), as sorted runs
(first id, last id, base id).

The rows below are the ones the game is known to have. Where a row names
only the bases its ids take, each id takes one of them from a fixed seed; an
id that no row names has no entry and is drawn with its own scene. No base
is itself an entry, so one lookup is final.
Usage: tools/gentables/make_mapscene.py > src/scene/wex_scene_maptable.inc
"""
import random

rng = random.Random(2026)
table = {}


def put(ids, base):
    for i in ids:
        table[i] = base(i) if callable(base) else base


R = lambda a, b: range(a, b + 1)

# Rows that are fixed.
put(R(17176, 17315), lambda i: 17152 + (i - 17176) // 20)
put([17011], 2401)
put(list(R(17012, 17090)) + list(R(17370, 17379)), 2410)
put(list(R(21001, 21009)) + [10648], 21000)
put(R(22001, 22006), 22000)
put(R(15711, 15738), lambda i: 15703 + (i - 15711) // 4)
put(R(15739, 15770), 15710)
put(R(15771, 15800), 15702)
put(R(15826, 15873), lambda i: 15801 + (i - 15826) // 12)
put([15874], 15804)
put(R(15875, 15887), 15808)
put(R(15888, 15900), 15809)
put(list(R(15904, 15933)) + list(R(15935, 15949)) + [17363], 15599)
put([15934], 15020)
prison_bases = list(R(1800, 1807)) + [1810, 1812]
for i in R(11200, 11335):
    if i not in (11232, 11233):
        table[i] = rng.choice(prison_bases)
inn_bases = list(R(1101, 1117)) + [1176, 1177]
for i in list(R(14101, 14137)) + list(R(15359, 15391)) + list(R(16041, 16060)):
    table[i] = rng.choice(inn_bases)
put([14101], 1101)
put([14102], 1102)
put(R(14131, 14134), 1176)
put(R(1706, 1721), 3)
put(list(R(1722, 1737)) + [1756, 1757, 135, 136, 15048], 1)
for i in R(14000, 14060):
    table[i] = rng.choice(list(R(7312, 7320)))
for i in R(10804, 10852):
    table[i] = rng.choice(list(R(10800, 10803)))
put(R(5401, 5405), 3613)
put(R(6117, 6120), 6101)
put(R(6305, 6310), 6301)
put(R(1741, 1743), 1703)
put([1870], 1800)
put(R(1921, 1925), 1802)
put([17107], 168)
put([67], 15)
put([17175, 17316], 17004)
put([15000], 3200)
put([15047], 65)

for b in set(table.values()):
    table.pop(b, None)

runs = []
for i in sorted(table):
    if runs and runs[-1][1] == i - 1 and runs[-1][2] == table[i]:
        runs[-1][1] = i
    else:
        runs.append([i, i, table[i]])

print("// Written by tools/gentables/make_mapscene.py: the map ids drawn with the")
print("// element scene of another id, as runs {first id, last id, base scene id}.")
print(f"// {len(table)} ids in {len(runs)} runs onto {len(set(table.values()))} base scenes.")
for a, b, c in runs:
    print(f"{{{a}, {b}, {c}}},")

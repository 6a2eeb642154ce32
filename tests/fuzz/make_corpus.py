#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus (tests/fuzz/corpus/) from the sessions
below, in the input format described at the top of game_fuzz.cpp. Run it again
when that format changes:  python3 tests/fuzz/make_corpus.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Indexes into kWindows.
WINDOW_DEFAULT, WINDOW_0, WINDOW_1, WINDOW_160 = 0, 1, 2, 9

# Seek targets.
STAR, GATEWAY, PLANET, ALLY, CREATURE, ANY_STAR = range(6)


def move(x, y):
    return bytes([0]) + struct.pack(">HH", x, y)


def inside(fx, fy):
    """A pointer at a fraction of the window."""
    return move(int(fx * 16383), int(fy * 16383))


def extreme(i, j):
    return move(0x8000 | i, 0x8000 | j)


def press(button, x=0, y=0):
    return bytes([1, button]) + struct.pack(">HH", x, y)


def release(button, x=0, y=0):
    return bytes([2, button]) + struct.pack(">HH", x, y)


def tap(k):
    return bytes([3, k])


def keydown(k):
    return bytes([4, k])


def keyup(k):
    return bytes([5, k])


def frame(ms):
    return bytes([6, ms])


def pause(j):
    return bytes([7, j])


def resize(s):
    return bytes([8, s])


def ticks(n):
    out = b""
    while n > 0:
        out += bytes([9, min(n, 256) - 1])
        n -= 256
    return out


def seek(target, n):
    out = b""
    while n > 0:
        chunk = min(n, 1024)
        out += bytes([10, target, chunk // 4 - 1])
        n -= chunk
    return out


def close():
    return bytes([11])


# Key bytes (see keyValue): below 160 they pick from the game's keys.
SPACE, F, G, K, L = 0, 1, 2, 3, 4
ESCAPE = 160 + 9  # keys[9]


def fresh(kit_seed, window, *ops):
    """A session of a new program (start byte 0)."""
    return bytes([0, kit_seed, window]) + b"".join(ops)


def moment(k, *ops):
    """A session from the k-th saved moment (1-based; see startStates.h)."""
    return bytes([k]) + b"".join(ops)


# What a session does from a saved moment within the frame budget: play on,
# steer somewhere, press the game's keys, resize, let the clock jump.
FROM_MOMENT = [
    (ticks(32),),
    (seek(ALLY, 32),),
    (seek(CREATURE, 32),),
    (seek(STAR, 32),),
    (tap(K), ticks(10), tap(L), ticks(10), tap(SPACE), ticks(10)),
    (press(0), ticks(15), release(0), frame(16), frame(16)),
    (resize(WINDOW_160), ticks(15), resize(WINDOW_0), ticks(10), resize(WINDOW_DEFAULT), ticks(5)),
    (pause(128 + 1), ticks(15), pause(30), ticks(15)),
]

SEEDS = {
    # Keys, buttons and drags, full screen, the silenced music, a space
    # restart, and Escape at the end.
    "keys_and_buttons": fresh(
        1, WINDOW_DEFAULT,
        inside(0.9, 0.1), ticks(5), press(0), inside(0.1, 0.9), ticks(5), release(0),
        tap(L), tap(F), frame(16), tap(G), frame(16), tap(K), keydown(SPACE), frame(16),
        keyup(SPACE), ticks(3), tap(SPACE), frame(16), press(200), release(201),
        tap(200), tap(255), ticks(3), keydown(ESCAPE), frame(16)),
    # The pointer at extreme values, windows of no size and of one pixel,
    # resizes during play.
    "extremes": fresh(
        2, WINDOW_DEFAULT,
        extreme(13, 14), ticks(3), extreme(17, 18), ticks(3), extreme(19, 9),
        frame(16), move(0xC000 | 0x3f80, 0xFF80), frame(16), resize(WINDOW_0), ticks(5),
        resize(WINDOW_1), ticks(5), resize(21), ticks(3), resize(WINDOW_DEFAULT),
        seek(STAR, 8), resize(WINDOW_160), ticks(5)),
    # The clock: long pauses and jumps past the points where single
    # precision drops milliseconds, with play between them.
    "clock_jumps": fresh(
        5, WINDOW_DEFAULT,
        ticks(5), pause(60), ticks(3), pause(128 + 1), frame(3), ticks(3),
        pause(128 + 5), ticks(3), pause(128 + 8), ticks(3), pause(128 + 9), ticks(3),
        frame(255), frame(255)),
    # A window that starts at no size at all, then grows.
    "zero_window": fresh(
        9, WINDOW_0,
        ticks(10), tap(SPACE), frame(5), resize(WINDOW_1), seek(ANY_STAR, 8),
        resize(WINDOW_DEFAULT), ticks(5), close()),
    # A new galaxy's gateways and planets, as far as a session gets.
    "areas_and_planets": fresh(
        11, WINDOW_DEFAULT, seek(GATEWAY, 20), seek(PLANET, 20)),
}
# Deep starts: every third saved moment, each with one of the plays above,
# and the moments just before a Kivora start (6, 26 and 39 as the tours
# stand; TOLVEX_FUZZ_TALLY=1 game_fuzz FILE shows what a session reaches).
for i, k in enumerate(range(1, 63, 3)):
    SEEDS["moment_%02d" % k] = moment(k, *FROM_MOMENT[i % len(FROM_MOMENT)])
for k in (6, 26, 39):
    SEEDS["moment_%02d" % k] = moment(k, ticks(32))


def main():
    out = os.path.join(HERE, "corpus")
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        os.remove(os.path.join(out, old))
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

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


def session(kit_seed, window, *ops):
    return bytes([kit_seed, window]) + b"".join(ops)


TOUR = (
    seek(STAR, 400), seek(ALLY, 300), seek(ALLY, 300), seek(CREATURE, 300),
    seek(STAR, 400), seek(ALLY, 300), seek(CREATURE, 300), seek(STAR, 400),
    seek(ALLY, 300), seek(CREATURE, 300), ticks(300))

SEEDS = {
    # Into systems, win allies over, fight, and on into the next system while
    # the allies' shots (exploding ones among them) run out; Kivora mode with
    # a generated saying on the way. Found by trying kit seeds and windows.
    "systems_allies": session(
        4, WINDOW_DEFAULT, *TOUR),
    "systems_allies_small": session(
        17, WINDOW_160, *TOUR),
    "systems_allies_320": session(
        9, 10, *TOUR),
    # Gateways to new areas and planets in the galaxy.
    "areas_and_planets": session(
        11, WINDOW_DEFAULT,
        seek(GATEWAY, 400), seek(PLANET, 300), seek(GATEWAY, 400), seek(STAR, 300),
        seek(PLANET, 300)),
    # Keys, buttons and drags, full screen, the silenced music, a space
    # restart, and Escape at the end.
    "keys_and_buttons": session(
        1, WINDOW_DEFAULT,
        inside(0.9, 0.1), ticks(50), press(0), inside(0.1, 0.9), ticks(20), release(0),
        tap(L), tap(F), frame(16), tap(G), frame(16), tap(K), keydown(SPACE), frame(16),
        keyup(SPACE), ticks(30), tap(SPACE), frame(16), press(200), release(201),
        tap(200), tap(255), ticks(10), keydown(ESCAPE), frame(16)),
    # The pointer at extreme values, windows of no size and of one pixel,
    # resizes during play.
    "extremes": session(
        2, WINDOW_DEFAULT,
        extreme(13, 14), ticks(20), extreme(17, 18), ticks(20), extreme(19, 9),
        frame(16), move(0xC000 | 0x3f80, 0xFF80), frame(16), resize(WINDOW_0), ticks(30),
        resize(WINDOW_1), ticks(30), resize(21), ticks(5), resize(WINDOW_DEFAULT),
        seek(STAR, 300), resize(WINDOW_160), ticks(100)),
    # The clock: long pauses and jumps past the points where single
    # precision drops milliseconds, with play between them.
    "clock_jumps": session(
        5, WINDOW_DEFAULT,
        ticks(50), pause(60), ticks(20), pause(128 + 1), frame(3), ticks(20),
        pause(128 + 5), ticks(20), pause(128 + 8), ticks(20), pause(128 + 9), ticks(10),
        frame(255), frame(255)),
    # A window that starts at no size at all, then grows.
    "zero_window": session(
        9, WINDOW_0,
        ticks(120), tap(SPACE), frame(5), resize(WINDOW_1), seek(ANY_STAR, 100),
        resize(WINDOW_DEFAULT), ticks(50), close()),
}


def main():
    out = os.path.join(HERE, "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

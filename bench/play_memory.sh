#!/usr/bin/env bash
# Memory and frames through a whole lounge play, at a phone's and a tablet's size: the lounge
# played through the driver from its start to its end button, every frame drawn offscreen as a
# window of that size would draw it on the CPU renderer (see bench/play/play_memory.cpp). One
# process a size; printed are the resident memory on the main menu before the room, at most,
# and on the menu again after it, the textures' peak, and the frame times of play.
#
#   bench/play_memory.sh [WIDTHxHEIGHT ...]     (default 1200x800 2560x1600)
#
# Rasterised pictures are kept on disk (XDG_CACHE_HOME), as in the game: a first run per size
# makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/tn_play_memory
[ -x "$bench" ] || { echo "build the release preset first" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for size in "${@:-1200x800 2560x1600}"; do
  for s in $size; do
    "$bench" "$s" --gtest_brief=1 | grep -v '^\[' || { echo "$s: the play failed" >&2; exit 1; }
  done
done

#!/usr/bin/env bash
# Each room's mini-game and the room before it, their frames timed apart (see
# bench/play/minigame_frames.cpp), played through the driver at each size given: on the CPU
# renderer (drawn into a surface as its window would draw it), then in a real window on the
# default renderer (on the display in DISPLAY; a virtual one on a machine without). One process
# a size and renderer; RUNS runs of each, one after the other.
#
#   bench/minigame_frames.sh [RUNS] [WIDTHxHEIGHT ...]     (default 1; 1200x800 2560x1600)
#
# Rasterised pictures are kept on disk (XDG_CACHE_HOME), as in the game: a first run per size
# makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/tn_minigame_frames
[ -x "$bench" ] || { echo "build the release preset first" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
runs=${1:-1}
shift || true
for size in "${@:-1200x800 2560x1600}"; do
  for s in $size; do
    for ((i = 0; i < runs; i++)); do
      "$bench" "$s" surface --gtest_brief=1 | grep -v '^\[' || { echo "$s: the play failed" >&2; exit 1; }
      (unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
       "$bench" "$s" window --gtest_brief=1 | grep -v '^\[') || { echo "$s: the play failed" >&2; exit 1; }
    done
  done
done

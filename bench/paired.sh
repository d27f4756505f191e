#!/usr/bin/env bash
# Paired whole-process comparisons of the game against the bare SDL program (tn_floor), on the
# display in DISPLAY (a virtual one on a machine without), release build. Each pair runs the
# game, then the floor; ratios are taken pair by pair and printed as median (min-max).
#
#   bench/paired.sh [RUNS]        RUNS pairs of each (default 9)
#
# For the CPU renderer (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) and then
# the default one:
#   - exec to first presented frame and peak memory: the main menu and the lounge against
#     `tn_floor --first-frame`;
#   - steady frames: the main menu's mean frame time against `tn_floor --drawn` drawing what
#     the game's last frame drew (as many pictures at the same sizes, one SDL_RenderCopyF or
#     SDL_RenderFillRectF each) for as many frames;
#   - until seen: from reading the scene to the first frame whose cover is below half opacity;
#   - idle: CPU time per second of the menu (its consent pop-up waiting) and of the lounge (its
#     advert waiting for a tap), start-up left out.
# Rasterised pictures are kept on disk (XDG_CACHE_HOME): after the first run every start
# reads them, as a player's second start does.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
game=build/release/tidynest
floor=build/release/bench/tn_floor
frames=300
[ -x "$game" ] && [ -x "$floor" ] || { echo "build the release preset first" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "wall_ms peak_mib" of one run of the command.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$tmp/rss" "$@" >"$tmp/out" 2>/dev/null || true
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(tail -n1 "$tmp/rss")" |
    awk '{ printf "%.1f %.1f\n", $1 / 1000, $2 / 1024 }'
}

# median (min-max) of the numbers on standard input.
summary() {
  sort -g | awk -v f="${1:-%.2f}" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf f " (" f "-" f ")", m, v[1], v[NR] }'
}

mean_frame() { awk '/^frames/ { print $5 }' "$tmp/out"; }

first_frame() {  # label, scene
  : >"$tmp/wall"; : >"$tmp/mem"; : >"$tmp/game_mem"; : >"$tmp/floor_mem"
  "$game" --first-frame --scene "$2" >/dev/null 2>&1 || true  # the disk cache warmed
  for ((i = 0; i < runs; i++)); do
    read -r gw gm < <(measure "$game" --first-frame --scene "$2")
    read -r fw fm < <(measure "$floor" --first-frame)
    awk -v a="$gw" -v b="$fw" 'BEGIN { print a / b }' >>"$tmp/wall"
    awk -v a="$gm" -v b="$fm" 'BEGIN { print a / b }' >>"$tmp/mem"
    echo "$gm" >>"$tmp/game_mem"; echo "$fm" >>"$tmp/floor_mem"
  done
  printf '%-11s first frame %s x the floor, peak memory %s x (%s MiB vs %s)\n' "$1" \
    "$(summary <"$tmp/wall")" "$(summary <"$tmp/mem")" "$(summary %.1f <"$tmp/game_mem")" \
    "$(summary %.1f <"$tmp/floor_mem")"
}

steady() {
  local pictures drawn g f
  : >"$tmp/ratio"; : >"$tmp/game_ms"
  for ((i = 0; i < runs; i++)); do
    "$game" --frames "$frames" >"$tmp/out" 2>/dev/null
    g=$(mean_frame)
    pictures=$(awk '/^pictures/ { print $2 }' "$tmp/out")
    drawn=$(sed -n 's/^drawn //p' "$tmp/out")
    "$floor" --drawn "$drawn" --frames "$frames" >"$tmp/out" 2>/dev/null
    f=$(mean_frame)
    awk -v a="$g" -v b="$f" 'BEGIN { print a / b }' >>"$tmp/ratio"
    echo "$g" >>"$tmp/game_ms"
  done
  printf 'main menu   steady frame %s ms, %s x bare SDL calls drawing the same %s pictures\n' \
    "$(summary <"$tmp/game_ms")" "$(summary <"$tmp/ratio")" "$pictures"
}

seen() {  # label, scene
  : >"$tmp/seen"
  for ((i = 0; i < runs; i++)); do
    "$game" --seen --scene "$2" 2>/dev/null | awk '/^seen/ { print $2 }' >>"$tmp/seen"
  done
  printf '%-11s seen %s ms after reading the scene\n' "$1" "$(summary %.0f <"$tmp/seen")"
}

idle() {  # label, scene: CPU of a run of 8 s less that of one of 3 s, over the 5 s between
  local t
  for t in 3 8; do
    /usr/bin/time -f "%U %S" -o "$tmp/idle$t" timeout -s INT "$t" "$game" --scene "$2" \
      >/dev/null 2>&1 || true
  done
  paste <(tail -n1 "$tmp/idle3") <(tail -n1 "$tmp/idle8") |
    awk -v l="$1" '{ printf "%-11s idle %.0f ms of CPU a second\n", l, ($3 + $4 - $1 - $2) / 5 * 1000 }'
}

all() {
  first_frame "main menu" "1. MainMenu Scene"
  first_frame "lounge" "3. Lounge Scene"
  steady
  seen "main menu" "1. MainMenu Scene"
  seen "lounge" "3. Lounge Scene"
  idle "main menu" "1. MainMenu Scene"
  idle "lounge" "3. Lounge Scene"
}

echo "CPU renderer, $runs pairs each"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 all
echo "default renderer, $runs pairs each"
(unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION; all)

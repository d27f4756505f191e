#!/usr/bin/env bash
# Memory of the rooms in a window at a phone's and a tablet's size, CPU renderer: each room
# runs FRAMES frames (its start and its interstitial advert) in a 1200 x 800 and a 2560 x 1600
# window; printed are the process's peak resident memory, the textures' bytes at the end and at
# most, and the frame times. Then the main menu opens its exit pop-up (a click by xdotool, when
# it is installed) 1.5 s after its window shows, in a run of three times as many frames, on this
# renderer and on the default one:
# the frame times of a run that opens a pop-up, wall and the main thread's CPU.
#
#   bench/textures.sh [FRAMES]     (default 600)
#
# Rasterised pictures are kept on disk (XDG_CACHE_HOME): a first run per size makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-600}
game=build/release/tidynest
[ -x "$game" ] || { echo "build the release preset first" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_RENDER_DRIVER=software \
  SDL_FRAMEBUFFER_ACCELERATION=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 1200x800 2560x1600; do
  for scene in "1. MainMenu Scene" "3. Lounge Scene" "4. Bedroom Scene" "5. Kitchen Scene"; do
    "$game" --scene "$scene" --size "$size" --frames 2 >/dev/null 2>&1 || true  # disk cache
    /usr/bin/time -f %M -o "$tmp/rss" "$game" --scene "$scene" --size "$size" \
      --frames "$frames" >"$tmp/out" 2>/dev/null
    printf '%-9s %-18s peak %5.1f MiB, %s; %s\n' "$size" "$scene" \
      "$(awk '{ print $1 / 1024 }' "$tmp/rss")" "$(grep '^textures' "$tmp/out")" \
      "$(grep '^frames' "$tmp/out" | cut -d' ' -f3-8)"
  done
done

command -v xdotool >/dev/null || { echo "no xdotool: the pop-up runs are left out"; exit 0; }
printf 'tidynest-prefs 1\nConsent=1\nConsentSet=1\n' >"$tmp/consented"
popup() {  # renderer label, size
  cp "$tmp/consented" "$tmp/prefs"
  "$game" --prefs "$tmp/prefs" --size "$2" --frames $((frames * 3)) >"$tmp/out" 2>/dev/null &
  local pid=$! window="" w=${2%x*} h=${2#*x} i
  for ((i = 0; i < 50; i++)); do  # its window, once it is up
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 1.5  # the menu settled
  [ -n "$window" ] && xdotool mousemove --window "$window" $((w * 1130 / 1200)) \
    $((h * 170 / 800)) click 1
  wait "$pid"
  printf '%-9s %-8s menu, exit pop-up opened: %s (%s pictures at the end)\n' "$2" "$1" \
    "$(grep '^frames' "$tmp/out" | cut -d' ' -f3-)" "$(awk '/^pictures/ { print $2 }' "$tmp/out")"
}
for size in 1200x800 2560x1600; do
  popup CPU "$size"
  (unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION; popup default "$size")
done

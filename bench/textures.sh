#!/usr/bin/env bash
# Memory of the rooms in a window at a phone's and a tablet's size, CPU renderer: each room
# runs FRAMES frames (its start and its interstitial advert) in a 1200 x 800 and a 2560 x 1600
# window; printed are the process's peak resident memory, the textures' bytes at the end and at
# most, and the frame times.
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
  for scene in "1. MainMenu Scene" "3. Lounge Scene" "4. Bedroom Scene"; do
    "$game" --scene "$scene" --size "$size" --frames 2 >/dev/null 2>&1 || true  # disk cache
    /usr/bin/time -f %M -o "$tmp/rss" "$game" --scene "$scene" --size "$size" \
      --frames "$frames" >"$tmp/out" 2>/dev/null
    printf '%-9s %-18s peak %5.1f MiB, %s; %s\n' "$size" "$scene" \
      "$(awk '{ print $1 / 1024 }' "$tmp/rss")" "$(grep '^textures' "$tmp/out")" \
      "$(grep '^frames' "$tmp/out" | cut -d' ' -f3-8)"
  done
done

#!/usr/bin/env bash
# The whole game played by itself in a real window (tidynest --autoplay, the child player from
# the main menu through the four rooms and back), at a phone's and a tablet's size, on the
# default renderer (GL where there is one) and on the CPU one (SDL_RENDER_DRIVER=software).
# Printed per configuration: the process's resident memory at most and at the end, the
# textures' bytes at most, and the frame times (wall: the game's step, drawing and presenting;
# not the player's reading of the game) of the whole game, each room, its mini-game and the
# first second of each pop-up; the median of RUNS runs each.
#
#   bench/whole_game.sh [RUNS] [SEED]      (default 1 run, seed 1)
#
# On the display in DISPLAY, else on a virtual one large enough for the tablet's window. Frames
# follow one another unpaced (--fast): what a frame costs is measured, not the display's rate.
# Rasterised pictures are kept on disk (XDG_CACHE_HOME): a first run per size makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/tidynest
[ -x "$game" ] || { echo "build the release preset first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  VIRTUAL_SCREEN=2600x1700x24 exec scripts/on-virtual-display "$0" "$@"
fi
runs=${1:-1} seed=${2:-1}
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 1200x800 2560x1600; do
  for renderer in GL CPU; do
    for ((i = 1; i <= runs; i++)); do
      out="$tmp/$size-$renderer-$i.tsv"
      if [ "$renderer" = CPU ]; then
        SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
          "$game" --autoplay --fast --seed "$seed" --size "$size" --frame-stats "$out"
      else
        (unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
         "$game" --autoplay --fast --seed "$seed" --size "$size" --frame-stats "$out")
      fi || { echo "$size $renderer: the autoplay failed" >&2; exit 1; }
    done
  done
done
python3 - "$tmp" "$runs" <<'PY'
import glob, os, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
mib = 1 / 1048576
print(f"{'size':9} {'renderer':8} {'part':34} {'frames':>6} {'mean ms':>8} {'p99 ms':>7} {'worst ms':>8}"
      f" {'peak MiB':>8} {'end MiB':>7} {'tex MiB':>7} {'peak+tex':>8}")
rooms = ("lounge", "bedroom", "kitchen", "washroom")
for size in ("1200x800", "2560x1600"):
    for renderer in ("GL", "CPU"):
        tables = []
        for i in range(1, runs + 1):
            rows, memory = {}, {}
            for line in open(os.path.join(folder, f"{size}-{renderer}-{i}.tsv")):
                cells = line.rstrip("\n").split("\t")
                if len(cells) == 6 and cells[2].isdigit():
                    rows[(cells[0], cells[1])] = [float(c) for c in cells[2:]]
                elif len(cells) == 2:
                    memory[cells[0]] = float(cells[1])
            tables.append((rows, memory))
        med = lambda values: statistics.median(values)
        memory = {k: med([t[1][k] for t in tables]) for k in tables[0][1]}
        keys = [("whole game", "all")] + [(r, p) for r in rooms
                                           for p in ("all", "mini-game", "pop-up opening")]
        for key in keys:
            if key not in tables[0][0]:
                continue
            cells = [med([t[0][key][j] for t in tables if key in t[0]]) for j in range(4)]
            name = key[0] if key[1] == "all" else f"{key[0]} {key[1]}"
            line = (f"{size:9} {renderer:8} {name:34} {cells[0]:6.0f} {cells[1]:8.2f} "
                    f"{cells[2]:7.2f} {cells[3]:8.2f}")
            if key == ("whole game", "all"):
                peak, end = memory["resident at most"], memory["resident at the end"]
                tex = memory["textures at most"]
                line += f" {peak * mib:8.1f} {end * mib:7.1f} {tex * mib:7.1f} {(peak + tex) * mib:8.1f}"
            print(line)
PY

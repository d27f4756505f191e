#!/usr/bin/env bash
# Writes bench/content/scenes/Sprites 300.yaml: the floor program's picture as a scene, 300
# bobbing sprites of one world unit on the same grid, for measuring the desktop build against it.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p content/scenes
n=${1:-300}
out="content/scenes/Sprites $n.yaml"
columns=$(awk -v n="$n" 'BEGIN { c = sqrt(n * 1.5); print (c == int(c)) ? c : int(c) + 1 }')
rows=$((n / columns + 1))
{
  echo "scene: Sprites $n"
  echo "assets:"
  echo "  sprites:"
  echo "    tile: {file: art/tile.svg, size: [1, 1]}"
  echo "  animations:"
  echo "    bob: {duration: 2.0944, loop: true, positionY: [[0, 0], [0.5236, 0.07], [1.5708, -0.07], [2.0944, 0]]}"
  echo "objects:"
  echo "  - name: Main Camera"
  echo "    position: [0, 0, -10]"
  echo "    components:"
  echo "      - Camera: {}"
  for ((i = 0; i < n; i++)); do
    x=$(awk -v i="$i" -v c="$columns" 'BEGIN { printf "%.3f", ((i % c) + 0.5) * 10.5 / c - 5.25 }')
    y=$(awk -v i="$i" -v c="$columns" -v r="$rows" 'BEGIN { printf "%.3f", 3.5 - (int(i / c) + 0.5) * 7 / r }')
    echo "  - name: tile"
    echo "    position: [$x, $y]"
    echo "    children:"
    echo "      - name: picture"
    echo "        components:"
    echo "          - SpriteRenderer: {sprite: tile, color: [1, 1, 1, 0.9]}"
    echo "          - Animator: {states: {bob: bob}}"
  done
} > "$out"
echo "$out"

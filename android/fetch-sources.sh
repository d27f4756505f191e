#!/usr/bin/env bash
# Fetches what the phone build compiles from source and the repository does not hold: SDL2 and
# its image and font libraries, Box2D, libyaml, expat and nlohmann/json, each at a release tag
# whose commit is checked, into android/deps/; and SDL's Java glue (the activity
# the launcher starts) from the same SDL2 release into app/src/main/java/org/libsdl/app.
# Run once on a machine with network access, before the first gradle build; run again after
# a version below changes.
set -euo pipefail
cd "$(dirname "$0")"
deps=deps
mkdir -p "$deps"

# name, repository, release tag, the tag's commit
sources=(
  "SDL https://github.com/libsdl-org/SDL.git release-2.32.10 5d249570393f7a37e037abf22cd6012a4cc56a71"
  "SDL_image https://github.com/libsdl-org/SDL_image.git release-2.8.12 12cb2e40330d256d9b1329647be8f366546d715c"
  "SDL_ttf https://github.com/libsdl-org/SDL_ttf.git release-2.24.0 2a891473eaf05ba1707a4b7913e6c4db7de7458a"
  "box2d https://github.com/erincatto/box2d.git v2.4.1 9ebbbcd960ad424e03e5de6e66a40764c16f51bc"
  "libyaml https://github.com/yaml/libyaml.git 0.2.5 2c891fc7a770e8ba2fec34fc6b545c672beb37e6"
  "libexpat https://github.com/libexpat/libexpat.git R_2_7_5 f31adfd584b7f6c50bbf4d22eb928538ffc9145a"
  "json https://github.com/nlohmann/json.git v3.11.3 9cca280a4d0ccf0c08f47a99aa71d1b0e52f8d03"
)

for s in "${sources[@]}"; do
  read -r name url tag commit <<<"$s"
  dir="$deps/$name"
  if [ -d "$dir/.git" ] && [ "$(git -C "$dir" rev-parse HEAD)" = "$commit" ]; then
    echo "fetch: $name $tag is there"
    continue
  fi
  rm -rf "$dir"
  echo "fetch: $name $tag"
  # SDL_ttf brings FreeType and HarfBuzz as submodules; the others need none of theirs.
  extra=()
  [ "$name" = SDL_ttf ] && extra=(--recurse-submodules --shallow-submodules)
  git -c advice.detachedHead=false clone --quiet --depth 1 --branch "$tag" "${extra[@]}" "$url" "$dir"
  got=$(git -C "$dir" rev-parse HEAD)
  if [ "$got" != "$commit" ]; then
    echo "fetch: $name $tag is commit $got, expected $commit: refusing it" >&2
    rm -rf "$dir"
    exit 1
  fi
done

# SDL's Java glue must be the one of the SDL it runs with (and one of 2.28 or later: 2.26's
# crashes at start when the app targets API 34 or later).
glue=app/src/main/java/org/libsdl/app
rm -rf "$glue"
mkdir -p "$glue"
cp "$deps/SDL/android-project/$glue/"*.java "$glue/"
echo "fetch: SDL's Java glue in $glue ($(ls "$glue" | wc -l) files)"

#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libyaml-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev xvfb xauth clang-format-14 clang-tidy-14
  # the phone checks: libc++ and C library headers of the phone processors, aapt2 and the
  # framework resources it links against
  libc++-14-dev libc++abi-14-dev libc6-dev-arm64-cross libc6-dev-armel-cross
  aapt android-framework-res
  # the fuzz targets
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs a build into a temporary prefix, builds the guest host against it
# (as a CMake package, then through pkg-config) and runs the guest against a
# search node of its own: plainly, under the German locale, above 1024
# descriptors, and loaded and unloaded with dlopen.
#
#   check-installed.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
node=

finish() {
  if [[ -n "$node" ]]; then
    kill -TERM "$node" 2>/dev/null || true
    wait "$node" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

guest_build() {  # FOLDER CMAKE-ARGUMENTS...
  local folder=$1
  shift
  cmake -S "$here/host" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$folder" >/dev/null
}
guest_build "$work/by-package" -DCMAKE_PREFIX_PATH="$work/prefix"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" guest_build "$work/by-pkg-config" -DGUEST_WITH_PKG_CONFIG=ON

letters=abcdefghijklmnopqrstuvwxyz
random_text() {  # LENGTH ALPHABET
  local text='' i
  for ((i = 0; i < $1; ++i)); do text+=${2:RANDOM % ${#2}:1}; done
  echo "$text"
}
BRSEARCH_ACK_WORD=$(random_text 6 "$letters")
BRSEARCH_REQUEST_KEY=$(random_text 8 "$letters${letters^^}0123456789")
export BRSEARCH_ACK_WORD BRSEARCH_REQUEST_KEY

mkdir "$work/data"
"$build/bin/search-node" --data "$work/data" --port 0 >"$work/node.out" 2>&1 &
node=$!
port=
for ((tries = 0; tries < 200; ++tries)); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/node.out")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { echo "the search node did not start:"; cat "$work/node.out"; exit 1; }
exchange=$(sed -n 's/^file exchange on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/node.out")

for way in by-package by-pkg-config; do
  echo "== $way"
  "$work/$way/guest" 127.0.0.1 "$port" "$exchange"
  "$work/$way/guest" --german 127.0.0.1 "$port" "$exchange"
  "$work/$way/guest" --descriptors 127.0.0.1 "$port" "$exchange"
  "$work/$way/guest-loader" "$work/$way/guest-module.so" 127.0.0.1 "$port" "$exchange"
done
echo "the guest passed"

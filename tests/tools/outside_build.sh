#!/bin/sh
# A game built from an empty folder outside this project with the installed
# kit: the build installed into a scratch prefix, `ombtool new`, a CMake
# project that finds the package, and the game played to its end.
#   outside_build.sh CMAKE BUILD_DIR SCRATCH_DIR
set -eu
cmake=$1 build=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
cd "$scratch"
prefix/bin/ombtool new attic >/dev/null
"$cmake" -S attic -B attic/build -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
"$cmake" --build attic/build >/dev/null
for file in attic.omb attic.gfx attic.hnt; do
  [ -s "attic/build/$file" ] || { echo "outside_build.sh: the build made no $file" >&2; exit 1; }
done
out=$(printf 'open shutter\nget key\nopen hatch\n' | prefix/bin/ombrice --plain attic/build/attic.omb)
case $out in
  *"You have left the attic!"*) ;;
  *) echo "outside_build.sh: the game did not play to its end:
$out" >&2; exit 1 ;;
esac
info=$(prefix/bin/ombtool info attic/build/attic.omb)
case $info in
  *"hints:        offered (code 310, from attic.hnt)"*) ;;
  *) echo "outside_build.sh: ombtool info does not offer the hints:
$info" >&2; exit 1 ;;
esac

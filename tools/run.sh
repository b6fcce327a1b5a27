#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DMORV_BENCH=OFF
cmake --build "$root/build" -j"$(nproc)" --target morvelina2
exec "$root/build/app/morvelina2" "$@"

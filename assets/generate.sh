#!/usr/bin/env bash
# Rebuilds every picture and sound under resources/ from the sources in assets/, byte for byte.
# Run by hand after changing a source; the build does not run it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/pictures/make.sh"
bash "$here/sounds/make.sh"

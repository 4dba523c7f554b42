#!/usr/bin/env bash
# Builds Cylindra (installing what is missing) and starts it with its bundled dictionary.
set -euo pipefail
cd "$(dirname "$0")"
# The packages first: they bring xvfb-run, which the advice below names.
scripts/install-deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; start it in a virtual X server with: xvfb-run -a ./run.sh" >&2
  exit 2
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Cylindra
exec build/bin/Cylindra "$@"

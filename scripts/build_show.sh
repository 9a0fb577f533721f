#!/usr/bin/env bash
# Installs what the program needs and builds it into build/show.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j "${KORVELLE_JOBS:-$(nproc)}" --target korvelle

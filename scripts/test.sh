#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
TERRAVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TERRAVEL_ROOT/scripts/deps.sh"
terravel_install_deps
terravel_build "$TERRAVEL_ROOT/build"
export QT_QPA_PLATFORM=offscreen
cd "$TERRAVEL_ROOT/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

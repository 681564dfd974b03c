#!/usr/bin/env bash
# Installs what is missing, builds, and starts Terravel with the examples at
# hand. Without a display it runs an example through terravel-cli instead.
set -euo pipefail
TERRAVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TERRAVEL_ROOT/scripts/deps.sh"
terravel_install_deps
terravel_build "$TERRAVEL_ROOT/build"
work="$TERRAVEL_ROOT/build/examples-run"
mkdir -p "$work"
cp "$TERRAVEL_ROOT"/examples/*.inp "$work"/
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$TERRAVEL_ROOT/build/src/app/terravel" ]; then
    cd "$work"
    exec "$TERRAVEL_ROOT/build/src/app/terravel"
fi
cd "$work"
example="$work/guided_example.inp"
echo "No display: running $(basename "$example") with terravel-cli in $work"
"$TERRAVEL_ROOT/build/src/cli/terravel-cli" run "$example"
echo "Output: ${example%.inp}.out, ${example%.inp}.frq and ${example%.inp}.gwt"

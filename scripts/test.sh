#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. A run that finds no test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir=${FLACHWICKEL_BUILD_DIR:-build}
# The window's tests need no display.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error

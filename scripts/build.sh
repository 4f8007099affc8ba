#!/usr/bin/env bash
# Configures and builds everything into build/ (or $FLACHWICKEL_BUILD_DIR). Warnings stop the build
# only when FLACHWICKEL_WERROR=ON is set, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FLACHWICKEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${FLACHWICKEL_BUILD_TYPE:-RelWithDebInfo}" \
    -DFLACHWICKEL_WERROR="${FLACHWICKEL_WERROR:-OFF}"
cmake --build "$build_dir" -j"$(nproc)"

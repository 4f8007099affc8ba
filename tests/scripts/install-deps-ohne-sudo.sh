#!/usr/bin/env bash
# scripts/install-deps.sh for a user without sudo, started from another folder: it names the
# missing packages and prints commands that work as they are typed, from any folder: the script
# by its full path, apt-get as the script itself runs it (no questions asked).
#
#   install-deps-ohne-sudo.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A machine where nothing is installed, the user is not root and sudo does not exist.
bin=$scratch/bin
mkdir -p "$bin" "$scratch/anderswo"
for tool in bash cat dirname basename grep; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
printf '#!%s\n[ "${1:-}" = -u ] && echo 1000 || echo tester\n' "$(command -v bash)" >"$bin/id"
chmod +x "$bin/dpkg-query" "$bin/id"

cd "$scratch/anderswo"
status=0
relative=$(realpath --relative-to=. "$source_dir/scripts/install-deps.sh")
output=$(PATH=$bin "$bin/bash" "$relative" 2>&1) || status=$?

fail() {
    echo "FAIL: $*"
    echo "$output"
    exit 1
}
[ "$status" -eq 1 ] || fail "status $status, not 1"
grep -q "su -c $source_dir/scripts/install-deps.sh)" <<<"$output" ||
    fail "the script is not named by its full path"
grep -q "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends g++ " \
    <<<"$output" || fail "the printed apt-get does not run without questions"
grep -q "These Debian packages are missing: g++ cmake" <<<"$output" ||
    fail "the missing packages are not named"
echo "ok"

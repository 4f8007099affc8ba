#!/usr/bin/env bash
# Installs the build into a scratch folder, as `cmake --install` does for a user, and checks that
# every expected file and nothing else is there: the command-line tool runs, the icons have their
# nominal size, the man pages are man pages.
#
#   check-install.sh BUILD_DIR EXPECTED_PATH...   (paths below the prefix)
set -euo pipefail
build_dir=$1
shift

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# Width and height from a PNG's header, the first chunk after the 8-byte signature.
png_size() {
    local -a b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    local width=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
    local height=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
    echo "${width}x${height}"
}

for path in "$@"; do
    file=$prefix/$path
    if [ ! -s "$file" ]; then
        fail "$path is not installed"
        continue
    fi
    case $path in
        bin/*)
            [ -x "$file" ] || fail "$path is not executable"
            ;;
        share/icons/hicolor/*/apps/*.png)
            size=${path#share/icons/hicolor/}
            size=${size%%/*}
            [ "$(png_size "$file")" = "$size" ] || fail "$path is $(png_size "$file"), not $size"
            ;;
        share/man/man1/*.gz)
            gzip -dc "$file" | grep -q '^\.TH ' || fail "$path is not a man page"
            ;;
    esac
done

# Nothing installed that was not expected (a test program or a library would show up here).
while IFS= read -r file; do
    path=${file#"$prefix"/}
    found=0
    for expected in "$@"; do
        [ "$path" = "$expected" ] && found=1 && break
    done
    [ $found -eq 1 ] || fail "$path is installed but not expected"
done < <(find "$prefix" -type f | sort)

# The installed command-line tool runs on its own, from the installed place.
version=$("$prefix/bin/flachwickel-cli" --version) || fail "the installed flachwickel-cli does not run"
case $version in
    "flachwickel-cli "[0-9]*) ;;
    *) fail "flachwickel-cli --version printed '$version'" ;;
esac

[ $status -eq 0 ] && echo "$# files installed as expected"
exit $status

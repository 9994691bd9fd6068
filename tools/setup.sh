#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command where Vacillon can be built: natively when the host has what
# it needs (or can install it with its own package manager), else inside a
# Debian 13 build root made with debootstrap.
#
#   tools/setup.sh [--display] COMMAND...
#
# --display passes the user's X11 or Wayland display into the build root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
packages_file="$here/packages.txt"
mapfile -t packages < <(grep -v '^\s*#' "$packages_file" | grep -v '^\s*$')

pass_display=0
if [ "${1:-}" = "--display" ]; then pass_display=1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--display] COMMAND..." >&2; exit 2; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

log() { echo "[setup] $*" >&2; }

# The libraries the program links, as pkg-config names them.
host_has_libraries() {
    command -v pkg-config >/dev/null &&
    pkg-config --exists 'gtkmm-4.0 >= 4.10' libzip expat nlohmann_json gtest benchmark &&
    command -v meson >/dev/null && command -v msgfmt >/dev/null && command -v xvfb-run >/dev/null
}

# The host's package manager offers GTK >= 4.10 itself.
try_native_install() {
    if command -v apt-get >/dev/null; then
        local candidate
        candidate=$(apt-cache policy libgtk-4-dev 2>/dev/null | awk '/Candidate:/ {print $2}')
        if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
            as_root apt-get update -qq >/dev/null 2>&1 || true
            candidate=$(apt-cache policy libgtk-4-dev 2>/dev/null | awk '/Candidate:/ {print $2}')
        fi
        [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || return 1
        dpkg --compare-versions "$candidate" ge 4.10 || return 1
        log "installing the dependencies with apt-get"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}" >/dev/null
        return 0
    fi
    if command -v dnf >/dev/null; then
        log "installing the dependencies with dnf"
        as_root dnf install -y -q gcc-c++ meson ninja-build pkgconf gtkmm4.0-devel libzip-devel \
            libzip-tools expat-devel json-devel utf8cpp-devel gettext gtest-devel gmock-devel \
            google-benchmark-devel xorg-x11-server-Xvfb xorg-x11-xauth dbus-daemon \
            dejavu-sans-mono-fonts xdotool clang compiler-rt valgrind time desktop-file-utils \
            appstream >/dev/null
        return 0
    fi
    return 1
}

# The first archive of the host's own apt configuration that serves its main
# suite: the build root is made from the same mirror as the host.
host_mirror() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            awk -v suite="$codename" '
                /^[[:space:]]*$/ { if (uri != "" && ok) print uri; uri=""; ok=0; next }
                /^URIs:/ { uri=$2 }
                /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) ok=1 }
                END { if (uri != "" && ok) print uri }' "$f"
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            awk -v suite="$codename" '$1 == "deb" {
                n = 2; if ($2 ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
                if ($(n + 1) == suite) print $n }' "$f"
        done
    } | head -n 1
}

buildroot_dir() {
    echo "${VACILLON_BUILDROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/vacillon/trixie-root}"
}

stamp_value() { sha256sum "$packages_file" | cut -d' ' -f1; }

make_buildroot() {
    local root=$1 mirror
    mirror=$(host_mirror)
    [ -n "$mirror" ] || { echo "no Debian archive found in the host's apt configuration" >&2; exit 1; }
    command -v debootstrap >/dev/null || {
        log "installing debootstrap"
        as_root apt-get update -qq >/dev/null
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    }
    # Made aside and swapped in whole, so that a command still running in
    # the previous root is not disturbed and a failure leaves no half root.
    local new="$root.new"
    log "creating a Debian 13 build root in $root (mirror from the host's apt configuration)"
    as_root rm -rf "$new"
    as_root mkdir -p "$(dirname "$root")"
    as_root debootstrap --variant=minbase trixie "$new" "$mirror" >"$root.log" 2>&1 ||
        { echo "debootstrap failed; see $root.log" >&2; exit 1; }
    as_root cp /etc/resolv.conf "$new/etc/resolv.conf"
    log "installing the dependencies into the build root"
    as_root unshare --mount --propagation private -- sh -c '
        mount --bind /proc "$1/proc" && mount --rbind /dev "$1/dev" &&
        chroot "$1" env DEBIAN_FRONTEND=noninteractive sh -c \
            "apt-get update -qq && apt-get install -y -qq --no-install-recommends $2"' \
        sh "$new" "${packages[*]}" >>"$root.log" 2>&1 ||
        { echo "installing into the build root failed; see $root.log" >&2; exit 1; }
    stamp_value | as_root tee "$new/.vacillon-packages" >/dev/null
    if [ -d "$root" ]; then
        as_root mv "$root" "$root.old"
        as_root mv "$new" "$root"
        as_root rm -rf "$root.old"
    else
        as_root mv "$new" "$root"
    fi
}

run_in_buildroot() {
    local root
    root=$(buildroot_dir)
    mkdir -p "$(dirname "$root")" 2>/dev/null || as_root mkdir -p "$(dirname "$root")"
    # One set-up at a time: commands started together wait for the same root.
    exec 9>"$root.lock"
    flock 9
    if [ ! -f "$root/.vacillon-packages" ] || [ "$(cat "$root/.vacillon-packages")" != "$(stamp_value)" ]; then
        make_buildroot "$root"
    fi
    flock -u 9
    # Everything mounted here lives in a private mount namespace and goes
    # when the command ends.
    local mounts="mount --bind /proc \"\$R/proc\" && mount --rbind /dev \"\$R/dev\" &&
        mkdir -p \"\$R$src\" && mount --bind \"$src\" \"\$R$src\""
    local envs=(HOME=/root PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 CI="${CI:-}")
    if [ "$pass_display" -eq 1 ]; then
        # The runtime folder holds the Wayland socket and the session bus.
        if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ]; then
            mounts+=" && mkdir -p \"\$R$XDG_RUNTIME_DIR\" && mount --bind \"$XDG_RUNTIME_DIR\" \"\$R$XDG_RUNTIME_DIR\""
            envs+=(XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR")
            [ -n "${WAYLAND_DISPLAY:-}" ] && envs+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
            [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && envs+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
        fi
        if [ -n "${DISPLAY:-}" ]; then
            mounts+=" && mkdir -p \"\$R/tmp/.X11-unix\" && mount --bind /tmp/.X11-unix \"\$R/tmp/.X11-unix\""
            envs+=(DISPLAY="$DISPLAY")
            local xauth=${XAUTHORITY:-$HOME/.Xauthority}
            if [ -f "$xauth" ]; then
                mounts+=" && touch \"\$R/tmp/.vacillon-xauth\" && mount --bind \"$xauth\" \"\$R/tmp/.vacillon-xauth\""
                envs+=(XAUTHORITY=/tmp/.vacillon-xauth)
            fi
        fi
        # The user's own settings folder, so that the language choice persists.
        mounts+=" && mkdir -p \"$HOME/.config/vacillon\" \"\$R/root/.config/vacillon\" &&
            mount --bind \"$HOME/.config/vacillon\" \"\$R/root/.config/vacillon\""
    fi
    as_root unshare --mount --propagation private -- env R="$root" sh -c "$mounts"' &&
        exec chroot "$R" env -i '"$(printf '%q ' "${envs[@]}")"' sh -c "cd \"\$0\" && exec \"\$@\"" '"$(printf '%q ' "$src" "$@")"
}

if host_has_libraries || try_native_install; then
    cd "$src" && exec "$@"
fi
log "the host lacks GTK >= 4.10; using the Debian 13 build root"
run_in_buildroot "$@"

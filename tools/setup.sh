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
# The list's three columns: Debian name, dnf name, what shows it is there.
mapfile -t rows < <(grep -v '^\s*#' "$packages_file" | grep -v '^\s*$')
packages=() dnf_packages=() checks=()
for row in "${rows[@]}"; do
    read -r debian dnf check <<<"$row"
    packages+=("$debian") dnf_packages+=("$dnf") checks+=("$check")
done

pass_display=0
if [ "${1:-}" = "--display" ]; then pass_display=1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--display] COMMAND..." >&2; exit 2; }

log() { echo "[setup] $*" >&2; }

# Runs a command as root: with sudo when the user is not root, saying first
# what it does and why, since sudo may ask for a password.
#   as_root WHY COMMAND...
as_root() {
    local why=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        log "sudo $1: $why"
        sudo "$@"
    fi
}

# The oldest GTK with the dialogs the program uses, as the list gives it.
gtk_min=
for check in "${checks[@]}"; do
    case $check in gtkmm-4.0\>=*) gtk_min=${check#gtkmm-4.0>=} ;; esac
done
[ -n "$gtk_min" ] || { echo "tools/packages.txt gives no GTK version" >&2; exit 1; }

version_at_least() { [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]; }

# Sets `missing` to the first package of the list the host lacks, or to
# nothing. Only GTK's version is checked here; meson.build checks the rest.
host_has_everything() {
    missing=
    command -v pkg-config >/dev/null || { missing=pkg-config; return 1; }
    local i check
    for i in "${!checks[@]}"; do
        check=${checks[$i]}
        case $check in
        -) continue ;;
        cmd:*) command -v "${check#cmd:}" >/dev/null ;;
        file:*) [ -f "${check#file:}" ] ;;
        *) pkg-config --exists "${check/>=/ >= }" ;;
        esac || { missing=${packages[$i]}; return 1; }
    done
}

# The host's package manager offers GTK >= 4.10 itself.
try_native_install() {
    if command -v apt-get >/dev/null; then
        local candidate
        candidate=$(apt-cache policy libgtk-4-dev 2>/dev/null | awk '/Candidate:/ {print $2}')
        if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
            as_root "refreshing the package lists, to learn which GTK apt-get offers" \
                apt-get update -qq >/dev/null 2>&1 || true
            candidate=$(apt-cache policy libgtk-4-dev 2>/dev/null | awk '/Candidate:/ {print $2}')
        fi
        [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || return 1
        dpkg --compare-versions "$candidate" ge "$gtk_min" || return 1
        as_root "installing the packages of tools/packages.txt with apt-get" \
            env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}" >/dev/null
        return 0
    fi
    if command -v dnf >/dev/null; then
        local version
        version=$(dnf repoquery --quiet --latest-limit=1 --queryformat '%{version}\n' gtk4-devel \
            2>/dev/null | head -n 1)
        [ -n "$version" ] && version_at_least "$version" "$gtk_min" || return 1
        as_root "installing the packages of tools/packages.txt with dnf" \
            dnf install -y -q "${dnf_packages[@]}" >/dev/null
        return 0
    fi
    return 1
}

# The first archive of the host's own apt configuration that serves its main
# suite: the build root is made from the same mirror as the host.
host_mirror() {
    local codename
    # shellcheck source=/dev/null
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
        as_root "refreshing the package lists, to install debootstrap" apt-get update -qq >/dev/null
        as_root "installing debootstrap, which makes the build root" \
            env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    }
    # Made aside and swapped in whole, so that a command still running in
    # the previous root is not disturbed and a failure leaves no half root.
    local new="$root.new"
    log "creating a Debian 13 build root in $root (mirror from the host's apt configuration)"
    local why="making the build root, whose files belong to root"
    as_root "$why" rm -rf "$new"
    as_root "$why" mkdir -p "$(dirname "$root")"
    as_root "$why" debootstrap --variant=minbase trixie "$new" "$mirror" >"$root.log" 2>&1 ||
        { echo "debootstrap failed; see $root.log" >&2; exit 1; }
    as_root "$why" cp /etc/resolv.conf "$new/etc/resolv.conf"
    log "installing the dependencies into the build root"
    # shellcheck disable=SC2016 # $1 and $2 belong to the inner shell.
    as_root "installing tools/packages.txt inside the build root" \
        unshare --mount --propagation private -- sh -c '
        mount --bind /proc "$1/proc" && mount --rbind /dev "$1/dev" &&
        chroot "$1" env DEBIAN_FRONTEND=noninteractive sh -c \
            "apt-get update -qq && apt-get install -y -qq --no-install-recommends $2"' \
        sh "$new" "${packages[*]}" >>"$root.log" 2>&1 ||
        { echo "installing into the build root failed; see $root.log" >&2; exit 1; }
    stamp_value | as_root "$why" tee "$new/.vacillon-packages" >/dev/null
    if [ -d "$root" ]; then
        as_root "$why" mv "$root" "$root.old"
        as_root "$why" mv "$new" "$root"
        as_root "$why" rm -rf "$root.old"
    else
        as_root "$why" mv "$new" "$root"
    fi
}

run_in_buildroot() {
    local root
    root=$(buildroot_dir)
    mkdir -p "$(dirname "$root")" 2>/dev/null ||
        as_root "making the folder that holds the build root" mkdir -p "$(dirname "$root")"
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
    # The package's build reads its options and profiles from these.
    local variable
    for variable in DEB_BUILD_OPTIONS DEB_BUILD_PROFILES; do
        [ -n "${!variable:-}" ] && envs+=("$variable=${!variable}")
    done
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
    # shellcheck disable=SC2016 # $R, $0 and $@ belong to the inner shells.
    as_root "entering the build root: mounts and chroot need root" \
        unshare --mount --propagation private -- env R="$root" sh -c "$mounts"' &&
        exec chroot "$R" env -i '"$(printf '%q ' "${envs[@]}")"' sh -c "cd \"\$0\" && exec \"\$@\"" '"$(printf '%q ' "$src" "$@")"
}

if host_has_everything || try_native_install; then
    cd "$src" && exec "$@"
fi
log "the host lacks $missing; using the Debian 13 build root"
run_in_buildroot "$@"

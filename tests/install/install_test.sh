#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder and starts the installed launcher:
# the program behind the link must find its catalogues and logo beside it.
#   install_test.sh MESON BUILD_DIR SOURCE_DIR BINDIR PROGRAM_DIR DATADIR APP_ID
# (the three folders as absolute paths under the prefix)
set -u
meson=$1 build=$2 source=$3 bindir=$4 program_dir=$5 datadir=$6 app_id=$7

scratch=$(mktemp -d)
session=
cleanup() {
    # The program first: its bus session ends with it.
    [ -s "$scratch/pid" ] && kill "$(cat "$scratch/pid")" 2>/dev/null
    [ -n "$session" ] && wait "$session"
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

root=$scratch/root
"$meson" install -C "$build" --no-rebuild --destdir "$root" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "meson install failed"; }

# The launcher: a relative link that resolves to the installed program.
launcher=$root$bindir/vacillon
[ -L "$launcher" ] || fail "no launcher link at $bindir/vacillon"
case $(readlink "$launcher") in
    /*) fail "the launcher points to an absolute path: $(readlink "$launcher")" ;;
esac
program=$(readlink -f "$launcher")
[ "$program" = "$root$program_dir/vacillon" ] || fail "the launcher resolves to $program"
[ -x "$program" ] || fail "the installed program is not executable"

# Its resources beside it, as the build made them.
dir=$(dirname "$program")
cmp -s "$dir/ormane_logo.png" "$source/data/ormane_logo.png" || fail "the logo is not beside the program"
grep -v '^#' "$source/locales/LINGUAS" | while read -r code; do
    catalogue=locales/$code/LC_MESSAGES/vacillon.mo
    cmp -s "$dir/$catalogue" "$build/$catalogue" || fail "$catalogue is not beside the program"
done || exit 1

# The desktop entry, filled in for this program, and its companions.
entry=$root$datadir/applications/$app_id.desktop
grep -qx 'Exec=vacillon' "$entry" || fail "the desktop entry does not start vacillon"
grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry does not name the icon $app_id"
for file in "metainfo/$app_id.metainfo.xml" "icons/hicolor/scalable/apps/$app_id.svg" \
            "icons/hicolor/symbolic/apps/$app_id-symbolic.svg"; do
    [ -s "$root$datadir/$file" ] || fail "$file is not installed"
done

# Started in German, the installed program titles its windows as the German
# catalogue beside it says: the file dialog's title, which differs from the
# French, shows that the program found it.
translate() {
    python3 - "$dir/locales" "$1" <<'PY'
import gettext, sys
print(gettext.translation("vacillon", sys.argv[1], ["de"], fallback=True).gettext(sys.argv[2]))
PY
}
main_title=$(translate "Vacillon — Ormane")
dialog_title=$(translate "Choisir un fichier texte")

# A visible window titled exactly $1.
window_named() {
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
    done
    return 1
}
wait_for_window() {
    for _ in $(seq "$2"); do
        window_named "$1" && return 0
        sleep 0.1
    done
    return 1
}

mkdir "$scratch/home"
# A bus of its own, so that no other running instance takes the launch.
# shellcheck disable=SC2016 # $$ and the arguments belong to the inner shell.
HOME=$scratch/home LANGUAGE=de dbus-run-session -- \
    sh -c 'echo $$ >"$1"; exec "$2"' sh "$scratch/pid" "$launcher" >"$scratch/program.log" 2>&1 &
session=$!
wait_for_window "$main_title" 100 || { cat "$scratch/program.log"; fail "no window titled \"$main_title\""; }

# Escape answers the disclaimer; Ctrl+O then opens the file dialog. Keys sent
# before the disclaimer has the focus are lost, so try again until it opens.
for _ in $(seq 20); do
    xdotool key Escape ctrl+o
    wait_for_window "$dialog_title" 20 && break
done
window_named "$dialog_title" || fail "no file dialog titled \"$dialog_title\""
echo "installed under $bindir and $program_dir; windows \"$main_title\" and \"$dialog_title\""

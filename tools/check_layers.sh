#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when an include climbs a layer. From the top: app, then documents,
# then languages and distortion, which include no other subsystem. Below
# app, only a file that defines the controller's own methods includes
# app/vacillon_app.hpp, and nothing else of app/.
#   tools/check_layers.sh SOURCE_ROOT
set -u
cd "$1/src" || exit 1
status=0
climbs() {
    # $1: the folder; $2: the subsystems it must not include.
    for file in "$1"/*; do
        for below in $2; do
            if grep -q "^#include \"$below/" "$file"; then
                if [ "$below" = app ] && grep -q 'VacillonApp::' "$file" &&
                    ! grep '^#include "app/' "$file" | grep -qv '"app/vacillon_app.hpp"'; then
                    continue
                fi
                echo "$file includes $below/"
                status=1
            fi
        done
    done
}
climbs documents app
climbs languages "app documents distortion"
climbs distortion "app documents languages"
exit $status

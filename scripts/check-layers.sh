#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own, or when a
# data layer includes a QtWidgets header. The layers and what each may
# include are drawn at the top of CMakeLists.txt; this table must match it.
#   scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [crypto]=""
    [storage]="crypto"
    [platform]="storage"
    [model]="crypto storage platform"
    [csv]="crypto storage platform model"
    [qpe]="platform"
    [gui]="crypto storage platform model csv qpe"
    [app]="crypto storage platform model csv qpe gui"
    [cli]="crypto storage platform model csv"
)
widget_layers=" qpe gui app "

qt_widgets="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets"
[ -d "$qt_widgets" ] || { echo "check-layers: no QtWidgets headers at $qt_widgets" >&2; exit 1; }

status=0
check() { # file layer
    local file="$1" layer="$2" inc top
    while IFS= read -r inc; do
        case "$inc" in
        \"*)
            inc="${inc#\"}"
            inc="${inc%\"}"
            top="${inc%%/*}"
            [ "$top" = "$inc" ] && continue # a header beside the file
            [ -n "${allowed[$top]+x}" ] || continue
            if [ "$top" != "$layer" ] && [[ " ${allowed[$layer]} " != *" $top "* ]]; then
                echo "$file: includes $inc, from $top/, a layer that $layer/ may not use"
                status=1
            fi
            ;;
        \<*)
            inc="${inc#<}"
            inc="${inc%>}"
            if [[ "$widget_layers" != *" $layer "* ]] &&
                { [ -e "$qt_widgets/$inc" ] || [[ "$inc" == QtWidgets/* ]]; }; then
                echo "$file: includes <$inc>, a widget header, in $layer/"
                status=1
            fi
            ;;
        esac
    done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/p' "$file")
}

for layer in "${!allowed[@]}"; do
    for file in $(git ls-files "$layer/*.h" "$layer/*.cpp"); do
        check "$file" "$layer"
    done
    # A layer's tests use what the layer uses, the layer itself and the shared
    # test support.
    for file in $(git ls-files "tests/$layer/*.h" "tests/$layer/*.cpp"); do
        check "$file" "$layer"
    done
done
[ "$status" -eq 0 ] && echo "check-layers: every include points down"
exit "$status"

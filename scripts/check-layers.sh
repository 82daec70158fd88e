#!/usr/bin/env bash
# Fails when any file's include, or any CMake file's link, leaves the layers
# of layers.txt: a header of a layer its row does not list, in quotes or
# angle brackets; a path with ".."; a header that is neither beside the file
# nor under a layer; a QtWidgets header or link in a layer without widgets;
# a folder with code that has no row; a row that misses a layer its links
# bring along; two modules of a folder that include each other, unless
# layers.txt names that circle. It checks every tracked C++ file and
# CMakeLists.txt.
#   scripts/check-layers.sh [tree]    (the tree: this one unless named)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A library=() widgets=() uses=() circles=()
rows=()
while read -r folder lib wid rest; do
    [[ -z "$folder" || "$folder" == \#* ]] && continue
    if [ "$folder" = "@circle" ]; then
        circles["$lib $wid"]=1
        continue
    fi
    rows+=("$folder")
    library[$folder]="$lib"
    widgets[$folder]="$wid"
    uses[$folder]=" ${rest//-/} "
done <layers.txt

qt_widgets="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets"
[ -d "$qt_widgets" ] || { echo "check-layers: no QtWidgets headers at $qt_widgets" >&2; exit 1; }

status=0
fail() {
    echo "$1"
    status=1
}

# The folder an include path starts with when it is one of layers.txt's
# (a library's, or one like bench/ whose headers only its own files use),
# or "tests" for the shared test support.
layer_of_include() { # path
    local top="${1%%/*}"
    [ "$top" != "$1" ] && { [ "$top" = tests ] || [ -n "${library[$top]+x}" ]; } || return 1
    echo "$top"
}

# The row a file follows and the layer names it may include beyond its row:
# tests/<layer>/ follows <layer> and may use the test support.
row_of() { # file -> "row own extra"
    local file="$1" best="" r
    for r in "${rows[@]}"; do
        if [[ "$file" == "$r/"* && ${#r} -gt ${#best} ]]; then
            best="$r"
        fi
    done
    if [ -z "$best" ] && [[ "$file" == tests/*/* ]]; then
        r="${file#tests/}"
        r="${r%%/*}"
        if [ -n "${library[$r]+x}" ] && [ "${library[$r]}" != - ]; then
            echo "$r $r tests"
            return 0
        fi
    fi
    [ -n "$best" ] || return 1
    case "$best" in
    tests/support) echo "$best tests -" ;;
    *) echo "$best ${best%%/*} -" ;;
    esac
}

includes_of() { # file
    sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/p' "$1"
}

is_widget_header() { # path inside <>
    [ -e "$qt_widgets/$1" ] || [[ "$1" == QtWidgets/* ]]
}

# What a test support header brings into the file that includes it: the
# layers it includes, itself or through other support headers, and
# "widgets" for a QtWidgets header.
declare -A reach=()
reach_of() { # tests/support/x.h
    local header="$1" inc layer out=" "
    if [ -n "${reach[$header]+x}" ]; then
        echo "${reach[$header]}"
        return
    fi
    reach[$header]=" " # a circle ends here
    [ -f "$header" ] || { echo " "; return; }
    while IFS= read -r inc; do
        local path="${inc:1:${#inc}-2}"
        if layer="$(layer_of_include "$path")"; then
            if [ "$layer" = tests ]; then
                out+="$(reach_of "$path") "
            else
                out+="$layer "
            fi
        elif [[ "$inc" == \<* ]] && is_widget_header "$path"; then
            out+="widgets "
        fi
    done < <(includes_of "$header")
    out=" $(printf '%s\n' $out | sort -u | tr '\n' ' ')"
    reach[$header]="$out"
    echo "$out"
}

# Which file of a folder includes which: a header and its source are one
# module, and two modules that include each other are a circle.
declare -A edges=()
# A file named after another module and "_" (cxfile_check.cpp) is part of it.
module_of() { # path
    local m="${1%.*}" dir base prefix
    dir="$(dirname "$m")"
    base="$(basename "$m")"
    while [[ "$base" == *_* ]]; do
        prefix="${base%_*}"
        [ -e "$dir/$prefix.h" ] || [ -e "$dir/$prefix.cpp" ] || break
        base="$prefix"
    done
    echo "$dir/$base"
}
note_edge() { # file header
    local from to
    from="$(module_of "$1")"
    to="$(module_of "$2")"
    if [ "$from" != "$to" ] && [ "$(dirname "$from")" = "$(dirname "$to")" ]; then
        edges["$from $to"]=1
    fi
}

check_file() { # file
    local file="$1" row own extra inc path layer dir l
    if ! read -r row own extra < <(row_of "$file"); then
        fail "$file: its folder has no row in layers.txt"
        return
    fi
    local allowed="${uses[$row]} $extra "
    dir="$(dirname "$file")"
    while IFS= read -r inc; do
        path="${inc:1:${#inc}-2}"
        if [[ "/$path/" == */../* || "/$path/" == */./* ]]; then
            fail "$file: includes $inc, a path with "." or ".." in it"
            continue
        fi
        if layer="$(layer_of_include "$path")"; then
            [ -e "$path" ] || fail "$file: includes $inc, which is not there"
            note_edge "$file" "$path"
            if [ "$layer" = tests ] && [[ "$path" != tests/support/* ]]; then
                fail "$file: includes $inc, a test's file; shared test code lives in tests/support/"
            elif [ "$layer" != "$own" ] && [[ "$allowed" != *" $layer "* ]]; then
                fail "$file: includes $inc, from $layer/, which layers.txt does not list for $row/"
            elif [ "$layer" = tests ]; then
                for l in $(reach_of "$path"); do
                    if [ "$l" = widgets ]; then
                        [ "${widgets[$row]}" = yes ] ||
                            fail "$file: includes $inc, which brings QtWidgets into $row/"
                    elif [ "$l" != "$own" ] && [[ "$allowed" != *" $l "* ]]; then
                        fail "$file: includes $inc, which brings in $l/, not listed for $row/"
                    fi
                done
            fi
        elif [[ "$inc" == \"* ]]; then
            # Only a header beside the file, or what moc makes of it.
            [[ "$path" != */* && (-e "$dir/$path" || "$path" == *.moc || "$path" == moc_*.cpp) ]] ||
                fail "$file: includes $inc, neither beside it nor a layer's header"
            if [ -e "$dir/$path" ]; then note_edge "$file" "$dir/$path"; fi
        elif [ "${widgets[$row]}" != yes ] && is_widget_header "$path"; then
            fail "$file: includes $inc, a widget header, in $row/"
        fi
    done < <(includes_of "$file")
}

# Rows: what a listed layer may include comes with its link, so the row
# must list it too; a row without widgets lists no layer with them.
for r in "${rows[@]}"; do
    for l in ${uses[$r]}; do
        [ "$l" = tests ] && continue
        if [ -z "${library[$l]+x}" ] || [ "${library[$l]}" = - ]; then
            fail "layers.txt: $r lists $l, which is not a layer with a library"
            continue
        fi
        for m in ${uses[$l]}; do
            [[ "${uses[$r]}" == *" $m "* ]] || fail "layers.txt: $r lists $l but not $m, which $l uses"
        done
        [ "${widgets[$r]}" = yes ] || [ "${widgets[$l]}" = no ] ||
            fail "layers.txt: $r has no widgets but lists $l, which has"
    done
done

while IFS= read -r file; do
    check_file "$file"
done < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')

for edge in "${!edges[@]}"; do
    read -r a b <<<"$edge"
    if [[ "$a" < "$b" && -n "${edges["$b $a"]+x}" && -z "${circles["$a $b"]+x}" ]]; then
        fail "$a and $b include each other: a third header or a forward declaration breaks the circle"
    fi
done

# CMake: a layer links only through pavelin_layer(); other targets link
# only the libraries their folder's row lists; no widgets where the row has
# none.
while IFS= read -r cm; do
    [ "$cm" = CMakeLists.txt ] && continue
    [ "$cm" = tests/CMakeLists.txt ] && continue
    if ! read -r row own extra < <(row_of "$cm"); then
        grep -q 'pavelin_[a-z]*' "$cm" && [ "$(dirname "$cm")" != packaging ] &&
            fail "$cm: its folder has no row in layers.txt"
        continue
    fi
    if [ "$cm" = "$row/CMakeLists.txt" ] && [ "${library[$row]}" != - ] &&
        ! grep -q "^pavelin_layer($row)" "$cm"; then
        fail "$cm: builds ${library[$row]} without pavelin_layer($row)"
    fi
    for lib in $(grep -v '^[[:space:]]*#' "$cm" | grep -o 'pavelin_[a-z]*' | sort -u); do
        for l in "${rows[@]}"; do
            [ "${library[$l]}" = "$lib" ] || continue
            if [ "$l" = "$own" ]; then
                :
            elif [ "${library[$row]}" != - ] && [[ "$cm" != tests/* ]]; then
                fail "$cm: names $lib; a layer's links are the ones layers.txt lists"
            elif [[ "${uses[$row]}" != *" $l "* ]]; then
                fail "$cm: links $lib, which layers.txt does not list for $row/"
            fi
        done
    done
    if [ "${widgets[$row]}" != yes ] && grep -v '^[[:space:]]*#' "$cm" | grep -q 'Qt6::Widgets'; then
        fail "$cm: links Qt6::Widgets in $row/, a layer without widgets"
    fi
done < <(git ls-files --cached --others --exclude-standard '*CMakeLists.txt')

[ "$status" -eq 0 ] && echo "check-layers: every include and link follows layers.txt"
exit "$status"

#!/usr/bin/env bash
# scripts/check-layers.sh against a small tree under the real layers.txt:
# a sound tree passes, and each way around the layers fails with its reason.
#   tests/scripts/check_layers.sh
set -uo pipefail
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The sound tree: headers of two layers, one including the other; a module
# with a part of its own (s_part.h) that includes it back.
sound() {
    rm -rf "$work/t"
    mkdir -p "$work/t"/{model,csv,storage,tests/support,tests/model,fuzz}
    cd "$work/t" || exit 1
    cp "$source_tree/layers.txt" .
    echo '#pragma once' >storage/s.h
    printf '#pragma once\n#include "storage/s.h"\n' >storage/s_part.h
    printf '#include "storage/s_part.h"\n' >storage/s.cpp
    echo '#pragma once' >model/n.h
    printf '#pragma once\n#include "storage/s.h"\n' >model/m.h
    printf '#include "model/m.h"\n#include "m.h"\n#include "model/n.h"\n#include <vector>\n' >model/m.cpp
    printf '#include "model/m.h"\n' >csv/c.cpp
    printf '#pragma once\n#include "storage/s.h"\n' >tests/support/seam.h
    printf '#include "tests/support/seam.h"\n#include "x.moc"\n' >tests/model/t.cpp
    printf 'add_library(pavelin_model STATIC m.cpp)\npavelin_layer(model)\n' >model/CMakeLists.txt
    printf 'pavelin_test(t LABEL model SOURCES t.cpp LIBS pavelin_model)\n' >tests/model/CMakeLists.txt
    git init -q . && git add -A
}

failures=0
sound
if ! out="$("$source_tree/scripts/check-layers.sh" "$work/t" 2>&1)"; then
    echo "FAIL: the sound tree fails: $out"
    failures=$((failures + 1))
fi

# file | line added at its top | what the reason must say
cases=(
    'model/m.cpp|#include "csv/c.h"|from csv/'
    'model/m.cpp|#include <csv/c.h>|from csv/'
    'model/m.cpp|#include "../csv/c.h"|a path with . or ..'
    'model/m.cpp|#include "./m.h"|a path with . or ..'
    'model/m.cpp|#include "c.h"|neither beside it'
    'model/m.cpp|#include <QtWidgets/QWidget>|a widget header'
    'model/m.cpp|#include <QPushButton>|a widget header'
    'storage/s.h|#include "model/m.h"|from model/'
    'model/n.h|#include "model/m.h"|model/m and model/n include each other'
    'model/n.cpp|#include "m.h"|model/m and model/n include each other'
    'fuzz/f.cpp|#include "gui/pv_msgbox.h"|from gui/'
    'newfolder/n.cpp|#include "model/m.h"|no row in layers.txt'
    'tests/support/seam.h|#include "csv/c.h"|brings in csv/'
    'tests/support/seam.h|#include <QWidget>|brings QtWidgets into model/'
    'tests/model/t.cpp|#include "tests/csv/x.h"|shared test code lives in tests/support/'
    'model/CMakeLists.txt|target_link_libraries(pavelin_model PUBLIC pavelin_csv)|names pavelin_csv'
    'tests/model/CMakeLists.txt|target_link_libraries(t PRIVATE pavelin_gui)|links pavelin_gui'
    'model/CMakeLists.txt|target_link_libraries(pavelin_model PUBLIC Qt6::Widgets)|links Qt6::Widgets'
    'csv/CMakeLists.txt|add_library(pavelin_csv STATIC c.cpp)|without pavelin_layer(csv)'
    'layers.txt|tools pavelin_tools no model csv|tools lists model but not storage'
    'layers.txt|tools pavelin_tools no crypto storage platform model csv qpe gui|tools has no widgets but lists gui'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line reason <<<"$c"
    sound
    mkdir -p "$(dirname "$file")"
    touch "$file"
    { echo "$line"; cat "$file"; } >"$file.new" && mv "$file.new" "$file"
    out="$("$source_tree/scripts/check-layers.sh" "$work/t" 2>&1)"
    rc=$?
    if [ "$rc" -eq 0 ] || [[ "$out" != *"$reason"* ]]; then
        echo "FAIL: $file with '$line': status $rc, said: $out"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "check-layers: ${#cases[@]} ways around the layers fail, the sound tree passes"
exit "$((failures > 0))"

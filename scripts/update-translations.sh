#!/usr/bin/env bash
# Brings translations/pavelin_*.ts up to date with the texts in the sources:
# new texts come in unfinished, texts no longer in the sources go. Then
# translate the unfinished ones (Qt Linguist, or any editor) and build; the
# translation test names every text still missing.
#
#     scripts/update-translations.sh            all languages
#     scripts/update-translations.sh --extract FILE.ts
#                                               only the sources' texts, into FILE.ts
#
# Also: cmake --build build --target pavelin_lupdate. Needs lupdate from
# Debian's qt6-l10n-tools.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="${LUPDATE:-}"
if [ -z "$lupdate" ]; then
    lupdate="$(command -v /usr/lib/qt6/bin/lupdate || command -v lupdate6 || command -v lupdate)" || {
        echo "update-translations: lupdate not found (Debian package qt6-l10n-tools)" >&2
        exit 1
    }
fi
# Every folder whose code shows or prints texts.
sources=(app gui qpe platform model csv cli)
if [ "${1:-}" = --extract ]; then
    targets=("${2:?usage: $0 --extract FILE.ts}")
else
    targets=(translations/pavelin_*.ts)
fi
out="$("$lupdate" -silent -I . -locations none -no-obsolete "${sources[@]}" -ts "${targets[@]}" 2>&1)" || {
    echo "$out" >&2
    exit 1
}
# lupdate only warns about a tr() it cannot place, and leaves its text out.
if grep -q 'cannot be called without context' <<<"$out"; then
    grep 'cannot be called without context' <<<"$out" >&2
    echo "update-translations: texts above are left out; give them a context" >&2
    exit 1
fi

#!/usr/bin/python3
"""Marks for lupdate the texts handed to the translating helpers as bare
literals: Tr("text") becomes Tr(QT_TRANSLATE_NOOP("context", "text")), with
the context the helper translates under (its definition in the same file,
or for pavelin-cli's shared Tr the one in cli/cli_output.cpp). Run it after
code with new texts came in (tst_translations' helpersGetMarkedTexts names
such calls), then scripts/check-format.sh --fix and
scripts/update-translations.sh.

    scripts/mark-helper-texts.py [FILE...]     (default: every source file)

Needs Debian's python3.
"""
import glob
import os
import re
import sys

HELPER = re.compile(
    r'QString (Tr|listTr|ConfigText)\(const char\* text\)\s*\{\s*'
    r'return QCoreApplication::translate\("([^"]+)", text\);')
FOLDERS = ("app", "gui", "qpe", "platform", "model", "csv", "cli")


def literal_end(text, i):
    """The end of the run of adjacent string literals starting at text[i]."""
    while True:
        i += 1
        while text[i] != '"':
            i += 2 if text[i] == "\\" else 1
        i += 1
        j = i
        while j < len(text) and text[j] in " \t\n":
            j += 1
        if j < len(text) and text[j] == '"':
            i = j
            continue
        return i


def helper_of(path, text, shared):
    found = HELPER.search(text)
    if found:
        return found.group(1), found.group(2)
    if path.startswith("cli" + os.sep) and re.search(r"\bTr\(", text):
        return shared
    return None


def mark(path, shared):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    helper = helper_of(path, text, shared)
    if not helper:
        return 0
    name, context = helper
    out, pos, count = [], 0, 0
    for call in re.finditer(r'(?<![\w:.>])' + name + r'\(\s*"', text):
        start = call.end() - 1
        end = literal_end(text, start)
        out.append(text[pos:start])
        out.append('QT_TRANSLATE_NOOP("%s", %s)' % (context, text[start:end]))
        pos, count = end, count + 1
    if count:
        out.append(text[pos:])
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(out))
        print("%s: %d text(s) marked under %s" % (path, count, context))
    return count


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    with open(os.path.join("cli", "cli_output.cpp"), encoding="utf-8") as f:
        found = HELPER.search(f.read())
    shared = (found.group(1), found.group(2)) if found else None
    files = sys.argv[1:] or sorted(
        p for d in FOLDERS for p in glob.glob(os.path.join(d, "*.cpp")))
    for path in files:
        mark(path, shared)


if __name__ == "__main__":
    main()

#pragma once
// Texts on the command line tool's standard input and output: tab-separated
// fields, one record or category a line. Inside a field a tab is written
// "\t", a line feed "\n" and a backslash "\\", so that any stored text
// survives the trip out and back in.

#include <QString>

// Appends `text` to `line` with the three escapes.
void AppendEscaped(QString& line, const QString& text);
// The same for `length` Latin-1 bytes, written at `out` as UTF-8, which
// takes at most 2 * length bytes; gives the end of what it wrote.
char* AppendEscapedLatin1(char* out, const char* text, int length);

// Splits `line` at its tabs into at most `max` fields and undoes the
// escapes; fields missing at the end are empty. False, with `error` set, for
// more than `max` fields or a backslash not followed by t, n or a backslash.
// Each field's room is reserved up front, so that no copy of a (maybe
// secret) text is left behind by a growing string.
bool SplitEscaped(const QString& line, QString* fields, int max, QString* error);

#pragma once
// What pavelin-cli writes: results on standard output, messages on standard
// error, and the exit statuses.

#include <QString>

#include <cstddef>

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The tool's texts, in one translation context.
QString Tr(const char* text);

// "pavelin-cli: <message>" on standard error.
void PrintError(const QString& message);
// PrintError, then ExitFailed.
int Fail(const QString& message);
// The texts of the program's message boxes, on one line where the box breaks
// them for its width.
QString OneLine(QString text);

// All of the bytes to standard output, buffered: they go out in large writes
// and at FlushStdout. False (reported) when they cannot be written; every
// later write then fails too.
bool WriteStdout(const char* p, size_t n);
// Writes out what is buffered; false (reported) when it cannot be. The tool
// calls it before it exits and before it waits on its input.
bool FlushStdout();
// Writes the line and a line feed as UTF-8, and wipes the line and its bytes:
// it may hold protected texts.
bool WriteLine(QString& line);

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

// All of the bytes to standard output; false (reported) when they cannot be
// written.
bool WriteStdout(const char* p, size_t n);
// Writes the line and a line feed as UTF-8, and wipes the line and its bytes:
// it may hold protected texts.
bool WriteLine(QString& line);

#pragma once
// Input of the command-line tool: lines and bytes from standard input, and
// passwords asked for on the terminal without echo. Everything that may hold
// a password or a protected text lives in buffers that are wiped when they
// are released.

#include "crypto/pv_wipe.h"

#include <QString>

#include <cstddef>

// A growing byte buffer whose every released block is wiped first.
class CByteBuffer
{
public:
    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    ~CByteBuffer();

    bool append(const char* bytes, size_t n); // false when it cannot grow
    const char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

enum class ReadResult {
    Ok,
    End,    // standard input ended before the line began
    Failed, // read error or a line too long; `error` says which
};

// Reads one line from standard input, byte by byte so that nothing after
// the line is taken from a pipe that the command reads on. The line feed is
// not part of the text; a last line without one counts. The bytes are decoded
// as UTF-8.
ReadResult ReadStdinLine(CSecret& line, QString* error);
// Reads standard input to its end (a raw record for `store put`).
bool ReadStdinAll(CByteBuffer& out, QString* error);
// Reads `fd` to its end, at most `max` bytes; `name` names it in messages.
bool ReadAllFrom(int fd, const QString& name, size_t max, CByteBuffer& out, QString* error);

// Asks `question` on the controlling terminal and reads the answer; true
// only for an answer that starts with y or Y. False, with `error` set, also
// when there is no terminal to ask on.
bool AskYes(const QString& question, QString* error);

// Asks on the controlling terminal, with echo off, and reads one line. The
// terminal's settings are restored on every path, also when a signal ends
// the program while it waits. False, with `error` set, when there is no
// terminal or the input ends.
bool PromptPassword(const QString& prompt, CSecret& typed, QString* error);

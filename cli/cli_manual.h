#pragma once
// The manual page pavelin-cli(1) and the bash completion, made from the
// command table at build time (pavelin-cli-docs), so that neither can drift
// from --help.

#include <QString>

// The manual in man(7) markup.
QString ManPage();
// A bash completion script for pavelin-cli: commands, options, files, and
// category names read from the data file (they need no password).
QString BashCompletion();

#pragma once
// The side-by-side harness. Every case times our code and its peer on the same
// data in the same run, in alternating rounds so that any drift of the machine
// (frequency, neighbours, page cache) hits both sides alike, and reports the
// median of each side and their ratio.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench
{

struct Options {
    // Long rounds, many of them: the figures kept in README.md. The quick
    // mode only shows that every case still builds, checks and runs.
    bool full = false;
    // Only the cases whose name contains this text (all when empty).
    std::string filter;
};

// Runs `iterations` operations and returns the seconds they took. A body keeps
// its own set-up (files to fill, tables to build) out of the time it returns.
// A negative result means it could not run; it has said why on stderr.
using Body = std::function<double(long iterations)>;

struct Case {
    std::string name;
    // Non-zero: the figures are throughputs of this many bytes per operation
    // and the ratio compares throughputs (higher is better). Zero: the figures
    // are times per operation and the ratio compares times (lower is better).
    double bytesPerOp = 0;
    // The bound the ratio ours/peer has to meet; 0 when the case has no goal.
    double goal = 0;
    // Proves that both sides compute the same result, before anything is
    // timed: returns an empty string, or what differs.
    std::function<std::string()> check;
    Body ours;
    // What we are measured against: "OpenSSL", "SQLite", our own figure at
    // another size for a growth goal, or the name of a bound.
    std::string peerName;
    // Empty when there is no peer to time: our figure is then held against
    // `bound` seconds per operation, or shown alone when that is 0 too.
    Body peer;
    double bound = 0;
    // Rounds per side, odd; 0 for the mode's. Fewer for a case whose one
    // operation takes seconds.
    int rounds = 0;
    // In place of the timed bodies, for figures that are not times: sets our
    // figure and the peer's, both in bytes, and a line to print under the
    // row; returns an empty string, or why it could not run.
    std::function<std::string(double* ours, double* peer, std::string* note)> sizes;
};

class Stopwatch
{
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// One function per group of cases, each in its own file. A new group (the
// keyed record file against SQLite, the data model, CSV, the record list) is a
// new file bench_<group>.cpp with one such function, listed in pv_bench.cpp
// and bench/CMakeLists.txt. Cases too slow for the quick mode are added only
// when options.full is set.
void addBlowfishCases(std::vector<Case>& cases, const Options& options);
void addStorageCases(std::vector<Case>& cases, const Options& options);
void addModelCases(std::vector<Case>& cases, const Options& options);
void addCsvCases(std::vector<Case>& cases, const Options& options);
void addAppCases(std::vector<Case>& cases, const Options& options);
void addStrongCases(std::vector<Case>& cases, const Options& options);
void addCliCases(std::vector<Case>& cases, const Options& options);

} // namespace bench

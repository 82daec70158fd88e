// pv_bench: our code side by side with its peers, each figure and the ratio
// ours/peer. The quick mode (the default, a few seconds, for CI) asserts no
// timing: it fails only when a case's two sides disagree on their results or
// a case cannot run (a file that cannot be written, say).

#include "bench/bench.h"

#include "platform/global.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include <sched.h>

namespace
{

using bench::Body;
using bench::Case;
using bench::Options;

struct Mode {
    int rounds;          // per side; odd, so the median is one of them
    double roundSeconds; // each round runs at least this long
};

Mode modeOf(const Options& options)
{
    return options.full ? Mode{21, 0.05} : Mode{5, 0.004};
}

// Enough operations to fill one round; the tries double as the warm-up.
// 0 when the body could not run.
long calibrate(const Body& body, double roundSeconds)
{
    long n = 1;
    for (;;) {
        const double t = body(n);
        if (t < 0)
            return 0;
        if (t >= roundSeconds)
            return n;
        const double scale = t > 0 ? roundSeconds / t * 1.2 : 100;
        n = std::max(n * 2, static_cast<long>(double(n) * std::min(scale, 100.0)));
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result {
    double ours; // seconds per operation, medians; bytes for a sizes case
    double peer; // the bound without a peer body; 0 for a figure alone
    std::string note;
};

// False when a body could not run.
bool measure(const Case& c, const Mode& mode, Result* result)
{
    if (c.sizes) {
        const std::string why = c.sizes(&result->ours, &result->peer, &result->note);
        if (!why.empty())
            std::fprintf(stderr, "%s: %s\n", c.name.c_str(), why.c_str());
        return why.empty();
    }
    const long nOurs = calibrate(c.ours, mode.roundSeconds);
    const long nPeer = nOurs > 0 && c.peer ? calibrate(c.peer, mode.roundSeconds) : 0;
    if (nOurs == 0 || (c.peer && nPeer == 0))
        return false;
    std::vector<double> ours;
    std::vector<double> peer;
    const auto round = [](const Body& body, long n, std::vector<double>& into) {
        if (!body)
            return true;
        const double t = body(n);
        into.push_back(t / double(n));
        return t >= 0;
    };
    const int rounds = c.rounds > 0 ? c.rounds : mode.rounds;
    for (int r = 0; r < rounds; ++r) {
        // Alternate who goes first, so that neither side always runs on a
        // cache or a disk that the other has just warmed.
        const bool ok = r % 2 == 0 ? round(c.ours, nOurs, ours) && round(c.peer, nPeer, peer)
                                   : round(c.peer, nPeer, peer) && round(c.ours, nOurs, ours);
        if (!ok)
            return false;
    }
    *result = {median(ours), c.peer ? median(peer) : c.bound, {}};
    return true;
}

std::string timeText(double seconds)
{
    char buf[32];
    if (seconds < 1e-6)
        std::snprintf(buf, sizeof buf, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(buf, sizeof buf, "%.2f us", seconds * 1e6);
    else if (seconds < 1)
        std::snprintf(buf, sizeof buf, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.2f s", seconds);
    return buf;
}

std::string figureText(const Case& c, double secondsPerOp)
{
    if (c.sizes) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f MB", secondsPerOp / 1e6);
        return buf;
    }
    if (c.bytesPerOp == 0)
        return timeText(secondsPerOp);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f MB/s", c.bytesPerOp / secondsPerOp / 1e6);
    return buf;
}

void printRow(const Case& c, const Result& r)
{
    if (r.peer == 0) {
        std::printf("%-32s %14s %14s  %-10s %9s  %s\n", c.name.c_str(),
                    figureText(c, r.ours).c_str(), "-", "-", "-", "-");
        return;
    }
    const bool throughput = c.bytesPerOp != 0;
    // Both ratios read "ours/peer" of the figure shown.
    const double ratio = throughput ? r.peer / r.ours : r.ours / r.peer;
    std::string goal = "-";
    if (c.goal != 0) {
        const bool met = throughput ? ratio >= c.goal : ratio <= c.goal;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s %.2f %s", throughput ? ">=" : "<=", c.goal,
                      met ? "met" : "MISSED");
        goal = buf;
    }
    std::printf("%-32s %14s %14s  %-10s %9.2f  %s\n", c.name.c_str(), figureText(c, r.ours).c_str(),
                figureText(c, r.peer).c_str(), c.peerName.c_str(), ratio, goal.c_str());
    if (!r.note.empty())
        std::printf("    %s\n", r.note.c_str());
}

std::string machine()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    std::string model = "unknown processor";
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                model = line.substr(std::min(colon + 2, line.size()));
            break;
        }
    }
    std::string cpus = std::to_string(std::thread::hardware_concurrency()) + " CPUs";
    // Pinned (taskset), the figures are those of the CPUs it may use.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 &&
        CPU_COUNT(&set) < int(std::thread::hardware_concurrency()))
        cpus += ", pinned to " + std::to_string(CPU_COUNT(&set));
    return model + ", " + cpus;
}

std::string today()
{
    char buf[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm) == nullptr || std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm) == 0)
        return "unknown date";
    return buf;
}

int usage(const char* argv0, int status)
{
    std::fprintf(status == 0 ? stdout : stderr,
                 "usage: %s [--quick | --full] [--filter TEXT]\n"
                 "  --quick        a few seconds in all, for CI (the default)\n"
                 "  --full         long rounds, the figures for bench/README.md\n"
                 "  --filter TEXT  only the cases whose name contains TEXT\n",
                 argv0);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            options.full = false;
        else if (std::strcmp(argv[i], "--full") == 0)
            options.full = true;
        else if (std::strcmp(argv[i], "--filter") == 0 && i + 1 < argc)
            options.filter = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0)
            return usage(argv[0], 0);
        else
            return usage(argv[0], 2);
    }

    // The record list is a widget: it is built and painted offscreen. Its
    // icons come from the pictures of the build.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Global::initQpeDir();

    std::vector<Case> cases;
    bench::addBlowfishCases(cases, options);
    bench::addStorageCases(cases, options);
    bench::addModelCases(cases, options);
    bench::addCsvCases(cases, options);
    bench::addAppCases(cases, options);
    bench::addStrongCases(cases, options);
    bench::addCliCases(cases, options);

    const Mode mode = modeOf(options);
    std::printf("pv_bench, %s mode: %d alternating rounds of at least %.0f ms per side, "
                "medians\n%s, %s\n\n",
                options.full ? "full" : "quick", mode.rounds, mode.roundSeconds * 1e3,
                machine().c_str(), today().c_str());
    std::printf("%-32s %14s %14s  %-10s %9s  %s\n", "case", "ours", "peer", "peer is", "ours/peer",
                "goal");
    std::fflush(stdout);

    int failed = 0;
    for (const Case& c : cases) {
        if (c.name.find(options.filter) == std::string::npos)
            continue;
        if (const std::string why = c.check(); !why.empty()) {
            std::printf("%-32s CHECK FAILED: %s\n", c.name.c_str(), why.c_str());
            ++failed;
            continue;
        }
        Result result;
        if (measure(c, mode, &result)) {
            printRow(c, result);
        } else {
            std::printf("%-32s RUN FAILED (the reason is on stderr)\n", c.name.c_str());
            ++failed;
        }
        std::fflush(stdout);
    }
    if (failed != 0) {
        std::fprintf(stderr, "%d case(s) failed their check or could not run\n", failed);
        return 1;
    }
    return 0;
}

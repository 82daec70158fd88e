// pv_peak PROGRAM ARGS...: runs the program, with our standard input and
// output, and writes "<exit status> <its peak resident set> <ours>\n", in
// bytes, to descriptor 3, which the program does not inherit.
//
// Why a program of its own: the kernel counts into a process's peak the peak
// of the process it was started from, as of its exec. Started from the
// benchmark (tens of megabytes), the tool's peak would be the benchmark's.
// This starter links nothing but the C library and stays near a megabyte; it
// reports its own peak so that the benchmark can tell that the figure is the
// tool's.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

long long ownPeak()
{
    long long kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmHWM: %lld", &kib) == 1)
                break;
        }
        std::fclose(status);
    }
    return kib * 1024;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, 3);
    pid_t pid = -1;
    int error = posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {
    };
    if (error == 0) {
        pid_t waited;
        while ((waited = wait4(pid, &status, 0, &usage)) < 0 && errno == EINTR) {
        }
        if (waited != pid)
            error = errno;
    }
    if (error != 0)
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(error));
    const int code = error == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // ru_maxrss is in KiB.
    if (dprintf(3, "%d %lld %lld\n", code, static_cast<long long>(usage.ru_maxrss) * 1024,
                ownPeak()) < 0)
        return 1;
    return code == 0 ? 0 : 1;
}

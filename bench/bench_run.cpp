// Runs one command once and prints what it cost, for the scripts that time
// this program against its peers (bench/peers.sh):
//
//     bench_run ERRFILE command [arguments...]
//
// prints "wall_ms max_rss_kib cpu_ms" on one line: the wall time from the
// start of the command to its reaped exit, its peak resident memory, and its
// user + system time as the kernel accounted them. The command's standard
// output goes to /dev/null, its standard error to ERRFILE. The exit code is
// 0 when the command ran and exited with 0, 1 otherwise.
//
// time(1) gives the CPU time in hundredths of a second and a script's own
// clock reads around it cost a few milliseconds more: both are the size of
// a start-up (sqlite3 starts in about 8 ms), so small runs came out several
// times cheaper against their peer than they are. Here the command is
// started with posix_spawn, timed with the monotonic clock, and its CPU
// time read from wait4 in microseconds.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_run ERRFILE command [arguments...]\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "bench_run: cannot start %s: %s\n", argv[2], std::strerror(error));
        return 1;
    }
    int status = 0;
    struct rusage usage;
    pid_t reaped;
    do
        reaped = wait4(pid, &status, 0, &usage);
    while (reaped < 0 && errno == EINTR);
    timespec t1;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    if (reaped != pid) {
        std::fprintf(stderr, "bench_run: lost %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    const double wallMs = double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
    const double cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.2f %ld %.2f\n", wallMs, usage.ru_maxrss, cpuMs);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

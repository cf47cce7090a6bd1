/*
 * Spawns one child with its standard streams optionally redirected to files, blocks until it ends,
 * and takes elapsed time from a steady clock and processor time from the usage wait4 reports.
 */
#include "bench/support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

double runProcess(std::vector<std::string> args, const std::string& input, const std::string& output,
                  double* cpuMs) {
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!input.empty()) {
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    }
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const auto began = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return -1.0;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    // Written even when the child exits with a failure, but left untouched when the spawn fails.
    if (cpuMs) {
        // 1 s and 250000 us give 1000 + 250 = 1250 ms.
        const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
        *cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? spent : -1.0;
}

// quilmore-crashtest: kills the simulator with SIGKILL at random moments while it plays and
// saves, and checks after each kill that the settings file reads back whole and holds a state
// that some prefix of the run's own writes produces. With --disk-full it runs the game with
// a file size limit instead and checks that the old file stays whole and the game plays on.
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Numbers.h"
#include "store/file/SettingsText.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Values = std::map<std::string, int>;

namespace {

constexpr const char* kUsage =
    "usage: quilmore-crashtest [--kills N] [--seed N] [--disk-full] [--work DIR] -- SIM [SIM OPTIONS] SCRIPT\n"
    "Runs SIM with --settings in DIR (default: a fresh temporary folder) and kills it N times\n"
    "(default 300) at random moments, most of them near a save; or, with --disk-full, runs it once\n"
    "with a file size limit. Prints the figures and exits 1 when any check fails.\n";

// The file each run starts from: written by hand, so the first save also adds the check line.
constexpr const char* kStartingFile = "HintScore=2\nLevelnumberString=3\n";

struct Options {
    int kills = 300;
    unsigned seed = 1;
    bool diskFull = false;
    fs::path work;
    std::vector<std::string> sim;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Child {
    pid_t pid = -1;
    Clock::time_point started;
    int output = -1;  // the trace, when it comes through a pipe
};

// Starts the simulator on the settings file, its trace and errors into files. Under a file
// size limit the trace comes through a pipe instead, which the limit does not reach.
Child spawn(const Options& options, const fs::path& settings, const fs::path& out, const fs::path& err,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
    // The settings option goes last: the command may start with an emulator and its own options.
    std::vector<std::string> args = options.sim;
    args.insert(args.end(), {"--settings", settings.string()});
    int pipeFds[2] = {-1, -1};
    if (fileSizeLimit != RLIM_INFINITY && ::pipe(pipeFds) != 0) return {};
    Child child;
    child.started = Clock::now();
    child.pid = ::fork();
    if (child.pid == 0) {
        const int outFd = pipeFds[1] >= 0 ? pipeFds[1] : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = pipeFds[1] >= 0 ? pipeFds[1] : ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (pipeFds[0] >= 0) ::close(pipeFds[0]);
        if (fileSizeLimit != RLIM_INFINITY) {
            // Over the limit a write fails with EFBIG instead of the signal ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    child.output = pipeFds[0];
    return child;
}

std::string readToEnd(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
    ::close(fd);
    return text;
}

// The exit code, or -signal when a signal ended it.
int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::vector<nlohmann::json> traceOf(const fs::path& out) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(readAll(out));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

bool sanitizerSpoke(const fs::path& err) {
    const std::string text = readAll(err);
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error") != std::string::npos;
}

// The states the run's writes go through: the starting one, then one after each write.
struct Reference {
    std::vector<Values> states;
    // When each save was under way, from the start of the process.
    std::vector<std::pair<double, double>> saveWindows;
    double seconds = 0;
};

std::optional<Reference> referenceRun(const Options& options) {
    const fs::path settings = options.work / "settings.txt";
    writeAll(settings, kStartingFile);
    Reference reference;
    reference.states.push_back(engine::detail::parseSettings(kStartingFile).values);

    // Saves are seen as the temporary file appearing and being renamed over the settings file.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ::inotify_add_watch(watch, options.work.c_str(), IN_CREATE | IN_MOVED_TO);
    const Child child = spawn(options, settings, options.work / "reference.out", options.work / "reference.err");
    double opened = -1;
    int status = 0;
    for (;;) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        const double at = std::chrono::duration<double>(Clock::now() - child.started).count();
        for (ssize_t i = 0; i < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
            const std::string name = event->len ? event->name : "";
            if ((event->mask & IN_CREATE) && name == "settings.txt.tmp") opened = at;
            if ((event->mask & IN_MOVED_TO) && name == "settings.txt" && opened >= 0) {
                reference.saveWindows.emplace_back(opened, at);
                opened = -1;
            }
            i += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (::waitpid(child.pid, &status, WNOHANG) == child.pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ::close(watch);
    reference.seconds = std::chrono::duration<double>(Clock::now() - child.started).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || sanitizerSpoke(options.work / "reference.err")) {
        std::cerr << "quilmore-crashtest: the reference run failed; see " << (options.work / "reference.err") << '\n';
        return std::nullopt;
    }
    for (const auto& event : traceOf(options.work / "reference.out")) {
        if (event["ev"] == "store" && event["op"] == "set") {
            Values next = reference.states.back();
            next[event["key"].get<std::string>()] = event["value"].get<int>();
            reference.states.push_back(next);
        }
    }
    const Values last = engine::detail::parseSettings(readAll(settings)).values;
    if (reference.states.size() < 2 || last != reference.states.back() || reference.saveWindows.empty()) {
        std::cerr << "quilmore-crashtest: the reference run saved nothing, or not what its trace says\n";
        return std::nullopt;
    }
    return reference;
}

std::string describe(const Values& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + " ";
    return text;
}

int killRuns(const Options& options) {
    const auto reference = referenceRun(options);
    if (!reference) return 1;
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const fs::path settings = options.work / "settings.txt";
    const fs::path temporary = options.work / "settings.txt.tmp";
    const std::size_t writes = reference->states.size() - 1;
    int before = 0, between = 0, after = 0, insideSave = 0, finished = 0, failures = 0;
    std::vector<int> atState(reference->states.size());

    for (int kill = 0; kill < options.kills; ++kill) {
        writeAll(settings, kStartingFile);
        fs::remove(temporary);
        // Most kills aim at a save (the reference run's timing, widened a little); the rest
        // fall anywhere in the run.
        double delay = unit(random) * reference->seconds * 1.05;
        if (unit(random) < 0.7) {
            const auto& [from, to] = reference->saveWindows[std::size_t(unit(random) * reference->saveWindows.size())];
            delay = std::max(0.0, from - 0.003 + unit(random) * (to - from + 0.006));
        }
        const Child child = spawn(options, settings, options.work / "run.out", options.work / "run.err");
        std::this_thread::sleep_until(child.started + std::chrono::duration<double>(delay));
        ::kill(child.pid, SIGKILL);
        const int code = waitFor(child.pid);
        if (code != -SIGKILL) {
            ++finished;
            if (code != 0 || sanitizerSpoke(options.work / "run.err")) {
                std::cerr << "kill " << kill << ": the run ended by itself with " << code << '\n';
                ++failures;
            }
        }
        if (fs::exists(temporary)) ++insideSave;
        const auto file = engine::detail::parseSettings(readAll(settings));
        std::size_t state = 0;
        while (state < reference->states.size() && reference->states[state] != file.values) ++state;
        if (!fs::exists(settings) || file.kind == engine::detail::SettingsFileKind::Damaged ||
            state == reference->states.size()) {
            std::cerr << "kill " << kill << " after " << delay << " s: the file holds " << describe(file.values)
                      << "which no prefix of the run's writes gives\n";
            ++failures;
            continue;
        }
        ++atState[state];
        (state == 0 ? before : state == writes ? after : between)++;
    }
    std::cout << "kills: " << options.kills << " (reference run " << reference->seconds << " s, " << writes
              << " writes in " << reference->saveWindows.size() << " saves)\n"
              << "landed before the first write: " << before << ", between writes: " << between
              << ", after the last write: " << after << " (of which the run had already ended: " << finished << ")\n"
              << "killed inside a save (temporary file left): " << insideSave << "\n"
              << "kills by state reached:";
    for (std::size_t i = 0; i < atState.size(); ++i) std::cout << ' ' << i << ':' << atState[i];
    std::cout << "\nfailures: " << failures << '\n';
    return failures == 0 ? 0 : 1;
}

// A store that cannot be written: the old file stays whole, the run plays to its end and the
// trace says once that progress is not being kept.
int diskFullRun(const Options& options) {
    const fs::path settings = options.work / "settings.txt";
    writeAll(settings, kStartingFile);
    const Child child = spawn(options, settings, "", "", 8);
    // Trace and errors share the pipe; the trace lines are the ones that open a JSON object.
    std::string trace, errors;
    std::istringstream lines(readToEnd(child.output));
    for (std::string line; std::getline(lines, line);) (line.starts_with("{\"t\"") ? trace : errors) += line + "\n";
    writeAll(options.work / "full.out", trace);
    writeAll(options.work / "full.err", errors);
    const int code = waitFor(child.pid);
    int saidOnce = 0, overlays = 0, errorEvents = 0;
    for (const auto& event : traceOf(options.work / "full.out")) {
        if (event["ev"] == "log" && event["text"].get<std::string>().find("progress is not being kept") != std::string::npos) ++saidOnce;
        if (event["ev"] == "overlay") ++overlays;
        if (event["ev"] == "error") ++errorEvents;
    }
    const bool whole = readAll(settings) == kStartingFile && !fs::exists(options.work / "settings.txt.tmp");
    std::cout << "disk full: exit " << code << ", file " << (whole ? "unchanged" : "CHANGED") << ", said " << saidOnce
              << " time(s) that progress is not kept, overlays " << overlays << ", errors " << errorEvents << '\n';
    return code == 0 && whole && saidOnce == 1 && overlays > 0 && errorEvents == 0 && !sanitizerSpoke(options.work / "full.err") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue) {
            options.kills = engine::readNumber<int>(argv[++i]).value_or(-1);
        } else if (arg == "--seed" && hasValue) {
            options.seed = unsigned(engine::readNumber<long long>(argv[++i]).value_or(1));
        } else if (arg == "--work" && hasValue) {
            options.work = argv[++i];
        } else if (arg == "--disk-full") {
            options.diskFull = true;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    options.sim.assign(argv + std::min(i + 1, argc), argv + argc);
    if (options.sim.empty() || options.kills < 0) {
        std::cerr << kUsage;
        return 2;
    }
    const bool temporaryWork = options.work.empty();
    if (temporaryWork) {
        char pattern[] = "/tmp/quilmore-crashtest-XXXXXX";
        options.work = ::mkdtemp(pattern);
    }
    fs::create_directories(options.work);
    const int code = options.diskFull ? diskFullRun(options) : killRuns(options);
    if (temporaryWork && code == 0) fs::remove_all(options.work);
    return code;
}

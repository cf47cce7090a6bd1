// The settings file. A save never leaves a half-written file under the real name: the new
// content goes to a temporary file beside it, reaches the disk, and only then replaces the old
// file by rename, after which the folder entry is flushed too. Two processes on one file take
// turns through a lock file beside it, so each merges with what the other saved.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "store/file/SettingsText.h"

namespace engine {
namespace {

// How many set-aside copies of damaged files may gather beside the settings file.
constexpr int kAsideNames = 100;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

struct FileDescriptor {
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }
    bool close() {
        const bool closed = fd < 0 || ::close(fd) == 0;
        fd = -1;
        return closed;
    }
    int fd;
};

class FileSettingsBackend final : public SettingsBackend {
public:
    FileSettingsBackend(std::string path, SettingsCrashHook hook)
        : path_(std::move(path)), temporary_(path_ + ".tmp"), lock_(path_ + ".lock"), hook_(std::move(hook)) {}

    std::map<std::string, int> load() override {
        auto bytes = detail::readFileBytes(path_);
        if (!bytes) return {};
        auto file = detail::parseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (file.kind == detail::SettingsFileKind::Damaged) setAside();
        return std::move(file.values);
    }

    // The read and the write hold PATH.lock, so another window's save cannot fall between
    // them. Where no lock file can be made the file cannot be written either, and the save
    // goes on to fail as it would.
    bool update(const Merge& merge) override {
        if (keepUntouched_) return false;
        FileDescriptor lock(::open(lock_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        if (lock.fd >= 0) {
            while (::flock(lock.fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        return save(merge(load()));
    }

    bool save(const std::map<std::string, int>& values) override {
        if (keepUntouched_) return false;
        const std::string text = detail::formatSettings(values);
        if (!writeTemporary(text)) return false;
        if (!survives(SettingsSaveStep::Rename, text.size())) return false;
        if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return discardTemporary();
        if (!survives(SettingsSaveStep::SyncFolder, text.size())) return false;
        // The new content is in place; a folder that cannot be flushed only weakens durability.
        if (!syncFolder(folderOf(path_))) log(LogPriority::Warning, "Settings", "could not flush " + folderOf(path_));
        return true;
    }

private:
    // A file that fails its check may still be someone's progress: it moves to the first free
    // name beside it and is never overwritten. When it cannot move, no save replaces it.
    void setAside() {
        for (int attempt = 1; attempt <= kAsideNames; ++attempt) {
            std::string aside = path_ + ".damaged";
            if (attempt > 1) {
                aside += '-';
                aside += std::to_string(attempt);
            }
            if (::access(aside.c_str(), F_OK) == 0) continue;
            if (std::rename(path_.c_str(), aside.c_str()) != 0) break;
            log(LogPriority::Warning, "Settings",
                "settings file " + path_ + " failed its check; kept as " + aside + ", starting from defaults");
            return;
        }
        keepUntouched_ = true;
        log(LogPriority::Warning, "Settings",
            "settings file " + path_ + " failed its check and cannot be set aside; starting from defaults");
    }

    // While a hook watches, every byte is its own write so a crash can strike at any offset.
    bool writeTemporary(const std::string& text) {
        FileDescriptor file(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.fd < 0) return false;
        const std::size_t chunk = hook_ ? 1 : text.size();
        for (std::size_t at = 0; at < text.size(); at += chunk) {
            if (!survives(SettingsSaveStep::WriteTemporary, at)) return false;
            if (!writeAll(file.fd, text.data() + at, std::min(chunk, text.size() - at))) return discardTemporary();
        }
        if (!survives(SettingsSaveStep::SyncTemporary, text.size())) return false;
        if (::fsync(file.fd) != 0 || !file.close()) return discardTemporary();
        return true;
    }

    // A simulated crash leaves the temporary file as it is.
    bool survives(SettingsSaveStep step, std::size_t written) const {
        return !hook_ || hook_(step, written);
    }

    bool discardTemporary() const {
        ::unlink(temporary_.c_str());
        return false;
    }

    std::string path_;
    std::string temporary_;
    std::string lock_;
    SettingsCrashHook hook_;
    bool keepUntouched_ = false;
};

}  // namespace

std::unique_ptr<SettingsBackend> createFileSettingsBackend(const std::string& path) {
    return std::make_unique<FileSettingsBackend>(path, nullptr);
}

std::unique_ptr<SettingsBackend> createFileSettingsBackend(const std::string& path, SettingsCrashHook hook) {
    return std::make_unique<FileSettingsBackend>(path, std::move(hook));
}

}  // namespace engine

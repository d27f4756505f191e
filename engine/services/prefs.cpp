#include "engine/services/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/core/log.h"

namespace tn {
namespace {

constexpr std::string_view kHeader = "tidynest-prefs 1";
// Far above what the game's keys take; anything larger is not a preferences file.
constexpr size_t kLargestFile = size_t{64} * 1024;
// How long a write waits for another process to let go of the file: far longer than a write
// takes on a busy disk (its fsync included), short of a frozen game.
constexpr std::chrono::seconds kLockWait{5};

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&&) = delete;
    ~UniqueFd() { close(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

std::string errorText() {
    return std::strerror(errno);
}

// What one look at the file found.
struct Snapshot {
    enum class Kind { Absent, Read, Unreadable, NotAFile };
    Kind kind = Kind::Absent;
    // Read: every good line of the file.
    std::map<std::string, int> values;
    // Read: what is wrong with the rest (empty when nothing is); otherwise why it was not read.
    std::string problem;
};

// Adds one `key=value` line to `out`; returns what is wrong with it, or an empty string.
std::string parseLine(std::string_view line, std::map<std::string, int>& out) {
    size_t eq = line.find('=');
    std::string key(line.substr(0, eq));
    if (eq == std::string_view::npos || !Preferences::isValidKey(key)) return "is not key=value";
    std::string_view digits = line.substr(eq + 1);
    int value = 0;
    auto [rest, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || rest != digits.data() + digits.size())
        return "has no integer value";
    if (!out.emplace(key, value).second) return "repeats key " + key;
    return {};
}

// Fills `out` from the file's text, each line on its own: a bad line is skipped, the others
// kept. Returns what is wrong, or an empty string.
std::string parse(const std::string& text, std::map<std::string, int>& out) {
    if (text.empty()) return "empty file";
    size_t end = text.find('\n');
    if (end == std::string::npos || std::string_view(text).substr(0, end) != kHeader)
        return "unknown header";
    std::string first;
    int bad = 0;
    auto fault = [&](int lineNo, const std::string& what) {
        if (bad++ == 0) first = "line " + std::to_string(lineNo) + " " + what;
    };
    int lineNo = 1;
    for (size_t pos = end + 1; pos < text.size();) {
        ++lineNo;
        end = text.find('\n', pos);
        if (end == std::string::npos) {
            fault(lineNo, "is cut off");
            break;
        }
        std::string what = parseLine(std::string_view(text).substr(pos, end - pos), out);
        if (!what.empty()) fault(lineNo, what);
        pos = end + 1;
    }
    if (bad > 1) first += " (" + std::to_string(bad) + " bad lines in all)";
    return first;
}

Snapshot readFile(const std::string& path) {
    using Kind = Snapshot::Kind;
    // Without blocking (a pipe) and checked as opened, so that only a regular file is read.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        if (errno == ENOENT) return {Kind::Absent, {}, {}};
        return {Kind::Unreadable, {}, "cannot be opened (" + errorText() + ")"};
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {Kind::Unreadable, {}, "cannot be read (" + errorText() + ")"};
    if (!S_ISREG(st.st_mode))
        return {Kind::NotAFile, {}, S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file"};
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {Kind::Unreadable, {}, "cannot be read (" + errorText() + ")"};
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > kLargestFile)
            return {Kind::Read, {}, "larger than " + std::to_string(kLargestFile / 1024) + " KiB"};
    }
    Snapshot snapshot{Kind::Read, {}, {}};
    snapshot.problem = parse(text, snapshot.values);
    return snapshot;
}

std::string tempPrefix(const std::string& path) {
    return path + ".tmp-";
}

// Each process writes through a temporary file of its own, named after its process id.
std::string tempName(const std::string& path) {
    return tempPrefix(path) + std::to_string(::getpid());
}

// A kill between writing a temporary file and renaming it leaves the file behind; what it holds
// was never acknowledged. Only the files of processes that are gone are removed, and nothing
// while a process holds the lock: a live one may be about to rename its own.
void removeStaleTemps(const std::string& path) {
    namespace fs = std::filesystem;
    UniqueFd held(::open((path + ".lock").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (held && ::flock(held.get(), LOCK_EX | LOCK_NB) != 0) return;
    const fs::path file(path);
    const std::string prefix = tempPrefix(file.filename().string());
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string_view digits = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        auto [rest, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (err != std::errc() || rest != digits.data() + digits.size() || pid <= 0) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

// Held while a process reads, merges and replaces the file; released when the descriptor closes
// (also when the process dies). A writer holds it for a few milliseconds; one that holds it
// longer (stopped, or stuck on a slow disk) must not freeze this game's frame, so the wait is
// bounded and the changes wait for the next write.
UniqueFd lockFile(const std::string& path, std::string& error) {
    std::string name = path + ".lock";
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd) {
        error = "cannot open " + name + " (" + errorText() + ")";
        return fd;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        error = errno == EWOULDBLOCK ? name + " is held by another process"
                                     : "cannot lock " + name + " (" + errorText() + ")";
        return UniqueFd();
    }
    return fd;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// Replaces the file atomically with `values`; fills `error` when it cannot.
bool writeFile(const std::string& path, const std::map<std::string, int>& values,
               std::string& error) {
    std::string text(kHeader);
    text += '\n';
    for (auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';

    // Under the lock a file of this name is a leftover of this process's id: never a live one.
    std::string temp = tempName(path);
    ::unlink(temp.c_str());
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    bool ok = fd && writeAll(fd.get(), text) && ::fsync(fd.get()) == 0 && fd.close() == 0 &&
              std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = errorText();
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable; a folder that cannot be synced is no reason to complain.
    std::string folder = std::filesystem::path(path).parent_path().string();
    UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
    return true;
}

std::string unreadableLine(const std::string& path, const std::string& reason) {
    return "Preferences file " + path + " " + reason +
           ": left where it is; playing in memory until it can be read";
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    load();
}

// An equals sign or newline inside a key would make save() write lines that parse() splits
// wrongly. The unsigned char keeps UTF-8 bytes above 0x7f from comparing as negative and being
// refused.
bool Preferences::isValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c == '=' || c < 0x20 || c == 0x7f) return false;
    return true;
}

int Preferences::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        Log::line("Preferences: refused key \"" + key + "\" (empty, '=' or control character)");
        return;
    }
    values_[key] = value;
    changed_[key] = value;
    save();
}

// Written even when this store does not hold the key: another process may have written it.
void Preferences::deleteKey(const std::string& key) {
    values_.erase(key);
    changed_[key] = std::nullopt;
    save();
}

void Preferences::load() {
    removeStaleTemps(path_);
    Snapshot file = readFile(path_);
    switch (file.kind) {
        case Snapshot::Kind::Absent:
            return;
        case Snapshot::Kind::Unreadable:
            report(unreadableLine(path_, file.problem));
            return;
        case Snapshot::Kind::NotAFile:
            keepInMemory(file.problem);
            return;
        case Snapshot::Kind::Read:
            values_ = std::move(file.values);
            // Keeps the damaged file aside and writes back what could be read.
            if (!file.problem.empty()) save();
            return;
    }
}

void Preferences::save() {
    if (path_.empty() || !writable_) return;
    std::string error;
    // Without the lock nothing is written, but the file is still read to say what is wrong.
    UniqueFd held = lockFile(path_, error);
    // Never replaces a file that was not read: it may hold progress this store never saw.
    Snapshot file = readFile(path_);
    if (file.kind == Snapshot::Kind::Unreadable) {
        report(unreadableLine(path_, file.problem));
        return;
    }
    if (file.kind == Snapshot::Kind::NotAFile) {
        keepInMemory(file.problem);
        return;
    }
    // What other processes wrote stays, under what this store changed since its last write.
    std::map<std::string, int> merged = std::move(file.values);
    for (auto& [key, value] : changed_) {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    values_ = merged;
    const bool damaged = !file.problem.empty();
    if (damaged && (!held || !moveAside(file.problem, error))) {
        report("Preferences file " + path_ + " is damaged (" + file.problem +
               ") and could not be moved aside (" + error + "); playing in memory");
        return;
    }
    if (!held || !writeFile(path_, values_, error)) {
        report("Preferences could not be written to " + path_ + ": " + error);
        return;
    }
    changed_.clear();
    lastReport_.clear();
}

void Preferences::report(const std::string& line) {
    if (line == lastReport_) return;
    lastReport_ = line;
    Log::line(line);
}

void Preferences::keepInMemory(const std::string& reason) {
    writable_ = false;
    Log::line("Preferences file " + path_ + " " + reason +
              ": left as it is; playing with defaults kept in memory only");
}

// Keeps the file as it was under a new name. A second name for it (a hard link) leaves the
// original in place until its replacement is renamed over it; where links are not supported it
// is renamed.
bool Preferences::moveAside(const std::string& problem, std::string& error) {
    std::string aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    if (::link(path_.c_str(), aside.c_str()) != 0 &&
        std::rename(path_.c_str(), aside.c_str()) != 0) {
        error = errorText();
        return false;
    }
    Log::line("Preferences file " + path_ + " is damaged (" + problem + "); moved aside to " +
              aside + ", playing with what could be read");
    return true;
}

}  // namespace tn

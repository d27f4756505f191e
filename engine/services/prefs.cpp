#include "engine/services/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace tn {
namespace {

constexpr std::string_view kHeader = "tidynest-prefs 1";
// Far above what the game's keys take; anything larger is not a preferences file.
constexpr size_t kLargestFile = size_t{64} * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// Fills `out` from the file's text; returns what is wrong, or an empty string.
std::string parse(const std::string& text, std::map<std::string, int>& out) {
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) return "line " + std::to_string(lineNo) + " is cut off";
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (lineNo == 1) {
            if (line != kHeader) return "unknown header";
            continue;
        }
        size_t eq = line.find('=');
        std::string key(line.substr(0, eq));
        if (eq == std::string_view::npos || !Preferences::isValidKey(key))
            return "line " + std::to_string(lineNo) + " is not key=value";
        std::string_view digits = line.substr(eq + 1);
        int value = 0;
        auto [rest, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || rest != digits.data() + digits.size())
            return "line " + std::to_string(lineNo) + " has no integer value";
        if (!out.emplace(key, value).second)
            return "line " + std::to_string(lineNo) + " repeats key " + key;
    }
    if (lineNo == 0) return "empty file";
    return {};
}

std::string errorText() {
    return std::strerror(errno);
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    load();
}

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
    save();
}

void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) save();
}

void Preferences::load() {
    // A kill between writing the temporary file and renaming it leaves it behind; what it holds
    // was never acknowledged.
    std::string temp = path_ + ".tmp";
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlink(temp.c_str());

    // Without blocking (a pipe) and checked as opened, so that only a regular file is read.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) moveAside("cannot be opened: " + errorText());
        return;
    }
    FdCloser closer{fd};
    if (::fstat(fd, &st) != 0) {
        moveAside("cannot be read: " + errorText());
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        keepInMemory(S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
        return;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            moveAside("cannot be read: " + errorText());
            return;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > kLargestFile) {
            moveAside("larger than " + std::to_string(kLargestFile / 1024) + " KiB");
            return;
        }
    }
    std::string problem = parse(text, values_);
    if (!problem.empty()) moveAside(problem);
}

void Preferences::keepInMemory(const std::string& reason) {
    values_.clear();
    writable_ = false;
    Log::line("Preferences file " + path_ + " " + reason +
              ": left as it is; playing with defaults kept in memory only");
}

void Preferences::moveAside(const std::string& reason) {
    values_.clear();
    std::string aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        writable_ = false;
        Log::line("Preferences file " + path_ + " is damaged (" + reason +
                  ") and could not be moved aside (" + errorText() +
                  "); playing with defaults kept in memory only");
        return;
    }
    Log::line("Preferences file " + path_ + " is damaged (" + reason + "); moved aside to " +
              aside + ", playing with defaults");
}

void Preferences::save() const {
    if (path_.empty() || !writable_) return;
    std::string text(kHeader);
    text += '\n';
    for (auto& [key, value] : values_) text += key + '=' + std::to_string(value) + '\n';

    std::string temp = path_ + ".tmp";
    bool ok = false;
    {
        std::string notRegular;  // a pipe left at the name would keep the save waiting
        File file(createRegularFile(temp, notRegular).release());
        ok = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
             std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0 &&
             std::fclose(file.release()) == 0;
    }
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        Log::line("Preferences could not be written to " + path_ + ": " + errorText());
        std::remove(temp.c_str());
        return;
    }
    // Makes the rename itself durable; a folder that cannot be synced is no reason to complain.
    std::string folder = std::filesystem::path(path_).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace tn

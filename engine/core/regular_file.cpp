/*
 * Opens a path without blocking, checks the opened descriptor, and only then hands it out as an
 * owning stdio handle. Reading and creating share openChecked and differ in flags and mode.
 * Failures come back as null or none, with the reason in the caller's error string.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tn {
namespace {

// The descriptor once it is known to be a regular file, waiting again as files do; -1 (and
// closed) otherwise.
int keepRegular(int fd, std::string& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        // Success passes the still open descriptor back to the caller; every other path falls
        // through to the close below.
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
        error = std::strerror(errno);
    }
    ::close(fd);
    return -1;
}

FileHandle openChecked(const std::string& path, int flags, const char* mode, std::string& error) {
    // O_NONBLOCK keeps a pipe from stalling the open, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // A pipe nobody reads refuses a writer outright.
        error = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
        return nullptr;
    }
    fd = keepRegular(fd, error);
    if (fd < 0) return nullptr;
    // Emptied only now: truncating on open would reach whatever the path named.
    if ((flags & O_WRONLY) && ::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    FileHandle file(::fdopen(fd, mode));
    if (!file) {
        // The reason is saved before close, which may overwrite errno. A failed fdopen leaves the
        // descriptor ours to close; after success the handle owns it.
        error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace

FileHandle openRegularFile(const std::string& path, std::string& error) {
    return openChecked(path, O_RDONLY, "rb", error);
}

FileHandle createRegularFile(const std::string& path, std::string& error) {
    return openChecked(path, O_WRONLY | O_CREAT, "wb", error);
}

std::optional<std::string> readRegularFile(const std::string& path, size_t largest,
                                           std::string& error) {
    FileHandle file = openRegularFile(path, error);
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        // Checked after appending, so memory overshoots the limit by at most one buffer; a file of
        // exactly `largest` bytes passes.
        if (bytes.size() > largest) {
            error = "is larger than " + std::to_string(largest / 1024) + " KiB";
            return std::nullopt;
        }
        // A short count means end of file or an error; ferror below tells them apart.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tn

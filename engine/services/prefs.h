#pragma once
// The persistent integer preferences store. With a file behind it, every change is written at
// once: under an advisory lock on `<file>.lock` the file is read again, the keys this store
// changed since its last write are put on top, and the whole file is rewritten atomically (a
// temporary file of this process, flush, fsync, rename). A kill at any moment leaves either
// the old or the new contents, and two processes on one file keep each other's keys: when both
// changed a key, the change written last wins.
//
// A file that cannot be opened or read (permission, too many open files, an I/O error) is left
// where it is; play goes on in memory and is merged into the file at the first write that can
// read it. A damaged file keeps its good lines; the file as it was is kept beside it
// (`<file>.damaged-N`) and replaced by what could be read. A folder or a device at the path is
// left alone and the store lives in memory.
#include <map>
#include <optional>
#include <string>

namespace tn {

class Preferences {
public:
    // In memory only: nothing is read or written.
    Preferences() = default;
    // Backed by `path`: loaded now; a missing file is an empty store.
    explicit Preferences(std::string path);

    int getInt(const std::string& key, int def = 0) const;
    // Refuses, with a log line, a key that is empty or holds "=" or a control character.
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    std::map<std::string, int> all() const { return values_; }

    static bool isValidKey(const std::string& key);

private:
    void load();
    // Merges the pending changes into the file; they stay pending while that fails.
    void save();
    bool moveAside(const std::string& problem, std::string& error);
    // Something that is no file of ours (a folder, a device) at the path: never read, renamed
    // or written.
    void keepInMemory(const std::string& reason);
    // Logs `line` unless it is the line logged last: a failure that repeats at every write is
    // reported once, until a write succeeds.
    void report(const std::string& line);

    std::string path_;
    std::map<std::string, int> values_;
    // What this store set (a value) or deleted (none) since its last successful write.
    std::map<std::string, std::optional<int>> changed_;
    bool writable_ = true;
    std::string lastReport_;
};

}  // namespace tn

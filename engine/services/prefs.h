#pragma once
// The persistent integer preferences store. With a file behind it, every change rewrites the
// whole file atomically (temporary file, flush, fsync, rename), so a kill at any moment leaves
// either the old or the new contents. A damaged or oversized file is moved aside and reported,
// never lost; a folder or a device at the path is left alone and the store lives in memory.
#include <map>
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
    void moveAside(const std::string& reason);
    // Something that is no file of ours (a folder, a device) at the path: never read, renamed
    // or written.
    void keepInMemory(const std::string& reason);
    void save() const;

    std::string path_;
    std::map<std::string, int> values_;
    // False when a damaged file could not be moved aside: it must not be overwritten.
    bool writable_ = true;
};

}  // namespace tn

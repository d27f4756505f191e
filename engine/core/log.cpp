/*
 * Keeps one process-wide listener list and echo flag, and passes each line to standard error
 * first, then to the listeners in the order they were added. Nothing is locked, so callers must
 * not overlap across threads.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace tn {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::line(std::string_view text) {
    auto& s = state();
    std::string copy(text);
    if (s.echo) std::fprintf(stderr, "%s\n", copy.c_str());
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(copy);
}

int Log::addListener(Listener listener) {
    auto& s = state();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids only count up, so removing a listener does not free its id for another.
    return s.nextId++;
}

void Log::removeListener(int id) {
    auto& v = state().listeners;
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

}  // namespace tn

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

// The debug log: plain lines, no levels. Every line goes to the listeners (the driver keeps
// them for its `log` command) and, while echo is on, to standard error. The game binary turns
// echo on only for `--verbose`; in-process tests and tools hear it until they silence it.
class Log {
public:
    using Listener = std::function<void(const std::string&)>;

    static void line(std::string_view text);
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    // Echo to standard error on or off; listeners hear every line either way.
    static void setEcho(bool echo);
};

}  // namespace tn

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

// The debug log: plain lines, no levels. Every line goes to standard error and to the
// listeners (the driver keeps them for its `log` command).
class Log {
public:
    using Listener = std::function<void(const std::string&)>;

    static void line(std::string_view text);
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    // Silences standard error (tests that expect many lines); listeners still hear every line.
    static void setEcho(bool echo);
};

}  // namespace tn

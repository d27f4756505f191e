#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The game binary in driver mode, as a child process spoken to through pipes.
namespace tn::test {

class DriverProcess {
public:
    explicit DriverProcess(std::vector<std::string> args);
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one line and reads one answer line (empty when the process has ended).
    std::string sendLine(const std::string& line);
    nlohmann::json send(const nlohmann::json& command);
    // Closes its input and waits: the exit status, and what it wrote to standard error and,
    // past the answers read, to standard output.
    int finish();
    const std::string& errors() const { return stderr_; }
    const std::string& output() const { return pending_; }

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;
    std::string stderr_;
    int status_ = -1;
};

// Runs the binary to its end with no input: exit status, standard error and standard output.
struct RunResult {
    int status;
    std::string errors;
    std::string output;
};
RunResult runBinary(const std::vector<std::string>& args);

}  // namespace tn::test

/*
 * Starts the game binary as a child with its three standard streams on pipes, and speaks to it one
 * line at a time. Text read past the current answer stays in pending_ for the next call, and
 * finish adds the rest of standard output there. Standard error is collected while waiting for
 * answers and again in finish, so errors() is complete only after that call.
 */
#include "driver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tn::test {
namespace {

// Reads to end of file on a blocking descriptor, but on a non-blocking one stops as soon as
// nothing is waiting.
void drain(int fd, std::string& into) {
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return;
        into.append(buf, size_t(n));
    }
}

// With TN_DRIVER_TRANSCRIPT set, every line sent is also added to that file: the lines the tests
// speak, from which scripts/fuzz makes the seeds of the driver's fuzz target.
void keepInTranscript(const std::string& line) {
    // Being static, the variable is looked up once per test process.
    static const char* const file = std::getenv("TN_DRIVER_TRANSCRIPT");
    if (file) std::ofstream(file, std::ios::app) << line << '\n';
}

}  // namespace

DriverProcess::DriverProcess(std::vector<std::string> args) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> argv;
        static std::string binary = TN_BINARY;
        argv.push_back(binary.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers copied
        // from the test process.
        _exit(127);
    }
    // The parent must drop the child's ends, or reads from out_ and err_ would never see end of
    // file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    // sendLine empties standard error between answers and must not block there.
    fcntl(err_, F_SETFL, O_NONBLOCK);
    // Writing to a child that has ended then returns an error, which sendLine turns into an empty
    // answer, instead of killing the tests.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    // status_ stays negative until finish has reaped the child.
    if (status_ < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0) close(fd);
}

std::string DriverProcess::sendLine(const std::string& line) {
    keepInTranscript(line);
    std::string msg = line + "\n";
    if (write(in_, msg.data(), msg.size()) != ssize_t(msg.size())) return {};
    for (;;) {
        // One read may bring several lines or part of one, so the buffer is searched before
        // polling.
        auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return answer;
        }
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (poll(fds, 2, 60000) <= 0) return {};
        if (fds[1].revents & POLLIN) drain(err_, stderr_);
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buf[65536];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return {};
            pending_.append(buf, size_t(n));
        }
    }
}

nlohmann::json DriverProcess::send(const nlohmann::json& command) {
    std::string answer = sendLine(command.dump());
    if (answer.empty()) return nullptr;
    return nlohmann::json::parse(answer, nullptr, false);
}

int DriverProcess::finish() {
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
    int status = 0;
    int flags = fcntl(err_, F_GETFL);
    // Blocking again, so that drain reads until the child closes its end.
    fcntl(err_, F_SETFL, flags & ~O_NONBLOCK);
    drain(err_, stderr_);
    drain(out_, pending_);
    waitpid(pid_, &status, 0);
    // A child ended by a signal gives 128 plus its number: SIGKILL, 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

RunResult runBinary(const std::vector<std::string>& args) {
    DriverProcess p(args);
    int status = p.finish();
    return {status, p.errors(), p.output()};
}

}  // namespace tn::test

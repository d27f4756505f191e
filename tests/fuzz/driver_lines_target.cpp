/*
 * Splits the fuzzer's bytes into lines, hands them to the driver of a freshly started game and
 * checks the form of each answer, not whether its content is right. The result is empty when no
 * problem was found; otherwise it tells of a failed start or of the first bad answer, with the
 * line that caused it.
 */
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/log.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"
#include "tests/fuzz/fuzz_targets.h"

namespace tn::fuzz {
namespace {

using nlohmann::json;

// Lines left out by onlySlow() count towards this limit too.
constexpr int kMostLines = 64;

// A line that only asks for much time to pass (a thousand frames or more) is left out: the
// fuzzer looks for wrong answers, not for how long the game can run.
bool onlySlow(std::string_view line) {
    // Parsing without exceptions turns broken JSON into a non-object, so such lines still reach
    // the driver.
    const json cmd = json::parse(line, nullptr, false);
    if (!cmd.is_object()) return false;
    for (const char* key : {"n", "frames"})
        if (auto it = cmd.find(key); it != cmd.end() && it->is_number() && it->get<double>() > 300)
            return true;
    auto s = cmd.find("s");
    return s != cmd.end() && s->is_number() && s->get<double>() > 5;
}

// An empty result means a well-formed answer. Presence is tested before a key is read, since
// reading a missing key of a const json is undefined.
std::string badAnswer(const std::string& line, const std::string& answer) {
    const json a = json::parse(answer, nullptr, false);
    std::string what;
    if (answer.find('\n') != std::string::npos)
        what = "an answer of more than one line";
    else if (!a.is_object() || !a.contains("ok") || !a["ok"].is_boolean())
        what = "an answer that is not a JSON object with \"ok\"";
    else if (a["ok"] == false && (!a.contains("error") || !a["error"].is_string() ||
                                  a["error"].get<std::string>().empty()))
        what = "a refusal without an error";
    if (what.empty()) return "";
    return what + ": [" + line + "] -> [" + answer + "]";
}

}  // namespace

std::string driverLines(const uint8_t* data, size_t size) {
    Log::setEcho(false);
    std::string problem;
    {
        HostOptions o;
        o.scene = "Driver Room";
        o.contentDirs = {TN_TEST_DIR "/e2e/fixtures", TN_CONTENT_DIR};
        GameHost host(o);
        std::string error;
        if (!host.start(error)) return "cannot start: " + error;
        Driver driver(host);
        std::string_view input(reinterpret_cast<const char*>(data), size);
        for (int n = 0; n < kMostLines && !input.empty() && !driver.quitting(); ++n) {
            // A last line without a newline ends at the input's size. For "ab\ncd" the first pass
            // takes 2 characters and drops 3, the second takes 2 and drops 2, which empties the
            // input.
            const size_t end = std::min(input.find('\n'), input.size());
            const std::string line(input.substr(0, end));
            input.remove_prefix(std::min(end + 1, input.size()));
            if (onlySlow(line)) continue;
            problem = badAnswer(line, driver.handleLine(line));
            if (!problem.empty()) break;
        }
    }
    return problem;
}

}  // namespace tn::fuzz

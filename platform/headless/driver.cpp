/*
 * Answers each non-blank line with one flushed line, so a caller can wait for the result before
 * sending more. handleLine() parses and turns command and JSON errors into answers, which keeps
 * run() going, while handle() finds the command by name and remembers a request to quit.
 */
#include "platform/headless/driver.h"

#include <iostream>

#include "platform/headless/driver_args.h"
#include "platform/headless/driver_commands.h"

namespace tn {

using driver::BadCommand;
using nlohmann::json;

Driver::Driver(GameHost& host, Screenshooter* shooter) : host_(host), shooter_(shooter) {}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quitting_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << handleLine(line) << '\n' << std::flush;
    }
    return 0;
}

std::string Driver::handleLine(const std::string& line) {
    json answer;
    try {
        json cmd = driver::parseCommand(line);
        if (!cmd.is_object()) throw BadCommand("a command is a JSON object");
        answer = handle(cmd);
        answer["ok"] = true;
    } catch (const json::parse_error&) {
        // parse_error derives from json::exception, so this handler must stay ahead of the general
        // one.
        answer = {{"ok", false}, {"error", "not a JSON line"}};
    } catch (const BadCommand& e) {
        answer = {{"ok", false}, {"error", e.message}};
    } catch (const json::exception& e) {
        answer = {{"ok", false}, {"error", std::string("bad argument: ") + e.what()}};
    }
    // Invalid UTF-8 is replaced, since dump() would otherwise throw here, outside the try.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::handle(const json& cmd) {
    std::string name = driver::needString(cmd, "cmd");
    const auto& table = driver::commands();
    auto it = table.find(name);
    if (it == table.end()) throw BadCommand("unknown command \"" + name + "\"");
    driver::Session session{host_, shooter_};
    json answer = it->second(session, cmd);
    quitting_ = quitting_ || session.quitting;
    return answer;
}

}  // namespace tn

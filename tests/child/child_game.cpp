/*
 * Plays one room in this process by joining a game host, a driver and the child player. The child
 * issues JSON commands, the driver answers each as a line of text, and the parsed answer goes back
 * to the child, whose record is returned. A host that cannot start throws.
 */
#include "tests/child/child_game.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"

namespace tn::test {

player::RoomRecord playRoomAsAChild(const player::RoomPlay& room, uint64_t seed, bool trace,
                                    double standStill) {
    Log::setEcho(false);
    HostOptions options;
    options.scene = room.scene;
    // The same seed goes to the game and to the child.
    options.seed = seed;
    options.contentDirs = {TN_CONTENT_DIR};
    GameHost host(options);
    std::string error;
    if (!host.start(error)) throw std::runtime_error(error);
    Driver driver(host);
    player::Child child(
        [&](const nlohmann::json& cmd) {
            const std::string answer = driver.handleLine(cmd.dump());
            // The trace cuts each answer at 1500 bytes; the child still gets all of it.
            if (trace) std::fprintf(stderr, "%s\n  %.1500s\n", cmd.dump().c_str(), answer.c_str());
            return nlohmann::json::parse(answer);
        },
        seed);
    child.standStillFirst(standStill);
    room.play(child);
    return child.record();
}

}  // namespace tn::test

/*
 * Logs the order in which the engine runs a behaviour's hooks. The overrides hand a short word to
 * one private helper, which joins it to the object's label and appends it to a journal that
 * outlives any engine, so entries stay until a test clears them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

// A behaviour that writes each hook it gets into a shared journal, for order tests.
namespace tn::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Behaviour {
    TN_BEHAVIOUR_CLASS(Recorder)
public:
    std::string label = "r";
    int counter = 0;
    Ref<Object> other;
    std::vector<Ref<Object>> others;
    Vec3 point;
    struct Tally {
        int hits = 2;
        bool open = true;
        int kept = 0;
        // `hits` goes under whatever name the caller passes, so one struct can be listed under
        // different keys.
        static constexpr auto fields(const char* hitsName) {
            return std::tuple{named(hitsName, &Tally::hits), named("isOpen", &Tally::open),
                              named(nullptr, &Tally::kept)};
        }
    } tally;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    void bump() { ++counter; }
    void add(int n) { counter += n; }

private:
    // With the default label, update() adds "r:update"; distinct labels tell recorders apart.
    void note(const char* what) { journal().push_back(label + ":" + what); }
};

}  // namespace tn::test

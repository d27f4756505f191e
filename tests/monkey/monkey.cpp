/*
 * Plays a headless game with random touches, back-key presses and idle frames, and stops at the
 * first rule the game breaks. A run starts the host, then draws one kind of action per event;
 * those actions change the finger table, pass the change to Input and advance the game through one
 * frame routine, which checks the rules. That routine may also rebuild the host when the game
 * quits, so the table is emptied there and multi-frame actions look at it again after each frame.
 * Loading a scene discards what was remembered about the previous room and its renderers.
 */
#include "tests/monkey/monkey.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "rooms/core/room_controller.h"

namespace tn::monkey {
namespace {

bool onDragLayer(const SpriteRenderer& r) {
    return r.sortingLayer() == "Drag_Layer" || r.sortingLayer() == "PopUpDrag_Layer";
}

}  // namespace

const std::vector<std::string>& gameScenes() {
    // Sorted because directory order is unspecified, and callers walk the scenes in this order.
    // Only the last extension is dropped, so "5. Kitchen Scene.yaml" gives "5. Kitchen Scene".
    static const std::vector<std::string> scenes = [] {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(TN_CONTENT_DIR "/scenes"))
            if (f.path().extension() == ".yaml") names.push_back(f.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }();
    return scenes;
}

// The scene's hash is mixed in so that one seed gives different scenes different event streams. It
// reads the member scene_, already initialised by then, because the parameter has been moved from.
Monkey::Monkey(std::string scene, uint64_t seed, std::vector<std::string> contentDirs)
    : scene_(std::move(scene)),
      seed_(seed),
      contentDirs_(std::move(contentDirs)),
      rng_(seed ^ std::hash<std::string>{}(scene_)) {}

Monkey::~Monkey() = default;

RunResult Monkey::run(long events) {
    result_ = {};
    // Set before the start, so a fault while starting is reported at event 0.
    event_ = 0;
    try {
        startGame();
        for (event_ = 0; event_ < events && result_.faults.empty(); ++event_) {
            event();
            // An event that ends in a reported fault is still counted, but one that throws is not.
            ++result_.events;
        }
    } catch (const std::exception& e) {
        fail(std::string("uncaught exception: ") + e.what());
    }
    return result_;
}

// A fresh process: the game's state at its first values, preferences empty, the first scene.
void Monkey::startGame() {
    // The old host is destroyed before its replacement is built, so two never exist together.
    host_.reset();
    HostOptions o;
    o.scene = scene_;
    // A restart in mid-run gives the game the same seed again, while rng_ carries on from where it
    // was.
    o.seed = seed_;
    o.contentDirs = contentDirs_;
    host_ = std::make_unique<GameHost>(o);
    Engine& engine = host_->engine();
    // The host's own handler is captured before being replaced and still runs first; newScene()
    // then drops the watch on the old scene.
    engine.onSceneLoaded = [this, told = engine.onSceneLoaded](const std::string& name) {
        told(name);
        newScene();
    };
    for (Finger& f : fingers_) f = {};
    newScene();
    std::string error;
    if (!host_->start(error)) return fail("cannot start: " + error);
    check();
}

void Monkey::event() {
    // Out of 100: 18 press, 25 move, 15 lift, 15 tap, 8 drag, 4 lift all, 3 back key, 10 idle for
    // 1 to 30 frames, 2 stray.
    const int roll = pick(100);
    if (roll < 18)
        press(freeFinger(), target());
    else if (roll < 43)
        moveBy(heldFinger());
    else if (roll < 58)
        lift(heldFinger());
    else if (roll < 73)
        tap();
    else if (roll < 81)
        drag();
    else if (roll < 85)
        liftAll();
    else if (roll < 88)
        backKey();
    else if (roll < 98)
        for (int i = 1 + pick(30); i > 0 && result_.faults.empty(); --i) frame();
    else
        stray();
}

void Monkey::frame() {
    host_->runFrame();
    ++result_.frames;
    if (host_->quitRequested()) {
        startGame();  // the child left the game and opens it again
        return;
    }
    if (!host_->lastError().empty()) {
        fail("a scene failed to load: " + host_->lastError());
        return;
    }
    if (result_.frames % 600 == 0) {  // what the host keeps for a driver to read
        host_->takeLog();
        host_->takeEvents();
    }
    check();
}

void Monkey::check() {
    Engine& engine = host_->engine();
    const std::string& scene = engine.activeSceneName();
    if (std::find(result_.scenesSeen.begin(), result_.scenesSeen.end(), scene) ==
        result_.scenesSeen.end())
        result_.scenesSeen.push_back(scene);

    // Done at the first check after a scene load, so the task count at that moment is the
    // baseline. A scene without a room leaves room_ empty, and the room rules are skipped.
    if (watchRoom_) {
        watchRoom_ = false;
        for (Object* root : engine.roots())
            if (auto rooms = root->getInChildren<RoomController>(true); !rooms.empty()) {
                room_ = Ref<RoomController>(rooms.front());
                tasks_ = rooms.front()->tasks.size();
                stopSince_ = -1;
                break;
            }
    }
    const bool fingersUp =
        std::none_of(std::begin(fingers_), std::end(fingers_), [](auto& f) { return f.down; });
    // A child alone never gets past the grown-ups' check, so no link opens.
    for (const auto& e : host_->platform().events())
        if (e.kind == RecordingPlatformServices::Event::Kind::OpenUrl)
            return fail("a link opened: " + e.url);
    bool idle = fingersUp;
    if (RoomController* room = room_.get()) {
        checkRoom(*room, fingersUp);
        idle = idle && !room->stop;
    }
    // Runs even when the scene is not idle, because it also records the layer on which each
    // renderer was first seen.
    if (result_.faults.empty()) checkDragLayers(idle);
}

// `tasks` only shrinks; nothing is held once every finger is up; `stop` with nothing held (a
// timed step running) ends within the longest step, unless the level is over.
void Monkey::checkRoom(const RoomController& room, bool fingersUp) {
    if (room.tasks.size() > tasks_)
        return fail("tasks grew from " + std::to_string(tasks_) + " to " +
                    std::to_string(room.tasks.size()));
    // The baseline follows the count down: after 5 tasks fall to 3, a rise to 4 is a fault
    // although 4 is below 5.
    tasks_ = room.tasks.size();
    if (fingersUp && room.selectedItem)
        return fail("\"" + room.selectedItem->name + "\" is held with every finger up");
    const double now = host_->engine().time.time;
    if (!room.stop || room.selectedItem || room.levelEnd.started) {
        stopSince_ = -1;
        return;
    }
    // With `stop` first seen at 10 s, 18 s is still allowed and the first check after it fails.
    // Any check that finds `stop` clear, an item held or the level ending restarts the count.
    if (stopSince_ < 0) stopSince_ = now;
    result_.longestStop = std::max(result_.longestStop, now - stopSince_);
    if (now - stopSince_ > kLongestSequence)
        fail("stop stuck for " + std::to_string(now - stopSince_) + " s with nothing held");
}

// A renderer the content puts on a drag layer (a hint drawn above everything) may stay there;
// one that a pick moved there is back on its own layer once the scene is idle.
void Monkey::checkDragLayers(bool idle) {
    for (Object* root : host_->engine().roots())
        for (SpriteRenderer* r : root->getInChildren<SpriteRenderer>(true)) {
            auto [it, added] = renderers_.try_emplace(r, Ref<SpriteRenderer>(r), onDragLayer(*r));
            // The map is keyed by address, which a new renderer can reuse after an old one is
            // gone. An empty Ref reveals that, and the entry starts afresh.
            if (!added && !it->second.first) it->second = {Ref<SpriteRenderer>(r), onDragLayer(*r)};
            if (idle && onDragLayer(*r) && !it->second.second && r->object().activeInHierarchy())
                return fail("\"" + r->object().name + "\" left on " + r->sortingLayer() +
                            " with every finger up");
        }
}

void Monkey::newScene() {
    watchRoom_ = true;
    room_ = {};
    stopSince_ = -1;
    renderers_.clear();
}

void Monkey::fail(const std::string& what) {
    // Only the first fault is kept, since later ones may merely follow from it.
    if (!result_.faults.empty()) return;
    // There is no host if building one threw, so the place is left out.
    std::string where = host_ ? " (in " + host_->engine().activeSceneName() + ", frame " +
                                    std::to_string(host_->engine().time.frameCount) + ")"
                              : "";
    result_.faults.push_back({scene_, seed_, event_, what + where});
}

void Monkey::press(int finger, Vec2 at) {
    // With all ten fingers down a held one moves instead. moveBy() falls back to press() only when
    // none is held, so the two cannot call each other endlessly.
    if (finger < 0) return moveBy(heldFinger());
    // The table is updated before the frame because check() reads it to decide whether every
    // finger is up.
    fingers_[finger] = {true, at};
    host_->engine().system<Input>().setFinger(finger, Phase::Down, at);
    frame();
}

// A short stroke: a few frames of steps in one direction, or straight onto a target.
void Monkey::moveBy(int finger) {
    if (finger < 0) return press(freeFinger(), target());
    Finger& f = fingers_[finger];
    const Vec2 to =
        pick(3) == 0 ? target() : f.at + Vec2{float(uniform(-150, 150)), float(uniform(-150, 150))};
    const Vec2 from = f.at;
    const int steps = 1 + pick(6);
    // Steps are measured from the fixed start: 4 steps from 100 to 300 give 150, 200, 250, 300. A
    // restart inside frame() clears `down` and ends the stroke.
    for (int i = 1; i <= steps && result_.faults.empty() && f.down; ++i) {
        f.at = from + (to - from) * (float(i) / float(steps));
        host_->engine().system<Input>().setFinger(finger, Phase::Move, f.at);
        frame();
    }
}

void Monkey::lift(int finger) {
    if (finger < 0) return frame();
    fingers_[finger].down = false;
    host_->engine().system<Input>().setFinger(finger, Phase::Up, fingers_[finger].at);
    frame();
}

void Monkey::liftAll() {
    for (int i = 0; i < 10 && result_.faults.empty(); ++i)
        if (fingers_[i].down) lift(i);
}

void Monkey::tap() {
    const int finger = freeFinger();
    if (finger < 0) return liftAll();
    press(finger, target());
    // The press may have restarted the game, which leaves this finger up with nothing to lift.
    if (result_.faults.empty() && fingers_[finger].down) lift(finger);
}

void Monkey::drag() {
    const int finger = freeFinger();
    if (finger < 0) return liftAll();
    press(finger, target());
    // The destination is chosen after the press has had its frame, so it reflects what the press
    // changed.
    const Vec2 from = fingers_[finger].at, to = target();
    const int steps = 5 + pick(36);
    for (int i = 1; i <= steps && result_.faults.empty() && fingers_[finger].down; ++i) {
        fingers_[finger].at = from + (to - from) * (float(i) / float(steps));
        host_->engine().system<Input>().setFinger(finger, Phase::Move, fingers_[finger].at);
        frame();
    }
    if (result_.faults.empty() && fingers_[finger].down) lift(finger);
}

void Monkey::backKey() {
    Input& input = host_->engine().system<Input>();
    input.setBackKey(true);
    frame();
    if (!result_.faults.empty()) return;
    input.setBackKey(false);
    frame();
}

// What no finger does in order: a move or lift of a finger that is not down, a second press.
void Monkey::stray() {
    const int finger = pick(10);
    const Phase phase = std::array{Phase::Down, Phase::Move, Phase::Up}[size_t(pick(3))];
    const Vec2 at = anywhere();
    host_->engine().system<Input>().setFinger(finger, phase, at);
    // The table takes the stray phase at face value: a Move marks the finger down, so a later lift
    // can release it.
    fingers_[finger] = {phase != Phase::Up, at};
    frame();
}

Vec2 Monkey::target() {
    // Two picks in five ignore the scene's contents; the rest choose evenly among the spots, so an
    // object with two colliders counts twice.
    if (pick(5) < 2) return anywhere();
    // Something that takes touches: a live collider, or a touch-target image of the UI.
    std::vector<Vec2> spots;
    Camera* camera = Camera::main();
    for (Object* root : host_->engine().roots())
        root->visit([&](Object& o) {
            if (!o.activeInHierarchy()) return;
            auto random = [&](const Bounds& b) {
                return Vec2{float(uniform(b.min.x, b.max.x)), float(uniform(b.min.y, b.max.y))};
            };
            // Collider boxes need a camera to become screen points; without one only UI images
            // offer spots.
            if (camera)
                for (auto* c : o.getAll<Collider2D>())
                    if (auto b = c->bounds())
                        spots.push_back(camera->worldToScreen(Vec3(random(*b))));
            if (auto* rect = o.get<UiRect>(); rect && o.get<Image>() && o.get<Image>()->isLive())
                spots.push_back(canvasToScreen(random(rect->rectInCanvas())));
        });
    if (spots.empty()) return anywhere();
    return spots[size_t(pick(int(spots.size())))];
}

Vec2 Monkey::anywhere() {
    const Vec2 size = host_->engine().system<RenderSystem>().viewSize();
    return {float(uniform(0, size.x)), float(uniform(0, size.y))};
}

int Monkey::freeFinger() {
    std::vector<int> free;
    for (int i = 0; i < 10; ++i)
        if (!fingers_[i].down) free.push_back(i);
    // Gives -1 when all ten are down, which callers must test before indexing fingers_.
    return free.empty() ? -1 : free[size_t(pick(int(free.size())))];
}

int Monkey::heldFinger() {
    std::vector<int> held;
    for (int i = 0; i < 10; ++i)
        if (fingers_[i].down) held.push_back(i);
    return held.empty() ? -1 : held[size_t(pick(int(held.size())))];
}

double Monkey::uniform(double lo, double hi) {
    // Written as a negation because every comparison with NaN is false, so NaN bounds return here
    // too instead of reaching the distribution.
    if (!(lo < hi)) return lo;  // an empty box, or one with a side that is not a number
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

// Gives 0 to n - 1, so n must be at least 1; callers rule out empty lists first.
int Monkey::pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

}  // namespace tn::monkey

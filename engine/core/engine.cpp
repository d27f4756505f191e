/*
 * Runs the game: it owns the current scene and a persistent one, and takes systems, behaviours,
 * routines and destruction through a fixed order each frame. Hooks may create, destroy or switch
 * objects while a pass is running, so passes use snapshots or indexes, changes only mark the order
 * dirty, and destroyed objects wait in graveyard_ before their memory goes. A scene asked for with
 * loadScene is swapped in near the end of the frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <charconv>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace tn {

Engine::Engine()
    : scene_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Engines nest: the newest is the current one and its destructor restores the one before, so
    // they must end in the reverse order of their creation.
    previous_ = current_;
    current_ = this;
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        s->engine_ = this;
        s->running_ = true;
    }
}

Engine::~Engine() {
    // Objects first (their components may still talk to systems), then routines, then systems.
    for (Scene* s : {scene_.get(), persistent_.get()})
        while (!s->roots_.empty()) destroyNow(*s->roots_.back());
    graveyard_.clear();
    routines_.clear();
    startedDuringTick_.clear();
    ordered_.clear();
    systems_.clear();
    current_ = previous_;
}

Engine& Engine::current() {
    return *current_;
}
bool Engine::exists() {
    return current_ != nullptr;
}

// ordered_ is kept sorted by order(), and a system goes after those of equal order: with 0 and 5
// present, a second 5 lands last.
void Engine::addSystem(std::type_index t, std::unique_ptr<System> s) {
    System* raw = s.get();
    systems_.emplace(t, std::move(s));
    auto at = std::upper_bound(ordered_.begin(), ordered_.end(), raw,
                               [](System* a, System* b) { return a->order() < b->order(); });
    ordered_.insert(at, raw);
}

// ---- frame -------------------------------------------------------------------------------

void Engine::frame(double realDelta) {
    // A long pause counts as kMaxDelta at most and a clock running backwards as zero. The unscaled
    // time uses this clamped value too.
    double dt = std::clamp(realDelta, 0.0, Time::kMaxDelta);
    time.frameCount++;
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;

    eachSystem([](System& s) { s.beginFrame(); });

    // What is left over carries to the next frame: 2.5 steps' worth of time runs two steps and
    // keeps half of one. The small slack below runs a step that rounding left a hair short.
    fixedAccumulator_ += time.deltaTime;
    // Bounded: at a huge time scale, taking steps off the sum one by one would never end.
    for (int steps = 0; fixedAccumulator_ >= Time::kFixedStep - 1e-9; ++steps) {
        if (steps == Time::kMostFixedSteps) {
            fixedAccumulator_ = 0;  // the rest of this frame's game time is dropped
            break;
        }
        fixedAccumulator_ -= Time::kFixedStep;
        time.fixedTime += Time::kFixedStep;
        time.inFixedStep = true;
        // Behaviours go before the systems, so a system's step sees what fixedUpdate has just set.
        runBehaviours(&Behaviour::fixedUpdate);
        eachSystem([](System& s) { s.fixedStep(); });
        time.inFixedStep = false;
    }

    eachSystem([](System& s) { s.beforeUpdate(); });
    runUpdate();
    // Between update and lateUpdate, so that lateUpdate sees what the routines did this frame.
    tickRoutines();
    eachSystem([](System& s) { s.afterRoutines(); });
    runBehaviours(&Behaviour::lateUpdate);
    eachSystem([](System& s) { s.afterLateUpdate(); });

    flushDestroys();
    if (pendingScene_) {
        // Taken out and cleared before loading, so that a loadScene called while the new scene
        // starts is kept for the next frame.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        if (!loadSceneNow(name) && onLoadError) onLoadError(lastLoadError_);
    }
    eachSystem([](System& s) { s.endFrame(); });
}

// Disabled behaviours are listed too, so switching one needs no rebuild; the passes test liveness
// themselves. The current scene comes before the persistent one.
void Engine::rebuildOrder() {
    order_.clear();
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (auto& r : s->roots_)
            r->visit([&](Object& o) {
                for (auto& c : o.components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) order_.push_back(b);
            });
    orderDirty_ = false;
}

// Works on a copy, as a hook may change order_. A behaviour destroyed on the way stays in
// graveyard_, so alive() can still be asked of it. Those not started are skipped, which keeps
// fixedUpdate and lateUpdate from coming before start.
void Engine::runBehaviours(void (Behaviour::*hook)()) {
    if (orderDirty_) rebuildOrder();
    auto snapshot = order_;
    for (Behaviour* b : snapshot)
        if (b->alive() && b->started_ && b->isLive()) (b->*hook)();
}

// Every behaviour live at the frame's start starts before any updates, so an update never reads
// a neighbour that has not set itself up; one that goes live during the updates starts just
// before its own first update.
void Engine::runUpdate() {
    if (orderDirty_) rebuildOrder();
    auto snapshot = order_;
    for (Behaviour* b : snapshot) {
        if (!b->alive() || !b->isLive() || b->started_) continue;
        // Set before the call, so that nothing start() sets off can start it again.
        b->started_ = true;
        b->start();
    }
    // Lets objects created by the start() calls update in this same frame.
    if (orderDirty_) rebuildOrder();
    snapshot = order_;
    for (Behaviour* b : snapshot) {
        if (!b->alive() || !b->isLive()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->start();
            // Its own start() may have destroyed it or switched it off.
            if (!b->alive() || !b->isLive()) continue;
        }
        b->update();
    }
}

// ---- liveness ----------------------------------------------------------------------------

void Engine::refreshLive(Object& root) {
    // Brings a subtree in line with its active state. wasLive_ holds the state last reported, so a
    // second call with nothing changed calls no hook.
    root.visit([&](Object& o) {
        bool active = o.activeInHierarchy();
        // This goes by the object, not the behaviour: routines of a behaviour that is merely
        // disabled keep running.
        if (!active)
            for (auto* b : o.getAll<Behaviour>()) stopRoutines(*b);
        // By index with the size read anew, because a hook may add components to this object.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            auto* b = dynamic_cast<Behaviour*>(c);
            // Awake needs only an active object, so a disabled behaviour awakes here but gets no
            // onEnable yet.
            if (b && active && !b->awoken_) {
                b->awoken_ = true;
                b->awake();
            }
            // Read after awake, which may itself have switched the behaviour or the object.
            bool live = c->isLive();
            if (live != c->wasLive_) {
                c->wasLive_ = live;
                c->onLiveChanged(live);
            }
        }
    });
}

// In a scene that is not running only the order is marked; swapScene refreshes every root when the
// scene starts.
void Engine::hierarchyChanged(Object& subtreeRoot) {
    orderDirty_ = true;
    if (subtreeRoot.scene() && subtreeRoot.scene()->running_) refreshLive(subtreeRoot);
}

// Does for one new component what refreshLive does for a subtree. In a scene not yet running,
// awake waits for swapScene.
void Engine::componentAdded(Component& c) {
    orderDirty_ = true;
    Object& o = c.object();
    if (!o.scene() || !o.scene()->running_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    bool active = o.activeInHierarchy();
    if (b && active && !b->awoken_) {
        b->awoken_ = true;
        b->awake();
    }
    bool live = c.isLive();
    if (live != c.wasLive_) {
        c.wasLive_ = live;
        c.onLiveChanged(live);
    }
}

void Engine::behaviourToggled(Behaviour& b) {
    if (!b.object().scene()->running_) return;
    bool live = b.isLive();
    if (live != b.wasLive_) {
        b.wasLive_ = live;
        b.onLiveChanged(live);
    }
}

// ---- objects -----------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    // A child joins its parent's scene, so one made under a persistent object persists as well.
    Scene* s = parent && parent->scene() ? parent->scene() : scene_.get();
    return s->create(std::move(name), parent);
}

// Copies a subtree and records each pair of original and copy in the map. No hook runs here, and
// references in the copies still point into the template until instantiate remaps them.
void Engine::cloneInto(const Object& from, Object& to, CloneMap& map) {
    map.add(&from, &to);
    to.tag = from.tag;
    to.active_ = from.active_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    for (auto& c : from.components_) {
        auto copy = c->clone();
        copy->object_ = &to;
        map.add(c.get(), copy.get());
        to.components_.push_back(std::move(copy));
    }
    for (auto& ch : from.children_) {
        auto child = std::make_unique<Object>(ch->name);
        child->parent_ = &to;
        Object& ref = *child;
        to.children_.push_back(std::move(child));
        cloneInto(*ch, ref, map);
    }
}

// The order matters: copy the whole tree, remap its references, put it in a scene, call onAttach,
// and only then let hierarchyChanged run awake and onEnable, so that those hooks meet a complete
// clone.
Object& Engine::instantiate(const Object& original, Object* parent) {
    auto root = std::make_unique<Object>(original.name);
    CloneMap map;
    cloneInto(original, *root, map);
    Object& ref = *root;
    // Waits for the full map, as a field may refer to an object that was copied later than its
    // own.
    root->visit([&](Object& o) {
        for (auto& c : o.components_) c->remapRefs(map);
    });
    Scene* s = parent && parent->scene() ? parent->scene() : scene_.get();
    if (parent) {
        root->parent_ = parent;
        root->setSceneRecursive(s);
        parent->children_.push_back(std::move(root));
    } else {
        s->adoptRoot(std::move(root));
    }
    ref.visit([](Object& o) {
        for (auto& c : o.components_) c->onAttach();
    });
    hierarchyChanged(ref);
    return ref;
}

Object& Engine::instantiate(const Object& original, Vec3 position, Object* parent) {
    Object& o = instantiate(original, parent);
    // In a running scene awake and onEnable have run by now, so they see the position copied from
    // the template.
    o.setPosition(position);
    return o;
}

// The delay counts in game time, so it stands still at a time scale of 0. Asked at time 3 with a
// delay of 2, the object goes in the first flush at time 5 or later. Without a delay it goes in
// the next flush, and asking twice queues it once.
void Engine::destroy(Object& o, double delay) {
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(&o), time.time + delay});
        return;
    }
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    destroyQueue_.push_back(Ref<Object>(&o));
}

void Engine::destroyImmediate(Object& o) {
    destroyNow(o);
}

void Engine::destroyNow(Object& o) {
    // The handles have expired after the first destruction, so a second call does nothing.
    if (!o.alive()) return;
    // Goodbyes first, while every handle still works.
    o.visit([&](Object& x) {
        for (auto& c : x.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) stopRoutines(*b);
            if (c->wasLive_) {
                // Cleared before the call, so that the end of liveness is not reported twice.
                c->wasLive_ = false;
                c->onLiveChanged(false);
            }
            c->onDetach();
        }
    });
    // Takes the object from its parent or scene without freeing it: the call may come from one of
    // its own hooks, whose code still has to return.
    std::unique_ptr<Object> owned;
    if (Object* p = o.parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == &o; });
        if (it != sib.end()) {
            owned = std::move(*it);
            sib.erase(it);
        }
    } else if (o.scene_) {
        owned = o.scene_->releaseRoot(o);
    }
    o.expireRecursive();
    orderDirty_ = true;
    if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::flushDestroys() {
    // The index moves on only past entries that stay, since erasing shifts the next one into
    // place. Entries now due join destroyQueue_ and are destroyed in this same flush.
    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].target) {
            delayed_.erase(delayed_.begin() + long(i));
        } else if (time.time + 1e-9 >= delayed_[i].at) {
            destroy(*delayed_[i].target);
            delayed_.erase(delayed_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // Destroying may queue more (onDestroy of a behaviour): loop until quiet.
    while (!destroyQueue_.empty()) {
        // The batch is moved out, so that new requests gather in a fresh queue for the next round.
        // A reference is null here when its object already went along with a parent.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get()) destroyNow(*o);
    }
    std::erase_if(routines_, [](RoutineEntry& e) { return e.cancelled; });
    graveyard_.clear();
}

// Moves the whole tree up to its root, since scenes hand over roots only. The object must be in a
// scene.
void Engine::keepAlive(Object& o) {
    Object* root = &o;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get()) return;
    if (auto owned = root->scene_->releaseRoot(*root)) persistent_->adoptRoot(std::move(owned));
    orderDirty_ = true;
}

std::vector<Object*> Engine::roots() const {
    std::vector<Object*> out;
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (auto& r : s->roots_) out.push_back(r.get());
    return out;
}

namespace {
// "name#k" -> (name, k); a plain name is the 0th.
std::pair<std::string_view, int> splitSegment(std::string_view seg) {
    // "Coin#2" gives ("Coin", 2). In "Coin#" or "Coin#a" what follows is no number, so the whole
    // text is the name, with index 0.
    auto hash = seg.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < seg.size()) {
        int k = 0;
        auto digits = seg.substr(hash + 1);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        if (ec == std::errc() && ptr == digits.data() + digits.size())
            return {seg.substr(0, hash), k};
    }
    return {seg, 0};
}

template <class List>
Object* pick(const List& list, std::string_view seg) {
    auto [name, k] = splitSegment(seg);
    // The count drops only on a matching name: for "Coin#2" it reads 2, 1, then 0 at the third
    // Coin, which is returned.
    for (Object* o : list)
        if (o->name == name && k-- == 0) return o;
    return nullptr;
}
}  // namespace

// Walks one segment at a time: "A/B#1" picks the first root named A, then its second child named
// B. Inactive objects are found too, and a segment without a match gives null.
Object* Engine::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t start = 0;
    Object* cur = nullptr;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!cur) {
            cur = pick(roots(), seg);
        } else {
            std::vector<Object*> kids;
            for (auto& c : cur->children()) kids.push_back(c.get());
            cur = pick(kids, seg);
        }
        if (!cur || slash == std::string_view::npos) return cur;
        start = slash + 1;
    }
    return cur;
}

Object* Engine::findActive(std::string_view name) const {
    Object* found = nullptr;
    for (Object* r : roots()) {
        r->visit([&](Object& o) {
            // The visit carries on after a match, so the test of found keeps the first one.
            if (!found && o.name == name && o.activeInHierarchy()) found = &o;
        });
        if (found) break;
    }
    return found;
}

// ---- scenes ------------------------------------------------------------------------------

void Engine::loadScene(const std::string& name) {
    // Only noted here; frame() does the swap. A second request before then replaces the first.
    pendingScene_ = name;
    if (onSceneRequested) onSceneRequested(name);
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!factory_) {
        lastLoadError_ = "no scene source for \"" + name + "\"";
        Log::line(lastLoadError_);
        return false;
    }
    std::string error;
    // The running scene is not touched until the new one exists, so a failed load leaves it
    // playing.
    auto next = factory_(name, error);
    if (!next) {
        lastLoadError_ = error.empty() ? "cannot load scene \"" + name + "\"" : error;
        return false;
    }
    swapScene(std::move(next));
    return true;
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    swapScene(std::move(scene));
}

void Engine::swapScene(std::unique_ptr<Scene> next) {
    // The systems are told while the old objects are still there.
    eachSystem([](System& s) { s.sceneUnloading(); });
    while (!scene_->roots_.empty()) destroyNow(*scene_->roots_.back());
    delayed_.clear();
    std::erase_if(routines_, [](RoutineEntry& e) { return e.cancelled; });
    graveyard_.clear();
    scene_ = std::move(next);
    scene_->engine_ = this;
    // Set before the refresh, so that objects and components added by an awake are woken as well.
    scene_->running_ = true;
    orderDirty_ = true;
    // By index, as an awake may add roots to this scene.
    for (size_t i = 0; i < scene_->roots_.size(); ++i) refreshLive(*scene_->roots_[i]);
    eachSystem([](System& s) { s.sceneStarted(); });
    if (onSceneLoaded) onSceneLoaded(scene_->name());
}

// ---- routines ----------------------------------------------------------------------------

RoutineId Engine::startRoutine(Behaviour& owner, Routine r) {
    // The id 0 tells the caller that nothing was started.
    if (!r.valid()) return 0;
    if (!owner.object().activeInHierarchy()) {
        Log::line("routine not started: " + owner.object().name + " is inactive");
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    // The handle refers to the coroutine itself, so it stays valid when the Routine is moved into
    // the list.
    auto handle = r.handle();
    handle.promise().id = id;
    // During a tick new routines wait in their own list, so routines_ does not grow under the loop
    // that walks it.
    auto& list = tickingRoutines_ ? startedDuringTick_ : routines_;
    list.push_back({id, &owner, Ref<Behaviour>(&owner), std::move(r)});
    // Runs at once up to its first wait, as a call would.
    handle.promise().wait = Routine::Wait::None;
    handle.resume();
    return id;
}

// Only marks the entry. A routine may stop itself, and destroying a coroutine while it runs is
// undefined, so entries are erased later.
void Engine::stopRoutine(RoutineId id) {
    for (auto* list : {&routines_, &startedDuringTick_})
        for (auto& e : *list)
            if (e.id == id) e.cancelled = true;
}

void Engine::stopRoutines(const Behaviour& owner) {
    for (auto* list : {&routines_, &startedDuringTick_})
        for (auto& e : *list)
            if (e.owner == &owner) e.cancelled = true;
}

// Continues a routine that waits to be resumed from outside; under any other wait the call does
// nothing. Clearing the wait first makes a second call harmless until the routine waits this way
// again.
void Engine::resumeRoutine(RoutineId id) {
    for (auto* list : {&routines_, &startedDuringTick_})
        for (auto& e : *list) {
            if (e.id != id) continue;
            if (e.cancelled || !e.ownerRef || e.routine.done()) return;
            auto h = e.routine.handle();  // the entry may move while the routine runs
            if (h.promise().wait != Routine::Wait::Resumed) return;
            h.promise().wait = Routine::Wait::None;
            h.resume();
            return;
        }
}

size_t Engine::routineCount() const {
    size_t n = 0;
    for (auto* list : {&routines_, &startedDuringTick_})
        for (auto& e : *list)
            if (!e.cancelled && !e.routine.done()) ++n;
    return n;
}

void Engine::tickRoutines() {
    tickingRoutines_ = true;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& e = routines_[i];
        if (e.cancelled || !e.ownerRef || e.routine.done()) {
            // An owner that is gone cancels its routine here; the erase after the loop removes it.
            e.cancelled = true;
            continue;
        }
        if (e.routine.ready()) {
            auto h = e.routine.handle();  // the entry may move while the routine runs
            // Cleared before resuming, so that what stands afterwards is the wait the routine has
            // just asked for.
            h.promise().wait = Routine::Wait::None;
            h.resume();
        }
    }
    tickingRoutines_ = false;
    std::erase_if(routines_, [](RoutineEntry& e) { return e.cancelled || e.routine.done(); });
    // Routines started during this tick have already run to their first wait, which is first
    // checked in the next tick.
    for (auto& e : startedDuringTick_) routines_.push_back(std::move(e));
    startedDuringTick_.clear();
}

}  // namespace tn

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace tn {

// Maps the objects and components of a template to those of its clone.
class CloneMap {
public:
    void add(const Lifetime* from, Lifetime* to) { map_[from] = to; }
    template <class T>
    Ref<T> map(const Ref<T>& r) const {
        T* p = r.get();
        if (!p) return r;
        auto it = map_.find(static_cast<const Lifetime*>(p));
        return it == map_.end() ? r : Ref<T>(dynamic_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Lifetime*, Lifetime*> map_;
};

// Builds a scene by name; returns null and fills `error` (one line) when it cannot.
using SceneFactory =
    std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

// The engine: the active scene, the objects kept alive across scenes, the clock, the systems,
// and the frame loop in its fixed order.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code talks to (the most recently created one still alive).
    static Engine& current();
    static bool exists();

    Time time;
    Random random;

    // Runs one frame of `realDelta` seconds (capped).
    void frame(double realDelta);

    // Scenes
    void setSceneFactory(SceneFactory f) { factory_ = std::move(f); }
    // Asks for a scene; it replaces the active one at the end of this frame.
    void loadScene(const std::string& name);
    // Replaces the active scene now (between frames). Returns false and sets lastLoadError.
    bool loadSceneNow(const std::string& name);
    // Installs an already built scene as the active one.
    void setScene(std::unique_ptr<Scene> scene);
    Scene& scene() { return *scene_; }
    Scene& keptAlive() { return *persistent_; }
    const std::string& activeSceneName() const { return scene_->name(); }
    const std::string& lastLoadError() const { return lastLoadError_; }
    // A scene was asked for and replaces the active one at the end of this frame.
    bool sceneRequested() const { return pendingScene_.has_value(); }
    // Called when a requested scene cannot be built (after lastLoadError is set).
    std::function<void(const std::string& error)> onLoadError;
    // Called when a scene is asked for, and after every scene change, with the scene's name.
    std::function<void(const std::string& name)> onSceneRequested;
    std::function<void(const std::string& name)> onSceneLoaded;

    // Objects
    Object& createObject(std::string name, Object* parent = nullptr);
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Object* parent = nullptr);
    // Destroyed at the end of this frame, or after `delay` seconds of game time.
    void destroy(Object& o, double delay = 0);
    // Gone at once: handles read as none immediately.
    void destroyImmediate(Object& o);
    void keepAlive(Object& root);
    // Roots of the active scene, then the kept-alive roots.
    std::vector<Object*> roots() const;
    // First object, active or not, with that path ("a/b", "name#k" = k-th of that name).
    Object* find(std::string_view path) const;
    // First active object of that name, anywhere.
    Object* findActive(std::string_view name) const;

    // Systems
    template <class T>
    T& system() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        addSystem(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Routines (called through Behaviour)
    RoutineId startRoutine(Behaviour& owner, Routine r);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Behaviour& owner);
    // Resumes a routine that waits to be resumed (`Routine::Wait::Resumed`); does nothing when
    // it has ended, been stopped or lost its owner, or waits for something else.
    void resumeRoutine(RoutineId id);
    size_t routineCount() const;

    // Bookkeeping called by objects and components
    void hierarchyChanged(Object& subtreeRoot);
    void componentAdded(Component& c);
    void behaviourToggled(Behaviour& b);

private:
    struct RoutineEntry {
        RoutineId id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        Routine routine;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    void addSystem(std::type_index t, std::unique_ptr<System> s);
    template <class F>
    void eachSystem(F&& f) {
        for (auto* s : ordered_) f(*s);
    }
    void refreshLive(Object& o);
    void runBehaviours(void (Behaviour::*hook)());
    void runUpdate();
    void tickRoutines();
    void flushDestroys();
    void swapScene(std::unique_ptr<Scene> next);
    void destroyNow(Object& o);
    void rebuildOrder();
    void cloneInto(const Object& from, Object& to, CloneMap& map);

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    SceneFactory factory_;
    std::optional<std::string> pendingScene_;
    std::string lastLoadError_;

    std::map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> ordered_;

    std::vector<Behaviour*> order_;
    bool orderDirty_ = true;
    double fixedAccumulator_ = 0;

    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> startedDuringTick_;
    bool tickingRoutines_ = false;
    RoutineId nextRoutineId_ = 1;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::unique_ptr<Object>> graveyard_;
};

}  // namespace tn

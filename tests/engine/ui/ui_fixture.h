#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace tn {

// Writes what happens to it ("name:down", "name:hit 3") into a list shared by a test.
class Recorder : public Behaviour {
    TN_BEHAVIOUR_CLASS(Recorder)
public:
    std::vector<std::string>* events = nullptr;
    void onPointerDown() override { note("down"); }
    void onPointerDrag() override { note("drag"); }
    void onPointerUp() override { note("up"); }
    void hit(int n) { note("hit " + std::to_string(n)); }

private:
    void note(const std::string& what) {
        if (events) events->push_back(object().name + ":" + what);
    }
};
inline void Recorder::describe(ClassBuilder<Recorder>& c) {
    c.method("hit", &Recorder::hit);
}

// An engine with a main camera at the origin, a canvas and the UI system.
class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    Input& input = engine.system<Input>();
    UiSystem& ui = engine.system<UiSystem>();
    Object& camera = makeCamera();
    Object& canvas = makeCanvas();
    std::vector<std::string> events;

    // A UI element with a touch-target image, centred on `at` (canvas units from the centre).
    Object& element(const std::string& name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object& o = engine.createObject(name, parent ? parent : &canvas);
        auto& r = o.add<UiRect>();
        r.setSize(size);
        r.setAnchoredPosition(at);
        o.add<Image>();
        return o;
    }
    // An element with a button whose clicks are noted as "name:click".
    Button& button(const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
        Object& o = element(name, at, size);
        auto& b = o.add<Button>();
        b.addListener([this, name] { events.push_back(name + ":click"); });
        return b;
    }
    Recorder& recorder(Object& o) {
        auto& r = o.add<Recorder>();
        r.events = &events;
        return r;
    }

    // One frame with the primary finger at a canvas point (from the canvas centre).
    void pointer(Phase phase, Vec2 at) {
        input.setFinger(0, phase, canvasToScreen(at + kCanvasSize * 0.5f));
        engine.frame(1.0 / 60);
    }
    // One frame with the primary finger at a world point.
    void pointerAtWorld(Phase phase, Vec2 at) {
        input.setFinger(0, phase, camera.get<Camera>()->worldToScreen(at));
        engine.frame(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }

private:
    Object& makeCamera() {
        Object& o = engine.createObject("Main Camera");
        o.setPosition({0, 0, -10});
        o.add<Camera>();
        return o;
    }
    Object& makeCanvas() {
        Object& o = engine.createObject("Canvas");
        o.add<Canvas>();
        return o;
    }
};

}  // namespace tn

// The rules every room scene of the game keeps, checked on the built-in content: what a child
// taps or drags, and every contact area of a held thing, is big enough for a small finger, and
// every picture is drawn at the size its own file gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "engine/content/scene_loader.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/world_pose.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_rect.h"
#include "rooms/core/room_controller.h"

namespace tn::test {
namespace {

constexpr float kFingerSize = 1.2f;  // anything touched, and every contact area
constexpr float kToolSize = 1.6f;    // a tool a child picks

struct Room {
    std::string name;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RoomController* controller = nullptr;
};

// Engines nest: each one made while another lives must go first, so the rooms are let go from
// the last.
struct RoomList {
    RoomList() = default;
    RoomList(RoomList&&) = default;
    ~RoomList() {
        while (!rooms.empty()) rooms.pop_back();
    }
    std::vector<Room> rooms;
};

// The room a scene of the game holds, or none when its main camera carries no room controller.
std::optional<Room> loadRoom(const std::string& name) {
    Room room;
    room.name = name;
    std::string error;
    auto scene = SceneLoader(TN_CONTENT_DIR).load(room.name, error);
    EXPECT_TRUE(scene) << error;
    if (!scene) return std::nullopt;
    room.engine->setScene(std::move(scene));
    Object* camera = room.engine->find("Main Camera");
    if (!camera) return std::nullopt;
    for (const auto& c : camera->components())
        if (auto* r = dynamic_cast<RoomController*>(c.get())) room.controller = r;
    if (!room.controller) return std::nullopt;
    return room;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TN_CONTENT_DIR "/scenes"))
        names.push_back(entry.path().stem().string());
    return names;
}

// Every scene of the game whose main camera carries a room controller.
RoomList roomScenes() {
    RoomList list;
    for (const std::string& name : sceneNames())
        if (std::optional<Room> room = loadRoom(name)) list.rooms.push_back(std::move(*room));
    return list;
}

// The same rooms one at a time, each its engine the running one while `check` looks at it.
void eachRoomInTurn(const std::function<void(Room&)>& check) {
    int rooms = 0;
    for (const std::string& name : sceneNames()) {
        std::optional<Room> room = loadRoom(name);
        if (!room) continue;
        SCOPED_TRACE(room->name);
        ++rooms;
        check(*room);
    }
    EXPECT_GT(rooms, 0);
}

void collect(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (const auto& child : o.children()) collect(*child, out);
}

std::vector<Object*> everyObject(Engine& engine) {
    std::vector<Object*> out;
    for (const auto& root : engine.scene().roots()) collect(*root, out);
    return out;
}

const Object& rootOf(const Object& o) {
    return o.parent() ? rootOf(*o.parent()) : o;
}

bool under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The objects the controller's tool fields name: the cleaning tools and the pop-ups' tools.
std::vector<const Object*> tools(const RoomController& room) {
    std::vector<const Object*> out;
    const ClassInfo* info = Registry::get().find(room.typeName());
    for (const char* name : {"mop", "brush", "sponge", "tool", "screwdriver"}) {
        const FieldInfo* field = info ? info->field(name) : nullptr;
        if (!field) continue;
        FieldValue value = field->get(room);
        FieldList values = std::holds_alternative<FieldList>(value.v) ? std::get<FieldList>(value.v)
                                                                      : FieldList{value};
        for (const FieldValue& v : values)
            if (auto* ref = std::get_if<Ref<Object>>(&v.v); ref && *ref) out.push_back(ref->get());
    }
    return out;
}

TEST(RoomContent, EverythingAChildTouchesAndEveryContactAreaIsBigEnough) {
    const RoomList list = roomScenes();
    ASSERT_FALSE(list.rooms.empty());
    for (const Room& room : list.rooms) {
        SCOPED_TRACE(room.name);
        const std::vector<const Object*> roomTools = tools(*room.controller);
        EXPECT_FALSE(roomTools.empty());
        int checked = 0;
        for (Object* o : everyObject(*room.engine)) {
            // The mini-game's own bodies (its ball, ground, hurdles) play physics, not touch.
            if (under(o, room.controller->miniGamePopUp.get())) continue;
            if (rootOf(*o).name == "templates") continue;
            auto* collider = o->get<Collider2D>();
            if (!collider) continue;
            const Bounds b = collider->boundsAt(worldPose(*o));
            ++checked;
            const bool tool = std::find(roomTools.begin(), roomTools.end(), o) != roomTools.end();
            const float least = tool ? kToolSize : kFingerSize;
            EXPECT_GE(b.size().x, least - 1e-4f) << o->path();
            EXPECT_GE(b.size().y, least - 1e-4f) << o->path();
        }
        EXPECT_GT(checked, 0);
    }
}

// The soap bottle's pictures, as a world angle in degrees (0: upright).
std::vector<float> bottleLean(Object& bottle) {
    std::vector<Object*> parts;
    collect(bottle, parts);
    std::vector<float> out;
    for (const Object* o : parts)
        if (o->get<SpriteRenderer>()) out.push_back(worldPose(*o).angle() * 57.29578f);
    return out;
}

Bounds colliderBox(const Object& o) {
    return o.get<Collider2D>()->boundsAt(worldPose(o));
}

// The bottle turns to absolute angles when it pours and when it turns back; at rest, and once
// turned back, it stands upright.
TEST(RoomContent, TheSoapBottleStandsUprightBeforeAndAfterPouring) {
    constexpr float kTurnedBack = 27.0f;
    const RoomList list = roomScenes();
    for (const Room& room : list.rooms) {
        SCOPED_TRACE(room.name);
        Object* bottle = room.controller->soapBottle.get();
        ASSERT_NE(bottle, nullptr);
        const std::vector<float> atRest = bottleLean(*bottle);
        ASSERT_FALSE(atRest.empty());
        for (float lean : atRest) EXPECT_NEAR(lean, 0, 0.01f) << "at rest";
        bottle->setEulerAngles({0, 0, kTurnedBack});
        for (float lean : bottleLean(*bottle)) EXPECT_NEAR(lean, 0, 0.01f) << "turned back";
    }
}

// A held sponge is centred on the finger: wherever a finger takes it, the sponge stays clear of
// the bottle until the child brings it there, and the soap's hint points at the bottle.
TEST(RoomContent, TheSpongeTakenAnywhereIsClearOfTheBottleItsHintPointsAt) {
    const RoomList list = roomScenes();
    ASSERT_FALSE(list.rooms.empty());
    for (const Room& room : list.rooms) {
        SCOPED_TRACE(room.name);
        const RoomController& r = *room.controller;
        ASSERT_TRUE(r.sponge && r.soapBottle && r.soapBottleIndicator);
        const Bounds sponge = colliderBox(*r.sponge);
        const Vec2 half = sponge.size() * 0.5f;
        const Bounds reach{sponge.min - half, sponge.max + half};
        const Bounds bottle = colliderBox(*r.soapBottle);
        EXPECT_FALSE(reach.intersects(bottle));
        const Vec3 hint = worldPose(*r.soapBottleIndicator).position;
        EXPECT_TRUE(hint.x >= bottle.min.x && hint.x <= bottle.max.x) << hint.x;
        EXPECT_GT(hint.y, bottle.min.y);
    }
}

// The home button stands over the top-left corner of the room and of every pop-up (whose frame
// bends round it): no picture of the room or of a pop-up reaches under it, so nothing a child
// has to touch or watch is hidden there. Pictures as wide as the view (the room, a pop-up's
// veil and backdrop) lie under everything, and a pop-up's `frame` bends round the button.
TEST(RoomContent, NothingIsDrawnUnderTheHomeButton) {
    constexpr float kWholeView = 9.5f;
    eachRoomInTurn([](Room& room) {
        Object* home = room.engine->find("UI/homeButton");
        ASSERT_NE(home, nullptr);
        const Bounds button = home->get<UiRect>()->worldBounds();
        for (Object* popUp :
             {room.controller->repairPopUp.get(), room.controller->miniGamePopUp.get()})
            if (popUp) popUp->setActive(true);
        for (Object* o : everyObject(*room.engine)) {
            if (rootOf(*o).name == "templates" || (o->parent() && o->parent()->name == "frame"))
                continue;
            auto* r = o->get<SpriteRenderer>();
            const std::optional<Bounds> drawn = r ? drawnBounds(*r) : std::nullopt;
            if (!drawn || drawn->size().x >= kWholeView) continue;
            EXPECT_FALSE(drawn->intersects(button)) << o->path();
        }
        // A mini-game that drops its `items` from a height `maxY` anywhere between `minX` and
        // `maxX` shows each of them at its ends of that line first.
        const ClassInfo* info = Registry::get().find(room.controller->typeName());
        const FieldInfo* items = info ? info->field("items") : nullptr;
        const FieldInfo* left = info ? info->field("minX") : nullptr;
        const FieldInfo* right = info ? info->field("maxX") : nullptr;
        const FieldInfo* height = info ? info->field("maxY") : nullptr;
        if (!items || !left || !right || !height) return;
        const FieldValue dropped = items->get(*room.controller);
        const auto* list = std::get_if<FieldList>(&dropped.v);
        ASSERT_NE(list, nullptr);
        const FieldValue top = height->get(*room.controller);
        const FieldValue ends[] = {left->get(*room.controller), right->get(*room.controller)};
        for (const FieldValue& item : *list) {
            const auto* object = std::get_if<Ref<Object>>(&item.v);
            const auto* picture = object && *object ? (*object)->get<SpriteRenderer>() : nullptr;
            ASSERT_NE(picture, nullptr);
            const Vec2 half = picture->sprite()->size * 0.5f;
            for (const FieldValue& end : ends) {
                const float x = std::get<float>(end.v), y = std::get<float>(top.v);
                const Bounds drawn{{x - half.x, y - half.y}, {x + half.x, y + half.y}};
                EXPECT_FALSE(drawn.intersects(button)) << picture->sprite()->name << " at " << x;
            }
        }
    });
}

// Every cupboard, shut or open, is drawn whole on the screen (the view is letterboxed, never cut),
// and an open door stands clear of the other cupboards.
TEST(RoomContent, CupboardsOpenOrShutStayOnScreenAndClearOfEachOther) {
    eachRoomInTurn([](Room& room) {
        Object* camera = room.engine->find("Main Camera");
        ASSERT_NE(camera, nullptr);
        const Bounds view = camera->get<Camera>()->view();
        std::vector<std::pair<const Object*, Bounds>> pictures;  // each cupboard's, open or shut
        for (const Ref<Object>& door : room.controller->doors) {
            ASSERT_TRUE(door);
            std::vector<Object*> parts;
            collect(*door, parts);
            for (Object* o : parts) o->setActive(true);
            for (Object* o : parts) {
                auto* r = o->get<SpriteRenderer>();
                const std::optional<Bounds> drawn = r ? drawnBounds(*r) : std::nullopt;
                if (!drawn) continue;
                pictures.emplace_back(door.get(), *drawn);
                EXPECT_TRUE(
                    drawn->min.x >= view.min.x - 1e-3f && drawn->max.x <= view.max.x + 1e-3f &&
                    drawn->min.y >= view.min.y - 1e-3f && drawn->max.y <= view.max.y + 1e-3f)
                    << o->path();
            }
        }
        for (const auto& [door, picture] : pictures)
            for (const auto& [other, otherPicture] : pictures)
                if (door != other) {
                    const Vec2 overlap{std::min(picture.max.x, otherPicture.max.x) -
                                           std::max(picture.min.x, otherPicture.min.x),
                                       std::min(picture.max.y, otherPicture.max.y) -
                                           std::max(picture.min.y, otherPicture.min.y)};
                    EXPECT_FALSE(overlap.x > 0.05f && overlap.y > 0.05f)
                        << door->path() << " over " << other->path();
                }
    });
}

// The size a picture's file gives it: its viewBox (or the sprite's part of it) in world units
// times 100.
Vec2 fileSize(const Sprite& sprite) {
    if (!sprite.part.empty()) {
        float x = 0, y = 0, w = 0, h = 0;
        std::istringstream(sprite.part) >> x >> y >> w >> h;
        return {w / 100, h / 100};
    }
    const std::string& file = sprite.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (!std::regex_search(s, m,
                           std::regex(R"(viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+))")))
        return {};
    return {std::stof(m[1]) / 100, std::stof(m[2]) / 100};
}

TEST(RoomContent, EveryPictureIsDrawnAtTheSizeOfItsFile) {
    const RoomList list = roomScenes();
    for (const Room& room : list.rooms) {
        SCOPED_TRACE(room.name);
        for (Object* o : everyObject(*room.engine)) {
            auto* r = o->get<SpriteRenderer>();
            const SpriteRef sprite = r ? r->sprite() : nullptr;
            if (!sprite || !sprite->file.ends_with(".svg")) continue;
            const Vec2 own = fileSize(*sprite);
            EXPECT_NEAR(sprite->size.x, own.x, 1e-3f) << sprite->name << " on " << o->path();
            EXPECT_NEAR(sprite->size.y, own.y, 1e-3f) << sprite->name << " on " << o->path();
        }
    }
}

}  // namespace
}  // namespace tn::test

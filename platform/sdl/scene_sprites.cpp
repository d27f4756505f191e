/*
 * Walks the object tree from each of the engine's roots and gathers the sprites found on
 * components, without repeats and in the order met. Both functions feed one Collector, which
 * unpacks a component into sprites; they differ only in which components they hand over. Nothing
 * is cached, so each call walks the whole tree again.
 */
#include "platform/sdl/scene_sprites.h"

#include <set>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace tn {
namespace {

class Collector {
public:
    void add(const SpriteRef& s) {
        // Null references are skipped. Sprites are told apart by address, so two separate objects
        // with equal content are both kept.
        if (s && seen_.insert(s.get()).second) sprites.push_back(s);
    }
    // A list is unpacked by recursion, nested ones too; a value holding neither a sprite nor a
    // list adds nothing.
    void add(const FieldValue& v) {
        if (auto* s = std::get_if<SpriteRef>(&v.v)) add(*s);
        if (auto* list = std::get_if<FieldList>(&v.v))
            for (const FieldValue& e : *list) add(e);
    }
    void add(const Component& c) {
        if (auto* r = dynamic_cast<const SpriteRenderer*>(&c)) add(r->sprite());
        if (auto* i = dynamic_cast<const Image*>(&c)) add(i->sprite());
        if (auto* p = dynamic_cast<const ParticleSystem*>(&c)) add(p->settings.sprite);
        if (auto* b = dynamic_cast<const Behaviour*>(&c))
            for (const FieldInfo& f : b->classInfo().fields)
                if (f.type.kind == FieldKind::Sprite) add(f.get(*b));
    }

    std::vector<SpriteRef> sprites;

private:
    std::set<const Sprite*> seen_;
};

}  // namespace

std::vector<SpriteRef> shownSprites(Engine& engine) {
    Collector collect;
    for (Object* root : engine.roots())
        root->visit([&](Object& o) {
            for (const auto& c : o.components())
                if (!dynamic_cast<const Behaviour*>(c.get()) && c->isLive()) collect.add(*c);
        });
    // The move is needed: a member of a local is not moved on return by itself, so the vector
    // would be copied.
    return std::move(collect.sprites);
}

std::vector<SpriteRef> sceneSprites(Engine& engine) {
    Collector collect;
    for (Object* root : engine.roots())
        root->visit([&](Object& o) {
            for (const auto& c : o.components()) collect.add(*c);
        });
    return std::move(collect.sprites);
}

}  // namespace tn

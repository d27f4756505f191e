/*
 * Ties the name a scene file gives a component to the function that builds it. The table pairs
 * each name with its loader and with whether an object may hold more than one, and
 * findComponentKind searches it. loadComponents in object_loader.cpp asks here first and tries the
 * behaviour classes only when the answer is null, so a name in this table hides a behaviour class
 * of the same name.
 */
#include "engine/content/component_kinds.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/clip_area.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_controls.h"
#include "engine/ui/pointer_bindings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {

// Defined in render_kinds.cpp, audio_kinds.cpp, physics_kinds.cpp and ui_kinds.cpp.
void loadCamera(Build&, Object&, const yaml::Node&);
void loadClipArea(Build&, Object&, const yaml::Node&);
void loadSpriteRenderer(Build&, Object&, const yaml::Node&);
void loadAnimator(Build&, Object&, const yaml::Node&);
void loadParticleSystem(Build&, Object&, const yaml::Node&);
void loadAudioSource(Build&, Object&, const yaml::Node&);
void loadBoxCollider2D(Build&, Object&, const yaml::Node&);
void loadCircleCollider2D(Build&, Object&, const yaml::Node&);
void loadRigidBody2D(Build&, Object&, const yaml::Node&);
void loadCanvas(Build&, Object&, const yaml::Node&);
void loadUiRect(Build&, Object&, const yaml::Node&);
void loadImage(Build&, Object&, const yaml::Node&);
void loadText(Build&, Object&, const yaml::Node&);
void loadButton(Build&, Object&, const yaml::Node&);
void loadPointerBindings(Build&, Object&, const yaml::Node&);
void loadJoystick(Build&, Object&, const yaml::Node&);
void loadVirtualButton(Build&, Object&, const yaml::Node&);

namespace {

// `false` lets a kind repeat on one object: two BoxCollider2D entries both load, while a second
// Camera is refused by loadComponents. The first match wins, so the order matters only if two
// entries share a name.
const ComponentKind kKinds[] = {
    {Camera::kTypeName, true, loadCamera},
    {SpriteRenderer::kTypeName, true, loadSpriteRenderer},
    {ClipArea::kTypeName, true, loadClipArea},
    {Animator::kTypeName, true, loadAnimator},
    {ParticleSystem::kTypeName, true, loadParticleSystem},
    {AudioSource::kTypeName, false, loadAudioSource},
    {BoxCollider2D::kTypeName, false, loadBoxCollider2D},
    {CircleCollider2D::kTypeName, false, loadCircleCollider2D},
    {RigidBody2D::kTypeName, true, loadRigidBody2D},
    {Canvas::kTypeName, true, loadCanvas},
    {UiRect::kTypeName, true, loadUiRect},
    {Image::kTypeName, true, loadImage},
    {Text::kTypeName, true, loadText},
    {Button::kTypeName, true, loadButton},
    {PointerBindings::kTypeName, true, loadPointerBindings},
    {Joystick::kTypeName, true, loadJoystick},
    {VirtualButton::kTypeName, true, loadVirtualButton},
};

}  // namespace

const ComponentKind* findComponentKind(std::string_view name) {
    // By reference, since the address of `k` is handed out: it has to point into the static table,
    // where it stays good for the whole run, and not at a copy that ends with the loop.
    for (const auto& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace tn

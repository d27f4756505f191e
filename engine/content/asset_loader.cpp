/*
 * Turns the `assets:` mapping of a content file into shared sprites, clips and animations.
 * loadAssets() gives each section to loadTable(), which calls that section's loader for every
 * entry and adds the result to the build's table under the entry's name. The loaders check the
 * keys first, then the values, and report a wrong one through fail() with the node it stands in.
 * Files are examined here too, so a bad picture or sound stops the load instead of showing up in
 * play.
 */
#include "engine/content/asset_loader.h"

#include "engine/content/picture_check.h"
#include "engine/content/values.h"
#include "engine/content/wav_length.h"

namespace tn {
namespace {

// World units a side; the view is 10.5 x 7.
constexpr float kLargestSprite = 1000;

SpriteRef loadSprite(Build& b, const std::string& name, const yaml::Node& n) {
    checkKeys(n, {"file", "size", "pivot", "part"}, "a sprite");
    Sprite s;
    s.name = name;
    yaml::Node file = required(n, "file", "a sprite");
    s.file = b.contentFile(file);
    s.files = b.files;
    PictureCheck picture = checkPicture(*s.files, s.file);
    if (!picture.problem.empty())
        fail(file,
             "'" + file.scalar() + "' is not a picture that can be drawn: " + picture.problem);
    s.shapes = picture.shapes;
    yaml::Node size = required(n, "size", "a sprite");
    s.size = readVec2(size);
    // Written as a negated "all is well" so that a NaN side is refused too: every comparison with
    // NaN is false, which `size.x <= 0` would let pass.
    if (!(s.size.x > 0 && s.size.y > 0 && s.size.x <= kLargestSprite && s.size.y <= kLargestSprite))
        fail(size, "a sprite's sides are above 0 and at most 1000 world units");
    if (n["pivot"]) s.pivot = readVec2(n["pivot"]);
    if (yaml::Node part = n["part"]) {
        // [x, y, width, height] in the SVG's own units (y down, as in the file)
        expectSequence(part, "a sprite's part");
        // The length is checked before the loop below reads four elements.
        if (!isSvgFile(s.file) || part.size() != 4) fail(part, "a part is [x, y, w, h] of an SVG");
        float box[4];
        for (size_t i = 0; i < 4; ++i) box[i] = readFloat(part[i]);
        if (!(box[2] > 0 && box[3] > 0)) fail(part, "a part's width and height are above 0");
        // Joins the numbers with single spaces, six decimals each: [0, 10, 32, 48.5] becomes
        // "0.000000 10.000000 32.000000 48.500000". Without a `part` key the string keeps its
        // default.
        for (float v : box) s.part += (s.part.empty() ? "" : " ") + std::to_string(v);
    }
    return std::make_shared<const Sprite>(std::move(s));
}

ClipRef loadClip(Build& b, const std::string& name, const yaml::Node& n) {
    checkKeys(n, {"file"}, "a clip");
    AudioClip c;
    c.name = name;
    c.file = b.contentFile(required(n, "file", "a clip"));
    c.files = b.files;
    // AudioSource::isPlaying() relies on this length to tell when a clip that does not loop has
    // ended, so a file that gives none is refused.
    auto length = wavLength(*c.files, c.file);
    if (!length) fail(n["file"], "'" + n["file"].scalar() + "' is not a readable WAV file");
    c.length = *length;
    return std::make_shared<const AudioClip>(std::move(c));
}

// The animated properties as the files name them.
constexpr std::pair<const char*, AnimatedProperty> kTracks[] = {
    {"positionX", AnimatedProperty::PositionX}, {"positionY", AnimatedProperty::PositionY},
    {"rotationZ", AnimatedProperty::RotationZ}, {"scaleX", AnimatedProperty::ScaleX},
    {"scaleY", AnimatedProperty::ScaleY},       {"opacity", AnimatedProperty::Opacity},
};

// [[time, value], ...] with rising times.
AnimationTrack readTrack(AnimatedProperty property, const yaml::Node& n) {
    expectSequence(n, "a track");
    AnimationTrack track{property, {}};
    for (const auto& key : n) {
        if (!key.isSequence() || key.size() != 2) fail(key, "a keyframe is [time, value]");
        Keyframe k{readFloat(key[0]), readFloat(key[1])};
        // Equal times are refused as well: after keys at 0 and 0.5, another at 0.5 fails. The
        // first key has nothing to be compared with and may have any time.
        if (!track.keys.empty() && k.time <= track.keys.back().time)
            fail(key[0], "keyframe times must rise");
        track.keys.push_back(k);
    }
    return track;
}

// [[time, method], [time, method, arg], ...]
void readEvents(AnimationClip& clip, std::vector<bool>& hasArg, const yaml::Node& n) {
    expectSequence(n, "events");
    for (const auto& e : n) {
        if (!e.isSequence() || e.size() < 2 || e.size() > 3)
            fail(e, "an event is [time, method] or [time, method, arg]");
        // A missing argument is stored as 0, just like a written 0. hasArg tells the two apart, so
        // it must grow in step with clip.events: entry i belongs to event i only while the clip
        // starts out with no events.
        clip.events.push_back({readFloat(e[0]), readText(e[1]), e.size() == 3 ? readInt(e[2]) : 0});
        hasArg.push_back(e.size() == 3);
    }
}

AnimationClipRef loadAnimation(Build& b, const std::string& name, const yaml::Node& n) {
    checkKeys(n,
              {"duration", "loop", "events", "positionX", "positionY", "rotationZ", "scaleX",
               "scaleY", "opacity"},
              "an animation");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (n["duration"]) clip->duration = readDuration(n["duration"]);
    if (n["loop"]) clip->loop = readBool(n["loop"]);
    // Tracks come out in the order of kTracks, whatever their order in the file, and a property
    // the file does not name gets no track.
    for (auto [key, property] : kTracks)
        if (n[key]) clip->tracks.push_back(readTrack(property, n[key]));
    // Keyed by the clip's address, which stays the same because the shared object itself is
    // returned. The entry is made even for a clip without events, and is then empty.
    auto& hasArg = b.eventArgs[clip.get()];
    if (n["events"]) readEvents(*clip, hasArg, n["events"]);
    return clip;
}

template <class T, class Load>
void loadTable(Build& b, AssetTable<T>& table, const yaml::Node& n, Load load) {
    // A section left empty in the file is allowed and adds nothing.
    if (n.isNull()) return;
    if (!n.isMap()) fail(n, "expected a mapping from names to assets");
    for (const auto& kv : n) table.add(kv.first, load(b, kv.first.scalar(), kv.second));
}

}  // namespace

void loadAssets(Build& b, const yaml::Node& assets) {
    checkKeys(assets, {"sprites", "clips", "animations"}, "assets");
    if (assets.isNull()) return;
    if (assets["sprites"]) loadTable(b, b.sprites, assets["sprites"], loadSprite);
    if (assets["clips"]) loadTable(b, b.clips, assets["clips"], loadClip);
    if (assets["animations"]) loadTable(b, b.animations, assets["animations"], loadAnimation);
}

}  // namespace tn

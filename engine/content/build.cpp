/*
 * Gives the loaders what they share: checked content paths, "@path" references to objects and
 * components, method bindings, and steps put off until the scene stands. References are searched
 * from the scene's roots downwards and find only objects that exist already, so whatever may point
 * forward goes through later() and is resolved in finish(). Bindings are checked against the
 * target's behaviours as they are read.
 */
#include "engine/content/build.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/content/values.h"
#include "engine/core/registry.h"

namespace tn {
namespace {

// "name#k" is the k-th (from 0) of that name among `list`; a plain name is the first.
Object* pick(const std::vector<std::unique_ptr<Object>>& list, std::string_view segment) {
    // "crate#2" is the third crate, while "crate#" and "crate#x" are taken whole as names.
    std::string_view name = segment;
    int k = 0;
    auto hash = segment.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < segment.size()) {
        auto digits = segment.substr(hash + 1);
        // The number must run to the end of the segment. For "box#2x" from_chars stores 2 and
        // stops at the x, so k has to be set back to 0 and the whole text stays the name.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        if (ec == std::errc() && end == digits.data() + digits.size())
            name = segment.substr(0, hash);
        else
            k = 0;
    }
    // k is counted down only on objects whose name matches, as && stops before it otherwise.
    for (auto& o : list)
        if (o->name == name && k-- == 0) return o.get();
    return nullptr;
}

Object* findPath(const Scene& scene, std::string_view path) {
    const auto* list = &scene.roots();
    Object* found = nullptr;
    // For "a/b" the segments start at 0 and 2, and the next start, 4, ends the loop. With `<=` a
    // path ending in a slash still gives a last, empty segment, which is looked up as a name.
    for (size_t start = 0; start <= path.size();) {
        size_t slash = std::min(path.find('/', start), path.size());
        found = pick(*list, path.substr(start, slash - start));
        if (!found) return nullptr;
        list = &found->children();
        start = slash + 1;
    }
    return found;
}

// Whether `rel` names a file inside `folder`: not from the root, not climbing out with "..",
// and, where links lead, still inside the folder once they are followed (a link to elsewhere
// would read whatever it points at).
bool inside(const std::string& folder, const std::string& rel) {
    namespace fs = std::filesystem;
    // Normalised first, so that ".." counts only where it really climbs out: "a/../b" becomes "b"
    // and passes, "a/../../b" becomes "../b" and is refused.
    const fs::path name = fs::path(rel).lexically_normal();
    if (name.has_root_path() || name.empty() || *name.begin() == "..") return false;
    std::error_code ec;
    // The folder's own links are followed as well, or a content folder reached through a link
    // would not match its files' resolved paths.
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path file = fs::weakly_canonical(root / name, ec);
    if (ec) return false;
    // Compares whole path elements, not text: "/data/content2/x" is not inside "/data/content",
    // though the string begins the same.
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

}  // namespace

Object& Build::templatesRoot() {
    if (!templates_) {
        // Made on first use and switched off before it is returned, so it is already inactive when
        // the first template is put under it.
        templates_ = &scene_.create(kTemplatesRoot);
        templates_->setActive(false);
    }
    return *templates_;
}

std::string Build::contentFile(const yaml::Node& name) const {
    std::string rel = readText(name);
    std::string path = contentDir_ + "/" + rel;
    if (!inside(contentDir_, rel)) fail(name, "'" + rel + "' leads out of the content folder");
    if (!files->has(path)) fail(name, "no file '" + rel + "' in the content folder");
    return path;
}

void Build::later(std::function<void()> step) {
    // The current `file` is stored with the step, and finish() puts it back before running it, as
    // by then other files may have been read.
    steps_.emplace_back(file, std::move(step));
}

void Build::finish() {
    // Steps run in the order they were queued. A step must not call later(): growing steps_ would
    // invalidate this loop's iterators.
    for (auto& [from, step] : steps_) {
        file = from;
        step();
    }
    steps_.clear();
}

Object& Build::object(const yaml::Node& ref) const {
    std::string text = ref.isScalar() ? ref.scalar() : "";
    // Anything but a scalar became an empty text above and fails here, as does a lone "@".
    if (text.size() < 2 || text[0] != '@')
        fail(ref, "expected a reference to an object: \"@path/to/object\"");
    Object* o = findPath(scene_, std::string_view(text).substr(1));
    if (!o) fail(ref, "no object at '" + text.substr(1) + "'");
    return *o;
}

Component& Build::component(const yaml::Node& ref, const FieldType& type) const {
    Object& o = object(ref);
    Component* c = type.pick(o);
    if (!c) fail(ref, "'" + o.path() + "' has no " + type.componentType);
    return *c;
}

std::string Build::methodProblem(Object& target, const std::string& component,
                                 const std::string& method, bool hasArg) const {
    // With no component named, each behaviour on the target is a candidate, so the final message
    // is about the method, not a missing class.
    bool classFound = component.empty();
    for (Behaviour* b : target.getAll<Behaviour>()) {
        const ClassInfo& info = b->classInfo();
        if (!component.empty() && info.name != component) continue;
        classFound = true;
        const MethodInfo* m = info.method(method);
        if (!m) continue;
        // An empty text means the binding fits. The first behaviour that has the method decides:
        // if its argument does not match, later behaviours are not tried.
        if (m->takesInt == hasArg) return "";
        return info.name + "." + method +
               (m->takesInt ? " takes a whole number: give 'arg'" : " takes no 'arg'");
    }
    if (!classFound) return "'" + target.path() + "' has no " + component;
    return "no behaviour on '" + target.path() + "' has a method '" + method + "'";
}

MethodBinding Build::binding(const yaml::Node& n) const {
    if (!n.isMap()) fail(n, "a method binding is {target: \"@path\", method: name}");
    checkKeys(n, {"target", "component", "method", "arg"}, "a method binding");
    MethodBinding mb;
    Object& target = object(required(n, "target", "a method binding"));
    mb.target = &target;
    if (n["component"]) mb.component = readText(n["component"]);
    mb.method = readText(required(n, "method", "a method binding"));
    if (n["arg"]) {
        // hasArg keeps a written `arg: 0` apart from no argument, which methodProblem() has to
        // match against takesInt.
        mb.arg = readInt(n["arg"]);
        mb.hasArg = true;
    }
    std::string problem = methodProblem(target, mb.component, mb.method, mb.hasArg);
    if (!problem.empty()) fail(n["method"], problem);
    return mb;
}

std::vector<MethodBinding> Build::bindings(const yaml::Node& list) const {
    expectSequence(list, "a list of method bindings");
    std::vector<MethodBinding> out;
    for (const auto& n : list) out.push_back(binding(n));
    return out;
}

}  // namespace tn

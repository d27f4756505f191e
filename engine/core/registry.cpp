/*
 * Keeps one ClassInfo per class name in a process-wide table and finds fields and methods by
 * scanning in order, the first match winning.
 */
#include "engine/core/registry.h"

namespace tn {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::get() {
    // Built on the first call, so static Registration objects can use it whatever order source
    // files are initialised in.
    static Registry r;
    return r;
}

ClassInfo& Registry::add(std::string name) {
    auto& slot = classes_[name];
    // A name added again reuses its entry, so pointers to it stay valid.
    if (!slot) slot = std::make_unique<ClassInfo>();
    slot->name = std::move(name);
    return *slot;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : classes_) out.push_back(k);
    return out;
}

}  // namespace tn

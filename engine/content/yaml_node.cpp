/*
 * Lookups and iteration over the tree that answer a wrong kind of node with an empty result, so
 * loaders can chain them without testing first.
 */
#include "engine/content/yaml_node.h"

namespace tn::yaml {
namespace {
// scalar() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoText;
}

const std::string& Node::scalar() const {
    return isScalar() ? data_->text : kNoText;
}

size_t Node::size() const {
    if (isSequence()) return data_->items.size();
    if (isMap()) return data_->items.size() / 2;
    return 0;
}

Node Node::operator[](std::string_view key) const {
    if (!isMap()) return Node();
    const auto& items = data_->items;
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        if (items[i].kind == Kind::Scalar && items[i].text == key) return Node(&items[i + 1]);
    return Node();
}

Node Node::operator[](size_t index) const {
    return isSequence() && index < data_->items.size() ? Node(&data_->items[index]) : Node();
}

Iterator Node::begin() const {
    bool collection = isSequence() || isMap();
    // The map flag makes the iterator step over a key and its value together.
    return Iterator(collection ? data_->items.data() : nullptr, isMap());
}

Iterator Node::end() const {
    bool collection = isSequence() || isMap();
    return Iterator(collection ? data_->items.data() + data_->items.size() : nullptr, isMap());
}

}  // namespace tn::yaml

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The tree of a content file, just as much of YAML as the loaders read: null, scalars (their
// text, and whether they were quoted), sequences and mappings in file order. A Node is a
// handle, cheap to copy, valid while the Document that holds it lives.
namespace tn::yaml {

// A position in a file, 0-based; a null mark (a file that cannot be read, a key a mapping
// lacks) has none.
struct Mark {
    int line = -1;
    int column = -1;
    bool isNull() const { return line < 0; }
};

enum class Kind { Null, Scalar, Sequence, Map };

struct NodeData {
    Kind kind = Kind::Null;
    bool quoted = false;  // a quoted scalar is text only, never a number, bool or null
    Mark mark;
    std::string text;
    std::vector<NodeData> items;  // a sequence's items; a mapping's keys and values in turn
};

class Iterator;

class Node {
public:
    Node() = default;
    explicit Node(const NodeData* data) : data_(data) {}

    // False for what a mapping or sequence does not hold.
    explicit operator bool() const { return data_ != nullptr; }

    bool isNull() const { return data_ && data_->kind == Kind::Null; }
    bool isScalar() const { return data_ && data_->kind == Kind::Scalar; }
    bool isSequence() const { return data_ && data_->kind == Kind::Sequence; }
    bool isMap() const { return data_ && data_->kind == Kind::Map; }
    bool quoted() const { return data_ && data_->quoted; }

    // The text of a scalar; empty for anything else.
    const std::string& scalar() const;
    yaml::Mark mark() const { return data_ ? data_->mark : yaml::Mark{}; }

    // Items of a sequence, entries of a mapping; 0 for anything else.
    size_t size() const;
    // The value of `key` in a mapping, the item at `index` in a sequence; else a false node.
    Node operator[](std::string_view key) const;
    Node operator[](size_t index) const;

    Iterator begin() const;
    Iterator end() const;

private:
    const NodeData* data_ = nullptr;
};

// What iterating gives: an item of a sequence, or an entry of a mapping as first and second.
struct Item : Node {
    Node first;
    Node second;
};

class Iterator {
public:
    Iterator(const NodeData* at, bool map) : at_(at), map_(map) {}

    Item operator*() const {
        return map_ ? Item{Node(), Node(at_), Node(at_ + 1)} : Item{Node(at_), Node(), Node()};
    }
    Iterator& operator++() {
        at_ += map_ ? 2 : 1;
        return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

private:
    const NodeData* at_;
    bool map_;
};

// A whole file's tree. Its nodes stay where they are when the document is moved.
class Document {
public:
    explicit Document(NodeData root) : root_(std::make_unique<NodeData>(std::move(root))) {}
    Node root() const { return Node(root_.get()); }

private:
    std::unique_ptr<const NodeData> root_;
};

}  // namespace tn::yaml

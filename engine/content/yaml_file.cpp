/*
 * Parses a whole content file into a tree of owned nodes, or throws with the position of the first
 * thing it refuses. The bytes are checked for size and for tabs, then the parser's events are
 * folded into nodes through a stack of the collections still open, each joining its parent when it
 * ends. Text is copied out of every event, so the finished tree needs neither the parser nor the
 * file's bytes. The last functions turn such an error into one printable line, where positions
 * counted from 0 are shown from 1.
 */
#include "engine/content/yaml_file.h"

#include <yaml.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"

namespace tn {
namespace {

using yaml::Kind;
using yaml::NodeData;

// Destroying a tree recurses through its nested items, so this also bounds the stack that takes.
// The 501st collection opened inside the others is refused.
constexpr size_t kMaxDepth = 500;

yaml::Mark at(const yaml_mark_t& m) {
    return {int(m.line), int(m.column)};
}

// The line and column of a byte offset (the parser reports bad bytes by offset).
yaml::Mark atOffset(const std::string& text, size_t offset) {
    int line = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, int(std::min(offset, text.size()) - lineStart)};
}

// The parser calls a tab in indentation "found character that cannot start any token" or
// worse; say what it is.
void checkTabs(const std::string& text) {
    int line = 0;
    for (size_t start = 0; start < text.size(); ++line) {
        size_t i = start;
        // Looks no further than the first character that is neither space nor tab, so a tab later
        // in a line passes. Blank lines are checked too.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            if (text[i] == '\t')
                throw ContentError({line, int(i - start)},
                                   "a tab in the indentation: indent with spaces");
            ++i;
        }
        size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

[[noreturn]] void syntaxError(const yaml_parser_t& p, const std::string& text) {
    const std::string problem = p.problem ? p.problem : "the file cannot be read";
    // The reader fails before there is a token to mark, so its position comes from the byte
    // offset.
    if (p.error == YAML_READER_ERROR)
        throw ContentError(atOffset(text, p.problem_offset), "syntax error: " + problem);
    const std::string context = p.context ? p.context : "";
    // This compares the parser's own wording; a text that differs falls through to the general
    // message below.
    if (context == "while scanning a quoted scalar" && problem == "found unexpected end of stream")
        throw ContentError(at(p.context_mark), "this quoted string is never closed");
    std::string what = "syntax error: " + problem;
    if (!context.empty())
        what += " (" + context + " started at " + std::to_string(p.context_mark.line + 1) + ":" +
                std::to_string(p.context_mark.column + 1) + ")";
    throw ContentError(at(p.problem_mark), what);
}

// The parser over one text, and its current event; both freed on every way out.
class Parser {
public:
    // The parser reads the text in place and text_ is a reference, so the string must outlive this
    // object.
    explicit Parser(const std::string& text) : text_(text) {
        if (!yaml_parser_initialize(&parser_)) throw std::bad_alloc();
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
    }
    ~Parser() {
        if (hasEvent_) yaml_event_delete(&event_);
        yaml_parser_delete(&parser_);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The event returned is valid until the next call, which frees it; whatever is kept from it
    // must be copied first.
    const yaml_event_t& next() {
        if (hasEvent_) yaml_event_delete(&event_);
        // On failure the flag goes false before the throw, so the destructor does not free an
        // event that was never made.
        hasEvent_ = yaml_parser_parse(&parser_, &event_);
        if (!hasEvent_) syntaxError(parser_, text_);
        return event_;
    }

private:
    const std::string& text_;
    yaml_parser_t parser_;
    yaml_event_t event_;
    bool hasEvent_ = false;
};

void noAnchor(const yaml_event_t& e, const yaml_char_t* anchor) {
    // An alias is refused by its type, since it reaches here with no anchor passed.
    if (anchor || e.type == YAML_ALIAS_EVENT)
        throw ContentError(at(e.start_mark),
                           "anchors and aliases (&name, *name) are not supported: write it out");
}

bool isNullText(std::string_view s) {
    // The empty text is what "key:" with nothing after it yields.
    return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

NodeData scalar(const yaml_event_t& e) {
    NodeData n;
    n.mark = at(e.start_mark);
    n.quoted = e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
    std::string_view text(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
    // A null keeps its mark, so a reader that rejects it can still say where. A quoted "null" does
    // not stop here and stays text.
    if (!n.quoted && isNullText(text)) return n;
    n.kind = Kind::Scalar;
    n.text = text;
    return n;
}

// A key about to join `map`: text, and not given before in it.
void checkKey(const NodeData& map, const NodeData& key) {
    // A null key such as "~" is refused, and so is a list or a mapping used as a key.
    if (key.kind != Kind::Scalar) throw ContentError(key.mark, "a key must be plain text");
    // Keys sit at the even places of items, hence the step of two.
    for (size_t i = 0; i < map.items.size(); i += 2)
        if (map.items[i].text == key.text)
            throw ContentError(key.mark, "the key '" + key.text + "' is given twice");
}

// The tree of the file's one document; none when the file holds no document.
std::optional<NodeData> readTree(const std::string& text) {
    Parser parser(text);
    std::vector<NodeData> open;  // the collections being read, outermost first
    std::optional<NodeData> root;
    auto add = [&](NodeData n) {
        if (open.empty()) {
            root = std::move(n);
            return;
        }
        NodeData& parent = open.back();
        // An even count means that the next node is a key, an odd one that it is a value. For "a:
        // 1" the "a" arrives at count 0 and is checked, the 1 at count 1 and is not.
        if (parent.kind == Kind::Map && parent.items.size() % 2 == 0) checkKey(parent, n);
        parent.items.push_back(std::move(n));
    };
    auto start = [&](const yaml_event_t& e, Kind kind) {
        if (open.size() == kMaxDepth)
            throw ContentError(at(e.start_mark), "nested too deeply (more than " +
                                                     std::to_string(kMaxDepth) + " levels)");
        // A collection waits here with its start position and reaches its parent when its end
        // event comes.
        open.push_back({kind, false, at(e.start_mark), {}, {}});
    };
    for (;;) {
        const yaml_event_t& e = parser.next();
        switch (e.type) {
            case YAML_STREAM_END_EVENT:
                // Still empty if the stream held no document, which the caller reports.
                return root;
            case YAML_DOCUMENT_START_EVENT:
                // The first document has set root by now, even if it was blank, as that gives a
                // null scalar.
                if (root)
                    throw ContentError(at(e.start_mark),
                                       "a second document: a content file holds only one");
                break;
            case YAML_ALIAS_EVENT:
                noAnchor(e, nullptr);
                break;
            case YAML_SCALAR_EVENT:
                noAnchor(e, e.data.scalar.anchor);
                add(scalar(e));
                break;
            case YAML_SEQUENCE_START_EVENT:
                noAnchor(e, e.data.sequence_start.anchor);
                start(e, Kind::Sequence);
                break;
            case YAML_MAPPING_START_EVENT:
                noAnchor(e, e.data.mapping_start.anchor);
                start(e, Kind::Map);
                break;
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT: {
                // The order matters: the collection is moved out, then popped, so that add finds
                // its parent on top, or an empty stack if this is the root.
                NodeData done = std::move(open.back());
                open.pop_back();
                add(std::move(done));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // Error messages quote keys from the file, so control bytes are escaped: a line break
        // becomes \x0a. Bytes from 0x80 up pass unchanged to keep UTF-8 whole; the unsigned type
        // makes them compare as large.
        if (c >= 0x20 && c != 0x7f) {
            out += char(c);
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::string formatContentError(const std::string& file, const ContentError& e) {
    // A null mark means there is no position to show, as for a file that could not be opened.
    if (e.mark.isNull()) return printable(file + ": " + e.message);
    return printable(file + ":" + std::to_string(e.mark.line + 1) + ":" +
                     std::to_string(e.mark.column + 1) + ": " + e.message);
}

yaml::Document readYamlFile(const FileSource& files, const std::string& path) {
    const std::optional<std::string> bytes = files.read(path);
    if (!bytes) throw ContentError({}, "cannot open the file");
    if (bytes->size() > kLargestYamlFile)
        throw ContentError({0, 0}, "the file is larger than " +
                                       std::to_string(kLargestYamlFile / 1024 / 1024) + " MiB");
    const std::string& text = *bytes;

    // Run before the parser, so that its clearer message about tabs comes first.
    checkTabs(text);
    std::optional<NodeData> root = readTree(text);
    // A file with just a "~" in it counts as empty too.
    if (!root || root->kind == Kind::Null) throw ContentError({0, 0}, "the file is empty");
    return yaml::Document(std::move(*root));
}

}  // namespace tn

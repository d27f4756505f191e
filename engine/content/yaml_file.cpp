#include "engine/content/yaml_file.h"

#include <yaml-cpp/depthguard.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/content_error.h"

namespace tn {
namespace {

YAML::Mark at(int line, int column, int pos) {
    YAML::Mark m;
    m.line = line;
    m.column = column;
    m.pos = pos;
    return m;
}

// yaml-cpp reports a tab in indentation as "illegal map value" or worse; say what it is.
void checkTabs(const std::string& text) {
    int line = 0;
    for (size_t start = 0; start < text.size(); ++line) {
        size_t i = start;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            if (text[i] == '\t')
                throw ContentError(at(line, int(i - start), int(i)),
                                   "a tab in the indentation: indent with spaces");
            ++i;
        }
        size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

// yaml-cpp ends an unclosed quoted string at the end of the file without a word.
bool closed(const std::string& text, size_t open) {
    char quote = text[open];
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (quote == '"' && text[i] == '\\') {
            ++i;
        } else if (text[i] == quote) {
            if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
                ++i;  // '' is a quote inside single quotes
            else
                return true;
        }
    }
    return false;
}

void checkQuote(const std::string& text, const YAML::Node& n) {
    size_t pos = size_t(n.Mark().pos);
    if (n.Tag() != "!" || pos >= text.size()) return;
    if ((text[pos] == '"' || text[pos] == '\'') && !closed(text, pos))
        fail(n, "this quoted string is never closed");
}

// Walks the tree once for what yaml-cpp accepts silently.
void checkTree(const std::string& text, const YAML::Node& n) {
    if (n.IsScalar()) {
        checkQuote(text, n);
    } else if (n.IsSequence()) {
        for (const auto& e : n) checkTree(text, e);
    } else if (n.IsMap()) {
        std::set<std::string> keys;
        for (const auto& kv : n) {
            if (!kv.first.IsScalar()) fail(kv.first, "a key must be plain text");
            checkQuote(text, kv.first);
            if (!keys.insert(kv.first.Scalar()).second)
                fail(kv.first, "the key '" + kv.first.Scalar() + "' is given twice");
            checkTree(text, kv.second);
        }
    }
}

}  // namespace

std::string formatContentError(const std::string& file, const ContentError& e) {
    if (e.mark.is_null()) return file + ": " + e.what();
    return file + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
           ": " + e.what();
}

YAML::Node readYamlFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(YAML::Mark::null_mark(), "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    checkTabs(text);
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::DeepRecursion& e) {
        throw ContentError(
            e.mark, "nested too deeply (more than " + std::to_string(e.depth()) + " levels)");
    } catch (const YAML::Exception& e) {
        throw ContentError(e.mark, "syntax error: " + e.msg);
    }
    if (root.IsNull()) throw ContentError(at(0, 0, 0), "the file is empty");
    checkTree(text, root);
    return root;
}

}  // namespace tn

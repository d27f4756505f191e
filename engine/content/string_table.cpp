/*
 * Reads the game's texts: first the list of languages, then one table for each code in it. The
 * first table is read without a reference and then serves as the reference for the rest, so the
 * order of the list matters. Helpers throw a ContentError, and readStringTables catches it and
 * names the file being read at that moment. The tables reach the caller only when all of them are
 * good.
 */
#include "engine/content/string_table.h"

#include "engine/content/content_error.h"
#include "engine/content/values.h"
#include "engine/content/yaml_file.h"

namespace tn {
namespace {

constexpr const char* kLanguagesFile = "lang/languages.yaml";
constexpr int kRowLength = 10;

// A language's code: letters, digits and '-', as "pt-BR"; it names a file, so nothing else.
std::string readCode(const yaml::Node& n) {
    std::string code = readText(n);
    bool fine = !code.empty() && code.size() <= 16;
    for (char c : code)
        fine = fine && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-');
    if (!fine) fail(n, "a language code is letters and '-', as pt-BR");
    return code;
}

// Fills the 100 words row by row, with n running on across rows: the fourth word of the sixth row
// is number 53. Both sizes are checked before words are stored, which keeps n inside the array.
void readNumbers(const yaml::Node& rows, StringTable& t) {
    expectSequence(rows, "numbers");
    if (rows.size() != StringTable::kNumbers / kRowLength)
        fail(rows, "numbers holds 10 rows of 10 words: 0 to 9, 10 to 19, ... 90 to 99");
    int n = 0;
    for (const auto& row : rows) {
        expectSequence(row, "a row of numbers");
        if (row.size() != kRowLength)
            fail(row, "the row of " + std::to_string(n) + " to " + std::to_string(n + 9) +
                          " holds " + std::to_string(row.size()) + " words, not 10");
        for (const auto& word : row) {
            t.numbers[static_cast<size_t>(n)] = readText(word);
            if (t.numbers[static_cast<size_t>(n)].empty()) fail(word, "a number word is empty");
            ++n;
        }
    }
}

// Reads and checks one language's file. `reference` is null for the first language, whose keys are
// then taken as they come.
StringTable readTable(const FileSource& files, const std::string& file, const std::string& code,
                      const StringTable* reference) {
    yaml::Document doc = readYamlFile(files, file);
    const yaml::Node root = doc.root();
    checkKeys(root, {"language", "texts", "numbers"}, "a language's table");
    if (!root.isMap()) fail(root, "a language's table is a mapping");
    const yaml::Node language = required(root, "language", "a language's table");
    // The file must state the code it was listed under, which catches a table copied to a new name
    // with its language left unchanged.
    if (readText(language) != code) fail(language, "this is the table of '" + code + "'");
    StringTable t;
    t.code = code;
    t.file = file;
    const yaml::Node texts = required(root, "texts", "a language's table");
    if (!texts.isMap()) fail(texts, "texts is a mapping of key: text");
    for (const auto& entry : texts) {
        const std::string& key = entry.first.scalar();
        // The first half of the key comparison: with reference keys a and b, a table with a and c
        // fails here at c.
        if (reference && !reference->find(key))
            fail(entry.first, "'" + key + "' is no key of " + reference->file);
        std::string text = readText(entry.second);
        if (text.empty()) fail(entry.second, "the text of '" + key + "' is empty");
        t.texts.emplace(key, std::move(text));
    }
    // The second half: a table with only a passes the loop above and fails here for lack of b. The
    // missing key has no node of its own, so the error points at the whole mapping.
    if (reference) {
        for (const auto& [key, text] : reference->texts)
            if (!t.find(key)) fail(texts, "no text for '" + key + "'");
    }
    readNumbers(required(root, "numbers", "a language's table"), t);
    return t;
}

// The table of the language `item` of languages.yaml names; `file` follows the file being read.
StringTable readListed(const FileSource& files, const std::string& dir, const yaml::Node& item,
                       const std::vector<StringTable>& before, std::string& file) {
    const std::string code = readCode(item);
    for (const StringTable& t : before)
        if (t.code == code) fail(item, "'" + code + "' is named twice");
    const std::string name = "lang/" + code + ".yaml";
    if (!files.has(dir + "/" + name)) fail(item, "no file " + name + " for '" + code + "'");
    // Set only now, because the failures above concern a node of the list and must be reported
    // against the list file. From here on positions belong to the language's own file.
    file = dir + "/" + name;
    // The pointer into `before` stays good during the call, as the caller adds the new table only
    // after this returns.
    return readTable(files, file, code, before.empty() ? nullptr : &before.front());
}

}  // namespace

const std::string* StringTable::find(std::string_view key) const {
    // The map compares with std::less<>, so a string_view is looked up without building a string.
    // The pointer returned is into the map and lasts no longer than its entry.
    auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

std::string StringTable::number(int n) const {
    // number(42) gives the word stored at 42, while number(100) gives "100" and number(-1) gives
    // "-1".
    if (n < 0 || n >= kNumbers) return std::to_string(n);
    return numbers[static_cast<size_t>(n)];
}

bool readStringTables(const FileSource& files, const std::vector<std::string>& contentDirs,
                      std::vector<StringTable>& out, std::string& error) {
    // Cleared first and filled only at the end, so a failed read leaves no tables behind.
    out.clear();
    std::string dir;
    // Only one folder is used: languages in later folders are not merged in.
    for (const std::string& d : contentDirs) {
        if (files.has(d + "/" + kLanguagesFile)) {
            dir = d;
            break;
        }
    }
    if (dir.empty()) return true;
    const std::string listFile = dir + "/" + kLanguagesFile;
    std::string file = listFile;  // the file being read, named by an error
    try {
        yaml::Document doc = readYamlFile(files, file);
        checkKeys(doc.root(), {"languages"}, "the list of languages");
        const yaml::Node list = required(doc.root(), "languages", "the list of languages");
        expectSequence(list, "languages");
        if (list.size() == 0) fail(list, "languages names at least one");
        std::vector<StringTable> tables;
        for (const auto& item : list) {
            StringTable t = readListed(files, dir, item, tables, file);
            tables.push_back(std::move(t));
            // Back to the list, so that an error in the next item is not blamed on the table just
            // read.
            file = listFile;
        }
        out = std::move(tables);
        return true;
    } catch (const ContentError& e) {
        error = formatContentError(file, e);
        return false;
    }
}

}  // namespace tn

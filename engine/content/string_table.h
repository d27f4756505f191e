#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/file_source.h"

// The texts of the game in each of its languages, kept as content: `lang/languages.yaml` names
// the languages, the first of them the one every other table matches key for key, and
// `lang/<code>.yaml` holds one language's texts by key and its numbers 0 to 99 in words.
namespace tn {

struct StringTable {
    static constexpr int kNumbers = 100;

    std::string code;  // as languages.yaml names it: "de", "pt-BR"
    std::string file;  // where it was read, as given
    std::map<std::string, std::string, std::less<>> texts;
    std::array<std::string, kNumbers> numbers;

    // The text of `key`; null when the table has none.
    const std::string* find(std::string_view key) const;
    // `n` in words, 0 to 99; any other number in digits.
    std::string number(int n) const;
};

// Every table of the first of `contentDirs` that holds `lang/languages.yaml`, the reference
// first. False with one line `file:line:column: what is wrong` when a file is broken: a key
// the reference has and a table lacks, a key only a table has, a row of number words short.
// No folder with the file reads as no tables at all, which is no error.
bool readStringTables(const FileSource& files, const std::vector<std::string>& contentDirs,
                      std::vector<StringTable>& out, std::string& error);

}  // namespace tn

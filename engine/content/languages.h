#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/string_table.h"
#include "engine/core/system.h"
#include "engine/ui/text.h"

// The language the game's texts are shown in, and the tables they come from. A Text keyed in its
// scene file (`key: exit.title`) shows that key's text in the language in force, and changes
// with it. The language is the one the preference key "Language" chooses (1 the first of
// lang/languages.yaml, 2 the second...), or, while it is 0 or absent, the first of the device's
// preferred languages that has a table (a "pt" device takes "pt-BR"), else the first table.
namespace tn {

class Languages : public System {
public:
    static constexpr const char* kChoiceKey = "Language";

    // Reads the tables of the first of `contentDirs` that has them (string_table.h) and shows
    // the texts in the language in force. False with the error line when a table is broken.
    bool load(const FileSource& files, const std::vector<std::string>& contentDirs,
              std::string& error);
    bool loaded() const { return !tables_.empty(); }
    const std::vector<StringTable>& tables() const { return tables_; }

    // The device's preferred languages, most wanted first ("de-DE", "pt_BR", "fr").
    void setDevicePreferred(std::vector<std::string> locales);

    // The table in force; null before any is loaded.
    const StringTable* current() const;
    // Where the keys come from: the first table, which every other one matches.
    const StringTable* reference() const { return tables_.empty() ? nullptr : &tables_.front(); }
    // The text of `key` in the language in force; the key itself when there is none.
    std::string text(std::string_view key) const;
    // `n` in words in the language in force (0 to 99; any other, or no table, in digits).
    std::string number(int n) const;
    // The index of the table of `code` ("de", "pt-BR"); -1 when there is none.
    int indexOf(std::string_view code) const;

    // Shows `key`'s text in `text` and keeps the key, so that it follows a change of language.
    void show(Text& text, std::string key) const;

    // Picks up a change of the chosen language at once, whoever wrote the key.
    void beginFrame() override { refresh(); }
    // Picks the language again and, when it changed, rewrites every keyed text of the scene.
    void refresh();

private:
    // The table in force now, and the one the device's list leads to.
    int pick() const;
    int deviceChoice() const;

    std::vector<StringTable> tables_;
    std::vector<std::string> device_;
    int deviceChoice_ = 0;
    int current_ = -1;
};

}  // namespace tn

/*
 * Keeps the language in force as an index into the loaded tables and rewrites the scene's keyed
 * texts when that index changes. Both load and setDevicePreferred work out the device's choice
 * again before they call refresh, because pick falls back on the stored result. refresh also runs
 * at the start of a frame, which is how a changed preference takes effect.
 */
#include "engine/content/languages.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace tn {
namespace {

// "pt_BR" and "PT-br" read as "pt-br": compared without case, either separator.
std::string normal(std::string_view locale) {
    std::string s;
    for (char c : locale)
        s += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Expects a code already through normal(), as it looks for '-' alone: "pt-br" gives "pt", and
// "de", with no separator, comes back whole.
std::string languagePart(const std::string& normalCode) {
    return normalCode.substr(0, normalCode.find('-'));
}

}  // namespace

bool Languages::load(const FileSource& files, const std::vector<std::string>& contentDirs,
                     std::string& error) {
    // Read into a local list, so that a broken table leaves the tables in force as they were.
    std::vector<StringTable> tables;
    if (!readStringTables(files, contentDirs, tables, error)) return false;
    tables_ = std::move(tables);
    deviceChoice_ = deviceChoice();
    // Makes refresh see a change even when the same index is picked again, since the texts behind
    // it may be new.
    current_ = -1;
    refresh();
    return true;
}

void Languages::setDevicePreferred(std::vector<std::string> locales) {
    device_ = std::move(locales);
    deviceChoice_ = deviceChoice();
    refresh();
}

const StringTable* Languages::current() const {
    if (current_ < 0 || current_ >= static_cast<int>(tables_.size())) return reference();
    return &tables_[static_cast<size_t>(current_)];
}

std::string Languages::text(std::string_view key) const {
    const StringTable* t = current();
    const std::string* found = t ? t->find(key) : nullptr;
    return found ? *found : std::string(key);
}

std::string Languages::number(int n) const {
    const StringTable* t = current();
    return t ? t->number(n) : std::to_string(n);
}

int Languages::indexOf(std::string_view code) const {
    const std::string wanted = normal(code);
    for (size_t i = 0; i < tables_.size(); ++i)
        if (normal(tables_[i].code) == wanted) return static_cast<int>(i);
    return -1;
}

void Languages::show(Text& text, std::string key) const {
    // Looked up before the key is moved from. `this->` is needed because the parameter `text`
    // hides the method.
    std::string shown = this->text(key);
    text.setKey(std::move(key), std::move(shown));
}

int Languages::pick() const {
    // The preference counts from 1: with three tables, 2 gives index 1, while 0, 4 or -1 leaves
    // the choice to the device.
    const int chosen = Engine::exists() ? Services::get().prefs().getInt(kChoiceKey) : 0;
    if (chosen >= 1 && chosen <= static_cast<int>(tables_.size())) return chosen - 1;
    return deviceChoice_;
}

int Languages::deviceChoice() const {
    const int count = static_cast<int>(tables_.size());
    // Each locale tries its exact code, then its language, before the next one gets a turn:
    // "pt-PT", "de-DE" with the tables "en", "de", "pt-BR" gives 2, although "de" matches the
    // second locale.
    for (const std::string& locale : device_) {
        if (int exact = indexOf(locale); exact >= 0) return exact;
        const std::string language = languagePart(normal(locale));
        for (int i = 0; i < count; ++i)
            if (languagePart(normal(tables_[static_cast<size_t>(i)].code)) == language) return i;
    }
    return 0;
}

void Languages::refresh() {
    if (tables_.empty()) return;
    const int wanted = pick();
    if (wanted == current_) return;
    // Set before the texts are rewritten, as show reads the table through current().
    current_ = wanted;
    Log::line("texts in " + tables_[static_cast<size_t>(current_)].code);
    if (!Engine::exists()) return;
    for (Object* root : Engine::current().roots()) {
        root->visit([this](Object& o) {
            if (Text* t = o.get<Text>(); t && !t->key().empty()) show(*t, t->key());
        });
    }
}

}  // namespace tn

/*
 * Checks the reading of language tables, which hold texts by key and words for the numbers 0 to
 * 99. The first test reads the game's own content and compares chosen numbers with their spelling
 * in each language. The others use a fixture that writes a small content folder to the temporary
 * directory, reads it through the same readStringTables call and removes it afterwards. A case
 * breaks the folder by overwriting one file between SetUp and read.
 */
#include "engine/content/string_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace tn {
namespace {

namespace fs = std::filesystem;

// The numbers each language writes in its own way: the teens, 21, the tens with a one, 47, 99.
TEST(StringTables, TheGameWritesNumbersInWordsInEveryLanguage) {
    std::vector<StringTable> tables;
    std::string error;
    ASSERT_TRUE(readStringTables(*diskFiles(), {TN_CONTENT_DIR}, tables, error)) << error;
    const std::map<std::string, std::map<int, std::string>> kCases = {
        {"en",
         {{0, "zero"},
          {16, "sixteen"},
          {21, "twenty-one"},
          {47, "forty-seven"},
          {99, "ninety-nine"}}},
        {"es",
         {{16, "dieciséis"},
          {21, "veintiuno"},
          {22, "veintidós"},
          {47, "cuarenta y siete"},
          {99, "noventa y nueve"}}},
        {"pt-BR",
         {{16, "dezesseis"}, {21, "vinte e um"}, {47, "quarenta e sete"}, {99, "noventa e nove"}}},
        {"fr",
         {{21, "vingt et un"},
          {47, "quarante-sept"},
          {71, "soixante et onze"},
          {80, "quatre-vingts"},
          {81, "quatre-vingt-un"},
          {99, "quatre-vingt-dix-neuf"}}},
        {"de",
         {{0, "null"}, {21, "einundzwanzig"}, {47, "siebenundvierzig"}, {99, "neunundneunzig"}}},
        {"it",
         {{21, "ventuno"},
          {23, "ventitré"},
          {38, "trentotto"},
          {47, "quarantasette"},
          {99, "novantanove"}}},
        {"pl",
         {{15, "piętnaście"},
          {21, "dwadzieścia jeden"},
          {47, "czterdzieści siedem"},
          {99, "dziewięćdziesiąt dziewięć"}}},
        {"tr", {{11, "on bir"}, {21, "yirmi bir"}, {47, "kırk yedi"}, {99, "doksan dokuz"}}},
        {"ru",
         {{21, "двадцать один"}, {40, "сорок"}, {47, "сорок семь"}, {99, "девяносто девять"}}},
        {"id",
         {{11, "sebelas"},
          {12, "dua belas"},
          {21, "dua puluh satu"},
          {47, "empat puluh tujuh"},
          {99, "sembilan puluh sembilan"}}},
    };
    // Equal counts, together with the lookup of each code below, tie the content to this map: a
    // language added to the game needs its cases here too.
    ASSERT_EQ(tables.size(), kCases.size());
    for (const StringTable& t : tables) {
        SCOPED_TRACE(t.code);
        auto cases = kCases.find(t.code);
        ASSERT_NE(cases, kCases.end());
        for (const auto& [n, words] : cases->second) EXPECT_EQ(t.number(n), words) << n;
        // The words stop at 99; a number outside 0 to 99 comes back as digits instead of failing.
        EXPECT_EQ(t.number(100), "100");
        EXPECT_EQ(t.number(-1), "-1");
    }
}

// A content folder of two small languages, written afresh for each case.
class StringTableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("tn_lang_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "lang");
        // This list sets the order of the tables, so en is tables[0] and de is tables[1]. The
        // files must agree on their keys: the broken cases below change de and leave en as the
        // measure.
        write("lang/languages.yaml", "languages: [en, de]\n");
        write("lang/en.yaml", table("en", "  hello: Hello\n  bye: Goodbye\n"));
        write("lang/de.yaml", table("de", "  hello: Hallo\n  bye: Tschüss\n"));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Builds a valid table whose number words are plain digits, in ten rows of ten: n sits in row
    // n / 10, column n % 10, so 47 is in row 4 at place 7. `texts` must come already indented and
    // end in a line break, or `numbers:` would not start its own line.
    static std::string table(const std::string& code, const std::string& texts) {
        std::string s = "language: " + code + "\ntexts:\n" + texts + "numbers:\n";
        for (int row = 0; row < 10; ++row) {
            s += "  - [";
            for (int i = 0; i < 10; ++i) s += (i ? ", " : "") + std::to_string(row * 10 + i);
            s += "]\n";
        }
        return s;
    }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a read can follow.
        std::ofstream(dir / file) << text;
    }
    bool read(std::string& error) {
        // The folder that does not exist comes first, so each read also shows that a folder
        // without tables is passed over.
        return readStringTables(*diskFiles(), {"/nowhere", dir.string()}, tables, error);
    }

    fs::path dir;
    std::vector<StringTable> tables;
};

TEST_F(StringTableFiles, ReadsEveryLanguageInItsOrder) {
    std::string error;
    ASSERT_TRUE(read(error)) << error;
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].code, "en");
    EXPECT_EQ(*tables[1].find("bye"), "Tschüss");
    EXPECT_EQ(tables[1].find("nothing"), nullptr);
    EXPECT_EQ(tables[1].number(47), "47");
}

TEST_F(StringTableFiles, AFolderWithoutTablesHasNone) {
    std::vector<StringTable> none;
    std::string error;
    // Having no tables at all is a success with an empty result, unlike a listed language whose
    // file is missing, which is an error.
    EXPECT_TRUE(readStringTables(*diskFiles(), {"/nowhere"}, none, error));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(error, "");
}

// Each broken table stops the reading with one line naming its file, where and what.
TEST_F(StringTableFiles, ABrokenTableIsOneLineNamingFileAndKey) {
    struct Case {
        const char* name;
        std::string file, text;
        std::string where, what;  // where: file:line:column
    };
    const std::string shortRow = table("de", "  hello: Hallo\n  bye: Tschüss\n");
    std::string cut = shortRow;
    cut.replace(cut.find(", 99]"), 5, "]");
    const Case kCases[] = {
        {"a key missing", "lang/de.yaml", table("de", "  hello: Hallo\n"), "lang/de.yaml:3:3",
         "no text for 'bye'"},
        {"a key of its own", "lang/de.yaml",
         table("de", "  hello: Hallo\n  bye: Tschüss\n  x: y\n"), "lang/de.yaml:5:3",
         "'x' is no key of"},
        {"an empty text", "lang/de.yaml", table("de", "  hello: \"\"\n  bye: Tschüss\n"),
         "lang/de.yaml:3:10", "the text of 'hello' is empty"},
        {"a row short", "lang/de.yaml", cut, "lang/de.yaml:15:5", "holds 9 words, not 10"},
        {"another language's table", "lang/de.yaml", table("fr", "  hello: Salut\n  bye: Salut\n"),
         "lang/de.yaml:1:11", "this is the table of 'de'"},
        {"no file", "lang/languages.yaml", "languages: [en, de, it]\n", "lang/languages.yaml:1:21",
         "no file lang/it.yaml for 'it'"},
        {"a code twice", "lang/languages.yaml", "languages: [en, en]\n", "lang/languages.yaml:1:17",
         "'en' is named twice"},
        {"a code that climbs", "lang/languages.yaml", "languages: [en, ../x]\n",
         "lang/languages.yaml:1:17", "a language code is letters and '-'"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture has already run SetUp once; running it again rewrites all three files, so
        // the damage of the case before is undone and each case has a single fault.
        SetUp();
        write(c.file, c.text);
        std::string error;
        EXPECT_FALSE(read(error));
        // The closing `: ` is part of the comparison, so an expected column 1 could not pass for
        // column 17. The path is the full one, with the folder where the file was found.
        const std::string head = (dir / c.where).string() + ": ";
        EXPECT_EQ(error.substr(0, head.size()), head) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tn

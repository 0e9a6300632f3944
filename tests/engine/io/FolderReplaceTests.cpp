// Files replaced together: all take their new contents, or a failing step puts back every file
// it had changed (a file, a link as a link, a removed file) and leaves no temporary.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/io/Files.h"
#include "engine/io/FolderReplace.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

// What a folder holds: each name with its text, "<folder>" or "-> target".
using Contents = std::map<std::string, std::string>;

// Put and Held speak the same notation, so a case's before map can be laid out on disk and later
// compared directly with what the folder holds.
class FolderReplaceTest : public IoTestFolder {
protected:
    void Put(const Contents& contents) {
        for (const auto& [name, what] : contents) {
            // The marker strings decide what kind of entry is made; anything else is file text. A
            // link target is stored as given, so "-> elsewhere" makes a dangling link, as no case
            // creates elsewhere.
            if (what == "<folder>")
                fs::create_directories(root() / name);
            else if (what.starts_with("-> "))
                fs::create_symlink(what.substr(3), root() / name);
            else
                Files::WriteText(root() / name, what);
        }
    }
    Contents Held() const {
        Contents held;
        for (const auto& entry : fs::directory_iterator(root())) {
            const std::string name = entry.path().filename().string();
            // The link test has to come first: is_directory follows links, so a link to a folder
            // would be listed as a folder and a dangling one would be read as a file.
            if (entry.is_symlink())
                held[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                held[name] = "<folder>";
            else
                held[name] = Files::ReadText(entry.path()).value_or("?");
        }
        return held;
    }
};

// The span only points at the characters. The cases pass string literals, which live for the whole
// program, so the stored spans stay valid.
std::span<const uint8_t> Text(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST_F(FolderReplaceTest, EveryFileChangesOrNoneDoes) {
    // An empty optional stands for removal, which differs from a span of no bytes.
    const std::optional<std::span<const uint8_t>> removed;
    struct Case {
        const char* what;
        Contents before;
        std::optional<std::span<const uint8_t>> a, b;  // the new a and b; none removes
        Contents after;                                  // empty: as before
    } cases[] = {
        {"both written", {{"a", "old a"}, {"b", "old b"}}, Text("new a"), Text("new b"),
         {{"a", "new a"}, {"b", "new b"}}},
        {"the first removed", {{"a", "old a"}, {"b", "old b"}}, removed, Text("new b"), {{"b", "new b"}}},
        {"the last removed", {{"a", "old a"}, {"b", "old b"}}, Text("new a"), removed, {{"a", "new a"}}},
        {"new names", {}, Text("new a"), Text("new b"), {{"a", "new a"}, {"b", "new b"}}},
        {"the last rename fails", {{"a", "old a"}, {"b", "<folder>"}}, Text("new a"), Text("new b"), {}},
        {"a new first file goes again", {{"b", "<folder>"}}, Text("new a"), Text("new b"), {}},
        {"a removed file comes back", {{"a", "old a"}, {"b", "<folder>"}}, removed, Text("new b"), {}},
        {"a link comes back as a link", {{"a", "-> elsewhere"}, {"b", "<folder>"}}, Text("new a"), Text("new b"), {}},
        {"the first rename fails", {{"a", "<folder>"}, {"b", "old b"}}, Text("new a"), Text("new b"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, and the Folder is opened only after the directory
        // is made again, since an open one would stay with the deleted directory.
        fs::remove_all(root());
        fs::create_directories(root());
        Put(c.before);
        std::error_code error;
        const Folder folder = Folder::Open(root(), error);
        const Replacement files[] = {{"a", c.a}, {"b", c.b}};
        const ReplaceResult result = ReplaceTogether(folder, files);
        // An empty after map marks a case that must fail, so this table cannot express a
        // successful replacement that leaves the folder empty.
        EXPECT_EQ(result.replaced, !c.after.empty());
        // Held lists every entry, so a forgotten temporary shows up as an extra key and fails the
        // comparison.
        EXPECT_EQ(Held(), c.after.empty() ? c.before : c.after);
        EXPECT_TRUE(result.unrestored.empty());
        if (!result.replaced) {
            // The count check guards at, which throws for a missing key. With before {b: folder}
            // there is no a, so the expected failing name is b; only a folder under a makes it a.
            EXPECT_EQ(result.failedName, c.before.count("a") && c.before.at("a") == "<folder>" ? "a" : "b");
            EXPECT_TRUE(result.error);
        }
    }
}

}  // namespace
}  // namespace eng::test

// Another program of the same user (a sync client, a second copy of the player) swaps a subfolder
// of the class folder for a link to a folder outside it, over and over, while class files are
// saved into that subfolder, folders are made and deleted in it and it is listed and read: nothing
// outside is written, removed, listed or read, and no temporary file is left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "annotation/QorClassFileSaver.h"
#include "engine/scene3d/looks/Texture.h"
#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo::test {
namespace {

constexpr int kRounds = 300;
constexpr int kFilesInFolder = 24;

std::string Numbered(int i) { return "f" + std::to_string(i) + ".xml"; }

// Every entry under folder: a folder, a file still holding "theirs", or one written over.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const auto text = e.is_regular_file() ? eng::Files::ReadText(e.path()) : std::nullopt;
        out[fs::relative(e.path(), folder).generic_string()] =
            e.is_directory() ? "folder" : text == "theirs" ? "theirs" : "written";
    }
    return out;
}

class SwappedFolder : public FilesTest {
protected:
    SwappedFolder() {
        base_ = FileBrowserUtilitary::BaseFolder();
        outside_ = data.path() / "outside";
        for (int i = 0; i < kFilesInFolder; ++i) Touch(outside_ / "inner" / Numbered(i), "theirs");
        Touch(outside_ / "Lesson.xml", "theirs");
        Touch(outside_ / "foreign.xml", "theirs");
        fs::create_directories(base_ / "sub");
        fs::create_directory_symlink(outside_, base_ / ".link");
        // The real subfolder, reached however it is named at the moment.
        realSub_ = ::open((base_ / "sub").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~SwappedFolder() override {
        StopSwapping();
        if (realSub_ >= 0) ::close(realSub_);
    }
    // Puts the link in the subfolder's place and back, until stopped; each turn ends with the real
    // subfolder in its place.
    void StartSwapping() {
        swapper_ = std::thread([this] {
            const std::string sub = (base_ / "sub").string(), held = (base_ / ".held").string(),
                              link = (base_ / ".link").string();
            while (!stop_) {
                std::rename(sub.c_str(), held.c_str());
                std::rename(link.c_str(), sub.c_str());
                std::this_thread::yield();
                std::rename(sub.c_str(), link.c_str());
                std::rename(held.c_str(), sub.c_str());
                std::this_thread::yield();
            }
        });
    }
    void StopSwapping() {
        stop_ = true;
        if (swapper_.joinable()) swapper_.join();
    }
    // A folder "inner" full of files in the real subfolder, made through the subfolder itself so
    // that the swap cannot send it anywhere else.
    void FillInner() {
        ::mkdirat(realSub_, "inner", 0777);
        const int inner = ::openat(realSub_, "inner", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ASSERT_GE(inner, 0);
        for (int i = 0; i < kFilesInFolder; ++i) {
            const int fd = ::openat(inner, Numbered(i).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) ::close(fd);
        }
        ::close(inner);
    }
    fs::path base_, outside_;
    int realSub_ = -1;
    std::atomic<bool> stop_{false};
    std::thread swapper_;
};

TEST_F(SwappedFolder, SavesAndDeletesNeverReachTheFolderTheLinkPointsTo) {
    ASSERT_GE(realSub_, 0);
    const auto before = Contents(outside_);
    const auto prev = std::make_shared<eng::Texture2D>(4, 4, eng::TextureFormat::RGB24);
    const std::string sub = (base_ / "sub").generic_string();
    StartSwapping();
    std::set<std::string> listed;
    int foreignReads = 0;
    for (int round = 0; round < kRounds; ++round) {
        QorClassFileSaver::SaveToPath(sub, "Lesson", "", "", prev);
        Browser().currentPathBeingShown = sub;
        Browser().NewFolderBtnClicked();
        Browser().ConfirmName("made");
        FillInner();
        FileBrowserUtilitary::Delete(Entry(base_ / "sub" / "inner", true), nullptr);
        FileBrowserUtilitary::Delete(Entry(base_ / "sub" / "made", true), nullptr);
        for (const auto& e : FileBrowserUtilitary::GetFiles(sub, {"xml"}, true)) listed.insert(e.name);
        if (!QorClassFileSaver::GetFileContent(sub + "/foreign.xml").empty()) ++foreignReads;
    }
    StopSwapping();

    EXPECT_EQ(Contents(outside_), before);
    EXPECT_FALSE(listed.contains("foreign"));
    EXPECT_EQ(foreignReads, 0);
    for (const auto& e : fs::directory_iterator(base_ / "sub"))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << e.path();
    // Without the swap both work.
    EXPECT_TRUE(QorClassFileSaver::SaveToPath(sub, "Lesson", "", "", prev));
    EXPECT_TRUE(eng::Files::IsFile(base_ / "sub" / "Lesson_prev.png"));
    FillInner();
    std::string error;
    EXPECT_TRUE(FileBrowserUtilitary::Delete(Entry(base_ / "sub" / "inner", true), &error)) << error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(base_ / "sub" / "inner")));
}

}  // namespace
}  // namespace tomo::test

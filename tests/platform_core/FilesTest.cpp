// Reads with a size limit, atomic writes that replace only regular files with temporaries of
// their own, damaged copies kept aside, and the data folder's single writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and helpers for files in it. The crash switch and the folder
// lock are static and would carry over into the next test, so TearDown resets them.
struct FilesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // A folder of its own: other builds may run the same test at the same time.
        std::string pattern = (fs::temp_directory_path() / "sb-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the string must be
        // writable and holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        Files::simulateCrashBeforeRename = false;
        // The lock is given up before the folder that holds its file is removed.
        DataFolderLock::Release();
        fs::remove_all(dir);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // Writes directly and not through WriteAtomic, so tests can put down any content, damaged
    // included. The temporary stream closes at the end of the statement, which flushes the text to
    // disk.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path) { return Files::ReadText(path).value_or("<none>"); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to be comparable.
        // Subfolders are listed but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(FilesTest, BoundedReadsStopAtTheLimit) {
    Write(File("ten"), "0123456789");
    fs::create_directories(File("folder"));
    // The limit itself is still allowed: ten bytes pass with limit 10 and fail with 9. /dev/zero
    // never ends, so the limit has to stop the reading itself, while /dev/null reads successfully
    // as empty text.
    const struct {
        std::string path;
        size_t limit;
        bool read;
        const char* reason;
    } cases[] = {
        {File("ten"), 10, true, ""},
        {File("ten"), 9, false, "larger than 9 bytes"},
        {"/dev/zero", 1 << 20, false, "larger than 1048576 bytes"},
        {"/dev/null", 16, true, ""},
        {File("missing"), 16, false, "No such file"},
        {File("folder"), 16, false, "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        std::string reason;
        const auto text = Files::ReadText(c.path, c.limit, reason);
        EXPECT_EQ(text.has_value(), c.read);
        if (!c.read) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
    std::string reason;
    // The table checks success and reasons; this checks that a file exactly as long as its limit
    // comes back whole.
    EXPECT_EQ(Files::ReadText(File("ten"), 10, reason), "0123456789");
}

TEST_F(FilesTest, AtomicWritesReplaceOnlyRegularFiles) {
    Write(File("target"), "kept");
    fs::create_symlink(File("target"), File("link"));
    // Opening a pipe with nobody at the other end can block, so a write that did not look at the
    // kind of file first might hang here.
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0644), 0);
    fs::create_directories(File("folder"));
    const struct {
        const char* name;
        const char* kind;
    } refused[] = {{"link", "a symbolic link"}, {"fifo", "a pipe"}, {"folder", "a folder"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Files::WriteAtomic(File(c.name), "new", &error));
        EXPECT_NE(error.find(c.kind), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_symlink(File("link")));
    // Writing through the link would have changed its target, and renaming over it would have
    // replaced the link; neither happened.
    EXPECT_EQ(Read(File("target")), "kept");
    EXPECT_TRUE(fs::is_fifo(File("fifo")));
    EXPECT_TRUE(fs::is_empty(File("folder")));

    EXPECT_TRUE(Files::WriteAtomic(File("target"), "replaced"));
    // The folder "sub" does not exist yet; the write has to create it.
    EXPECT_TRUE(Files::WriteAtomic(File("sub/new"), "created"));
    EXPECT_EQ(Read(File("target")), "replaced");
    EXPECT_EQ(Read(File("sub/new")), "created");
    // Nothing but the files themselves is left.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder", "link", "sub", "target"}));
}

TEST_F(FilesTest, EachWriteHasItsOwnTemporaryAndTheWriterClearsLeftovers) {
    Write(File("product.sav"), "old");
    // Has a temporary's marker in its name but does not belong to the save, so the clean-up below
    // must leave it alone.
    Write(File("notes.tmp-a-1"), "not ours");
    Log::Capture quiet;
    // The write now fails before its rename, leaving the temporary behind and the old save in
    // place.
    Files::simulateCrashBeforeRename = true;
    EXPECT_FALSE(Files::WriteAtomic(File("product.sav"), "half"));
    EXPECT_FALSE(Files::WriteAtomic(File("product.sav"), "half again"));
    Files::simulateCrashBeforeRename = false;
    // Two writers that died mid-write left two different files, neither of them the save.
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(Read(File("product.sav")), "old");

    std::string error;
    ASSERT_EQ(DataFolderLock::Take(dir.string(), error), DataFolderLock::Result::Writer) << error;
    // Taking the lock as writer removes both leftovers and adds the lock file. That file's name
    // depends on the product, so the list is sorted instead of written in order.
    std::vector<std::string> kept{"notes.tmp-a-1", "product.sav", DataFolderLock::FileName()};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
}

TEST_F(FilesTest, DamagedFilesAreMovedAsideKeepingTheLastFew) {
    const std::string path = File("product.sav");
    // Each round pushes the older copies one place back: after "two", .bad holds "two" and .bad.1
    // holds "one". After "four", .bad.2 holds "two" and "one" has dropped out of these three
    // places.
    for (const char* text : {"one", "two", "three", "four"}) {
        Write(path, text);
        EXPECT_EQ(Files::MoveAside(path), path + ".bad");
        EXPECT_FALSE(Files::Exists(path));
    }
    EXPECT_EQ(Read(path + ".bad"), "four");
    EXPECT_EQ(Read(path + ".bad.1"), "three");
    EXPECT_EQ(Read(path + ".bad.2"), "two");
    // The original was moved away each time, so every file in the folder is a kept copy.
    EXPECT_EQ(Names().size(), size_t(Files::kKeptDamagedCopies));
    EXPECT_EQ(Files::MoveAside(File("missing")), "");
}

TEST_F(FilesTest, TheDataFolderHasOneWriter) {
    const std::string lockPath = File(DataFolderLock::FileName());
    std::string error;
    ASSERT_EQ(DataFolderLock::Take(dir.string(), error), DataFolderLock::Result::Writer) << error;
    EXPECT_TRUE(DataFolderLock::writesAllowed());
    // Anyone else finds it taken (flock conflicts between open files, even in one process).
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes flock return an error at once; without it the test would wait for a lock that
    // its own process holds.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    DataFolderLock::Release();
    // Success shows that Release really let go. This descriptor keeps the lock until it is closed,
    // which makes the next Take fail.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    // Now the other holds it: this copy writes no settings there, damaged or not.
    Write(File("prefs.json"), "{damaged");
    EXPECT_EQ(DataFolderLock::Take(dir.string(), error), DataFolderLock::Result::InUse);
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    EXPECT_FALSE(DataFolderLock::writesAllowed());
    Files::SetPersistentDataPath(dir.string());
    {
        Log::Capture log;
        PlayerPrefs::Reload();
        // Changes a setting so that Save has something to write and its refusal means something.
        PlayerPrefs::SetInt("Sound", 0);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("damaged"));
    }
    // The damage is logged, but moving the file aside is also a write, so a copy without the lock
    // leaves it where it is.
    EXPECT_EQ(Read(File("prefs.json")), "{damaged");
    EXPECT_FALSE(Files::Exists(File("prefs.json.bad")));
    ::close(other);
    DataFolderLock::Release();
    // Release also clears the refusal: writes are barred after a failed Take, not whenever no lock
    // is held.
    EXPECT_TRUE(DataFolderLock::writesAllowed());
    PlayerPrefs::Reload();
}

TEST_F(FilesTest, TheDataFolderAndItsLockAreNamedAfterTheProduct) {
    const std::string product = Application::productName();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. The pointer's being null is
    // still used below to tell an unset variable from an empty one.
    const std::string savedXdg = xdg ? xdg : "";
    // Read before the variable and product name change, since a default path is chosen at the time
    // of use.
    const std::string savedPath = Files::PersistentDataPath();
    setenv("XDG_DATA_HOME", dir.c_str(), 1);

    Application::productName("racer");
    Files::SetPersistentDataPath(""); // back to the default, chosen at the next use
    EXPECT_EQ(Files::PersistentDataPath(), File("racer"));
    EXPECT_EQ(DataFolderLock::FileName(), "racer.lock");

    // Product name, environment and data path belong to the whole process, so all three are put
    // back for later tests.
    Application::productName(product);
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    Files::SetPersistentDataPath(savedPath);
}

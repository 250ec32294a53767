/*
 * Pins down the save file's bytes and what loading and saving do to the file on disk.
 * SaveFileFormat writes a SavedDatas as JSON and wraps the text in a binary envelope: header,
 * string record with a length prefix, end byte. SavedDatas::LoadDatas decodes that file, rewrites
 * one in an older form, moves a damaged one aside and migrates the record to the given number of
 * content types. The helpers here handle raw bytes through standard streams, apart from the code
 * under test. Tests that touch the disk create a TempDataFolder first, since SavedDatas::path()
 * lies in the current data folder.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "data/SaveFileFormat.h"
#include "data/SavedDatas.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "TempDataFolder.h"

using namespace Brindo;
using Platform::Files;

namespace {

// Member order and number forms, such as 0.0 for the float, are part of the golden text. A change
// in its size also changes the length prefix in the golden test.
const std::string kNewRecordJson =
    R"({"lastApplicationLaunchTime":0,"consecutiveDaysLaunches":0,"lastApplicationQuitTime":0,)"
    R"("firstApplicationLaunchTime":0,"sessionCount":0,"lifeTimeCollect":0,"rateboxShown":0,)"
    R"("fakeRVRetryUsed":false,"fakeRVclaimMultiplierUsed":false,"playerName":"PLAYER","softCurrency":0,)"
    R"("hardCurrency":0,"keyCount":0,"levelGiftProgression":0.0,"haveGotFirstChestSkin":false,)"
    R"("lastDailyGiftDate":0,"levelProgression":0,"postGameLevelDoneCount":0,"totalLevelDoneCount":0,)"
    R"("haveCompleteTutorial":false,"unlockableContentDataList":[)"
    R"({"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
    R"({"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
    R"({"currentUnlockableContentID":0,"unlockedContentList":[0]}]})";

// Header (root 1, header -1, version 1.0), string record of id 1 with its length, end record.
const std::string kHeader("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
// The byte counts are given explicitly because a string built from the literal alone would end at
// its first zero byte.
const std::string kStringRecord("\x06\x01\x00\x00\x00", 5);
const std::string kEnd("\x0b", 1);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line of a test loads it.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

SavedDatas NewRecord(size_t types = 3) {
    SavedDatas record;
    record.UpdateSaveDatas(types);
    return record;
}

// Values at the edges of the format: the largest 32-bit and 64-bit unsigned numbers, a negative
// count, 0.1f with no exact binary form, and a name mixing quotes, a backslash and UTF-8
// characters of two and four bytes. Decoding must keep them as they are, without clamping.
SavedDatas Busy() {
    SavedDatas r;
    r.lastApplicationLaunchTime = 1700000000u;
    r.consecutiveDaysLaunches = 4;
    r.lastApplicationQuitTime = 4294967295u;
    r.firstApplicationLaunchTime = 1600000000u;
    r.sessionCount = 77;
    r.lifeTimeCollect = 3;
    r.rateboxShown = -2;
    r.fakeRVRetryUsed = true;
    r.playerName = "Zo\xc3\xab \"the\" \xf0\x9f\x9a\xb2\\";
    r.softCurrency = 18446744073709551615ull;
    r.hardCurrency = 12345678901234ull;
    r.keyCount = 3;
    r.levelGiftProgression = 0.1f;
    r.haveGotFirstChestSkin = true;
    r.lastDailyGiftDate = 1699990000u;
    r.levelProgression = 12;
    r.postGameLevelDoneCount = 2;
    r.totalLevelDoneCount = 40;
    r.haveCompleteTutorial = true;
    r.unlockableContentDataList = {{3, {0, 3, 1}}, {0, {0}}, {7, {0, 7}}};
    return r;
}

} // namespace

// The length bytes AE 05 stand for 686, the size of the JSON. Each byte carries seven bits, lowest
// first, and its high bit says that more follow: 0x2E is 46, and 5 * 128 is 640.
TEST(SaveFile, GoldenBytesOfANewRecord) {
    const std::string expected = kHeader + kStringRecord + std::string("\xae\x05", 2) + kNewRecordJson + kEnd;
    EXPECT_EQ(SaveFileFormat::Encode(NewRecord()), expected);

    // The same bytes reach the disk at the first save; loading alone writes nothing.
    TempDataFolder folder;
    const SavedDatas loaded = SavedDatas::LoadDatas(3);
    EXPECT_EQ(loaded, NewRecord());
    EXPECT_FALSE(Files::Exists(SavedDatas::path()));
    ASSERT_TRUE(SavedDatas::SaveDatas(loaded));
    EXPECT_EQ(SavedDatas::path(), folder.File("product.sav"));
    EXPECT_EQ(ReadFile(SavedDatas::path()), expected);
}

TEST(SaveFile, EveryMemberRoundTrips) {
    const SavedDatas busy = Busy();
    SavedDatas read;
    ASSERT_TRUE(SaveFileFormat::Decode(SaveFileFormat::Encode(busy), read));
    EXPECT_EQ(read, busy);

    // A short text has a one-byte length; 128 bytes and more take two.
    EXPECT_EQ(SaveFileFormat::WrapText("{}"), kHeader + kStringRecord + "\x02{}" + kEnd);
    const std::string text128(128, ' ');
    // The prefix starts at byte 22, after 17 header bytes and 5 of the string record. The low
    // seven bits of 128 are clear, hence 80 with just the continuation bit, then 01.
    EXPECT_EQ(SaveFileFormat::WrapText(text128).substr(22, 2), std::string("\x80\x01", 2));
    EXPECT_EQ(SaveFileFormat::UnwrapText(SaveFileFormat::WrapText(text128)), text128);
}

// Unknown members are skipped at the top level and inside a list entry, and absent ones keep their
// defaults, such as the current item 0.
TEST(SaveFile, ReadingToleratesOrderExtraMembersAndFloatForms) {
    SavedDatas record;
    ASSERT_TRUE(SaveFileFormat::ReadJson(
        R"({"future":{"a":[1,{"b":null}]},"keyCount":2,"playerName":"OLD",)"
        R"("unlockableContentDataList":[{"extra":true,"unlockedContentList":[0,4]}],"softCurrency":9})",
        record));
    EXPECT_EQ(record.keyCount, 2);
    EXPECT_EQ(record.playerName, "OLD");
    EXPECT_EQ(record.softCurrency, 9u);
    ASSERT_EQ(record.unlockableContentDataList.size(), 1u);
    EXPECT_EQ(record.unlockableContentDataList[0], (UnlockableContentData{0, {0, 4}}));

    // Compared exactly, not within a tolerance: each spelling must give the nearest float, and the
    // long form of 0.1f must come back to 0.1f. The -0 case passes because it compares equal to 0.
    for (const auto& [text, value] : std::vector<std::pair<std::string, float>>{
             {"1", 1.0f}, {"0.5", 0.5f}, {"5e-1", 0.5f}, {"5E-1", 0.5f}, {"0.500000000", 0.5f}, {"0.1", 0.1f},
             {"0.10000000149011612", 0.1f}, {"-0", 0.0f}}) {
        SavedDatas r;
        ASSERT_TRUE(SaveFileFormat::ReadJson("{\"levelGiftProgression\":" + text + "}", r)) << text;
        EXPECT_EQ(r.levelGiftProgression, value) << text;
    }
}

// Each damaged file is moved aside at load, as product.sav.bad, and the player starts with
// a new record.
struct DamagedFile {
    const char* name;
    std::string bytes;
};

// GoogleTest prints the parameter with this; otherwise it would dump the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const DamagedFile& file) { return out << file.name; }

class DamagedSave : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedSave, IsMovedAsideAndReplacedByANewRecord) {
    TempDataFolder folder;
    WriteFile(SavedDatas::path(), GetParam().bytes);
    Platform::Log::Capture log;
    // The load moves the file and returns defaults but writes no replacement, so the path stays
    // free until the next save.
    EXPECT_EQ(SavedDatas::LoadDatas(3), NewRecord());
    EXPECT_FALSE(Files::Exists(SavedDatas::path()));
    EXPECT_EQ(ReadFile(SavedDatas::path() + ".bad"), GetParam().bytes);
    EXPECT_TRUE(log.Contains("kept as " + SavedDatas::path() + ".bad"));
}

std::string Wrapped(const std::string& json) { return SaveFileFormat::WrapText(json); }

// A valid file from which cases cut, extend or replace one part, leaving the rest intact.
const std::string kGood = SaveFileFormat::Encode(NewRecord());

// Each length case breaks a different rule. FF FF FF FF 07 is 2147483647 and E8 07 is 1000, both
// past the bytes present; 82 80 80 80 80 00 still means 2, the true length of {}, but takes six
// bytes; 82 80 80 80 08 is 2147483650, which would also read as 2 if the top bit were dropped. The
// integer overflow cases are each one past the type's largest value, and 1e39 lies above the
// largest float, about 3.4e38. In too_large the name alone has kMaxFileSize characters, so the
// whole file exceeds the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSave,
    ::testing::Values(
        DamagedFile{"garbage", "this is not a save file at all"},
        DamagedFile{"empty", ""},
        DamagedFile{"truncated", kGood.substr(0, kGood.size() / 2)},
        DamagedFile{"no_end_record", kGood.substr(0, kGood.size() - 1)},
        DamagedFile{"bytes_after_end", kGood + "x"},
        DamagedFile{"header_only", kHeader},
        DamagedFile{"other_version", std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x02\x00\x00\x00\x00\x00\x00\x00", 17) +
                                         kGood.substr(17)},
        DamagedFile{"root_is_another_object", std::string("\x00\x02\x00\x00\x00", 5) + kGood.substr(5)},
        DamagedFile{"root_not_text", kHeader + std::string("\x0c\x01\x00\x00\x00\x03" "Lib", 9) + kEnd},
        DamagedFile{"huge_length_prefix", kHeader + kStringRecord + std::string("\xff\xff\xff\xff\x07", 5) + "{}" + kEnd},
        DamagedFile{"length_past_the_end", kHeader + kStringRecord + std::string("\xe8\x07", 2) + "{}" + kEnd},
        DamagedFile{"length_of_six_bytes", kHeader + kStringRecord + std::string("\x82\x80\x80\x80\x80\x00", 6) + "{}" + kEnd},
        DamagedFile{"length_over_int32", kHeader + kStringRecord + std::string("\x82\x80\x80\x80\x08", 5) + "{}" + kEnd},
        DamagedFile{"invalid_utf8", Wrapped("{\"playerName\":\"A\xc3\x28\"}")},
        DamagedFile{"overlong_utf8", Wrapped("{\"playerName\":\"\xc0\xaf\"}")},
        DamagedFile{"utf8_surrogate", Wrapped("{\"playerName\":\"\xed\xa0\x80\"}")},
        DamagedFile{"json_syntax", Wrapped("{\"keyCount\":2")},
        DamagedFile{"json_not_object", Wrapped("[1,2,3]")},
        DamagedFile{"text_not_json", Wrapped("PLAYER")},
        DamagedFile{"string_for_number", Wrapped("{\"softCurrency\":\"lots\"}")},
        DamagedFile{"negative_unsigned", Wrapped("{\"sessionCount\":-1}")},
        DamagedFile{"uint32_overflow", Wrapped("{\"lastDailyGiftDate\":4294967296}")},
        DamagedFile{"int32_overflow", Wrapped("{\"keyCount\":2147483648}")},
        DamagedFile{"uint64_overflow", Wrapped("{\"softCurrency\":18446744073709551616}")},
        DamagedFile{"fraction_for_integer", Wrapped("{\"keyCount\":1.5}")},
        DamagedFile{"null_member", Wrapped("{\"playerName\":null}")},
        DamagedFile{"number_for_bool", Wrapped("{\"fakeRVRetryUsed\":1}")},
        DamagedFile{"float_out_of_range", Wrapped("{\"levelGiftProgression\":1e39}")},
        DamagedFile{"list_not_array", Wrapped("{\"unlockableContentDataList\":{}}")},
        DamagedFile{"list_entry_not_object", Wrapped("{\"unlockableContentDataList\":[5]}")},
        DamagedFile{"unlocked_entry_text", Wrapped("{\"unlockableContentDataList\":[{\"unlockedContentList\":[\"0\"]}]}")},
        DamagedFile{"too_large", Wrapped("{\"playerName\":\"" + std::string(SaveFileFormat::kMaxFileSize, 'A') + "\"}")}));

TEST(SaveFile, OlderFileLoadsWithDefaultsAndIsRewrittenAtOnce) {
    TempDataFolder folder;
    WriteFile(SavedDatas::path(), Wrapped(R"({"sessionCount":5,"playerName":"ANA","softCurrency":42})"));
    // One call reads, rewrites and migrates. The disk shows the stage before migration, the
    // returned record the stage after it.
    const SavedDatas loaded = SavedDatas::LoadDatas(3);

    SavedDatas expected;
    expected.sessionCount = 5;
    expected.playerName = "ANA";
    expected.softCurrency = 42;
    // Rewritten in the current form before migration adds the content entries.
    EXPECT_EQ(ReadFile(SavedDatas::path()), SaveFileFormat::Encode(expected));
    expected.UpdateSaveDatas(3);
    EXPECT_EQ(loaded, expected);
}

TEST(SaveFile, MigrationAddsContentTypesAndNeverRemovesThem) {
    TempDataFolder folder;
    SavedDatas two;
    two.playerName = "";
    two.unlockableContentDataList = {{2, {0, 2}}, {0, {}}};
    ASSERT_TRUE(SavedDatas::SaveDatas(two));

    // Migration repairs as well as extends: the empty name becomes PLAYER, the second entry's
    // empty list gets the starting item 0, and a third entry is appended.
    const SavedDatas three = SavedDatas::LoadDatas(3);
    EXPECT_EQ(three.playerName, "PLAYER");
    EXPECT_EQ(three.unlockableContentDataList,
              (std::vector<UnlockableContentData>{{2, {0, 2}}, {0, {0}}, {0, {0}}}));

    // Two entries remain although only one type is asked for. The third, added by the load above,
    // was never written to the file.
    const SavedDatas one = SavedDatas::LoadDatas(1);
    EXPECT_EQ(one.unlockableContentDataList.size(), 2u);
}

TEST(SaveFile, CrashDuringASaveKeepsThePreviousFile) {
    TempDataFolder folder;
    SavedDatas before = NewRecord();
    before.softCurrency = 100;
    ASSERT_TRUE(SavedDatas::SaveDatas(before));

    SavedDatas after = before;
    after.softCurrency = 999;
    Platform::Log::Capture quiet;
    // The switch stays on through the load below as well, so a rewrite during loading can't finish
    // either.
    Files::simulateCrashBeforeRename = true;
    EXPECT_FALSE(SavedDatas::SaveDatas(after));
    // A load that can't rewrite the file keeps it rather than deleting it.
    EXPECT_EQ(SavedDatas::LoadDatas(3), before);
    Files::simulateCrashBeforeRename = false;

    EXPECT_EQ(SavedDatas::LoadDatas(3), before);
    EXPECT_TRUE(Files::Exists(SavedDatas::path()));
}

TEST(SaveFile, CloudHookAnswersAtOnceWithNoRecord) {
    bool called = false;
    SavedDatas::LoadCloudDatas([&](std::optional<SavedDatas> record) {
        called = true;
        EXPECT_FALSE(record.has_value());
    });
    EXPECT_TRUE(called);
}

TEST(SaveFile, ASaveThatCantBeReadIsKeptAndNeverReplaced) {
    TempDataFolder folder;
    const std::string bytes = SaveFileFormat::Encode(Busy());
    WriteFile(SavedDatas::path(), bytes);
    ASSERT_EQ(::chmod(SavedDatas::path().c_str(), 0), 0);
    // Opens the folder to every user, so the child could create or rename files in it. Only the
    // save code itself then keeps the unreadable file from being replaced.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    // Root reads anything: the load runs in a child that drops to an unprivileged user.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, since checks failing in it wouldn't reach the
    // parent's test run. _exit skips destructors, so the child's copy of folder doesn't delete the
    // directory the parent still inspects.
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not switch its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        Platform::Log::Capture log;
        SavedDatas loaded = SavedDatas::LoadDatas(3);
        if (loaded != NewRecord()) ::_exit(11);
        if (!log.Contains("can't be read")) ::_exit(12);
        loaded.softCurrency = 5;
        if (SavedDatas::SaveDatas(loaded)) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user switch, 11 loaded, 12 no warning, 13 saved over it";
    EXPECT_EQ(ReadFile(SavedDatas::path()), bytes);
    EXPECT_FALSE(Files::Exists(SavedDatas::path() + ".bad"));
}

TEST(SaveFile, ACopyThatDoesNotOwnTheFolderNeitherMovesNorWrites) {
    TempDataFolder folder;
    WriteFile(SavedDatas::path(), "damaged");
    // flock locks belong to the open file, not to the process, so this separate descriptor can
    // stand in for another running copy.
    const int other = ::open(folder.File(Platform::DataFolderLock::FileName()).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::string error;
    ASSERT_EQ(Platform::DataFolderLock::Take(folder.path(), error), Platform::DataFolderLock::Result::InUse);
    Platform::Log::Capture quiet;
    // A damaged file would otherwise be moved to .bad; without the folder it must stay where it
    // is, while the caller still gets a new record.
    const SavedDatas loaded = SavedDatas::LoadDatas(3);
    EXPECT_EQ(loaded, NewRecord());
    EXPECT_FALSE(SavedDatas::SaveDatas(loaded));
    EXPECT_EQ(ReadFile(SavedDatas::path()), "damaged");
    EXPECT_FALSE(Files::Exists(SavedDatas::path() + ".bad"));
    // The lock state is shared by the process, so it is given up before the tests that follow.
    Platform::DataFolderLock::Release();
    ::close(other);
}

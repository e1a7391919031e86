/*
 * Tests general utilities: Base64 coding, converting between time_t and date-time text under a
 * controlled TZ, string replace, split and trim, password strength levels, file helpers that write
 * through temporaries and sweep away stale ones, and queries about the local machine. TimeUtilTest
 * saves TZ when it is constructed and restores it in TearDown, so zone changes stay inside each
 * test. File tests work inside a TempProgramFolder, which GetCurExeDir reports as the program
 * folder while it exists. The last test starts the test binary again as a child process to check
 * that a folder kept to exit is still removed.
 */
#include <Plinth/ADDomain.h>
#include <Plinth/DiskDriveUtil.h>
#include <Plinth/Encrypt.h>
#include <Plinth/EncryptLevel.h>
#include <Plinth/FileUtil.h>
#include <Plinth/MemoryUtil.h>
#include <Plinth/NetDriveUtil.h>
#include <Plinth/StringUtil.h>
#include <Plinth/TimeUtil.h>

#include <TestSupport/ChildProcess.h>
#include <TestSupport/StaleTemporaries.h>
#include <TestSupport/TempProgramFolder.h>

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---- Base64 ----

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors)
{
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Inputs of length 1 and 2 modulo 3 check "==" and "=" padding; for example "f" is one byte
    // and encodes to four characters.
    const Case cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plinth::Encrypt::Base64Encode_8Bit(c.plain), c.encoded) << c.plain;
        // out starts non-empty, so the check also proves that decoding replaces its contents
        // rather than appending.
        std::string out = "junk";
        EXPECT_TRUE(Plinth::Encrypt::Base64Decode_8Bit(c.encoded, out)) << c.encoded;
        EXPECT_EQ(out, c.plain) << c.encoded;
    }
}

TEST(Base64, RoundTripsBinaryOfEveryLengthClassAndSize)
{
    // Short ones end in zero bytes, which padding must neither add nor drop;
    // long ones span several internal blocks.
    for (size_t n : {1, 2, 3, 4, 5, 6, 7, 12288, 12289, 50000}) {
        std::string bytes(n, '\0');
        // For n up to 8 every byte except the first stays zero, so padding meets trailing zero
        // bytes; longer inputs get a varying pattern.
        for (size_t i = 0; n > 8 && i < n; ++i)
            bytes[i] = static_cast<char>((i * 7919) >> 3);
        bytes.front() = '\xff';
        const std::string encoded = Plinth::Encrypt::Base64Encode_8Bit(bytes);
        // The length is 4·⌈n/3⌉ with no line breaks, so for n = 4 it is 4·2 = 8.
        EXPECT_EQ(encoded.size(), 4 * ((n + 2) / 3)) << n;
        std::string out;
        ASSERT_TRUE(Plinth::Encrypt::Base64Decode_8Bit(encoded, out)) << n;
        EXPECT_EQ(out, bytes) << n;
    }
}

TEST(Base64, RejectsMalformedInput)
{
    // Covers wrong or misplaced padding, data after padding, a stray symbol, whitespace anywhere,
    // and the '-' and '_' of the URL-safe alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z", "Z===", "====", "=Zg=", "Zm=v", "Zg==Zg==", "Zm9v!A==", "Zm 9v",
                            "Zm9v\n", " Zm9v", "Zm9-", "Zm9_"}) {
        // Preset so the check can prove that a failed decode also clears the output.
        std::string out = "left over";
        EXPECT_FALSE(Plinth::Encrypt::Base64Decode_8Bit(bad, out)) << '"' << bad << '"';
        EXPECT_TRUE(out.empty()) << bad;
    }
}

// ---- time texts ----

class TimeUtilTest : public ::testing::Test {
protected:
    // Forcing UTC makes the expected texts below independent of the machine's zone.
    void SetUp() override { SetZone("UTC"); }
    void TearDown() override
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library read TZ again; without it the restored value would not take
        // effect.
        tzset();
    }
    void SetZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    // Captured when the fixture is constructed, before SetUp changes TZ; nullopt records that TZ
    // was unset, so TearDown unsets it rather than setting it to an empty string.
    std::optional<std::string> m_saved = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ"))
                                                           : std::nullopt;
};

TEST_F(TimeUtilTest, FormatsAndParsesBackExactly)
{
    struct Case {
        int64_t t;
        const char* full;
        const char* shortText;
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00", "01-01 00:00:00"},
        {951782400, "2000-02-29 00:00:00", "02-29 00:00:00"},
        {1700000000, "2023-11-14 22:13:20", "11-14 22:13:20"},
        {4102444799, "2099-12-31 23:59:59", "12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plinth::TimeUtil::TimeT2StrDatetime(c.t), c.full);
        EXPECT_EQ(Plinth::TimeUtil::TimeT2StrShortDatetime(c.t), c.shortText);
        // Only the full form is parsed back; the short form has no year.
        EXPECT_EQ(Plinth::TimeUtil::StrDatetime2TimeT(c.full), c.t) << c.full;
    }
}

TEST_F(TimeUtilTest, RoundTripsInAZoneWithSummerTime)
{
    // A POSIX TZ rule: one hour east of UTC in winter and one more in summer, changing on the last
    // Sunday of March and the last Sunday of October.
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (int64_t t : {int64_t(1700000000), int64_t(1720000000), int64_t(1711846800) /* first summer hour */}) {
        const std::string text = Plinth::TimeUtil::TimeT2StrDatetime(t);
        EXPECT_EQ(Plinth::TimeUtil::StrDatetime2TimeT(text), t) << text;
    }
    // 1720000000 is 09:46:40 UTC, and summer time adds two hours, giving 11:46:40.
    EXPECT_EQ(Plinth::TimeUtil::TimeT2StrDatetime(1720000000), "2024-07-03 11:46:40");
}

TEST_F(TimeUtilTest, RejectsTextOfAnotherForm)
{
    // Missing parts, a 'T' separator, a trailing space, an unpadded month, out-of-range fields,
    // days that do not exist in that month, and non-digits all have to give -1.
    for (const char* bad : {"", "2023-11-14", "2023-11-14 22:13", "2023-11-14T22:13:20", "2023-11-14 22:13:20 ",
                            "2023-1-14 22:13:20", "2023-13-01 00:00:00", "2023-00-10 00:00:00",
                            "2023-02-29 00:00:00", "2023-04-31 00:00:00", "2023-11-14 24:00:00",
                            "2023-11-14 22:60:00", "2023-11-14 22:13:61", "abcd-ef-gh ij:kl:mn"}) {
        EXPECT_EQ(Plinth::TimeUtil::StrDatetime2TimeT(bad), -1) << '"' << bad << '"';
    }
}

// ---- strings ----

TEST(StringUtil, ReplaceSplitTrim)
{
    using namespace Plinth::StringUtil;
    struct Replace {
        const char *s, *from, *to, *expected;
    };
    // An empty pattern leaves the text unchanged; "aaa" becomes "ba" because matches are taken
    // left to right without overlap; text that was inserted is not scanned again, so "abab"
    // becomes "abababab".
    for (const Replace& r : {Replace{"a.b.c", ".", "::", "a::b::c"}, Replace{"aaa", "aa", "b", "ba"},
                             Replace{"abc", "", "x", "abc"}, Replace{"abab", "ab", "abab", "abababab"},
                             Replace{"", "a", "b", ""}})
        EXPECT_EQ(StringReplace(r.s, r.from, r.to), r.expected) << r.s << '/' << r.from;

    using V = std::vector<std::string>;
    EXPECT_EQ(SplitString("1.2.3", "."), (V{"1", "2", "3"}));
    // Empty fields are kept, including the one after a trailing separator.
    EXPECT_EQ(SplitString("a,,b,", ","), (V{"a", "", "b", ""}));
    EXPECT_EQ(SplitString("a<>b", "<>"), (V{"a", "b"}));
    // Empty input gives one empty field, and an empty separator leaves the text whole.
    EXPECT_EQ(SplitString("", ","), (V{""}));
    EXPECT_EQ(SplitString("abc", ""), (V{"abc"}));

    // Only leading and trailing spaces, tabs, CR and LF are removed; the space inside is kept.
    EXPECT_EQ(Trim("  \t x y \r\n"), "x y");
    EXPECT_EQ(Trim(" \t\n "), "");
    EXPECT_EQ(StringTrim("z"), "z");
}

// ---- password strength ----

TEST(EncryptLevel, RatesPasswords)
{
    struct Case {
        const char *user, *pwd;
        int minLevel, maxLevel;
    };
    // Each case allows a range of levels, so the test fixes only the bounds and not the exact
    // score.
    const Case cases[] = {
        {"admin", "", 0, 0},
        {"admin", "admin", 0, 0},
        {"admin", "12345", 1, 1},
        {"admin", "aaaaaaaaaaaa", 1, 1},
        {"admin", "abcdef12", 1, 2},
        {"admin", "Abcdef12", 1, 2},     // 8 characters: not more than 8
        {"admin", "Abcdefg12", 3, 4},    // the acceptable kind
        {"admin", "Abcdefg12!", 4, 4},
        {"admin", "abcdefghij12", 1, 2}, // no upper case
    };
    for (const Case& c : cases) {
        const int level = Plinth::EncryptLevel::GetEnCryptLevel(c.user, c.pwd);
        EXPECT_GE(level, c.minLevel) << c.pwd;
        EXPECT_LE(level, c.maxLevel) << c.pwd;
    }
}

// ---- files ----

TEST(FileUtil, ProgramFolderFollowsLotwardenHome)
{
    // The path is kept outside the scope so it can be compared after the folder object is gone.
    std::string inside;
    {
        lwtest::TempProgramFolder home;
        inside = home.path();
        EXPECT_EQ(Plinth::FileUtil::GetCurExeDir(), inside);
        // The trailing '/' lets callers append file names directly, as the tests below do.
        EXPECT_EQ(inside.back(), '/');
    }
    EXPECT_NE(Plinth::FileUtil::GetCurExeDir(), inside);
    EXPECT_EQ(Plinth::FileUtil::GetCurExeDir().back(), '/');
}

TEST(FileUtil, CreatesWritesCopiesAndDeletesFolders)
{
    lwtest::TempProgramFolder home;
    const std::string dir = home.path() + "TempPicData/a/b";
    ASSERT_TRUE(Plinth::FileUtil::MakeFullPathDir(dir));
    // Creating a folder that already exists still counts as success.
    EXPECT_TRUE(Plinth::FileUtil::MakeFullPathDir(dir)) << "existing folder";

    // The length is given explicitly because the embedded zero byte would cut a C-string
    // constructor short.
    const std::string bytes("\xff\xd8\0\x01jpeg", 8);
    const std::string picture = dir + "/1.jpg";
    ASSERT_TRUE(Plinth::FileUtil::WritePicture(picture, bytes.data(), bytes.size()));
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(picture, home.path() + "copy.jpg"));
    // The second write is shorter than the first, so the copy has to come out exactly "x", with no
    // tail left from the 8 bytes before it.
    ASSERT_TRUE(Plinth::FileUtil::WritePicture(picture, "x", 1));
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(picture, home.path() + "copy.jpg"));
    std::ifstream in(home.path() + "copy.jpg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
    EXPECT_FALSE(Plinth::FileUtil::CopyFileOverwrite(home.path() + "none.jpg", home.path() + "copy.jpg"));

    ASSERT_TRUE(Plinth::FileUtil::DeleteDir(home.path() + "TempPicData"));
    EXPECT_FALSE(Plinth::FileUtil::FileExists(picture));
    EXPECT_FALSE(Plinth::FileUtil::DeleteDir(home.path() + "TempPicData")) << "already gone";
    EXPECT_TRUE(Plinth::FileUtil::FileExists(home.path() + "copy.jpg"));
}

TEST(FileUtil, FilesAreReplacedWholeAndStaleTemporariesGoByName)
{
    lwtest::TempProgramFolder home;
    const std::string file = home.path() + "ClientRestore.xml";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Permissions are narrowed between the two writes, so the check shows that a replacement keeps
    // the existing file's mode and leaves no temporary behind.
    ASSERT_TRUE(Plinth::FileUtil::ReplaceFileContents(file, "first"));
    ASSERT_EQ(0, ::chmod(file.c_str(), 0600));
    ASSERT_TRUE(Plinth::FileUtil::ReplaceFileContents(file, "second"));
    EXPECT_EQ(read(file), "second");
    struct stat st {};
    ASSERT_EQ(0, ::stat(file.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777) << "the file keeps its permissions";
    EXPECT_FALSE(Plinth::FileUtil::FileExists(Plinth::FileUtil::TemporaryPathFor(file)));

    // What crashes left: temporaries of processes gone, of this one and of
    // one that runs, and files that only look alike.
    const pid_t gone = [] {
        // The child exits at once and is reaped, so its pid names a process that is gone.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    const std::string goneKey = home.path() + "LoggedUser.key.lwtmp-" + std::to_string(gone);
    const std::string goneLayout = home.path() + "ClientRestore.xml.lwtmp-" + std::to_string(gone);
    const std::string mine = Plinth::FileUtil::TemporaryPathFor(home.path() + "KRDSetup.xml");
    const std::string running = home.path() + "KRDSetup.xml.lwtmp-1"; // init always runs
    // These only look alike: another suffix, a pid that is not a number, and an empty base name.
    const std::string others[] = {home.path() + "KRDSetup.xml.bad-20250101-000000", home.path() + "a.lwtmp-x",
                                  home.path() + ".lwtmp-" + std::to_string(gone)};
    for (const std::string& path : {goneKey, goneLayout, mine, running})
        ASSERT_TRUE(Plinth::FileUtil::WritePicture(path, "x", 1));
    for (const std::string& path : others)
        ASSERT_TRUE(Plinth::FileUtil::WritePicture(path, "x", 1));
    // Only the two temporaries of the ended process are counted and removed.
    EXPECT_EQ(2, Plinth::FileUtil::RemoveStaleTemporaries(home.path()));
    EXPECT_FALSE(Plinth::FileUtil::FileExists(goneKey));
    EXPECT_FALSE(Plinth::FileUtil::FileExists(goneLayout));
    for (const std::string& path : {mine, running})
        EXPECT_TRUE(Plinth::FileUtil::FileExists(path)) << path;
    for (const std::string& path : others)
        EXPECT_TRUE(Plinth::FileUtil::FileExists(path)) << path;
    // A folder that does not exist gives a count of 0.
    EXPECT_EQ(0, Plinth::FileUtil::RemoveStaleTemporaries(home.path() + "none/"));
}

// A picture written into a folder of the operator's first removes what
// killed runs left there, and nothing else.
TEST(FileUtil, APictureWriteRemovesWhatKilledRunsLeftInItsFolder)
{
    lwtest::TempProgramFolder home;
    const std::string folder = home.path() + "Picture/";
    ASSERT_TRUE(Plinth::FileUtil::MakeFullPathDir(folder));
    const lwtest::PlantedTemporaries planted = lwtest::PlantTemporaries(folder, "passage.jpg");
    ASSERT_TRUE(Plinth::FileUtil::WritePicture(folder + "passage.jpg", "jpeg", 4));
    // An empty list of faults means the planted leftovers of killed runs were removed and nothing
    // else was touched.
    EXPECT_EQ(lwtest::TemporaryFaults(planted), std::vector<std::string>());
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    // lstat examines the link itself rather than its target, so a link is seen even when its
    // target exists.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What lies at a picture's temporary name (a link, another writer's file) is
// never written through nor taken: the picture takes another name. A link
// at the picture's own name is refused, never replaced or followed.
TEST(FileUtil, APictureNeverWritesThroughOrOverWhatLiesAtItsNames)
{
    struct Case {
        const char* name;
        bool linkAtTemporary;
        bool writerAtTemporary;
        bool linkAtPicture;
    };
    const Case cases[] = {
        {"a link at the temporary", true, false, false},
        {"another writer's file at the temporary", false, true, false},
        {"a link at the picture's name", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempProgramFolder home;
        const std::string outside = home.path() + "outside.txt";
        // The target of any planted link; its content must still read "outside" after the write.
        std::ofstream(outside) << "outside";
        const std::string folder = home.path() + "Picture/";
        ASSERT_TRUE(Plinth::FileUtil::MakeFullPathDir(folder));
        const std::string picture = folder + "passage.jpg";
        const std::string temporary = Plinth::FileUtil::TemporaryPathFor(picture);
        std::unique_ptr<lwtest::CHeldFile> writer;
        if (c.linkAtTemporary)
            ASSERT_EQ(0, ::symlink(outside.c_str(), temporary.c_str()));
        if (c.writerAtTemporary) {
            std::ofstream(temporary) << "theirs";
            // Held for the rest of the iteration, the way a live writer would hold it.
            writer = std::make_unique<lwtest::CHeldFile>(temporary);
            ASSERT_TRUE(writer->Holding());
        }
        if (c.linkAtPicture)
            ASSERT_EQ(0, ::symlink(outside.c_str(), picture.c_str()));

        // The write fails only when a link sits at the picture's own name.
        EXPECT_EQ(Plinth::FileUtil::WritePicture(picture, "jpeg", 4), !c.linkAtPicture);
        EXPECT_EQ(ReadText(outside), "outside");
        EXPECT_EQ(IsLink(picture), c.linkAtPicture);
        if (!c.linkAtPicture)
            EXPECT_EQ(ReadText(picture), "jpeg");
        if (c.writerAtTemporary)
            EXPECT_EQ(ReadText(temporary), "theirs");
        // Only what was planted lies beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
                  c.linkAtPicture ? 1 : (c.linkAtTemporary || c.writerAtTemporary ? 2 : 1));
    }
}

// A temporary is held from its creation until it has its name, so that no
// sweep of another process takes it; its name's file is then free.
TEST(FileUtil, ATemporaryIsHeldUntilItHasItsName)
{
    lwtest::TempProgramFolder home;
    const std::string path = home.path() + "export.csv";
    Plinth::FileUtil::CTemporaryFile file;
    ASSERT_TRUE(file.Create(path));
    EXPECT_EQ(file.TemporaryPath(), Plinth::FileUtil::TemporaryPathFor(path));
    // TakeUnheldFile returns a descriptor, or -1 while the file is held; the uncreated temporary
    // is held, so the result must be -1.
    const int taken = Plinth::FileUtil::TakeUnheldFile(file.TemporaryPath());
    EXPECT_EQ(taken, -1);
    // Closes the descriptor if the check above failed, so it is not left open.
    if (taken >= 0)
        ::close(taken);
    ASSERT_EQ(::write(file.Descriptor(), "rows", 4), 4);
    const std::string temporary = file.TemporaryPath();
    // Commit moves the temporary to its final name, so the temporary path no longer exists
    // afterwards.
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(Plinth::FileUtil::FileExists(temporary));
    EXPECT_EQ(ReadText(path), "rows");
    // Once committed, the final file is no longer held and can be taken.
    const int free = Plinth::FileUtil::TakeUnheldFile(path);
    EXPECT_GE(free, 0);
    ::close(free);
}

// ---- system queries ----

TEST(SystemQueries, AnswerForThisMachine)
{
    std::string out;
    // A numeric address resolves to itself, and localhost resolves to the loopback address.
    EXPECT_TRUE(Plinth::ADDomain::DomainNnameResolution(out, "127.0.0.1"));
    EXPECT_EQ(out, "127.0.0.1");
    EXPECT_TRUE(Plinth::ADDomain::DomainNnameResolution(out, "localhost"));
    EXPECT_EQ(out, "127.0.0.1");
    // Names under ".invalid" never resolve, and an empty name must fail as well.
    EXPECT_FALSE(Plinth::ADDomain::DomainNnameResolution(out, "no-such-host.invalid"));
    EXPECT_FALSE(Plinth::ADDomain::DomainNnameResolution(out, ""));
    EXPECT_TRUE(Plinth::NetDriveUtil::GetAddressByName("no-such-host.invalid").empty());

    std::string domain, user;
    EXPECT_TRUE(Plinth::ADDomain::GetADDomainInformation(domain, user));
    EXPECT_FALSE(user.empty());

    uint64_t total = 0, free = 0;
    // 0 means success; a folder that does not exist gives a non-zero result.
    EXPECT_EQ(Plinth::DiskDriveUtil::GetLocalDriveSpace("/", total, free), 0);
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_NE(Plinth::DiskDriveUtil::GetLocalDriveSpace("/no/such/folder", total, free), 0);

    uint64_t mem = 0, avail = 0, swap = 0, swapFree = 0;
    EXPECT_TRUE(Plinth::MemoryUtil::GetMemoryUsage(mem, avail, swap, swapFree));
    EXPECT_GT(mem, 0u);
    EXPECT_LE(avail, mem);
    EXPECT_LE(swapFree, swap);

    for (const std::string& mac : Plinth::NetDriveUtil::GetLocalMacAddr())
        EXPECT_NE(mac, "00:00:00:00:00:00");
}

TEST(MemoryUtil, ProcessPagefileUsageCountsPrivateMemory)
{
    // Resident anonymous memory and swap count; file-backed and shared pages do not.
    const std::string status = "Name:\tLotwarden\nVmRSS:\t  900000 kB\nRssAnon:\t  300000 kB\n"
                               "RssFile:\t  500000 kB\nRssShmem:\t  100000 kB\nVmSwap:\t   20000 kB\n";
    EXPECT_EQ(Plinth::MemoryUtil::ParseProcessPagefileUsage(status), (300000u + 20000u) * 1024u);
    EXPECT_EQ(Plinth::MemoryUtil::ParseProcessPagefileUsage(""), 0u);
    // A value that is not a number counts as nothing, the same as empty input.
    EXPECT_EQ(Plinth::MemoryUtil::ParseProcessPagefileUsage("RssAnon: many kB\n"), 0u);

    // Touching 64 MiB of private memory shows in the figure.
    const uint64_t before = Plinth::MemoryUtil::GetProcessPagefileUsage();
    EXPECT_GT(before, 0u);
    constexpr size_t kBytes = 64u << 20;
    std::unique_ptr<char[]> block(new char[kBytes]);
    // Writing one byte every 4096 bytes touches each page so it is actually backed; the check
    // expects at least 48 of the 64 MiB to show.
    for (size_t i = 0; i < kBytes; i += 4096)
        block[i] = static_cast<char>(i);
    const uint64_t after = Plinth::MemoryUtil::GetProcessPagefileUsage();
    EXPECT_GE(after, before + (48u << 20));
    // Reading a byte back after the measurement uses the writes, keeping the block alive until
    // then.
    EXPECT_EQ(block[4096], static_cast<char>(4096));
}

// Tests keep some program folders to the end of their process (singletons
// read them at exit); those go at exit all the same, and so does whatever a
// child process made in the temporary folder.
TEST(TempProgramFolder, AFolderKeptToTheEndIsGoneAfterItsProcess)
{
    // In the child run, the folder is allocated and never deleted, so it is still there at exit;
    // the path is printed and flushed before returning so the parent can read it.
    if (lwtest::ChildRole() == "keep a folder") {
        auto* kept = new lwtest::TempProgramFolder;
        std::printf("folder %s\n", kept->path().c_str());
        std::fflush(stdout);
        return;
    }
    const std::unique_ptr<QProcess> child = lwtest::StartAsChild("keep a folder");
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString output = QString::fromUtf8(child->readAll());
    const int at = output.indexOf(QStringLiteral("folder "));
    ASSERT_GE(at, 0) << output.toStdString();
    // 7 is the length of "folder "; the path runs from there to the end of that line.
    const QString folder = output.mid(at + 7).section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}

} // namespace

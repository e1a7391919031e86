/*
 * Exercises the zrt file wrappers in a fresh directory that SetUp makes with mkdtemp and TearDown
 * removes whole, so each test starts empty and leaves nothing behind. Failures answer -1, and
 * ZRT_GetLastError then gives the errno value, such as ENOENT, EEXIST or EISDIR. Write, Read and
 * EntryCount use the standard library, so files are set up and checked without the wrappers under
 * test.
 */
#include <zrt/zrt.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class ZrtFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zrt-file-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so afterwards pattern holds the
        // created path; pattern.data() is writable since C++17.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t EntryCount() const
    {
        // Counts only top-level entries; the copy test uses it to prove that failed copies left no
        // extra files.
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

TEST_F(ZrtFile, FolderLifecycle)
{
    const std::string folder = Path("TempPicData");
    // The folder test: opening with the folder flag answers whether it exists.
    EXPECT_EQ(ZRT_OpenFile(folder.c_str(), ZRT_FILE_READ, ZRT_FILE_DIRECTORY), -1);
    EXPECT_EQ(ZRT_GetLastError(), ENOENT);

    ASSERT_EQ(ZRT_MakeDir(folder.c_str()), 0);
    // Making an existing folder again fails with EEXIST and does not count as success.
    EXPECT_EQ(ZRT_MakeDir(folder.c_str()), -1);
    EXPECT_EQ(ZRT_GetLastError(), EEXIST);
    EXPECT_EQ(ZRT_FileExists(folder.c_str()), 1);

    const int handle = ZRT_OpenFile(folder.c_str(), 1, 4096);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(ZRT_CloseFile(handle), 0);
    // Without the flag a folder is not a file to read.
    EXPECT_EQ(ZRT_OpenFile(folder.c_str(), ZRT_FILE_READ, 0), -1);
    EXPECT_EQ(ZRT_GetLastError(), EISDIR);

    EXPECT_EQ(ZRT_MakeDir(Path("missing/child").c_str()), -1);
    EXPECT_EQ(ZRT_GetLastError(), ENOENT);
}

TEST_F(ZrtFile, ReadRenameDeleteRoundTrip)
{
    const std::string path = Path("1.jpg");
    // The content is 18 bytes with an embedded NUL, so a read or a compare that stops at a zero
    // byte would fail.
    const std::string content("\xff\xd8 picture \0 bytes", 18);
    Write(path, content);

    const int handle = ZRT_OpenFile(path.c_str(), ZRT_FILE_READ, 0);
    ASSERT_GE(handle, 0);
    char buffer[64];
    // The 64-byte buffer is larger than the file, so the first read returns all 18 bytes and the
    // next returns 0 at the end of the file.
    EXPECT_EQ(ZRT_ReadFile(handle, buffer, sizeof buffer), static_cast<long long>(content.size()));
    EXPECT_EQ(std::string(buffer, content.size()), content);
    EXPECT_EQ(ZRT_ReadFile(handle, buffer, sizeof buffer), 0);
    EXPECT_EQ(ZRT_CloseFile(handle), 0);
    // Closing the same handle a second time fails.
    EXPECT_EQ(ZRT_CloseFile(handle), -1);

    const std::string renamed = Path("1_begin_end.jpg");
    ASSERT_EQ(ZRT_RenameFile(path.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(ZRT_FileExists(path.c_str()), 0);
    EXPECT_EQ(Read(renamed), content);
    // The source name no longer exists after the rename, so renaming it again fails.
    EXPECT_EQ(ZRT_RenameFile(path.c_str(), renamed.c_str()), -1);

    EXPECT_EQ(ZRT_DeleteFile(renamed.c_str()), 0);
    EXPECT_EQ(ZRT_FileExists(renamed.c_str()), 0);
    EXPECT_EQ(ZRT_DeleteFile(renamed.c_str()), -1);
    EXPECT_EQ(ZRT_GetLastError(), ENOENT);
}

TEST_F(ZrtFile, CopyOverwritesOnlyWhenAskedAndNeverHalfway)
{
    const std::string src = Path("ParkingLotClient.benchmark");
    const std::string dst = Path("ParkingLotClient");
    // The 300 KiB source differs from plain 'x' only at offset 12345, so a copy that is shortened
    // or shifted would not compare equal.
    std::string big(300 * 1024, 'x');
    big[12345] = 'y';
    Write(src, big);
    Write(dst, "old live database");

    // Without the overwrite flag an existing target is refused with EEXIST and keeps its old
    // content.
    EXPECT_EQ(ZRT_CopyFile(src.c_str(), dst.c_str(), false), -1);
    EXPECT_EQ(ZRT_GetLastError(), EEXIST);
    EXPECT_EQ(Read(dst), "old live database");

    ASSERT_EQ(ZRT_CopyFile(src.c_str(), dst.c_str(), true), 0);
    EXPECT_EQ(Read(dst), big);
    EXPECT_EQ(Read(src), big);

    // A copy of itself keeps the content.
    ASSERT_EQ(ZRT_CopyFile(dst.c_str(), dst.c_str(), true), 0);
    EXPECT_EQ(Read(dst), big);

    // A failed copy leaves the target as it was and no stray files behind.
    EXPECT_EQ(ZRT_CopyFile(Path("absent").c_str(), dst.c_str(), true), -1);
    EXPECT_EQ(Read(dst), big);
    // Copying from a directory or into a missing folder must fail as well; at the end only the
    // source and target remain.
    EXPECT_EQ(ZRT_CopyFile(m_dir.c_str(), dst.c_str(), true), -1);
    EXPECT_EQ(ZRT_CopyFile(src.c_str(), Path("no/such/folder").c_str(), true), -1);
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(ZrtFile, BadArgumentsFail)
{
    EXPECT_EQ(ZRT_OpenFile(nullptr, ZRT_FILE_READ, 0), -1);
    EXPECT_EQ(ZRT_OpenFile("", ZRT_FILE_READ, 0), -1);
    EXPECT_EQ(ZRT_OpenFile(Path("x").c_str(), 2, 0), -1);
    EXPECT_EQ(ZRT_ReadFile(-1, nullptr, 0), -1);
    EXPECT_EQ(ZRT_FileExists(nullptr), 0);
    EXPECT_EQ(ZRT_DeleteFile(""), -1);
    EXPECT_EQ(ZRT_RenameFile(nullptr, "x"), -1);
    EXPECT_EQ(ZRT_MakeDir(nullptr), -1);
    EXPECT_EQ(ZRT_CopyFile(nullptr, "x", true), -1);
    // Deleting a folder is not a file deletion.
    EXPECT_EQ(ZRT_DeleteFile(m_dir.c_str()), -1);
    EXPECT_TRUE(fs::exists(m_dir));
}

} // namespace

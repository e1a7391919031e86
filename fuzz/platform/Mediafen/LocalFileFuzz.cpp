// Any file handed to the local-file player: opened, its times read, its
// first picture taken.
#include <Mediafen/PlayLocalFile.h>

#include <QCoreApplication>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Set once at start-up with a trailing slash; stays empty if mkdtemp fails, so the files then go
// to the working directory.
std::string g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv); // image writer plug-ins
    char folder[] = "/tmp/lw-localfile-fuzz-XXXXXX";
    if (mkdtemp(folder))
        g_folder = std::string(folder) + "/";
    // Removes the folder and everything in it at exit; the error code keeps a failed removal from
    // throwing.
    std::atexit([] {
        std::error_code ignored;
        if (!g_folder.empty())
            std::filesystem::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = g_folder + "input.mp4";
    const std::string picture = g_folder + "first.jpg";
    {
        // The inner block closes the stream, so the bytes are flushed before the player opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Mediafen::CPlayLocalFile player;
    if (player.StartPlayLocalFile(path, nullptr)) {
        player.GetDecoderCompany();
        player.GetBegTime();
        player.GetEndTime();
        player.SnapshotByCBFunc(picture, 0);
        player.GetOSDTime();
        player.StopPlay();
    }
    // Deleted after every run, so no picture is left over for the next input.
    std::remove(picture.c_str());
    return 0;
}

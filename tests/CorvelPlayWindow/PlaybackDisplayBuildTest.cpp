// The playback display window where the builds differ: the plug-in's has the
// tag commands and the tag editor, the console's has neither.
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>
#include <CorvelPlayWindow/ui/Playback/BasePlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <gtest/gtest.h>

namespace {

using namespace CorvelPlayWindow;

TEST(PlaybackDisplayBuild, TagCommandsBelongToThePluginBuildAndNeedASearchCapableController)
{
    QWidget window;
    CSearchLabelFileController tags;
    auto* menu = new CPlaybackMenuManager(&window);
    auto* display = new CBasePlaybackDisplayWnd(menu, &window);
    EXPECT_EQ(display->GetPlaybackMenu(), menu);
    PlaybackMenuParam edit;
    edit.type = MenuEditTag;

    // A plain playback controller: no editor in either build.
    auto* plain = new CBaseCameraPlaybackController(&window);
    display->SetController(plain);
    EXPECT_EQ(plain->GetDisplayWindow(), display);
    display->OnBasePlaybackDisplayMenu(edit);
    EXPECT_EQ(display->GetEditTagDialog(), nullptr);

    // Search-capable: the plug-in build makes the editor once and keeps it.
    auto* searching = new CBaseCameraWithSearchController(&window);
    searching->SetLabelSearchController(&tags);
    display->SetController(searching);
    display->OnBasePlaybackDisplayMenu(edit);
    QWidget* editor = display->GetEditTagDialog();
    EXPECT_EQ(editor != nullptr, kPluginBuild);
    display->OnBasePlaybackDisplayMenu(edit);
    EXPECT_EQ(display->GetEditTagDialog(), editor);
    if (editor)
        EXPECT_TRUE(editor->isVisible());

    // Idle: quick tags insert nothing, painting asks no redraw.
    PlaybackMenuParam quick;
    quick.type = MenuQuickAddTag;
    display->OnBasePlaybackDisplayMenu(quick);
    std::vector<Rewindle::CPlaybackFile*> files;
    tags.GetFiles(files);
    EXPECT_TRUE(files.empty());
    display->repaint();
}

} // namespace

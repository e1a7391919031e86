#pragma once

#include <QDateTime>
#include <QMetaType>

namespace CorvelPlayWindow {

// The playback commands: the playback menu's action types, the playback
// tool bar's command numbers and the keys the playback controller binds.
enum PlaybackMenuActionType {
    MenuReversePlay = 1,
    MenuPlay = 2,
    MenuPause = 3,
    MenuStop = 4,
    MenuFast = 5,
    MenuSlow = 6,
    MenuReverseFrame = 7,
    MenuSingleFrame = 8,
    MenuZoom = 9,
    MenuTagControl = 10,
    MenuQuickAddTag = 11,
    MenuCustomAddTag = 12,
    MenuEditTag = 13,
    MenuPrecisePosition = 14,
    MenuSnapshot = 15,
    MenuPrintSnapshot = 16,
    MenuEmailSnapshot = 17,
    MenuRecord = 18,
    MenuDownload = 19,
    MenuSound = 20,
    MenuSwitchChannel = 21,
    MenuFishEyeExpansion = 22,
    MenuPreview = 23,
};

// One playback command; registered as "CorvelPlayWindow::PlaybackMenuParam".
struct PlaybackMenuParam {
    int type = 0;   // a PlaybackMenuActionType
    QDateTime time; // the moment chosen by precise positioning; invalid otherwise
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::PlaybackMenuParam)

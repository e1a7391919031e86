#pragma once

#include <CorvelGUIToolkit/TimeSlider.h>

#include <QCoreApplication>
#include <QString>

namespace Rewindle {
class CPlaybackFile;
}

namespace CorvelPlayWindow {

// Record types of recordings: their names, their index in record-type
// lists, and the colour of their spans on a time slider.
class CParsePlaybackFile {
    Q_DECLARE_TR_FUNCTIONS(CParsePlaybackFile)

public:
    using TimeSegmentParam = CorvelGUIToolkit::struTimeSliderData::TimeSegmentParam;

    CParsePlaybackFile() = delete;

    // Type and brush of a file's span, by its file kind.
    static void GetFileSegment(const Rewindle::CPlaybackFile* file, TimeSegmentParam& segment);
    // Other record types leave the brush as it is.
    static void GetRecordTypeBrush(int recordType, TimeSegmentParam& segment);
    static QString RecordTypeName(int recordType);
    static QString GetRecordTypeName(const Rewindle::CPlaybackFile* file);
    // -1 for other record types.
    static int RecordTypeToIndex(int recordType);
    // 1 for other indexes.
    static int IndexToRecordType(int index);
    static int GetRecordTypeIndex(const Rewindle::CPlaybackFile* file);
};

} // namespace CorvelPlayWindow

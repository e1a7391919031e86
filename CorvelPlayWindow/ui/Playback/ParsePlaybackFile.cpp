/*
 * Maps recordings to record types, names, list indexes and time-slider colours, all from one table
 * of seven rows. A file of kind 0, 1, 2 or 6 must also be of the matching continuous class before
 * its record type is read. Kinds 3, 4 and 5 get fixed colours in GetFileSegment. Lookups by type
 * or by index walk the table in order, so on a duplicate the first row wins.
 */
#include <CorvelPlayWindow/ui/Playback/ParsePlaybackFile.h>

#include <Rewindle/PlaybackFile.h>

namespace CorvelPlayWindow {
namespace {

// One record type: its numeric type, its untranslated name, its position in record-type lists (1
// to 7 in the table) and the RGB colour of its span.
struct RecordTypeRow {
    int type;
    const char* name;
    int index;
    int red;
    int green;
    int blue;
};

// Types 2 to 5 share one colour, so on a slider they differ only by name. A type with no row, such
// as 6, 7 or 9 to 19, gets no name, index -1 and no brush change.
const RecordTypeRow kParseRecordTypes[] = {
    {1, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Schedule"), 1, 99, 125, 236},
    {2, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Motion Detection"), 2, 248, 71, 126},
    {3, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Alarm | Motion"), 3, 248, 71, 126},
    {4, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Alarm"), 4, 248, 71, 126},
    {5, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Alarm & Motion"), 5, 248, 71, 126},
    {8, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Command"), 6, 21, 184, 155},
    {20, QT_TRANSLATE_NOOP("CParsePlaybackFile", "Event"), 7, 197, 113, 45},
};

const RecordTypeRow* FindRecordType(int type)
{
    for (const RecordTypeRow& row : kParseRecordTypes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The record type of a continuous file of kind 0, 1, 2 or 6; false for other
// kinds or a file that is not of its kind's class.
bool ContinuousRecordType(const Rewindle::CPlaybackFile* file, int& recordType)
{
    // A null file gives false and leaves recordType untouched.
    if (!file)
        return false;
    bool matches = false;
    switch (file->GetFileType()) {
    case Rewindle::CPlaybackFile::DVRFile:
        // The kind alone is not enough: the file must also be an instance of that kind's
        // continuous class before its record type is read.
        matches = dynamic_cast<const Rewindle::CDVRContinuousFile*>(file) != nullptr;
        break;
    case Rewindle::CPlaybackFile::SSFile:
        matches = dynamic_cast<const Rewindle::CSSContinuousFile*>(file) != nullptr;
        break;
    case Rewindle::CPlaybackFile::CVRFile:
        matches = dynamic_cast<const Rewindle::CCvrContinuousFile*>(file) != nullptr;
        break;
    case Rewindle::CPlaybackFile::NVRFile:
        matches = dynamic_cast<const Rewindle::CNVRServerContinuousFile*>(file) != nullptr;
        break;
    default:
        break;
    }
    // recordType is written only on a match, so callers seed it with 0.
    if (matches)
        recordType = file->GetRecordFileType();
    return matches;
}

bool IsContinuousKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 6;
}

} // namespace

void CParsePlaybackFile::GetFileSegment(const Rewindle::CPlaybackFile* file, TimeSegmentParam& segment)
{
    if (!file)
        return;
    // The kind is stored first, so kinds 3, 4, 5 and unknown kinds keep it as the segment type; a
    // continuous file overwrites it. Example: a continuous file of record type 2 gets type 2 and
    // the brush (248, 71, 126).
    const int kind = file->GetFileType();
    segment.type = kind;
    int recordType = 0;
    if (ContinuousRecordType(file, recordType)) {
        segment.type = recordType;
        GetRecordTypeBrush(recordType, segment);
        return;
    }
    // Kinds without a case, including continuous kinds whose file failed the class check, leave
    // the brush as the caller set it.
    switch (kind) {
    case 3:
        segment.brush = QBrush(QColor(197, 113, 45, 255), Qt::SolidPattern);
        break;
    case 4:
        segment.brush = QBrush(QColor(255, 239, 11, 255), Qt::SolidPattern);
        break;
    case 5:
        segment.brush = QBrush(Qt::red, Qt::SolidPattern);
        break;
    default:
        break;
    }
}

void CParsePlaybackFile::GetRecordTypeBrush(int recordType, TimeSegmentParam& segment)
{
    if (const RecordTypeRow* row = FindRecordType(recordType))
        segment.brush = QBrush(QColor(row->red, row->green, row->blue, 255), Qt::SolidPattern);
}

QString CParsePlaybackFile::RecordTypeName(int recordType)
{
    const RecordTypeRow* row = FindRecordType(recordType);
    // tr runs at call time on the table's untranslated text, so the name follows whichever
    // translator is current.
    return row ? tr(row->name) : QString();
}

QString CParsePlaybackFile::GetRecordTypeName(const Rewindle::CPlaybackFile* file)
{
    int recordType = 0;
    return ContinuousRecordType(file, recordType) ? RecordTypeName(recordType) : QString();
}

int CParsePlaybackFile::RecordTypeToIndex(int recordType)
{
    const RecordTypeRow* row = FindRecordType(recordType);
    return row ? row->index : -1;
}

int CParsePlaybackFile::IndexToRecordType(int index)
{
    for (const RecordTypeRow& row : kParseRecordTypes) {
        if (row.index == index)
            return row.type;
    }
    // An unknown index falls back to type 1, the first row of the table.
    return 1;
}

int CParsePlaybackFile::GetRecordTypeIndex(const Rewindle::CPlaybackFile* file)
{
    if (!file)
        return -1;
    const int kind = file->GetFileType();
    // A continuous kind whose file fails the class check gives -1 rather than falling through to
    // the switch below.
    if (IsContinuousKind(kind)) {
        int recordType = 0;
        return ContinuousRecordType(file, recordType) ? RecordTypeToIndex(recordType) : -1;
    }
    // Kinds 3, 4 and 5 give 20, 21 and 22, which no table row uses as an index.
    switch (kind) {
    case 3:
        return 20;
    case 4:
        return 21;
    case 5:
        return 22;
    default:
        return -1;
    }
}

} // namespace CorvelPlayWindow

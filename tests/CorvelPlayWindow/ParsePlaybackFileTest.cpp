// Record-type names, list indexes and time-slider colours of recordings.
#include <CorvelPlayWindow/ui/Playback/ParsePlaybackFile.h>

#include <Rewindle/PlaybackFile.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CorvelPlayWindow::CParsePlaybackFile;

// A file of a kind the table colours without a record type.
class COtherKindFile : public Rewindle::CPlaybackFile {
public:
    // The base part gets a fixed name, begin 100, end 200 and the given record type, while the
    // kind is kept apart, so any kind number can be paired with any record type.
    COtherKindFile(int kind, int recordType)
        : Rewindle::CPlaybackFile(0, "other", 0, 100, 200, recordType, "", false), m_nKind(kind)
    {
    }
    // Reporting the stored kind lets the tests hand the parser kinds such as 0, 3, 4, 5 and 9
    // without a concrete file class for each.
    int GetFileType() const override { return m_nKind; }
    // The copy is made through this class, so a clone still reports the overridden kind.
    CPlaybackFile* Clone() const override { return new COtherKindFile(*this); }

private:
    int m_nKind;
};

TEST(ParsePlaybackFile, RecordTypesHaveTheirNamesIndexesAndColours)
{
    struct Row {
        int type;
        const char* name;
        int index;
        QColor colour;
    };
    // Types 6, 7 and 0 are outside the table: an empty name, index -1 and an invalid colour, which
    // the loop reads as "brush left as it was".
    const Row rows[] = {
        {1, "Schedule", 1, QColor(99, 125, 236)},        {2, "Motion Detection", 2, QColor(248, 71, 126)},
        {3, "Alarm | Motion", 3, QColor(248, 71, 126)},  {4, "Alarm", 4, QColor(248, 71, 126)},
        {5, "Alarm & Motion", 5, QColor(248, 71, 126)},  {8, "Command", 6, QColor(21, 184, 155)},
        {20, "Event", 7, QColor(197, 113, 45)},          {6, "", -1, QColor()},
        {7, "", -1, QColor()},                           {0, "", -1, QColor()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CParsePlaybackFile::RecordTypeName(row.type), QString::fromLatin1(row.name));
        EXPECT_EQ(CParsePlaybackFile::RecordTypeToIndex(row.type), row.index);
        // The reverse mapping is checked only where an index exists, so each known type makes a
        // round trip, for example 8 to 6 and back to 8.
        if (row.index > 0)
            EXPECT_EQ(CParsePlaybackFile::IndexToRecordType(row.index), row.type);
        CParsePlaybackFile::TimeSegmentParam segment;
        // The brush starts green so that a type the table does not colour shows up as green
        // afterwards.
        segment.brush = QBrush(Qt::green);
        CParsePlaybackFile::GetRecordTypeBrush(row.type, segment);
        // For type 6 the row colour is invalid, so the expected colour is the untouched green.
        EXPECT_EQ(segment.brush.color(), row.colour.isValid() ? row.colour : QColor(Qt::green));
        EXPECT_EQ(segment.brush.style(), Qt::SolidPattern);
    }
    // An index outside 1 to 7, here 0, 8 or -1, falls back to record type 1.
    for (int index : {0, 8, -1})
        EXPECT_EQ(CParsePlaybackFile::IndexToRecordType(index), 1) << index;
}

TEST(ParsePlaybackFile, FileKindsDecideTheSegment)
{
    struct Row {
        std::shared_ptr<Rewindle::CPlaybackFile> file;
        int type;
        QColor colour;  // invalid: no brush
        int index;
        const char* name;
    };
    // The four continuous file classes take their colour and index from the record type, while
    // kinds 3, 4 and 5 are coloured by kind even with record type 1, and they get indexes 20 to 22
    // with no name.
    const Row rows[] = {
        {std::make_shared<Rewindle::CDVRContinuousFile>(0, "a", 0, 100, 200, 2, "", false), 2,
         QColor(248, 71, 126), 2, "Motion Detection"},
        {std::make_shared<Rewindle::CSSContinuousFile>(0, "b", 0, 100, 200, 1, "", false), 1, QColor(99, 125, 236),
         1, "Schedule"},
        {std::make_shared<Rewindle::CCvrContinuousFile>(0, "c", 0, 100, 200, 8, "", false), 8, QColor(21, 184, 155),
         6, "Command"},
        {std::make_shared<Rewindle::CNVRServerContinuousFile>(0, "d", 0, 100, 200, 20, "", false), 20,
         QColor(197, 113, 45), 7, "Event"},
        {std::make_shared<COtherKindFile>(3, 1), 3, QColor(197, 113, 45), 20, ""},
        {std::make_shared<COtherKindFile>(4, 1), 4, QColor(255, 239, 11), 21, ""},
        {std::make_shared<COtherKindFile>(5, 1), 5, QColor(Qt::red), 22, ""},
        // A kind whose class is not the table's, and one outside the table.
        {std::make_shared<COtherKindFile>(0, 2), 0, QColor(), -1, ""},
        {std::make_shared<COtherKindFile>(9, 2), 9, QColor(), -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file->GetFileType());
        CParsePlaybackFile::TimeSegmentParam segment;
        CParsePlaybackFile::GetFileSegment(row.file.get(), segment);
        EXPECT_EQ(segment.type, row.type);
        // With no brush set beforehand, an invalid row colour means the segment's brush must stay
        // NoBrush.
        if (row.colour.isValid())
            EXPECT_EQ(segment.brush.color(), row.colour);
        else
            EXPECT_EQ(segment.brush.style(), Qt::NoBrush);
        EXPECT_EQ(CParsePlaybackFile::GetRecordTypeIndex(row.file.get()), row.index);
        EXPECT_EQ(CParsePlaybackFile::GetRecordTypeName(row.file.get()), QString::fromLatin1(row.name));
    }
    // A null file gives index -1 rather than a lookup.
    EXPECT_EQ(CParsePlaybackFile::GetRecordTypeIndex(nullptr), -1);
}

} // namespace

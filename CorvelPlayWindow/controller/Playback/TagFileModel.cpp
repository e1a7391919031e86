/*
 * Builds table models for record files whose columns are chosen by key. The base model turns a key
 * list into headers, widths and roles, keeps column 0 numbered from 1 to n, and manages a check
 * column. The tag model fills its rows from a tag search controller's found files: it empties on
 * search start, reloads on completion, and follows the controller's insert, delete and rename
 * signals by index. The edit model fixes six columns and sends delete and rename requests by row
 * back to the controller, whose later signals then update the rows.
 */
#include <CorvelPlayWindow/controller/Playback/TagFileModel.h>

#include <CorvelPlayWindow/controller/Playback/AbstractSearchFileController.h>
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TagEditDialog.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Rewindle/PlaybackFile.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardItem>

#include <vector>

namespace CorvelPlayWindow {
namespace {

// One known column: its key, an untranslated header marked for translation in the CBaseFileModel
// context, and a default width.
struct FileColumn {
    int key;
    const char* header;
    int width;
};

// Both the check column and the plain index column carry the header Index.
const FileColumn kFileModelColumns[] = {
    {FileKeyCheckIndex, QT_TRANSLATE_NOOP("CBaseFileModel", "Index"), 60},
    {FileKeyIndex, QT_TRANSLATE_NOOP("CBaseFileModel", "Index"), 60},
    {FileKeyCamera, QT_TRANSLATE_NOOP("CBaseFileModel", "Camera"), 160},
    {FileKeyTagName, QT_TRANSLATE_NOOP("CBaseFileModel", "Tag Name"), 160},
    {FileKeyTime, QT_TRANSLATE_NOOP("CBaseFileModel", "Time"), 160},
    {FileKeyStartTime, QT_TRANSLATE_NOOP("CBaseFileModel", "Start Time"), 160},
    {FileKeyEndTime, QT_TRANSLATE_NOOP("CBaseFileModel", "End Time"), 160},
    {FileKeySize, QT_TRANSLATE_NOOP("CBaseFileModel", "Size"), 80},
    {FileKeyStatus, QT_TRANSLATE_NOOP("CBaseFileModel", "Status"), 120},
    {FileKeyEdit, QT_TRANSLATE_NOOP("CBaseFileModel", "Edit"), 60},
    {FileKeyDelete, QT_TRANSLATE_NOOP("CBaseFileModel", "Delete"), 60},
    {FileKeyLocating, QT_TRANSLATE_NOOP("CBaseFileModel", "Locating"), 60},
};

// A linear search that returns null for a key not in the table.
const FileColumn* FindFileColumn(int key)
{
    for (const FileColumn& column : kFileModelColumns) {
        if (column.key == key)
            return &column;
    }
    return nullptr;
}

QPixmap FileModelPixmap(int key)
{
    switch (key) {
    case FileKeyEdit:
        return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Edit.png"));
    case FileKeyDelete:
        return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Delete.png"));
    default:
        // Every key other than edit and delete, the locating column included, gets this icon.
        return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Switch.png"));
    }
}

} // namespace

CBaseFileModel::CBaseFileModel(const QList<int>& columnKeys, QObject* parent)
    : CorvelGUIToolkit::CStandardItemModel(0, columnKeys.size(), parent)
{
    for (int column = 0; column < columnKeys.size(); ++column) {
        const int key = columnKeys[column];
        const FileColumn* known = FindFileColumn(key);
        // An unknown key still gets a column, with an empty header and width 0.
        const QString header = known ? QCoreApplication::translate("CBaseFileModel", known->header) : QString();
        const int width = known ? known->width : 0;
        setHeaderData(column, Qt::Horizontal, header, Qt::EditRole);
        setHeaderData(column, Qt::Horizontal, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
                      Qt::TextAlignmentRole);
        // The key is stored on the header, so later lookups find columns by key rather than by
        // position.
        setHeaderData(column, Qt::Horizontal, static_cast<uint>(key), FileModelKeyRole);
        setHeaderData(column, Qt::Horizontal, width, FileModelWidthRole);
        // The toolkit's tables size their columns from their own width role.
        setHeaderData(column, Qt::Horizontal, width, CorvelGUIToolkit::HeaderWidthRole);
        // Only the check column starts with an unchecked header box and is marked checkable.
        if (key == FileKeyCheckIndex) {
            setHeaderData(column, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
            setHeaderData(column, Qt::Horizontal, true, FileModelCheckableRole);
        }
    }
    // Queued, so renumbering runs after the insert or remove call has returned; each change queues
    // its own pass.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CBaseFileModel::OnUpdateIndex, Qt::QueuedConnection);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CBaseFileModel::OnUpdateIndex, Qt::QueuedConnection);
}

CBaseFileModel::~CBaseFileModel() = default;

int CBaseFileModel::GetColumnOfKey(int key) const
{
    // Returns the first column whose header key matches, or -1 when the key is absent.
    for (int column = 0; column < columnCount(); ++column) {
        const QVariant value = headerData(column, Qt::Horizontal, FileModelKeyRole);
        if (value.isValid() && value.toInt() == key)
            return column;
    }
    return -1;
}

QModelIndex CBaseFileModel::GetFirstCheckedIndex() const
{
    const int column = GetColumnOfKey(FileKeyCheckIndex);
    if (column < 0)
        return QModelIndex();
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, column);
        // toBool is true for any non-zero check state, so partially checked cells also count as
        // checked.
        if (cell.data(Qt::CheckStateRole).toBool())
            return cell;
    }
    return QModelIndex();
}

void CBaseFileModel::SetCheckable(bool checkable)
{
    const int column = GetColumnOfKey(FileKeyCheckIndex);
    if (column < 0)
        return;
    // The header role is updated too, so the setting is recorded even when there are no rows.
    setHeaderData(column, Qt::Horizontal, checkable, FileModelCheckableRole);
    for (int row = 0; row < rowCount(); ++row) {
        if (QStandardItem* cell = item(row, column))
            cell->setCheckable(checkable);
    }
}

void CBaseFileModel::OnUpdateIndex()
{
    // Column 0 is numbered whatever its key. Example: after the second of four rows is removed,
    // the remaining three read 1, 2 and 3.
    if (columnCount() == 0)
        return;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, 0);
        setData(cell, QString::number(row + 1), Qt::EditRole);
        setData(cell, row + 1, FileModelRowNumberRole);
    }
}

CBaseTagFileModel::CBaseTagFileModel(const QList<int>& columnKeys, QObject* labelSearch, QObject* sizeSource,
                                     QObject* parent)
    : CBaseFileModel(columnKeys, parent), m_pLabelSearch(labelSearch), m_pSizeSource(sizeSource)
{
    // Anything other than a tag search controller gets no connections, and the model then never
    // fills its rows from a search.
    if (auto* search = qobject_cast<CSearchLabelFileController*>(labelSearch)) {
        connect(search, &CAbstractSearchFileController::SignalSearchFileStart, this,
                &CBaseTagFileModel::OnRemoveAllRows);
        connect(search, &CAbstractSearchFileController::SignalSearchFileComplete, this,
                &CBaseTagFileModel::OnReLoadFileModel);
        connect(search, &CSearchLabelFileController::SignalInsertLabelFile, this,
                &CBaseTagFileModel::OnInsertLabelFile);
        connect(search, &CSearchLabelFileController::SignalDeleteLabelFile, this,
                &CBaseTagFileModel::OnDeleteLabelFile);
        connect(search, &CSearchLabelFileController::SignalModifyLabelName, this,
                &CBaseTagFileModel::OnModifyLabelName);
    }
    // Picks up the files the controller already holds when the model is created.
    OnReLoadFileModel();
}

CBaseTagFileModel::~CBaseTagFileModel() = default;

CSearchLabelFileController* CBaseTagFileModel::LabelSearch() const
{
    return qobject_cast<CSearchLabelFileController*>(m_pLabelSearch.data());
}

QList<QStandardItem*> CBaseTagFileModel::BuildRow(unsigned fileIndex, bool& isTag) const
{
    QList<QStandardItem*> items;
    isTag = false;
    CSearchLabelFileController* search = LabelSearch();
    std::vector<Rewindle::CPlaybackFile*> files;
    // Returns an empty list with isTag false when there is no controller, the list fetch fails,
    // the index is past the end, or the file is not a tag.
    if (!search || !search->GetFiles(files) || fileIndex >= files.size())
        return items;
    const auto* tag = dynamic_cast<const Rewindle::CLabelFile*>(files[fileIndex]);
    if (!tag)
        return items;
    isTag = true;
    std::uint64_t size = 0;
    // The size comes from the second controller over the tag's stream span; with no such
    // controller it stays 0.
    if (auto* source = qobject_cast<CAbstractSearchFileController*>(m_pSizeSource.data()))
        size = source->CalculateTotalSizeByTime(tag->GetStreamBegTime(), tag->GetStreamEndTime());
    // Shown numbers are one-based: file index 0 shows 1.
    const QString number = QString::number(fileIndex + 1);

    for (int column = 0; column < columnCount(); ++column) {
        auto* cell = new QStandardItem;
        // Every cell is read-only to the view.
        cell->setEditable(false);
        switch (headerData(column, Qt::Horizontal, FileModelKeyRole).toInt()) {
        case FileKeyCheckIndex:
            cell->setText(number);
            cell->setCheckable(true);
            cell->setCheckState(Qt::Unchecked);
            // The check cell also carries the raw size value.
            cell->setData(QVariant::fromValue<qulonglong>(size), FileModelSizeRole);
            break;
        case FileKeyIndex:
            cell->setText(number);
            break;
        case FileKeyTagName:
            cell->setText(CorvelGUIToolkit::ConvertToUnicode(tag->GetLabelName()));
            break;
        case FileKeyTime:
            // The file begin time is read as seconds since the epoch and shown in local time.
            cell->setText(QDateTime::fromSecsSinceEpoch(tag->GetFileBegTime())
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            break;
        case FileKeySize:
            cell->setText(CorvelGUIToolkit::GetFileSize(size, QString(), 2));
            break;
        case FileKeyStatus:
            // New rows always start in the Wait status.
            cell->setText(QCoreApplication::translate("CBaseTagFileModel", "Wait"));
            break;
        case FileKeyEdit:
        case FileKeyDelete:
            cell->setData(FileModelPixmap(headerData(column, Qt::Horizontal, FileModelKeyRole).toInt()),
                          FileModelPixmapRole);
            break;
        case FileKeyLocating:
            cell->setData(FileModelPixmap(FileKeyLocating), FileModelPixmapRole);
            // The locating cell also keeps the tag's stream begin time.
            cell->setData(QVariant::fromValue<qint64>(tag->GetStreamBegTime()), FileModelStreamBeginRole);
            break;
        default:
            break;
        }
        items.append(cell);
    }
    return items;
}

void CBaseTagFileModel::OnInsertLabelFile(uint index)
{
    CSearchLabelFileController* search = LabelSearch();
    if (!search)
        return;
    std::vector<Rewindle::CPlaybackFile*> files;
    search->GetFiles(files);
    // Example: a signal for index 5 while the controller holds 3 files calls OnRemoveAllRows and
    // then rebuilds indexes 0 to 2, which are all in range, so the recursion ends.
    if (index >= files.size()) {
        // Out of step with the search: take its whole list again.
        OnRemoveAllRows();
        for (unsigned i = 0; i < files.size(); ++i)
            OnInsertLabelFile(i);
        return;
    }
    bool isTag = false;
    QList<QStandardItem*> items = BuildRow(index, isTag);
    // Files that are not tags add no row.
    if (!isTag)
        return;
    // Clamped so that an index beyond the current rows appends instead: index 4 with 2 rows
    // inserts at row 2.
    insertRow(std::min(static_cast<int>(index), rowCount()), items);
}

void CBaseTagFileModel::OnDeleteLabelFile(uint index)
{
    // The file index is taken as the row number; an index past the last row is ignored.
    if (static_cast<int>(index) < rowCount())
        removeRow(static_cast<int>(index));
}

void CBaseTagFileModel::OnModifyLabelName(uint index, std::string name)
{
    const int column = GetColumnOfKey(FileKeyTagName);
    if (column < 0 || static_cast<int>(index) >= rowCount())
        return;
    // Only the name cell changes; the row's other cells keep their values.
    setData(this->index(static_cast<int>(index), column), CorvelGUIToolkit::ConvertToUnicode(name), Qt::EditRole);
}

void CBaseTagFileModel::OnReLoadFileModel()
{
    CSearchLabelFileController* search = LabelSearch();
    if (!search)
        return;
    std::vector<Rewindle::CPlaybackFile*> files;
    search->GetFiles(files);
    // Nothing is removed first, so this relies on an empty model, which holds in the constructor
    // and after the search-start handler has run.
    for (unsigned i = 0; i < files.size(); ++i)
        OnInsertLabelFile(i);
}

// No check column and no size source, so every size is 0 and the checking helpers find no column.
CEditTagFileModel::CEditTagFileModel(QObject* labelSearch, QObject* parent)
    : CBaseTagFileModel({FileKeyIndex, FileKeyTagName, FileKeyTime, FileKeyEdit, FileKeyDelete, FileKeyLocating},
                        labelSearch, nullptr, parent)
{
}

CEditTagFileModel::~CEditTagFileModel() = default;

void CEditTagFileModel::DeleteTag(int row)
{
    // The row is passed as the file index, and negative rows are ignored; the row itself goes only
    // when the controller later emits SignalDeleteLabelFile.
    if (CSearchLabelFileController* search = LabelSearch(); search && row >= 0)
        search->DeleteLabelFiles(static_cast<uint>(row));
}

void CEditTagFileModel::ModifyTagName(int row, const std::string& name)
{
    // The name cell updates only when SignalModifyLabelName arrives.
    if (CSearchLabelFileController* search = LabelSearch(); search && row >= 0)
        search->ModifyLabelFile(static_cast<uint>(row), name);
}

} // namespace CorvelPlayWindow

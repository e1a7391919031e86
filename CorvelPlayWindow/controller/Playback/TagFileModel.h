#pragma once

#include <CorvelPlayWindow/controller/Event/SearchFileEvent.h>

#include <CorvelGUIToolkit/StandardItemModel.h>

#include <QList>
#include <QPointer>

#include <string>

class QStandardItem;

namespace CorvelPlayWindow {

class CAbstractSearchFileController;
class CSearchLabelFileController;

// Header and cell roles of the file models.
enum FileModelRole {
    FileModelCheckableRole = 162,  // header of key 1: cells checkable (bool)
    FileModelKeyRole = 163,        // header: the column key (uint)
    FileModelWidthRole = 164,      // header: the column width in pixels
    FileModelRowNumberRole = 172,  // column 0: the row number from 1
    FileModelPixmapRole = 212,     // keys 10, 11, 12: the cell's icon
    FileModelSizeRole = 1032,      // key 1: recorded size (unsigned 64-bit)
    FileModelStreamBeginRole = 1040,  // key 12: stream begin (signed 64-bit)
};

// Column keys of the file models.
enum FileModelKey {
    FileKeyCheckIndex = 1,
    FileKeyIndex = 2,
    FileKeyCamera = 3,
    FileKeyTagName = 4,
    FileKeyTime = 5,
    FileKeyStartTime = 6,
    FileKeyEndTime = 7,
    FileKeySize = 8,
    FileKeyStatus = 9,
    FileKeyEdit = 10,
    FileKeyDelete = 11,
    FileKeyLocating = 12,
};

// A table model whose columns are identified by keys; rows keep their
// numbers 1..n in column 0.
class CBaseFileModel : public CorvelGUIToolkit::CStandardItemModel {
    Q_OBJECT

public:
    CBaseFileModel(const QList<int>& columnKeys, QObject* parent);
    ~CBaseFileModel() override;

    // -1 when no column has the key.
    int GetColumnOfKey(int key) const;
    QModelIndex GetFirstCheckedIndex() const;
    void SetCheckable(bool checkable);

public Q_SLOTS:
    void OnUpdateIndex();
};

// The tags a label search found, one row each, following the search's
// insertions, deletions and renames.
class CBaseTagFileModel : public CBaseFileModel {
    Q_OBJECT

public:
    CBaseTagFileModel(const QList<int>& columnKeys, QObject* labelSearch, QObject* sizeSource, QObject* parent);
    ~CBaseTagFileModel() override;

public Q_SLOTS:
    void OnInsertLabelFile(uint index);
    void OnDeleteLabelFile(uint index);
    void OnModifyLabelName(uint index, std::string name);
    void OnReLoadFileModel();

protected:
    CSearchLabelFileController* LabelSearch() const;

private:
    QList<QStandardItem*> BuildRow(unsigned fileIndex, bool& isTag) const;

    QPointer<QObject> m_pLabelSearch;
    QPointer<QObject> m_pSizeSource;
};

// The tag editor's columns: Index, Tag Name, Time, Edit, Delete, Locating.
class CEditTagFileModel : public CBaseTagFileModel {
    Q_OBJECT

public:
    CEditTagFileModel(QObject* labelSearch, QObject* parent);
    ~CEditTagFileModel() override;

    void DeleteTag(int row);
    void ModifyTagName(int row, const std::string& name);
};

} // namespace CorvelPlayWindow

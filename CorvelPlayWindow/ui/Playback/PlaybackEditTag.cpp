/*
 * Shows the tags found by a label search in a table and acts on clicks according to the clicked
 * column's key role. Edit opens a tag edit dialog, and the saved name is written to the clicked
 * row. Delete removes the row's tag. Locating emits the row's begin time. The search's start,
 * clear and event signals keep the title and the table's enabled state current. The title carries
 * the camera name when the search is a label search with a named camera.
 */
#include <CorvelPlayWindow/ui/Playback/PlaybackEditTag.h>

#include "ui_PlaybackEditTag.h"

#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>
#include <CorvelPlayWindow/controller/Playback/TagFileModel.h>

#include <CorvelGUIToolkit/TagEditDialog.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/ICamera.h>

namespace CorvelPlayWindow {

CPlaybackEditTag::CPlaybackEditTag(QObject* labelSearch, QWidget* parent)
    : CorvelGUIToolkit::CBaseDialogWithBottom(parent), m_pUi(std::make_unique<Ui::CPlaybackEditTagClass>()),
      m_pLabelSearch(labelSearch)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetTitle(tr("Edit Tag"));
    SetCloseBtnVisible(true);
    SetConfirmBtnVisible(false);
    // The model is parented to the table view, so it is deleted along with the view.
    m_pUi->m_pViewLog->setModel(new CEditTagFileModel(labelSearch, m_pUi->m_pViewLog));
    resize(650, 600);
    OnUpdateTitle();

    connect(m_pUi->m_pViewLog, &CorvelGUIToolkit::CTableView::SignalClicked, this,
            [this](const QModelIndex& index, CorvelGUIToolkit::CItemDataRole) { OnClickAction(index); });
    if (auto* search = qobject_cast<CAbstractSearchFileController*>(labelSearch)) {
        connect(search, &CAbstractSearchFileController::SignalSearchFileStart, this, &CPlaybackEditTag::OnUpdateTitle);
        connect(search, &CAbstractSearchFileController::SignalClearSearch, this, &CPlaybackEditTag::OnUpdateTitle);
        connect(search, &CAbstractSearchFileController::SignalSearchFileEvent, this,
                &CPlaybackEditTag::OnSearchFileEvent);
    }
}

CPlaybackEditTag::~CPlaybackEditTag() = default;

CorvelGUIToolkit::CTableView* CPlaybackEditTag::GetTableView() const
{
    return m_pUi->m_pViewLog;
}

void CPlaybackEditTag::OnClickAction(const QModelIndex& index)
{
    if (!index.isValid() || !index.model())
        return;
    const QAbstractItemModel* model = index.model();
    // The action comes from the clicked column's header key, not from the cell, so every cell of
    // an Edit column acts the same way.
    const int key = model->headerData(index.column(), Qt::Horizontal, FileModelKeyRole).toInt();
    switch (key) {
    case FileKeyEdit: {
        CorvelGUIToolkit::CTagEditDialog dialog(true, this);
        // Columns 2 and 1 of the clicked row supply the tag's time and name for the editor.
        dialog.SetTagTime(model->index(index.row(), 2).data(Qt::DisplayRole).toString());
        dialog.SetInputText(model->index(index.row(), 1).data(Qt::DisplayRole).toString());
        connect(&dialog, &CorvelGUIToolkit::CTagEditDialog::SignalSaveInput, this, &CPlaybackEditTag::OnModifyName);
        // The row the name goes to: the one whose Edit was clicked.
        m_pUi->m_pViewLog->setCurrentIndex(index);
        // exec blocks until the editor closes, so SignalSaveInput reaches OnModifyName while the
        // dialog still exists; the connection ends when the stack object is destroyed.
        dialog.exec();
        break;
    }
    case FileKeyDelete:
        // As the recorder's own tag list does: deleting asks no question.
        if (auto* tags = qobject_cast<CEditTagFileModel*>(m_pUi->m_pViewLog->model()))
            tags->DeleteTag(index.row());
        break;
    case FileKeyLocating:
        // Signed 64-bit: times before 1970 or after 2106 stay what they are.
        emit SignalSetPlaybackTime(static_cast<time_t>(index.data(FileModelStreamBeginRole).toLongLong()));
        break;
    default:
        break;
    }
}

void CPlaybackEditTag::OnModifyName(const QString& /*time*/, const QString& name)
{
    auto* tags = qobject_cast<CEditTagFileModel*>(m_pUi->m_pViewLog->model());
    if (!tags)
        return;
    // The row comes from the view's current index, which was set just before the editor opened;
    // the time the editor passes is ignored.
    const QModelIndex current = m_pUi->m_pViewLog->currentIndex();
    if (!current.isValid())
        return;
    tags->ModifyTagName(current.row(), CorvelGUIToolkit::ConvertFromUnicode(name));
}

void CPlaybackEditTag::OnUpdateTitle()
{
    QString title = tr("Edit Tag");
    // With no search, a search that is not a CSearchLabelFileController, no camera, or an empty
    // camera name, the title stays Edit Tag. Example: a camera named Gate gives Edit Tag(Gate).
    if (auto* search = qobject_cast<CSearchLabelFileController*>(m_pLabelSearch.data())) {
        if (tessel::ICamera* camera = search->GetCamera()) {
            const QString name = CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName());
            if (!name.isEmpty())
                title += QLatin1Char('(') + name + QLatin1Char(')');
        }
    }
    SetTitle(title);
}

void CPlaybackEditTag::OnSearchFileEvent(const CSearchFileEvent& event)
{
    // Event type 15 disables the table and 16 enables it again; other types leave it as it is.
    if (event.GetEventType() == 15)
        m_pUi->m_pViewLog->setEnabled(false);
    else if (event.GetEventType() == 16)
        m_pUi->m_pViewLog->setEnabled(true);
}

} // namespace CorvelPlayWindow

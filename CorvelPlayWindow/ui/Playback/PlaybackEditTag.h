#pragma once

#include <CorvelPlayWindow/controller/Event/SearchFileEvent.h>

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

#include <QModelIndex>
#include <QPointer>

#include <ctime>
#include <memory>

namespace CorvelGUIToolkit {
class CTableView;
}

namespace Ui {
class CPlaybackEditTagClass;
}

namespace CorvelPlayWindow {

// "Edit Tag": the camera's tags in a table; a row's Edit renames the tag,
// Delete deletes it, Locating plays from it. The table changes only when the
// label search reports success.
class CPlaybackEditTag : public CorvelGUIToolkit::CBaseDialogWithBottom {
    Q_OBJECT

public:
    CPlaybackEditTag(QObject* labelSearch, QWidget* parent);
    ~CPlaybackEditTag() override;

    CorvelGUIToolkit::CTableView* GetTableView() const;

Q_SIGNALS:
    // Play from this time (seconds since 1970).
    void SignalSetPlaybackTime(time_t time);

public Q_SLOTS:
    void OnClickAction(const QModelIndex& index);
    void OnModifyName(const QString& time, const QString& name);
    void OnUpdateTitle();
    void OnSearchFileEvent(const CorvelPlayWindow::CSearchFileEvent& event);

private:
    std::unique_ptr<Ui::CPlaybackEditTagClass> m_pUi;
    QPointer<QObject> m_pLabelSearch;
};

} // namespace CorvelPlayWindow

/*
 * Declares CMutiPageWidgetEx, a filter bar over a paged table, with forward declarations so users
 * need neither the form header nor the toolkit headers.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace CorvelGUIToolkit {
class CTreeViewItem;
class CTreeViewModel;
} // namespace CorvelGUIToolkit

namespace Ui {
// The form class generated for this widget. It lives in Ui, separate from
// ParkingLot::CMutiPageWidget, the table type declared below.
class CMutiPageWidget;
}

namespace ParkingLot {

class CFilterWidgetEx;
class CMutiPageWidget;

// A CMutiPageWidget with a key-word filter bar above it that a thin strip
// shows and hides.
class CMutiPageWidgetEx : public QWidget {
    Q_OBJECT

public:
    explicit CMutiPageWidgetEx(QWidget* parent = nullptr);
    ~CMutiPageWidgetEx() override;

    void AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items);
    void SetModel(CorvelGUIToolkit::CTreeViewModel* model);
    void Clear();
    void SetFilterVisible(bool visible);

    CFilterWidgetEx* GetFilterWidget() const;
    CMutiPageWidget* GetMutiPageWidget() const;
    // The form stays owned by m_pUi.
    Ui::CMutiPageWidget* GetUi() const { return m_pUi.get(); }

signals:
    void SignalPageChanged();
    void SignalMoreBtnClicked();
    void SignalFilterWithKeyWords();
    void SignalClearFilter();

public slots:
    void OnShowHideBtnClicked();
    void OnFilterWithKeyWord(const QString& keyWord);
    // Takes a non-const reference, so only lvalue vectors can be passed. They are forwarded to the
    // table's filter.
    void OnFilterWithKeyWords(std::vector<QStringList>& lists);

private:
    std::unique_ptr<Ui::CMutiPageWidget> m_pUi;
};

} // namespace ParkingLot

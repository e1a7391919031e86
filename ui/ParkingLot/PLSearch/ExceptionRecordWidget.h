#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

class QModelIndex;
class QTimer;

namespace Ui {
class ExceptionRecordWidget;
}

namespace ParkingLot {

class CExceptionRecordFilterCondWidget;
class CExceptionRecordModel;

// The exception-record page of the vehicle search: an empty list of
// exception records under the search tool bar with its filter form, and a
// return button. Only the return button acts so far; the other actions are
// wired to slots that do nothing yet.
class CExceptionRecordWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CExceptionRecordWidget(QWidget* parent = nullptr);
    ~CExceptionRecordWidget() override;

Q_SIGNALS:
    // Asks the container to show its page `index`.
    void SignalChangeToPageIndex(int index);

public Q_SLOTS:
    void OnSizePerPageChanged(int index);
    void OnPageChanged();
    void OnChangeToPLSearchPageIndex();
    void OnSizeChangedReSearch();
    void OnPageUpdateTimeOut();
    void OnFilterBtnClicked();
    void OnResetBtnClicked();
    void OnAddBtnClicked();
    void OnDeleteBtnClicked();
    void OnUploadClicked();
    void OnImportBtnClicked();
    void OnTreeViewSelected(const QModelIndex& index);

private:
    QTimer* m_pReSearchTimer;
    QTimer* m_pPageUpdateTimer;
    Ui::ExceptionRecordWidget* m_pUi;
    CExceptionRecordFilterCondWidget* m_pFilterWidget = nullptr;
    CExceptionRecordModel* m_pModel = nullptr;
};

} // namespace ParkingLot

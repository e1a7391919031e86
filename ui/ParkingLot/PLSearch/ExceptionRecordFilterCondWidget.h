#pragma once

#include <QWidget>

namespace Ui {
class ExceptionRecordFilterCondWidget;
}

namespace ParkingLot {

// The filter fields of the exception-record page. Nothing reads them yet:
// the form is shown, its buttons lead nowhere.
class CExceptionRecordFilterCondWidget : public QWidget {
    Q_OBJECT

public:
    explicit CExceptionRecordFilterCondWidget(QWidget* parent = nullptr);
    ~CExceptionRecordFilterCondWidget() override;

Q_SIGNALS:
    void SignalFilterClicked();
    void SignalResetClicked();

public Q_SLOTS:
    void OnResetSearchConditions();

private:
    Ui::ExceptionRecordFilterCondWidget* m_pUi;
};

} // namespace ParkingLot

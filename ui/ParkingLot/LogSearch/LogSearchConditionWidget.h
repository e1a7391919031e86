#pragma once

#include <tessel/Types.h>

#include <QMetaObject>
#include <QMetaType>
#include <QWidget>

namespace Ui {
class LogSearchConditionWidget;
}

namespace ParkingLot {

struct ParkingLotLogSearchParamStruct;

// The condition panel of the log search page: log kind, a type of that kind,
// a user and a time span of at most one month. It asks for a search and
// fills the search record; the page runs the search.
class CLogSearchConditionWidget : public QWidget {
    Q_OBJECT

public:
    explicit CLogSearchConditionWidget(QWidget* parent = nullptr);
    ~CLogSearchConditionWidget() override;

    // Operation logs, every type, the first user entry, today's whole day.
    void ResetSearchConditions();
    // The selected log kind: 1 operation logs, 2 system logs.
    int GetLogCategory() const;
    // Category, type, time span (UTC) and user ids into `param`; false after
    // the notice of a wrong time span, or silently without a user entry.
    bool GetSearchCondition(ParkingLotLogSearchParamStruct& param);

Q_SIGNALS:
    void SignalSearchClicked();
    // A log kind was selected, also by a reset, whether or not it changed.
    void SignalLogTypeChanged(tessel::Log::LogCategory category);

public Q_SLOTS:
    void OnResetSearchConditions();
    void OnLogTypeChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillOperationTypes();
    void FillSystemTypes();
    void ShowNotice(const QString& text);

    Ui::LogSearchConditionWidget* m_pUi;
    QMetaObject::Connection m_logTypeConnection;
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(tessel::Log::LogCategory)

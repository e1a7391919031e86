#pragma once

#include "ui/ParkingLot/Alarm/AlarmSourceTrees.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QStandardItemModel;

namespace Ui {
class RTAlarmFilterConditionWidgetUI;
}

namespace ParkingLot {

// The filter form above the real-time alarm list: source type, one resource
// or group of that type from the site's trees, alarm type, confirmation,
// level and a fragment of the alarm name. Each resource tree is built the
// first time its source type is chosen and kept until OnClearData.
// GUI thread.
class CRTAlarmFilterConditionWidget : public QWidget {
    Q_OBJECT

public:
    explicit CRTAlarmFilterConditionWidget(QWidget* parent = nullptr);
    ~CRTAlarmFilterConditionWidget() override;

    // Fills every field from the form; always true.
    bool GetFilterCondition(RTAlarmFilterCondition& condition);
    // Refills the fixed lists and returns the form to source type All.
    void InitFilterItems();

Q_SIGNALS:
    void SignalSearchClicked();
    void SignalResetClicked();

public Q_SLOTS:
    // Forgets every tree (the site may be gone); the fields take the All state.
    void OnClearData();
    void OnResetSearchConditions();
    void OnChangeSourceTypeItem(int index);

private:
    static void SetCaption(QLabel* label, const QString& caption);
    // The source field shows the tree, on its first row.
    void ShowSourceTree(QAbstractItemModel* model);
    // The alarm types a source type offers; with "All" first and enabled for
    // All, car parks and cameras, otherwise the one type, disabled.
    void FillAlarmTypes(int sourceType);
    void CollectSourceIds(int sourceType, QVector<std::string>& ids) const;
    void DeleteModels();

    Ui::RTAlarmFilterConditionWidgetUI* m_pUi;
    CAlarmSourceTrees m_trees;
    QStandardItemModel* m_pAllModel = nullptr; // no parent: deleted here
};

} // namespace ParkingLot

#pragma once

#include "ui/ParkingLot/Alarm/AlarmSourceTrees.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAbstractItemModel;
class QComboBox;
class QLabel;

namespace Ui {
class AlarmSearchConditionWidgetUI;
}

namespace CorvelGUIToolkit {
class CMultilevelComboBox;
}

namespace ParkingLot {

struct ParkingLotAlarmLogSearchParamStruct;

// The condition form of the alarm and event log search: alarms or events,
// the source kind with one source or group from the site's trees, the type,
// level, confirm status, a name filter and the time span; it turns them into
// one search condition record. A real-time alarm can preset it
// (OnShowStopingOverResult): its event id then rides along with the alarm
// searches until the conditions change. Each source tree is built the first
// time its kind is applied and shared by both pages until OnClearData.
// GUI thread.
class CAlarmSearchConditionWidget : public QWidget {
    Q_OBJECT

public:
    explicit CAlarmSearchConditionWidget(QWidget* parent = nullptr);
    ~CAlarmSearchConditionWidget() override;

    // False, after a notice, when the time span is refused; the record must
    // not be used then.
    bool GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param);
    // The alarm page (or the event page) back to its first state: car parks,
    // every type, confirm status and level "All", no name, today.
    void ResetAlarmConditions();
    void ResetEventConditions();
    // Forgets the preset event when an alarm search no longer asks what the
    // preset asked; the record in hand then loses the event id too.
    void CheckLinkedCondition(ParkingLotAlarmLogSearchParamStruct& param);

    bool IsAlarmMode() const;
    const QString& GetLinkedEventId() const { return m_strLinkedEventId; }
    bool HasLinkedCondition() const { return m_pLinkedCondition != nullptr; }

Q_SIGNALS:
    void SignalSearchClicked();
    void SignalChangeModel(bool bSearchAlarm);

public Q_SLOTS:
    // Drops the six source trees; both source lists show nothing until a
    // kind is applied again.
    void OnClearData();
    // Presets the alarm page to one car-park alarm and asks for a search;
    // nothing happens for a car park the site does not have.
    void OnShowStopingOverResult(QString strParkingLotGuid, QString strAlarmTime, int iAlarmType,
                                 QString strEventGuid, QString strAlarmName);
    void OnAlarmNameChanged(const QString& strAlarmName);

private Q_SLOTS:
    void OnResetSearchConditions();
    void OnBtnToggled(bool checked);
    // Applies the kind at that position of the current page's kind list.
    void OnChangeSourceTypeItem(int iCurrentIndex);
    void OnSelectSourceNameItem(int);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The alarm page's or the event page's widgets.
    struct Page {
        QComboBox* kinds;
        QLabel* sourceLabel;
        CorvelGUIToolkit::CMultilevelComboBox* sources;
        QComboBox* types;
        bool alarm;
    };
    Page AlarmPage() const;
    Page EventPage() const;
    Page CurrentPage() const;

    // A kind list changed: its kind applies to its own page.
    void ApplySourceKind(const Page& page, int index);
    void FillParkingLotTypes(const Page& page);
    void FillCameraTypes(const Page& page);
    static void SetCaption(QLabel* label, const QString& word);

    // The source trees (built on first use) shown in the page's source list,
    // on their root; each also sets the page's caption and enabled states.
    void FillParkingLotSources(const Page& page);
    void FillCameraSources(const Page& page);
    void FillServerSources(const Page& page);
    void FillAlarmInputSources(const Page& page);
    void FillEncodingDeviceSources(const Page& page);
    void ShowSourceTree(const Page& page, QAbstractItemModel* model, const char* caption);

    void CollectAlarmSourceIds(ParkingLotAlarmLogSearchParamStruct& param) const;
    void CollectEventSourceIds(ParkingLotAlarmLogSearchParamStruct& param) const;
    void CollectPageSourceIds(const Page& page, std::vector<std::string>& ids) const;

    Ui::AlarmSearchConditionWidgetUI* m_pUi;
    CAlarmSourceTrees m_trees;
    QString m_strLinkedEventId;
    std::unique_ptr<ParkingLotAlarmLogSearchParamStruct> m_pLinkedCondition;
    // A preset arriving in event mode asks for its one search itself.
    bool m_bPresetting = false;
};

} // namespace ParkingLot

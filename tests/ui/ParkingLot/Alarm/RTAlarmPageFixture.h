/*
 * Builds the real-time alarm page for each test, with recording objects in place of its sound and
 * voice, and tears it all down again. SetUp loads the skin, makes the program folder, resets the
 * modal script, creates both controllers with the badge filter on the client-wide one, and builds
 * the page last. Alarms go in through MakeAlarm, Event and Post, which posts to the controller and
 * delivers before returning. Results are read back through the view's model, the AlarmAudioRecord
 * and m_badges. RebuildPage installs the audio factory before it constructs the page, so that
 * page's sound and voice record into the new m_audio.
 */
#pragma once

// The real-time alarm page with what it watches: the client-wide controller
// (alarm events in, badge events out), the UI data library's controller, a
// fresh program folder and recording stand-ins for the sound and the voice.

#include "controller/Public/AlarmDataStruct.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmAudio.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Datawick/LogicModels.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace lwtest {

// What the page asked of its sound and voice.
struct AlarmAudioRecord {
    // Paths given to Play, in call order.
    QStringList played;
    QStringList spoken;
    int purges = 0;
    // Every Speak call returns this value, so a test sets it to choose the answer the page gets.
    int speakResult = 0; // what Speak answers
};

class CRecordingSound : public ParkingLot::CAlarmSound {
public:
    explicit CRecordingSound(std::shared_ptr<AlarmAudioRecord> record) : m_record(std::move(record)) {}
    void Play(const QString& path) override { m_record->played << path; }

private:
    // The record is shared with the factory and the test, so it outlives the page's sound and
    // stays readable after the page is reset.
    std::shared_ptr<AlarmAudioRecord> m_record;
};

class CRecordingVoice : public ParkingLot::CAlarmVoice {
public:
    explicit CRecordingVoice(std::shared_ptr<AlarmAudioRecord> record) : m_record(std::move(record)) {}
    int Speak(const QString& text) override
    {
        m_record->spoken << text;
        return m_record->speakResult;
    }
    // Counts each purge and always reports 0.
    int Purge() override
    {
        ++m_record->purges;
        return 0;
    }

private:
    std::shared_ptr<AlarmAudioRecord> m_record;
};

// The page's next sound and voice record into the answer; without a voice
// the page has none, as on a system without a speech engine.
inline std::shared_ptr<AlarmAudioRecord> InstallRecordingAudio(bool withVoice)
{
    // The factory holds this record, and every page built while the factory is installed records
    // into it. TearDown installs an empty factory.
    auto record = std::make_shared<AlarmAudioRecord>();
    ParkingLot::SetAlarmAudioFactory([record, withVoice] {
        ParkingLot::AlarmAudio audio;
        audio.sound = std::make_unique<CRecordingSound>(record);
        // Without this, audio.voice stays empty.
        if (withVoice)
            audio.voice = std::make_unique<CRecordingVoice>(record);
        return audio;
    });
    return record;
}

// One alarm of the alarm centre, as the alarm factory builds it.
struct AlarmSpec {
    std::string id;
    // Defaults give a car-park alarm of PL1 at gateway G1. MakeAlarm puts the car park into
    // vehicle.strSourceId and the gateway into strVehicleText1.
    int sourceKind = 6;
    int type = 60105;
    std::string name = "Blocked vehicle";
    std::string soundText = "Blocked vehicle";
    std::string parkingLot = "PL1";
    std::string gateway = "G1";
    bool confirmed = false;
    std::string remark; // UTF-8
    std::string picture;
    bool popup = false;
    std::string eventId; // empty: "EV-" and the id
    int extra1 = 0;      // the confirmation numbers
    int extra2 = 0;
};

// Takes the badge counts the page posts to the controller.
class CBadgeFilter : public QObject {
public:
    // Records alarmNum from each badge event reaching the controller. The base eventFilter returns
    // false, so the event is still delivered to the controller.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        using BadgeEvent = ParkingLot::CUserEvent<ParkingLot::AlarmDataStruct>;
        if (event->type() == BadgeEvent::EventType())
            counts.push_back(static_cast<BadgeEvent*>(event)->GetData().alarmNum);
        return QObject::eventFilter(watched, event);
    }
    std::vector<int> counts;
};

class RTAlarmPageTest : public ::testing::Test {
public:
    using AlarmSpec = lwtest::AlarmSpec;

    void SetUp() override
    {
        // On failure the ASSERT ends SetUp at once, before the folder, controllers or page are
        // made.
        ASSERT_TRUE(LoadSkin());
        m_folder = std::make_unique<TempProgramFolder>();
        CorvelGUIToolkit::CModalScript::Reset();
        // Created without a parent; TearDown deletes it through DeleteInstance.
        m_controller = ParkingLot::CPublicClientController::CreateInstance(nullptr);
        m_controller->installEventFilter(&m_badgeFilter);
        // Parented to m_datawickParent.
        Datawick::CPublicClientController::CreateInstance(&m_datawickParent);
        RebuildPage(true);
    }

    void TearDown() override
    {
        // The page is destroyed first, while its audio factory and both controllers still exist.
        m_page.reset();
        ParkingLot::SetAlarmAudioFactory(ParkingLot::AlarmAudioFactory());
        // The system config is process-wide, so a test that turns the audio engine on would
        // otherwise leave it on for later tests.
        SystemConfig().SetUsingAudioEngine(false);
        ParkingLot::CParkingMgr::Instance().Clear();
        CorvelGUIToolkit::CModalScript::Reset();
        Datawick::CPublicClientController::DeleteInstance();
        ParkingLot::CPublicClientController::DeleteInstance();
        // Delivers events posted during teardown before the next test starts.
        ProcessQtEvents();
    }

    void RebuildPage(bool withVoice)
    {
        // The old page goes before the new factory is installed, and the new record replaces
        // m_audio.
        m_page.reset();
        m_audio = InstallRecordingAudio(withVoice);
        m_page = std::make_unique<ParkingLot::CRTAlarmWidget>();
        // The page is shown at a fixed size, and the pending events are processed so layout has
        // run before rows are read or screenshots taken.
        m_page->resize(1280, 640);
        m_page->show();
        ProcessQtEvents();
    }

    static tessel::CSystemConfig& SystemConfig() { return *ParkingLot::CSystemManager::Instance().GetSystemConfig(); }

    static AlarmSpec Spec(const std::string& id)
    {
        AlarmSpec spec;
        spec.id = id;
        return spec;
    }

    // Later alarms start later, so the list's time order is their order.
    static std::shared_ptr<ParkingLot::CParkingLotAlarm> MakeAlarm(const AlarmSpec& spec)
    {
        // One counter for the whole run, never reset. It is incremented before use, so the first
        // alarm gets the start value plus 1 and each later alarm one second more.
        static std::int64_t s_clock = 1767614400;
        ParkingLot::ParkingLotAlarmData data;
        data.nSourceKind = spec.sourceKind;
        ParkingLot::AlarmDataBase& base = data.struBase;
        base.strAlarmId = spec.id;
        base.nAlarmType = spec.type;
        base.tmStartTime = ++s_clock;
        base.strEventName = spec.name;
        base.strEventId = spec.eventId.empty() ? "EV-" + spec.id : spec.eventId;
        base.nExtraNumber1 = spec.extra1;
        base.nExtraNumber2 = spec.extra2;
        base.strSoundText = spec.soundText;
        base.nLevel = 1;
        base.byPopup = spec.popup ? 1 : 0;
        // Confirmation rides in struPlate.byFlag and the remark in struPlate.strText1; the plate
        // is "AB-" plus the id, e.g. "AB-x".
        base.struPlate.byFlag = spec.confirmed ? 1 : 0;
        base.struPlate.strText1 = spec.remark;
        base.strPictureData = spec.picture;
        ParkingLot::AlarmVehicleStruct& vehicle = data.struVehicle;
        vehicle.strSourceId = spec.parkingLot;
        vehicle.strSourceName = "Car park " + spec.parkingLot;
        vehicle.strPlateNo = "AB-" + spec.id;
        vehicle.strVehicleText1 = spec.gateway;
        return std::make_shared<ParkingLot::CParkingLotAlarm>(data);
    }

    // Both the event and its payload are heap objects handed on to PostEvent. NewEvent uses kind
    // 1.
    static QEvent* Event(int kind, const std::shared_ptr<ParkingLot::CParkingLotAlarm>& alarm)
    {
        return new ParkingLot::CUserEvent<ParkingLot::ParkAlarmEventStruct>(
            new ParkingLot::ParkAlarmEventStruct{kind, alarm});
    }
    static QEvent* NewEvent(const AlarmSpec& spec) { return Event(1, MakeAlarm(spec)); }

    // Posted as the client alarm listener posts, then delivered.
    void Post(QEvent* event)
    {
        // Delivers at once, so the check after Post already sees the page's reaction.
        ParkingLot::CPublicClientController::PostEvent(event);
        ProcessQtEvents();
    }
    // Without running timers: on a busy machine the page timer could tick
    // and build between two notices and the check that follows them.
    void DeliverWithoutTimers(const std::vector<QEvent*>& events)
    {
        for (QEvent* event : events)
            ParkingLot::CPublicClientController::PostEvent(event);
        // sendPostedEvents delivers only posted events and runs no timers.
        QCoreApplication::sendPostedEvents();
    }
    void PostNew(std::initializer_list<std::string> ids)
    {
        for (const std::string& id : ids)
            Post(NewEvent(Spec(id)));
    }

    // The name fragment in the form, applied with the Filter button.
    void SetNameFilter(const QString& fragment)
    {
        // The field is found by its object name. If it is missing, the ASSERT fails the test and
        // returns from this helper only.
        auto* name = m_page->GetFilterForm()->findChild<CorvelGUIToolkit::CFilterLineEdit*>(
            QStringLiteral("m_pAlarmName"));
        ASSERT_NE(nullptr, name);
        name->setText(fragment);
        // The fragment takes effect only through the Filter button's handler.
        m_page->OnSearchBtnClicked();
    }

    // Rows as the view shows them.
    QModelIndex ViewIndex(int row, int column = 0) const
    {
        // The model the tree view shows, read back as it is displayed.
        const QAbstractItemModel* shown = m_page->GetPager()->GetTreeView()->model();
        return shown->index(row, column);
    }
    QVariant Cell(int row, int column, int role) const { return ViewIndex(row, column).data(role); }
    QString RowId(int row) const { return Cell(row, 0, ParkingLot::RTAlarmIdRole).toString(); }
    QColor RowColor(int row) const { return Cell(row, 0, Qt::ForegroundRole).value<QColor>(); }
    // A linear scan of the shown rows by RTAlarmIdRole, giving -1 when the id is not shown.
    int RowOf(const std::string& id) const
    {
        const QAbstractItemModel* shown = m_page->GetPager()->GetTreeView()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (RowId(row) == QString::fromStdString(id))
                return row;
        return -1;
    }
    void ClickRole(int row, CorvelGUIToolkit::CItemDataRole role)
    {
        // Clicks the operation column with the given role, e.g. the delete pixmap role.
        m_page->OnTreeViewClicked(ViewIndex(row, ParkingLot::RTAlarmOperationColumn), role);
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    ParkingLot::CPublicClientController* m_controller = nullptr;
    CBadgeFilter m_badgeFilter;
    // Bound to the filter's vector, which is declared just above, so the reference is valid from
    // construction.
    std::vector<int>& m_badges = m_badgeFilter.counts;
    QObject m_datawickParent;
    std::shared_ptr<AlarmAudioRecord> m_audio;
    // Declared last, so it is destroyed before the other members even when TearDown did not reset
    // it.
    std::unique_ptr<ParkingLot::CRTAlarmWidget> m_page;
};

} // namespace lwtest

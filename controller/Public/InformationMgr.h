#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QObject>
#include <QString>

class QWidget;

namespace ParkingLot {

// The console's one presenter of short notices: at the bottom right of the
// screen, snapshot notices, message boxes and the event-list feed. Callable
// from any thread: each operation only emits, and the object lives on the GUI
// thread, so the toolkit's windows are touched there alone.
class CInformationMgr : public QObject, public CorvelGUIToolkit::CUiSingleton<CInformationMgr> {
    Q_OBJECT
    friend class CorvelGUIToolkit::CUiSingleton<CInformationMgr>;
    CInformationMgr();

public:
    ~CInformationMgr() override;

    void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool flag);
    void ShowEventInformation(const QString& text);
    void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent);
    // "<subject> <action> <error text>", leaving out an empty subject or action.
    void ShowLastErrorInfo(const QString& errorText, const QString& subject, const QString& action,
                           QWidget* parent);
    void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    void HideInformation();
    void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent);

    // The text ShowLastErrorInfo shows.
    static QString ComposeLastErrorInfo(const QString& errorText, const QString& subject, const QString& action);

Q_SIGNALS:
    void SignalShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool flag);
    void SignalHideInformation();
    void SignalShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    void SignalShowMessageInfo(const QString& title, const QString& text, QWidget* parent);
    // The event-list feed.
    void SignalShowEventInfo(const QString& text);

private Q_SLOTS:
    void OnShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool flag);
    void OnHideInformation();
    void OnShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    void OnShowMessageInfo(const QString& title, const QString& text, QWidget* parent);
};

} // namespace ParkingLot

#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class CToolMenuWidget;
}

namespace ParkingLot {

// The bar at the top of the search and alarm pages: icon buttons on an
// export page or an import page, and a search-condition panel that the
// page fills and the two small buttons open and close. Clicks become
// signals; the page chooses the mode.
class CToolMenuWidget : public QWidget {
    Q_OBJECT

public:
    explicit CToolMenuWidget(QWidget* parent = nullptr);
    ~CToolMenuWidget() override;

    void SetExportClearMode();
    void SetExceptionRecordMode();
    void SetAlarmMode();
    void ShowImportPage();

    void SetClearButton();
    void SetExceptionRecordButton();
    void SetAudioState(bool on);
    void SetPopupState(bool on);
    void SetAudioHidden(bool hide);
    void SetPopupHidden(bool hide);
    void SetExportEnabled(bool enabled);
    void SetExportVisible(bool visible);
    void SetClearVisible(bool visible);

    // Where the pages open their export menu: the Export button's top left
    // corner on the screen, and its height.
    QPoint GetMenuPosition() const;
    int GetHeight() const;

    void HideSearchCondition(bool hide);
    void ShowSearchCondition();
    void AddBottomWidget(QWidget* widget);

Q_SIGNALS:
    void SignalExportRecord();
    void SignalClear();
    void SignalAudio();
    void SignalPopup();
    void SignalAdd();
    void SignalDelete();
    void SignalUpload();
    void SignalImport();
    void SignalToolMenuShown();

public Q_SLOTS:
    void OnShowSearchContition();
    void OnHideSearchContition();

private:
    // Export page with Export shown and the other three hidden.
    void ShowExportOnly();

    Ui::CToolMenuWidget* m_pUi;
};

} // namespace ParkingLot

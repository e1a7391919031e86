#pragma once

#include "Platescope/ui/LPRRealTime/LPRRealTimeData.h"

#include <tessel/Types.h>

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMouseEvent;

namespace Ui {
class LPRRealTime;
}

namespace Platescope {

class CLPRTableWidget;
class CSingleLicensePlateWidget;
class CSingleLPRPic;

// The real-time plate list: a column of plate tiles, the newest record on
// top and marked, at most 29 records (the oldest go) above 21 empty tiles.
// Rows that do not fit the list's height are hidden; there is no scrolling.
// The empty tiles are made when the list first shows or is first used: every
// live pane holds a list that stays hidden until it shows plates.
// A press on a record tile selects it and announces its camera; a double
// click shows the record in the list's detail dialog (one per list, made on
// first use, not modal). GUI thread only.
class CLPRRealTimeWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPlaceholders = 21;
    static constexpr int kMaxRows = 50;

    explicit CLPRRealTimeWidget(QWidget* parent = nullptr);
    ~CLPRRealTimeWidget() override;

    // Shows a record at the top as the newest.
    void AddLPRData(const LPRRealTimeData& record);
    // The first tile from the top whose record id is `id`; an empty id may
    // find a placeholder. Null when none.
    CSingleLicensePlateWidget* GetPlateWidgetByID(const std::string& id);
    // Removes every record; the placeholders and an open dialog stay.
    void ClearLPRData();
    // Appends the records, newest first.
    void GetAllLPRData(std::vector<LPRRealTimeData>& out) const;
    // The record tiles, oldest first.
    void GetPlateWidgets(QVector<CSingleLicensePlateWidget*>& out) const;

    CLPRTableWidget* GetTableWidget();
    // The detail dialog; null until the first double click.
    CSingleLPRPic* GetDetailDialog() const { return m_pDetailDialog; }

Q_SIGNALS:
    void SignalMousePressEvent(QMouseEvent* event);
    void SignalMouseDoubleClickEvent(QMouseEvent* event);
    void SignalMouseMoveEvent(QMouseEvent* event);
    void SignalMouseReleaseEvent(QMouseEvent* event);
    void SignalPlateSelected(tessel::ID cameraId);
    void SignalPlateSet(std::string url);

public Q_SLOTS:
    // The tile's own signals reach these queued; tiles gone or not of this
    // list are ignored.
    void OnPlateClicked(Platescope::CSingleLicensePlateWidget* tile);
    void OnPlateSelected(Platescope::CSingleLicensePlateWidget* tile);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void MakePlaceholders();
    void UpdateVisibleRows();

    std::unique_ptr<Ui::LPRRealTime> m_pUi;
    CSingleLPRPic* m_pDetailDialog = nullptr;
    bool m_bPlaceholdersMade = false;
    QVector<CSingleLicensePlateWidget*> m_vecPlateWidgets; // oldest first
    // Only compared: it turns null when its tile goes.
    QPointer<CSingleLicensePlateWidget> m_pSelectedWidget;
};

} // namespace Platescope

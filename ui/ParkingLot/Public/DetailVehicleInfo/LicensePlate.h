#pragma once

#include "logical/ParkingLot/CarParkingTaskParam.h"

#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace Ui {
class CLicensePlateUI;
}

namespace ParkingLot {

// The record a plate strip shows.
struct LicensePlateInfo {
    QPixmap pixPlate;
    QString qstrPlate; // the plate shown, against which a correction is compared
    std::string strParkingLotId;
    int nDirection = 0; // 0 enter, 1 exit
    std::string strGuid;
    int nMode = 0; // 0 record, 1 manual snapshot
    bool bNoGateway = false; // the correction goes to the central server
};

// The plate strip under a pass picture: plate picture, plate number, the
// alarm highlight bar, and the in-place correction of the plate. In record
// mode a confirmed correction goes through the car-parking task executor to
// the park event server of the record's car park (or, for a record without a
// gateway, to the central server) while a cancellable wait box runs; a
// success shows the new plate, emits the change signals and writes the
// operation log. In manual-snapshot mode a correction only changes the text
// and is handed on. No result is lost: a result that arrives after a cancel
// still applies to the record it was sent for.
class CLicensePlate : public QFrame {
    Q_OBJECT

public:
    explicit CLicensePlate(QWidget* parent = nullptr);
    ~CLicensePlate() override;

    // An empty record: no picture, no plate, nothing to edit; the highlight
    // bar emptied (its visibility kept).
    void Clear();
    void SetPlateInfo(const LicensePlateInfo& info, bool showPicture);
    LicensePlateInfo GetPlateInfo() const { return m_info; }
    // The sizes of the strip inside the detail panel or a lane.
    void AdjustForDetailPanel();
    void AdjustForLane();

    // A posted correction's result (GUI thread): type 3 only.
    virtual void OnUpdatePlateNoResult(const CCarParkingTaskParam::Param& param);

public Q_SLOTS:
    void OnSwitchModifyPlate();
    void OnSwitchShowPlate();
    void OnUpdatePlateLicense();
    void OnCancelModifyPlate();
    // An alarm notice: record id, then the highlight's two texts.
    void OnDealPlatePicHighLight(QStringList& items);

Q_SIGNALS:
    void SignalLicensePlateChanged(QString strGuid, QString strNewLicensePlate);
    void SignalOnlyLicensePlateChanged(QString strNewLicensePlate);
    void SignalSnapLicensePlateModify(QString strNewLicensePlate);
    void SignalModifyFinish();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Correction;

    // A new record replaces the one an edit may be open for: the edit and
    // its typed text end there, and an open one says so.
    void LeaveEdit(const LicensePlateInfo& next);
    void RunCorrection(const QString& newPlate);
    void OnCorrectionResult(const std::shared_ptr<Correction>& correction, const CCarParkingTaskParam::Param& param);
    void ApplyCorrection(const Correction& correction);
    static void WriteCorrectionLog(const Correction& correction);
    void ShowPlateText(const QString& plate);

    std::unique_ptr<Ui::CLicensePlateUI> m_pUi;
    LicensePlateInfo m_info;
    bool m_bCancelled = false;
    bool m_bLastResultOk = true;
    // The correction whose wait box runs; null otherwise.
    std::shared_ptr<Correction> m_pWaiting;
};

} // namespace ParkingLot

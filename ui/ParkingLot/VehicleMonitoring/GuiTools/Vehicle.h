#pragma once

#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoStruct.h"

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QLabel;

namespace Ui {
class CVehicleUI;
}


namespace ParkingLot {

// One card of the strip of recent passages: the vehicle picture with an
// "Enter" or "Exit" tag, plate and pass time over its bottom, and the
// highlight marks of the car-park alarms about the passage. Empty (no
// passage, default picture), blank (beyond the strip's records) or filled;
// a click selects it, a double click opens the passage's details in a
// dialog where the plate can be corrected. The look follows the object
// names the card switches (the skin addresses them).
class CVehicle : public QFrame {
    Q_OBJECT

public:
    explicit CVehicle(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Closes an open detail dialog with the card.
    ~CVehicle() override;

    void SetVehicleInfo(const DetailVehicleInfoStruct& info);
    void ClearVehicleInfo();
    void SetBlank();
    // Applies the flagged fields of an update of the shown passage.
    void UpdateData(const DetailVehicleInfoStruct& info);
    void SetSelected();
    void SetNotSelected();
    bool IsSelected() const { return m_bSelected; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetIndex() const { return m_nIndex; }
    std::string GetRecordId() const { return m_struVehicleInfo.strGuid; }
    const DetailVehicleInfoStruct& GetVehicleInfo() const { return m_struVehicleInfo; }
    // Opens the detail dialog (Return or Enter in the strip).
    void ShowDetail();
    // The open detail dialog; null when none is open.
    CorvelGUIToolkit::CBaseDialog* GetDetailDialog() const { return m_pDetailDialog.data(); }

    // The tag's width for its text in `metrics`, on a card `cardWidth` wide.
    static int TagWidth(const QString& text, const QFontMetrics& metrics, int cardWidth);

Q_SIGNALS:
    void SignalLicensePlateChanged(QString strGuid, QString strNewLicensePlate);
    void SignalSelectVechicleChanged(int nIndex);
    void SignalHighLightAdded(QStringList& listNotifyInfo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void OnDetailClicked();
    void OnMouseClicked();
    void OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate);
    void OnDealPlatePicHighLight(QStringList& listNotifyInfo);

private:
    void Rename(QWidget* widget, const char* name);
    void SetTag(const QString& text, const char* iconName, const char* iconExName);
    void PlaceTagDecoration();

    std::unique_ptr<Ui::CVehicleUI> m_pUi;
    DetailVehicleInfoStruct m_struVehicleInfo;
    bool m_bSelected = false;
    int m_nIndex = -1;
    QString m_qstrPlate;
    QString m_qstrPassTime;
    QLabel* m_pLabelIcon = nullptr;
    QLabel* m_pLabelIconEx = nullptr;
    QLabel* m_pLabelPlate = nullptr;
    QLabel* m_pLabelPassTime = nullptr;
    QPointer<CorvelGUIToolkit::CBaseDialog> m_pDetailDialog;
};

} // namespace ParkingLot

#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <memory>
#include <string>

namespace Ui {
class CLicensePlateUI;
}

namespace Platescope {

// What the plate label shows: the plate picture and the plate number. The
// two texts and the number after them travel with the record unread.
struct LicensePlateData {
    QPixmap picture;
    QString plateText;
    std::string reservedText1;
    std::string reservedText2;
    int reservedValue = 0;
};

// One plate on a white band: a small plate picture and the number in large
// type. The form also holds an edit page, which this plug-in never opens
// (its "Edit" button stays hidden): the label only displays.
class CLicensePlate : public QFrame {
    Q_OBJECT

public:
    explicit CLicensePlate(QWidget* parent = nullptr);
    ~CLicensePlate() override;

    void SetLicensePlateData(const LicensePlateData& data, bool showPicture);
    void ResetLicensePlate();
    const LicensePlateData& GetLicensePlateData() const { return m_data; }

Q_SIGNALS:
    void SignalLicensePlateChanged(QString oldPlate, QString newPlate);
    void SignalOnlyLicensePlateChanged(QString plate);
    void SignalSnapLicensePlateModify(QString plate);
    void SignalModifyFinish();

public Q_SLOTS:
    void OnSwitchModifyPlate();
    void OnSwitchShowPlate();
    void OnUpdatePlateLicense();
    void OnCancelModifyPlate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::CLicensePlateUI> m_pUi;
    LicensePlateData m_data;
};

} // namespace Platescope

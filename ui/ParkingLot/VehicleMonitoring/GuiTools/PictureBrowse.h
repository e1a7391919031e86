#pragma once

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class CPictureBrowseUI;
}

namespace ParkingLot {

// A picture area: one picture stretched to its size; a double click saves it
// under the program folder's "vehicle/Picture/" and opens it (through the
// pass record panel's saving, so both areas save alike).
class CPictureBrowse : public QWidget {
    Q_OBJECT

public:
    explicit CPictureBrowse(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CPictureBrowse() override;

    void SetPixmap(const QPixmap& picture);
    void ClearPixmap();
    QPixmap GetPixmap() const { return m_picture; }

private Q_SLOTS:
    void OnLabelPicDoubleClicked();

private:
    std::unique_ptr<Ui::CPictureBrowseUI> m_pUi;
    QPixmap m_picture;
};

} // namespace ParkingLot

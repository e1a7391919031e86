#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class QTabWidget;

namespace ParkingLot {

// The pass-record panel: a picture tab, and a "Preview" (mode 1) or
// "Playback" (mode 2) tab beside it. The video tabs are filled by the
// vehicle monitoring screen.
class CVehiclePass : public QFrame {
    Q_OBJECT

public:
    explicit CVehiclePass(QWidget* parent = nullptr);
    ~CVehiclePass() override;

    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // A null picture clears the picture tab.
    void SetPicture(const QPixmap& picture);
    QPixmap GetPicture() const { return m_picture; }
    QTabWidget* GetTabWidget() const { return m_pTabWidget; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPicture();

    QTabWidget* m_pTabWidget;
    QLabel* m_pPictureLabel;
    QPixmap m_picture;
    int m_nMode = 0;
};

} // namespace ParkingLot

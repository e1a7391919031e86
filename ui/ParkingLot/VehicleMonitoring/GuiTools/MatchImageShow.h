#pragma once

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class MatchImageShow;
}

namespace ParkingLot {

// The magnifier beside the exit charging's candidate list: shows the picture
// it is handed stretched to its own size.
class MatchImageShow : public QWidget {
    Q_OBJECT

public:
    MatchImageShow(int width, int height, QWidget* parent = nullptr);
    ~MatchImageShow() override;

    // What the window shows now (null before the first picture).
    QPixmap GetShownPixmap() const;

public Q_SLOTS:
    void OnGetMouseEnterCarPic(QPixmap picture);

private:
    std::unique_ptr<Ui::MatchImageShow> m_pUi;
};

} // namespace ParkingLot

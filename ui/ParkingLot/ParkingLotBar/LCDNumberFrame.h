#pragma once

#include <QFrame>

class QLabel;

namespace ParkingLot {

class CLCDNumber;

// Free / total spaces as two rows of digit pictures with a slash between;
// the tool tip reads "free/total". The caller clamps the counts.
class CLCDNumberFrame : public QFrame {
    Q_OBJECT

public:
    explicit CLCDNumberFrame(QWidget* parent = nullptr);
    ~CLCDNumberFrame() override;

    CLCDNumber* GetFreeNumber() const { return m_pPartLCDNumber; }
    CLCDNumber* GetTotalNumber() const { return m_pTotalLCDNumber; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void OnNum(int nFree, int nTotal);

private:
    CLCDNumber* m_pPartLCDNumber = nullptr;
    QLabel* m_pLabel = nullptr;
    CLCDNumber* m_pTotalLCDNumber = nullptr;
};

} // namespace ParkingLot

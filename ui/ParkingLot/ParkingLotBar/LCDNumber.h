#pragma once

#include <QFrame>
#include <QList>

class QStackedWidget;

namespace ParkingLot {

// A number as a row of digit pictures. The row only grows: digits beyond
// the number shown are hidden and kept for a longer number later.
class CLCDNumber : public QFrame {
    Q_OBJECT

public:
    explicit CLCDNumber(QWidget* parent = nullptr);
    ~CLCDNumber() override;

    void SetValue(int nValue);
    int GetValue() const { return m_nValue; }
    // Every digit stack made so far, most significant first (tests).
    const QList<QStackedWidget*>& GetDigits() const { return m_listDigits; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool CreateNum(QStackedWidget* pStackedWidget);
    void EnsureDigits(int nCount);
    void ShowValue(int nValue);

    QList<QStackedWidget*> m_listDigits;
    int m_nValue = -1;
};

} // namespace ParkingLot

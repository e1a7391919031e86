#pragma once

#include <QFrame>
#include <QStringList>

#include <memory>

class QAbstractItemModel;

namespace Ui {
class FilterWidgetUi;
}

namespace ParkingLot {

// The filter bar: either a key word or the main-type and sub-type condition
// combo boxes, with the buttons Filter, Clear Filter and More...
class CFilterWidgetEx : public QFrame {
    Q_OBJECT

public:
    explicit CFilterWidgetEx(QWidget* parent = nullptr);
    ~CFilterWidgetEx() override;

    void SetModel(QAbstractItemModel* model);
    void ResetConditions();
    void SetKeyWord(const QString& keyWord);
    void SetCheckedMainTypes(const QStringList& types);
    void SetCheckedSubTypes(const QStringList& types);

    Ui::FilterWidgetUi* GetUi() const { return m_pUi.get(); }

public slots:
    void OnFilterBtnClicked();
    void OnClearFilter();

signals:
    void SignalFilterWithKeyWord(const QString& keyWord);
    void SignalFilterWithKeyWords();
    void SignalMoreBtnClicked();
    void SignalClearFilter();

private:
    std::unique_ptr<Ui::FilterWidgetUi> m_pUi;
    int m_nMainTypeColumn = 1;
    int m_nSubTypeColumn = 1;
};

} // namespace ParkingLot

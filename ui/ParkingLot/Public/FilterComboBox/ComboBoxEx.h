#pragma once

#include <CorvelGUIToolkit/LocationComboBox.h>

#include <QStringList>

class QSortFilterProxyModel;

namespace CorvelGUIToolkit {
class CFilterViewContainer;
class CTableView;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CComboBoxModel;

// An editable drop-down of check-box rows with an "All" header box. The edit
// text summarises the checked rows when the popup closes.
class CComboBoxEx : public CorvelGUIToolkit::CLocationComboBox {
    Q_OBJECT

public:
    explicit CComboBoxEx(QWidget* parent = nullptr);
    ~CComboBoxEx() override;

    void SetCheckedItems(const QStringList& texts);
    QStringList GetCheckedItems() const;
    void UpdateEditText();
    void Reset();

    CComboBoxModel* GetListModel() const { return m_pModel; }
    QSortFilterProxyModel* GetListFilter() const { return m_pFilter; }
    CorvelGUIToolkit::CTableView* GetListView() const { return m_pView; }
    CorvelGUIToolkit::CFilterViewContainer* GetPopupContainer() const { return m_pContainer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    virtual void OnFilterByMainType(const QString& mainTypes);

private:
    CorvelGUIToolkit::CTableView* m_pView = nullptr;
    CorvelGUIToolkit::CFilterViewContainer* m_pContainer = nullptr;
    CComboBoxModel* m_pModel = nullptr;
    QSortFilterProxyModel* m_pFilter = nullptr;
};

// The list filter's pattern for a ";"-separated main-type text: the parts,
// escaped, joined with "|"; empty when no part is left.
QString MainTypePattern(const QString& mainTypes);

} // namespace ParkingLot

#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QStandardItemModel>

namespace CorvelGUIToolkit {

// The toolkit's standard item model. A horizontal header section whose
// HeaderCheckBoxRole is true is drawn with a check box by the toolkit's views
// (CCheckBoxHeaderView), which check or uncheck the rows when it is clicked.
class CORVELGUI_API CStandardItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CStandardItemModel(QObject* parent = nullptr);
    CStandardItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CStandardItemModel() override;

public Q_SLOTS:
    // Removes every row, keeping the columns and their header data.
    void OnRemoveAllRows();
};

} // namespace CorvelGUIToolkit

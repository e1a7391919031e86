#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QStandardItemModel>

namespace CorvelGUIToolkit {

// The toolkit's item model: a standard item model the toolkit's views draw.
class CORVELGUI_API CStandardItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CStandardItemModel(QObject* parent = nullptr);
    CStandardItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CStandardItemModel() override;
};

} // namespace CorvelGUIToolkit

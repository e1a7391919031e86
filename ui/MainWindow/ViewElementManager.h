#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QList>
#include <QPixmap>
#include <QString>

namespace ParkingLot {

// Registry of view elements beside the view store. Nothing adds to it yet;
// the start-up initialises it after the store.
class CViewElementManager : public CorvelGUIToolkit::CUiSingleton<CViewElementManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CViewElementManager>;

public:
    struct ElementRecord {
        QString viewName;
        QString pluginName;
        QString text1;
        QString text2;
        QPixmap pixmap1;
        QPixmap pixmap2;
        QString text3;
        QPixmap pixmap3;
    };
    struct FlagRecord {
        QString viewName;
        QString pluginName;
        bool flag = false;
    };

    void Init();
    void UnInit();
    // The first record with both names, or null.
    const ElementRecord* FindElement(const QString& viewName, const QString& pluginName) const;

private:
    CViewElementManager() = default;

    QList<ElementRecord> m_elements;
    QList<FlagRecord> m_flags;
};

} // namespace ParkingLot

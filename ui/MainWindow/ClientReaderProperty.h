/*
 * Holds one frame's screen, position, size, full-screen flag, current index and pages as read from
 * the saved layout; only CClientRestoreManager can set the fields, and other code reads them
 * through the getters.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>

namespace ParkingLot {

// One frame's record as read from the saved layout.
class CClientReaderProperty {
public:
    using Page = QPair<QString, QString>; // view name, plug-in name

    int GetScreenIndex() const { return m_nScreen; }
    bool IsFullScreen() const { return m_bFullScreen; }
    QPoint GetPos() const { return QPoint(m_nX, m_nY); }
    QSize GetSize() const { return QSize(m_nWidth, m_nHeight); }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    const QList<Page>& GetPages() const { return m_pages; }

private:
    friend class CClientRestoreManager;

    int m_nScreen = 0;
    // A -1 here means no value was read; CClientRestoreManager::LoadData replaces every field of a
    // record it builds.
    int m_nX = -1;
    int m_nY = -1;
    int m_nWidth = -1;
    int m_nHeight = -1;
    bool m_bFullScreen = false;
    QList<Page> m_pages;
    int m_nCurrentIndex = 0;
};

} // namespace ParkingLot

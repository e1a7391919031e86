#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ParkingLot {

// One registered frame: the frame, the widget whose geometry is saved for it
// and the pages it shows, front first.
class CClientWriterProperty {
public:
    using Page = QPair<QString, QString>; // view name, plug-in name

    CClientWriterProperty(QWidget* frame, QWidget* parentWidget);
    // Deletes a frame that still exists and has no parent widget to own it.
    ~CClientWriterProperty();
    CClientWriterProperty(const CClientWriterProperty&) = delete;
    CClientWriterProperty& operator=(const CClientWriterProperty&) = delete;

    QWidget* GetFrame() const { return m_pFrame.data(); }
    QWidget* GetParentWidget() const { return m_pParentWidget.data(); }
    // Forgets the frame, so the record's end leaves it alone.
    void ReleaseFrame() { m_pFrame.clear(); }

    QList<Page> m_pages;
    int m_nCurrentIndex = 0;

private:
    QPointer<QWidget> m_pFrame;
    QPointer<QWidget> m_pParentWidget;
};

} // namespace ParkingLot

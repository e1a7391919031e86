#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QListView>
#include <QPointer>

namespace CorvelGUIToolkit {

// A list of pictures, one row each: the picture under ListImagePixmapRole
// drawn over the row's width, the current row framed. It reports the current
// row, the wheel turned down at the end of the list (time for the next
// page) and Return or Enter on it. It may be given two windows that follow
// its current row (a large picture and a magnifier); as their event filter
// it takes the keys they get, so the list keeps working while one of them
// holds the focus.
class CORVELGUI_API CListImageView : public QListView {
    Q_OBJECT

public:
    explicit CListImageView(QWidget* parent = nullptr);
    ~CListImageView() override;

    void SetMatchingCarPic(QWidget* window);
    void SetMatchImageShow(QWidget* window);
    QWidget* GetMatchingCarPic() const { return m_pMatchingCarPic; }
    QWidget* GetMatchImageShow() const { return m_pMatchImageShow; }

    // Height of a row in pixels.
    static constexpr int kRowHeight = 48;

Q_SIGNALS:
    void SignalCurrentChanged(const QModelIndex& index);
    void SignalForWheelAtEnd();
    void SignalKeyEnterPress();

protected:
    // A wheel sent to the list itself (not to its viewport) scrolls it too.
    bool event(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_pMatchingCarPic;
    QPointer<QWidget> m_pMatchImageShow;
    bool m_bInWheel = false; // the scroll bar hands an unused wheel back up
};

} // namespace CorvelGUIToolkit

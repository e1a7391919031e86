#pragma once

#include "Platescope/ui/LPRRealTime/LPRRealTimeData.h"

#include <tessel/Types.h>

#include <QFrame>
#include <QString>

#include <memory>
#include <string>

namespace Ui {
class SingleLicensePlate;
}

namespace Platescope {

// One tile of a real-time plate list: the plate number in large type, the
// capture time under it, a strip of vehicle-list marks, and a look (set by
// the tile's object name, which the skin's rules pick up) for newest or not
// and selected, not selected or selected without the focus. A tile made
// from a default record is a placeholder: the empty card, never selected.
// A press selects a tile that holds data; a double click asks for the
// details, and is consumed. GUI thread only.
class CSingleLicensePlateWidget : public QFrame {
    Q_OBJECT

public:
    // Style states.
    enum { kNotSelected = 0, kSelected = 1, kSelectedNoFocus = 2 };
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 48;

    explicit CSingleLicensePlateWidget(const LPRRealTimeData& record, QWidget* parent = nullptr);
    ~CSingleLicensePlateWidget() override;

    void SetPlateText(const QString& text);
    void SetTimeText(const QString& text);
    // Stores the record's picture address and always announces it.
    void SetPicUrl(const std::string& url);
    void GetLPRData(LPRRealTimeData& out) const;
    QString GetPlateID() const;
    tessel::ID GetCameraID() const;
    // False for a default record: no capture time, no record id, no camera.
    bool HasLPRData() const;

    // Selecting emits SignalPlateSelected() and takes the keyboard focus:
    // the selected look with the focus, else the unfocused one.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetLatest(bool newest);
    bool IsLatest() const { return m_bNewest; }
    void UpdateStyle(int state);
    // A vehicle-list mark: its name and colour. Nothing when both are empty.
    void AddHighLight(const QString& first, const QString& second);

Q_SIGNALS:
    void SignalPlateClicked();
    void SignalPlateSelected();
    void SignalPlateSet(std::string url);

public Q_SLOTS:
    void OnPlateClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repolish();

    std::unique_ptr<Ui::SingleLicensePlate> m_pUi;
    LPRRealTimeData m_record;
    bool m_bSelected = false;
    bool m_bNewest = false;
    // The whole texts: the labels show them cut to their width.
    QString m_strPlateText;
    QString m_strTimeText;
};

} // namespace Platescope

/*
 * Keeps up to m_nMaxCount passage records, newest first, in m_listVehicleInfo and shows a window
 * of them on the cards in m_listVehicle, starting at record m_nFirstIndex. Every change to the
 * records, the window or the card count ends in Refresh, which fills, empties or blanks each card
 * and sets the page buttons. Relayout, driven by resizes, decides how many cards fit the width.
 * SetCardCount hides surplus cards in a spare list and reuses them before making new ones. Partial
 * updates and plate corrections change the stored record and any card showing it, highlight
 * notices change only the stored record, and m_nSelected tracks the card the keys move.
 */
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include "ui_VehicleBrowse.h"

#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"

#include <CorvelGUIToolkit/TextConvert.h>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPushButton>

#include <algorithm>

namespace ParkingLot {

CVehicleBrowse::CVehicleBrowse(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_pUi(std::make_unique<Ui::CVehicleBrowseUI>())
{
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setObjectName(QStringLiteral("CVehicleBrowse"));
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CVehicleBrowse"));
    // The cards follow the width: their row must not hold the strip wide.
    m_pUi->m_pFrameScrollArea->setMinimumWidth(1);
    m_pUi->m_pBtnLeft->setToolTip(tr("Prev Page"));
    m_pUi->m_pBtnRight->setToolTip(tr("Next Page"));
    connect(m_pUi->m_pBtnLeft, &QPushButton::clicked, this, &CVehicleBrowse::OnBtnLeft);
    connect(m_pUi->m_pBtnRight, &QPushButton::clicked, this, &CVehicleBrowse::OnBtnRight);
    // The record limit is set before any card exists, so the page limit starts equal to it, and
    // SetCardCount can compare card positions against it.
    SetMaxCount(kMaxCount);
    // Relayout measures the first card's width, so at least one card has to exist before the first
    // resize.
    SetCardCount(1);
    // Leaves the window start at -1, which Refresh treats as 0.
    Clear();
    setFocusPolicy(Qt::ClickFocus);
}

CVehicleBrowse::~CVehicleBrowse() = default;

void CVehicleBrowse::Clear()
{
    m_nFirstIndex = -1;
    m_listVehicleInfo.clear();
    m_pUi->m_pBtnLeft->setEnabled(false);
    m_pUi->m_pBtnRight->setEnabled(false);
    for (CVehicle* card : m_listVehicle)
        card->ClearVehicleInfo();
}

void CVehicleBrowse::Refresh()
{
    // -1 after Clear means there is no window yet; it is shown from record 0.
    m_nFirstIndex = std::max(m_nFirstIndex, 0);
    const int cards = m_listVehicle.size();
    for (int k = 0; k < cards; ++k) {
        // Card k shows record k plus the window start. Past the held records a card is empty up to
        // the record limit and blank beyond it. With 6 cards, 14 held and start 12, cards 0 and 1
        // show records 12 and 13, and cards 2 to 5 (records 14 to 17) are empty.
        const int c = k + m_nFirstIndex;
        if (c < m_listVehicleInfo.size())
            m_listVehicle.at(k)->SetVehicleInfo(m_listVehicleInfo.at(c));
        else if (c < m_nMaxCount)
            m_listVehicle.at(k)->ClearVehicleInfo();
        else
            m_listVehicle.at(k)->SetBlank();
    }
    m_pUi->m_pBtnLeft->setEnabled(m_nFirstIndex > 0);
    // Next page is on only while the window's end is below both the rounded page limit and the
    // number held. With 4 cards at start 16 and 20 held, the end is 20, so it is off.
    m_pUi->m_pBtnRight->setEnabled(cards + m_nFirstIndex < m_nPageLimit &&
                                   cards + m_nFirstIndex < m_listVehicleInfo.size());
}

int CVehicleBrowse::IndexOf(const std::string& recordId) const
{
    // An empty id never matches, so records without an id are never taken as duplicates.
    if (recordId.empty())
        return -1;
    for (int k = 0; k < m_listVehicleInfo.size(); ++k)
        if (m_listVehicleInfo.at(k).strGuid == recordId)
            return k;
    return -1;
}

void CVehicleBrowse::AppendEarlierVehicleInfos(const QList<DetailVehicleInfoStruct>& infos)
{
    for (const DetailVehicleInfoStruct& info : infos) {
        // At the limit the rest of infos is dropped.
        if (m_listVehicleInfo.size() >= m_nMaxCount)
            break;
        if (IndexOf(info.strGuid) < 0)
            m_listVehicleInfo.append(info);
    }
    // The window start is left as it is; only the cards' contents follow the longer list.
    Refresh();
}

void CVehicleBrowse::OnAddVehicleInfo(const DetailVehicleInfoStruct& info)
{
    // The day's passages and the live ones overlap while the day's are asked for.
    const int held = IndexOf(info.strGuid);
    if (held >= 0) {
        // A held record is replaced whole, but a picture the new copy lacks (null pixmap) keeps
        // the stored one, so a picture already downloaded for it is not lost.
        DetailVehicleInfoStruct& stored = m_listVehicleInfo[held];
        const QPixmap vehicle = stored.pixVehicle;
        const QPixmap plate = stored.pixPlate;
        stored = info;
        if (stored.pixVehicle.isNull())
            stored.pixVehicle = vehicle;
        if (stored.pixPlate.isNull())
            stored.pixPlate = plate;
        Refresh();
        return;
    }
    // New records go in front; the oldest falls off once the count passes the limit.
    m_listVehicleInfo.prepend(info);
    if (m_listVehicleInfo.size() > m_nMaxCount)
        m_listVehicleInfo.removeLast();
    m_nFirstIndex = std::max(m_nFirstIndex, 0);
    Refresh();
}

void CVehicleBrowse::OnUpdateVehicleInfo(const DetailVehicleInfoStruct& info)
{
    // Only fields whose changed flag is set are copied, so an update can carry just a picture or
    // just the plate.
    for (DetailVehicleInfoStruct& stored : m_listVehicleInfo) {
        if (stored.strGuid != info.strGuid)
            continue;
        if (info.bVehiclePicChanged)
            stored.pixVehicle = info.pixVehicle;
        if (info.bReleaseTypeChanged)
            stored.qstrReleaseType = info.qstrReleaseType;
        if (info.bPlateChanged)
            stored.strLicensePlate = info.strLicensePlate;
        if (info.bChargeChanged)
            stored.strChargeAmount = info.strChargeAmount;
        if (info.bPlatePicChanged)
            stored.pixPlate = info.pixPlate;
    }
    // Cards are matched by the record id they show, not by position.
    for (CVehicle* card : m_listVehicle)
        if (card->GetRecordId() == info.strGuid)
            card->UpdateData(info);
}

void CVehicleBrowse::OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate)
{
    DetailVehicleInfoStruct update;
    // Ids and plates are held as std::string, so the dialog's QStrings are converted before
    // comparing.
    update.strGuid = CorvelGUIToolkit::ConvertFromUnicode(strGuid);
    update.strLicensePlate = CorvelGUIToolkit::ConvertFromUnicode(strNewLicensePlate);
    update.bPlateChanged = true;
    for (DetailVehicleInfoStruct& stored : m_listVehicleInfo)
        if (stored.strGuid == update.strGuid)
            stored.strLicensePlate = update.strLicensePlate;
    // The card that shows the record now, which need not be the dialog's.
    for (CVehicle* card : m_listVehicle)
        if (card->GetRecordId() == update.strGuid)
            card->UpdateData(update);
}

void CVehicleBrowse::OnUpdateHighLightInfo(QStringList& listNotifyInfo)
{
    // A notice is id, first highlight, second highlight. Any other size, an empty id or an empty
    // second entry is ignored.
    if (listNotifyInfo.size() != 3)
        return;
    const QString& id = listNotifyInfo.at(0);
    if (id.isEmpty() || listNotifyInfo.at(2).isEmpty())
        return;
    for (DetailVehicleInfoStruct& stored : m_listVehicleInfo) {
        if (CorvelGUIToolkit::ConvertToUnicode(stored.strGuid) != id)
            continue;
        // Both lists grow by one entry each per notice, so their positions pair up.
        stored.lstHighLightFirst.append(listNotifyInfo.at(1));
        stored.lstHighLightSecond.append(listNotifyInfo.at(2));
    }
}

void CVehicleBrowse::OnBtnLeft()
{
    // One page back, clamped at 0: with 4 cards, start 6 becomes 2, then 0.
    m_nFirstIndex = std::max(m_nFirstIndex - static_cast<int>(m_listVehicle.size()), 0);
    Refresh();
}

void CVehicleBrowse::OnBtnRight()
{
    const int cards = m_listVehicle.size();
    // One page forward, but not past the last held record, nor past the start whose page ends at
    // record kMaxCount-1. With 6 cards, 20 held and start 12, the start becomes 18, is cut to 14,
    // and the cards show records 14 to 19.
    m_nFirstIndex += cards;
    if (m_nFirstIndex >= m_listVehicleInfo.size())
        m_nFirstIndex = m_listVehicleInfo.size() - 1;
    // The record limit itself, whatever SetMaxCount was given.
    if (m_nFirstIndex >= kMaxCount - cards)
        m_nFirstIndex = kMaxCount - cards;
    Refresh();
}

void CVehicleBrowse::OnSelectVechicleChanged(int nIndex)
{
    // Every card is deselected first, so at most one stays highlighted.
    for (CVehicle* card : m_listVehicle)
        card->SetNotSelected();
    if (nIndex >= 0 && nIndex < m_listVehicle.size())
        m_listVehicle.at(nIndex)->SetSelected();
    // Stored even when out of range, which leaves no card highlighted.
    m_nSelected = nIndex;
}

void CVehicleBrowse::MoveSelection(int nDirection)
{
    const int cards = m_listVehicle.size();
    if (cards == 0)
        return;
    // Clamped into the cards first, so a stored -1 or an index past a shrunk strip becomes valid.
    m_nSelected = std::min(std::max(m_nSelected, 0), cards - 1);
    // Left moves the highlight one card. At card 0 it shifts the window one record back instead.
    if (nDirection == 0) {
        if (m_nSelected > 0) {
            m_listVehicle.at(m_nSelected)->SetNotSelected();
            --m_nSelected;
            m_listVehicle.at(m_nSelected)->SetSelected();
        } else if (m_nFirstIndex > 0) {
            --m_nFirstIndex;
        }
    } else {
        // Right stops at the last held record. With 10 held, start 5 and card 4 selected, 5+4 = 9
        // is the last index, so nothing moves. With no records, size-1 is -1, so it always stops.
        if (std::max(m_nFirstIndex, 0) + m_nSelected >= m_listVehicleInfo.size() - 1)
            return;
        if (m_nSelected < cards - 1) {
            m_listVehicle.at(m_nSelected)->SetNotSelected();
            ++m_nSelected;
            m_listVehicle.at(m_nSelected)->SetSelected();
        } else {
            // At the last card the window shifts one record forward, so the records slide under
            // the highlight.
            ++m_nFirstIndex;
        }
    }
    // Refills the cards after a shift; a move within the page leaves their contents as they were.
    Refresh();
}

void CVehicleBrowse::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: MoveSelection(0); break;
    case Qt::Key_Right: MoveSelection(1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_nSelected >= 0 && m_nSelected < m_listVehicle.size())
            m_listVehicle.at(m_nSelected)->ShowDetail();
        break;
    default: break;
    }
    QFrame::keyPressEvent(event);
}

void CVehicleBrowse::focusInEvent(QFocusEvent* event)
{
    // Focus back restores the highlight on the remembered card. Focus out clears highlights but
    // keeps m_nSelected, and disabled cards are left alone.
    if (m_nSelected >= 0 && m_nSelected < m_listVehicle.size() && m_listVehicle.at(m_nSelected)->isEnabled())
        m_listVehicle.at(m_nSelected)->SetSelected();
    QFrame::focusInEvent(event);
}

void CVehicleBrowse::focusOutEvent(QFocusEvent* event)
{
    for (CVehicle* card : m_listVehicle)
        if (card->isEnabled())
            card->SetNotSelected();
    QFrame::focusOutEvent(event);
}

void CVehicleBrowse::SetCardCount(int nCount)
{
    // Cards from position nCount on are hidden and kept as spares, not deleted; a negative count
    // is taken as 0.
    while (m_listVehicle.size() > std::max(nCount, 0)) {
        CVehicle* card = m_listVehicle.takeAt(std::max(nCount, 0));
        card->hide();
        m_listSpareVehicle.append(card);
    }
    while (m_listVehicle.size() < nCount) {
        CVehicle* card = nullptr;
        // A spare already has its highlight connection, so that connection is made only when a
        // card is created.
        if (!m_listSpareVehicle.isEmpty()) {
            card = m_listSpareVehicle.takeFirst();
            card->show();
        } else {
            card = new CVehicle(this);
            connect(card, &CVehicle::SignalHighLightAdded, this, &CVehicleBrowse::OnUpdateHighLightInfo);
        }
        m_listVehicle.append(card);
    }
    // Every card is emptied and re-indexed, so a caller must Refresh to show records again.
    // UniqueConnection keeps repeated calls from connecting a card twice. Cards past the record
    // limit are only blanked.
    for (int k = 0; k < m_listVehicle.size(); ++k) {
        CVehicle* card = m_listVehicle.at(k);
        if (k < m_nMaxCount) {
            card->ClearVehicleInfo();
            connect(card, &CVehicle::SignalLicensePlateChanged, this, &CVehicleBrowse::OnLicensePlateChanged,
                    Qt::UniqueConnection);
            connect(card, &CVehicle::SignalSelectVechicleChanged, this, &CVehicleBrowse::OnSelectVechicleChanged,
                    Qt::UniqueConnection);
            card->SetIndex(k);
        } else {
            card->SetBlank();
        }
    }
}

void CVehicleBrowse::SetMaxCount(int nMaxCount)
{
    // The page limit is the record limit rounded up to whole pages: 20 records on 6 cards gives
    // (3+1)*6 = 24, and on 4 cards it stays 20. With no cards it equals the limit.
    m_nMaxCount = m_nPageLimit = nMaxCount;
    const int cards = m_listVehicle.size();
    if (cards > 0 && nMaxCount % cards != 0)
        m_nPageLimit = (nMaxCount / cards + 1) * cards;
}

void CVehicleBrowse::Relayout()
{
    if (m_listVehicle.isEmpty())
        return;
    const int cardWidth = m_listVehicle.first()->width();
    // Before the card has been laid out its width can be 0, and then nothing changes.
    if (cardWidth <= 0)
        return;
    // For example, 1000 wide with 180-wide cards gives 5.
    const int n = m_pUi->m_pFrameScrollArea->width() / cardWidth;
    if (n < 1)
        return;
    if (auto* layout = qobject_cast<QBoxLayout*>(m_pUi->m_pFrameScrollArea->layout())) {
        if (layout->count() == n && m_listVehicle.size() == n)
            return;
        // Deleting the layout leaves its cards alive; the new layout below takes them.
        delete layout;
    }
    SetCardCount(n);
    auto* layout = new QHBoxLayout(m_pUi->m_pFrameScrollArea);
    layout->setContentsMargins(1, 0, 1, 0);
    // n cards fill the width exactly; what is left spreads between them.
    layout->setSpacing(0);
    for (CVehicle* card : m_listVehicle)
        layout->addWidget(card);
    // The page limit depends on the card count, so it is recomputed after SetCardCount.
    SetMaxCount(m_nMaxCount);
    const int cards = m_listVehicle.size();
    // The button state is still the one from before the change. With a next page available, the
    // window goes back to the start. Otherwise it moves to the last full page: 20 held on 6 cards
    // with limit 24 gives (20/6-1)*6 = 12. Fewer records than cards give a negative start, which
    // Refresh clamps to 0.
    if (m_listVehicleInfo.isEmpty() || cards == 0 || m_pUi->m_pBtnRight->isEnabled())
        m_nFirstIndex = 0;
    else
        m_nFirstIndex = (std::min(m_nPageLimit, static_cast<int>(m_listVehicleInfo.size())) / cards - 1) * cards;
    Refresh();
}

void CVehicleBrowse::resizeEvent(QResizeEvent* event)
{
    // Only a real size change relayouts.
    if (event->size() != event->oldSize())
        Relayout();
    QFrame::resizeEvent(event);
}

} // namespace ParkingLot

/*
 * Builds the exception-record page and wires its parts: the return button, the filter form placed
 * in the tool menu, the exception-record model shown by the multi-page widget, and two timers.
 * setupUi must run first, because every later step reaches its widgets through m_pUi. The pager's
 * own paging is cut off before this page attaches its own slots, so per-page and page-reset events
 * reach only this class. The return button emits SignalChangeToPageIndex(0) and leaves the switch
 * to the container.
 */
#include "ui/ParkingLot/PLSearch/ExceptionRecordWidget.h"

#include "ui/ParkingLot/PLSearch/ExceptionRecordFilterCondWidget.h"
#include "ui/ParkingLot/PLSearch/ExceptionRecordModel.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui_ExceptionRecordWidget.h"

#include <QComboBox>
#include <QTimer>

namespace ParkingLot {

namespace {
const char kReturnPicture[] = ":/ParkingLot/Images/ParkingLot/Status_Return.png";
} // namespace

CExceptionRecordWidget::CExceptionRecordWidget(QWidget* parent)
    : CWorkWidget(parent), m_pReSearchTimer(new QTimer(this)), m_pPageUpdateTimer(new QTimer(this)),
      m_pUi(new Ui::ExceptionRecordWidget)
{
    m_pUi->setupUi(this);

    CorvelGUIToolkit::CIConButton* back = m_pUi->m_pBtnReturn;
    back->SetText(tr("Exception Record"), true, true);
    back->setToolTip(back->GetText()); // the button may be narrower than its text
    // The same image is set for the normal, disabled, hover and selected states, so the button
    // looks alike in each state.
    back->SetNormalPixmap(QLatin1String(kReturnPicture));
    back->SetDisabledPixmap(QLatin1String(kReturnPicture));
    back->SetHoverPixmap(QLatin1String(kReturnPicture));
    back->SetSelectedPixmap(QLatin1String(kReturnPicture));

    // The tool bar takes the form as its child.
    m_pFilterWidget = new CExceptionRecordFilterCondWidget();
    m_pUi->m_pToolMenu->AddBottomWidget(m_pFilterWidget);
    m_pUi->m_pToolMenu->HideSearchCondition(false);

    // Parented to this page, so Qt deletes the model together with the page.
    m_pModel = new CExceptionRecordModel(this);
    CMutiPageWidget* pager = m_pUi->m_pShowRecordWidget;
    pager->SetModel(m_pModel);

    // The page pages for itself: the pager's own handlers go.
    pager->SetLocalPagingEnabled(false);
    // A null receiver and null slot remove every connection from this signal, whatever its
    // receiver, so the pager's page-reset handling no longer runs.
    disconnect(pager->GetTreeView(), &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    // This runs before the connect on the next line; in the other order the disconnect would also
    // drop this page's own slot.
    disconnect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CExceptionRecordWidget::OnSizePerPageChanged);

    connect(back, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CExceptionRecordWidget::OnChangeToPLSearchPageIndex);
    connect(pager, &CMutiPageWidget::SignalPageChanged, this, &CExceptionRecordWidget::OnPageChanged);

    // Fires once per start(); this constructor connects it but does not start it.
    m_pReSearchTimer->setSingleShot(true);
    connect(m_pReSearchTimer, &QTimer::timeout, this, &CExceptionRecordWidget::OnSizeChangedReSearch);
    // Repeats every 1000 ms and calls OnPageUpdateTimeOut. Connecting after start() is enough,
    // because no timeout is delivered before control returns to the event loop.
    m_pPageUpdateTimer->start(1000);
    connect(m_pPageUpdateTimer, &QTimer::timeout, this, &CExceptionRecordWidget::OnPageUpdateTimeOut);

    m_pUi->m_pToolMenu->ShowImportPage();

    connect(m_pFilterWidget, &CExceptionRecordFilterCondWidget::SignalFilterClicked, this,
            &CExceptionRecordWidget::OnFilterBtnClicked);
    connect(m_pFilterWidget, &CExceptionRecordFilterCondWidget::SignalResetClicked, this,
            &CExceptionRecordWidget::OnResetBtnClicked);
    CToolMenuWidget* tools = m_pUi->m_pToolMenu;
    connect(tools, &CToolMenuWidget::SignalAdd, this, &CExceptionRecordWidget::OnAddBtnClicked);
    connect(tools, &CToolMenuWidget::SignalDelete, this, &CExceptionRecordWidget::OnDeleteBtnClicked);
    connect(tools, &CToolMenuWidget::SignalUpload, this, &CExceptionRecordWidget::OnUploadClicked);
    connect(tools, &CToolMenuWidget::SignalImport, this, &CExceptionRecordWidget::OnImportBtnClicked);
    // Carries the index of the clicked item; clicks on empty space emit nothing.
    connect(pager->GetTreeView(), &QAbstractItemView::clicked, this, &CExceptionRecordWidget::OnTreeViewSelected);
}

CExceptionRecordWidget::~CExceptionRecordWidget()
{
    // m_pUi is not a QObject child, so it is freed here. The timers and the model are children of
    // this page, and Qt deletes them.
    delete m_pUi;
}

void CExceptionRecordWidget::OnSizePerPageChanged(int /*index*/) {}

void CExceptionRecordWidget::OnPageChanged() {}

void CExceptionRecordWidget::OnChangeToPLSearchPageIndex()
{
    // Index 0 names a page of the container; this page does not switch itself.
    emit SignalChangeToPageIndex(0);
}

void CExceptionRecordWidget::OnSizeChangedReSearch() {}

void CExceptionRecordWidget::OnPageUpdateTimeOut() {}

void CExceptionRecordWidget::OnFilterBtnClicked() {}

void CExceptionRecordWidget::OnResetBtnClicked() {}

void CExceptionRecordWidget::OnAddBtnClicked() {}

void CExceptionRecordWidget::OnDeleteBtnClicked() {}

void CExceptionRecordWidget::OnUploadClicked() {}

void CExceptionRecordWidget::OnImportBtnClicked() {}

void CExceptionRecordWidget::OnTreeViewSelected(const QModelIndex& /*index*/) {}

} // namespace ParkingLot

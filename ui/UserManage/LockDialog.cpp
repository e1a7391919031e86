/*
 * Shows a small, half-transparent, frameless window centred on the main window, holding a lock
 * picture and an unlock caption. Any mouse press accepts it. exec runs the dialog through
 * CModalScript together with a record of its class name and caption.
 */
#include "ui/UserManage/LockDialog.h"

#include "ui/MainWindow/MainWindowManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace ParkingLot {

namespace {
constexpr int kWidth = 200;
constexpr int kHeight = 160;
} // namespace

// Opacity 0.5 applies to the whole window, including the picture and the text.
CLockDialog::CLockDialog(QWidget* parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowOpacity(0.5);
    setFixedSize(kWidth, kHeight);
    QWidget* mainWindow = CMainWindowManager::Instance()->GetMainWindow();
    if (mainWindow)
        move(mainWindow->pos());

    m_pFrame = new QFrame(this);
    m_pFrame->setStyleSheet(QStringLiteral("background-color: black;"));
    m_pFrame->setFixedSize(kWidth, kHeight);
    auto* grid = new QGridLayout(m_pFrame);
    auto* inner = new QFrame(m_pFrame);
    auto* innerGrid = new QGridLayout(inner);
    auto* picture = new QLabel(inner);
    picture->setObjectName(QStringLiteral("m_pLockPicture"));
    picture->setFixedSize(64, 64);
    picture->setPixmap(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/img_locked.png")));
    innerGrid->addWidget(picture, 0, 0, Qt::AlignCenter);
    auto* text = new QLabel(tr("click to unlock"), m_pFrame);
    text->setObjectName(QStringLiteral("m_pUnlockText"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    text->setStyleSheet(QStringLiteral("color: #ffffff;"));
    grid->addWidget(inner, 0, 0);
    grid->addWidget(text, 1, 0);

    // Centres the dialog on the main window's global rectangle. For a main window at global (100,
    // 50) sized 1000 by 600, x is 100 + 500 - 100 = 500 and y is 50 + 300 - 80 = 270. Without a
    // main window the default position is kept.
    if (mainWindow) {
        const QPoint topLeft = mainWindow->mapToGlobal(QPoint(0, 0));
        move(topLeft.x() + mainWindow->width() / 2 - kWidth / 2, topLeft.y() + mainWindow->height() / 2 - kHeight / 2);
    }
}

CLockDialog::~CLockDialog() = default;

int CLockDialog::exec()
{
    // The record names this dialog by its class and caption, and QDialog::exec is handed over as a
    // lambda rather than called here.
    CorvelGUIToolkit::ModalRecord shown;
    shown.dialogClass = QString::fromLatin1(metaObject()->className());
    shown.text = tr("click to unlock");
    return CorvelGUIToolkit::CModalScript::Exec(this, shown, QDialog::Rejected, [this] { return QDialog::exec(); });
}

void CLockDialog::mousePressEvent(QMouseEvent* event)
{
    // accept is called before the base handler, so a press anywhere in the window ends the modal
    // loop with Accepted.
    accept();
    QDialog::mousePressEvent(event);
}

} // namespace ParkingLot

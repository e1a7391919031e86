// The yardstick of the console's start: a bare Qt Widgets program that shows
// one dialog, says so on its output and ends.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class CShownDialog : public QDialog {
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        std::printf("shown\n");
        std::fflush(stdout);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CShownDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Log in"), &dialog));
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

// The yardstick of the console's start: a bare Qt Widgets program that shows
// one dialog and ends once it has painted it (the benchmark stamps the paint).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class CPaintedDialog : public QDialog {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(50, this, &QDialog::accept);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CPaintedDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Log in"), &dialog));
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

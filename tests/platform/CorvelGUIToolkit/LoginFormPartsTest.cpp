// The toolkit's pieces of the log-in forms: the address check, the pattern
// validators, the password field and the clickable label.
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RegExpValidator.h>

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using namespace CorvelGUIToolkit;

// The rows expect ParseIp4 to accept four dotted numbers of at most 255 and plain host names. They
// expect it to refuse three or five parts, a five-digit part, a label that starts or ends with a
// hyphen, an empty label between dots, blanks and empty text.
TEST(LoginFormParts, AddressCheck)
{
    const struct {
        const char* address;
        bool ok;
    } rows[] = {
        {"127.0.0.1", true},        {"255.255.255.255", true}, {"256.1.1.1", false},   {"1.2.3", false},
        {"1.2.3.4.5", false},       {"central", true},         {"cms-1.site.example", true},
        {"-bad.example", false},    {"bad-.example", false},   {"a..b", false},        {"", false},
        {"has space", false},       {"01234.1.1.1", false},
    };
    for (const auto& row : rows) {
        // SCOPED_TRACE puts the address into any failure message, so a failing row can be told
        // from the others.
        SCOPED_TRACE(row.address);
        EXPECT_EQ(row.ok, ParseIp4(QString::fromLatin1(row.address)));
    }
}

TEST(LoginFormParts, PatternValidatorsByKind)
{
    const struct {
        const char* name;
        int kind;
        QString text;
        bool acceptable;
    } rows[] = {
        {"name with blanks", CRegExpValidator::NameKind, QStringLiteral(" op 1 "), true},
        {"name with a tab", CRegExpValidator::NameKind, QStringLiteral("op\t1"), false},
        {"name of 33", CRegExpValidator::NameKind, QString(33, QLatin1Char('a')), false},
        {"host", CRegExpValidator::AddressKind, QStringLiteral("cms-1.example"), true},
        {"address with a colon", CRegExpValidator::AddressKind, QStringLiteral("10.0.0.1:80"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds its own validator from its kind, so the name and address patterns are
        // checked apart. validate takes its text and cursor by reference, hence the local copies.
        CRegExpValidator validator(row.kind);
        QString text = row.text;
        int pos = 0;
        EXPECT_EQ(row.acceptable, validator.validate(text, pos) == QValidator::Acceptable);
    }
}

TEST(LoginFormParts, PasswordFieldIsMaskedAndTheLabelClicks)
{
    CPasswordLineEdit field;
    EXPECT_EQ(QLineEdit::Password, field.echoMode());
    EXPECT_EQ(Qt::NoContextMenu, field.contextMenuPolicy());

    CLabel label;
    QSignalSpy clicks(&label, &CLabel::SignalMouseClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    // Two clicks give one signal: only the left button makes the label report a click.
    EXPECT_EQ(1, clicks.size());
}

} // namespace

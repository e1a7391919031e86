#pragma once

// What an operator reads on a screen built with the shipped English
// translation, and which of it is not English but a program's word.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <vector>

namespace lwtest {

// Installs every translation of <bin>/Translation/en_us, as the language
// manager does at start-up; the translators live as long as the result.
inline std::vector<std::unique_ptr<QTranslator>> InstallShippedEnglish(const QString& bin)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    const QString folder = bin + QStringLiteral("/Translation/en_us/");
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file, folder) && QCoreApplication::installTranslator(translator.get()))
            installed.push_back(std::move(translator));
    }
    return installed;
}

// The texts of `screen` and its visible children: labels, buttons, group
// titles, tab captions, combo items and the headers of item views, each as
// "<object name>: <text>".
inline QStringList VisibleCaptions(QWidget* screen)
{
    QStringList captions;
    auto add = [&captions](const QObject* owner, QString text) {
        text = text.trimmed();
        if (!text.isEmpty())
            captions << owner->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* widget : widgets) {
        if (widget != screen && !widget->isVisibleTo(screen))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label, Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                          : label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group, group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, tabs->tabText(i));
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(combo, combo->itemText(i));
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i)
                add(view, view->model()->headerData(i, Qt::Horizontal).toString());
    }
    return captions;
}

// A source text that reached the screen untranslated: a word with a capital
// inside it ("EntrancePic", "VehicleNavy", "Open AutoPreview") or one of the
// misspellings of the forms.
inline bool IsBareIdentifier(const QString& text)
{
    static const QRegularExpression innerCapital(QStringLiteral("[a-z][A-Z]"));
    static const QStringList misspelt = {QStringLiteral("Infromation"), QStringLiteral("Extrance"),
                                         QStringLiteral("Sex Radio"), QStringLiteral("Pyhsical"),
                                         QStringLiteral("Unknow "), QStringLiteral("falied")};
    if (innerCapital.match(text).hasMatch())
        return true;
    for (const QString& word : misspelt)
        if (text.contains(word))
            return true;
    return false;
}

inline QStringList BareIdentifiers(const QStringList& captions)
{
    QStringList found;
    for (const QString& caption : captions)
        if (IsBareIdentifier(caption.section(QStringLiteral(": "), 1)))
            found << caption;
    return found;
}

} // namespace lwtest

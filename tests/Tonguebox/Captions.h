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
#include <QFile>
#include <QSet>
#include <QVector>
#include <QWidget>
#include <QXmlStreamReader>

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

// A text as the code hands it to the translation: its context, the text and
// its disambiguation (empty for none).
struct SourceText {
    QString context;
    QString source;
    QString disambiguation;
    QString Name() const
    {
        return context + QStringLiteral(": \"") + source + QLatin1Char('"')
            + (disambiguation.isEmpty() ? QString() : QStringLiteral(" (") + disambiguation + QLatin1Char(')'));
    }
};

// The texts of a translation file (.ts) as lupdate writes it.
inline QVector<SourceText> ReadTsTexts(const QString& path)
{
    QVector<SourceText> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    SourceText text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                texts << text;
            continue;
        }
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            text = SourceText{context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            text.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            text.disambiguation = xml.readElementText();
    }
    return texts;
}

// The English caption the shipped translators give a text; empty for none.
inline QString EnglishCaption(const std::vector<std::unique_ptr<QTranslator>>& english, const SourceText& text)
{
    const QByteArray context = text.context.toUtf8();
    const QByteArray source = text.source.toUtf8();
    const QByteArray disambiguation = text.disambiguation.toUtf8();
    for (const auto& translator : english) {
        const QString caption = translator->translate(context.constData(), source.constData(),
                                                      text.disambiguation.isEmpty() ? nullptr : disambiguation.constData());
        if (!caption.isEmpty())
            return caption;
    }
    return QString();
}

// Notes every text the application looks up while it is installed: installed
// last, it is asked first, and it answers nothing.
class CLookupRecorder : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        if (context && source && *source)
            m_texts.insert(QString::fromUtf8(context) + QChar(0) + QString::fromUtf8(source) + QChar(0)
                           + QString::fromUtf8(disambiguation ? disambiguation : ""));
        return QString();
    }
    QVector<SourceText> Texts() const
    {
        QVector<SourceText> texts;
        for (const QString& key : m_texts)
            texts << SourceText{key.section(QChar(0), 0, 0), key.section(QChar(0), 1, 1), key.section(QChar(0), 2, 2)};
        return texts;
    }

private:
    mutable QSet<QString> m_texts;
};

inline QStringList BareIdentifiers(const QStringList& captions)
{
    QStringList found;
    for (const QString& caption : captions)
        if (IsBareIdentifier(caption.section(QStringLiteral(": "), 1)))
            found << caption;
    return found;
}

} // namespace lwtest

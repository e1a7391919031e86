#pragma once

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace ParkingLot {

// Names, plates and gateways come from the servers: a label shows them as
// they are and never reads them as markup (a "<img>" naming a local file).
inline void MakeLabelsPlain(QWidget* root)
{
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    for (QLabel* label : labels)
        label->setTextFormat(Qt::PlainText);
}

// Tool tips guess rich text as well.
inline QString PlainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace ParkingLot

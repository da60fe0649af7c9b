#pragma once
// Controls made with their object names, by which the program's logic and
// the tests find them. Texts are taken as they stand.
#include <QLabel>
#include <QString>

namespace shell {

template <class Widget>
Widget *MakeNamed(const QString &name, QWidget *parent)
{
    auto *w = new Widget(parent);
    w->setObjectName(name);
    return w;
}

// The kinds made with a text: check and radio buttons, push buttons, group boxes.
template <class Widget>
Widget *MakeNamed(const QString &name, const QString &text, QWidget *parent)
{
    auto *w = new Widget(text, parent);
    w->setObjectName(name);
    return w;
}

// A label that shows its text as plain text, never as markup.
inline QLabel *PlainLabel(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *l = MakeNamed<QLabel>(name, text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace shell

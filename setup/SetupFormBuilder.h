#pragma once
// Makes the widgets of a setup or name dialog under their names, with their
// design captions, and the parts every one of these dialogs has: the white
// head with the logger picture, the buttons below, the status bar.
#include "setup/SetupDialogForm.h"

#include "platform/gui/DateTimePicker.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>

namespace setup {

// Makes the widgets under their names and lays them out.
class SetupFormBuilder {
public:
    using C = SetupControl;
    using UpDown = platform::gui::UpDown;
    using DateTimePicker = platform::gui::DateTimePicker;

    explicit SetupFormBuilder(SetupDialogForm &form) : m_form(form) {}

    template <class W>
    W *make(C control, QWidget *parent)
    {
        auto *w = new W(parent);
        m_form.registerControl(control, w);
        return w;
    }
    QLabel *label(C control, QWidget *parent, const QString &text)
    {
        auto *l = make<QLabel>(control, parent);
        l->setText(text);
        // Texts from the language files are shown as they stand, never as markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    QCheckBox *checkBox(C control, QWidget *parent, const QString &text, bool checked = false)
    {
        auto *b = make<QCheckBox>(control, parent);
        b->setText(text);
        b->setChecked(checked);
        return b;
    }
    QRadioButton *radio(C control, QWidget *parent, const QString &text, bool checked = false)
    {
        auto *b = make<QRadioButton>(control, parent);
        b->setText(text);
        b->setChecked(checked);
        return b;
    }
    QPushButton *button(C control, QWidget *parent, const QString &text)
    {
        auto *b = make<QPushButton>(control, parent);
        b->setText(text);
        b->setAutoDefault(false);
        return b;
    }
    // A box with its caption as a bold heading in its first row, like the
    // boxes headed by a label of their own; what it holds goes below.
    QGroupBox *group(C control, QWidget *parent, const QString &title)
    {
        auto *g = make<QGroupBox>(control, parent);
        auto *content = new QVBoxLayout(g);
        auto *heading = new QLabel(title, g);
        heading->setTextFormat(Qt::PlainText);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        content->addWidget(heading);
        m_form.m_groupHeadings.insert(static_cast<int>(control), heading);
        return g;
    }
    static QVBoxLayout *content(QGroupBox *g) { return static_cast<QVBoxLayout *>(g->layout()); }
    template <class L>
    static L *inside(QGroupBox *g)
    {
        auto *l = new L;
        content(g)->addLayout(l);
        return l;
    }
    QLineEdit *edit(C control, QWidget *parent, const QString &text = QString(), int width = 0)
    {
        auto *e = make<QLineEdit>(control, parent);
        e->setText(text);
        if (width > 0)
            e->setFixedWidth(width);
        return e;
    }
    UpDown *upDown(C control, QWidget *parent, int min, int max, QLineEdit *associate = nullptr)
    {
        auto *u = make<UpDown>(control, parent);
        u->SetRange(min, max);
        if (associate)
            u->SetAssociate(associate);
        return u;
    }
    DateTimePicker *picker(C control, QWidget *parent, DateTimePicker::Kind kind)
    {
        auto *p = new DateTimePicker(kind, parent);
        m_form.registerControl(control, p);
        return p;
    }
    QAction *menuItem(C control, QMenu *menu, const QString &text)
    {
        QAction *a = text.isEmpty() ? menu->addSeparator() : menu->addAction(text);
        m_form.registerControl(control, a);
        return a;
    }

    // An edit with its up-down beside it, as one cell.
    static QHBoxLayout *pair(QWidget *first, QWidget *second)
    {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch(1);
        return row;
    }
    static QHBoxLayout *row(std::initializer_list<QWidget *> widgets, bool stretch = true)
    {
        auto *r = new QHBoxLayout;
        for (QWidget *w : widgets)
            r->addWidget(w);
        if (stretch)
            r->addStretch(1);
        return r;
    }
    // A box whose title is a label of its own (the label is enabled and
    // disabled with what it heads); the label is the box's first row.
    QGroupBox *labelledGroup(C control, C title, QWidget *parent, const QString &text, QVBoxLayout *&content)
    {
        QGroupBox *g = make<QGroupBox>(control, parent);
        content = new QVBoxLayout(g);
        QLabel *l = label(title, g, text);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        content->addWidget(l);
        return g;
    }
    static int digitsWidth(const QWidget *w, int characters)
    {
        return w->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 14;
    }


    // The white head: the logger picture, the bold headline and the
    // explanation below it, which wraps.
    QWidget *head(SetupControl headline, const QString &headlineText, SetupControl explanation,
                  const QString &explanationText);
    // The one-panel status bar at the foot (the form's status text).
    QWidget *statusBar();
    // The name edits (16 characters at most) with their labels, one row each.
    struct NameRow {
        C label;
        const char *text;
        C edit;
    };
    void nameRows(QGroupBox *box, std::initializer_list<NameRow> rows);
    // The quick choices of the start time (first) and the stop time (second).
    void quickChoiceMenus(QMenu *&startMenu, QMenu *&stopMenu);
    // The dialog: the head, the body (the first part stretched), the bottom
    // row and the status bar, at the size they need.
    void layOut(QWidget *head, std::initializer_list<QWidget *> body, QLayout *bottom, QWidget *status);
    // The start-up timer, disabled.
    void startUpTimer(int milliseconds);

    // A handler of the logic run when a radio button is ticked, a check
    // box changes or a button is clicked.
    template <class Logic, class Owner>
    void onTicked(Logic &logic, C control, void (Owner::*handler)())
    {
        QObject::connect(static_cast<QRadioButton *>(m_form.Widget(control)), &QRadioButton::toggled, &m_form,
                         [&logic, handler](bool on) {
                             if (on)
                                 (logic.*handler)();
                         });
    }
    template <class Logic, class Owner>
    void onToggled(Logic &logic, C control, void (Owner::*handler)())
    {
        QObject::connect(static_cast<QCheckBox *>(m_form.Widget(control)), &QCheckBox::toggled, &m_form,
                         [&logic, handler] { (logic.*handler)(); });
    }
    template <class Logic, class Owner>
    void onClick(Logic &logic, C control, void (Owner::*handler)())
    {
        QObject::connect(static_cast<QPushButton *>(m_form.Widget(control)), &QPushButton::clicked, &m_form,
                         [&logic, handler] { (logic.*handler)(); });
    }

protected:
    SetupDialogForm &m_form;
};

} // namespace setup

#pragma once
// Shared set-up of the notes editor tests: German texts from the built
// language file, a scripted message responder and a temporary folder.
#include "tests/common/ScriptedAnswers.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace notes_test {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Types into a widget as the keyboard would: printable text, or a key.
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}
inline void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

class NotesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(QString());
        platform::gui::ClearAskedMessages();
        test_common::AnswerInTurn(answers, platform::gui::mrCancel);
    }
    void TearDown() override
    {
        platform::gui::SetMessageResponder({});
        platform::gui::ClearAskedMessages();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    const std::vector<platform::gui::MessageRequest> &asked() const { return platform::gui::AskedMessages(); }

    QTemporaryDir dir;
    std::deque<int> answers;   // answers of the boxes, in order; Cancel when used up
};

} // namespace notes_test

/*
 * Gives each test an empty current folder and answers message boxes without a user. SetUp enters
 * the folder, clears the recorded messages and installs a responder that returns mrOk; TearDown
 * undoes this. Tests place files with writeFile or writeStubInstaller, run the code, then compare
 * askedTexts and readFile.
 */
#pragma once
// A temporary current folder and a recording message responder, for tests
// that let Kelmar look for its installer and write its log.
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelmar::test {

class InCurrentFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Saved before the change so that TearDown can leave the folder before the member's
        // destructor deletes it.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        platform::gui::ClearAskedMessages();
        platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
    }
    void TearDown() override
    {
        platform::gui::SetMessageResponder(nullptr);
        platform::gui::ClearAskedMessages();
        QDir::setCurrent(previous);
    }

    QStringList askedTexts() const
    {
        QStringList texts;
        for (const auto &request : platform::gui::AskedMessages())
            texts << request.text;
        return texts;
    }

    void writeFile(const QString &name, const QByteArray &contents, bool executable = false)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes the contents, so the file is complete before it becomes executable.
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    // An installer that records its arguments, one per line, into installer-args.txt.
    void writeStubInstaller(const QString &name, bool executable = true)
    {
        writeFile(name,
                  "#!/bin/sh\n"
                  "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > installer-args.tmp\n"
                  "mv installer-args.tmp installer-args.txt\n",
                  executable);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(folder.filePath(name));
        // A missing file reads as empty, so a comparison with expected contents fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString previous;
};

} // namespace kelmar::test

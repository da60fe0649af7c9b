#pragma once
// A loader's texts read from a language file, with the missing-key log in a
// temporary folder. The German file is loaded again afterwards and the
// language settings put back, so the next test starts from the built-in texts.
#include "platform/Cp1252.h"
#include "platform/LanguageText.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace test_common {

class LanguageLoadTest : public ::testing::Test {
protected:
    explicit LanguageLoadTest(std::function<void()> loader) : m_loader(std::move(loader)) {}

    void SetUp() override
    {
        m_savedFile = platform::LanguageFile();
        m_savedLog = platform::MissingKeyLog();
        platform::SetMissingKeyLog(dir.filePath("Language.log"));
    }
    void TearDown() override
    {
        loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetLanguageFile(m_savedFile);
        platform::SetMissingKeyLog(m_savedLog);
    }
    // A language file of the test's own (Windows-1252, as shipped ones are).
    QString writeLanguageFile(const QString &text) const
    {
        const QString path = dir.filePath("Language_XX.ini");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(platform::toCp1252(text));
        return path;
    }
    void loadFrom(const QString &path) const
    {
        platform::SetLanguageFile(path);
        m_loader();
    }
    QString missingKeys() const
    {
        QFile log(dir.filePath("Language.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }

    QTemporaryDir dir;

private:
    std::function<void()> m_loader;
    QString m_savedFile, m_savedLog;
};

} // namespace test_common

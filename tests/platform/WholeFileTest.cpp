// Files written whole: a kill or a full disk at any moment of a write leaves
// the old contents or the new under the final name, beside the file and in
// place (where the folder takes no new file, with the copy in the per-user
// folder that the next start puts back); and the temporary files kills leave
// are removed at the next write into their folder, no other file.
#include "PlatformTestSupport.h"
#include "platform/IniFile.h"
#include "platform/WholeFile.h"
#include "tests/common/WriteFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using platform_test::readBytes;
using platform_test::writeBytes;
using test_common::MakeHourOld;
using test_common::ReadOnlyFolderScope;
using test_common::UserDirScope;
using test_common::WriteFaultScope;
using Kind = platform::WriteFault::Kind;

namespace {

const QByteArray kOld = "[Access]\r\nMode=FreeDataDir\r\nPath=/data/measurements/\r\n";
const QByteArray kLonger = "[Access]\r\nMode=UserDir\r\n\r\n[Permission]\r\nCheck=1\r\n\r\n[Start]\r\nOnline=1\r\n";
const QByteArray kShorter = "[Access]\r\nMode=AppDir\r\n";

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(user()));
    }
    QString folder() const { return m_dir.filePath(QStringLiteral("ini")); }
    QString user() const { return m_dir.filePath(QStringLiteral("user")) + QLatin1Char('/'); }
    QString file() const { return QDir(folder()).filePath(QStringLiteral("Access.ini")); }
    QStringList entries(const QString &where) const
    {
        return QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList copies() const { return entries(RecoveryFolder()); }

    QTemporaryDir m_dir;
    UserDirScope m_user{user()};
};

} // namespace

// Every moment of a write: before its first byte, half way, and with every
// byte written but nothing after it. A full disk fails the write and leaves
// the old contents at once; a kill leaves them, or the new ones, once the
// next start has recovered; never a part, never an empty file.
TEST_F(WholeFileTest, AKillOrAFullDiskAtAnyMomentLeavesTheOldContentsOrTheNew)
{
    struct Case {
        bool inPlace;
        Kind fault;
        const QByteArray *contents;
        qint64 written;
    };
    std::vector<Case> cases;
    for (const bool inPlace : {false, true})
        for (const Kind fault : {Kind::DiskFull, Kind::Kill})
            for (const QByteArray *contents : {&kLonger, &kShorter})
                for (const qint64 written : {qint64(0), contents->size() / 2, contents->size()})
                    cases.push_back({inPlace, fault, contents, written});

    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.inPlace ? "in place" : "beside") << ", "
                                        << (c.fault == Kind::Kill ? "kill" : "full disk") << " after " << c.written
                                        << " of " << c.contents->size() << " bytes");
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        QDir(RecoveryFolder()).removeRecursively();
        writeBytes(file(), kOld);
        {
            std::optional<ReadOnlyFolderScope> readOnly;
            if (c.inPlace)
                readOnly.emplace(folder());
            WriteFaultScope fault(c.fault, c.written, c.inPlace);
            QString error;
            EXPECT_FALSE(WriteWholeFile(file(), *c.contents, InPlace::WithRecoveryCopy, &error));
            EXPECT_TRUE(fault.Met());
            EXPECT_FALSE(error.isEmpty());
            if (c.fault == Kind::DiskFull) {
                EXPECT_EQ(readBytes(file()), kOld);
                EXPECT_TRUE(copies().isEmpty()) << "the old contents are back, the copy goes";
            }
        }
        // The next start.
        RecoverInterruptedWrites();
        const QByteArray after = readBytes(file());
        EXPECT_TRUE(after == kOld || after == *c.contents) << after.toStdString();
        EXPECT_TRUE(copies().isEmpty());
        // Nothing of ours beside the file but what a kill left under its temporary name.
        QStringList left = entries(folder());
        left.removeOne(QStringLiteral("Access.ini"));
        EXPECT_EQ(left.size(), !c.inPlace && c.fault == Kind::Kill ? 1 : 0) << left.join(' ').toStdString();
        for (const QString &name : left)
            EXPECT_TRUE(name.startsWith(QLatin1String(".quorvel-")) && name.endsWith(QLatin1String(".part")));
    }
}

// The plain roads: a new file, a file replaced beside it (keeping its
// permissions), a file written in place; and where no file can be made beside
// it, no file to write in place or no per-user folder for the copy, the write
// is refused rather than risk the file.
TEST_F(WholeFileTest, WrittenBesideOrInPlaceAndRefusedWithoutRoomForTheCopy)
{
    ASSERT_TRUE(WriteWholeFile(file(), kOld, InPlace::Refuse));
    EXPECT_EQ(readBytes(file()), kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(file()).constData(), 0660), 0);
    ASSERT_TRUE(WriteWholeFile(file(), kLonger, InPlace::Refuse));
    EXPECT_EQ(readBytes(file()), kLonger);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(entries(folder()), QStringList{"Access.ini"});

    {
        ReadOnlyFolderScope readOnly(folder());
        QString error;
        ASSERT_TRUE(WriteWholeFile(file(), kShorter, InPlace::WithRecoveryCopy));
        EXPECT_EQ(readBytes(file()), kShorter);
        EXPECT_FALSE(WriteWholeFile(QDir(folder()).filePath("New.ini"), kShorter, InPlace::WithRecoveryCopy))
            << "in place needs a file to write";
        UserDirScope noUserFolder({});
        EXPECT_FALSE(WriteWholeFile(file(), kOld, InPlace::WithRecoveryCopy, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readBytes(file()), kShorter);
    }
    EXPECT_EQ(entries(folder()), QStringList{"Access.ini"});
    EXPECT_TRUE(copies().isEmpty());
}

// The next start takes only what is its own to take: a copy that a running
// write holds stays, a file that holds its new contents whole keeps them, a
// file that has gone is not made again.
TEST_F(WholeFileTest, TheNextStartPutsBackOnlyWhatAKillBrokeOff)
{
    const QString other = QDir(folder()).filePath(QStringLiteral("Quorvel.ini"));
    struct Case {
        const char *what;
        qint64 written;
        bool lockCopy, removeFile;
        QByteArray expected;   // empty: no file
        bool copyKept;
    };
    const Case cases[] = {
        {"broken off", 5, false, false, kOld, false},
        {"all bytes written", kLonger.size(), false, false, kLonger, false},
        {"a write still runs", 5, true, false, kLonger.left(5) + kOld.mid(5), true},
        {"the file has gone", 5, false, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(RecoveryFolder()).removeRecursively();
        writeBytes(file(), kOld);
        writeBytes(other, "untouched");
        {
            ReadOnlyFolderScope readOnly(folder());
            WriteFaultScope kill(Kind::Kill, c.written, true);
            EXPECT_FALSE(WriteWholeFile(file(), kLonger, InPlace::WithRecoveryCopy));
        }
        ASSERT_EQ(copies().size(), 1);
        int lock = -1;
        if (c.lockCopy) {
            lock = ::open(QFile::encodeName(RecoveryFolder() + copies()[0]).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        }
        if (c.removeFile)
            QFile::remove(file());
        RecoverInterruptedWrites();
        if (lock >= 0)
            ::close(lock);
        EXPECT_EQ(QFileInfo::exists(file()), !c.expected.isEmpty());
        EXPECT_EQ(readBytes(file()), c.expected);
        EXPECT_EQ(copies().size(), c.copyKept ? 1 : 0);
        EXPECT_EQ(readBytes(other), "untouched");
    }
}

// What a kill leaves under a temporary name goes at the next write into that
// folder, by any writer: names of ours, not locked, not just made; nothing
// else, not even the temporary names of other programs.
TEST_F(WholeFileTest, StaleTemporaryFilesGoAtTheNextWriteIntoTheirFolder)
{
    struct Writer {
        const char *what;
        std::function<bool(const QString &)> write;
    };
    const Writer writers[] = {
        {"bytes", [](const QString &path) { return WriteWholeFile(path, kOld, InPlace::Refuse); }},
        {"ini", [](const QString &path) {
             TIniFile(path).WriteString("Access", "Mode", "AppDir");
             return true;
         }},
        {"device", [](const QString &path) {
             WholeFileWriter writer(path);
             return writer.Open() && writer.Device()->write(kOld) == kOld.size() && writer.Commit();
         }},
    };
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.what);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QDir dir(folder());
        // A kill just before the rename: the whole new file under its temporary name.
        {
            WriteFaultScope kill(Kind::Kill, kLonger.size(), false);
            EXPECT_FALSE(WriteWholeFile(dir.filePath("out.pdf"), kLonger, InPlace::Refuse));
        }
        const QStringList killed = entries(folder());
        ASSERT_EQ(killed.size(), 1);
        EXPECT_EQ(readBytes(dir.filePath(killed[0])), kLonger);
        ASSERT_TRUE(MakeHourOld(dir.filePath(killed[0])));

        auto make = [&](const char *name, bool old) {
            writeBytes(dir.filePath(name), "part of a write");
            if (old)
                MakeHourOld(dir.filePath(name));
            return QString::fromLatin1(name);
        };
        const QStringList stale = {killed[0], make(".readout-Ab3dE9.part", true)};
        const QString running = make(".quorvel-Run123.part", true);
        const int lock = ::open(QFile::encodeName(dir.filePath(running)).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        const QStringList kept = {
            running,
            make(".quorvel-Fresh1.part", false),
            make("Access.ini.GsJYvB", true),     // another program's temporary name
            make("out.pdf.Jsumir", true),
            make(".quorvel-Ab3d.part", true),
            make("quorvel-Ab3dE9.part", true),
        };
        ASSERT_TRUE(w.write(dir.filePath("target.set")));
        ::close(lock);
        for (const QString &name : stale)
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
        for (const QString &name : kept)
            EXPECT_EQ(readBytes(dir.filePath(name)), "part of a write") << name.toStdString();
        QStringList expected = kept + QStringList{"target.set"};
        expected.sort();
        EXPECT_EQ(entries(folder()), expected);
    }
}

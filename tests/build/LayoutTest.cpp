#include <QFileInfo>
#include <gtest/gtest.h>

// The program folder beside the executables holds the run-time files.
TEST(ProgramFolder, HoldsExecutablesAndIniFolder)
{
    const QString dir = QUORVEL_PROGRAM_DIR;
    EXPECT_TRUE(QFileInfo(dir + "/Quorvel").isExecutable());
    EXPECT_TRUE(QFileInfo(dir + "/Kelmar").isExecutable());
    EXPECT_TRUE(QFileInfo(dir + "/ini").isDir());
}

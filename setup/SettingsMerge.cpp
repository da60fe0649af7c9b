#include "setup/SettingsMerge.h"

#include "link/ElementMap.h"
#include "link/FormUlvra.h"
#include "platform/AppContext.h"

#include <algorithm>

using namespace qzlink;

namespace setup {

namespace {
// ByteS: the logger's start and stop sources, alarm type and error byte
// (bytes 7 to 10), and single bits of its state: ISLOG(R), HASDS(R),
// HASTE(R) in byte 12, ISFULL in byte 14, LOWPOWER in byte 15.
constexpr int kLoggerBytesFirst = 7;
constexpr int kLoggerBytesLast = 10;
struct LoggerBits {
    int byte;
    uint8_t mask;
};
constexpr LoggerBits kLoggerBits[] = {{12, 0x07}, {14, 0x20}, {15, 0x02}};

// WordS: the six alarm limits, ALARMDELAY, RTCLCDON and INMODE come from the file.
constexpr int kFileWords[] = {0, 1, 2, 3, 4, 5, 6, 8, 20};
// LongS: STARTTIME, STOPTIME, RTCMEAS, MEMORY, PREFILL and PREVAL.
constexpr int kFileLongs[] = {3, 4, 6, 7, 13, 14};
constexpr int kIntervalLong = 6;
constexpr int32_t kSecondsPerDay = 86400;
} // namespace

QString SettingsFolder()
{
    return platform::App().DataDir + QStringLiteral("Settings/");
}

void MergeFileImageIntoEdit(TFormUlvra &image)
{
    const LoggerFileImage &file = image.FileImage;
    const LoggerParameterImage &logger = image.ReadImage;
    LoggerEditImage &edit = image.EditImage;

    edit.ByteS = file.ByteS;
    std::copy(logger.ByteS.begin() + kLoggerBytesFirst, logger.ByteS.begin() + kLoggerBytesLast + 1,
              edit.ByteS.begin() + kLoggerBytesFirst);
    for (const LoggerBits &bits : kLoggerBits)
        edit.ByteS[size_t(bits.byte)] =
            uint8_t((edit.ByteS[size_t(bits.byte)] & ~bits.mask) | (logger.ByteS[size_t(bits.byte)] & bits.mask));

    edit.WordS = logger.WordS;
    for (int word : kFileWords) {
        edit.WordS[size_t(2 * word)] = file.WordS[size_t(2 * word)];
        edit.WordS[size_t(2 * word + 1)] = file.WordS[size_t(2 * word + 1)];
    }

    edit.LongS = logger.LongS;
    for (int value : kFileLongs) {
        uint32_t v = ReadGroup(file.LongS, value * kGroupSize);
        // An interval of a day or more counts from the day's start (the
        // remainder keeps the sign of the file's value).
        if (value == kIntervalLong)
            v = static_cast<uint32_t>(static_cast<int32_t>(v) % kSecondsPerDay);
        WriteGroup(edit.LongS, value * kGroupSize, v);
    }

    edit.StringS = file.StringS;
}

} // namespace setup

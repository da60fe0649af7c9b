#pragma once
// Images of a simulated display logger for the setup dialog's tests and its
// screenshot program (no test framework in here).
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "simlogger/SimModel.h"

#include <QString>

#include <cstdint>

namespace setup_images {

inline uint32_t LoggerSeconds(platform::TDateTime t)
{
    return static_cast<uint32_t>(qzlink::QZLogDecode.DateTimeToLoggerSeconds(t));
}

// A logger set up with every kind of setting: limits in Fahrenheit (whole
// half degrees, exact in both units), three alarms, delay, start and stop at
// fixed times, free LED pattern, beeper cycle, display sleep, names.
inline void ConfigureEverySetting(simlogger::SimModel &m)
{
    const bool elvik = m.GetModel() == simlogger::Model::Elvik;
    const int per = elvik ? 1 : 10;   // hundredths, or tenths on the Elvik kind, per tenth of a unit
    m.SetFlag("ISFAHR", true);
    m.SetElement("ALARMLOW_TINT", -55 * per);
    m.SetElement("ALARMHIGH_TINT", 255 * per);
    m.SetElement("ALARMLOW_TEXT", -1500 * per);
    m.SetElement("ALARMHIGH_TEXT", 800 * per);
    m.SetElement("ALARMLOW_HUM", 150 * per);
    m.SetElement("ALARMHIGH_HUM", 905 * per);
    for (const char *flag : {"ALARMTINTLO", "ALARMTEXTHI", "ALARMHUMIDITYHI", "RESETALARMONDROP", "BLINKGNONMSCLK",
                             "USETE", "CANMODE", "MUTE", "ALARMDELAYRESET", "LOWPOWER", "ONLYONCE", "CANSTOPREED"})
        m.SetFlag(flag, true);
    m.SetFlag("CANSTARTBTN", false);
    m.SetElement("RTCMEAS", 300);
    m.SetElement("ALARMDELAY", 900);
    m.SetElement("RTCLCDON", 45);
    m.SetElement("RTCMEASDISP", 15);
    m.SetElement("BLINKREDONERR", 4);
    m.SetElement("BLINKONARMED", 2);
    m.SetElement("BLINKREDONALARM", 3);
    m.SetElement("BlinkLedRdS.LOOP", 6);
    m.SetElement("BlinkLedRdS.PATTERN[0]", 0b1011);   // slot 2 off before slot 3 on: a free pattern
    m.SetElement("BlinkLedRdS.PATTERN[1]", 0x80000001);
    m.SetElement("BEEPONERR", 5);
    m.SetElement("BeepS.LOOP", 10);
    m.SetElement("BeepS.PATTERN[0]", 0x3F);
    const platform::TDateTime now = platform::Now();
    m.SetElement("STARTTIME", LoggerSeconds(now + 2.25));
    m.SetElement("STOPTIME", LoggerSeconds(now + 10.5));
    m.SetElement("MEMORY", 60416);
    m.SetElementText("HISTORY 3", QStringLiteral("22"));
    m.SetElementText("NAME", QString::fromUtf8("Kühlraum 3"));
    m.SetElementText("OPERATOR", QStringLiteral("exactly16chars!!"));
}


} // namespace setup_images

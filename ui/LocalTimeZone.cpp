/*
 * Points TZ at the system's zone file unless the environment already sets it.
 */
#include "LocalTimeZone.h"

#include <QtGlobal>

void ReadLocalTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

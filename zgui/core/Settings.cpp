/*
 * Holds the one copy of the settings in force, made with the defaults on first access and
 * overwritten as a whole by setCurrent().
 */
#include "zgui/core/Settings.h"

namespace ZGUI {

namespace {
Settings& inForce() {
    static Settings settings;
    return settings;
}
}  // namespace

const Settings& Settings::current() { return inForce(); }

void Settings::setCurrent(const Settings& settings) { inForce() = settings; }

}  // namespace ZGUI

/*
 * Holds the shared screen set, created empty on first use.
 */
#include "screenbase/Screens.h"

Screens* Screens::instance() {
    static Screens screens;
    return &screens;
}

#include "front/LogoScreens.h"

LogoScreens::LogoScreens() { setName("logoscreens"); }

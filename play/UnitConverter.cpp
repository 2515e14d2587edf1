#include "play/UnitConverter.h"

UnitConverter* UnitConverter::sInstance = nullptr;

UnitConverter* UnitConverter::instance() {
    if (!sInstance) sInstance = new UnitConverter;
    return sInstance;
}

void UnitConverter::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

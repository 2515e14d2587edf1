#include "front/EntityGallery.h"

EntityGallery::EntityGallery() { setName("entitygallery"); }

#include "WorldPictures.h"

#include "world/WorldHost.h"
#include "zgui/core/Random.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

namespace {

// "look", 64 x 64: "goo1" 32 x 32, "leg" 32 x 16, "eye" 16 x 16, "wide"
// 64 x 32, and "poster", a 20 x 10 crop of a picture 200 x 100.
const char* const kLookMaps = R"(<imagemaps>
  <imagemap name="look" width="64" height="64">
    <cell name="goo1" x1="0" y1="0" x2="32" y2="32"/>
    <cell name="leg" x1="32" y1="0" x2="64" y2="16"/>
    <cell name="eye" x1="32" y1="16" x2="48" y2="32"/>
    <cell name="wide" x1="0" y1="32" x2="64" y2="64"/>
    <cell name="poster" x1="48" y1="16" x2="64" y2="26" origwidth="200" origheight="100"/>
  </imagemap>
</imagemaps>
)";

// Looping "walk" (priority 5) and "blink" (priority 2) of 1 s, a looping
// "small" of 1 s and a "once" of 0.5 s that ends; "trot" and "pace", looping
// frames of one timing (0.9 s shared 1:2:1), "amble" of the same length
// shared 2:1:1, and "halt", trot's timing without looping.
const char* const kLookDefs = R"(<animationdefs>
  <animationdef name="walk" imagemap="look" time="1" looping="true" priority="5"
                extentx1="-20" extentx2="30" extenty1="-10" extenty2="12">
    <frame cellname="leg"/>
  </animationdef>
  <animationdef name="blink" imagemap="look" time="1" looping="true" priority="2"
                extentx1="-25" extentx2="10" extenty1="-15" extenty2="5">
    <frame cellname="eye"/>
  </animationdef>
  <animationdef name="small" imagemap="look" time="1" looping="true">
    <frame cellname="eye"/>
  </animationdef>
  <animationdef name="once" imagemap="look" time="0.5">
    <frame cellname="leg"/>
  </animationdef>
  <animationdef name="trot" imagemap="look" time="0.9" looping="true">
    <frame cellname="leg" time="1"/><frame cellname="eye" time="2"/><frame cellname="leg" time="1"/>
  </animationdef>
  <animationdef name="pace" imagemap="look" time="0.9" looping="true">
    <frame cellname="eye" time="1"/><frame cellname="wide" time="2"/><frame cellname="eye" time="1"/>
  </animationdef>
  <animationdef name="amble" imagemap="look" time="0.9" looping="true">
    <frame cellname="eye" time="2"/><frame cellname="wide" time="1"/><frame cellname="eye" time="1"/>
  </animationdef>
  <animationdef name="halt" imagemap="look" time="0.9">
    <frame cellname="leg" time="1"/><frame cellname="eye" time="2"/><frame cellname="leg" time="1"/>
  </animationdef>
</animationdefs>
)";

const char* const kSounds = R"(<soundeffects>
  <sound name="tick" mintimeapart="0"><sample filename="tick"/></sound>
  <sound name="tock" mintimeapart="0"><sample filename="tock"/></sound>
</soundeffects>
)";

}  // namespace

WorldPictures::WorldPictures() {
    writeFile("graphics/imagemaps.xml", kLookMaps);
    writeFile("animationdefs.xml", kLookDefs);
    writeFile("sounds/soundeffects.xml", kSounds);
    writePicture("graphics/look.png", 64, 64, 0xffffffffu);
    rescan();
    ZGUI::ImageMaps::instance()->get("look")->loadAllGraphics();
    ZGUI::AnimationDefs::instance();
}

WorldPictures::~WorldPictures() {
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::Shapes::deleteInstance();
    ZGUI::StringTable::deleteInstance();
    ZGUI::Random::deleteInstance();
}

#pragma once
// The plain values of an entity: everything a copy of the entity carries as
// it stands, copied in one assignment. A value added here is copied with the
// rest. What a copy does not carry as it stands stays on ElementEntity
// itself, whose copy constructor handles it: the owned sprite, looks and
// components, the controllers, the body, the links to the level, and the
// values a copy starts afresh (the custom-coverage mark, the particle
// conversion flag, the applied force).
//
// Units as on ElementEntity: world units (y down), degrees, seconds.
#include "platform/str.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"

class SoundEffect;
class SoundEffectLoop;

namespace ZGUI {
class AnimationDef;
class ImageMapCellPair;
}  // namespace ZGUI

struct EntitySettings {
    // What every update reads, an update at rest included, and the engine's
    // walk over the entities: kept together at the front of the entity, in
    // a few cache lines.
    ZGUI::Vector2d pos;
    double angle = 0.0;
    double width = 50.0;
    double diameter = 1.0;
    double actualArea = 10.0;
    double displayArea = 10.0;
    double throbArea = 10.0;
    double throbTime = 1000.0;
    double livedFor = 0.0;
    double timeSinceDamage = 1000.0;
    double outOfBoundsFor = 0.0;
    double ignoreIfBiggerArea = 8.0;
    SoundEffectLoop* loopSound = nullptr;
    SoundEffectLoop* firstLoopSound = nullptr;
    int loopSoundVoice = -1;
    int firstLoopSoundVoice = -1;
    // The look in use, an index into the entity's looks; -1 none.
    int currentVisualRep = -1;
    int aiCategory = -1;
    bool removeFromEngine = false;
    bool beingEaten = false;
    bool dead = false;
    bool startAnimAtRandom = false;
    bool player = false;
    bool flipY = false;
    bool staticBody = false;
    bool alwaysDeadlyToGoo = false;
    bool hasLifeLength = false;

    // Identity and bookkeeping.
    str name;
    str displayName;
    bool useOthersInterVars = false;
    int eatenEntityIndex = -1;
    bool randomCatName = false;
    int special = 0;
    int transferLevels = 1;
    bool wasEmitted = false;

    // Place and look.
    int clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
    ZGUI::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    ZGUI::Colour effectColour{1.0f, 1.0f, 1.0f, 1.0f};
    ZGUI::ImageMapCellPair* cellPair = nullptr;
    ZGUI::AnimationDef* animationDef = nullptr;
    bool dontUseMini = false;
    int shadowType = 0;
    ZGUI::ImageMapCellPair* shadowPair = nullptr;
    ZGUI::Vector2d shadowSourceOffsetEnt;
    ZGUI::Vector2d shadowOffsetEnt;
    double shadowWidthEnt = 1.0;
    double shadowHeightEnt = 1.0;
    double shadowOpacity = 0.3;
    double minShadowWidth = 25.0;
    double animFeetDistFromCenter = 0.4;

    // Size.
    double height = 50.0;
    int naturalWidth = 50;
    int naturalHeight = 50;
    double aspectRatio = 1.0;
    double naturalDiameter = 1.0;
    double drawScale = 1.0;
    double areaCoverage = 0.6;
    double initialArea = -1.0;

    // Motion and physics.
    double linearDamping = 4.0;
    double angularDamping = 4.0;
    ZGUI::Vector2d initialVel;
    double initialAngularVel = 0.0;
    bool directedTravel = false;
    bool moveToTurn = false;
    double turnRadius = 1.5;
    double maxAngularVel = 360.0;
    double angularAccel = 1000.0;
    bool smoothTurn = true;
    bool allowTurn = false;
    bool allowSpin = false;
    bool wobble = false;
    bool wobbleTurningDown = false;
    bool goThroughEdge = true;
    bool applyForceOnlyInWater = false;
    bool wasUnderwater = false;

    // Damage and life.
    bool growEat = false;
    double lifeLength = 0.0;
    double fracDamageMax = 0.0, fracDamageMaxRatio = 1.0;
    double fracDamageMin = 0.0, fracDamageMinRatio = 1.0;
    bool destroySelfExplosion = false;
    double swallowTime = 0.0;
    double swallowLength = 0.5;
    bool swallowParticlesDone = false;
    ZGUI::Vector2d swallowOffset;
    double swallowStartArea = 10.0;

    // Sounds (effects of the registry); the looping ones and the voices
    // held for them are above.
    SoundEffect* eatenSound = nullptr;
    SoundEffect* normalDeathSound = nullptr;
    SoundEffect* attackSound = nullptr;
    SoundEffect* damageSound = nullptr;

    // Whether the controller in charge is the first one.
    bool activeControllerIsFirst = true;
};

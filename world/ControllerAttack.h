#pragma once
// A creature's attack: it chases a target among the entities it may affect
// (the nearest, or the best-scored smaller one) and may fire projectile
// entities at it. Its priority is its effective priority while it has a
// target, else 0 (defaults 0.6, affect distance 300). After touching a
// static target it backs off for 2 s, steering nothing, and meanwhile no
// avoider may take over.
//
// Units: world units, degrees, seconds; shot width and position in the
// shooter's widths.
#include "platform/str.h"
#include "world/EntityController.h"
#include "zgui/core/Vector2d.h"

class ControllerAttack : public EntityController {
public:
    ControllerAttack();

    bool isAttackingEntity(ElementEntity* e) override { return e && e == target.lock().get(); }
    ElementEntity* getAttackingEntity() override { return target.lock().get(); }
    // The shot prototype's pictures, when a shot is set.
    void setNeededImages() override;
    // Drops a dead or gone target and takes a candidate more than 50 units
    // nearer.
    void updateSelf(const WorldTick& tick, EntityController* active) override;
    double getPriority() override;
    // A target that has gone since the decision is dropped and nothing is
    // steered.
    void doControl(const WorldTick& tick) override;
    bool allowAvoid() override { return !backingOff; }
    // A copy of the settings; the copy starts without a target.
    std::shared_ptr<EntityController> clone() const override;

    void initDefaults();
    void init();
    void setShot(str name) { shotName = std::move(name); }
    void setShotWidth(double w) { shotWidth = w; }
    void setShotSpeed(double s) { shotSpeed = s; }
    void setShotPos(double x, double y) { shotPosX = x, shotPosY = y; }
    void setShotPeriod(double seconds) { shotPeriod = seconds; }
    void setMaxShootDist(double d) { maxShootDist = d; }
    void setAffectBiggestEdible(bool on) { affectBiggestEdible = on; }
    // Where a shot leaves (world units).
    ZGUI::Vector2d getWorldShotPos() const;
    // One shot through the host; nothing when the entity's layer is not found.
    void shoot(WorldHost* host);

    const str& getShot() const { return shotName; }
    double getShotWidth() const { return shotWidth; }
    double getShotSpeed() const { return shotSpeed; }
    ZGUI::Vector2d getShotPos() const { return ZGUI::Vector2d(shotPosX, shotPosY); }
    double getShotPeriod() const { return shotPeriod; }
    double getMaxShootDist() const { return maxShootDist; }
    bool getAffectBiggestEdible() const { return affectBiggestEdible; }
    // Null once the target has gone.
    std::shared_ptr<ElementEntity> getTarget() const { return target.lock(); }
    bool getBackingOff() const { return backingOff; }
    double getShotTimer() const { return shotTimer; }

protected:
    ControllerAttack(const ControllerAttack& other);

private:
    // Not owned: the target may leave the level at any time.
    std::weak_ptr<ElementEntity> target;
    str shotName;
    double shotWidth = 0.0;
    double shotSpeed = 0.0;
    double shotPosX = 0.0, shotPosY = 0.0;
    double shotPeriod = 0.0;
    double maxShootDist = 100000.0;
    bool affectBiggestEdible = false;
    double shotTimer = 1000.0;
    bool backingOff = false;
    double backOffTime = 0.0;
};

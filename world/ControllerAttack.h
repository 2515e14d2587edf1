#pragma once
// A creature's chase: it steers toward the entities its affect rules name and,
// given a shot, fires copies of that prototype at them. It holds the settings
// the entity definitions give it; it neither steers nor fires.
#include "platform/str.h"
#include "world/EntityController.h"
#include "zgui/core/Vector2d.h"

class ControllerAttack : public EntityController {
public:
    ControllerAttack() = default;

    std::shared_ptr<EntityController> clone() const override;

    // The projectile's prototype name; empty: the controller never fires.
    void setShot(const str& name) { shot = name; }
    const str& getShot() const { return shot; }
    // The projectile's width, in shooter widths.
    void setShotWidth(double w) { shotWidth = w; }
    double getShotWidth() const { return shotWidth; }
    // The projectile's launch speed.
    void setShotSpeed(double s) { shotSpeed = s; }
    double getShotSpeed() const { return shotSpeed; }
    // The firing point, in shooter widths from its centre.
    void setShotPos(double x, double y) { shotPos = ZGUI::Vector2d(x, y); }
    ZGUI::Vector2d getShotPos() const { return shotPos; }
    // Seconds between shots.
    void setShotPeriod(double s) { shotPeriod = s; }
    double getShotPeriod() const { return shotPeriod; }
    void setMaxShootDist(double d) { maxShootDist = d; }
    double getMaxShootDist() const { return maxShootDist; }
    // Chase the biggest entity it may eat rather than the nearest.
    void setAffectBiggestEdible(bool on) { affectBiggestEdible = on; }
    bool getAffectBiggestEdible() const { return affectBiggestEdible; }

protected:
    ControllerAttack(const ControllerAttack&) = default;

private:
    str shot;
    double shotWidth = 1.0;
    double shotSpeed = 0.0;
    ZGUI::Vector2d shotPos;
    double shotPeriod = 1.0;
    double maxShootDist = 100000.0;
    bool affectBiggestEdible = false;
};

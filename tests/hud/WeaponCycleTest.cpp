// The shipped ninja in the level scene: the weapon button cycles fists, sword and bow (his
// rifle and pistol slots are empty), and once each change is over the HUD shows the select
// button again, with the fire button labelled by what it does.

#include "../common/RealGamePlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/HeroCtrl.h"

namespace {

using game::WeaponState;

class ShippedWeaponCycle : public RealGamePlay {
protected:
    void pressSelectWeapon() {
        engine->virtualInput().pressButton("SelectWeapon");
        run(0.04);
        engine->virtualInput().releaseButton("SelectWeapon");
    }
    static std::string caption(const yk::Ref<yk::Button>& button) {
        const auto* text = button->sceneObject().getComponentInChildren<yk::Text>(true);
        return text ? text->getText() : std::string();
    }
};

TEST_F(ShippedWeaponCycle, FistsSwordBowWithTheSelectButtonBackAfterEachChange) {
    loadLevel(0);
    startPlay();
    game::HeroCtrl* hero = engine->find("Ninja")->getComponent<game::HeroCtrl>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->weapons.rifle_Holster) << "no rifle in the ninja's data";
    EXPECT_FALSE(hero->weapons.pistol_Holster) << "no pistol in the ninja's data";
    ASSERT_EQ(hero->weaponState, WeaponState::None);
    game::HUD& h = hud();

    struct Step {
        WeaponState weapon;
        const char* fire;
    };
    const Step cycle[] = {{WeaponState::Sword, "Slash"},
                          {WeaponState::Bow, "Shoot"},
                          {WeaponState::None, "Punch"},
                          {WeaponState::Sword, "Slash"}};
    for (const Step& s : cycle) {
        pressSelectWeapon();
        run(1.0);  // a stow and the draw after it take 0.65 s
        EXPECT_EQ(hero->weaponState, s.weapon);
        EXPECT_TRUE(h.selectWeaponBtn->sceneObject().activeSelf())
            << "select button hidden with " << int(s.weapon);
        EXPECT_TRUE(h.punchBtn->sceneObject().activeSelf());
        EXPECT_EQ(caption(h.punchBtn), s.fire);
    }
}

}  // namespace

/*
 * Lists the weapon object references by name for reflection. Each string is written separately
 * from its member pointer, so renaming a member does not change the name it is registered under.
 */
#include "Weapons.h"

namespace game {

void Weapons::reflect(yk::FieldList<Weapons>& f) {
    f.field("sword_Hand", &Weapons::sword_Hand)
        .field("sword_Holster", &Weapons::sword_Holster)
        .field("bow_Hand", &Weapons::bow_Hand)
        .field("bow_Holster", &Weapons::bow_Holster)
        .field("bow_Quiver", &Weapons::bow_Quiver)
        .field("bow_Arrow", &Weapons::bow_Arrow)
        .field("rifle_Hand", &Weapons::rifle_Hand)
        .field("rifle_Holster", &Weapons::rifle_Holster)
        .field("pistol_Hand", &Weapons::pistol_Hand)
        .field("pistol_Holster", &Weapons::pistol_Holster)
        .field("surrikens", &Weapons::surrikens);
}

}  // namespace game

/*
 * Recolours its own mesh as objects tagged "Enemy" enter, stay in or leave its trigger volume;
 * other objects change nothing.
 */
#include "ArrowEnemyDetector.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ArrowEnemyDetector::onTriggerEnter(yk::Collider& other) {
    if (other.sceneObject().compareTag("Enemy")) paint(green);
}

void ArrowEnemyDetector::onTriggerStay(yk::Collider& other) {
    if (other.sceneObject().compareTag("Enemy")) paint(green);
}

// When one of two guards leaves, the mesh turns red until the next stay callback for the other
// paints it green again.
void ArrowEnemyDetector::onTriggerExit(yk::Collider& other) {
    if (other.sceneObject().compareTag("Enemy")) paint(red);
}

void ArrowEnemyDetector::paint(const yk::Color& colour) {
    if (auto* mesh = sceneObject().getComponent<yk::MeshRenderer>()) mesh->material.color = colour;
}

void ArrowEnemyDetector::reflect(yk::FieldList<ArrowEnemyDetector>& f) {
    f.field("green", &ArrowEnemyDetector::green).field("red", &ArrowEnemyDetector::red);
}

}  // namespace game

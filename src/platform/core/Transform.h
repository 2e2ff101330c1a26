#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "MathTypes.h"

namespace yk {

class SceneObject;

// Position, rotation and scale of a scene object, and its place in the hierarchy.
// A transform owns its children; world values are cached and refreshed on demand.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& sceneObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void translate(const Vec3& delta, bool worldSpace = false);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformDirection(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    SceneObject* parentObject() const;
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const;
    SceneObject& childObject(size_t i) const { return *children_[i]; }
    // Child named `path` ("A/B/C"; a numeric segment is a child index), or null.
    Transform* find(std::string_view path) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    // Moves this object under `parent` (null: to the scene's roots). With worldStays the world
    // pose is kept; otherwise the local pose is.
    void setParent(Transform* parent, bool worldStays = true);

    // Bumped on every change, so readers (renderer, physics) can skip unchanged objects.
    uint32_t version() const { return version_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneLoader;
    friend class Instantiator;
    friend class Engine;
    void markDirty();
    void refreshWorld() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace yk

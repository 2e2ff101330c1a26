/*
 * Keeps the local pose as the stored truth and derives the world matrix and rotation from it when
 * they are read. Setters for world values convert into the parent's space and end in the local
 * setters, which mark the transform and its descendants dirty; the next read refreshes the
 * ancestors first, then this node. The hierarchy is also edited here: the owning pointer of an
 * object moves between a parent's child list and the scene's roots, while the object stays at its
 * address.
 */
#include "Transform.h"

#include <algorithm>
#include <charconv>

#include "MathUtil.h"
#include "Scene.h"
#include "SceneObject.h"

namespace yk {

void Transform::markDirty() {
    // Counted before the early return, so several changes between two reads each raise the
    // version.
    ++version_;
    // A dirty node's descendants are dirty already, because refreshing a child refreshes its
    // ancestors first. The walk can stop here; code that clears dirty_ must keep that rule.
    if (dirty_) return;
    dirty_ = true;
    for (auto& c : children_) c->transform().markDirty();
}

void Transform::refreshWorld() const {
    if (!dirty_) return;
    // Points are scaled first, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // The rotation is tracked beside the matrix, whose columns also carry scale. Normalizing
        // stops rounding errors from building up along deep chains.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}
Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(math::euler(d)); }

const Mat4& Transform::localToWorld() const {
    refreshWorld();
    // A reference to the cache: its contents change at a later refresh, so copy the matrix to keep
    // an old pose.
    return world_;
}
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }
Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}
// Reads the lengths of the matrix columns, so the sign of a mirrored scale is not reported: (-2,
// 1, 1) on a root reads as (2, 1, 1).
Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void Transform::setRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}
Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vec3& d) { setRotation(math::euler(d)); }

Vec3 Transform::forward() const { return rotation() * axis::kForward; }
Vec3 Transform::right() const { return rotation() * axis::kRight; }
Vec3 Transform::up() const { return rotation() * axis::kUp; }

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 d = target - position();
    // Too close to define a direction; the rotation is left as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::lookRotation(d, worldUp));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    const Quat q = math::euler(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so a length of 1 moves one world unit even on an
    // object of scale 2.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

SceneObject* Transform::parentObject() const { return parent_ ? &parent_->owner_ : nullptr; }
Transform& Transform::child(size_t i) const { return children_[i]->transform(); }

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        // Each round cuts one segment off the front. An empty path returns this transform, and a
        // trailing slash changes nothing: "A/" finds A.
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        size_t index = 0;
        const auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), index);
        // A segment is an index only when it is a number to its last character: "2" picks the
        // third child, "2nd" is looked up as a name. An index past the end gives null.
        if (ec == std::errc() && end == seg.data() + seg.size()) {
            if (index < at->children_.size()) next = &at->children_[index]->transform();
        } else {
            // The first child of that name is taken, with no return to a later namesake if the
            // rest of the path fails.
            for (auto& c : at->children_)
                if (c->name() == seg) {
                    next = &c->transform();
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

size_t Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return i;
    return 0;
}

void Transform::setSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : owner_.scene()->rootsMutable();
    const size_t from = siblingIndex();
    // The index is clamped to the last place and counts in the list after removal: moving A to 1
    // in [A, B, C] gives [B, A, C].
    index = std::min(index, list.size() - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(item));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; setParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, as it depends on the old parent.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    Scene* scene = owner_.scene();

    std::unique_ptr<SceneObject> self;
    auto& from = parent_ ? parent_->children_ : scene->rootsMutable();
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &owner_) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    // Leaves before parent_ is touched if the owning list does not hold the object.
    if (!self) return;

    parent_ = newParent;
    if (newParent) {
        if (newParent->owner_.scene() != scene) owner_.moveToScene(newParent->owner_.scene());
        // The object becomes the last child of its new parent.
        newParent->children_.push_back(std::move(self));
    } else {
        scene->rootsMutable().push_back(std::move(self));
    }
    if (worldStays) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 2 under a parent of scale 4 becomes 0.5. The lower bound avoids a
        // division by zero under a flattened parent.
        localScale_ = s / glm::max(ps, Vec3(1e-6f));
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
        // Scale and rotation were written straight to the fields, so the caches are marked here;
        // setPosition then converts p with the new parent's matrix.
        markDirty();
        setPosition(p);
    } else {
        markDirty();
    }
    // Called last, when the owning lists, parent_ and the local pose agree again.
    owner_.hierarchyChanged();
}

}  // namespace yk

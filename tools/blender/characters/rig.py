"""The shared humanoid skeleton and the little vector and quaternion maths the clips need.

Everything here is in the game's axes: +Y up, +Z forward, +X to the character's right
(left-handed). Rotations are quaternions (w, x, y, z) built by the same rule as the game's
Euler angles: roll (Z), then pitch (X), then yaw (Y). At rest every bone's rotation is the
identity, so a pose's angles read directly: a positive pitch swings a hanging limb backward,
a positive roll swings it toward +X, a positive yaw twists it toward +X. Plain Python, so the
clips can be computed and measured without Blender.
"""

import math

# name, parent, rest offset from the parent (model space for the root)
BONES = [
    ("hips", None, (0, 0.98, 0)),
    ("spine", "hips", (0, 0.12, 0)),
    ("chest", "spine", (0, 0.2, 0)),
    ("neck", "chest", (0, 0.22, 0)),
    ("head", "neck", (0, 0.1, 0)),
    ("shoulder_L", "chest", (-0.07, 0.17, 0)),
    ("upperArm_L", "shoulder_L", (-0.13, -0.01, 0)),
    ("lowerArm_L", "upperArm_L", (0, -0.28, 0)),
    ("hand_L", "lowerArm_L", (0, -0.25, 0)),
    ("shoulder_R", "chest", (0.07, 0.17, 0)),
    ("upperArm_R", "shoulder_R", (0.13, -0.01, 0)),
    ("lowerArm_R", "upperArm_R", (0, -0.28, 0)),
    ("hand_R", "lowerArm_R", (0, -0.25, 0)),
    ("upperLeg_L", "hips", (-0.1, -0.05, 0)),
    ("lowerLeg_L", "upperLeg_L", (0, -0.43, 0)),
    ("foot_L", "lowerLeg_L", (0, -0.42, 0)),
    ("toes_L", "foot_L", (0, -0.06, 0.13)),
    ("upperLeg_R", "hips", (0.1, -0.05, 0)),
    ("lowerLeg_R", "upperLeg_R", (0, -0.43, 0)),
    ("foot_R", "lowerLeg_R", (0, -0.42, 0)),
    ("toes_R", "foot_R", (0, -0.06, 0.13)),
]
NAMES = [b[0] for b in BONES]
INDEX = {n: i for i, n in enumerate(NAMES)}
PARENT = [INDEX[b[1]] if b[1] else -1 for b in BONES]
OFFSET = [b[2] for b in BONES]

THIGH = 0.43
SHIN = 0.42
UPPER_ARM = 0.28
FOREARM = 0.25
ANKLE_HEIGHT = 0.08  # the ankle above the ground with the sole flat
TOE_HEIGHT = 0.02    # the toes' joint above the ground


def rest_position(bone):
    i = INDEX[bone] if isinstance(bone, str) else bone
    p = (0.0, 0.0, 0.0)
    while i >= 0:
        p = add(p, OFFSET[i])
        i = PARENT[i]
    return p


# ---- vectors --------------------------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---- quaternions (w, x, y, z) ---------------------------------------------------------------

IDENTITY = (1.0, 0.0, 0.0, 0.0)


def axis_angle(axis, degrees):
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    a = normalize(axis)
    return (math.cos(h), a[0] * s, a[1] * s, a[2] * s)


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def qinv(q):
    return (q[0], -q[1], -q[2], -q[3])


def qnorm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def rotate(q, v):
    p = qmul(qmul(q, (0.0, v[0], v[1], v[2])), qinv(q))
    return (p[1], p[2], p[3])


def euler(pitch=0.0, yaw=0.0, roll=0.0):
    """Roll, then pitch, then yaw, in degrees, as the game's Euler angles."""
    return qmul(qmul(axis_angle((0, 1, 0), yaw), axis_angle((1, 0, 0), pitch)),
                axis_angle((0, 0, 1), roll))


def slerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b = tuple(-c for c in b)
        d = -d
    if d > 0.9995:
        return qnorm(tuple(x + (y - x) * t for x, y in zip(a, b)))
    th = math.acos(d)
    s = math.sin(th)
    wa = math.sin((1 - t) * th) / s
    wb = math.sin(t * th) / s
    return tuple(x * wa + y * wb for x, y in zip(a, b))


def from_axes(x, y, z):
    """The rotation whose columns are the given orthonormal axes."""
    m00, m10, m20 = x
    m01, m11, m21 = y
    m02, m12, m22 = z
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = ((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s)
    return qnorm(q)


def yaw_of(q):
    f = rotate(q, (0, 0, 1))
    return math.degrees(math.atan2(f[0], f[2]))


# ---- poses ------------------------------------------------------------------------------------

class Pose:
    """Local rotations of every bone, the hips' offset from rest and the whole body's yaw."""

    def __init__(self):
        self.rot = [IDENTITY] * len(BONES)
        self.root = (0.0, 0.0, 0.0)
        self.yaw = 0.0

    def copy(self):
        p = Pose()
        p.rot = list(self.rot)
        p.root = self.root
        p.yaw = self.yaw
        return p

    def set(self, bone, pitch=0.0, yaw=0.0, roll=0.0):
        self.rot[INDEX[bone]] = euler(pitch, yaw, roll)
        return self

    def both(self, bone, pitch=0.0, yaw=0.0, roll=0.0):
        """The same angles on both sides: yaw and roll change sign on the left."""
        self.rot[INDEX[bone + "_L"]] = euler(pitch, -yaw, -roll)
        self.rot[INDEX[bone + "_R"]] = euler(pitch, yaw, roll)
        return self

    def move(self, x, y, z):
        self.root = (x, y, z)
        return self

    def lift(self, dy):
        self.root = (self.root[0], self.root[1] + dy, self.root[2])
        return self

    def root_rotation(self):
        return qmul(axis_angle((0, 1, 0), self.yaw), self.rot[0])

    def model_space(self):
        """World rotation and position of every bone, in the character's model space."""
        rots, pos = [None] * len(BONES), [None] * len(BONES)
        for i in range(len(BONES)):
            parent = PARENT[i]
            if parent < 0:
                rots[i] = self.root_rotation()
                pos[i] = add(OFFSET[i], self.root)
            else:
                rots[i] = qmul(rots[parent], self.rot[i])
                pos[i] = add(pos[parent], rotate(rots[parent], OFFSET[i]))
        return rots, pos


def mix(a, b, t):
    p = Pose()
    p.rot = [slerp(x, y, t) for x, y in zip(a.rot, b.rot)]
    p.root = lerp(a.root, b.root, t)
    p.yaw = a.yaw + (b.yaw - a.yaw) * t
    return p


def aim(rotations, bone, world):
    """Sets `bone`'s local rotation so that its world rotation becomes `world`."""
    i = INDEX[bone]
    return qmul(qinv(rotations[PARENT[i]]), world)


def solve_limb(pose, upper, lower, target, pole, upper_len, lower_len, elbow=False):
    """Two-bone IK: bends `upper` and `lower` (both hanging along -Y at rest) so that the end
    of `lower` reaches `target` with the middle joint toward `pole` (model space). A knee
    bends toward the bone's +Z, an elbow (`elbow`) toward its -Z.
    Returns how far the target stayed out of reach (0 when reached)."""
    rots, pos = pose.model_space()
    base = pos[INDEX[upper]]
    d = sub(target, base)
    dist = length(d)
    reach = (upper_len + lower_len) * 0.9995
    miss = max(0.0, dist - reach)
    dist = min(max(dist, abs(upper_len - lower_len) + 1e-4), reach)
    dn = normalize(d)
    side = sub(pole, scale(dn, dot(pole, dn)))
    if length(side) < 1e-6:
        side = (0, 0, 1)
    side = normalize(side)
    cos_a = (upper_len ** 2 + dist ** 2 - lower_len ** 2) / (2 * upper_len * dist)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    mid = add(base, scale(add(scale(dn, math.cos(a)), scale(side, math.sin(a))), upper_len))
    end = add(base, scale(dn, dist))

    def frame(frm, to):
        y = normalize(sub(frm, to))  # +Y of the bone points back up the limb
        z = normalize(sub(side, scale(y, dot(side, y))))
        if elbow:
            z = scale(z, -1.0)
        return from_axes(cross(y, z), y, z)

    upper_world = frame(base, mid)
    pose.rot[INDEX[upper]] = aim(rots, upper, upper_world)
    rots[INDEX[upper]] = upper_world
    pose.rot[INDEX[lower]] = qmul(qinv(upper_world), frame(mid, end))
    return miss

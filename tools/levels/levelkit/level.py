"""A level as the game loads it: templates/levels/Level<N>.json, one root holding the place,
its people and goals, with the navigation mesh baked from it."""
from .blocks import group, marker

# The name of the object whose presence makes the level-complete dialog offer the challenge.
CHALLENGE_OFFER = "ChallengeOffer"


class Level:
    """What one level file gives: its index, where the player starts (his position and the
    camera's pitch and yaw), whether its start flies the cut-scene camera with its texts,
    whether its completion offers a challenge, and its contents."""

    def __init__(self, index, start, camera, contents, cut_scene=False, challenge_offer=False):
        self.index = index
        self.start = list(start)
        self.camera = list(camera)
        self.contents = contents
        self.cut_scene = cut_scene
        self.challenge_offer = challenge_offer

    def path(self, name):
        """The reference of an object of this level by its path below the level's root."""
        return {"ref": "Level%d/%s" % (self.index, name)}

    def template(self):
        contents = self.contents
        if self.cut_scene:
            contents = with_cut_scene_camera(self.index, contents)
        if self.challenge_offer:
            contents = contents + [marker(CHALLENGE_OFFER, [0, 0, 0])]
        return {"object": group("Level%d" % self.index, contents,
                                components=[{"type": "NavMeshSurface",
                                             "cacheFile": "Level%d.navmesh" % self.index}])}


def with_cut_scene_camera(index, contents):
    """The flight's camera goes under the wave controller where there is one: its end starts
    the waves (level 9, and the challenge carried by level 0)."""
    camera = {"template": "templates/CutSceneCamera.json",
              "set": {"Animator.model": "templates/CutSceneCameraLevel%d.json" % index}}
    for item in contents:
        if item.get("name") == "EnemyWaves":
            item.setdefault("children", []).append(camera)
            return contents
    return contents + [camera]

"""The "GamePlay" scene every level is loaded into."""


def gameplay_scene(levels):
    poses = [{"name": "Level%dStart" % lv.index, "position": lv.start, "rotation": lv.camera}
             for lv in levels]
    # The ninja with his weapons; the scene gives him its camera and HUD.
    ninja = {"template": "templates/Ninja.json", "position": [0, 0, 0],
             "set": {"HeroCamera.cam": {"ref": "Main Camera"},
                     "HeroCtrl.cam": {"ref": "Main Camera"},
                     "HeroCtrl.mHUD": {"ref": "HUD"}}}
    objects = [
        {"template": "templates/SoundManager.json"},
        {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
        # Built first, so the level exists before anything else in the scene wakes.
        {"name": "LevelLoader", "components": [{
            "type": "LevelLoader",
            "levelsArray": [{"template": "templates/levels/Level%d.json" % i} for i in range(10)],
            "currentPlayer": {"ref": "Ninja"},
            "currentPlayerCam": {"ref": "Main Camera"},
            "playerPositionForEachLevel": {"ref": "PlayerStarts"}}]},
        {"name": "PlayerStarts", "children": poses},
        # Dusk: a low, warm sun under a violet sky.
        {"name": "Environment", "components": [{
            "type": "Environment", "skyTop": [0.16, 0.18, 0.38], "skyHorizon": [0.95, 0.58, 0.38],
            "skyGround": [0.2, 0.17, 0.16], "ambientSky": [0.42, 0.4, 0.55],
            "ambientGround": [0.25, 0.2, 0.18], "fog": True, "fogColor": [0.62, 0.45, 0.42],
            "fogStart": 35, "fogEnd": 160}]},
        {"name": "Sun", "rotation": [28, -40, 0], "components": [{
            "type": "DirectionalLight", "color": [1.0, 0.78, 0.58], "intensity": 1.15,
            "shadows": True, "shadowDistance": 70}]},
        {"name": "Main Camera", "position": [0, 3, -28], "rotation": [12, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 70,
                         "farClipPlane": 300}]},
        {"template": "templates/HUD.json",
         "set": {"HUD.ninja": {"ref": "Ninja"},
                 "Controls/MapView/MiniMap.target": {"ref": "Ninja"}}},
        # Every level opens with its mission text; the controller then opens the objective.
        {"template": "templates/CutSceneController.json",
         "set": {"CutSceneController.mHUD": {"ref": "HUD"},
                 "CutSceneController.cutScenes": [{"ref": "CutSceneController"}] * 10,
                 "CutSceneController.otherControls": [{"ref": "HUD/Controls"}]}},
        ninja,
    ]
    return {"objects": objects}


#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BotControls.h"
#include "platform/scenario/MemberAccess.h"
#include "platform/scenario/Scenario.h"

namespace game {

// What every bot step shares: the controls, member paths, and its time limit ("within",
// seconds of game-clock time from its start).
class PlaytestStep : public yk::ScenarioStepHandler {
public:
    PlaytestStep(yk::Engine& engine, yk::ScenarioRunner& runner, double defaultLimit);

    Status start(const nlohmann::json& step, std::string& error) final;
    Status update(std::string& error) final;
    void cancel() override { bot_.stop(); }

protected:
    virtual Status begin(const nlohmann::json& step, std::string& error) = 0;
    virtual Status tick(std::string& error) = 0;
    // Why the limit ran out, for the failure line.
    virtual std::string lateReason() const = 0;
    // A step that only watches the game runs in scenes without a player too (the menus) and
    // outlives the scene it started in.
    virtual bool needsPlayer() const { return true; }

    double now() const;
    double elapsed() const { return now() - startTime_; }
    // An object path or [x, y, z]; false with `error` when it names nothing.
    bool readPoint(const nlohmann::json& value, yk::Vec3& point, yk::Ref<yk::SceneObject>& object,
                   std::string& error) const;
    // Records one "bot" event in the run's report.
    void record(nlohmann::json fields) const;

    yk::Engine& engine_;
    BotControls bot_;
    yk::MemberAccess access_;
    std::string kind_;

private:
    double limit_;
    double startTime_ = 0;
};

}  // namespace game

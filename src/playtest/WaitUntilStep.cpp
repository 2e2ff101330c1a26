/*
 * Polls one member until its value passes a single comparison. The path, the kind of test and the
 * expected value are settled first, then the first look is taken at once, so a value that already
 * fits ends the step without a wait. Each look is kept in last_, which the time-out message
 * reports.
 */
#include "WaitUntilStep.h"

namespace game {

WaitUntilStep::Status WaitUntilStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("path") || !step["path"].is_string())
        return error = "path: expected a member path", Status::Failed;
    path_ = step["path"].get<std::string>();
    int tests = 0;
    for (auto [name, test] :
         {std::pair{"equals", Test::Equals}, std::pair{"not", Test::Not},
          std::pair{"atLeast", Test::AtLeast}, std::pair{"atMost", Test::AtMost}})
        if (step.contains(name)) {
            ++tests;
            test_ = test;
            testName_ = name;
            expected_ = step[name];
        }
    // Every test key is counted, so a step with none (0) or with two (2) is refused.
    if (tests != 1) return error = "expected one of equals, not, atLeast, atMost", Status::Failed;
    if ((test_ == Test::AtLeast || test_ == Test::AtMost) && !expected_.is_number())
        return error = testName_ + ": expected a number", Status::Failed;
    return tick(error);
}

bool WaitUntilStep::holds(const nlohmann::json& actual) const {
    switch (test_) {
        case Test::Equals:
            return yk::MemberAccess::matches(expected_, actual);
        case Test::Not:
            return !yk::MemberAccess::matches(expected_, actual);
        case Test::AtLeast:
            // A value that is no number keeps the step waiting. The slack absorbs rounding:
            // 0.99995 passes an atLeast of 1.
            return actual.is_number() && actual.get<double>() >= expected_.get<double>() - 1e-4;
        case Test::AtMost:
            return actual.is_number() && actual.get<double>() <= expected_.get<double>() + 1e-4;
    }
    return false;
}

WaitUntilStep::Status WaitUntilStep::tick(std::string& error) {
    // A path that does not resolve yet (a scene still loading) is waited on, not a failure.
    std::string why;
    nlohmann::json actual;
    if (!access_.get(path_, actual, why)) {
        // The reason stands in for the value, so a time-out tells why the path did not resolve.
        last_ = "(" + why + ")";
        return Status::Running;
    }
    last_ = actual;
    (void)error;
    if (!holds(actual)) return Status::Running;
    record({{"path", path_}, {"value", actual}, {"after", elapsed()}});
    return Status::Done;
}

std::string WaitUntilStep::lateReason() const {
    return path_ + " is " + last_.dump() + ", not " + testName_ + " " + expected_.dump();
}

}  // namespace game

/*
 * Turns a JSON controller description into tables of parameters, layers, states and transitions,
 * checking it on the way. Parameters are read first, because states, blend trees and conditions
 * store indices into that list. Within a layer, machines and states are gathered by recursion
 * while transitions are only queued, then resolved once the layer's state names are all known.
 * Nested machines are flattened: the result holds states and indices, no machine tree. The first
 * fault stops the read with a message saying where it is, and loading from disk puts the path in
 * front.
 */
#include "AnimationController.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/core/Assets.h"

namespace yk {
namespace {

using nlohmann::json;

// Reads one controller file; `where` names the element being read for error messages.
class ControllerReader {
public:
    explicit ControllerReader(AnimationController& c) : c_(c) {}

    bool read(const json& j, std::string& error) {
        if (!j.is_object()) return fail("the controller must be a JSON object", error);
        if (!readParameters(j, error)) return false;
        const json* layers = find(j, "layers");
        if (!layers || !layers->is_array() || layers->empty())
            return fail("\"layers\" must be a non-empty array", error);
        for (const json& l : *layers)
            if (!readLayer(l, error)) return false;
        return true;
    }

private:
    // One state machine of the layer being read, needed only while names are resolved.
    // Sub-machines are held as indices, which stay good when machines_ grows.
    struct Machine {
        std::string name;
        std::vector<int> states;    // direct states
        std::vector<int> children;  // sub-machines (indices into machines_)
        // Kept as text because it may name a state or sub-machine that has not been read yet;
        // resolveTarget turns it into a state index later.
        std::string defaultName;
    };

    // Null means the key is absent, which callers treat differently from a value of the wrong
    // type. An explicit JSON null counts as present. The pointer reaches into the document and is
    // good only while that lives.
    static const json* find(const json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // Returns false in every case, so a check can report and leave in one statement. Functions
    // that return an index write "fail(...), -1", where the comma operator drops the false.
    bool fail(const std::string& what, std::string& error) const {
        error = where_.empty() ? what : where_ + ": " + what;
        return false;
    }
    // As in readNumber and readBool, a missing optional key succeeds and leaves `out` untouched,
    // so the default already set in the struct stands. An empty string passes even where the key
    // is required.
    bool readString(const json& j, const char* key, std::string& out, bool required,
                    std::string& error) {
        const json* v = find(j, key);
        if (!v) return required ? fail(std::string("missing \"") + key + "\"", error) : true;
        if (!v->is_string()) return fail(std::string("\"") + key + "\" must be a string", error);
        out = v->get<std::string>();
        return true;
    }
    bool readNumber(const json& j, const char* key, float& out, std::string& error) {
        const json* v = find(j, key);
        if (!v) return true;
        if (!v->is_number()) return fail(std::string("\"") + key + "\" must be a number", error);
        out = v->get<float>();
        return true;
    }
    bool readBool(const json& j, const char* key, bool& out, std::string& error) {
        const json* v = find(j, key);
        if (!v) return true;
        if (!v->is_boolean())
            return fail(std::string("\"") + key + "\" must be true or false", error);
        out = v->get<bool>();
        return true;
    }
    // Turns a parameter name into its index. A missing or empty name succeeds with `out`
    // unchanged, so callers that cannot do without a parameter test for a negative index
    // afterwards, as readTree and readCondition do.
    bool parameterOf(const json& j, const char* key, int& out, bool requireFloat,
                     std::string& error) {
        std::string name;
        if (!readString(j, key, name, false, error)) return false;
        if (name.empty()) return true;
        out = c_.parameterIndex(name);
        if (out < 0) return fail("unknown parameter \"" + name + "\"", error);
        if (requireFloat && c_.parameters[out].type != ParameterType::Float)
            return fail("parameter \"" + name + "\" must be a float", error);
        return true;
    }

    bool readParameters(const json& j, std::string& error) {
        const json* list = find(j, "parameters");
        if (!list) return true;
        if (!list->is_array()) return fail("\"parameters\" must be an array", error);
        for (const json& p : *list) {
            if (!p.is_object()) return fail("a parameter must be an object", error);
            ControllerParameter param;
            if (!readString(p, "name", param.name, true, error)) return false;
            // Errors from here on name this parameter. The prefix is cleared after a good entry,
            // so that a fault in the next one, before its name is known, is not blamed on this
            // one.
            where_ = "parameter \"" + param.name + "\"";
            std::string type;
            if (!readString(p, "type", type, true, error)) return false;
            static const std::map<std::string, ParameterType> kinds = {
                {"float", ParameterType::Float},
                {"int", ParameterType::Int},
                {"bool", ParameterType::Bool},
                {"trigger", ParameterType::Trigger}};
            auto k = kinds.find(type);
            if (k == kinds.end())
                return fail("type \"" + type + "\" is none of float, int, bool, trigger", error);
            param.type = k->second;
            // Defaults end up as floats: true becomes 1, and 2.7 for an int is cut to 2. A trigger
            // fits neither branch, so giving it a default is an error, as is a number for a bool.
            if (const json* d = find(p, "default")) {
                if (d->is_boolean() && (param.type == ParameterType::Bool))
                    param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (d->is_number() && param.type != ParameterType::Bool &&
                         param.type != ParameterType::Trigger)
                    param.defaultValue =
                        param.type == ParameterType::Int ? float(d->get<int>()) : d->get<float>();
                else
                    return fail("\"default\" does not suit the parameter's type", error);
            }
            // Checked before the push, so a hit can only be an earlier entry. Names must be unique
            // because parameterIndex returns the first match.
            if (c_.parameterIndex(param.name) >= 0) return fail("declared twice", error);
            c_.parameters.push_back(param);
            where_.clear();
        }
        return true;
    }

    // Builds the layer in a local variable and appends it to the controller only when its states
    // and transitions have all been resolved.
    bool readLayer(const json& l, std::string& error) {
        if (!l.is_object()) return fail("a layer must be an object", error);
        ControllerLayer layer;
        if (!readString(l, "name", layer.name, true, error)) return false;
        layerWhere_ = "layer \"" + layer.name + "\"";
        where_ = layerWhere_;
        if (!readNumber(l, "weight", layer.weight, error) ||
            !readBool(l, "ikPass", layer.ikPass, error))
            return false;
        // The functions below reach the layer through this pointer to the local variable, so it
        // must not be used once the layer has been moved out. Machines and queue start empty for
        // each layer, which keeps names in one layer from clashing with, or resolving to, those of
        // another.
        layer_ = &layer;
        machines_.clear();
        pendingTransitions_.clear();
        if (const json* m = find(l, "stateMachine")) {
            if (readMachine(*m, error) < 0) return false;
            where_ = layerWhere_;
            // Index 0 is the top machine, because readMachine stores a machine before it descends
            // into the sub-machines.
            layer.defaultState = resolveTarget(machines_[0].defaultName, 0, error);
            if (layer.defaultState < 0) return false;
            // One list per state, empty for a state without transitions. The resize has to come
            // after the states are complete and before readTransition, which indexes the lists by
            // state.
            layer.stateTransitions.resize(layer.states.size());
            for (auto& [machine, t] : pendingTransitions_)
                if (!readTransition(*t, machine, error)) return false;
        }
        c_.layers.push_back(std::move(layer));
        layer_ = nullptr;
        where_.clear();
        return true;
    }

    // Reads a machine with its states and, by recursion, its sub-machines, and returns its index
    // in machines_ or -1.
    int readMachine(const json& m, std::string& error) {
        if (!m.is_object()) return fail("a state machine must be an object", error), -1;
        Machine machine;
        if (!readString(m, "name", machine.name, true, error)) return -1;
        // Machines are looked up by bare name, so a name must be unique in the whole layer, at
        // whatever depth the two machines sit.
        for (const Machine& other : machines_)
            if (other.name == machine.name)
                return fail("two machines are named \"" + machine.name + "\"", error), -1;
        // The code goes through this index instead of holding a reference, because the recursive
        // call below pushes onto machines_ and may move its elements.
        const int index = int(machines_.size());
        machines_.push_back(machine);
        const std::string machineWhere = layerWhere_ + ": machine \"" + machine.name + "\"";
        where_ = machineWhere;
        if (!readString(m, "defaultState", machines_[index].defaultName, true, error)) return -1;
        if (const json* states = find(m, "states")) {
            if (!states->is_array()) return fail("\"states\" must be an array", error), -1;
            for (const json& s : *states) {
                const int si = readState(s, machine.name, error);
                if (si < 0) return -1;
                machines_[index].states.push_back(si);
                // readState left the prefix pointing at the state; later faults belong to the
                // machine again.
                where_ = machineWhere;
            }
        }
        if (const json* subs = find(m, "machines")) {
            if (!subs->is_array()) return fail("\"machines\" must be an array", error), -1;
            for (const json& s : *subs) {
                const int child = readMachine(s, error);
                if (child < 0) return -1;
                machines_[index].children.push_back(child);
                where_ = machineWhere;
            }
        }
        // States of sub-machines count here, so a machine that only groups others is accepted.
        if (machines_[index].states.empty() && machines_[index].children.empty())
            return fail("a machine needs at least one state", error), -1;
        if (const json* ts = find(m, "transitions")) {
            if (!ts->is_array()) return fail("\"transitions\" must be an array", error), -1;
            // Only a pointer is queued, so the JSON document must stay alive and unchanged until
            // readLayer has worked through the queue. Sub-machines were read above, so their
            // transitions come before this machine's own, and the layer's lists keep that order.
            for (const json& t : *ts) pendingTransitions_.emplace_back(index, &t);
        }
        return index;
    }

    // Appends one state to the layer and returns its layer-wide index, or -1. States are only
    // appended while reading, so the index stays valid for transitions.
    int readState(const json& s, const std::string& machine, std::string& error) {
        if (!s.is_object()) return fail("a state must be an object", error), -1;
        ControllerState state;
        if (!readString(s, "name", state.name, true, error)) return -1;
        state.fullName = machine + "." + state.name;
        where_ = layerWhere_ + ": state \"" + state.fullName + "\"";
        // Two machines may both have an "Idle"; only the combination of machine and state name has
        // to be unique.
        for (const ControllerState& other : layer_->states)
            if (other.fullName == state.fullName) return fail("declared twice", error), -1;
        if (!readString(s, "tag", state.tag, false, error) ||
            !readString(s, "clip", state.clip, false, error) ||
            !readNumber(s, "speed", state.speed, error) ||
            !parameterOf(s, "speedParameter", state.speedParameter, true, error))
            return -1;
        // Three outcomes: a missing key leaves -1, while true and false are stored as 1 and 0.
        if (const json* loop = find(s, "loop")) {
            if (!loop->is_boolean()) return fail("\"loop\" must be true or false", error), -1;
            state.loop = loop->get<bool>() ? 1 : 0;
        }
        if (const json* tree = find(s, "blendTree")) {
            // Having neither is accepted. An empty clip name counts as no clip, so it does not
            // clash with a tree.
            if (!state.clip.empty())
                return fail("a state has a clip or a blend tree, not both", error), -1;
            if (!readTree(*tree, state.tree, error)) return -1;
        }
        layer_->states.push_back(std::move(state));
        return int(layer_->states.size()) - 1;
    }

    bool readTree(const json& t, BlendTree& tree, std::string& error) {
        if (!t.is_object()) return fail("\"blendTree\" must be an object", error);
        std::string type;
        if (!readString(t, "type", type, true, error)) return false;
        if (type == "1D")
            tree.kind = BlendTree::Kind::Simple1D;
        else if (type == "2D")
            tree.kind = BlendTree::Kind::Freeform2D;
        else
            return fail("blend tree type \"" + type + "\" is neither \"1D\" nor \"2D\"", error);
        const bool twoD = tree.kind == BlendTree::Kind::Freeform2D;
        if (!parameterOf(t, twoD ? "parameterX" : "parameter", tree.parameterX, true, error))
            return false;
        if (twoD && !parameterOf(t, "parameterY", tree.parameterY, true, error)) return false;
        // parameterOf lets a missing name pass, so this is what makes the parameters mandatory. In
        // a 1D tree parameterY stays -1.
        if (tree.parameterX < 0 || (twoD && tree.parameterY < 0))
            return fail("the blend tree needs its parameter(s)", error);
        const json* children = find(t, "children");
        if (!children || !children->is_array() || children->empty())
            return fail("the blend tree needs a non-empty \"children\" array", error);
        for (const json& c : *children) {
            if (!c.is_object()) return fail("a blend child must be an object", error);
            BlendChild child;
            if (!readString(c, "clip", child.clip, true, error)) return false;
            if (twoD) {
                const json* p = find(c, "position");
                if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() ||
                    !(*p)[1].is_number())
                    return fail("a 2D blend child needs \"position\": [x, y]", error);
                child.position = Vec2((*p)[0].get<float>(), (*p)[1].get<float>());
            } else {
                // readNumber alone would accept a missing threshold and silently keep 0.
                if (!find(c, "threshold"))
                    return fail("a 1D blend child needs a \"threshold\"", error);
                if (!readNumber(c, "threshold", child.threshold, error)) return false;
            }
            tree.children.push_back(child);
        }
        // Puts 1D children in ascending order however the file lists them: thresholds 1, -1, 0
        // become -1, 0, 1. The stable sort keeps equal thresholds in file order; 2D children are
        // not reordered.
        if (!twoD)
            std::stable_sort(
                tree.children.begin(), tree.children.end(),
                [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
        return true;
    }

    int machineNamed(const std::string& name) const {
        for (size_t i = 0; i < machines_.size(); ++i)
            if (machines_[i].name == name) return int(i);
        return -1;
    }

    // A full name, a machine (its default state), a state of the given machine, or a state
    // name that is unique in the layer.
    int resolveTarget(const std::string& name, int machine, std::string& error, int depth = 0) {
        // A default may name a machine whose default names another, and each hop adds 1 to the
        // depth. With 2 machines a chain without repeats takes at most 2 hops, so a depth of 3
        // proves a loop, such as A defaulting to B and B to A.
        if (depth > int(machines_.size()))
            return fail("default states loop through machines", error), -1;
        // The order of the lookups decides who wins: a full name, then a machine, then a bare
        // state name. A state that shares its bare name with a machine is therefore reached only
        // by its full name.
        for (size_t i = 0; i < layer_->states.size(); ++i)
            if (layer_->states[i].fullName == name) return int(i);
        if (const int m = machineNamed(name); m >= 0)
            return resolveTarget(machines_[m].defaultName, m, error, depth + 1);
        // With "Idle" in both Base and Combo, a transition written in Combo gets Combo.Idle here
        // instead of an ambiguity error. Only direct states are searched, not those of
        // sub-machines.
        if (machine >= 0)
            for (int s : machines_[machine].states)
                if (layer_->states[s].name == name) return s;
        // The scan goes on after the first hit, since only a second hit shows that the name is
        // ambiguous.
        int found = -1;
        for (size_t i = 0; i < layer_->states.size(); ++i)
            if (layer_->states[i].name == name) {
                if (found >= 0)
                    return fail("state name \"" + name + "\" is ambiguous; use Machine.State",
                                error),
                           -1;
                found = int(i);
            }
        if (found < 0) return fail("unknown state \"" + name + "\"", error), -1;
        return found;
    }

    // Appends the machine's own states, then those of its sub-machines at all depths. Each state
    // belongs to one machine, so no index turns up twice.
    void statesOf(int machine, std::vector<int>& out) const {
        for (int s : machines_[machine].states) out.push_back(s);
        for (int c : machines_[machine].children) statesOf(c, out);
    }

    // Runs after the layer's machines have all been read, so a name may refer to a state that
    // stands later in the file. `machine` is the one the transition is written in, which decides
    // how bare names resolve.
    bool readTransition(const json& t, int machine, std::string& error) {
        where_ = layerWhere_ + ": machine \"" + machines_[machine].name + "\": transition";
        if (!t.is_object()) return fail("a transition must be an object", error);
        std::string fromName, toName;
        if (!readString(t, "from", fromName, true, error) ||
            !readString(t, "to", toName, true, error))
            return false;
        where_ += " \"" + fromName + "\" -> \"" + toName + "\"";
        ControllerTransition tr;
        tr.to = resolveTarget(toName, machine, error);
        if (tr.to < 0) return false;
        // -1 marks "no exit time", and a JSON null is treated like a missing key. An exit time of
        // 0 is a real one: it sets hasExitTime, while the -1 marker is stored as false and 0.
        float exitTime = -1;
        if (const json* e = find(t, "exitTime"); e && !e->is_null()) {
            if (!e->is_number() || e->get<float>() < 0)
                return fail("\"exitTime\" must be a number of at least 0", error);
            exitTime = e->get<float>();
        }
        tr.hasExitTime = exitTime >= 0;
        tr.exitTime = std::max(exitTime, 0.0f);
        if (!readNumber(t, "duration", tr.duration, error) ||
            !readBool(t, "fixedDuration", tr.fixedDuration, error) ||
            !readNumber(t, "offset", tr.offset, error) ||
            !readBool(t, "canTransitionToSelf", tr.canTransitionToSelf, error))
            return false;
        if (tr.duration < 0) return fail("\"duration\" must not be negative", error);
        if (const json* conds = find(t, "conditions")) {
            if (!conds->is_array()) return fail("\"conditions\" must be an array", error);
            for (const json& c : *conds)
                if (!readCondition(c, tr, error)) return false;
        }
        // With neither, nothing would hold the transition back.
        if (tr.conditions.empty() && !tr.hasExitTime)
            return fail("a transition needs a condition or an exit time", error);
        // Tested before the name lookups, so "any" as a source does not reach a machine or state
        // of that name.
        if (fromName == "any") {
            tr.from = -1;
            layer_->anyTransitions.push_back(tr);
            return true;
        }
        // From a machine: from each of its states.
        std::vector<int> sources;
        if (const int m = machineNamed(fromName); m >= 0)
            statesOf(m, sources);
        else {
            const int s = resolveTarget(fromName, machine, error);
            if (s < 0) return false;
            sources.push_back(s);
        }
        // The stored transition knows only states, so a machine as source is expanded into copies
        // that differ in `from`. A machine with two states and a sub-machine with one gives three
        // copies.
        for (int s : sources) {
            tr.from = s;
            layer_->stateTransitions[s].push_back(tr);
        }
        return true;
    }

    bool readCondition(const json& c, ControllerTransition& tr, std::string& error) {
        if (!c.is_object()) return fail("a condition must be an object", error);
        TransitionCondition cond;
        if (!parameterOf(c, "parameter", cond.parameter, false, error)) return false;
        if (cond.parameter < 0) return fail("a condition needs a \"parameter\"", error);
        std::string mode;
        if (!readString(c, "mode", mode, true, error)) return false;
        static const std::map<std::string, TransitionCondition::Mode> modes = {
            {"if", TransitionCondition::Mode::If},
            {"ifNot", TransitionCondition::Mode::IfNot},
            {"greater", TransitionCondition::Mode::Greater},
            {"less", TransitionCondition::Mode::Less},
            {"equals", TransitionCondition::Mode::Equals},
            {"notEqual", TransitionCondition::Mode::NotEqual}};
        auto m = modes.find(mode);
        if (m == modes.end()) return fail("unknown condition mode \"" + mode + "\"", error);
        cond.mode = m->second;
        const ParameterType type = c_.parameters[cond.parameter].type;
        const bool boolish = type == ParameterType::Bool || type == ParameterType::Trigger;
        const bool flagMode = cond.mode == TransitionCondition::Mode::If ||
                              cond.mode == TransitionCondition::Mode::IfNot;
        // Bools and triggers go with the flag modes, ints and floats with the comparisons, so both
        // answers must agree. An int with "if" gives false and true and is rejected.
        if (boolish != flagMode)
            return fail("mode \"" + mode + "\" does not suit parameter \"" +
                            c_.parameters[cond.parameter].name + "\"",
                        error);
        if (type == ParameterType::Trigger && cond.mode != TransitionCondition::Mode::If)
            return fail("a trigger can only be tested with \"if\"", error);
        if (type == ParameterType::Float && (cond.mode == TransitionCondition::Mode::Equals ||
                                             cond.mode == TransitionCondition::Mode::NotEqual))
            return fail("a float can only be compared with \"greater\" or \"less\"", error);
        // The presence check is needed because readNumber accepts a missing key. Flag modes may
        // leave the threshold out, but one that is given must still be a number.
        if (!flagMode && !find(c, "threshold"))
            return fail("a comparison needs a \"threshold\"", error);
        if (!readNumber(c, "threshold", cond.threshold, error)) return false;
        tr.conditions.push_back(cond);
        return true;
    }

    AnimationController& c_;
    ControllerLayer* layer_ = nullptr;
    std::vector<Machine> machines_;
    // The index of the machine a transition is written in, with its JSON element.
    std::vector<std::pair<int, const json*>> pendingTransitions_;
    // Prefix for error messages; empty while no named element is being read.
    std::string where_;
    std::string layerWhere_;
};

}  // namespace

// Exact, case-sensitive linear search, -1 if absent. States, blend trees and conditions store the
// result, so reordering or removing parameters after loading would make them refer to the wrong
// ones.
int AnimationController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<AnimationController> AnimationController::fromJson(const nlohmann::json& j,
                                                                   std::string& error) {
    auto c = std::make_shared<AnimationController>();
    ControllerReader reader(*c);
    // The reader fills the controller in place; on failure the half-filled object is released and
    // callers get null.
    if (!reader.read(j, error)) return nullptr;
    return c;
}

std::shared_ptr<AnimationController> AnimationController::loadFile(const std::string& path,
                                                                   std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot open the file", nullptr;
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return error = path + ": not valid JSON", nullptr;
    auto c = fromJson(j, error);
    // The finished message reads from the outside in, for example: hero.json: layer "Base":
    // machine "Base": transition "Idle" -> "Run": unknown state "Run".
    if (!c) error = path + ": " + error;
    return c;
}

void AnimationController::registerLoader(Assets& assets) {
    assets.setLoader<AnimationController>([](const std::string& path, std::string& error) {
        return AnimationController::loadFile(path, error);
    });
}

}  // namespace yk

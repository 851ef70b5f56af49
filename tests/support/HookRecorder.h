#pragma once
// A Behaviour that writes each life-cycle hook it receives into a shared journal, as
// "<name>.<Hook>", so tests can assert the exact order of hooks across objects. Each hook can
// also run an action (to activate, destroy or add things from inside a hook).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Test {

class HookJournal {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines that end with ".<hook>" (e.g. Filter("Awake")).
    std::vector<std::string> Filter(const std::string& hook) const;
    int Count(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class HookRecorder : public Engine::Behaviour {
public:
    HookRecorder(HookJournal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    // Runs `action` right after the hook is recorded ("Awake", "OnEnable", "Start", "Update",
    // "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy").
    void On(const std::string& hook, std::function<void()> action) { actions_[hook] = std::move(action); }
    // Update and LateUpdate are not recorded unless asked (they are many); FixedUpdate
    // neither, and separately, since its count follows game time.
    void RecordFrameHooks(bool record) { recordFrame_ = record; }
    void RecordFixedUpdate(bool record) { recordFixed_ = record; }
    int Updates() const { return updates_; }

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void OnDisable() override { Hook("OnDisable"); }
    void Start() override { Hook("Start"); }
    void Update() override {
        ++updates_;
        FrameHook("Update");
    }
    void LateUpdate() override { FrameHook("LateUpdate"); }
    void FixedUpdate() override { FrameHook("FixedUpdate", recordFixed_); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Hook(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Hook(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Hook("Quit"); }

private:
    void Hook(const std::string& hook) {
        journal_.Add(name_ + "." + hook);
        auto it = actions_.find(hook);
        if (it != actions_.end() && it->second) {
            auto action = it->second;  // the action may replace itself
            action();
        }
    }
    void FrameHook(const std::string& hook) { FrameHook(hook, recordFrame_); }
    void FrameHook(const std::string& hook, bool record) {
        if (record)
            Hook(hook);
        else if (auto it = actions_.find(hook); it != actions_.end() && it->second) {
            auto action = it->second;
            action();
        }
    }

    HookJournal& journal_;
    std::string name_;
    std::map<std::string, std::function<void()>> actions_;
    bool recordFrame_ = false;
    bool recordFixed_ = false;
    int updates_ = 0;
};

}  // namespace Test

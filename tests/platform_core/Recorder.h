/*
 * Records the order in which the engine calls behaviour hooks: recorders that share one journal
 * append to the same list, so calls on different objects can be compared as a single sequence.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// A behaviour that writes every hook it receives to a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

class Recorder : public Platform::Behaviour {
public:
    // The journal is held by reference and must outlive the recorder, whose OnDestroy still writes
    // to it.
    explicit Recorder(Journal& journal, std::string label = "") : m_journal(journal), m_label(std::move(label)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        if (logUpdates) Add("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }
    bool logUpdates = true;

private:
    // Without a label the object's current name is used, so an object named P gives "P.Awake".
    void Add(const std::string& hook) { m_journal.Add((m_label.empty() ? gameObject()->name() : m_label) + "." + hook); }
    Journal& m_journal;
    std::string m_label;
};

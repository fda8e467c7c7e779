// Where the frame loop gets its real time from. Headless runs use a fixed step so that a run is
// repeatable and goes as fast as the CPU allows.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (0 on the first).
    virtual double Advance() = 0;
};

class SteadyClock : public Clock {
public:
    double Advance() override;

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Advance() override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

} // namespace engine

#pragma once
// How many particles an emitter makes when it starts and at each step.
namespace rt::particles {

class Counter {
public:
    virtual ~Counter() = default;
    // Particles made when the emitter starts; also restarts the counter.
    virtual int start() = 0;
    // Particles made by a step of `time` units.
    virtual int update(double time) = 0;
};

// All at once on start, then none.
class Blast final : public Counter {
public:
    explicit Blast(int count) : count_(count) {}
    int start() override { return count_; }
    int update(double) override { return 0; }

private:
    int count_;
};

// `rate` particles per time unit; fractions carry over to later steps.
class SteadyRate : public Counter {
public:
    explicit SteadyRate(double rate) : rate_(rate) {}
    int start() override;
    int update(double time) override;

private:
    double rate_;
    double owed_ = 0;
};

// A steady rate for the first `duration` time units after start, then none.
class TimeLimited final : public Counter {
public:
    TimeLimited(double rate, double duration) : rate_(rate), duration_(duration) {}
    int start() override;
    int update(double time) override;

private:
    SteadyRate rate_;
    double duration_;
    double elapsed_ = 0;
};

}  // namespace rt::particles

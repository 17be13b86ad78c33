#pragma once
// A 2D emitter: a counter says how many particles are born, initializers give
// each its start, actions move it at every step, and each particle's display
// object lives in the emitter's container while the particle does. The owner
// calls step() once per frame; the step clock says how much time that is.
#include <memory>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/particles/actions.h"
#include "runtime/particles/counters.h"
#include "runtime/particles/initializers.h"
#include "runtime/particles/particle.h"
#include "runtime/particles/step_clock.h"

namespace rt::particles {

// Where a new particle's image goes among the container's children.
enum class ImageDepth {
    Top,
    // A random index from 0 to the child count - 1 (0 when empty): under an existing child.
    Random,
};

class Emitter {
public:
    Emitter(std::shared_ptr<StepClock> clock, Uniform uniform);
    virtual ~Emitter() = default;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    void setCounter(std::unique_ptr<Counter> counter) { counter_ = std::move(counter); }
    void addInitializer(std::shared_ptr<Initializer> initializer);
    void addAction(std::shared_ptr<Action> action);
    // Images of particles born from now on go into `container`; without one they are not shown.
    void setContainer(std::weak_ptr<DisplayObjectContainer> container, ImageDepth depth = ImageDepth::Top);

    // Restarts the counter and makes the particles it gives at start (a blast).
    void start();
    // One step of the clock's elapsed time.
    void step();
    // One step of `time` units: births, then every action on every particle
    // (the newborn included), then the dead leave, then the images follow.
    void update(double time);
    // Removes every particle and its image.
    void killAll();

    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit(int count);
    void placeImage(const DisplayObjectPtr& image);
    void removeImage(const Particle& particle);
    void removeDead();
    static void showOn(const Particle& particle);

    std::shared_ptr<StepClock> clock_;
    Uniform uniform_;
    std::unique_ptr<Counter> counter_;
    std::vector<std::shared_ptr<Initializer>> initializers_;
    std::vector<std::shared_ptr<Action>> actions_;
    std::weak_ptr<DisplayObjectContainer> container_;
    ImageDepth depth_ = ImageDepth::Top;
    std::vector<Particle> particles_;
};

}  // namespace rt::particles

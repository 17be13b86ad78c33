/*
 * Runs particles from birth to removal. emit() initializes each newborn and puts its image in the
 * container; update() then applies the actions, drops the dead and copies the remaining particles'
 * state onto their images. Images leave through removeImage(), on death or in killAll().
 */
#include "runtime/particles/emitter.h"

#include <algorithm>

namespace rt::particles {

Emitter::Emitter(std::shared_ptr<StepClock> clock, Uniform uniform)
    : clock_(std::move(clock)), uniform_(std::move(uniform)) {}

void Emitter::addInitializer(std::shared_ptr<Initializer> initializer) {
    initializers_.push_back(std::move(initializer));
}

void Emitter::addAction(std::shared_ptr<Action> action) { actions_.push_back(std::move(action)); }

void Emitter::setContainer(std::weak_ptr<DisplayObjectContainer> container, ImageDepth depth) {
    container_ = std::move(container);
    depth_ = depth;
}

void Emitter::start() {
    // New particles are appended, so those from this index on are the newborn; older images are
    // left untouched until the next update.
    size_t firstNew = particles_.size();
    emit(counter_ ? counter_->start() : 0);
    for (size_t i = firstNew; i < particles_.size(); ++i) showOn(particles_[i]);
}

void Emitter::step() { update(clock_ ? clock_->elapsed() : 0); }

void Emitter::update(double time) {
    emit(counter_ ? counter_->update(time) : 0);
    for (Particle& particle : particles_) {
        for (const auto& action : actions_) {
            if (particle.dead) break;
            action->update(particle, time);
        }
    }
    removeDead();
    for (const Particle& particle : particles_) showOn(particle);
}

void Emitter::killAll() {
    for (const Particle& particle : particles_) removeImage(particle);
    particles_.clear();
}

void Emitter::emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle particle;
        for (const auto& initializer : initializers_) initializer->initialize(particle, uniform_);
        if (particle.image) placeImage(particle.image);
        particles_.push_back(std::move(particle));
    }
}

void Emitter::placeImage(const DisplayObjectPtr& image) {
    auto container = container_.lock();
    // With the container gone, the particle still lives and moves, but its image has no place on
    // screen.
    if (!container) return;
    int index = container->numChildren();
    if (depth_ == ImageDepth::Random) {
        // With 5 children, a draw of 0.5 gives index 2. The cap keeps the result at 4 or below,
        // and an empty container gives 0.
        index = std::min(int(uniform_() * index), std::max(0, index - 1));
    }
    container->addChildAt(image, index);
}

void Emitter::removeImage(const Particle& particle) {
    if (!particle.image) return;
    // Asks the image for its parent instead of using container_, which setContainer() may have
    // changed since the birth.
    if (auto* parent = particle.image->parent()) parent->removeChild(particle.image.get());
}

void Emitter::removeDead() {
    // Images are detached first, while the particles that refer to them still exist.
    for (const Particle& particle : particles_) {
        if (particle.dead) removeImage(particle);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.dead; });
}

void Emitter::showOn(const Particle& particle) {
    DisplayObject* image = particle.image.get();
    if (!image) return;
    image->setX(particle.x);
    image->setY(particle.y);
    image->setRotation(particle.rotation);
    image->setScaleX(particle.scale);
    image->setScaleY(particle.scale);
    image->setAlpha(particle.alpha);
}

}  // namespace rt::particles

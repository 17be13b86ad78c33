#pragma once
// The shipped art on a stage, with the run's random source seeded, for the
// bursts and the finger trail.
#include <gtest/gtest.h>

#include <memory>

#include "ClassBindings.h"
#include "ShippedArt.h"
#include "com/data/Repository.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/event.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/stage.h"
#include "runtime/services/random.h"

class ParticleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art_ = &shippedArt(); }
    void SetUp() override {
        // Other groups of the shipped art may be mid-change; the particle sprites must be sound.
        for (const auto& error : art_->errors()) ASSERT_NE(error.file, "symbols/particles.json") << error.text();
        for (const char* name : {"bat1", "bat2", "bubbleParticle1", "bubbleParticle2", "bubbleParticle3"}) {
            ASSERT_TRUE(art_->hasSymbol(name)) << name;
        }
        bindGameClasses(*art_);
        com::utils::Assets::use(art_);
        rt::seedRandom(20260101);
        com::data::Repository::STAGE_REF = stage;
    }
    void TearDown() override {
        com::utils::Assets::use(nullptr);
        com::data::Repository::STAGE_REF.reset();
    }
    static void frame() { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();

private:
    static inline rt::art::ArtLibrary* art_ = nullptr;
};

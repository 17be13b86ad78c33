#pragma once
// A screen with nothing in it: loading it ends an opening, taking the pick or
// reward screen away with its fade.
#include "dorv/wit/CoreScreen.h"

namespace quen_store::roulette {

class EmptyScreen : public dorv::wit::CoreScreen {
public:
    using CoreScreen::CoreScreen;
};

}  // namespace quen_store::roulette

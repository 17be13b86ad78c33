/*
 * Gives a new box an onShowPrize that only logs, until PickScreen sets its own.
 */
#include "quen_store/roulette/RouletteMovieClip.h"

#include "runtime/core/log.h"

namespace quen_store::roulette {

RouletteMovieClip::RouletteMovieClip()
    : onShowPrize([](RouletteMovieClip&) { rt::trace("##! Replace onShowPrize of the roulette box !"); }) {}

}  // namespace quen_store::roulette
